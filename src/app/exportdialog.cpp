/*
 * Builds an export window from the model: one tab page for each entry of the model's tab list,
 * each control set from the model's saved choices, then a progress bar and OK, Cancel and Help. OK
 * copies every built control back into the model, marks the window busy and passes the current
 * tab, the save dialog and the window itself, as ExportProgress, to the model's ok. During that
 * run the model reports through advance and polls cancelled. Cancel pressed during the run only
 * sets stopRequested, which cancelled returns once pending events have been processed.
 * updateEnabled keeps dependent controls greyed out to match the boxes they depend on.
 */
#include "exportdialog.h"

#include "colorpickers.h"
#include "platform/helprouter.h"
#include "pressablepicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Gives the widget its object name and returns the same pointer, so creating and naming a control
// fit in one expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A named check box whose tick comes from the saved choice passed in.
QCheckBox *box(const QString &caption, bool ticked, const QString &name, QWidget *parent)
{
    auto *check = named(new QCheckBox(caption, parent), name);
    check->setChecked(ticked);
    return check;
}

} // namespace

ExportDialog::ExportDialog(ExportWindowModel &model, HelpRouter &help, SaveFileDialog &files, QWidget *parent)
    : QDialog(parent), model(model), help(help), files(files)
{
    // The object name separates the play-list window from the others; the play and category
    // windows are both named ExportCategory.
    setObjectName(model.mode() == ExportWindowModel::Mode::PlayList ? QStringLiteral("ExportPlayList")
                                                                      : QStringLiteral("ExportCategory"));
    setWindowTitle(model.caption());

    tabWidget = named(new QTabWidget(this), "Tabs");
    tabOrder = model.tabs();
    // Tabs are built in the model's order, and tabOrder keeps that order so currentTab can map the
    // tab widget's index back to a Tab. A tab the model reports as not enabled is still built, but
    // greyed out.
    for (const ExportWindowModel::Tab tab : std::as_const(tabOrder)) {
        QWidget *page = nullptr;
        switch (tab) {
        case ExportWindowModel::Tab::Html: page = buildHtmlTab(); break;
        case ExportWindowModel::Tab::Pdf: page = buildPdfTab(); break;
        case ExportWindowModel::Tab::Gif: page = buildMovieTab(true); break;
        case ExportWindowModel::Tab::Flash: page = buildMovieTab(false); break;
        }
        const int index = tabWidget->addTab(page, ExportWindowModel::tabCaption(tab));
        tabWidget->setTabEnabled(index, ExportWindowModel::tabEnabled(tab));
    }
    // The window always opens on the first tab of the model's list.
    tabWidget->setCurrentIndex(0);

    progressBar = named(new QProgressBar(this), "ProgressBar1");
    // A range of 0 to 1 at value 0 shows an empty bar until advance supplies the real total.
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    okButton = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    helpButton = named(new QPushButton(QStringLiteral("Help"), this), "HelpButton");
    // Enter in the window triggers OK.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &ExportDialog::ok);
    // Cancel goes through the overridden reject, so during a run it asks the export to stop
    // instead of closing the window under it.
    connect(cancelButton, &QPushButton::clicked, this, &ExportDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, &ExportDialog::showHelp);
    // F1 shows the same tab-dependent help topic as the Help button.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &ExportDialog::showHelp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {okButton, cancelButton, helpButton})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget);
    layout->addWidget(progressBar);
    layout->addLayout(buttons);
    // The window takes its layout's size and cannot be resized, so boxes hidden for a mode also
    // shrink the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Sets the dependent controls' enabled states from the initial ticks before the window is
    // shown.
    updateEnabled();
    okButton->setFocus();
}

// A page-width line edit. This dialog filters its key presses through eventFilter, and when
// editing finishes its text is replaced by the model's fixedWidth of that text, so the field shows
// the value that takeValues will store.
QLineEdit *ExportDialog::widthField(const QString &text, const QString &name)
{
    auto *field = named(new QLineEdit(text), name);
    field->installEventFilter(this);
    // The field itself is the connection's context, so the connection ends when the field is
    // destroyed.
    connect(field, &QLineEdit::editingFinished, field,
            [field] { field->setText(ExportWindowModel::fixedWidth(field->text())); });
    return field;
}

QWidget *ExportDialog::buildHtmlTab()
{
    auto *page = new QWidget;
    const ExportWindowModel::HtmlChoices &html = model.html;
    onePage = box(QStringLiteral("One page"), html.onePage, "OnePageBox", page);
    showContents = box(QStringLiteral("Show contents"), html.contents, "ShowContentsBox", page);
    showHeader = box(QStringLiteral("Show header"), html.header, "ShowHeaderBox", page);
    plainText = box(QStringLiteral("Use plain text"), html.plain, "PlainTextBox", page);
    // The width field has no parent yet; it gets one when the row layout is installed on the page.
    pageWidth = widthField(html.width, "PageWidthEdit");
    // In play mode the category's boxes are hidden and the others move up.
    onePage->setVisible(model.categoryBoxesShown());
    showContents->setVisible(model.categoryBoxesShown());
    // Only onePage drives another control here: showContents is enabled only while onePage is
    // ticked.
    connect(onePage, &QCheckBox::toggled, this, &ExportDialog::updateEnabled);
    auto *layout = new QVBoxLayout(page);
    for (QWidget *widget : {static_cast<QWidget *>(onePage), static_cast<QWidget *>(showContents),
                            static_cast<QWidget *>(showHeader), static_cast<QWidget *>(plainText)})
        layout->addWidget(widget);
    auto *width = new QHBoxLayout;
    // The label text differs between the play-list window and the others only by a trailing colon.
    width->addWidget(new QLabel(model.mode() == ExportWindowModel::Mode::PlayList ? QStringLiteral("Page width:")
                                                                                  : QStringLiteral("Page width"),
                                page));
    width->addWidget(pageWidth);
    layout->addLayout(width);
    layout->addStretch();
    return page;
}

QWidget *ExportDialog::buildPdfTab()
{
    auto *page = new QWidget;
    const ExportWindowModel::PdfChoices &pdf = model.pdf;
    const bool list = model.mode() == ExportWindowModel::Mode::PlayList;
    auto *settings = named(new QGroupBox(QStringLiteral("Page settings:"), page), "PdfPageGroup");
    auto *settingsLayout = new QVBoxLayout(settings);
    pdfContents = box(QStringLiteral("Show contents page"), pdf.contentsPage, "PdfContentsBox", settings);
    pdfHeader = box(QStringLiteral("Show header"), pdf.header, "PdfHeaderBox", settings);
    pdfCategoryPage = box(QStringLiteral("Start new category on a new page"), pdf.categoryOnNewPage,
                          "PdfCategoryPageBox", settings);
    pdfPlayPage = box(QStringLiteral("Start each play on a new page"), pdf.playOnNewPage, "PdfPlayPageBox", settings);
    pdfPlain = box(QStringLiteral("Use plain text"), pdf.plain, "PdfPlainBox", settings);
    // For one play the category's boxes are hidden and the others move up.
    pdfContents->setVisible(model.categoryBoxesShown());
    pdfPlayPage->setVisible(model.categoryBoxesShown());
    // The category-page box is shown only in the play-list window, independent of
    // categoryBoxesShown.
    pdfCategoryPage->setVisible(list);
    for (QCheckBox *check : {pdfContents, pdfHeader, pdfCategoryPage, pdfPlayPage, pdfPlain})
        settingsLayout->addWidget(check);
    auto *pdfSettings = named(new QGroupBox(QStringLiteral("PDF settings:"), page), "PdfSettingsGroup");
    auto *pdfLayout = new QVBoxLayout(pdfSettings);
    pdfFonts = box(QStringLiteral("Include fonts"), pdf.includeFonts, "PdfFontsBox", pdfSettings);
    pdfLayout->addWidget(pdfFonts);
    pdfLayout->addWidget(new QLabel(QStringLiteral("Image quality:"), pdfSettings));
    auto *quality = new QHBoxLayout;
    quality->addWidget(new QLabel(QStringLiteral("Low"), pdfSettings));
    pdfQuality = named(new QSlider(Qt::Horizontal, pdfSettings), "PdfQualityBar");
    // The range is set before the saved quality, so a saved value outside 1 to 100 is clamped to
    // the nearer end.
    pdfQuality->setRange(1, 100);
    pdfQuality->setTickInterval(10);
    pdfQuality->setTickPosition(QSlider::TicksBelow);
    pdfQuality->setValue(pdf.imageQuality);
    quality->addWidget(pdfQuality);
    quality->addWidget(new QLabel(QStringLiteral("High"), pdfSettings));
    pdfLayout->addLayout(quality);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(settings);
    layout->addWidget(pdfSettings);
    return page;
}

QWidget *ExportDialog::buildMovieTab(bool isGif)
{
    auto *page = new QWidget;
    // isGif picks the saved choices, the object-name prefix and which MovieControls get filled, so
    // this one builder serves both the GIF and FLASH tabs.
    const ExportWindowModel::MovieChoices &movie = isGif ? model.gif : model.flash;
    const QString prefix = isGif ? QStringLiteral("Gif") : QStringLiteral("Swf");
    // For example, nameOf("WithinBox") gives "GifWithinBox" on the GIF tab and "SwfWithinBox" on
    // the FLASH tab.
    const auto nameOf = [&prefix](const char *name) -> QString { return prefix + QLatin1String(name); };
    MovieControls &controls = isGif ? gif : swf;
    controls.within = box(QStringLiteral("Within html page"), movie.withinPage, nameOf("WithinBox"), page);
    controls.page = named(new QGroupBox(QStringLiteral("Page settings:"), page), nameOf("PageGroup"));
    controls.header = box(QStringLiteral("Show header"), movie.header, nameOf("HeaderBox"), controls.page);
    controls.plain = box(QStringLiteral("Use plain text"), movie.plain, nameOf("PlainBox"), controls.page);
    controls.width = widthField(movie.width, nameOf("WidthEdit"));
    auto *groupLayout = new QVBoxLayout(controls.page);
    groupLayout->addWidget(controls.header);
    groupLayout->addWidget(controls.plain);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(QStringLiteral("Page width"), controls.page));
    widthRow->addWidget(controls.width);
    groupLayout->addLayout(widthRow);
    // Toggling "Within html page" enables or disables the whole page-settings group through
    // updateEnabled.
    connect(controls.within, &QCheckBox::toggled, this, &ExportDialog::updateEnabled);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(controls.within);
    layout->addWidget(controls.page);
    // The controls specific to each tab sit between the page group and the frame delays.
    if (isGif)
        addGifControls(layout, page);
    else
        addFlashControls(layout, page);
    auto *delays = new QFormLayout;
    // The three arrays run in parallel: index 0 to 3 means first, normal, sketch and last frame.
    // takeMovieValues reads controls.delays back in the same order.
    const int values[4] = {movie.firstDelay, movie.normalDelay, movie.sketchDelay, movie.lastDelay};
    const char *captions[4] = {"First frame:", "Normal frame:", "Sketch frame:", "Last frame:"};
    const char *names[4] = {"FirstDelay", "NormalDelay", "SketchDelay", "LastDelay"};
    for (int i = 0; i < 4; ++i) {
        auto *spin = named(new QSpinBox(page), nameOf(names[i]));
        // Each delay accepts 1 to 1000, and a saved delay outside that range is clamped when it is
        // set.
        spin->setRange(1, 1000);
        spin->setValue(values[i]);
        delays->addRow(QLatin1String(captions[i]), spin);
        controls.delays[i] = spin;
    }
    layout->addLayout(delays);
    return page;
}

void ExportDialog::addGifControls(QVBoxLayout *layout, QWidget *page)
{
    const ExportWindowModel::MovieChoices &movie = model.gif;
    gifTransparent = box(QStringLiteral("Use transparent color"), movie.transparent, "GifTransparentBox", page);
    layout->addWidget(gifTransparent);
    gifLoop = named(new QRadioButton(QStringLiteral("Loop animation"), page), "GifLoopButton");
    gifTimesChoice = named(new QRadioButton(QStringLiteral("Play  "), page), "GifTimesButton");
    gifTimes = named(new QLineEdit(movie.times, page), "GifTimesEdit");
    // Like the width fields, the times field is rewritten with the model's fixedTimes of its text
    // when editing finishes. It has no key filter, so every key reaches it.
    connect(gifTimes, &QLineEdit::editingFinished, gifTimes,
            [this] { gifTimes->setText(ExportWindowModel::fixedTimes(gifTimes->text())); });
    (movie.loop ? gifLoop : gifTimesChoice)->setChecked(true);
    // Watching gifLoop alone is enough because the pair always toggles together. The times field
    // is enabled only while "Play" is chosen.
    connect(gifLoop, &QRadioButton::toggled, this, &ExportDialog::updateEnabled);
    layout->addWidget(gifLoop);
    auto *times = new QHBoxLayout;
    times->addWidget(gifTimesChoice);
    times->addWidget(gifTimes);
    times->addWidget(new QLabel(QStringLiteral("times"), page));
    layout->addLayout(times);
}

void ExportDialog::addFlashControls(QVBoxLayout *layout, QWidget *page)
{
    swfButtons = box(QStringLiteral("Show buttons"), model.flash.buttons, "SwfButtonsBox", page);
    swfBar = named(new PressablePicture(page), "SwfBarPreview");
    swfBar->setCursor(Qt::PointingHandCursor);
    swfColor = named(new QPushButton(QStringLiteral("Color..."), page), "SwfColorButton");
    swfAntiAlias = box(QStringLiteral("Try using anti-alias"), model.flash.smoothing, "SwfAntiAliasBox", page);
    // "Show buttons" is written into model.flash.buttons at once, without waiting for OK, because
    // the preview is drawn from the model.
    connect(swfButtons, &QCheckBox::toggled, this, [this](bool on) {
        model.flash.buttons = on;
        showPlayBar();
    });
    // Pressing the preview and pressing "Color..." both open the colour chooser.
    connect(swfBar, &PressablePicture::pressed, this, &ExportDialog::chooseBarColor);
    connect(swfColor, &QPushButton::clicked, this, &ExportDialog::chooseBarColor);
    layout->addWidget(swfButtons);
    auto *bar = new QHBoxLayout;
    bar->addWidget(swfBar);
    bar->addWidget(swfColor);
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(swfAntiAlias);
    // Paints the first preview and sets the bar controls' enabled states.
    showPlayBar();
}

void ExportDialog::showPlayBar()
{
    // The picture is drawn from the model, so model.flash must already hold the current buttons
    // flag and colour when this runs.
    swfBar->setPicture(model.playBarPreview());
    updateEnabled();
}

void ExportDialog::chooseBarColor()
{
    // Nothing happens while "Show buttons" is off.
    if (!swfButtons->isChecked())
        return;
    // A chosen colour goes into the model at once and the preview is repainted. When the chooser
    // returns no colour, both stay as they were.
    if (const std::optional<int> color = chooseMoreColor(this, model.flash.buttonColor, model.colorList())) {
        model.flash.buttonColor = *color;
        showPlayBar();
    }
}

bool ExportDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on line edits are screened. Only widthField installs this filter, so these
    // are the width fields.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without text (arrows, Tab) move about as usual.
        if (!text.isEmpty() && !ExportWindowModel::widthKeyAccepted(text.front())) {
            QApplication::beep();
            return true;
        }
    }
    // Every other event goes to the base class as usual.
    return QDialog::eventFilter(watched, event);
}

void ExportDialog::updateEnabled()
{
    // Each control is null-checked because it exists only when its tab was built; the play-list
    // window, for example, has no GIF or FLASH controls.
    if (showContents)
        showContents->setEnabled(!writing && onePage->isChecked());
    for (const MovieControls *movie : {&gif, &swf})
        if (movie->page)
            movie->page->setEnabled(movie->within->isChecked());
    if (gifTimes)
        gifTimes->setEnabled(gifTimesChoice->isChecked());
    if (swfButtons) {
        swfBar->setEnabled(swfButtons->isChecked());
        swfColor->setEnabled(swfButtons->isChecked());
    }
}

ExportWindowModel::Tab ExportDialog::currentTab() const
{
    // An index with no entry in tabOrder, such as -1 when there are no tabs, falls back to Html.
    return tabOrder.value(tabWidget->currentIndex(), ExportWindowModel::Tab::Html);
}

void ExportDialog::takeValues()
{
    // The HTML controls are read without a check. The PDF controls are detected by pdfHeader, and
    // the GIF and FLASH controls by their within box. The normalised width and times text are
    // written back, so the fields show exactly what is stored.
    model.html.onePage = onePage->isChecked();
    model.html.contents = showContents->isChecked();
    model.html.header = showHeader->isChecked();
    model.html.plain = plainText->isChecked();
    model.html.width = ExportWindowModel::fixedWidth(pageWidth->text());
    pageWidth->setText(model.html.width);
    if (pdfHeader) {
        model.pdf.contentsPage = pdfContents->isChecked();
        model.pdf.header = pdfHeader->isChecked();
        model.pdf.categoryOnNewPage = pdfCategoryPage->isChecked();
        model.pdf.playOnNewPage = pdfPlayPage->isChecked();
        model.pdf.plain = pdfPlain->isChecked();
        model.pdf.includeFonts = pdfFonts->isChecked();
        model.pdf.imageQuality = pdfQuality->value();
    }
    if (gif.within) {
        takeMovieValues(gif, model.gif);
        model.gif.transparent = gifTransparent->isChecked();
        model.gif.loop = gifLoop->isChecked();
        model.gif.times = ExportWindowModel::fixedTimes(gifTimes->text());
        gifTimes->setText(model.gif.times);
    }
    if (swf.within) {
        takeMovieValues(swf, model.flash);
        model.flash.buttons = swfButtons->isChecked();
        model.flash.smoothing = swfAntiAlias->isChecked();
    }
}

void ExportDialog::takeMovieValues(const MovieControls &controls, ExportWindowModel::MovieChoices &movie)
{
    movie.withinPage = controls.within->isChecked();
    movie.header = controls.header->isChecked();
    movie.plain = controls.plain->isChecked();
    movie.width = ExportWindowModel::fixedWidth(controls.width->text());
    controls.width->setText(movie.width);
    // The delays are read in the same first, normal, sketch, last order in which buildMovieTab
    // filled the array.
    movie.firstDelay = controls.delays[0]->value();
    movie.normalDelay = controls.delays[1]->value();
    movie.sketchDelay = controls.delays[2]->value();
    movie.lastDelay = controls.delays[3]->value();
}

void ExportDialog::setBusy(bool busy)
{
    // writing is set first because updateEnabled reads it. Cancel stays enabled so a stop can
    // still be asked for while busy.
    writing = busy;
    tabWidget->setEnabled(!busy);
    okButton->setEnabled(!busy);
    helpButton->setEnabled(!busy);
    updateEnabled();
}

void ExportDialog::ok()
{
    // Ignores an OK that arrives while an export is already running, for example through events
    // processed in cancelled.
    if (writing)
        return;
    takeValues();
    // Cleared before each run, so a Cancel left over from an earlier run cannot end this one.
    stopRequested = false;
    setBusy(true);
    // model.ok runs to its end inside this call, calling advance and cancelled back through this
    // window as ExportProgress.
    const ExportWindowModel::Outcome outcome = model.ok(currentTab(), files, *this);
    setBusy(false);
    switch (outcome) {
    // Written closes the window with accept. Closed and Cancelled close it through the base
    // reject.
    case ExportWindowModel::Outcome::Written: accept(); break;
    case ExportWindowModel::Outcome::Closed:
    case ExportWindowModel::Outcome::Cancelled: QDialog::reject(); break;
    case ExportWindowModel::Outcome::Stay:
        // With Stay the window remains open with an empty bar, unless Cancel was pressed during
        // the run, in which case it closes now.
        if (stopRequested)
            QDialog::reject();
        else
            progressBar->setValue(0);
        break;
    }
}

void ExportDialog::reject()
{
    // The export stops at its next look at Cancel; the window closes then.
    if (writing) {
        stopRequested = true;
        return;
    }
    // When no export is running, the window closes as usual.
    QDialog::reject();
}

void ExportDialog::showHelp()
{
    // The topic asked for depends on the tab shown.
    help.showTopic(model.helpTopic(currentTab()));
}

void ExportDialog::advance(int done, int total)
{
    // A total of 0 or less becomes a range of 0 to 1, because a 0-to-0 range would turn the bar
    // into a busy indicator. For example, advance(3, 10) shows 30%.
    progressBar->setRange(0, qMax(1, total));
    progressBar->setValue(done);
}

bool ExportDialog::cancelled()
{
    // Processing events lets repaints and clicks, Cancel among them, run during the export. A
    // Cancel press therefore reaches reject and sets stopRequested before this returns it.
    QApplication::processEvents();
    return stopRequested;
}
