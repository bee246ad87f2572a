#pragma once

#include "editor/linedialogmodel.h"
#include "elementdialog.h"
#include "render/renderer.h"

#include <QList>

class ColorSwatch;
class QCheckBox;
class QRadioButton;
class SwatchGridWidget;

// "Edit line": kind, arrowhead, curved, thickness and colour of a line.
// element() holds the edited values once the dialog was left with OK.
class LineDialog : public ElementDialogBase {
    Q_OBJECT
public:
    LineDialog(const DataModule &data, const QString &programFolder, const PartFields &element,
               HelpRouter &help, QWidget *parent = nullptr);

    const PartFields &element() const { return model.element(); }

private:
    void refresh() override;
    void restoreDefaults() override { model.defaults(); }
    void resetValues() override { model.reset(); }
    void moreColors();

    LineDialogModel model;
    RenderContext context;
    bool filling = false;

    QLabel *preview = nullptr;
    QCheckBox *arrow = nullptr;
    QCheckBox *curved = nullptr;
    QList<QRadioButton *> widths;
    SwatchGridWidget *grid = nullptr;
    ColorSwatch *colorSwatch = nullptr;
};
