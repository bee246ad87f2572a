#pragma once

#include "editor/areadialogmodel.h"
#include "elementdialog.h"
#include "render/renderer.h"

#include <QList>

class ColorSwatch;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QSlider;
class SwatchGridWidget;

// "Edit ellipse" / "Edit polygon": tint or solid fill and the border of an
// area. element() holds the edited values once the dialog was left with OK.
class AreaDialog : public ElementDialogBase {
    Q_OBJECT
public:
    // court: the colours of the drawing's court, for the preview.
    AreaDialog(const DataModule &data, const QString &programFolder, const PartFields &element,
               const CourtColors &court, HelpRouter &help, QWidget *parent = nullptr);

    const PartFields &element() const { return model.element(); }

private:
    void refresh() override;
    void restoreDefaults() override { model.defaults(); }
    void resetValues() override { model.reset(); }
    void moreFillColors();
    void moreBorderColors();

    AreaDialogModel model;
    RenderContext context;
    CourtColors court;
    bool filling = false;

    QLabel *preview = nullptr;
    QCheckBox *solid = nullptr;
    QList<QSlider *> tracks;
    QCheckBox *lock = nullptr;
    QList<QCheckBox *> channels;
    QWidget *tintControls = nullptr;
    QWidget *fillControls = nullptr;
    SwatchGridWidget *grid = nullptr;
    ColorSwatch *fillSwatch = nullptr;
    QCheckBox *border = nullptr;
    ColorSwatch *borderSwatch = nullptr;
    QPushButton *borderButton = nullptr;
    QList<QRadioButton *> widths;
};
