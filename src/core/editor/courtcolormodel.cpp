/*
 * Edits the four court colours of a sequence's sketch. Two options exclude each other: a
 * black-and-white court, which makes all four white and stashes the previous colours in saved, and
 * grey players. starting holds the sketch's colours as loaded, and edited holds the working
 * colours. show() snapshots the state into atShow, and reset() returns to that snapshot. apply()
 * builds a changed court part for this sequence or for every sequence, records one undo entry,
 * updates the parts and marks the play modified.
 */
#include "editor/courtcolormodel.h"

#include "model/color.h"
#include "model/courts.h"
#include "model/parttypes.h"
#include "render/canvas.h"
#include "render/courtpreview.h"
#include "render/renderer.h"
#include "store/playbook.h"

namespace {

constexpr CourtColors whiteCourt{White, White, White, White};

// A court part's colour field: 0 stands for the setting, so black is kept
// with its flag.
int stored(int color)
{
    // A colour field of 0 means "follow the setting", so real black is stored as BlackCourtColor.
    return color == Black ? BlackCourtColor : color;
}

// The number of the court part of a sketch, 0 when it has none. The court
// is found by its type: a sketch made long ago need not have it as part 1.
int courtPartnr(const DataModule &data, int drawing)
{
    for (const PartRow &part : data.tables().parts) {
        if (part.Drawingnr == drawing && isCourt(part.Type))
            return part.Partnr;
    }
    return 0;
}

} // namespace

CourtColorModel::CourtColorModel(Playbook &book, int sequence) : book(book), sequence(sequence)
{
    starting = book.data.getcourtcolors(book.data.getdrawingnr(sequence));
    edited = starting;
    saved = starting;
    startingGrey = drawnInGrey(book.data, sequence);
    grey = startingGrey;
    show();
}

void CourtColorModel::show()
{
    // The black-and-white court box reads as ticked only when players are not grey and all four
    // colours are white.
    bwCourt = !grey && allCourtColorsWhite(edited);
    atShow = {edited, saved, bwCourt, grey};
}

void CourtColorModel::setBlackAndWhiteCourt(bool ticked)
{
    if (ticked == bwCourt)
        return;
    // The two options exclude each other; the one unticked here sees this
    // one ticked already.
    if (ticked) {
        // bwCourt is set before the players option is unticked, so that handler sees the court
        // ticked and leaves edited alone.
        bwCourt = true;
        setBlackAndWhitePlayers(false);
        // The colours are stashed so that unticking the option can bring them back.
        saved = edited;
        edited = whiteCourt;
        return;
    }
    bwCourt = false;
    // If the stash is itself all white, restoring it would still look like a black-and-white
    // court, so the settings colours are used instead.
    edited = allCourtColorsWhite(saved) ? settingsCourtColors(book.data) : saved;
}

void CourtColorModel::setBlackAndWhitePlayers(bool ticked)
{
    if (ticked == grey)
        return;
    if (ticked) {
        grey = true;
        setBlackAndWhiteCourt(false);
        return;
    }
    grey = false;
    // An all-white court that is not the black-and-white option is replaced by the settings
    // colours.
    if (!bwCourt && allCourtColorsWhite(edited))
        edited = settingsCourtColors(book.data);
}

bool CourtColorModel::pressPreview(int pixel)
{
    if (!elementsEnabled())
        return false;
    // chosen changes only when the pixel lands on a court element; a miss keeps the previous
    // choice.
    const std::optional<CourtElement> at = courtElementAt(edited, pixel);
    if (at)
        chosen = *at;
    return at.has_value();
}

bool CourtColorModel::chooseColor(int color)
{
    // A colour already used by another element is refused, and edited is left unchanged.
    if (!elementsEnabled() || !notduplicate(color))
        return false;
    setCourtElementColor(edited, chosen, color);
    return true;
}

bool CourtColorModel::notduplicate(int color) const
{
    return ::notduplicate(edited, color);
}

void CourtColorModel::setDefaults()
{
    const bool wasWhite = allCourtColorsWhite(edited);
    bwCourt = false;
    grey = false;
    edited = settingsCourtColors(book.data);
    // A court that was all white stays black-and-white: the settings colours go into saved and
    // edited turns white again.
    if (wasWhite)
        setBlackAndWhiteCourt(true);
}

void CourtColorModel::reset()
{
    edited = atShow.colors;
    saved = atShow.saved;
    bwCourt = atShow.bwCourt;
    grey = atShow.grey;
}

PartFields CourtColorModel::changedCourt(const PartFields &court, bool wholePlay) const
{
    PartFields changed = court;
    // Grey players swap only the graphic for its black-and-white twin; the colour fields stay as
    // they were.
    if (grey) {
        changed.Graphicnr = blackAndWhiteTwin(court.Graphicnr);
        return changed;
    }
    // The sequence alone keeps its court as it is when nothing was changed,
    // so that colours taken from the settings go on following them.
    if (!wholePlay && edited == starting && !startingGrey)
        return changed;
    changed.Graphicnr = colourTwin(court.Graphicnr);
    changed.thickness = stored(edited.border);
    changed.rotation = stored(edited.water);
    changed.arrow = stored(edited.threepoint);
    changed.color = stored(edited.bucket);
    return changed;
}

bool CourtColorModel::apply()
{
    DataModule &data = book.data;
    struct Change {
        int drawing;
        int partnr;
        PartFields court;
    };
    QList<Change> changes;
    const bool wholePlay = applyTo == Scope::WholePlay;
    const int first = wholePlay ? 1 : sequence;
    const int last = wholePlay ? data.sequencecount() : sequence;
    for (int s = first; s <= last; ++s) {
        const int drawing = data.getdrawingnr(s);
        const int partnr = courtPartnr(data, drawing);
        PartFields court;
        // Sequences whose sketch has no court part, or whose court part cannot be read, are
        // skipped.
        if (partnr == 0 || !data.getpart(drawing, partnr, court))
            continue;
        const PartFields changed = changedCourt(court, wholePlay);
        if (changed != court)
            changes.append(Change{drawing, partnr, changed});
    }
    // When no court changed, no undo entry is recorded and nothing is marked modified.
    if (changes.isEmpty())
        return false;

    // The undo entry is recorded before any part is updated. For a single sequence there is at
    // most one change, so the first change is that sequence's court.
    if (wholePlay)
        book.undo.recordallcourts(book.loadedCategory, book.loadedName, sequence);
    else
        book.undo.recordchange(book.loadedCategory, book.loadedName, sequence, QStringLiteral("colors"),
                               QStringLiteral("Change"), PartType::Court, changes.first().partnr,
                               changes.first().drawing);
    for (const Change &change : std::as_const(changes))
        data.updatepart(change.drawing, change.partnr, change.court);
    book.PlayModified = true;
    return true;
}

QStringList CourtColorModel::colorList() const
{
    QStringList list;
    book.data.getcolorlist(list, 3, {edited.water, edited.border, edited.bucket, edited.threepoint});
    return list;
}

QImage CourtColorModel::preview(RenderContext &context) const
{
    QImage image(rnd(SketchWidth * PreviewZoom), rnd(SketchHeight * PreviewZoom), QImage::Format_RGB32);
    if (grey) {
        Canvas canvas(image);
        draw_court(canvas, 0, 0, PreviewZoom, context);
    } else {
        draw_court_preview(image, edited, PreviewZoom, context);
    }
    return image;
}
