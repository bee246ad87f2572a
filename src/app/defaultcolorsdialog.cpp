/*
 * A default-colours editor that owns a DefaultColorsModel made from the session's settings, with
 * one preview tab for the court and one for the players. A press on the court preview picks an
 * element by pixel; a press on the players preview picks it by point. Switching tabs tells the
 * model which tab is active. The grid, the swatch and "More Colors" pick a colour through
 * chooseColor. OK calls the model's ok before accepting, while Default and Reset change the model
 * and redraw the previews and the element box.
 */
#include "defaultcolorsdialog.h"

#include "colorpickers.h"
#include "platform/helprouter.h"
#include "pressablepicture.h"
#include "shell/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The preview goes into a plain page with a layout; addTab later gives that page, and with it the
// preview, a parent.
QWidget *page(PressablePicture *preview)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->addWidget(preview);
    return widget;
}

} // namespace

DefaultColorsDialog::DefaultColorsDialog(Session &session, HelpRouter &help, QWidget *parent)
    : QDialog(parent), session(session), help(help), colors(session.data)
{
    setObjectName(QStringLiteral("DefaultColorsDialog"));
    setWindowTitle(QStringLiteral("Edit default colors"));
    setModal(true);

    // The previews are made without a parent and are owned through their tab pages.
    courtPreview = named(new PressablePicture, "courtPreview");
    playersPreview = named(new PressablePicture, "playersPreview");
    tabs = named(new QTabWidget(this), "tabs");
    tabs->addTab(page(courtPreview), QStringLiteral("Court"));
    tabs->addTab(page(playersPreview), QStringLiteral("Players"));

    element = named(new QLineEdit(this), "element");
    element->setReadOnly(true);
    swatch = named(new ColorSwatch(QSize(49, 33), this), "selectedColor");
    auto *more = named(new QPushButton(QStringLiteral("More Colors "), this), "moreColorsButton");
    grid = named(new SwatchGridWidget(this), "swatches");

    okButton = named(new QPushButton(QStringLiteral("OK"), this), "ok");
    auto *cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cancel");
    auto *defaults = named(new QPushButton(QStringLiteral("Default"), this), "defaults");
    auto *reset = named(new QPushButton(QStringLiteral("Reset"), this), "reset");
    auto *helpButton = named(new QPushButton(QStringLiteral("Help"), this), "help");
    okButton->setDefault(true);

    connect(courtPreview, &PressablePicture::pressed, this, [this](QPoint, int pixel) {
        colors.pressCourt(pixel);
        fillrgb();
    });
    // The players preview uses the pressed point; the court preview uses the pixel value.
    connect(playersPreview, &PressablePicture::pressed, this, [this](QPoint point, int) {
        colors.pressPlayers(point);
        fillrgb();
    });
    // Connected after both tabs exist, so adding them does not call tabChanged during
    // construction.
    connect(tabs, &QTabWidget::currentChanged, this, &DefaultColorsDialog::tabChanged);
    connect(grid, &SwatchGridWidget::picked, this, &DefaultColorsDialog::colorChosen);
    connect(more, &QPushButton::clicked, this, &DefaultColorsDialog::moreColors);
    // Unlike the court-colour dialog, a swatch click always opens the colour chooser.
    connect(swatch, &ColorSwatch::clicked, this, &DefaultColorsDialog::moreColors);
    connect(okButton, &QPushButton::clicked, this, [this] {
        colors.ok();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, [this] {
        // Default and Reset redraw the previews and the element box, but not the grid.
        colors.setDefaults();
        fillfield();
        fillrgb();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        colors.reset();
        fillfield();
        fillrgb();
    });
    // this->help is needed because only this is captured, and a plain help would name the
    // constructor parameter.
    const auto showHelp = [this] { this->help.showTopic(colors.helpTopic()); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);

    auto *chooser = new QGridLayout;
    chooser->addWidget(element, 0, 0, 1, 2);
    chooser->addWidget(swatch, 1, 0);
    chooser->addWidget(more, 1, 1);
    chooser->addWidget(grid, 2, 0, 1, 2);
    chooser->setRowStretch(3, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(tabs);
    top->addLayout(chooser);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {okButton, cancel, defaults, reset, helpButton})
        buttons->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The whole dialog is filled once from the model before it is shown.
    fillfield();
    fillrgb();
    drawcolors();
    okButton->setFocus();
}

// The previews of both tabs, drawn with the colours being edited.
void DefaultColorsDialog::fillfield()
{
    // Both previews are redrawn each time, whichever tab is showing.
    courtPreview->setPicture(colors.preview(DefaultColorsModel::Tab::Court, session.folders.program));
    playersPreview->setPicture(colors.preview(DefaultColorsModel::Tab::Players, session.folders.program));
}

// The element box and the selected-colour swatch.
void DefaultColorsDialog::fillrgb()
{
    element->setText(colors.elementName());
    swatch->setColor(colors.elementColor());
}

void DefaultColorsDialog::drawcolors()
{
    grid->setColors(colors.colorList());
}

void DefaultColorsDialog::tabChanged()
{
    // Index 0 is the court because that tab was added first; any other index means players.
    colors.setTab(tabs->currentIndex() == 0 ? DefaultColorsModel::Tab::Court : DefaultColorsModel::Tab::Players);
    fillrgb();
    // Focus goes back to OK, the default button, so Enter still confirms after a tab click.
    okButton->setFocus();
}

void DefaultColorsDialog::colorChosen(int color)
{
    if (!colors.chooseColor(color))
        return;
    // Only the previews and the element box are redrawn; the grid is left as it is.
    fillfield();
    fillrgb();
}

void DefaultColorsDialog::moreColors()
{
    // The chooser starts from the element's colour and the grid's colours; an empty result, such
    // as a cancel, changes nothing.
    if (const std::optional<int> color = chooseMoreColor(this, colors.elementColor(), grid->colors()))
        colorChosen(*color);
}
