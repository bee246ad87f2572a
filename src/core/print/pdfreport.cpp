/*
 * Turns plays into PDF bytes. FolderPlays and SnapshotPlays give a report its plays, either from
 * play files in a data folder or from one snapshot already in memory. categoryPdfSettings and
 * playListPdfSettings build the report options from stored parameters, and PdfReportExporter runs
 * a PlayReport on a QPdfWriter. When a contents page is wanted, the report runs twice, and the
 * exporter's page-number list is the state the two runs share. The first run goes into a discarded
 * buffer with blank sketches and records where each play starts, and the second run prints those
 * pages in its contents. The finished PDF gets a subject through an appended update before it
 * reaches the device, and exportPdf joins these steps for the export window.
 */
#include "print/pdfreport.h"

#include "store/datamodule.h"
#include "store/playfolder.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>

// --- plays ---------------------------------------------------------------------------

FolderPlays::FolderPlays(const QString &dataFolder, const QList<PlayRow> &index, QList<PlayListEntry> keys,
                         QList<ParamRow> settings)
    : folder(dataFolder), keys(std::move(keys)), settings(std::move(settings))
{
    // PlayFolder supplies only the fallback path for keys that the index does not list.
    const PlayFolder plays(folder);
    for (const PlayListEntry &key : std::as_const(this->keys)) {
        QString path;
        // The index lookup ignores case on both category and play name, and the first matching row
        // wins.
        for (const PlayRow &row : index) {
            if (row.Category.compare(key.category, Qt::CaseInsensitive) == 0
                && row.Drillname.compare(key.name, Qt::CaseInsensitive) == 0) {
                path = row.filePath;
                break;
            }
        }
        // paths stays parallel to keys, one entry per key, so load can use the same index for
        // both.
        paths.append(path.isEmpty() ? plays.playPath(key.category, key.name) : path);
    }
}

bool FolderPlays::load(int index, PlaySnapshot &play)
{
    // The settings are handed to the snapshot before it reads the file.
    play.useSettings(settings);
    const QString &path = paths.at(index);
    // An empty path and a failed read both give false. PlayReport then treats the play as one
    // without sequences.
    return !path.isEmpty() && play.load(path).ok();
}

// The result follows index order. An empty play name keeps every play of the category, and
// matching ignores case.
QList<PlayListEntry> FolderPlays::categoryKeys(const QList<PlayRow> &index, const QString &category,
                                               const QString &play)
{
    QList<PlayListEntry> keys;
    for (const PlayRow &row : index) {
        if (row.Category.compare(category, Qt::CaseInsensitive) != 0)
            continue;
        if (!play.isEmpty() && row.Drillname.compare(play, Qt::CaseInsensitive) != 0)
            continue;
        keys.append({row.Category, row.Drillname});
    }
    return keys;
}

// Only a reference to play is kept, so the snapshot must outlive this object.
SnapshotPlays::SnapshotPlays(const PlaySnapshot &play) : source(play) {}

PlayListEntry SnapshotPlays::key(int) const
{
    // Every index gives the same key, since there is only one play.
    return {source.header.Category, source.header.Drillname};
}

// The index is ignored, and copying the tables, header and version always reports success.
bool SnapshotPlays::load(int, PlaySnapshot &play)
{
    play.tables = source.tables;
    play.header = source.header;
    play.version = source.version;
    return true;
}

// --- settings ----------------------------------------------------------------------

QString pdfSubject()
{
    return QStringLiteral("Zozod Ezuv");
}

// onePlay turns off the contents page and the new page per play, whatever the stored keys say.
// Smoothing is clamped to 0..8 and image quality to 1..100, so a stored 0 becomes 1.
PdfSettings categoryPdfSettings(const DataModule &data, bool onePlay)
{
    PdfSettings pdf;
    ReportSettings &report = pdf.report;
    report.kind = ReportSettings::Kind::Pdf;
    report.contents = !onePlay && data.getparam(QStringLiteral("Pdfcacon")).filled;
    report.header = data.getparam(QStringLiteral("Pdfcahea")).filled;
    report.playNewPage = !onePlay && data.getparam(QStringLiteral("Pdfcapag")).filled;
    report.plainText = data.getparam(QStringLiteral("Pdfcapla")).filled;
    report.smoothing = std::clamp(data.getparam(QStringLiteral("Antiexp2")).number, 0, 8);
    pdf.includeFonts = data.getparam(QStringLiteral("Pdfcainc")).filled;
    pdf.imageQuality = std::clamp(data.getparam(QStringLiteral("Pdfcaimg")).number, 1, 100);
    return pdf;
}

PdfSettings playListPdfSettings(const DataModule &data, const QString &listTitle, const QString &fileName)
{
    PdfSettings pdf;
    ReportSettings &report = pdf.report;
    // Unlike the category export, the list PDF also reads a new page per category, and it uses the
    // trimmed list title as its heading.
    report.kind = ReportSettings::Kind::ListPdf;
    report.contents = data.getparam(QStringLiteral("Pdfqucon")).filled;
    report.header = data.getparam(QStringLiteral("Pdfquhea")).filled;
    report.categoryNewPage = data.getparam(QStringLiteral("Pdfqucap")).filled;
    report.playNewPage = data.getparam(QStringLiteral("Pdfqupag")).filled;
    report.plainText = data.getparam(QStringLiteral("Pdfqupla")).filled;
    report.smoothing = std::clamp(data.getparam(QStringLiteral("Antiexp2")).number, 0, 8);
    report.headingText = listTitle.trimmed();
    pdf.includeFonts = data.getparam(QStringLiteral("Pdfquinc")).filled;
    pdf.imageQuality = std::clamp(data.getparam(QStringLiteral("Pdfquimg")).number, 1, 100);
    pdf.title = fileName;
    return pdf;
}

// --- document information --------------------------------------------------------------

namespace {

// Each UTF-16 code unit becomes two bytes, high byte first, after the FE FF mark. For example, "A"
// gives <FEFF0041>.
QByteArray pdfString(const QString &text)
{
    // A text string in UTF-16 with its byte order mark, as hex.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex() + '>';
}

} // namespace

// Works only on the last trailer and the last startxref. From them it reads the information
// object's number, the root, the size and the previous cross-reference offset. If any of these is
// missing, or startxref comes before trailer, the PDF comes back unchanged.
QByteArray withPdfSubject(const QByteArray &pdf, const QString &subject)
{
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (trailer < 0 || startxref < trailer)
        return pdf;
    const QString tail = QString::fromLatin1(pdf.mid(trailer, startxref - trailer));
    const QRegularExpressionMatch info = QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).match(tail);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R")).match(tail);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(tail);
    const QRegularExpressionMatch previous =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(QString::fromLatin1(pdf.mid(startxref)));
    if (!info.hasMatch() || !root.hasMatch() || !size.hasMatch() || !previous.hasMatch())
        return pdf;
    const QByteArray number = info.captured(1).toLatin1();
    // The information object as it stands, to be written again with the
    // subject added.
    const QByteArray head = "\n" + number + " 0 obj";
    // The object header is searched backwards from the trailer, so the latest definition of the
    // object before it is the one found.
    const qsizetype object = pdf.lastIndexOf(head, trailer);
    if (object < 0)
        return pdf;
    const qsizetype open = pdf.indexOf("<<", object);
    const qsizetype close = pdf.indexOf("endobj", object);
    // The dictionary is closed by the last >> before endobj, so nested dictionaries among the
    // entries stay whole.
    const qsizetype last = pdf.lastIndexOf(">>", close);
    if (open < 0 || close < 0 || last < open)
        return pdf;
    // entries is the dictionary body without its outer << and >>, and it is copied unchanged into
    // the new object.
    const QByteArray entries = pdf.mid(open + 2, last - open - 2);

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out.append('\n');
    // at is the byte offset where the rewritten object starts; the new cross-reference entry
    // points there.
    const qsizetype at = out.size();
    out += number + " 0 obj\n<<" + entries + "\n/Subject " + pdfString(subject) + "\n>>\nendobj\n";
    const qsizetype xref = out.size();
    // Each cross-reference entry is exactly 20 bytes: a ten-digit offset, space, generation 00000,
    // space, n, space and newline.
    out += "xref\n" + number + " 1\n" + QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    // The new trailer repeats Size and Root and links to the old cross-reference with /Prev.
    // Readers then take the updated information object and the rest of the file as before.
    out += "trailer\n<< /Size " + size.captured(1).toLatin1() + " /Root " + root.captured(1).toLatin1()
        + " 0 R /Info " + number + " 0 R /Prev " + previous.captured(1).toLatin1() + " >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// --- exporter ----------------------------------------------------------------------------

namespace {

// The counting run and the real run share one progress bar.
class RunProgress : public ExportProgress {
public:
    // Maps each run onto one shared scale: run r of runs reports r*total+done out of runs*total.
    // For example, in the second of two runs, 3 of 10 plays shows as 13 of 20.
    RunProgress(ExportProgress &outer, int run, int runs) : outer(outer), run(run), runs(runs) {}
    void advance(int done, int total) override
    {
        outer.advance(run * total + done, runs * std::max(1, total));
    }
    bool cancelled() override { return outer.cancelled(); }

private:
    ExportProgress &outer;
    int run;
    int runs;
};

} // namespace

PdfReportExporter::PdfReportExporter(ReportPlays &plays, PdfSettings settings)
    : plays(plays), settings(std::move(settings))
{
}

ExportError PdfReportExporter::runOnce(QIODevice &device, ReportSettings report, ExportProgress &progress)
{
    // Sets 300 dpi and zero margins; the report keeps its own edges from the canvas's unprintable
    // area.
    QPdfWriter writer(&device);
    writer.setResolution(300);
    writer.setPageSize(settings.pageSize);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(settings.title);
    writer.setCreator(QStringLiteral("Quorvane"));
    ReportCanvas canvas(writer);
    if (!canvas.isActive())
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot start the PDF")};
    // Qt's writer has no quality scale: the highest quality keeps the
    // sketches exact, any lower one lets it store them as JPEG.
    canvas.setLosslessImages(settings.imageQuality >= 100);
    // numbers is passed by reference. The counting run appends to it, and the second run's
    // contents page takes from it.
    PlayReport report_(canvas, plays, std::move(report), numbers, progress);
    const ExportError error = report_.run();
    // The page count is read before end is called.
    pages = canvas.pageCount();
    // A failure in end is reported only when the report itself succeeded, so the first error is
    // the one returned.
    if (!canvas.end() && !error.failed())
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the PDF")};
    return error;
}

ExportError PdfReportExporter::write(QIODevice &device, ExportProgress &progress)
{
    // Cleared so that a second write with the same exporter does not start with old page numbers.
    numbers.clear();
    // A list-only report prints just the list, so it runs once even when a contents page is set.
    const bool twoRuns = settings.report.contents && !settings.report.listOnly;
    if (twoRuns) {
        QBuffer counting;
        counting.open(QIODevice::WriteOnly);
        ReportSettings first = settings.report;
        // With blankSketches the counting run frames each sketch instead of rendering it, while
        // the layout and therefore the page breaks stay the same.
        first.blankSketches = true;
        RunProgress runProgress(progress, 0, 2);
        // The counting buffer is discarded afterwards; only the page numbers gathered during the
        // run are kept.
        if (const ExportError error = runOnce(counting, first, runProgress); error.failed())
            return error;
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    RunProgress runProgress(progress, twoRuns ? 1 : 0, twoRuns ? 2 : 1);
    if (const ExportError error = runOnce(pdf, settings.report, runProgress); error.failed())
        return error;
    // All output goes to buffers first, so nothing reaches the device until the whole PDF is
    // finished and has its subject.
    const QByteArray bytes = withPdfSubject(pdf.data(), pdfSubject());
    // A short write counts as a failure.
    if (device.write(bytes) != bytes.size())
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the PDF: %1").arg(device.errorString())};
    return {};
}

ExportError writeMailPdf(const PlaySnapshot &play, const DataModule &settings, const QString &logoFile,
                         QIODevice &device, ExportProgress &progress)
{
    SnapshotPlays plays(play);
    // Starts from the category settings with onePlay set, so there is no contents page and no page
    // break per play.
    PdfSettings pdf = categoryPdfSettings(settings, true);
    pdf.report.kind = ReportSettings::Kind::MailPdf;
    pdf.report.logoFile = logoFile;
    pdf.report.smoothing = 0;
    pdf.includeFonts = false;
    // Quality 100 makes runOnce keep the sketches lossless.
    pdf.imageQuality = 100;
    pdf.title = play.header.Drillname;
    PdfReportExporter exporter(plays, pdf);
    return exporter.write(device, progress);
}

QString proposedPdfName(const QString &title)
{
    QString name;
    for (const QChar c : title) {
        // Characters in this set are dropped and everything else, spaces included, is kept. For
        // example, "Zone: A/B" gives "zone ab.pdf".
        if (!QStringLiteral("!#$%&()*,/:<>\\^|@").contains(c))
            name += c;
    }
    return name.toLower() + QStringLiteral(".pdf");
}

ExportError exportPdf(const PdfExportRequest &request, ExportProgress &progress)
{
    QList<PlayListEntry> keys;
    PdfSettings pdf;
    // A play list keeps its own order and settings. Otherwise the keys come from the index for one
    // category, or for one play of it.
    if (request.playList) {
        keys = request.list;
        pdf = playListPdfSettings(*request.settings, request.listTitle, request.file);
    } else {
        keys = FolderPlays::categoryKeys(*request.index, request.category, request.play);
        pdf = categoryPdfSettings(*request.settings, !request.play.isEmpty());
        // The title is the play name for a single play, otherwise the category.
        pdf.title = request.play.isEmpty() ? request.category : request.play;
    }
    // With no plays, the export stops before any file is touched.
    if (keys.isEmpty())
        return {ExportError::Kind::BadRequest, QStringLiteral("There are no plays to export")};
    pdf.report.logoFile = request.logoFile;
    pdf.report.programFolder = request.programFolder;
    // The report's category is taken from the first key.
    pdf.report.category = keys.first().category;
    FolderPlays plays(request.dataFolder, *request.index, keys, request.settings->tables().params);
    PdfReportExporter exporter(plays, pdf);
    const ExportError error = exportToFile(exporter, request.file, progress);
    if (!error.failed()) {
        // Only after success is the chosen file's folder, with a trailing slash, stored under the
        // key for a list or a category export.
        request.settings->setparam(request.playList ? QStringLiteral("Expqupdf") : QStringLiteral("Expcapdf"),
                                   QFileInfo(request.file).absolutePath() + u'/', false, 0);
    }
    return error;
}
