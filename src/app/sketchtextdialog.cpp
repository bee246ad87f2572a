/*
 * Builds the "Edit text" dialog over a SketchTextModel and keeps the two in step. Every control
 * writes straight into the model and then calls refresh, which repaints the swatches, the sample
 * and the text area from the model. showFontControls does the same for the font list, the size
 * list and the style buttons, and it runs before refresh whenever the model's font is replaced as
 * a whole. The refreshing flag and the signal blockers stop the controls from writing back into
 * the model while they are being set from it.
 */
#include "sketchtextdialog.h"

#include "colorpickers.h"
#include "editor/sketchtextmodel.h"
#include "model/color.h"
#include "model/geometry.h"
#include "platform/helprouter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Point size of the sample label, whatever size the model holds for the text.
constexpr int SampleSize = 12;
constexpr QSize SwatchSize(28, 20);
constexpr QSize SampleGroupSize(200, 72);

// Sets the object name and hands the widget back, so a widget is created and named in one
// expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Turns a model colour into a QColor through toQRgb.
QColor toQColor(int color)
{
    return QColor::fromRgb(toQRgb(color));
}

// Builds the shown font from the model's font. A size below 1 is raised to 1, because QFont takes
// no point size of zero or less; a size of 0 gives a 1-point font.
QFont textFont(const SketchTextFont &font, int size)
{
    QFont shown(font.name);
    shown.setPointSize(std::max(1, size));
    shown.setBold(font.bold);
    shown.setItalic(font.italic);
    shown.setUnderline(font.underline);
    shown.setStrikeOut(font.strike);
    return shown;
}

void fill(QWidget *widget, QPalette::ColorRole role, int color)
{
    // Works on a copy of the widget's palette, because a palette is set as a whole; only the one
    // role changes.
    QPalette palette = widget->palette();
    palette.setColor(role, toQColor(color));
    widget->setPalette(palette);
}

} // namespace

SketchTextDialog::SketchTextDialog(SketchTextModel &model, HelpRouter &help, QWidget *parent)
    : QDialog(parent), model(model), help(help)
{
    setObjectName(QStringLiteral("SketchTextDialog"));
    setWindowTitle(QStringLiteral("Edit text"));
    // Drops the title-bar help button; help comes from the Help button and F1.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // --- font -----------------------------------------------------------------
    fonts = named(new QComboBox(this), "ComboBox1");
    sizes = named(new QComboBox(this), "ComboBox2");
    auto *styleRow = new QHBoxLayout;
    const char *styleNames[] = {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4"};
    const QString styleCaptions[] = {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("U"),
                                     QStringLiteral("S")};
    const QString styleTips[] = {QStringLiteral("Bold"), QStringLiteral("Italic"),
                                 QStringLiteral("Underline"), QStringLiteral("Strikeout")};
    // The buttons are made in the order bold, italic, underline, strike. The flags table in the
    // wiring uses the same order, so index i links each button to its font flag.
    for (int i = 0; i < 4; ++i) {
        styles[i] = named(new QToolButton(this), styleNames[i]);
        styles[i]->setText(styleCaptions[i]);
        styles[i]->setToolTip(styleTips[i]);
        styles[i]->setCheckable(true);
        styleRow->addWidget(styles[i]);
    }
    styleRow->addStretch();
    textColor = named(new ColorSwatch(SwatchSize, this), "Image1");
    auto *moreText = named(new QPushButton(QStringLiteral("More Colors..."), this), "Button1");

    sampleGroup = named(new QGroupBox(QStringLiteral("Sample"), this), "GroupBox3");
    sampleGroup->setFixedSize(SampleGroupSize);
    sample = named(new QLabel(QStringLiteral("AaBbYyZz"), sampleGroup), "FontLabel");

    auto *fontGrid = new QGridLayout;
    fontGrid->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
    fontGrid->addWidget(fonts, 0, 1);
    fontGrid->addWidget(new QLabel(QStringLiteral("Size:"), this), 1, 0);
    fontGrid->addWidget(sizes, 1, 1);
    fontGrid->addWidget(new QLabel(QStringLiteral("Style:"), this), 2, 0);
    fontGrid->addLayout(styleRow, 2, 1);
    auto *textColorRow = new QHBoxLayout;
    textColorRow->addWidget(textColor);
    textColorRow->addWidget(moreText);
    textColorRow->addStretch();
    fontGrid->addWidget(new QLabel(QStringLiteral("Color:"), this), 3, 0);
    fontGrid->addLayout(textColorRow, 3, 1);
    fontGrid->addWidget(sampleGroup, 4, 0, 1, 2);

    // --- background and frame ---------------------------------------------------
    background = named(new QCheckBox(QStringLiteral("Background"), this), "SolidCheckBox");
    grid = named(new SwatchGridWidget(this), "Image4");
    backgroundColor = named(new ColorSwatch(SwatchSize, this), "Image5");
    moreBackground = named(new QPushButton(QStringLiteral("More Colors..."), this), "BitBtn4");
    border = named(new QCheckBox(QStringLiteral("Border"), this), "CheckBox5");
    frameColor = named(new ColorSwatch(SwatchSize, this), "Image2");
    moreFrame = named(new QPushButton(QStringLiteral("More Colors..."), this), "BitBtn5");

    auto *boxColumn = new QVBoxLayout;
    boxColumn->addWidget(background);
    boxColumn->addWidget(grid);
    auto *backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(backgroundColor);
    backgroundRow->addWidget(moreBackground);
    backgroundRow->addStretch();
    boxColumn->addLayout(backgroundRow);
    boxColumn->addWidget(border);
    auto *frameRow = new QHBoxLayout;
    frameRow->addWidget(frameColor);
    frameRow->addWidget(moreFrame);
    frameRow->addStretch();
    boxColumn->addLayout(frameRow);
    boxColumn->addStretch();

    // --- the text, framed in the frame colour -------------------------------------
    frame = named(new QWidget(this), "Panel1");
    // The frame widget paints its own window colour; with the 2-pixel margins around the memo,
    // that strip is the frame the user sees.
    frame->setAutoFillBackground(true);
    memo = named(new QPlainTextEdit(frame), "Memo1");
    memo->setFrameShape(QFrame::NoFrame);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus instead of putting a tab character into the text.
    memo->setTabChangesFocus(true);
    memo->setMinimumSize(300, 120);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(memo);

    // --- buttons ---------------------------------------------------------------
    auto *okButton = named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    auto *cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    auto *defaultButton = named(new QPushButton(QStringLiteral("Default"), this), "Bitbtn9");
    auto *resetButton = named(new QPushButton(QStringLiteral("Reset"), this), "BitBtn10");
    auto *helpButton = named(new QPushButton(QStringLiteral("Help"), this), "BitBtn3");
    okButton->setDefault(true);
    // Enter in the text makes a new line; only "OK" itself closes.
    for (QPushButton *button : {cancelButton, defaultButton, resetButton, helpButton})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {okButton, cancelButton, defaultButton, resetButton, helpButton})
        buttons->addWidget(button);

    auto *top = new QHBoxLayout;
    top->addLayout(fontGrid);
    top->addLayout(boxColumn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The text area takes all extra height of the dialog (stretch 1).
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    // --- wiring ----------------------------------------------------------------
    connect(fonts, &QComboBox::textActivated, this, &SketchTextDialog::fontChosen);
    // The size is read back from the entry text through sizeValue. Only refresh runs; the size
    // list stays as it is.
    connect(sizes, &QComboBox::textActivated, this, [this](const QString &entry) {
        this->model.font.size = SketchTextModel::sizeValue(entry);
        refresh();
    });
    bool SketchTextFont::*const flags[] = {&SketchTextFont::bold, &SketchTextFont::italic,
                                           &SketchTextFont::underline, &SketchTextFont::strike};
    for (int i = 0; i < 4; ++i) {
        // Each lambda captures its own pointer-to-member, so one body serves all four style flags.
        connect(styles[i], &QToolButton::toggled, this, [this, flag = flags[i]](bool down) {
            // Skipped while showFontControls sets the buttons from the model, so setting a button
            // does not write its state back.
            if (refreshing)
                return;
            this->model.font.*flag = down;
            refresh();
        });
    }
    connect(moreText, &QPushButton::clicked, this, &SketchTextDialog::chooseTextColor);
    connect(textColor, &ColorSwatch::clicked, this, &SketchTextDialog::chooseTextColor);
    connect(background, &QCheckBox::toggled, this, [this](bool ticked) {
        // refresh sets this box too; the flag keeps that from calling setBackground again.
        if (refreshing)
            return;
        this->model.setBackground(ticked);
        refresh();
    });
    // A picked grid colour goes through setBackgroundColor. The grid is enabled only while a
    // background is on.
    connect(grid, &SwatchGridWidget::picked, this, [this](int color) {
        this->model.setBackgroundColor(color);
        refresh();
    });
    connect(moreBackground, &QPushButton::clicked, this, &SketchTextDialog::chooseBackgroundColor);
    connect(backgroundColor, &ColorSwatch::clicked, this, &SketchTextDialog::chooseBackgroundColor);
    connect(border, &QCheckBox::toggled, this, [this](bool ticked) {
        if (refreshing)
            return;
        this->model.setBorder(ticked);
        refresh();
    });
    connect(moreFrame, &QPushButton::clicked, this, &SketchTextDialog::chooseFrameColor);
    connect(frameColor, &ColorSwatch::clicked, this, &SketchTextDialog::chooseFrameColor);
    // textEdited runs on every change. It keeps model.text current and cuts the text at its limit.
    connect(memo, &QPlainTextEdit::textChanged, this, &SketchTextDialog::textEdited);
    connect(okButton, &QPushButton::clicked, this, &SketchTextDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaultButton, &QPushButton::clicked, this, &SketchTextDialog::setDefaults);
    connect(resetButton, &QPushButton::clicked, this, &SketchTextDialog::resetFont);
    // One lambda serves both the Help button and F1.
    const auto showHelp = [this] { this->help.showTopic(QLatin1String(SketchTextModel::HelpTopic)); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);

    // --- the values shown ------------------------------------------------------
    {
        // Blocked so that loading the model's own text does not run textEdited.
        const QSignalBlocker quiet(memo);
        memo->setPlainText(model.text);
    }
    // The order matters. The font list must exist before showFontControls selects the model's font
    // in it, and refresh follows once the font, size and style are shown.
    fillFonts();
    showFontControls();
    refresh();
    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
}

void SketchTextDialog::fillFonts()
{
    // Blocked so the list emits nothing while it is rebuilt. The names come from model.fontNames,
    // given the installed families.
    const QSignalBlocker quiet(fonts);
    fonts->clear();
    fonts->addItems(model.fontNames(QFontDatabase::families()));
}

// The sizes the chosen font offers, with the entry for the current size.
void SketchTextDialog::fillSizes()
{
    const QString &name = model.font.name;
    // sizeList gets whether the font scales smoothly and the point sizes the font database lists
    // for it. chooseSize then gives the index of the entry that matches the model's size.
    const QStringList offered =
        SketchTextModel::sizeList(QFontDatabase::isSmoothlyScalable(name), QFontDatabase::pointSizes(name));
    const QSignalBlocker quiet(sizes);
    sizes->clear();
    sizes->addItems(offered);
    sizes->setCurrentIndex(model.chooseSize(offered));
}

// The font name, the size list and the style buttons from the model.
void SketchTextDialog::showFontControls()
{
    {
        const QSignalBlocker quiet(fonts);
        // The model's font may be missing from the list, for example after Default or Reset chose
        // another font. The list is then rebuilt once and searched again; if the font is still
        // missing, findText gives -1 and the combo shows no font.
        if (fonts->findText(model.font.name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            fillFonts();
        fonts->setCurrentIndex(fonts->findText(model.font.name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // The size list depends on the font just selected, so it is rebuilt after it.
    fillSizes();
    refreshing = true;
    const bool flags[] = {model.font.bold, model.font.italic, model.font.underline, model.font.strike};
    for (int i = 0; i < 4; ++i)
        styles[i]->setChecked(flags[i]);
    refreshing = false;
}

// Every control after a change: the boxes and swatches, the sample and the
// text in the chosen font on its background, framed in the frame colour.
void SketchTextDialog::refresh()
{
    // Raised while the two check boxes are set, so their toggled handlers do not write back into
    // the model. It is lowered once both boxes are set.
    refreshing = true;
    const bool hasBackground = model.background();
    background->setChecked(hasBackground);
    grid->setEnabled(hasBackground);
    backgroundColor->setEnabled(hasBackground);
    moreBackground->setEnabled(hasBackground);
    // Without a background the swatch shows no colour, and the grid and its More Colors button are
    // disabled with it.
    if (hasBackground)
        backgroundColor->setColor(model.backgroundColor());
    else
        backgroundColor->setNoColor();

    const bool hasFrame = model.border();
    border->setChecked(hasFrame);
    moreFrame->setEnabled(hasFrame);
    frameColor->setEnabled(hasFrame);
    if (hasFrame)
        frameColor->setColor(model.frameColor);
    else
        frameColor->setNoColor();
    refreshing = false;

    textColor->setColor(model.font.color);

    sample->setFont(textFont(model.font, SampleSize));
    fill(sample, QPalette::WindowText, model.font.color);
    sample->adjustSize();
    // Centres the sample in the group and lowers it by 4 pixels. For example, a 200 by 72 group
    // and an 80 by 20 label give x = 60 and y = 26 + 4 = 30; each half is passed through rnd.
    sample->move(rnd((sampleGroup->width() - sample->width()) / 2.0),
                 rnd((sampleGroup->height() - sample->height()) / 2.0) + 4);

    memo->setFont(textFont(model.font, model.font.size));
    QPalette memoColors = memo->palette();
    // The text area's base is painted with shownBackground, whether or not a background is on.
    memoColors.setColor(QPalette::Base, toQColor(model.shownBackground()));
    memoColors.setColor(QPalette::Text, toQColor(model.font.color));
    memo->setPalette(memoColors);
    // With a border, the strip around the text takes the frame colour. Without one it takes the
    // text's own background colour, so no frame shows.
    fill(frame, QPalette::Window, hasFrame ? model.frameColor : model.shownBackground());

    // The grid is refilled from the model's colour list on every refresh.
    grid->setColors(model.colorList());
}

void SketchTextDialog::fontChosen(const QString &name)
{
    // A new font has its own sizes, so the size list is rebuilt before the rest is repainted.
    model.font.name = name;
    fillSizes();
    refresh();
}

void SketchTextDialog::chooseTextColor()
{
    // chooseMoreColor starts from the current colour and offers the model's colour list. An empty
    // result leaves the model as it was.
    if (const std::optional<int> color = chooseMoreColor(this, model.font.color, model.colorList())) {
        model.font.color = *color;
        refresh();
    }
}

void SketchTextDialog::chooseBackgroundColor()
{
    // The swatch and its button are disabled without a background. This guard keeps a click from
    // changing a colour that is not in use.
    if (!model.background())
        return;
    if (const std::optional<int> color =
            chooseMoreColor(this, model.backgroundChooserStart(), model.colorList())) {
        model.setBackgroundColor(*color);
        refresh();
    }
}

void SketchTextDialog::chooseFrameColor()
{
    // Same guard as for the background: without a border, the frame colour is not changed.
    if (!model.border())
        return;
    if (const std::optional<int> color = chooseMoreColor(this, model.frameColor, model.colorList())) {
        model.frameColor = *color;
        refresh();
    }
}

// The text can hold no more than a part keeps: what is typed or pasted
// beyond that is dropped.
void SketchTextDialog::textEdited()
{
    QString shown = memo->toPlainText();
    // storedLength measures the text as the model stores it. Only text over MaxTextLength is cut.
    if (SketchTextModel::storedLength(shown) > SketchTextModel::MaxTextLength) {
        int cursor = memo->textCursor().position();
        // limitedText gets the text and the cursor position. The cursor is set again after the
        // text is replaced, because setPlainText does not keep it where it was.
        shown = SketchTextModel::limitedText(shown, cursor);
        // Blocked so that replacing the text does not call textEdited again.
        const QSignalBlocker quiet(memo);
        memo->setPlainText(shown);
        QTextCursor at = memo->textCursor();
        at.setPosition(cursor);
        memo->setTextCursor(at);
    }
    // model.text follows every edit, including those where nothing is cut.
    model.text = shown;
}

void SketchTextDialog::setDefaults()
{
    // defaults replaces the whole font in the model, so the font controls are shown anew before
    // refresh.
    model.defaults();
    showFontControls();
    refresh();
}

void SketchTextDialog::resetFont()
{
    // Like Default, reset can change the font name, size and style, so the font controls are shown
    // again first.
    model.reset();
    showFontControls();
    refresh();
}

void SketchTextDialog::ok()
{
    // Reads the text once more before accepting, so the model holds exactly what is shown.
    model.text = memo->toPlainText();
    accept();
}
