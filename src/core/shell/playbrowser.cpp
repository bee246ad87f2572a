/*
 * Keeps the main window's category, play and sequence selection in step with the store and the
 * session data. categorybox fills the category list and passes through namebox to sequencebox,
 * which asks the store to load the chosen play and sets current. current is the sequence shown, or
 * 0 for none; shownBefore is the last sequence showplay displayed. Navigation skips animation-only
 * sequences on the Overview unless showAll is set. The editing methods change the session data and
 * set PlayModified, and sequence numbers carry their undo history when sequences are added or
 * deleted.
 */
#include "shell/playbrowser.h"

#include "editor/moveplayers.h"
#include "platform/prompter.h"
#include "model/courts.h"
#include "model/parttypes.h"
#include "shell/session.h"
#include "store/playstore.h"

#include <algorithm>

namespace {

QStringList sorted(QStringList names)
{
    // Sorts a copy, ignoring case.
    names.sort(Qt::CaseInsensitive);
    return names;
}

// A court names the active court plug-in by its name and number.
QString pluginCourtName(const DataModule &data)
{
    const PluginChoice plugin = data.getplugin();
    // An empty plug-in name gives an empty text; otherwise the number is appended, e.g. a name "P"
    // with number 2 gives "P2".
    return plugin.name.isEmpty() ? QString() : plugin.name + QString::number(plugin.number);
}

} // namespace

QString SequenceCounter::text() const
{
    // With no sequences the counter is empty; e.g. number 3 of 7 gives "3 of 7".
    if (count == 0)
        return {};
    return QStringLiteral("%1 of %2").arg(number).arg(count);
}

PlayBrowser::PlayBrowser(Session &session, PlayStore &store) : session(session), store(store)
{
}

// --- the selectors -----------------------------------------------------------------

void PlayBrowser::categorybox(bool rebuildIndex, const QString &category, const QString &play)
{
    if (rebuildIndex)
        store.FillPlayDataset();
    categoryList = sorted(session.data.getcategories());
    // With no categories, every choice is cleared and no sequence is current.
    if (categoryList.isEmpty()) {
        playList.clear();
        chosenCategory.clear();
        chosenPlay.clear();
        showNothing();
        return;
    }
    // Falls back to the first category when the one asked for is no longer in the index.
    namebox(categoryList.contains(category) ? category : categoryList.first(), play);
}

void PlayBrowser::namebox(const QString &category, const QString &play)
{
    // Every new choice of category or play starts with an empty undo.
    session.undo.clearundo();
    chosenCategory = category;
    playList = sorted(session.data.getplaynames(category));
    // value(0) gives an empty name for a category with no plays, and sequencebox treats that as
    // nothing chosen.
    chosenPlay = playList.contains(play) ? play : playList.value(0);
    sequencebox(1);
}

void PlayBrowser::indexChanged()
{
    categoryList = sorted(session.data.getcategories());
    // Clears choices that have left the index, without loading anything.
    if (!categoryList.contains(chosenCategory))
        chosenCategory.clear();
    playList = sorted(session.data.getplaynames(chosenCategory));
    if (!playList.contains(chosenPlay))
        chosenPlay.clear();
}

void PlayBrowser::choosePlay(const QString &play)
{
    session.undo.clearundo();
    chosenPlay = play;
    sequencebox(1);
}

bool PlayBrowser::sequencebox(int n)
{
    if (chosenPlay.isEmpty()) {
        showNothing();
        return false;
    }
    if (!store.choosePlay(chosenCategory, chosenPlay)) {
        // A play is still loaded, so the failure came from storing it.
        if (!session.loadedName.isEmpty()) {
            // The modified play could not be stored: it stays loaded, and
            // the selectors go back to it.
            chosenCategory = session.loadedCategory;
            playList = sorted(session.data.getplaynames(chosenCategory));
            chosenPlay = session.loadedName;
            return false;
        }
        // The play could not be read; the store has told the user and
        // rebuilt the index. Nothing is shown until another play is chosen.
        indexChanged();
        showNothing();
        return false;
    }
    // Only later sequences can be left out of the overview.
    if (session.data.getanimationonly(1)) {
        session.data.setanimationonly(1, false);
        session.PlayModified = true;
    }
    const int count = session.data.sequencecount();
    // Clamped into range: asking for 9 with 4 sequences gives 4, and a play with no sequences
    // gives 0 and returns false.
    current = count == 0 ? 0 : std::clamp(n, 1, count);
    return current > 0;
}

void PlayBrowser::showNothing()
{
    current = 0;
    shownBefore = 0;
}

// --- the sequence shown --------------------------------------------------------------

bool PlayBrowser::hasSequence() const
{
    // Needs both a current number and a drawing for it.
    return current > 0 && session.data.getdrawingnr(current) > 0;
}

ShownSequence PlayBrowser::showplay(MainPage page)
{
    if (!hasSequence())
        return {};
    // On the Overview without showAll, steps back over animation-only sequences, except when the
    // sequence shown before was 1. Because sequence 1 is never animation-only, the loop stops at 1
    // at the latest.
    if (page == MainPage::Overview && !session.runtime.showAll && shownBefore != 1) {
        while (current > 1 && session.data.getanimationonly(current))
            --current;
    }
    shownBefore = current;

    ShownSequence shown;
    shown.number = current;
    session.data.getseqtext(current, shown.text);
    shown.animationOnly = session.data.getanimationonly(current);
    shown.previousEnabled = current != 1;
    PartFields court;
    const int drawing = session.data.getdrawingnr(current);
    // True only when the court part is found and its x2 is 1.
    shown.smallerPool = session.data.getpart(drawing, courtPartnr(drawing), court) && court.x2 == 1;
    return shown;
}

SequenceCounter PlayBrowser::counter(MainPage page) const
{
    if (!hasSequence())
        return {};
    if (page == MainPage::Overview && !session.runtime.showAll)
        return {session.data.visiblesequencenr(current), session.data.visiblesequencecount()};
    return {current, session.data.sequencecount()};
}

bool PlayBrowser::nextSequence(MainPage page)
{
    const int next = neighbourSequence(page, true);
    if (next > 0)
        current = next;
    return next > 0;
}

bool PlayBrowser::previousSequence(MainPage page)
{
    const int previous = neighbourSequence(page, false);
    if (previous > 0)
        current = previous;
    return previous > 0;
}

int PlayBrowser::neighbourSequence(MainPage page, bool forward) const
{
    if (!hasSequence())
        return 0;
    const bool skip = page == MainPage::Overview && !session.runtime.showAll;
    const int step = forward ? 1 : -1;
    // Walks outward from current and returns 0 when no suitable sequence lies in that direction.
    for (int s = current + step; s >= 1 && s <= session.data.sequencecount(); s += step) {
        if (!skip || !session.data.getanimationonly(s))
            return s;
    }
    return 0;
}

// --- changes ---------------------------------------------------------------------------

void PlayBrowser::takeOverText(const QString &text)
{
    // Ignored before startup is done and when no sequence is shown.
    if (session.startupDone && hasSequence())
        session.data.setseqtext(current, text);
}

void PlayBrowser::setAnimationOnly(bool flag)
{
    // Sequence 1 cannot be made animation-only. An unchanged flag returns early, so PlayModified
    // is not set for nothing.
    if (!hasSequence() || current == 1 || session.data.getanimationonly(current) == flag)
        return;
    session.data.setanimationonly(current, flag);
    session.PlayModified = true;
}

void PlayBrowser::addSequence()
{
    if (session.loadedName.isEmpty())
        return;
    session.PlayModified = true;
    const int number = current + 1;
    // The new sequence goes right after current, so later ones move up first: with current 2 of 4,
    // 4 becomes 5 and 3 becomes 4, then the new one takes 3.
    renumberFrom(number, session.data.sequencecount(), +1);
    const int source = session.data.getdrawingnr(current);
    const int drawing = session.data.maxdrawingnr() + 1;
    session.data.addsequence(number, drawing, false);
    // Without a source drawing the new sketch gets a fresh court. If autoMove is on and the new
    // sequence is the last, MovePlayers fills it; otherwise the court, symbols and balls are
    // copied.
    if (source == 0)
        addCourt(drawing);
    else if (session.runtime.autoMove && number == session.data.sequencecount())
        MovePlayers(session.data, source, drawing, session.loadedCategory, session.loadedName, current);
    else
        copySketch(source, drawing);
    current = number;
}

PlayBrowser::Deletion PlayBrowser::deleteSequence()
{
    if (!hasSequence())
        return Deletion::Cancelled;
    // Deleting the only sequence means deleting the whole play, behind that play's own question.
    if (session.data.sequencecount() == 1)
        return deletePlay() ? Deletion::PlayDeleted : Deletion::PlayKept;
    if (session.prompter.ask(Prompter::Kind::Warning,
                             QStringLiteral("Delete Sequence\n\nNo restore possible, continue ?"),
                             Prompter::Ok | Prompter::Cancel)
        != Prompter::Ok)
        return Deletion::Cancelled;

    session.PlayModified = true;
    const int count = session.data.sequencecount();
    session.data.deletedrawing(session.data.getdrawingnr(current));
    session.data.deletesequence(current);
    session.undo.clearhistory(session.loadedCategory, session.loadedName, current);
    // When sequence 1 goes, sequence 2 will take its place, so its animation-only flag is cleared
    // before renumbering.
    if (current == 1)
        session.data.setanimationonly(2, false);
    renumberFrom(current + 1, count, -1);
    // Deleting 2 of 5 moves 3..5 down to 2..4 and keeps current at 2; deleting 5 of 5 gives min(5,
    // 4) = 4.
    current = std::min(current, count - 1);
    return Deletion::Deleted;
}

bool PlayBrowser::deletePlay()
{
    if (chosenPlay.isEmpty())
        return false;
    // A modified play is stored first, and if that fails nothing is deleted.
    if (session.PlayModified && !store.storeLoadedPlay())
        return false;
    if (session.prompter.ask(Prompter::Kind::Warning,
                             QStringLiteral("Delete Play\n\nNo restore possible, continue ?"),
                             Prompter::Ok | Prompter::Cancel)
        != Prompter::Ok)
        return false;

    // The play after it in the index, or the first one, is shown next.
    const QList<PlayRow> &index = session.tables.plays;
    // The next play is copied out before the deletion changes the index. If the deleted play is
    // last or not found, the first row is used.
    const auto deleted = std::find_if(index.cbegin(), index.cend(), [this](const PlayRow &row) {
        return row.Category == chosenCategory && row.Drillname == chosenPlay;
    });
    const PlayRow next = deleted != index.cend() && deleted + 1 != index.cend() ? *(deleted + 1)
                                                                              : index.value(0);

    if (!store.DeletePlay(chosenCategory, chosenPlay))
        return false;
    store.observer().removeFromPlayList(chosenCategory, chosenPlay);
    session.data.clearplay();
    session.undo.clearundo();
    session.loadedCategory.clear();
    session.loadedName.clear();
    session.PlayModified = false;
    chosenCategory.clear();
    chosenPlay.clear();
    showNothing();

    // When no play is left, the lists are cleared and a new play is offered. If one is made,
    // categorybox rebuilds the index and selects it; if the offer is declined, ending is set.
    if (store.nodrill()) {
        categoryList.clear();
        playList.clear();
        if (newPlayWindow && newPlayWindow->makeNewPlay())
            categorybox(true, session.loadedCategory, session.loadedName);
        else if (newPlayWindow)
            ending = true;
        return true;
    }
    categorybox(false, next.Category, next.Drillname);
    return true;
}

void PlayBrowser::applyCourt(int layout, bool smallerPool)
{
    if (!hasSequence())
        return;
    const int drawing = session.data.getdrawingnr(current);
    const int partnr = courtPartnr(drawing);
    PartFields court;
    if (!session.data.getpart(drawing, partnr, court))
        return;
    // Undo is recorded only when the layout changes, and it is recorded before the part is
    // updated.
    if (court.Graphicnr != layout)
        session.undo.recordchange(session.loadedCategory, session.loadedName, current, {},
                                  QStringLiteral("Change"), PartType::Court, partnr, drawing);
    court.Graphicnr = layout;
    // Colour courts take their thickness, rotation, arrow and colour from the Border, Court,
    // Threepoi and Bucket settings.
    if (isColourCourt(layout)) {
        const auto setting = [this](const char *key) {
            return session.data.getparam(QLatin1String(key)).number;
        };
        court.thickness = setting("Border");
        court.rotation = setting("Court");
        court.arrow = setting("Threepoi");
        court.color = setting("Bucket");
    }
    court.x2 = smallerPool ? 1 : 0;
    // The plug-in name is rewritten on every apply, so the court follows the active plug-in.
    court.tekst = pluginCourtName(session.data);
    session.data.updatepart(drawing, partnr, court);
    session.PlayModified = true;
}

void PlayBrowser::setSmallerPool(bool smallerPool)
{
    if (!hasSequence())
        return;
    const int drawing = session.data.getdrawingnr(current);
    const int partnr = courtPartnr(drawing);
    PartFields court;
    // Returns without a change or PlayModified when the flag already matches; no undo is recorded
    // here.
    if (!session.data.getpart(drawing, partnr, court) || (court.x2 == 1) == smallerPool)
        return;
    court.x2 = smallerPool ? 1 : 0;
    session.data.updatepart(drawing, partnr, court);
    session.PlayModified = true;
}

// --- helpers ------------------------------------------------------------------------------

// The court is part 1 of a sketch as the editor makes it; a sketch from
// elsewhere may hold it under another number.
int PlayBrowser::courtPartnr(int drawing) const
{
    // Returns the first court-type part of the drawing, or 0 when it has none.
    for (const PartRow &part : session.tables.parts) {
        if (part.Drawingnr == drawing && isCourt(part.Type))
            return part.Partnr;
    }
    return 0;
}

// The court, symbols and balls of a sketch, with every field, under new
// part numbers in the same order; lines, areas and texts stay behind.
void PlayBrowser::copySketch(int fromDrawing, int toDrawing)
{
    QList<PartFields> carried;
    for (const PartRow &part : session.tables.parts) {
        // The parts are gathered first, so the loop over the parts table ends before any part is
        // added.
        if (part.Drawingnr == fromDrawing
            && (isCourt(part.Type) || is_symbol(part.Type) || is_ball(part.Type)))
            carried.append(part);
    }
    for (const PartFields &part : std::as_const(carried))
        session.data.addpart(toDrawing, part);
}

// The court a new play starts with: the first layout of the court palette,
// drawn with the active court plug-in.
void PlayBrowser::addCourt(int drawing)
{
    PartFields court;
    court.Type = PartType::Court;
    court.color2 = -1;
    court.tekst = pluginCourtName(session.data);
    session.data.addpart(drawing, court);
}

// Moves sequences first..last by shift, with their undo history; the
// highest go first when moving up so that no two share a number.
void PlayBrowser::renumberFrom(int first, int last, int shift)
{
    const auto move = [this, shift](int s) {
        session.data.renumberSequence(s, s + shift);
        session.undo.moveUndoSequence(session.loadedCategory, session.loadedName, s, s + shift);
    };
    if (shift > 0) {
        // Moving up goes from the highest number down, e.g. 4 to 5 before 3 to 4. Moving down goes
        // from the lowest up.
        for (int s = last; s >= first; --s)
            move(s);
    } else {
        for (int s = first; s <= last; ++s)
            move(s);
    }
}
