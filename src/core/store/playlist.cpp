/*
 * Keeps the play list as an ordered QList of entries, together with a selected row, a title and
 * the ListModified flag. Every addition goes through AddToGrid, which appends the entry and
 * selects it. Every removal ends in removed, which pulls the selection back into range and sets
 * ListModified from whether entries remain. Questions about unsaved changes go through settled,
 * which turns the Prompter's Yes, No or Cancel into one go-on-or-stop answer and calls the
 * caller's save function on Yes.
 */
#include "store/playlist.h"

#include "platform/prompter.h"

#include <QCollator>

#include <algorithm>

bool PlayList::contains(const QString &category, const QString &name) const
{
    return list.contains(PlayListEntry{category, name});
}

void PlayList::setTitle(const QString &title)
{
    listTitle = title.left(MaxTitle);
}

bool PlayList::titleKeyAccepted(QChar key)
{
    const char16_t c = key.unicode();
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
        return true;
    if (c == u' ' || c == u'#' || c == u'.' || c == u'/' || c == u'\\')
        return true;
    // Control keys below 0x20 and DEL pass, so Backspace (0x08) still edits the field, but
    // carriage return (0x0D, Enter) does not; a key such as "-" falls through to here and is
    // refused.
    return (c < 0x20 || c == 0x7f) && c != u'\r';
}

QString PlayList::offeredFileName() const
{
    static const QString dropped = QStringLiteral("!#$%&()*,/:<>\\^|@");
    QString name;
    // Listed characters are dropped and the rest kept in order: "Red #1 (Zone)" becomes "Red 1
    // Zone" and then "red 1 zone".
    for (const QChar c : listTitle) {
        if (!dropped.contains(c))
            name += c;
    }
    return name.toLower();
}

void PlayList::setCurrent(int row)
{
    // The empty test comes first because clamping to size() - 1 = -1 would give a lower bound
    // above the upper one; with three entries, 7 becomes 2 and -5 becomes 0.
    currentRow = list.isEmpty() ? -1 : std::clamp(row, 0, size() - 1);
}

void PlayList::AddToGrid(const QString &category, const QString &name)
{
    list.append({category, name});
    currentRow = size() - 1;
}

bool PlayList::addPlay(const QString &category, const QString &name, Prompter &prompter)
{
    if (contains(category, name)) {
        prompter.inform(QStringLiteral("Play is already in the play list"));
        return false;
    }
    AddToGrid(category, name);
    ListModified = true;
    return true;
}

int PlayList::addCategory(const QString &category, const QStringList &plays, Prompter &prompter)
{
    int added = 0;
    for (const QString &name : plays) {
        if (contains(category, name)) {
            prompter.inform(QStringLiteral("The play ") + name + QStringLiteral(" is already in the play list"));
            continue;
        }
        AddToGrid(category, name);
        ++added;
    }
    // A category whose plays were all listed already leaves ListModified as it was.
    if (added > 0)
        ListModified = true;
    return added;
}

QStringList PlayList::playAddedNotice(const QString &name)
{
    return {QStringLiteral("Play: ") + name, QStringLiteral("Added to play list")};
}

QStringList PlayList::categoryAddedNotice(const QString &category)
{
    return {QStringLiteral("Category: ") + category, QStringLiteral("Added to play list")};
}

void PlayList::removed()
{
    // With three entries and the last one selected, removing it leaves currentRow 2, which is
    // clamped to 1; removing the only entry gives -1 and clears ListModified.
    setCurrent(currentRow);
    ListModified = !list.isEmpty();
}

void PlayList::removeAt(int row)
{
    if (row >= 0 && row < size()) {
        list.removeAt(row);
        // The selection stays on its entry, or moves to the one below.
        if (row < currentRow)
            --currentRow;
    }
    // This also runs for a row out of range, or the -1 that RemoveFromQuickList passes for an
    // unlisted key: the selection is re-clamped and ListModified set from whether entries remain.
    removed();
}

void PlayList::RemoveFromQuickList(const QString &category, const QString &name)
{
    removeAt(int(list.indexOf(PlayListEntry{category, name})));
}

void PlayList::RenameQuickList(const QString &oldCategory, const QString &oldName, const QString &newCategory,
                               const QString &newName)
{
    const PlayListEntry old{oldCategory, oldName};
    const PlayListEntry renamed{newCategory, newName};
    for (PlayListEntry &entry : list) {
        if (entry == old)
            entry = renamed;
    }
    // Renaming onto a listed key would list the play twice: it stays once,
    // where it came first.
    bool seen = false;
    // Keeps the first entry equal to the new key and removes every later one, whether renamed or
    // already there: [A, B, C] with C renamed to A gives [A, B]. The selection is clamped because
    // the list may have shrunk.
    for (qsizetype i = 0; i < list.size();) {
        if (list.at(i) == renamed) {
            if (seen) {
                list.removeAt(i);
                continue;
            }
            seen = true;
        }
        ++i;
    }
    setCurrent(currentRow);
    ListModified = true;
}

void PlayList::sortBy(Column column)
{
    if (column == Column::Number)
        return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The selected entry is copied before sorting so that its new place can be found; indexOf
    // returns the first equal entry. Sorting leaves ListModified untouched.
    const PlayListEntry chosen = currentRow >= 0 ? list.at(currentRow) : PlayListEntry{};
    std::stable_sort(list.begin(), list.end(), [&](const PlayListEntry &a, const PlayListEntry &b) {
        return column == Column::Category ? collator.compare(a.category, b.category) < 0
                                          : collator.compare(a.name, b.name) < 0;
    });
    // The selection stays on its entry.
    if (currentRow >= 0)
        currentRow = int(list.indexOf(chosen));
}

void PlayList::move(int from, int to)
{
    if (from < 0 || from >= size())
        return;
    // With four entries, move(0, 9) clamps the target to 3 and sends the first entry to the end;
    // currentRow becomes to even when from equals to.
    to = std::clamp(to, 0, size() - 1);
    if (from != to)
        list.move(from, to);
    currentRow = to;
}

void PlayList::clear()
{
    list.clear();
    currentRow = -1;
    listTitle = clearedTitle();
    ListModified = false;
    CurrentListFile.clear();
}

void PlayList::replace(const QString &title, const QList<PlayListEntry> &entries)
{
    // ListModified and CurrentListFile are left for the caller; openListFile sets the file
    // afterwards.
    list = entries;
    setTitle(title);
    // As if each entry had been added in turn: the last one is selected.
    setCurrent(size() - 1);
}

QString PlayList::saveQuestion() const
{
    return QStringLiteral("The play list \"") + listTitle + QStringLiteral("\" has been modified\r")
        + QStringLiteral("Do you want to save your changes?");
}

namespace {

// Yes saves (and stops when nothing was written), No goes on, Cancel stops.
bool settled(Prompter &prompter, const QString &question, const std::function<bool()> &save)
{
    switch (prompter.ask(Prompter::Kind::Information, question, Prompter::Yes | Prompter::No | Prompter::Cancel)) {
    case Prompter::Yes:
        // Yes with no save function stops, as a failed save does.
        return save && save();
    case Prompter::No:
        return true;
    default:
        return false;
    }
}

} // namespace

bool PlayList::clearAsking(Prompter &prompter, const std::function<bool()> &save)
{
    // clear runs only after settled returns true, so Cancel or a failed save leaves entries, title
    // and list file as they were.
    if (isEmpty() || !settled(prompter, saveQuestion(), save))
        return false;
    clear();
    return true;
}

bool PlayList::mayDiscard(Prompter &prompter, const std::function<bool()> &save)
{
    return !ListModified || settled(prompter, saveQuestion(), save);
}
