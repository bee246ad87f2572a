/*
 * Builds the "Edit line" dialog around a LineDialogModel that holds the values being edited. Every
 * control writes its change into the model and then calls refresh(), which copies the whole model
 * back into the controls and redraws the preview. While refresh() sets the check boxes and width
 * buttons, the filling flag is raised. Their change handlers check that flag, so the model is not
 * written again while it is being read out. Colours reach the model from the swatch grid or from
 * the More Colors chooser, and both paths end in the same refresh().
 */
#include "linedialog.h"

#include "colorpickers.h"
#include "updownarrows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

LineDialog::LineDialog(const DataModule &data, const QString &programFolder, const PartFields &element,
                       HelpRouter &help, QWidget *parent)
    : ElementDialogBase(help, parent), model(data, element), context(data, programFolder)
{
    setWindowTitle(QStringLiteral("Edit line"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);

    auto *left = new QVBoxLayout;
    top->addLayout(left);
    auto *kindRow = new QHBoxLayout;
    left->addLayout(kindRow);
    preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("Image1"));
    preview->setFixedSize(LineDialogModel::PreviewWidth, LineDialogModel::PreviewHeight);
    kindRow->addWidget(preview);
    auto *kinds = new UpDownArrows(this);
    kinds->setObjectName(QStringLiteral("UpDown1"));
    kinds->setFixedSize(22, LineDialogModel::PreviewHeight);
    kindRow->addWidget(kinds);
    // The arrows step the line kind one place either way, and refresh() then redraws the preview
    // in the new kind.
    connect(kinds, &UpDownArrows::upClicked, this, [this] {
        model.stepKind(1);
        refresh();
    });
    connect(kinds, &UpDownArrows::downClicked, this, [this] {
        model.stepKind(-1);
        refresh();
    });

    arrow = new QCheckBox(QStringLiteral("Arrow"), this);
    arrow->setObjectName(QStringLiteral("CheckBox1"));
    curved = new QCheckBox(QStringLiteral("Curved"), this);
    curved->setObjectName(QStringLiteral("CheckBox2"));
    left->addWidget(arrow);
    left->addWidget(curved);
    // toggled also fires when refresh() calls setChecked, so this handler only writes the model
    // when the user made the change.
    connect(arrow, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling) {
            model.setArrow(on);
            refresh();
        }
    });
    connect(curved, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling) {
            model.setCurved(on);
            refresh();
        }
    });

    // widthButtons is handed the widths list, which selectWidth later reads to check the button
    // that matches the model's thickness.
    QGroupBox *thickness = widthButtons(this, widths, [this](int width) {
        if (!filling) {
            model.setThickness(width);
            refresh();
        }
    });
    left->addWidget(thickness);
    left->addStretch();

    auto *colors = new QGridLayout;
    top->addLayout(colors);
    grid = new SwatchGridWidget(this);
    grid->setObjectName(QStringLiteral("Image4"));
    colors->addWidget(grid, 0, 0, 1, 2);
    connect(grid, &SwatchGridWidget::picked, this, [this](int color) {
        model.setColor(color);
        refresh();
    });
    colorSwatch = new ColorSwatch(QSize(40, 24), this);
    colorSwatch->setObjectName(QStringLiteral("Image5"));
    auto *more = new QPushButton(QStringLiteral("More Colors"), this);
    more->setObjectName(QStringLiteral("BitBtn3"));
    colors->addWidget(colorSwatch, 1, 0);
    colors->addWidget(more, 1, 1);
    connect(colorSwatch, &ColorSwatch::clicked, this, &LineDialog::moreColors);
    connect(more, &QPushButton::clicked, this, &LineDialog::moreColors);

    // The closing refresh() must come after every control exists, because it dereferences each
    // control pointer to show the starting values.
    addButtons(layout, QLatin1String(LineDialogModel::HelpTopic));
    refresh();
}

void LineDialog::refresh()
{
    // The preview is drawn last, from the model's current state and the render context built from
    // the data module and program folder.
    filling = true;
    arrow->setChecked(model.arrow());
    curved->setChecked(model.curved());
    selectWidth(widths, model.thickness());
    colorSwatch->setColor(model.element().color);
    grid->setColors(model.colorList());
    preview->setPixmap(QPixmap::fromImage(model.preview(context)));
    filling = false;
}

void LineDialog::moreColors()
{
    // An empty optional means nothing was chosen; the model and the controls are then left
    // untouched.
    if (const std::optional<int> chosen = chooseMoreColor(this, model.element().color, model.colorList())) {
        model.setColor(*chosen);
        refresh();
    }
}
