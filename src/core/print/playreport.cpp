/*
 * Lays out plays as a paged report on a ReportCanvas. run sets the margins, refuses small paper,
 * and prints the contents page or the first header. It then hands the plays to one of three
 * layouts (rows, columns or newspaper) and ends with the last page number. Each layout loads one
 * play at a time through loadPlay, which sorts the sequences, drops animation-only ones and
 * renders the sketches on several threads before drawing. The vertical position lives in offset,
 * measured from the top margin, and pageCounter counts pages whose number has been printed;
 * newPage changes both. Layouts append each play's starting page to pageNumbers, and a later run's
 * contents page takes them from the front.
 */
#include "print/playreport.h"

#include "print/memobuffer.h"
#include "render/renderer.h"
#include "store/playsnapshot.h"
#include "text/sequencetext.h"

#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include <cmath>

namespace {

const QString Arial = QStringLiteral("Arial");
using Justify = ReportCanvas::Justify;

// Sketch cells of the rows layout, in inches.
constexpr double CellWidth = 2.2;
constexpr double CellHeight = 2.7;
constexpr double TextStart = 2.4;

} // namespace

// numbers is text in which each page number is followed by '*'. The first number is cut off and
// returned, so "3*7*" gives 3 and leaves "7*". Without any '*', the text is cleared and 0
// returned.
int PageNumberList::takeFront()
{
    const qsizetype star = numbers.indexOf(u'*');
    if (star < 0) {
        numbers.clear();
        return 0;
    }
    const int page = numbers.left(star).toInt();
    numbers.remove(0, star + 1);
    return page;
}

int MaxColumns(double pageWidth, double leftEdge, double rightEdge)
{
    const double usable = pageWidth - std::max(leftEdge, 0.75) - std::max(rightEdge, 0.5);
    const double columns = std::nearbyint(usable / 2);
    if (!std::isfinite(columns))
        return 2;
    return int(std::clamp(columns, 1.0, 7.0));
}

// Fractions are floored and the result capped at maximum, which is itself at least 1. NaN or
// anything below 1 gives 1; 3.7 with a maximum of 4 gives 3.
int clampColumns(double columns, int maximum)
{
    maximum = std::max(1, maximum);
    if (!std::isfinite(columns) || columns < 1)
        return 1;
    return int(std::min(std::floor(columns), double(maximum)));
}

// The footer names the same web site as the pages' footer links to, by
// its host name.
QString pdfFooterText()
{
    // The footer is fixed text followed by the host part of a URL set at build time.
    return QStringLiteral("Created with Quorvane from ") + QUrl(QStringLiteral(QUORVANE_WEBSITE_TEXT)).host();
}

// Removes the RTF bullet-numbering groups for font numbers 0 to 20. It then replaces each bullet
// paragraph's leading text with a 12 point \bullet and tab, and finally turns any remaining \'B7
// into \bullet. The groups must go first: the last replacement would change the \'B7 inside them,
// and they would no longer match.
QString rewriteBullets(QString rtf)
{
    for (int n = 0; n <= 20; ++n)
        rtf.replace(QStringLiteral("{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'B7}}").arg(n), QString());
    for (int n = 0; n <= 20; ++n)
        rtf.replace(QStringLiteral("{\\pntext\\f%1\\'B7\\tab}").arg(n), QStringLiteral("{\\fs24\\bullet\\tab}"));
    rtf.replace(QStringLiteral("\\'B7"), QStringLiteral("\\bullet "));
    return rtf;
}

PlayReport::PlayReport(ReportCanvas &canvas, ReportPlays &plays, ReportSettings settings,
                       PageNumberList &pageNumbers, ExportProgress &progress)
    : canvas(canvas), plays(plays), settings(std::move(settings)), pageNumbers(pageNumbers), progress(progress)
{
    // Whether the logo exists is checked once here; every later header relies on this flag.
    logo = !this->settings.logoFile.isEmpty() && QFileInfo(this->settings.logoFile).isFile();
}

QString PlayReport::paperTooSmallMessage()
{
    return QStringLiteral("Paper format to small.\rPlease change to another size");
}

bool PlayReport::logoExists() const
{
    return logo;
}

// --- page frame ----------------------------------------------------------------

void PlayReport::InitPrintPage()
{
    // The edges are the paper's unprintable margins, but at least 0.75 inch on the left and 0.5 on
    // the right, top and bottom. The bottom gets 0.1 inch more.
    const QMarginsF edges = canvas.unprintable();
    left = std::max(edges.left(), 0.75);
    right = std::max(edges.right(), 0.5);
    top = std::max(edges.top(), 0.5);
    bottom = std::max(edges.bottom(), 0.5) + 0.1;
    pageCounter = 0;
    offset = 0;
}

void PlayReport::PrintHeader(const QString &heading)
{
    const double width = canvas.pageWidth() - left - right;
    // The rule sits 0.23 inch below the top margin, or 0.73 with a logo. The body then starts 0.3
    // or 0.8 inch below the top.
    const double rule = logo ? 0.73 : 0.23;
    if (logo) {
        const QImage picture(settings.logoFile);
        canvas.stretchDraw(QRectF(left, top, 1.0236, 0.7087), picture);
    }
    canvas.setBold(false);
    canvas.setFont(Arial, 13);
    canvas.setYPos(logo ? top + 0.5 : top);
    canvas.clearTabs();
    canvas.setTab(left, Justify::Right, width);
    canvas.printTab(heading);
    canvas.line(left, top + rule, canvas.pageWidth() - right, top + rule);
    offset = logo ? 0.8 : 0.3;
    canvas.setYPos(top + offset);
    canvas.setFont(Arial, 10);
}

void PlayReport::printPageNumber(double drop)
{
    canvas.setBold(false);
    canvas.setFont(Arial, 10);
    canvas.setYPos(pageNumberLine(drop));
    canvas.clearTabs();
    canvas.setTab(left, Justify::Right, canvas.pageWidth() - left - right);
    // The counter goes up only when a number is printed, so it always equals the pages finished so
    // far.
    ++pageCounter;
    canvas.printTab(QString::number(pageCounter));
}

// The line of the page number lies in the bottom margin, drop below the
// text: measured from the top margin, as the bottom limit of the text is.
// Measured from the paper's edge it would sit on the last lines of a full
// page. It never reaches into the paper's unprintable edge.
double PlayReport::pageNumberLine(double drop) const
{
    // Reduces to pageHeight - bottom + drop. For example, 11 inch paper with bottom 0.6 and drop
    // 0.2 gives 10.6, capped one line above the unprintable edge.
    const double below = top + (canvas.pageHeight() - top - bottom) + drop;
    const double lowest = canvas.pageHeight() - canvas.unprintable().bottom() - canvas.lineHeight();
    return std::min(below, lowest);
}

void PlayReport::PrintPageNr()
{
    printPageNumber(0.2);
}

// Numbers the page being left before opening the next one. The new page starts at the top margin,
// with a header only when withHeader is set.
void PlayReport::NewPrintPage(const QString &heading, bool withHeader)
{
    PrintPageNr();
    canvas.newPage();
    canvas.setYPos(top);
    canvas.clearTabs();
    offset = 0;
    if (withHeader)
        PrintHeader(heading);
}

void PlayReport::PrintPlayName(const QString &name)
{
    canvas.clearTabs();
    canvas.setTab(left, Justify::Left, canvas.pageWidth() - left - right);
    canvas.setFont(Arial, 10);
    canvas.setYPos(top + offset);
    canvas.setBold(true);
    canvas.printTab(name);
    canvas.setBold(false);
    canvas.newLine();
    // The next sketch starts 0.02 inch below the name line.
    offset = canvas.yPos() - top + 0.02;
}

// Columns share the text width with 0.15 inch gaps, and the image fills its column at 289:361. If
// that is taller than the page body less 0.6 inch (and less the header), the height is capped and
// the width shrinks to match. Example: 7 inches of width in 3 columns gives 2.23 inch columns and
// about 2.79 inch images.
PlayReport::ColumnSizes PlayReport::ColumnImageSize(int columns, bool withHeader) const
{
    columns = std::max(1, columns);
    double usable = canvas.pageHeight() - top - bottom - 0.6;
    if (withHeader)
        usable -= logo ? 0.8 : 0.3;
    ColumnSizes sizes;
    sizes.left = left;
    sizes.columnWidth = (canvas.pageWidth() - left - right - (columns - 1) * 0.15) / columns;
    sizes.imageWidth = sizes.columnWidth;
    sizes.imageHeight = sizes.imageWidth * 361 / 289;
    if (sizes.imageHeight > usable) {
        sizes.imageHeight = usable;
        sizes.imageWidth = usable * 289 / 361;
    }
    return sizes;
}

// PDFs of a play or a category put their page numbers a little higher than
// prints do; the play-list PDF starts its pages as prints do.
void PlayReport::newPage(const QString &heading)
{
    // Apart from the lower page-number drop (0.1 rather than 0.2), this follows NewPrintPage step
    // for step.
    if (settings.kind == ReportSettings::Kind::Pdf || settings.kind == ReportSettings::Kind::MailPdf) {
        printPageNumber(0.1);
        canvas.newPage();
        canvas.setYPos(top);
        canvas.clearTabs();
        offset = 0;
        if (settings.header)
            PrintHeader(heading);
        return;
    }
    NewPrintPage(heading, settings.header);
}

// The footer text goes into the left-aligned tab and the page number into the right-aligned tab;
// both tabs span the full text width.
void PlayReport::PrintLastPageNumber()
{
    canvas.setBold(false);
    canvas.setFont(Arial, 10);
    canvas.setYPos(pageNumberLine(0.1));
    canvas.clearTabs();
    const double width = canvas.pageWidth() - left - right;
    canvas.setTab(left, Justify::Left, width);
    canvas.setTab(left, Justify::Right, width);
    canvas.printTab(pdfFooterText());
    ++pageCounter;
    canvas.printTab(QString::number(pageCounter));
}

void PlayReport::endReport()
{
    // Category and list PDFs end with the footer line plus the number. Mail PDFs and prints end
    // with a plain page number.
    if (settings.kind == ReportSettings::Kind::Pdf || settings.kind == ReportSettings::Kind::ListPdf)
        PrintLastPageNumber();
    else
        PrintPageNr();
}

// The heading is the category name unchanged.
QString PlayReport::headingFor(const QString &category) const
{
    return category;
}

// --- report ----------------------------------------------------------------------

ExportError PlayReport::run()
{
    InitPrintPage();
    // Paper under 4.5 inches in either direction is refused before anything is drawn.
    if (canvas.pageWidth() < 4.5 || canvas.pageHeight() < 4.5)
        return {ExportError::Kind::BadRequest, paperTooSmallMessage()};
    // The requested columns are cut to what the paper's width allows.
    settings.columns = clampColumns(settings.columns,
                                    MaxColumns(canvas.pageWidth(), canvas.unprintable().left(),
                                               canvas.unprintable().right()));
    // A mail PDF never has a contents page, whatever the settings say.
    if (settings.kind == ReportSettings::Kind::MailPdf)
        settings.contents = false;

    // A list-only report prints the list without page numbers, then one page number, and stops.
    if (settings.listOnly) {
        contentsPage(true);
        PrintPageNr();
        progress.advance(1, 1);
        return {};
    }

    // List and PDF reports head the first page with the first play's category; other reports, and
    // any report without plays, use the category from the settings.
    const QString firstCategory = settings.isList() && plays.count() > 0 ? plays.key(0).category
                                  : settings.isPdf() && plays.count() > 0 ? plays.key(0).category
                                                                          : settings.category;
    // With a contents page, each layout opens a new page before its first play.
    if (settings.contents) {
        contentsPage(false);
    } else {
        canvas.clearTabs();
        offset = 0;
        if (settings.header)
            PrintHeader(firstCategory);
    }

    ExportError error;
    switch (settings.layout) {
    case ReportSettings::Layout::Rows: error = rows(); break;
    case ReportSettings::Layout::Columns: error = columns(); break;
    case ReportSettings::Layout::Newspaper: error = newspaper(); break;
    }
    if (error.failed())
        return error;
    endReport();
    return {};
}

// Returns false only on cancel. A play that fails to load still returns true with no sequences, so
// the layouts go on and record where it would start.
bool PlayReport::loadPlay(int index, PlaySnapshot &snapshot, Play &play)
{
    progress.advance(index, plays.count());
    if (progress.cancelled())
        return false;
    play.key = plays.key(index);
    play.sequences.clear();
    // The sketches of the previous play are dropped first, so none can be drawn for a play that
    // failed to load.
    sketches.clear();
    if (!plays.load(index, snapshot))
        return true;
    QList<SequenceRow> rows = snapshot.tables.sequences;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SequenceRow &a, const SequenceRow &b) { return a.Sequence < b.Sequence; });
    for (const SequenceRow &row : std::as_const(rows)) {
        if (!row.Animationonly)
            play.sequences.append({row.Sequence, row.Text});
    }
    drawSketchesAhead(snapshot, play);
    return true;
}

// For PDFs, a smoothed render at zoom 1 is tried when smoothing is above 0, and smoothing is
// lowered to the factor the render achieved. Without an image, a plain render at zoom 2 follows.
// Prints render at zoom clamped to 1..4, except the rows layout with zoom 0 or below, which uses
// 1.
QImage PlayReport::sketchPicture(const PlaySnapshot &snapshot, int sequence, int &smoothing) const
{
    RenderContext context(snapshot.data, settings.programFolder);
    QImage image;
    if (settings.isPdf()) {
        if (smoothing > 0) {
            const SmoothPicture picture = sketchImage(1, sequence, smoothing, context);
            image = picture.image;
            smoothing = picture.factor;
        }
        if (image.isNull())
            getimage(image, 2, sequence, context);
    } else {
        const bool previewRows = settings.layout == ReportSettings::Layout::Rows && settings.zoom <= 0;
        getimage(image, previewRows ? 1 : std::clamp(settings.zoom, 1, 4), sequence, context);
    }
    return image;
}

void PlayReport::drawSketchesAhead(const PlaySnapshot &snapshot, const Play &play)
{
    sketches.clear();
    const int count = int(play.sequences.size());
    // Blank sketches and plays without sequences need no rendering.
    if (settings.blankSketches || count == 0)
        return;
    std::vector<QImage> images(static_cast<size_t>(count));
    std::vector<int> factors(static_cast<size_t>(count), settings.smoothing);
    std::atomic<int> next{0};
    // Workers take indices from a shared atomic counter, so each sequence is rendered once, and
    // each worker writes only its own slots in images and factors.
    auto work = [&] {
        for (int i = next++; i < count; i = next++)
            images[size_t(i)] = sketchPicture(snapshot, play.sequences.at(i).number, factors[size_t(i)]);
    };
    // The thread count is hardware_concurrency clamped to 1..count, so a reported 0 becomes 1. The
    // calling thread works as well, so workers-1 threads are started.
    const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, count);
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w)
        threads.emplace_back(work);
    work();
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < count; ++i) {
        sketches.insert(play.sequences.at(i).number, images[size_t(i)]);
        // A factor that failed is not tried again in this report.
        settings.smoothing = std::min(settings.smoothing, factors[size_t(i)]);
    }
}

void PlayReport::drawSketch(PlaySnapshot &snapshot, int sequence, const QRectF &rect)
{
    if (settings.blankSketches) {
        // The counting run draws only the frame, so it costs no rendering.
        canvas.frame(rect);
        return;
    }
    // A sketch that was not rendered ahead comes back as a null image and is rendered now, with
    // the report's current smoothing.
    QImage image = sketches.value(sequence);
    if (image.isNull())
        image = sketchPicture(snapshot, sequence, settings.smoothing);
    canvas.stretchDraw(rect, image);
}

MemoBuffer PlayReport::memo(const QString &text) const
{
    // Plain text applies only to PDFs: the rich text is loaded into a document and flattened.
    // Other PDFs get their bullets rewritten, and prints use the stored text as is.
    if (settings.plainText && settings.isPdf()) {
        QTextDocument document;
        SequenceText::load(text, document);
        return MemoBuffer::fromPlainText(SequenceText::plain(document));
    }
    return MemoBuffer::fromSequenceText(settings.isPdf() ? rewriteBullets(text) : text);
}

// Whether the play at index starts on a new page before anything of it is
// printed; lastCategory is the category of the last page so started.
bool PlayReport::startsOnNewPage(int index, QString &lastCategory) const
{
    const QString category = plays.key(index).category;
    // The first play never breaks a page; it only sets the category that later plays are compared
    // against.
    if (index == 0) {
        lastCategory = category;
        return false;
    }
    bool fresh = false;
    // playNewPage breaks before every play after the first. Otherwise a list with categoryNewPage
    // breaks when the category changes. List PDFs compare against the last category that broke a
    // page, printed lists against the previous play.
    if (settings.playNewPage)
        fresh = true;
    else if (settings.isList() && settings.categoryNewPage)
        fresh = category != (settings.kind == ReportSettings::Kind::ListPdf ? lastCategory
                                                                             : plays.key(index - 1).category);
    if (fresh)
        lastCategory = category;
    return fresh;
}

// --- contents ------------------------------------------------------------------

void PlayReport::setEntryTabs()
{
    // Three tabs: a 0.5 inch empty indent, the play name from left+0.5, and a right-aligned page
    // number. The page-number tab ends 0.5 inch inside the right margin.
    const double width = canvas.pageWidth() - left - right - 1.5;
    canvas.clearTabs();
    canvas.setTab(left, Justify::Left, 0.5);
    canvas.setTab(left + 0.5, Justify::Left, width);
    canvas.setTab(left + 1.0, Justify::Right, width);
    canvas.setFont(Arial, 10);
}

// The category line is set at titleSize on its own line, with a blank line before it; the entry
// tabs are restored after it.
void PlayReport::contentsCategoryHeading(const QString &category, double titleSize)
{
    canvas.clearTabs();
    canvas.setTab(left, Justify::Left, canvas.pageWidth() - left - right);
    canvas.setFont(Arial, titleSize);
    canvas.newLine();
    canvas.printTab(category);
    canvas.newLine();
    setEntryTabs();
}

void PlayReport::contentsPage(bool listOnly)
{
    const bool pdf = settings.isPdf();
    const bool list = settings.isList() || listOnly;
    const int count = plays.count();
    // A category or play PDF takes its title from the first play's category. A list uses its list
    // title, or the heading text when that is empty; anything else is titled "Contents".
    const QString title = pdf && !list ? (count > 0 ? plays.key(0).category : settings.category)
                          : list       ? (settings.listTitle.isEmpty() ? settings.headingText : settings.listTitle)
                                       : QStringLiteral("Contents");
    // The heading of continued contents pages.
    const QString pageHeading = title;
    // Page numbers are printed only in a full report, and only when an earlier run recorded some.
    const bool numbers = !listOnly && !pageNumbers.isEmpty();
    // usable is the page height less both margins, and it is compared directly with yPos below.
    const double usable = canvas.pageHeight() - top - bottom;

    canvas.clearTabs();
    offset = 0;
    if (settings.header)
        PrintHeader(title);
    else
        canvas.setYPos(top);
    canvas.clearTabs();
    canvas.setTab(left, Justify::Left, canvas.pageWidth() - left - right);
    // PDFs print a bold "Contents" line; a category PDF repeats its title once under it and then
    // goes straight to the entries.
    if (pdf) {
        canvas.setFont(Arial, 12);
        canvas.setBold(true);
        canvas.printTab(QStringLiteral("Contents"));
        canvas.setBold(false);
        canvas.newLine();
        if (!list) {
            canvas.newLine();
            canvas.clearTabs();
            canvas.setTab(left, Justify::Left, canvas.pageWidth() - left - right);
            canvas.printTab(title);
            canvas.newLine();
            setEntryTabs();
        }
    } else {
        // Prints show the heading text large and bold; a full report adds "Contents" below it.
        canvas.setBold(true);
        canvas.setFont(Arial, 16);
        canvas.printTab(listOnly ? settings.headingText : settings.headingText);
        canvas.setFont(Arial, 12);
        canvas.newLine();
        canvas.newLine();
        if (!listOnly) {
            canvas.printTab(QStringLiteral("Contents"));
            canvas.newLine();
        }
        canvas.setBold(false);
    }

    // A category or play PDF has already named its one category, so headings per category are left
    // out.
    const bool categoryHeadings = !(pdf && !list);
    QString previous;
    for (int i = 0; i < count; ++i) {
        const PlayListEntry key = plays.key(i);
        if (categoryHeadings && (i == 0 || key.category != previous)) {
            // A category heading needs at least 0.4 inch left; otherwise it starts a new page.
            if (usable - canvas.yPos() < 0.4) {
                newPage(pageHeading);
                if (!settings.header)
                    canvas.setYPos(top);
            }
            contentsCategoryHeading(key.category, 12);
        }
        previous = key.category;
        // Past the bottom, the entry moves to a new page with the entry tabs set again.
        if (canvas.yPos() > usable) {
            newPage(pageHeading);
            if (!settings.header)
                canvas.setYPos(top);
            setEntryTabs();
        }
        // The first tab is left empty to make the indent.
        canvas.printTab(QString());
        canvas.printTab(key.name);
        // Each entry takes the next recorded page, so entries and plays must come in the same
        // order as in the counting run.
        if (numbers && !pageNumbers.isEmpty())
            canvas.printTab(QString::number(pageNumbers.takeFront()));
        canvas.setFont(Arial, 10);
        canvas.newLine();
        const bool more = i + 1 < count;
        // After an entry, less than 0.2 inch (lists) or 0.3 inch (others) left breaks the page.
        // The new page repeats the category heading, except in a list whose next play begins a
        // category, since that prints its own heading.
        const double limit = list ? 0.2 : 0.3;
        if (categoryHeadings && usable - canvas.yPos() < limit && (more || !list)) {
            newPage(pageHeading);
            if (!settings.header)
                canvas.setYPos(top);
            const bool sameNext = more && plays.key(i + 1).category == key.category;
            if (!list || sameNext)
                contentsCategoryHeading(key.category, 12);
            else
                setEntryTabs();
        }
    }
}

// --- rows layout -------------------------------------------------------------------

ExportError PlayReport::rows()
{
    const int count = plays.count();
    QString lastCategory;
    PlaySnapshot snapshot;
    Play play;
    for (int p = 0; p < count; ++p) {
        if (!loadPlay(p, snapshot, play))
            return ExportError::cancelled();
        const QString heading = play.key.category;
        // After a contents page, the first play always starts a new page.
        if (p == 0 && settings.contents)
            newPage(heading);
        else if (startsOnNewPage(p, lastCategory))
            newPage(heading);

        // The page the play begins on, as the fit test below will decide it.
        const double firstNeed = p == 0 && settings.kind == ReportSettings::Kind::MailPdf ? 0 : 2.95;
        // pageCounter counts finished pages, so the current page is pageCounter+1, or one more
        // when the first sketch will not fit. A play without sequences records the current page.
        int startPage = pageCounter + 1;
        if (!play.sequences.isEmpty() && canvas.pageHeight() - bottom < top + offset + firstNeed)
            ++startPage;
        pageNumbers.append(startPage);

        for (int s = 0; s < play.sequences.size(); ++s) {
            const Sequence &sequence = play.sequences.at(s);
            const bool firstOfPlay = s == 0;
            const double need = firstOfPlay ? firstNeed : 2.8;
            if (canvas.pageHeight() - bottom < top + offset + need)
                newPage(heading);
            // PDFs always print the play name, even with hidePlayName.
            if (firstOfPlay && (!settings.hidePlayName || settings.isPdf()))
                PrintPlayName(play.key.name);

            const double rowStart = offset;
            // Remembered so that a page break during this row can be detected afterwards.
            const int pageAtRow = canvas.pageCount();
            drawSketch(snapshot, sequence.number, QRectF(left, top + offset, CellWidth, CellHeight));
            canvas.setYPos(top + offset);
            if (!settings.noText) {
                MemoBuffer text = memo(sequence.text);
                const double textLeft = left + TextStart;
                const double textRight = canvas.pageWidth() - right;
                // The text first fills the space beside the sketch, at most the cell height. print
                // returns the height used and keeps the rest in the buffer.
                const double used = text.print(canvas, textLeft, textRight, top + offset, CellHeight);
                canvas.setYPos(top + offset + used);
                if (!text.empty()) {
                    // The rest runs under the sketch over the full width. A
                    // new page comes when its next line would cross the
                    // bottom margin.
                    const double fullLeft = left;
                    const double fullRight = canvas.pageWidth() - right;
                    // The overflow resumes 2.8 inches below the row top, just under the 2.7 inch
                    // sketch.
                    canvas.setYPos(top + offset + 2.8);
                    bool fresh = false;
                    if (canvas.yPos() + text.firstLineHeight(canvas, fullRight - fullLeft)
                        > canvas.pageHeight() - bottom) {
                        newPage(heading);
                        canvas.setYPos(top + offset);
                        fresh = true;
                    }
                    // Each pass fills the room down to the bottom margin. Any text left goes onto
                    // a new page, starting from the page's body top.
                    while (true) {
                        double room = canvas.pageHeight() - bottom - canvas.yPos();
                        const double printed = text.print(canvas, fullLeft, fullRight, canvas.yPos(), room, fresh);
                        canvas.setYPos(canvas.yPos() + printed);
                        if (text.empty())
                            break;
                        newPage(heading);
                        canvas.setYPos(top + offset);
                        fresh = true;
                    }
                }
            }
            canvas.setFont(Arial, 10);
            canvas.newLine();
            const bool pageInRow = canvas.pageCount() != pageAtRow;
            offset = canvas.yPos() - top;
            // Without a page break, the next row starts at least 0.15 inch below the cell, even
            // after short text. For example, a row at offset 1.0 with two lines of text goes on at
            // 3.85.
            if (offset < rowStart + CellHeight && !pageInRow)
                offset = rowStart + CellHeight + 0.15;
        }
    }
    progress.advance(count, count);
    return {};
}

// --- columns layout ----------------------------------------------------------------

ExportError PlayReport::columns()
{
    const int count = plays.count();
    const int n = settings.columns;
    const ColumnSizes sizes = ColumnImageSize(n, settings.header);
    const double usable = canvas.pageHeight() - top - bottom;

    PlaySnapshot snapshot;
    Play play;
    // -1 makes loadNext load the first play.
    int loaded = -1;
    QString lastCategory;
    QString lastNamed;
    bool firstRow = true;
    bool pageAlreadyStarted = false;

    // The plays are walked in order; a row takes up to n sequences.
    int p = 0;
    int s = 0;
    // Moves p past plays whose sequences are used up, loading each play once (guarded by loaded)
    // and resetting s. It breaks pages before a play as the settings ask. It returns false only on
    // cancel and leaves p at count when all plays are done.
    auto loadNext = [&]() -> bool {
        while (p < count) {
            if (loaded != p) {
                if (!loadPlay(p, snapshot, play))
                    return false;
                loaded = p;
                s = 0;
                const QString heading = play.key.category;
                const bool contentsEnds = p == 0 && settings.contents;
                const bool fresh = startsOnNewPage(p, lastCategory);
                // pageAlreadyStarted stops a second new page when one was just opened after a row
                // with text.
                if ((contentsEnds || (fresh && !firstRow)) && !pageAlreadyStarted) {
                    newPage(heading);
                    pageAlreadyStarted = true;
                }
                // A play begins where its first sketch is drawn; one without
                // sequences where it would have been.
                if (play.sequences.isEmpty())
                    pageNumbers.append(pageCounter + 1);
            }
            // A play with no sequences falls through and p moves on to the next play.
            if (s < play.sequences.size())
                return true;
            ++p;
        }
        return true;
    };

    // A row may hold sequences of several plays: each sketch is drawn while
    // its play is the one loaded.
    while (true) {
        if (!loadNext())
            return ExportError::cancelled();
        if (p >= count)
            break;
        // A new row must fit; otherwise it goes on the next page.
        if (!firstRow && !pageAlreadyStarted && usable < offset + sizes.imageHeight + 0.25)
            newPage(play.key.category);
        // The flag covers only this row; it is set again wherever a page is opened ahead of the
        // next row.
        pageAlreadyStarted = false;
        firstRow = false;

        const double rowOffset = offset;
        std::vector<MemoBuffer> texts;
        QList<int> textColumns;
        // The row keeps a line for play names when any of its columns will
        // carry one: its first play was not named yet, or another play
        // begins within the row.
        const bool startsPlay = play.key.name != lastNamed
            || (!settings.playNewPage && play.sequences.size() - s < n && p + 1 < count);
        double imageTop = top + rowOffset;
        // The name line is reserved across the whole row, so all images in the row start at the
        // same height.
        if (!settings.hidePlayName && startsPlay) {
            canvas.setFont(Arial, 10);
            canvas.setYPos(top + rowOffset);
            canvas.newLine();
            imageTop = canvas.yPos() + 0.02;
        }
        QList<QString> cellTexts;
        int column = 0;
        // Sequences are taken across plays until the row has n columns or the plays run out.
        while (column < n && p < count) {
            if (!loadNext())
                return ExportError::cancelled();
            if (p >= count)
                break;
            // With a new page per play, a row stops at a play's first sequence unless that
            // sequence opens the row.
            if (column > 0 && s == 0 && settings.playNewPage)
                break; // the row ends before another play
            const Sequence &sequence = play.sequences.at(s);
            if (!settings.hidePlayName && play.key.name != lastNamed) {
                canvas.clearTabs();
                canvas.setTab(sizes.columnX(column), Justify::Left, sizes.columnWidth);
                canvas.setFont(Arial, 10);
                canvas.setBold(true);
                canvas.setYPos(top + rowOffset);
                canvas.printTab(play.key.name);
                canvas.setBold(false);
                lastNamed = play.key.name;
            }
            // A play's start page is recorded when its first sketch is drawn.
            if (s == 0)
                pageNumbers.append(pageCounter + 1);
            drawSketch(snapshot, sequence.number,
                       QRectF(sizes.imageX(column), imageTop, sizes.imageWidth, sizes.imageHeight));
            cellTexts.append(sequence.text);
            textColumns.append(column);
            ++s;
            ++column;
        }
        // offset moves 0.1 inch below the images, where the row's texts begin.
        offset = imageTop - top + sizes.imageHeight + 0.1;

        if (settings.noText) {
            canvas.setYPos(top + offset);
            const bool more = loadNext() && p < count;
            if (more && usable < offset + sizes.imageHeight + 0.25) {
                newPage(play.key.category);
                pageAlreadyStarted = true;
            }
            continue;
        }

        for (const QString &text : std::as_const(cellTexts))
            texts.push_back(memo(text));
        double lowest = top + offset;
        QList<double> ends(qsizetype(texts.size()), top + offset);
        // Each text first gets the room under its own column, down to 0.3 inch above the usable
        // height.
        for (int i = 0; i < int(texts.size()); ++i) {
            const double x = sizes.imageX(textColumns.at(i));
            const double used = texts[i].print(canvas, x, x + sizes.columnWidth, top + offset,
                                               usable - offset - 0.3);
            ends[i] = top + offset + used;
            lowest = std::max(lowest, ends[i]);
        }
        auto anyLeft = [&] {
            return std::any_of(texts.begin(), texts.end(), [](const MemoBuffer &m) { return !m.empty(); });
        };
        // While any column still has text, all columns go on together at the top of a new page;
        // lowest tracks the deepest column.
        while (anyLeft()) {
            newPage(play.key.category);
            const double from = top + offset;
            lowest = from;
            for (int i = 0; i < int(texts.size()); ++i) {
                if (texts[i].empty())
                    continue;
                const double x = sizes.imageX(textColumns.at(i));
                const double used = texts[i].print(canvas, x, x + sizes.columnWidth, from,
                                                   canvas.pageHeight() - bottom - from, true);
                lowest = std::max(lowest, from + used);
            }
        }
        // The position is left below the deepest text of the row.
        canvas.setYPos(lowest);
        // After a row with text the next row starts on a new page.
        if (!loadNext())
            return ExportError::cancelled();
        if (p < count) {
            newPage(play.key.category);
            pageAlreadyStarted = true;
        }
    }
    // Completion is reported once after the last row.
    progress.advance(count, count);
    return {};
}

// --- newspaper layout --------------------------------------------------------------

ExportError PlayReport::newspaper()
{
    const int count = plays.count();
    const int n = settings.columns;
    const ColumnSizes sizes = ColumnImageSize(n, settings.header);
    PlaySnapshot snapshot;
    Play play;
    QString lastCategory;
    int column = 0;
    double bodyOffset = offset; // where every column of the page starts
    bool columnFresh = true;

    // Moves to the next column, or to a new page and column 0 after the last column. Either way,
    // the column restarts at the page's body top.
    auto nextColumn = [&](const QString &heading) {
        ++column;
        if (column >= n) {
            newPage(heading);
            column = 0;
        }
        offset = bodyOffset;
        columnFresh = true;
    };

    for (int p = 0; p < count; ++p) {
        if (!loadPlay(p, snapshot, play))
            return ExportError::cancelled();
        const QString heading = play.key.category;
        bool contentsEnds = p == 0 && settings.contents;
        if (contentsEnds || startsOnNewPage(p, lastCategory)) {
            newPage(heading);
            bodyOffset = offset;
            column = 0;
            columnFresh = true;
        }
        // The body top of the first page is taken after the first play's header or page break.
        if (p == 0)
            bodyOffset = offset;
        const double nameRoom = settings.hidePlayName ? 0 : 0.3;
        // A play without sequences records the current page as its start.
        if (play.sequences.isEmpty())
            pageNumbers.append(pageCounter + 1);

        for (int s = 0; s < play.sequences.size(); ++s) {
            const Sequence &sequence = play.sequences.at(s);
            // A sketch needs its image height plus 0.3 inch, and a play's first sketch needs 0.3
            // more for the name. Neither a fresh column nor the report's very first sketch moves
            // on.
            const double need = sizes.imageHeight + 0.3 + (s == 0 ? nameRoom : 0);
            if (!columnFresh && !(p == 0 && s == 0) && canvas.pageHeight() - bottom < top + offset + need)
                nextColumn(heading);
            const double x = sizes.columnX(column);
            if (s == 0 && !settings.hidePlayName) {
                canvas.clearTabs();
                canvas.setTab(x, Justify::Left, canvas.pageWidth() - right - x);
                canvas.setFont(Arial, 10);
                canvas.setBold(true);
                canvas.setYPos(top + offset);
                canvas.printTab(play.key.name);
                canvas.setBold(false);
                canvas.newLine();
                offset = canvas.yPos() - top + 0.02;
            }
            if (s == 0)
                pageNumbers.append(pageCounter + 1);
            drawSketch(snapshot, sequence.number,
                       QRectF(sizes.imageX(column), top + offset, sizes.imageWidth, sizes.imageHeight));
            // The text starts 0.1 inch below the image.
            offset += sizes.imageHeight + 0.1;
            columnFresh = false;
            // With less than 0.3 inch left after the image, the text starts in the next column.
            if (canvas.pageHeight() - bottom <= top + offset + 0.3)
                nextColumn(heading);
            if (!settings.noText) {
                MemoBuffer text = memo(sequence.text);
                while (true) {
                    const double tx = sizes.imageX(column);
                    const double from = top + offset;
                    // The room runs down to 0.3 inch above the bottom margin.
                    const double room = canvas.pageHeight() - top - bottom - offset - 0.3;
                    const double used = text.print(canvas, tx, tx + sizes.columnWidth, from, room, columnFresh);
                    canvas.setYPos(from + used);
                    // columnFresh stays set until something has printed in this column.
                    if (used > 0)
                        columnFresh = false;
                    if (text.empty())
                        break;
                    // Text that does not fit continues at the top of the next column, or of a new
                    // page.
                    nextColumn(heading);
                }
            } else {
                canvas.setYPos(top + offset);
            }
            canvas.setFont(Arial, 10);
            canvas.newLine();
            // The next sketch follows one line below the end of the text.
            offset = canvas.yPos() - top;
        }
    }
    // Completion is reported after the last play.
    progress.advance(count, count);
    return {};
}
