#pragma once

#include "editor/elementdialogmodel.h"

#include <QImage>
#include <QPoint>

struct RenderContext;

// The "Edit player" dialog of symbols, equipment and balls: colour, number
// colour, number or label, "Only number", rotation, facing arrow and zoom.
class PlayerDialogModel : public ElementDialogModel {
public:
    static constexpr const char *HelpTopic = "editplayer";
    static constexpr int MaxNumberLength = 3;
    static constexpr int MinZoom = 50;
    static constexpr int MaxZoom = 150;
    static constexpr int MaxRotation = 360;
    static constexpr int PreviewSize = 160;

    // Opens on a stored part: a colour of 0 takes the side colour of the
    // player's kind (a goalkeeper's red where that applies) and a zoom out of
    // range becomes 100.
    PlayerDialogModel(const DataModule &data, const PartFields &element);

    // The controls the kind shows; the colour controls are always there.
    struct Controls {
        bool number = false;      // "Number" and the number colour
        bool onlyNumber = false;
        bool zoom = false;
        bool rotation = false;
        bool facingArrow = false;
        bool operator==(const Controls &) const = default;
    };
    Controls controls() const;
    // "Rotation" can be changed (and set by pointing at the preview).
    bool rotationEnabled() const;

    void setColor(int color);
    void setNumberColor(int color);
    // The number colour swatch: black while there is none.
    int numberColorShown() const;

    // What "Number" shows: the player's number when no label is set,
    // nothing when neither is drawn, else the label.
    QString numberText() const;
    // The text of "Number" changed: the player's own number (any case)
    // means "draw the number", an empty field "draw nothing".
    void setNumberText(const QString &text);
    // The characters "Number" takes: letters, digits, blank, "#", ".", "/"
    // and "\".
    static bool numberCharacter(QChar c);

    bool onlyNumber() const { return values.transparent == 1; }
    void setOnlyNumber(bool on);

    int rotation() const { return values.rotation; }
    // Held between 0 and 360.
    void setRotation(int degrees);
    // A press in the preview while the rotation can be changed turns the
    // player towards it: 0 straight up, 90 to the right, clockwise; false
    // when nothing changed.
    bool pointAt(QPoint press);

    bool facingArrow() const { return values.arrow != 0; }
    // On again, the facing line comes back with or without its head as it
    // was when the dialog opened (or was last reset or set to defaults).
    void setFacingArrow(bool on);

    int zoom() const { return values.y2; }
    // Held between 50 and 150.
    void setZoom(int percent);

    // The kind's defaults: no rotation, facing line or label, zoom 100, the
    // default colour of the player, no number colour.
    void defaults();
    void reset() override;

    // The preview: the symbol at twice its size on a disc of water.
    QImage preview(RenderContext &context, int background) const;

private:
    void appendColors(QStringList &list) const override;
    void rememberArrowStyle();

    SideColors sides;
    int arrowOn = 2; // 2 facing line with head, 3 without
};
