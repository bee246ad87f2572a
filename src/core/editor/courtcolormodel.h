#pragma once

#include "editor/courtelements.h"

#include <QImage>
#include <QStringList>

struct Playbook;
struct RenderContext;

// "Court color": the colours of the courts of the loaded play, for the
// sequence shown or the whole play, or their black and white versions. The
// dialog edits its own four colours and grey flag; apply() after OK writes
// them into the court parts, as one undo step.
class CourtColorModel {
public:
    enum class Scope { WholePlay, Sequence };

    static constexpr double PreviewZoom = 0.64;

    // Takes the court colours of the sequence's sketch as the colours being
    // edited and the colours to start from, and the sketch's grey mode.
    CourtColorModel(Playbook &book, int sequence);

    // On show: the two options from the colours and grey mode, kept for Reset.
    void show();

    const CourtColors &colors() const { return edited; }
    const CourtColors &startingColors() const { return starting; }
    // "Black&&white court": the four colours white.
    bool blackAndWhiteCourt() const { return bwCourt; }
    // "Black&&white court and players": the dialog's grey flag.
    bool blackAndWhitePlayers() const { return grey; }
    void setBlackAndWhiteCourt(bool ticked);
    void setBlackAndWhitePlayers(bool ticked);
    // The element box and "More Colors " work while neither option is ticked.
    bool elementsEnabled() const { return !bwCourt && !grey; }

    CourtElement element() const { return chosen; }
    QString elementName() const { return courtElementName(chosen); }
    int elementColor() const { return courtElementColor(edited, chosen); }
    // A press on the preview, with the colour of the pixel under it; true
    // when it chose an element.
    bool pressPreview(int pixel);
    // A colour from the grid or the system colour dialog; false when it is
    // refused as another element's colour (or while the elements are off).
    bool chooseColor(int color);
    bool notduplicate(int color) const;

    Scope scope() const { return applyTo; }
    void setScope(Scope scope) { applyTo = scope; }

    // "Default": neither option, the settings' court colours; a court that
    // was all white stays a black and white court.
    void setDefaults();
    // "Reset": the options and colours as they were on show.
    void reset();

    // After OK: writes the result into the court parts of the sequence or of
    // every sequence, recorded for undo. Nothing is written or recorded when
    // no court would change. True when the play changed.
    bool apply();

    QStringList colorList() const;
    QImage preview(RenderContext &context) const;

    static QString helpTopic() { return QStringLiteral("courtcolor"); }

private:
    struct Shown {
        CourtColors colors;
        CourtColors saved;
        bool bwCourt = false;
        bool grey = false;
    };
    // The court part as the dialog's result would leave it.
    PartFields changedCourt(const PartFields &court, bool wholePlay) const;

    Playbook &book;
    int sequence;
    CourtColors starting;
    CourtColors edited;
    // The colours that "Black&&white court" put aside.
    CourtColors saved;
    bool startingGrey = false;
    bool grey = false;
    bool bwCourt = false;
    Shown atShow;
    CourtElement chosen = CourtElement::Border;
    Scope applyTo = Scope::WholePlay;
};
