/*
 * Holds two dialogs of the older, fixed-layout printing. PrintModeDialog offers modes 1 to 4 as
 * radio buttons and reports the one checked. OlderPrintWindow presets its choices from the stored
 * PrintParams, gathers them into OlderPrintSettings through settings(), and on OK writes them back
 * to the params before printing or previewing. Printing collects the play keys of the chosen
 * scope, loads those plays, fills an OlderPrintTable and draws the report on a ReportCanvas, over
 * either the window's own QPrinter or the printer the preview dialog passes in.
 */
#include "olderprintwindow.h"

#include "platform/helprouter.h"
#include "platform/prompter.h"
#include "print/pdfreport.h"
#include "print/reportcanvas.h"
#include "store/datamodule.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Radio buttons are exclusive among siblings of the same parent, so moving each set into its own
// box makes each box a separate one-of choice; the window's buttons are made without a parent and
// get it here.
QGroupBox *choiceGroup(QWidget *parent, const char *name, const QString &title, const QList<QRadioButton *> &buttons)
{
    auto *box = named(new QGroupBox(title, parent), name);
    auto *layout = new QVBoxLayout(box);
    for (QRadioButton *button : buttons) {
        button->setParent(box);
        layout->addWidget(button);
    }
    return box;
}

} // namespace

PrintModeDialog::PrintModeDialog(int mode, HelpRouter &help, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintModeWindow"));
    setWindowTitle(QStringLiteral("Choose printmode"));
    modes = new QButtonGroup(this);
    auto *layout = new QVBoxLayout(this);
    // Button ids are the mode numbers themselves, so checkedId gives the mode directly.
    for (int m = 1; m <= 4; ++m) {
        auto *button = new QRadioButton(QStringLiteral("Printmode %1").arg(m), this);
        button->setObjectName(QStringLiteral("Printmode%1").arg(m));
        modes->addButton(button, m);
        layout->addWidget(button);
    }
    // An out-of-range mode is clamped, e.g. 0 checks mode 1 and 7 checks mode 4.
    if (QAbstractButton *chosen = modes->button(std::clamp(mode, 1, 4)))
        chosen->setChecked(true);
    auto *ok = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    auto *cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            [&help] { help.showTopic(QStringLiteral("printmode")); });
}

int PrintModeDialog::mode() const
{
    // checkedId is -1 when no button is checked, which max turns into mode 1.
    return std::max(1, modes->checkedId());
}

OlderPrintWindow::OlderPrintWindow(PrintSource source, bool printerAvailable, HelpRouter &help, Prompter &prompter,
                                   QWidget *parent)
    : QDialog(parent), source(std::move(source)), printerAvailable(printerAvailable), help(help), prompter(prompter),
      device(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("OlderPrintWindow"));
    setWindowTitle(QStringLiteral("Prepare print"));
    // With full page on, drawing coordinates start at the paper's corner rather than at the
    // printable area.
    device->setFullPage(true);

    currentPlay = named(new QRadioButton(QStringLiteral("Current play")), "CurrentPlayRadio");
    category = named(new QRadioButton(QStringLiteral("Category")), "CategoryRadio");
    allPlays = named(new QRadioButton(QStringLiteral("All plays")), "AllPlaysRadio");
    print = named(new QRadioButton(QStringLiteral("Print")), "PrintRadio");
    preview = named(new QRadioButton(QStringLiteral("Preview")), "PreviewRadio");
    a4 = named(new QRadioButton(QStringLiteral("A4")), "A4Radio");
    letter = named(new QRadioButton(QStringLiteral("Letter")), "LetterRadio");
    rows = named(new QRadioButton(QStringLiteral("Rows")), "RowsRadio");
    columns = named(new QRadioButton(QStringLiteral("Columns")), "ColumnsRadio");
    fullPage = named(new QRadioButton(QStringLiteral("Full page")), "FullPageRadio");
    headerText = named(new QLineEdit(this), "HeaderEdit");
    headerText->setMaxLength(OlderPrintSettings::MaxHeader);
    fontSize = named(new QSpinBox(this), "FontSizeSpin");
    // Font size runs from 7 to 14 and image quality from 1 to 5.
    fontSize->setRange(7, 14);
    quality = named(new QSpinBox(this), "QualitySpin");
    quality->setRange(1, 5);

    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    groups->addWidget(choiceGroup(this, "ScopeGroup", QString(), {currentPlay, category, allPlays}));
    groups->addWidget(choiceGroup(this, "OutputGroup", QString(), {print, preview}));
    groups->addWidget(choiceGroup(this, "PaperGroup", QString(), {a4, letter}));
    groups->addWidget(choiceGroup(this, "LayoutGroup", QString(), {rows, columns, fullPage}));
    layout->addLayout(groups);
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Header text"), this), 0, 0);
    fields->addWidget(headerText, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Font size"), this), 1, 0);
    fields->addWidget(fontSize, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Image quality"), this), 2, 0);
    fields->addWidget(quality, 2, 1);
    layout->addLayout(fields);

    auto *ok = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    auto *cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    auto *helpButton = named(new QPushButton(QStringLiteral("Help"), this), "HelpButton");
    auto *mode = named(new QPushButton(QStringLiteral("Mode"), this), "ModeButton");
    auto *setup = named(new QPushButton(QStringLiteral("Setup"), this), "SetupButton");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {mode, setup})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton *button : {ok, cancel, helpButton})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const PrintParams params = this->source.settings->getprintparams();
    currentPlay->setChecked(true);
    (params.A4 ? a4 : letter)->setChecked(true);
    (params.Rows ? rows : params.Fullpage ? fullPage : columns)->setChecked(true);
    headerText->setText(params.Headtext.left(OlderPrintSettings::MaxHeader));
    // Stored values of zero or less fall back to font size 9, quality 2 and print mode 3.
    fontSize->setValue(params.Fontsize > 0 ? params.Fontsize : 9);
    quality->setValue(params.Quality > 0 ? params.Quality : 2);
    printMode = params.Printmod > 0 ? params.Printmod : 3;
    (printerAvailable ? print : preview)->setChecked(true);
    print->setEnabled(printerAvailable);
    setup->setEnabled(printerAvailable);
    // Full page has a fixed font size, so its spin box starts disabled; quality starts disabled
    // while Preview is checked.
    fontSize->setEnabled(!fullPage->isChecked());
    quality->setEnabled(!preview->isChecked());

    // From here on quality follows the Preview button; the font size follows layoutOrPaperChosen.
    connect(preview, &QRadioButton::toggled, quality, [this](bool on) { quality->setEnabled(!on); });
    // clicked, unlike toggled, is not emitted by the setChecked calls above, so the stored font
    // size survives until the user picks a layout or paper.
    for (QRadioButton *button : {a4, letter, rows, columns, fullPage})
        connect(button, &QRadioButton::clicked, this, &OlderPrintWindow::layoutOrPaperChosen);
    connect(ok, &QPushButton::clicked, this, &OlderPrintWindow::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { this->help.showTopic(QStringLiteral("printplay")); });
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            [this] { this->help.showTopic(QStringLiteral("printplay")); });
    // The mode dialog changes only printMode, which is stored with the other params on OK.
    connect(mode, &QPushButton::clicked, this, [this] {
        PrintModeDialog dialog(printMode, this->help, this);
        if (dialog.exec() == QDialog::Accepted)
            printMode = dialog.mode();
    });
    // Full page is set again after the page setup dialog, whatever that dialog left.
    connect(setup, &QPushButton::clicked, this, [this] {
        QPageSetupDialog dialog(device.get(), this);
        dialog.exec();
        device->setFullPage(true);
    });
}

OlderPrintWindow::~OlderPrintWindow() = default;

OlderPrintSettings OlderPrintWindow::settings() const
{
    OlderPrintSettings chosen;
    // Scope falls to All and layout to FullPage when neither earlier button is checked.
    chosen.scope = currentPlay->isChecked() ? OlderPrintSettings::Scope::Play
                   : category->isChecked()  ? OlderPrintSettings::Scope::Category
                                            : OlderPrintSettings::Scope::All;
    chosen.layout = rows->isChecked()      ? OlderPrintSettings::Layout::Rows
                    : columns->isChecked() ? OlderPrintSettings::Layout::Columns
                                           : OlderPrintSettings::Layout::FullPage;
    chosen.a4 = a4->isChecked();
    chosen.preview = preview->isChecked();
    chosen.headerText = headerText->text();
    chosen.fontSize = fontSize->value();
    chosen.quality = quality->value();
    // The logo file and program folder are passed through from the source unchanged.
    chosen.logoFile = source.logoFile;
    chosen.programFolder = source.programFolder;
    return chosen;
}

// Choosing a layout or paper presets the font size; the full page's is fixed.
void OlderPrintWindow::layoutOrPaperChosen()
{
    // Reuses settings() to read the layout and paper just clicked.
    const OlderPrintSettings chosen = settings();
    fontSize->setValue(OlderPrintSettings::presetFontSize(chosen.layout, chosen.a4));
    fontSize->setEnabled(chosen.layout != OlderPrintSettings::Layout::FullPage);
}

// Current play asks for the category's keys narrowed to that play, Category for all of the
// category, and All takes every row of the index in order. Returns false if filling the table
// fails, the canvas does not start, the report fails or ending the canvas fails.
bool OlderPrintWindow::printOn(QPagedPaintDevice &paged, const OlderPrintSettings &chosen)
{
    QList<PlayListEntry> keys;
    switch (chosen.scope) {
    case OlderPrintSettings::Scope::Play:
        keys = FolderPlays::categoryKeys(*source.index, source.category, source.play);
        break;
    case OlderPrintSettings::Scope::Category:
        keys = FolderPlays::categoryKeys(*source.index, source.category);
        break;
    case OlderPrintSettings::Scope::All:
        for (const PlayRow &row : *source.index)
            keys.append({row.Category, row.Drillname});
        break;
    }
    FolderPlays plays(source.dataFolder, *source.index, keys, source.settings->tables().params);
    OlderPrintTable table;
    NoProgress progress;
    if (fillOlderPrintTable(plays, chosen, table, progress).failed())
        return false;
    ReportCanvas canvas(paged);
    if (!canvas.isActive())
        return false;
    const bool done = !printOlderReport(canvas, table, chosen).failed();
    // The page count is kept even when the report failed.
    pages = canvas.pageCount();
    // canvas.end() is evaluated first, so the canvas is ended whether or not the report succeeded.
    return canvas.end() && done;
}

void OlderPrintWindow::ok()
{
    const OlderPrintSettings chosen = settings();
    // Starts from the stored params so the fields this window does not show keep their values; the
    // params are stored before printing, even if printing later fails.
    PrintParams params = source.settings->getprintparams();
    params.Rows = chosen.layout == OlderPrintSettings::Layout::Rows;
    params.Fullpage = chosen.layout == OlderPrintSettings::Layout::FullPage;
    params.A4 = chosen.a4;
    params.Headtext = chosen.headerText;
    params.Fontsize = chosen.fontSize;
    params.Quality = chosen.quality;
    params.Printmod = printMode;
    source.settings->setprintparams(params);

    // The paper size goes on the window's printer, which the preview dialog also uses.
    device->setPageSize(QPageSize(chosen.a4 ? QPageSize::A4 : QPageSize::Letter));
    if (chosen.preview) {
        QPrintPreviewDialog previewDialog(device.get(), this);
        previewDialog.setObjectName(QStringLiteral("PrintPreview"));
        bool done = true;
        // The lambda holds done and chosen by reference and runs only while exec() below is
        // running; each page request reprints, and done keeps the result of the last one.
        connect(&previewDialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
            target->setFullPage(true);
            done = printOn(*target, chosen);
        });
        previewDialog.exec();
        if (!done)
            prompter.error(QStringLiteral("Preview failed.\r\rPlease check your printer and printer settings\r\r"
                                          "If you changed the default logo\rmake sure its size is 261x178 pixels"));
        // After a preview the window stays open, so the user can go on to print or change the
        // choices.
        return;
    }
    if (!printOn(*device, chosen))
        prompter.error(QStringLiteral("Printing failed.\r\rPlease check your printer and printer settings"));
    // A direct print closes the window accepted even after its failure message.
    accept();
}
