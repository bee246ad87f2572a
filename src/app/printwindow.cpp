/*
 * Runs the print setup window for a play, a category or a play list: build() lays out the
 * controls, showChoices() loads saved PrintChoices into them and choices() reads them back. OK
 * writes the choices to the settings, then runJob() turns them into ReportSettings and prints
 * through printOn(), which runs a PlayReport on a ReportCanvas over any paged device. When a
 * contents page is wanted, a first pass renders into an in-memory PDF to fill the page numbers,
 * and the real print and every preview repaint start from that result. The column limit follows
 * paper width and printer margins, recomputed after page setup.
 */
#include "printwindow.h"

#include "platform/helprouter.h"
#include "platform/prompter.h"
#include "print/pdfreport.h"
#include "print/reportcanvas.h"
#include "store/datamodule.h"
#include "updownarrows.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands back the same pointer, so a widget can be created, named and kept
// in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A progress window with Cancel over a long print.
class PrintProgress : public ExportProgress {
public:
    PrintProgress(QWidget *parent, const QString &status) : dialog(status, QStringLiteral("Cancel"), 0, 1, parent)
    {
        dialog.setObjectName(QStringLiteral("PrintProgress"));
        dialog.setWindowTitle(QStringLiteral("Printing"));
        dialog.setMinimumDuration(500);
        dialog.setWindowModality(Qt::WindowModal);
    }
    void advance(int done, int total) override
    {
        // A total of 0 still gives a range of 0 to 1, and done is clamped to the maximum: done 5,
        // total 3 shows 3 of 3.
        dialog.setMaximum(std::max(1, total));
        dialog.setValue(std::min(done, std::max(1, total)));
        // Lets the dialog paint and its Cancel button be pressed during a long job.
        QApplication::processEvents();
    }
    bool cancelled() override { return dialog.wasCanceled(); }

private:
    QProgressDialog dialog;
};

} // namespace

// The printer, at high resolution, belongs to this window through a unique_ptr. Without a printer
// the page is Letter and the column limit is fixed at 2; otherwise MaxColumns gets the paper width
// in inches (612 points on Letter give 8.5) and the margins in inches.
PrintWindow::PrintWindow(PrintSource source, bool forList, bool printerAvailable, HelpRouter &help,
                         Prompter &prompter, QWidget *parent)
    : QDialog(parent), source(std::move(source)), forList(forList), printerAvailable(printerAvailable), help(help),
      prompter(prompter), device(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(forList ? QStringLiteral("PrintQuickWindow") : QStringLiteral("PrintWindow"));
    setWindowTitle(forList ? QStringLiteral("Print Play List") : QStringLiteral("Prepare Print"));
    // Positions are measured from the paper's edge.
    device->setFullPage(true);
    if (!printerAvailable)
        device->setPageSize(QPageSize(QPageSize::Letter));
    const QRectF paper = device->pageLayout().fullRectPoints();
    const QMarginsF edges = printerEdges();
    columnMaximum = printerAvailable ? MaxColumns(paper.width() / 72, edges.left(), edges.right()) : 2;
    build();
    // this->source is named in full because the parameter of the same name was moved from.
    PrintChoices choices = PrintChoices::read(*this->source.settings, forList, columnMaximum);
    if (forList)
        choices.headingText = this->source.listTitle;
    showChoices(choices);
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::build()
{
    auto *layout = new QVBoxLayout(this);

    auto *scopeBox = named(new QGroupBox(QStringLiteral("Print:"), this), "ScopeGroup");
    auto *scopeLayout = new QHBoxLayout(scopeBox);
    playScope = named(new QRadioButton(QStringLiteral("Play"), scopeBox), "PlayRadio");
    categoryScope = named(new QRadioButton(QStringLiteral("Category"), scopeBox), "CategoryRadio");
    scopeLayout->addWidget(playScope);
    scopeLayout->addWidget(categoryScope);
    playScope->setChecked(true);
    // The scope choice exists only for a play or category; List only and the category page break
    // exist only for a list.
    scopeBox->setVisible(!forList);
    layout->addWidget(scopeBox);

    preview = named(new QCheckBox(QStringLiteral("Preview"), this), "PreviewBox");
    layout->addWidget(preview);
    listOnly = named(new QCheckBox(QStringLiteral("List only"), this), "ListOnlyBox");
    listOnly->setVisible(forList);
    layout->addWidget(listOnly);

    auto *pageBox = named(new QGroupBox(QStringLiteral("Page settings:"), this), "PageGroup");
    auto *page = new QGridLayout(pageBox);
    contents = named(new QCheckBox(QStringLiteral("Show contents page"), pageBox), "ContentsBox");
    header = named(new QCheckBox(QStringLiteral("Show header"), pageBox), "HeaderBox");
    categoryNewPage = named(new QCheckBox(QStringLiteral("Start new category on a new page"), pageBox), "CategoryPageBox");
    categoryNewPage->setVisible(forList);
    playNewPage = named(new QCheckBox(QStringLiteral("Start each play on a new page"), pageBox), "PlayPageBox");
    rows = named(new QRadioButton(QStringLiteral("Rows"), pageBox), "RowsRadio");
    columns = named(new QRadioButton(QStringLiteral("Columns"), pageBox), "ColumnsRadio");
    columnCount = named(new QLineEdit(pageBox), "ColumnsEdit");
    // Digits and dots only; columnFieldValue turns the text into a count against columnMaximum.
    columnCount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), columnCount));
    columnCount->setMaximumWidth(40);
    auto *arrows = named(new UpDownArrows(pageBox), "ColumnsUpDown");
    // A small spin-box-like pair beside the count, not stretched by the grid.
    arrows->setFixedSize(18, columnCount->sizeHint().height());
    newspaper = named(new QCheckBox(QStringLiteral("Newspaper layout"), pageBox), "NewspaperBox");
    heading = named(new QLineEdit(pageBox), "HeadingEdit");
    heading->setMaxLength(PrintChoices::MaxHeading);
    int row = 0;
    page->addWidget(contents, row++, 0, 1, 3);
    page->addWidget(header, row++, 0, 1, 3);
    page->addWidget(categoryNewPage, row++, 0, 1, 3);
    page->addWidget(playNewPage, row++, 0, 1, 3);
    page->addWidget(rows, row, 0);
    page->addWidget(columns, row, 1);
    auto *count = new QHBoxLayout;
    count->addWidget(columnCount);
    count->addWidget(arrows);
    page->addLayout(count, row++, 2);
    page->addWidget(newspaper, row++, 0, 1, 3);
    page->addWidget(new QLabel(QStringLiteral("Heading text:"), pageBox), row, 0);
    page->addWidget(heading, row++, 1, 1, 2);
    layout->addWidget(pageBox);

    auto *sequenceBox = named(new QGroupBox(QStringLiteral("Sequence settings:"), this), "SequenceGroup");
    auto *sequence = new QGridLayout(sequenceBox);
    noText = named(new QCheckBox(QStringLiteral("No text"), sequenceBox), "NoTextBox");
    hidePlayName = named(new QCheckBox(QStringLiteral("Hide playname header"), sequenceBox), "HideNameBox");
    imageQuality = named(new QSpinBox(sequenceBox), "QualitySpin");
    imageQuality->setRange(1, 4);
    sequence->addWidget(noText, 0, 0, 1, 2);
    sequence->addWidget(hidePlayName, 1, 0, 1, 2);
    sequence->addWidget(new QLabel(QStringLiteral("Image quality"), sequenceBox), 2, 0);
    sequence->addWidget(imageQuality, 2, 1);
    layout->addWidget(sequenceBox);

    okButton = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    auto *cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    auto *helpButton = named(new QPushButton(QStringLiteral("Help"), this), "HelpButton");
    setupButton = named(new QPushButton(QStringLiteral("Setup"), this), "SetupButton");
    okButton->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(setupButton);
    buttons->addStretch();
    for (QPushButton *button : {okButton, cancelButton, helpButton})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &PrintWindow::ok);
    connect(cancelButton, &QPushButton::clicked, this, &PrintWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, &PrintWindow::showHelp);
    connect(setupButton, &QPushButton::clicked, this, &PrintWindow::setup);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &PrintWindow::showHelp);
    // Each of these can change which options make sense, so every toggle refreshes the enabled
    // states.
    for (QAbstractButton *box : std::initializer_list<QAbstractButton *>{playScope, categoryScope, contents, listOnly, rows, columns})
        connect(box, &QAbstractButton::toggled, this, &PrintWindow::updateEnabled);
    // Newspaper layout needs columns, so ticking it selects Columns; unticking leaves Rows or
    // Columns as they are.
    connect(newspaper, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            columns->setChecked(true);
    });
    connect(columnCount, &QLineEdit::editingFinished, this, &PrintWindow::columnFieldLeft);
    connect(columnCount, &QLineEdit::textEdited, this, [this] { columns->setChecked(true); });
    connect(arrows, &UpDownArrows::upClicked, this, [this] {
        // The up arrow stops at columnMaximum and the down arrow at 1: with a limit of 3 and "3"
        // shown, up still gives 3; either arrow selects Columns.
        columnCount->setText(QString::number(std::min(columnMaximum, columnFieldValue(columnCount->text(), columnMaximum) + 1)));
        columns->setChecked(true);
    });
    connect(arrows, &UpDownArrows::downClicked, this, [this] {
        columnCount->setText(QString::number(std::max(1, columnFieldValue(columnCount->text(), columnMaximum) - 1)));
        columns->setChecked(true);
    });
}

void PrintWindow::showChoices(const PrintChoices &choices)
{
    // Without a printer there is only the preview.
    preview->setChecked(choices.preview || !printerAvailable);
    // Preview and page setup are usable only with a printer.
    preview->setEnabled(printerAvailable);
    setupButton->setEnabled(printerAvailable);
    listOnly->setChecked(choices.listOnly);
    contents->setChecked(choices.contents);
    header->setChecked(choices.header);
    categoryNewPage->setChecked(choices.categoryNewPage);
    playNewPage->setChecked(choices.playNewPage);
    (choices.columns ? columns : rows)->setChecked(true);
    columnCount->setText(QString::number(choices.columnCount));
    newspaper->setChecked(choices.newspaper);
    heading->setText(choices.headingText);
    noText->setChecked(choices.noText);
    hidePlayName->setChecked(choices.hidePlayName);
    imageQuality->setValue(choices.imageQuality);
    // Run once all boxes are set, since the toggles above may have run it against half-loaded
    // states.
    updateEnabled();
}

PrintChoices PrintWindow::choices() const
{
    PrintChoices choices;
    // A list is always printed as a list; otherwise the category radio decides between category
    // and play.
    choices.scope = forList ? PrintChoices::Scope::List
                    : categoryScope->isChecked() ? PrintChoices::Scope::Category
                                                 : PrintChoices::Scope::Play;
    choices.preview = preview->isChecked();
    // List only counts only in list mode, even if the hidden box is ticked.
    choices.listOnly = forList && listOnly->isChecked();
    choices.header = header->isChecked();
    choices.contents = contents->isChecked();
    choices.categoryNewPage = categoryNewPage->isChecked();
    choices.playNewPage = playNewPage->isChecked();
    choices.newspaper = newspaper->isChecked();
    choices.columns = columns->isChecked();
    // The typed count is normalised against columnMaximum before it is returned.
    choices.columnCount = columnFieldValue(columnCount->text(), columnMaximum);
    choices.noText = noText->isChecked();
    choices.hidePlayName = hidePlayName->isChecked();
    choices.imageQuality = imageQuality->value();
    choices.headingText = heading->text();
    return choices;
}

void PrintWindow::updateEnabled()
{
    // List only disables every layout and sequence option; the new-page-per-play box needs list
    // mode or category scope; the heading is editable in list mode only with List only ticked,
    // otherwise only while the contents page is on.
    const bool onlyList = forList && listOnly->isChecked();
    for (QWidget *widget : std::initializer_list<QWidget *>{imageQuality, noText, hidePlayName, rows, columns,
                                                            columnCount, categoryNewPage, newspaper, contents})
        widget->setEnabled(!onlyList);
    playNewPage->setEnabled(!onlyList && (forList || categoryScope->isChecked()));
    heading->setEnabled(forList ? onlyList : contents->isChecked());
}

void PrintWindow::columnFieldLeft()
{
    // Rewrites the field with its normalised count, also used after page setup changes the limit.
    columnCount->setText(QString::number(columnFieldValue(columnCount->text(), columnMaximum)));
}

// Returns the printer's minimum margins in inches, and zero margins without a printer. The factor
// follows the page layout's unit: 6.35 mm times 1/25.4 gives 0.25 inch, and 18 points times 1/72
// also give 0.25.
QMarginsF PrintWindow::printerEdges() const
{
    if (!printerAvailable)
        return {};
    const QPageLayout layout = device->pageLayout();
    const QMarginsF margins = layout.minimumMargins();
    double toInches = 1;
    switch (layout.units()) {
    case QPageLayout::Millimeter: toInches = 1 / 25.4; break;
    case QPageLayout::Point: toInches = 1 / 72.0; break;
    case QPageLayout::Inch: toInches = 1; break;
    case QPageLayout::Pica: toInches = 1 / 6.0; break;
    case QPageLayout::Didot: toInches = 0.376 / 25.4; break;
    case QPageLayout::Cicero: toInches = 4.512 / 25.4; break;
    }
    return margins * toInches;
}

QList<PlayListEntry> PrintWindow::keys() const
{
    if (forList)
        return source.list;
    const bool category = categoryScope->isChecked();
    return FolderPlays::categoryKeys(*source.index, source.category, category ? QString() : source.play);
}

ExportError PrintWindow::printOn(QPagedPaintDevice &paged, QMarginsF edges, const ReportSettings &settings,
                                 ExportProgress &progress)
{
    // The plays are read from the data folder for the keys chosen in the window.
    FolderPlays plays(source.dataFolder, *source.index, keys(), source.settings->tables().params);
    ReportCanvas canvas(paged, edges);
    // A canvas that cannot start on the device is reported as CannotWrite, which ok() shows as a
    // printing failure.
    if (!canvas.isActive())
        return {ExportError::Kind::CannotWrite, QStringLiteral("Printing failed.")};
    PlayReport report(canvas, plays, settings, numbers, progress);
    const ExportError error = report.run();
    // The page count is read before end() closes the canvas.
    pages = canvas.pageCount();
    canvas.end();
    return error;
}

ExportError PrintWindow::runJob()
{
    const PrintChoices chosen = choices();
    ReportSettings settings = chosen.report(source.category);
    settings.logoFile = source.logoFile;
    settings.programFolder = source.programFolder;
    if (forList)
        settings.listTitle = source.listTitle.trimmed();
    const QMarginsF edges = printerEdges();
    const QRectF paper = device->pageLayout().fullRectPoints();
    // Paper under 4.5 inches on either side is refused with a warning and BadRequest, which keeps
    // the window open: A6, 105 mm or about 4.1 inches wide, fails.
    if (paper.width() / 72 < 4.5 || paper.height() / 72 < 4.5) {
        prompter.warn(PlayReport::paperTooSmallMessage());
        return {ExportError::Kind::BadRequest, PlayReport::paperTooSmallMessage()};
    }
    // Cleared so the counting pass, or a print without contents page, starts from no page numbers.
    numbers.clear();
    // Counting pass, only for a contents page outside list-only mode: sketches are left blank,
    // output goes to a 300 dpi PDF in a memory buffer that is then thrown away, with the printer's
    // page layout and zero writer margins; an error stops the job before anything is printed.
    if (settings.contents && !settings.listOnly) {
        // The first run counts the pages on which the plays begin.
        QBuffer counted;
        counted.open(QIODevice::WriteOnly);
        QPdfWriter writer(&counted);
        writer.setResolution(300);
        writer.setPageLayout(device->pageLayout());
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        ReportSettings counting = settings;
        counting.blankSketches = true;
        PrintProgress progress(this, QStringLiteral("Calculating page numbers"));
        if (const ExportError error = printOn(writer, edges, counting, progress); error.failed())
            return error;
    }
    // Snapshot of the counting result; the final print and every preview repaint restore numbers
    // from it, so each run starts from the same counted pages.
    const PageNumberList counted = numbers;
    if (chosen.preview) {
        QPrintPreviewDialog previewDialog(device.get(), this);
        previewDialog.setObjectName(QStringLiteral("PrintPreview"));
        if (!printerAvailable) {
            // Nothing to print on: the preview only shows.
            for (QToolBar *bar : previewDialog.findChildren<QToolBar *>()) {
                for (QAction *action : bar->actions()) {
                    if (action->text().contains(QStringLiteral("Print"), Qt::CaseInsensitive)
                        || action->text().contains(QStringLiteral("Page setup"), Qt::CaseInsensitive))
                        action->setVisible(false);
                }
            }
        }
        // Holds the error of the latest repaint, returned once the preview closes; the lambda
        // captures locals by reference, which stay valid because exec() blocks until then.
        ExportError result;
        // The preview paints again whenever it is asked to: each time from
        // the page numbers counted.
        connect(&previewDialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
            numbers = counted;
            PrintProgress progress(&previewDialog, QStringLiteral("Generating page"));
            // Each repaint target is set to full page so positions are measured from the paper's
            // edge, as on the printer.
            target->setFullPage(true);
            result = printOn(*target, printerEdges(), settings, progress);
        });
        previewDialog.exec();
        return result;
    }
    numbers = counted;
    // The print job is named after the list title for a list and after the heading text otherwise.
    device->setDocName(settings.isList() ? settings.listTitle : settings.headingText);
    PrintProgress progress(this, QStringLiteral("Generating page"));
    return printOn(*device, edges, settings, progress);
}

void PrintWindow::ok()
{
    const PrintChoices chosen = choices();
    // The choices are saved before printing, so they persist even when the job fails or is
    // refused.
    chosen.write(*source.settings);
    // The window is disabled while the job runs, then enabled again whatever the result.
    setEnabled(false);
    const ExportError error = runJob();
    setEnabled(true);
    if (error.kind == ExportError::Kind::CannotWrite)
        prompter.error(QStringLiteral("Printing failed.\r\rPlease check your printer and printer settings"));
    // With a preview the window stays open for another run; a refused paper size also keeps it
    // open, while other errors still close it after their message.
    if (!chosen.preview && error.kind != ExportError::Kind::BadRequest)
        accept();
}

void PrintWindow::setup()
{
    QPageSetupDialog dialog(device.get(), this);
    // A cancelled page setup leaves the printer and the column limit as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Full page is set again after the dialog, so positions stay measured from the paper's edge.
    device->setFullPage(true);
    const QRectF paper = device->pageLayout().fullRectPoints();
    const QMarginsF edges = printerEdges();
    columnMaximum = MaxColumns(paper.width() / 72, edges.left(), edges.right());
    // The new limit may be lower than the count shown, so the field is normalised again.
    columnFieldLeft();
}

void PrintWindow::showHelp()
{
    // The help topic differs between list printing and play or category printing.
    help.showTopic(forList ? QStringLiteral("printlist") : QStringLiteral("printnew"));
}
