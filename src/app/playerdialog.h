/*
 * Declares the player editor. A PlayerDialogModel holds the edited PartFields, the widgets only
 * mirror it, and the base class's refresh, restoreDefaults and resetValues hooks are overridden.
 */
#pragma once

#include "editor/playerdialogmodel.h"
#include "elementdialog.h"
#include "render/renderer.h"

class ColorSwatch;
class PressablePicture;
class QCheckBox;
class QLineEdit;
class QPushButton;
class SwatchGridWidget;

// "Edit player": the properties of a player, marker, piece of equipment or
// ball. element() holds the edited values once the dialog was left with OK.
class PlayerDialog : public ElementDialogBase {
    Q_OBJECT
public:
    PlayerDialog(const DataModule &data, const QString &programFolder, const PartFields &element,
                 HelpRouter &help, QWidget *parent = nullptr);

    const PartFields &element() const { return model.element(); }
    const PlayerDialogModel &values() const { return model; }

    // Also takes the numbers now in the rotation and zoom boxes before closing.
    void accept() override;

private:
    void refresh() override;
    void restoreDefaults() override;
    void resetValues() override;
    void showValues();
    void drawPreview();
    void moreColors(bool numberColor);

    PlayerDialogModel model;
    // A render context built from the data module and the program folder, passed to the model for
    // each preview.
    RenderContext context;
    // True only while refresh() writes model values into the widgets; the change handlers return
    // early while it is set.
    bool filling = false;

    PressablePicture *preview = nullptr;
    SwatchGridWidget *grid = nullptr;
    ColorSwatch *colorSwatch = nullptr;
    QWidget *numberColorLabel = nullptr;
    ColorSwatch *numberColorSwatch = nullptr;
    QPushButton *numberColorButton = nullptr;
    QWidget *numberLabel = nullptr;
    QLineEdit *number = nullptr;
    QCheckBox *onlyNumber = nullptr;
    QWidget *rotationLabel = nullptr;
    NumberBox *rotation = nullptr;
    QCheckBox *facingArrow = nullptr;
    QWidget *zoomLabel = nullptr;
    NumberBox *zoom = nullptr;
};
