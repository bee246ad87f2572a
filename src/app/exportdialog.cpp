#include "exportdialog.h"

#include "platform/helprouter.h"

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

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QCheckBox *box(const QString &caption, bool ticked, const char *name, QWidget *parent)
{
    auto *check = named(new QCheckBox(caption, parent), name);
    check->setChecked(ticked);
    return check;
}

} // namespace

ExportDialog::ExportDialog(ExportWindowModel &model, HelpRouter &help, SaveFileDialog &files, QWidget *parent)
    : QDialog(parent), model(model), help(help), files(files)
{
    setObjectName(model.mode() == ExportWindowModel::Mode::PlayList ? QStringLiteral("ExportPlayList")
                                                                      : QStringLiteral("ExportCategory"));
    setWindowTitle(model.caption());

    tabWidget = named(new QTabWidget(this), "Tabs");
    tabOrder = model.tabs();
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
    tabWidget->setCurrentIndex(0);

    progressBar = named(new QProgressBar(this), "ProgressBar1");
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    okButton = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    helpButton = named(new QPushButton(QStringLiteral("Help"), this), "HelpButton");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &ExportDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &ExportDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, &ExportDialog::showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &ExportDialog::showHelp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {okButton, cancelButton, helpButton})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget);
    layout->addWidget(progressBar);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    updateEnabled();
    okButton->setFocus();
}

QLineEdit *ExportDialog::widthField(const QString &text, const char *name)
{
    auto *field = named(new QLineEdit(text), name);
    field->installEventFilter(this);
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
    pageWidth = widthField(html.width, "PageWidthEdit");
    // In play mode the category's boxes are hidden and the others move up.
    onePage->setVisible(model.categoryBoxesShown());
    showContents->setVisible(model.categoryBoxesShown());
    connect(onePage, &QCheckBox::toggled, this, &ExportDialog::updateEnabled);
    auto *layout = new QVBoxLayout(page);
    for (QWidget *widget : {static_cast<QWidget *>(onePage), static_cast<QWidget *>(showContents),
                            static_cast<QWidget *>(showHeader), static_cast<QWidget *>(plainText)})
        layout->addWidget(widget);
    auto *width = new QHBoxLayout;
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
    const ExportWindowModel::MovieChoices &movie = isGif ? model.gif : model.flash;
    auto *within = box(QStringLiteral("Within html page"), movie.withinPage, isGif ? "GifWithinBox" : "SwfWithinBox", page);
    auto *group = named(new QGroupBox(QStringLiteral("Page settings:"), page), isGif ? "GifPageGroup" : "SwfPageGroup");
    auto *header = box(QStringLiteral("Show header"), movie.header, isGif ? "GifHeaderBox" : "SwfHeaderBox", group);
    auto *plain = box(QStringLiteral("Use plain text"), movie.plain, isGif ? "GifPlainBox" : "SwfPlainBox", group);
    QLineEdit *width = widthField(movie.width, isGif ? "GifWidthEdit" : "SwfWidthEdit");
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(header);
    groupLayout->addWidget(plain);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(QStringLiteral("Page width"), group));
    widthRow->addWidget(width);
    groupLayout->addLayout(widthRow);
    connect(within, &QCheckBox::toggled, this, &ExportDialog::updateEnabled);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(within);
    layout->addWidget(group);
    if (isGif) {
        gifWithin = within;
        gifPage = group;
        gifHeader = header;
        gifPlain = plain;
        gifWidth = width;
        gifTransparent = box(QStringLiteral("Use transparent color"), movie.transparent, "GifTransparentBox", page);
        layout->addWidget(gifTransparent);
        gifLoop = named(new QRadioButton(QStringLiteral("Loop animation"), page), "GifLoopButton");
        gifTimesChoice = named(new QRadioButton(QStringLiteral("Play  "), page), "GifTimesButton");
        gifTimes = named(new QLineEdit(movie.times, page), "GifTimesEdit");
        connect(gifTimes, &QLineEdit::editingFinished, gifTimes,
                [this] { gifTimes->setText(ExportWindowModel::fixedTimes(gifTimes->text())); });
        (movie.loop ? gifLoop : gifTimesChoice)->setChecked(true);
        connect(gifLoop, &QRadioButton::toggled, this, &ExportDialog::updateEnabled);
        layout->addWidget(gifLoop);
        auto *times = new QHBoxLayout;
        times->addWidget(gifTimesChoice);
        times->addWidget(gifTimes);
        times->addWidget(new QLabel(QStringLiteral("times"), page));
        layout->addLayout(times);
    } else {
        swfWithin = within;
        swfPage = group;
        swfButtons = box(QStringLiteral("Show buttons"), movie.buttons, "SwfButtonsBox", page);
        swfColor = named(new QPushButton(QStringLiteral("Button color"), page), "SwfColorButton");
        connect(swfButtons, &QCheckBox::toggled, this, &ExportDialog::updateEnabled);
        layout->addWidget(swfButtons);
        layout->addWidget(swfColor);
        layout->addWidget(box(QStringLiteral("Try using anti-alias"), false, "SwfAntiAliasBox", page));
    }
    auto *delays = new QFormLayout;
    const int values[4] = {movie.firstDelay, movie.normalDelay, movie.sketchDelay, movie.lastDelay};
    const char *captions[4] = {"First frame:", "Normal frame:", "Sketch frame:", "Last frame:"};
    const char *names[4] = {"FirstDelay", "NormalDelay", "SketchDelay", "LastDelay"};
    for (int i = 0; i < 4; ++i) {
        auto *spin = new QSpinBox(page);
        spin->setObjectName(QLatin1String(isGif ? "Gif" : "Swf") + QLatin1String(names[i]));
        spin->setRange(1, 1000);
        spin->setValue(values[i]);
        delays->addRow(QLatin1String(captions[i]), spin);
        if (isGif)
            gifDelays[i] = spin;
    }
    layout->addLayout(delays);
    return page;
}

bool ExportDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without text (arrows, Tab) move about as usual.
        if (!text.isEmpty() && !ExportWindowModel::widthKeyAccepted(text.front())) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ExportDialog::updateEnabled()
{
    if (showContents)
        showContents->setEnabled(!writing && onePage->isChecked());
    if (gifPage)
        gifPage->setEnabled(gifWithin->isChecked());
    if (gifTimes)
        gifTimes->setEnabled(gifTimesChoice->isChecked());
    if (swfPage)
        swfPage->setEnabled(swfWithin->isChecked());
    if (swfColor)
        swfColor->setEnabled(swfButtons->isChecked());
}

ExportWindowModel::Tab ExportDialog::currentTab() const
{
    return tabOrder.value(tabWidget->currentIndex(), ExportWindowModel::Tab::Html);
}

void ExportDialog::takeValues()
{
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
    if (gifWithin) {
        model.gif.withinPage = gifWithin->isChecked();
        model.gif.header = gifHeader->isChecked();
        model.gif.plain = gifPlain->isChecked();
        model.gif.width = ExportWindowModel::fixedWidth(gifWidth->text());
        gifWidth->setText(model.gif.width);
        model.gif.transparent = gifTransparent->isChecked();
        model.gif.loop = gifLoop->isChecked();
        model.gif.times = ExportWindowModel::fixedTimes(gifTimes->text());
        gifTimes->setText(model.gif.times);
        model.gif.firstDelay = gifDelays[0]->value();
        model.gif.normalDelay = gifDelays[1]->value();
        model.gif.sketchDelay = gifDelays[2]->value();
        model.gif.lastDelay = gifDelays[3]->value();
    }
}

void ExportDialog::setBusy(bool busy)
{
    writing = busy;
    tabWidget->setEnabled(!busy);
    okButton->setEnabled(!busy);
    helpButton->setEnabled(!busy);
    updateEnabled();
}

void ExportDialog::ok()
{
    if (writing)
        return;
    takeValues();
    stopRequested = false;
    setBusy(true);
    const ExportWindowModel::Outcome outcome = model.ok(currentTab(), files, *this);
    setBusy(false);
    switch (outcome) {
    case ExportWindowModel::Outcome::Written: accept(); break;
    case ExportWindowModel::Outcome::Closed:
    case ExportWindowModel::Outcome::Cancelled: QDialog::reject(); break;
    case ExportWindowModel::Outcome::Stay:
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
    QDialog::reject();
}

void ExportDialog::showHelp()
{
    help.showTopic(model.helpTopic(currentTab()));
}

void ExportDialog::advance(int done, int total)
{
    progressBar->setRange(0, qMax(1, total));
    progressBar->setValue(done);
}

bool ExportDialog::cancelled()
{
    QApplication::processEvents();
    return stopRequested;
}
