/*
 * A court-colour editor that works on a CourtColorModel owned by the caller. Clicking the preview
 * picks an element through pressPreview. The grid, the swatch or "More Colors" picks a colour for
 * it through chooseColor. The checkboxes, Default and Reset change the model's options, then
 * showOptions brings every widget back in line with the model. Three helpers each read the model:
 * fillfield redraws the preview, fillrgb shows the element's name and colour, and drawcolors
 * refills the grid. OK writes the chosen scope into the model before accepting.
 */
#include "courtcolordialog.h"

#include "colorpickers.h"
#include "platform/helprouter.h"
#include "pressablepicture.h"
#include "render/renderer.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

CourtColorDialog::CourtColorDialog(Session &session, HelpRouter &help, CourtColorModel &model, QWidget *parent)
    : QDialog(parent), session(session), help(help), court(model)
{
    setObjectName(QStringLiteral("CourtColorDialog"));
    setWindowTitle(QStringLiteral("Court color"));
    setModal(true);
    court.show();

    preview = named(new PressablePicture(this), "preview");
    // The doubled ampersand shows a literal "&", since a single one marks a keyboard mnemonic.
    blackAndWhiteCourt = named(new QCheckBox(QStringLiteral("Black&&white court"), this), "blackAndWhiteCourt");
    blackAndWhitePlayers =
        named(new QCheckBox(QStringLiteral("Black&&white court and players"), this), "blackAndWhitePlayers");
    wholePlay = named(new QRadioButton(QStringLiteral("Apply to whole play"), this), "wholePlay");
    sequenceOnly = named(new QRadioButton(QStringLiteral("Apply to sequence"), this), "sequenceOnly");
    (court.scope() == CourtColorModel::Scope::WholePlay ? wholePlay : sequenceOnly)->setChecked(true);

    element = named(new QLineEdit(this), "element");
    element->setReadOnly(true);
    swatch = named(new ColorSwatch(QSize(49, 33), this), "selectedColor");
    more = named(new QPushButton(QStringLiteral("More Colors "), this), "moreColorsButton");
    grid = named(new SwatchGridWidget(this), "swatches");

    auto *ok = named(new QPushButton(QStringLiteral("OK"), this), "ok");
    auto *cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cancel");
    auto *defaults = named(new QPushButton(QStringLiteral("Default"), this), "defaults");
    auto *reset = named(new QPushButton(QStringLiteral("Reset"), this), "reset");
    auto *helpButton = named(new QPushButton(QStringLiteral("Help"), this), "help");
    ok->setDefault(true);

    // Only the pixel is passed on; picking an element changes no colour, so only the element box
    // and swatch are refreshed.
    connect(preview, &PressablePicture::pressed, this, [this](QPoint, int pixel) {
        court.pressPreview(pixel);
        fillrgb();
    });
    // clicked fires only on user action, not on setChecked, so showOptions can set these boxes
    // without coming back here.
    connect(blackAndWhiteCourt, &QCheckBox::clicked, this, [this](bool ticked) {
        court.setBlackAndWhiteCourt(ticked);
        showOptions();
    });
    connect(blackAndWhitePlayers, &QCheckBox::clicked, this, [this](bool ticked) {
        court.setBlackAndWhitePlayers(ticked);
        showOptions();
    });
    connect(grid, &SwatchGridWidget::picked, this, &CourtColorDialog::colorChosen);
    connect(more, &QPushButton::clicked, this, &CourtColorDialog::moreColors);
    // A swatch click opens the colour chooser only while More is enabled, which showOptions ties
    // to the model's elementsEnabled.
    connect(swatch, &ColorSwatch::clicked, this, [this] {
        if (more->isEnabled())
            moreColors();
    });
    // The radio buttons reach the model only here; Cancel leaves the model's scope as it was.
    connect(ok, &QPushButton::clicked, this, [this] {
        court.setScope(sequenceOnly->isChecked() ? CourtColorModel::Scope::Sequence
                                                 : CourtColorModel::Scope::WholePlay);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, [this] {
        court.setDefaults();
        showOptions();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        court.reset();
        showOptions();
    });
    // The lambda captures only this, so the member must be named as this->help; a plain help would
    // name the constructor parameter, which is not captured.
    const auto showHelp = [this] { this->help.showTopic(CourtColorModel::helpTopic()); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);

    auto *options = new QVBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{blackAndWhiteCourt, blackAndWhitePlayers, wholePlay,
                                                            sequenceOnly})
        options->addWidget(widget);

    auto *chooser = new QGridLayout;
    chooser->addWidget(element, 0, 0, 1, 2);
    chooser->addWidget(swatch, 1, 0);
    chooser->addWidget(more, 1, 1);
    chooser->addWidget(grid, 2, 0, 1, 2);
    chooser->addLayout(options, 3, 0, 1, 2);
    // The empty row below the options takes any spare height, keeping the chooser at the top.
    chooser->setRowStretch(4, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(preview, 0, Qt::AlignTop);
    top->addLayout(chooser);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {ok, cancel, defaults, reset, helpButton})
        buttons->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Fills every widget from the model once, before the dialog is shown.
    showOptions();
    ok->setFocus();
}

void CourtColorDialog::fillfield()
{
    // A new RenderContext is built for each redraw from the session's settings and program folder.
    RenderContext context(session.data, session.folders.program);
    preview->setPicture(court.preview(context));
}

void CourtColorDialog::fillrgb()
{
    element->setText(court.elementName());
    swatch->setColor(court.elementColor());
}

// The grid offers the colours being edited as well.
void CourtColorDialog::drawcolors()
{
    grid->setColors(court.colorList());
}

void CourtColorDialog::showOptions()
{
    // The blockers last until the function returns, so no signal from either box fires while it is
    // synced to the model.
    const QSignalBlocker quietCourt(blackAndWhiteCourt);
    const QSignalBlocker quietPlayers(blackAndWhitePlayers);
    blackAndWhiteCourt->setChecked(court.blackAndWhiteCourt());
    blackAndWhitePlayers->setChecked(court.blackAndWhitePlayers());
    element->setEnabled(court.elementsEnabled());
    more->setEnabled(court.elementsEnabled());
    fillfield();
    fillrgb();
    drawcolors();
}

void CourtColorDialog::colorChosen(int color)
{
    // A colour the model rejects leaves every widget unchanged.
    if (!court.chooseColor(color))
        return;
    fillfield();
    fillrgb();
    // The grid is refilled too, because it lists the colours being edited and one of them has just
    // changed.
    drawcolors();
}

void CourtColorDialog::moreColors()
{
    // An empty optional, for example when the chooser is cancelled, changes nothing; otherwise the
    // result goes through the same path as a grid pick.
    if (const std::optional<int> color = chooseMoreColor(this, court.elementColor(), grid->colors()))
        colorChosen(*color);
}
