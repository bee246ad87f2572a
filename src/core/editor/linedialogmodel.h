#pragma once

#include "editor/elementdialogmodel.h"

#include <QImage>

struct RenderContext;

// The "Edit line" dialog: kind, arrowhead, curved, thickness and colour.
// What it sets reaches the whole run (SketchEditor).
class LineDialogModel : public ElementDialogModel {
public:
    static constexpr const char *HelpTopic = "editline";
    // The kinds the up-down steps through, in its order; fast and back
    // lines keep their kind until it is stepped.
    static constexpr int Kinds = 5;
    static constexpr int PreviewWidth = 152;
    static constexpr int PreviewHeight = 49;

    // A thickness of 0 opens as 1.
    LineDialogModel(const DataModule &data, const PartFields &element);

    // Position of the kind: 1 swim, 2 pass, 3 swim with the ball, 4 screen,
    // 5 shot, 6 fast, 7 back; 0 for a code that is none of them.
    int kindPosition() const;
    static QString kindAt(int position);
    // One step up (+1) or down (-1) from the kind shown, within 1 to 5.
    void stepKind(int step);
    void setKindPosition(int position);

    // "Arrow": the end mark (arrowhead or cross bar) is drawn.
    bool arrow() const { return values.arrow == 0; }
    void setArrow(bool on) { values.arrow = on ? 0 : 1; }
    bool curved() const { return values.rotation != 0; }
    void setCurved(bool on) { values.rotation = on ? 1 : 0; }
    int thickness() const { return values.thickness; }
    // Held between 1 and 5.
    void setThickness(int width) { values.thickness = heldBetween(width, 1, 5); }
    void setColor(int color) { values.color = color; }

    void defaults();

    // A straight sample of the line on a strip of water in a frame of the
    // border colour; a shot is drawn through four points.
    QImage preview(RenderContext &context) const;

private:
    void appendColors(QStringList &list) const override;
};
