/*
 * Edits one element's fields in a dialog built on ElementDialogBase, with a PlayerDialogModel
 * holding every value. Widget signals write into the model, and then either drawPreview() repaints
 * the picture alone or refresh() reads the whole model back into the widgets. While refresh()
 * writes to the controls it sets filling, so their change signals do not feed those values back
 * into the model. accept() reads the rotation and zoom boxes once more before the base class
 * closes the dialog.
 */
#include "playerdialog.h"

#include "colorpickers.h"
#include "model/color.h"
#include "pressablepicture.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

NumberBox *numberBox(QWidget *parent, const char *name, int low, int high)
{
    return named(new NumberBox(low, high, parent), name);
}

} // namespace

PlayerDialog::PlayerDialog(const DataModule &data, const QString &programFolder, const PartFields &element,
                           HelpRouter &help, QWidget *parent)
    : ElementDialogBase(help, parent), model(data, element), context(data, programFolder)
{
    setWindowTitle(QStringLiteral("Edit player"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);

    preview = named(new PressablePicture(this), "Image1");
    top->addWidget(preview, 0, Qt::AlignTop);
    // A press goes to the model, and the dialog is refreshed only when pointAt reports a change,
    // so a press that changes nothing repaints nothing.
    connect(preview, &PressablePicture::pressed, this, [this](QPoint point, int) {
        if (model.pointAt(point))
            refresh();
    });

    auto *colors = new QGridLayout;
    top->addLayout(colors);
    grid = named(new SwatchGridWidget(this), "Image4");
    colors->addWidget(grid, 0, 0, 1, 2);
    // refresh() follows so that the color swatch and the preview both show the picked color.
    connect(grid, &SwatchGridWidget::picked, this, [this](int color) {
        model.setColor(color);
        refresh();
    });
    colorSwatch = named(new ColorSwatch(QSize(40, 24), this), "Image5");
    auto *colorButton = named(new QPushButton(QStringLiteral("More Colors..."), this), "Button1");
    colors->addWidget(colorSwatch, 1, 0);
    colors->addWidget(colorButton, 1, 1);
    // The swatch and its button both open the fuller color choice: for the element color here
    // (false) and for the number color below (true).
    connect(colorSwatch, &ColorSwatch::clicked, this, [this] { moreColors(false); });
    connect(colorButton, &QPushButton::clicked, this, [this] { moreColors(false); });

    numberColorLabel = named(new QLabel(QStringLiteral("Number color"), this), "Label3");
    numberColorSwatch = named(new ColorSwatch(QSize(40, 24), this), "Image2");
    numberColorButton = named(new QPushButton(QStringLiteral("More Colors..."), this), "Button2");
    colors->addWidget(numberColorLabel, 2, 0, 1, 2);
    colors->addWidget(numberColorSwatch, 3, 0);
    colors->addWidget(numberColorButton, 3, 1);
    connect(numberColorSwatch, &ColorSwatch::clicked, this, [this] { moreColors(true); });
    connect(numberColorButton, &QPushButton::clicked, this, [this] { moreColors(true); });

    auto *fields = new QGridLayout;
    layout->addLayout(fields);
    number = named(new QLineEdit(this), "Edit1");
    // The pattern ends in *, so any run of its characters passes, the empty text included; the
    // length limit comes from the model.
    number->setMaxLength(PlayerDialogModel::MaxNumberLength);
    number->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x{20}#./\\\\0-9A-Za-z\\x{C0}-\\x{D6}\\x{D8}-\\x{F6}\\x{F8}-\\x{FF}]*")),
        number));
    numberLabel = new QLabel(QStringLiteral("Number"), this);
    fields->addWidget(numberLabel, 0, 0);
    fields->addWidget(number, 0, 1);
    // textEdited fires only on typing, not on setText, so showValues, restoreDefaults and
    // resetValues do not write back through here. Only the preview is redrawn, which leaves the
    // field being typed in untouched.
    connect(number, &QLineEdit::textEdited, this, [this](const QString &text) {
        model.setNumberText(text);
        drawPreview();
    });
    onlyNumber = named(new QCheckBox(QStringLiteral("Only number"), this), "OnlyNumberCheckbox");
    fields->addWidget(onlyNumber, 0, 2);
    // The filling test skips toggles that refresh() causes when it sets the box from the model.
    connect(onlyNumber, &QCheckBox::toggled, this, [this](bool on) {
        if (filling)
            return;
        model.setOnlyNumber(on);
        drawPreview();
    });

    rotationLabel = new QLabel(QStringLiteral("Rotation"), this);
    rotation = numberBox(this, "Edit3", 0, PlayerDialogModel::MaxRotation);
    fields->addWidget(rotationLabel, 1, 0);
    fields->addWidget(rotation, 1, 1);
    connect(rotation, &QSpinBox::valueChanged, this, [this](int degrees) {
        if (filling)
            return;
        model.setRotation(degrees);
        drawPreview();
    });
    facingArrow = named(new QCheckBox(QStringLiteral("Facing arrow"), this), "CheckBox1");
    fields->addWidget(facingArrow, 1, 2);
    // This handler calls refresh() rather than drawPreview(), so the shown controls and
    // rotationEnabled() are read again from the model.
    connect(facingArrow, &QCheckBox::toggled, this, [this](bool on) {
        if (filling)
            return;
        model.setFacingArrow(on);
        refresh();
    });

    zoomLabel = new QLabel(QStringLiteral("Zoom %"), this);
    zoom = numberBox(this, "Edit2", PlayerDialogModel::MinZoom, PlayerDialogModel::MaxZoom);
    fields->addWidget(zoomLabel, 2, 0);
    fields->addWidget(zoom, 2, 1);
    connect(zoom, &QSpinBox::valueChanged, this, [this](int percent) {
        if (filling)
            return;
        model.setZoom(percent);
        drawPreview();
    });

    addButtons(layout, QLatin1String(PlayerDialogModel::HelpTopic));
    // Must come last, once every widget it touches exists.
    showValues();
}

void PlayerDialog::accept()
{
    // A number typed but not yet taken (no focus change) counts too.
    const auto controls = model.controls();
    // Rotation is read only while its box is shown and enabled, so a disabled box cannot overwrite
    // the model's rotation.
    if (controls.rotation && rotation->isEnabled())
        model.setRotation(rotation->taken());
    if (controls.zoom)
        model.setZoom(zoom->taken());
    ElementDialogBase::accept();
}

void PlayerDialog::showValues()
{
    const QSignalBlocker quiet(number);
    number->setText(model.numberText());
    refresh();
}

void PlayerDialog::refresh()
{
    filling = true;
    // The flag stays set until the end, covering the setChecked and setValue calls below, each of
    // which would otherwise fire a handler.
    const PlayerDialogModel::Controls shown = model.controls();
    // The number field and the three number-color widgets all follow the single shown.number flag.
    for (QWidget *widget : {numberLabel, static_cast<QWidget *>(number)})
        widget->setVisible(shown.number);
    for (QWidget *widget : {numberColorLabel, static_cast<QWidget *>(numberColorSwatch),
                            static_cast<QWidget *>(numberColorButton)})
        widget->setVisible(shown.number);
    onlyNumber->setVisible(shown.onlyNumber);
    rotationLabel->setVisible(shown.rotation);
    rotation->setVisible(shown.rotation);
    facingArrow->setVisible(shown.facingArrow);
    zoomLabel->setVisible(shown.zoom);
    zoom->setVisible(shown.zoom);

    const PartFields &values = model.element();
    onlyNumber->setChecked(model.onlyNumber());
    facingArrow->setChecked(model.facingArrow());
    rotation->setValue(model.rotation());
    rotation->setEnabled(model.rotationEnabled());
    zoom->setValue(model.zoom());
    colorSwatch->setColor(values.color);
    numberColorSwatch->setColor(model.numberColorShown());
    grid->setColors(model.colorList());
    drawPreview();
    filling = false;
}

void PlayerDialog::drawPreview()
{
    // The dialog's window color, converted to the model's color value by fromQRgb, is passed to
    // the model's preview as its face color.
    const int face = fromQRgb(palette().color(QPalette::Window).rgb());
    preview->setPicture(model.preview(context, face));
}

void PlayerDialog::restoreDefaults()
{
    // Only the number field is rewritten here, with its signals blocked.
    model.defaults();
    const QSignalBlocker quiet(number);
    number->setText(model.numberText());
}

void PlayerDialog::resetValues()
{
    model.reset();
    const QSignalBlocker quiet(number);
    number->setText(model.numberText());
}

void PlayerDialog::moreColors(bool numberColor)
{
    const int start = numberColor ? model.numberColorShown() : model.element().color;
    // An empty optional, as when no color is chosen, leaves the model and the widgets as they
    // were.
    if (const std::optional<int> chosen = chooseMoreColor(this, start, model.colorList())) {
        if (numberColor)
            model.setNumberColor(*chosen);
        else
            model.setColor(*chosen);
        refresh();
    }
}
