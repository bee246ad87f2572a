/*
 * Builds and prints the older print window's report in two steps. fillOlderPrintTable walks the
 * plays and turns each sequence that is not animation-only into a work-table row holding its page
 * number, its text and its rendered sketch. printOlderReport then lays those rows out a fixed
 * number per page on a ReportCanvas. Both steps take their rows per page from rowsPerPage. So the
 * Pagenr stored in a row matches the page the printer puts it on when both steps use the same
 * layout. OlderPrintTable keeps rows in the order they were added and refuses a repeated category,
 * play and sequence.
 */
#include "print/olderprint.h"

#include "print/memobuffer.h"
#include "print/printchoices.h"
#include "render/renderer.h"
#include "store/playsnapshot.h"

#include <QFileInfo>

// The rows layout stacks three sketch cells, columns sets two side by side, and full page gives
// one. The trailing return covers a value outside the three cases.
int OlderPrintSettings::rowsPerPage(Layout layout)
{
    switch (layout) {
    case Layout::Rows: return 3;
    case Layout::Columns: return 2;
    case Layout::FullPage: return 1;
    }
    return 1;
}

// Only the rows layout depends on the paper: 9 points on A4 and 8 on Letter. Columns gives 10 and
// full page gives 8.
int OlderPrintSettings::presetFontSize(Layout layout, bool a4)
{
    switch (layout) {
    case Layout::Rows: return a4 ? 9 : 8;
    case Layout::Columns: return 10;
    case Layout::FullPage: return 8;
    }
    return 9;
}

// This is a linear scan over every stored row, so filling n rows costs on the order of n²
// comparisons. The key comparison is exact and case-sensitive on the full strings.
bool OlderPrintTable::add(OlderPrintRow row)
{
    for (const OlderPrintRow &existing : std::as_const(table)) {
        if (existing.Category == row.Category && existing.Drillname == row.Drillname
            && existing.Sequence == row.Sequence)
            return false;
    }
    // Rows are appended at the end, so the table keeps the order in which plays and sequences were
    // visited.
    table.append(std::move(row));
    return true;
}

ExportError fillOlderPrintTable(ReportPlays &plays, const OlderPrintSettings &settings, OlderPrintTable &table,
                                ExportProgress &progress)
{
    const int perPage = OlderPrintSettings::rowsPerPage(settings.layout);
    // A preview always draws at zoom 1. Otherwise the quality is clamped into 1..5, so a stored 7
    // becomes 5 and a 0 becomes 1.
    const int zoom = settings.preview ? 1 : std::clamp(settings.quality, 1, 5);
    // Counts only the rows the table accepted, so a duplicate does not advance the page numbering.
    int written = 0;
    for (int p = 0; p < plays.count(); ++p) {
        // Progress is reported before the cancel check, so the bar shows play p of the total even
        // on the play where the run stops.
        progress.advance(p, plays.count());
        if (progress.cancelled())
            return ExportError::cancelled();
        PlaySnapshot play;
        const PlayListEntry key = plays.key(p);
        // A play that fails to load is skipped silently: its key was read, but no rows come from
        // it.
        if (!plays.load(p, play))
            continue;
        QList<SequenceRow> sequences = play.tables.sequences;
        // The stable sort keeps sequences with equal numbers in their stored order.
        std::stable_sort(sequences.begin(), sequences.end(),
                         [](const SequenceRow &a, const SequenceRow &b) { return a.Sequence < b.Sequence; });
        // One render context serves every sketch of this play.
        RenderContext context(play.data, settings.programFolder);
        for (const SequenceRow &sequence : std::as_const(sequences)) {
            if (sequence.Animationonly)
                continue;
            OlderPrintRow row;
            row.Category = key.category;
            row.Drillname = key.name;
            row.Sequence = sequence.Sequence;
            // Example with the rows layout (3 per page): written values 0, 1 and 2 give page 1,
            // and 3 gives page 2.
            row.Pagenr = written / perPage + 1;
            row.Drawingnr = sequence.Drawingnr;
            // Text meant for size 10 is kept as stored; any other size goes through ResizeFont.
            row.Text = settings.fontSize == 10 ? sequence.Text : ResizeFont(sequence.Text, settings.fontSize);
            getimage(row.Image, zoom, sequence.Sequence, context);
            // The row is moved into add. A rejected duplicate is dropped and not counted.
            if (table.add(std::move(row)))
                ++written;
        }
    }
    // Reports completion explicitly, because the last advance in the loop was for index count-1.
    progress.advance(plays.count(), plays.count());
    // A default ExportError stands for success.
    return {};
}

namespace {

const QString Arial = QStringLiteral("Arial");

// Draws the optional logo, the right-aligned header text and a rule, and leaves the y position
// just under the rule for the body. The logo is drawn only when logoFile names an existing file.
// With the logo, the text moves down 0.5 inch and the rule 0.5 inch to clear the picture.
void printPageHeader(ReportCanvas &canvas, const OlderPrintSettings &settings, double left, double right,
                     double top)
{
    const bool logo = !settings.logoFile.isEmpty() && QFileInfo(settings.logoFile).isFile();
    if (logo)
        canvas.stretchDraw(QRectF(left, top, 1.0236, 0.7087), QImage(settings.logoFile));
    canvas.setFont(Arial, 13);
    canvas.setBold(true);
    canvas.setYPos(logo ? top + 0.5 : top);
    canvas.clearTabs();
    canvas.setTab(left, ReportCanvas::Justify::Right, canvas.pageWidth() - left - right);
    // The header text is cut to MaxHeader (15) characters.
    canvas.printTab(settings.headerText.left(OlderPrintSettings::MaxHeader));
    canvas.setBold(false);
    // The rule sits 0.23 inch below top without a logo and 0.73 inch with one; the body starts 0.1
    // inch lower.
    const double rule = top + (logo ? 0.73 : 0.23);
    canvas.line(left, rule, canvas.pageWidth() - right, rule);
    canvas.setYPos(rule + 0.1);
}

} // namespace

ExportError printOlderReport(ReportCanvas &canvas, const OlderPrintTable &table, const OlderPrintSettings &settings)
{
    const double left = 0.75, right = 0.5, top = 0.5, bottom = 0.6;
    const int perPage = OlderPrintSettings::rowsPerPage(settings.layout);
    const QList<OlderPrintRow> &rows = table.rows();
    // Ceiling division with a minimum of one page. Seven rows in the rows layout give (7+2)/3 = 3
    // pages, and an empty table still prints one page with its header and number.
    const int pageCount = std::max(1, int((rows.size() + perPage - 1) / perPage));
    for (int page = 0; page < pageCount; ++page) {
        // The canvas starts on its first page, so a new page is opened only from the second page
        // on.
        if (page > 0)
            canvas.newPage();
        printPageHeader(canvas, settings, left, right, top);
        const double bodyTop = canvas.yPos();
        // The body stops 0.3 inch above the bottom margin, which keeps the page-number line clear.
        const double bodyBottom = canvas.pageHeight() - bottom - 0.3;
        const double width = canvas.pageWidth() - left - right;
        // Only the rows layout splits the body height into three stacked cells. Columns and full
        // page use the whole body height for one band.
        const double cellHeight = (bodyBottom - bodyTop) / (settings.layout == OlderPrintSettings::Layout::Rows ? 3 : 1);
        for (int i = 0; i < perPage; ++i) {
            const int index = page * perPage + i;
            if (index >= rows.size())
                break;
            const OlderPrintRow &row = rows.at(index);
            QRectF image;
            double textLeft = 0, textRight = 0, textTop = 0, textHeight = 0;
            switch (settings.layout) {
            case OlderPrintSettings::Layout::Rows: {
                const double y = bodyTop + i * cellHeight;
                // The image height is the cell height less 0.4, capped at 2.7 inches, and the
                // width follows the 289:361 sketch shape. For example, h = 2.7 gives a width of
                // about 2.16.
                const double h = std::min(cellHeight - 0.4, 2.7);
                image = QRectF(left, y + 0.25, h * 289 / 361, h);
                textLeft = left + image.width() + 0.2;
                textRight = canvas.pageWidth() - right;
                textTop = y + 0.25;
                textHeight = cellHeight - 0.35;
                break;
            }
            case OlderPrintSettings::Layout::Columns: {
                // Two columns with a 0.3 inch gutter. The image fills the column width and its
                // height follows 361:289, with the text below it.
                const double columnWidth = (width - 0.3) / 2;
                const double x = left + i * (columnWidth + 0.3);
                image = QRectF(x, bodyTop + 0.25, columnWidth, columnWidth * 361 / 289);
                textLeft = x;
                textRight = x + columnWidth;
                textTop = image.bottom() + 0.15;
                textHeight = bodyBottom - textTop;
                break;
            }
            case OlderPrintSettings::Layout::FullPage: {
                // The image takes at most 60% of the body height and no more than the full width
                // allows. It is centred horizontally, with the text below it across the full
                // width.
                const double h = std::min((bodyBottom - bodyTop) * 0.6, width * 361 / 289);
                const double w = h * 289 / 361;
                image = QRectF(left + (width - w) / 2, bodyTop + 0.25, w, h);
                textLeft = left;
                textRight = canvas.pageWidth() - right;
                textTop = image.bottom() + 0.15;
                textHeight = bodyBottom - textTop;
                break;
            }
            }
            // The play and sequence above each cell.
            canvas.setFont(Arial, 10);
            canvas.setBold(true);
            canvas.clearTabs();
            canvas.setTab(image.left(), ReportCanvas::Justify::Left, textRight - image.left());
            // The title line goes 0.2 inch above the image, inside the 0.25 inch gap left above
            // every image.
            canvas.setYPos(image.top() - 0.2);
            canvas.printTab(row.Drillname + QStringLiteral(" - ") + QString::number(row.Sequence));
            canvas.setBold(false);
            canvas.stretchDraw(image, row.Image);
            // The templates print what fits in the cell.
            MemoBuffer text = MemoBuffer::fromSequenceText(row.Text);
            text.print(canvas, textLeft, textRight, textTop, textHeight, true);
        }
        // The page number is printed right-aligned across the text width, on the bottom margin
        // line.
        canvas.setFont(Arial, 10);
        canvas.setYPos(canvas.pageHeight() - bottom);
        canvas.clearTabs();
        canvas.setTab(left, ReportCanvas::Justify::Right, canvas.pageWidth() - left - right);
        canvas.printTab(QString::number(page + 1));
    }
    return {};
}
