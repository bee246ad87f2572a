/*
 * Writes play files into a temporary book folder, exports them with the PDF report code and reads
 * the PDFs back with poppler-utils. The checks cover pages, text order, images, margins and
 * indents. write() rebuilds the folder index on every call, so plays a test adds are seen by later
 * exports in the same run. checkPageNumbers and checkContents hold the rules shared by the report
 * tests. Smaller tests cover column counts, page number lists, memo text flow, bullets, file
 * names, cancelling, and the mail and tab exports.
 */
#include "playfixture.h"
#include "popplerpeer.h"

#include "platform/clock.h"
#include "print/memobuffer.h"
#include "print/pdfreport.h"
#include "store/datamodule.h"
#include "store/playfolder.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// "Line 001 of sequence 1 ..." up to count, one paragraph each.
QString numberedLines(int count, int sequence = 1)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines += QStringLiteral("Line%1s%2 the wing swims to the post and waits for the pass").arg(i, 3, 10, QChar(u'0')).arg(sequence);
    return lines.join(QStringLiteral("\r\n"));
}

// The numbers of the "LineNNNsS" words in reading order.
QStringList lineWords(const QString &text)
{
    QStringList found;
    // Matches only the tag, so wrapping and page text between the lines do not matter. The matches
    // come in the order of the text given.
    static const QRegularExpression word(QStringLiteral("Line\\d{3}s\\d+"));
    auto it = word.globalMatch(text);
    while (it.hasNext())
        found += it.next().captured();
    return found;
}

// The same tags numberedLines writes, for comparison with lineWords.
QStringList expectedLines(int count, int sequence)
{
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words += QStringLiteral("Line%1s%2").arg(i, 3, 10, QChar(u'0')).arg(sequence);
    return words;
}

// A cancel button pressed after a number of steps.
class CancelAfter : public ExportProgress {
public:
    explicit CancelAfter(int steps) : steps(steps) {}
    void advance(int, int) override { ++seen; }
    // Counts advance calls and reports cancel once more than steps were seen: with steps 2, after
    // the third.
    bool cancelled() override { return seen > steps; }
    int steps;
    int seen = 0;
};

} // namespace

class PdfReportTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The trailing slash lets callers append "data/..." directly.
    QString folder() const { return dir.path() + QStringLiteral("/book/"); }

    void addPlay(const QString &category, const QString &name, int sequences, QMap<int, QString> texts = {},
                 QList<int> animationOnly = {})
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        play.texts = texts;
        play.animationOnly = animationOnly;
        // Plays are stored as data/<category>/<name>.dat under the book folder.
        QVERIFY(writeFile(folder() + QStringLiteral("data/") + category + u'/' + name + QStringLiteral(".dat"),
                          play.bytes()));
    }

    struct Written {
        QString path;
        int pages = 0;
        PageNumberList numbers;
    };

    // The PDF of the keys with the report settings given.
    Written write(const QList<PlayListEntry> &keys, PdfSettings pdf, const QList<ParamRow> &settings = {},
                  const QString &name = QStringLiteral("out.pdf"))
    {
        Tables index;
        DataModule data(index);
        // The index is rebuilt from the folder each time, so plays written earlier by addPlay are
        // found.
        PlayFolder(folder()).FillPlayDataset(data, QStringLiteral("1-1-2024 10:00:00"));
        PlaySnapshot holder;
        // The given parameter rows become the snapshot's settings and reach the plays through its
        // params table.
        holder.useSettings(settings);
        FolderPlays plays(folder(), index.plays, keys, holder.tables.params);
        PdfReportExporter exporter(plays, pdf);
        const QString path = dir.path() + u'/' + name;
        NoProgress progress;
        const ExportError error = exportToFile(exporter, path, progress);
        // A failed export only warns; the test then fails on its own checks of the file.
        if (error.failed())
            qWarning() << error.message;
        // The page count and play pages come from the exporter after the export, not from the
        // file.
        return {path, exporter.pageCount(), exporter.playPages()};
    }

    QList<PlayListEntry> category(const QString &name)
    {
        Tables index;
        DataModule data(index);
        PlayFolder(folder()).FillPlayDataset(data, QStringLiteral("1-1-2024 10:00:00"));
        return FolderPlays::categoryKeys(index.plays, name);
    }

    static PdfSettings categoryPdf(bool contents, ReportSettings::Layout layout = ReportSettings::Layout::Rows)
    {
        PdfSettings pdf;
        pdf.report.kind = ReportSettings::Kind::Pdf;
        pdf.report.contents = contents;
        pdf.report.layout = layout;
        pdf.title = QStringLiteral("Attack Plays");
        return pdf;
    }

    // Every page carries its number as the last thing on it, the last page
    // the footer beside it.
    static void checkPageNumbers(const QString &pdf)
    {
        const int pages = Poppler::pages(pdf);
        QVERIFY(pages > 0);
        for (int page = 1; page <= pages; ++page) {
            const QString last = Poppler::lastLine(Poppler::pageText(pdf, page));
            QVERIFY2(last.endsWith(QString::number(page)), qPrintable(QStringLiteral("page %1 ends with: %2").arg(page).arg(last)));
            // The footer may begin the last line only on the last page.
            QCOMPARE(last.startsWith(QStringLiteral("Created with Quorvane from")), page == pages);
        }
    }

    // Each contents entry names the page on which its play's name first
    // appears after the contents.
    static void checkContents(const QString &pdf, const QStringList &plays)
    {
        const QString contents = Poppler::pageText(pdf, 1);
        QVERIFY2(contents.contains(QStringLiteral("Contents")), qPrintable(contents));
        const int pages = Poppler::pages(pdf);
        for (const QString &play : plays) {
            // An entry is the play name, then white space, then a number ending its line.
            const QRegularExpression entry(QRegularExpression::escape(play) + QStringLiteral("\\s+(\\d+)\\s*$"),
                                           QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = entry.match(contents);
            QVERIFY2(match.hasMatch(), qPrintable(play + QStringLiteral(" not in ") + contents));
            int first = 0;
            // The search starts at page 2, after the contents, and stops at the first page naming
            // the play.
            for (int page = 2; page <= pages && first == 0; ++page) {
                if (Poppler::pageText(pdf, page).contains(play))
                    first = page;
            }
            QCOMPARE(match.captured(1).toInt(), first);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are not installed");
        // Long Story holds 120 numbered lines on sequence 1. Both sequences of Only Moving are for
        // animation only, and Zone Press sits in a second category.
        addPlay(QStringLiteral("Attack Plays"), QStringLiteral("Counter Swim"), 5);
        addPlay(QStringLiteral("Attack Plays"), QStringLiteral("Long Story"), 2, {{1, numberedLines(120, 1)}});
        addPlay(QStringLiteral("Attack Plays"), QStringLiteral("Only Moving"), 2, {}, {1, 2});
        addPlay(QStringLiteral("Attack Plays"), QStringLiteral("Wide Pass"), 3);
        addPlay(QStringLiteral("Defence"), QStringLiteral("Zone Press"), 2);
    }

    void columnCountsAreWholeAndBounded_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("columns");
        // Below 1, negative or NaN gives 1, and above the maximum gives the maximum. Fractions are
        // cut down, so 2.7 gives 2. Even a maximum of 0 still yields one column.
        QTest::newRow("zero") << 0.0 << 4 << 1;
        QTest::newRow("fraction") << 0.5 << 4 << 1;
        QTest::newRow("negative") << -3.0 << 4 << 1;
        QTest::newRow("not a number") << qQNaN() << 4 << 1;
        QTest::newRow("above the maximum") << 9.0 << 4 << 4;
        QTest::newRow("whole part") << 2.7 << 4 << 2;
        QTest::newRow("no room at all") << 3.0 << 0 << 1;
    }
    void columnCountsAreWholeAndBounded()
    {
        QFETCH(double, asked);
        QFETCH(int, maximum);
        QFETCH(int, columns);
        QCOMPARE(clampColumns(asked, maximum), columns);
    }

    void maxColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("leftEdge");
        QTest::addColumn<double>("rightEdge");
        QTest::addColumn<int>("columns");
        QTest::newRow("Letter") << 8.5 << 0.0 << 0.0 << 4;   // 7.25 / 2 = 3.6
        QTest::newRow("A4 with wide edges") << 8.27 << 1.2 << 1.0 << 3; // 6.07 / 2 = 3.0
        // 16.54 inches wide allows 7 columns; a 2-inch page still gets 1.
        QTest::newRow("A3 landscape") << 16.54 << 0.0 << 0.0 << 7;
        QTest::newRow("narrow") << 2.0 << 0.0 << 0.0 << 1;
    }
    void maxColumns()
    {
        QFETCH(double, width);
        QFETCH(double, leftEdge);
        QFETCH(double, rightEdge);
        QFETCH(int, columns);
        QCOMPARE(MaxColumns(width, leftEdge, rightEdge), columns);
    }

    void pageNumberListIsReadFromTheFront()
    {
        PageNumberList list;
        list.append(2);
        list.append(13);
        // Each number is written followed by '*'. takeFront returns them first in, first out, and
        // 0 once the list is empty.
        QCOMPARE(list.text(), QStringLiteral("2*13*"));
        QCOMPARE(list.takeFront(), 2);
        QCOMPARE(list.takeFront(), 13);
        QVERIFY(list.isEmpty());
        QCOMPARE(list.takeFront(), 0);
    }

    // A text flowed over several short columns of a PDF comes out whole:
    // every line once, in order.
    void memoContinuesWithoutLosingOrRepeating()
    {
        const QString path = dir.path() + QStringLiteral("/memo.pdf");
        {
            QPdfWriter writer(path);
            // 300 dpi with no page margins.
            writer.setResolution(300);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            ReportCanvas canvas(writer);
            MemoBuffer memo = MemoBuffer::fromPlainText(numberedLines(90).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            // Narrow, then wide, then narrow again: the line breaks change
            // with the width, the text does not.
            const double widths[] = {2.0, 6.0, 3.0};
            // Stops the loop if the memo never runs empty.
            int guard = 0;
            for (int i = 0; !memo.empty(); ++i) {
                QVERIFY(++guard < 100);
                // A new page before every print but the first.
                if (i > 0)
                    canvas.newPage();
                memo.print(canvas, 1.0, 1.0 + widths[i % 3], 1.0, 3.0, true);
            }
            QVERIFY(canvas.end());
        }
        QString all;
        for (int page = 1; page <= Poppler::pages(path); ++page)
            all += Poppler::pageText(path, page);
        // The text of all pages together must hold the 90 tags once each, in order.
        QCOMPARE(lineWords(all), expectedLines(90, 1));
    }

    // A line taller than the room given is put on a fresh page all the same
    // and the text ends.
    void lineTallerThanThePageStillEnds()
    {
        QPdfWriter writer(dir.path() + QStringLiteral("/tall.pdf"));
        writer.setResolution(300);
        ReportCanvas canvas(writer);
        // RTF sizes are in half-points, so \fs1400 is a 700-point letter, far taller than the room
        // given.
        MemoBuffer memo = MemoBuffer::fromSequenceText(
            QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs1400 I\\par\\fs20 small\\par}"));
        QVERIFY(!memo.empty());
        // Waiting for more room never helps: nothing fits a normal page.
        QCOMPARE(memo.print(canvas, 1, 7, 1, 9.5, false), 0.0);
        int pages = 0;
        // Forced prints until the memo is empty: the loop allows at most 4, and the test expects
        // at most 2.
        while (!memo.empty()) {
            QVERIFY(++pages < 5);
            memo.print(canvas, 1, 7, 1, 9.5, true);
        }
        QVERIFY(pages <= 2);
        canvas.end();
    }

    // A text line taller than any page does not keep a layout starting
    // pages: it is printed once on a fresh page or column and the report ends.
    void tallLineInEveryLayout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("rows") << int(ReportSettings::Layout::Rows);
        QTest::newRow("columns") << int(ReportSettings::Layout::Columns);
        QTest::newRow("newspaper") << int(ReportSettings::Layout::Newspaper);
    }
    void tallLineInEveryLayout()
    {
        QFETCH(int, layout);
        // Giant's first sequence holds the 700-point line, then "after". addPlay rewrites the same
        // file on each data row.
        addPlay(QStringLiteral("Tall"), QStringLiteral("Giant"), 2,
                {{1, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs1400 I\\par\\fs20 after\\par}")}});
        const Written pdf = write({{QStringLiteral("Tall"), QStringLiteral("Giant")}},
                                  categoryPdf(false, ReportSettings::Layout(layout)));
        // At least the tall page plus one more, and a bounded count shows the layout did not keep
        // starting pages.
        QVERIFY(pdf.pages >= 2);
        QVERIFY(pdf.pages <= 6);
        QString all;
        for (int page = 1; page <= pdf.pages; ++page)
            all += Poppler::pageText(pdf.path, page);
        // The text after the tall line and the second sequence are each printed exactly once.
        QCOMPARE(all.count(QStringLiteral("after")), 1);
        QCOMPARE(all.count(QStringLiteral("Sequence 2")), 1);
        checkPageNumbers(pdf.path);
    }

    void categoryPdfWithContents()
    {
        const Written pdf = write(category(QStringLiteral("Attack Plays")), categoryPdf(true));
        QCOMPARE(Poppler::pages(pdf.path), pdf.pages);
        QVERIFY(pdf.pages >= 4);
        // 595 x 842 points is A4.
        QVERIFY2(Poppler::info(pdf.path, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842")),
                 qPrintable(Poppler::info(pdf.path, QStringLiteral("Page size"))));
        QCOMPARE(Poppler::info(pdf.path, QStringLiteral("Title")), QStringLiteral("Attack Plays"));
        QCOMPARE(Poppler::info(pdf.path, QStringLiteral("Subject")), pdfSubject());
        checkPageNumbers(pdf.path);
        checkContents(pdf.path, {QStringLiteral("Counter Swim"), QStringLiteral("Long Story"),
                                 QStringLiteral("Wide Pass")});
        // The sketches at zoom 2, one per sequence not for animation only.
        const QList<Poppler::Image> images = Poppler::images(pdf.path);
        // 10 = Counter Swim 5 + Long Story 2 + Wide Pass 3; Only Moving adds none.
        QCOMPARE(images.size(), 5 + 2 + 3);
        for (const Poppler::Image &image : images) {
            // Every sketch is 578 × 722 pixels.
            QCOMPARE(image.width, 578);
            QCOMPARE(image.height, 722);
        }
        // The heading of every page is the category.
        for (int page = 1; page <= pdf.pages; ++page)
            QVERIFY(Poppler::pageText(pdf.path, page).contains(QStringLiteral("Attack Plays")));
    }

    // The long text continues under the sketch and on the next pages: every
    // line once, in order, and none below the bottom margin.
    void longTextStaysInsideThePage_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("rows") << int(ReportSettings::Layout::Rows);
        QTest::newRow("columns") << int(ReportSettings::Layout::Columns);
        QTest::newRow("newspaper") << int(ReportSettings::Layout::Newspaper);
    }
    void longTextStaysInsideThePage()
    {
        QFETCH(int, layout);
        const Written pdf = write({{QStringLiteral("Attack Plays"), QStringLiteral("Long Story")}},
                                  categoryPdf(false, ReportSettings::Layout(layout)));
        QVERIFY(pdf.pages >= 2);
        // rawText keeps content order, so this checks the flow of all 120 lines across pages.
        QCOMPARE(lineWords(Poppler::rawText(pdf.path)), expectedLines(120, 1));
        // A half inch plus 0.1 inch, in points: 0.6 × 72 = 43.2. No line tag may end below 841.9 −
        // 43.2 = 798.7.
        const double bottomMargin = (0.5 + 0.1) * 72;
        for (const Poppler::Word &word : Poppler::words(pdf.path)) {
            if (word.text.startsWith(QStringLiteral("Line")))
                QVERIFY2(word.yMax <= 841.9 - bottomMargin, qPrintable(word.text));
        }
        checkPageNumbers(pdf.path);
    }

    void layoutsPrintEverySequenceOnce_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("contents");
        QTest::addColumn<int>("columns");
        QTest::newRow("rows") << int(ReportSettings::Layout::Rows) << false << 2;
        QTest::newRow("rows, contents") << int(ReportSettings::Layout::Rows) << true << 2;
        QTest::newRow("columns, contents") << int(ReportSettings::Layout::Columns) << true << 2;
        QTest::newRow("three columns") << int(ReportSettings::Layout::Columns) << false << 3;
        // A column count of 0 must still print everything.
        QTest::newRow("no columns") << int(ReportSettings::Layout::Columns) << false << 0;
        QTest::newRow("newspaper, contents") << int(ReportSettings::Layout::Newspaper) << true << 2;
    }
    void layoutsPrintEverySequenceOnce()
    {
        QFETCH(int, layout);
        QFETCH(bool, contents);
        QFETCH(int, columns);
        PdfSettings settings = categoryPdf(contents, ReportSettings::Layout(layout));
        settings.report.columns = columns;
        const Written pdf = write(category(QStringLiteral("Attack Plays")), settings);
        QString all;
        for (int page = 1; page <= pdf.pages; ++page)
            all += Poppler::pageText(pdf.path, page);
        for (int s = 1; s <= 5; ++s)
            QCOMPARE(all.count(QStringLiteral("Sequence %1").arg(s)), s == 2 ? 3 : s <= 3 ? 2 : 1);
        QCOMPARE(lineWords(Poppler::rawText(pdf.path)), expectedLines(120, 1));
        // Layout and column count never change the number of sketches.
        QCOMPARE(Poppler::images(pdf.path).size(), 10);
        checkPageNumbers(pdf.path);
        if (contents)
            checkContents(pdf.path, {QStringLiteral("Counter Swim"), QStringLiteral("Long Story"),
                                     QStringLiteral("Wide Pass")});
    }

    void smoothedSketchesAreDrawnAtFullSize()
    {
        const Written pdf = write({{QStringLiteral("Defence"), QStringLiteral("Zone Press")}},
                                  [] {
                                      PdfSettings settings = categoryPdf(false);
                                      settings.report.smoothing = 2;
                                      return settings;
                                  }());
        const QList<Poppler::Image> images = Poppler::images(pdf.path);
        QCOMPARE(images.size(), 2);
        // With smoothing 2 the sketch is expected at 289 × 361, half the 578 × 722 of the category
        // test.
        QCOMPARE(images.first().width, 289);
        QCOMPARE(images.first().height, 361);
    }

    void bulletListsPrintBulletCharacters()
    {
        const QString rtf = QStringLiteral(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs20 Drill steps\\par\r\n"
            "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Swim fast\\par\r\n"
            "{\\pntext\\f1\\'B7\\tab}Pass early\\par\r\n"
            "}");
        addPlay(QStringLiteral("Bullets"), QStringLiteral("Listed"), 1, {{1, rtf}});
        // rewriteBullets must drop the RTF bullet-level word \pnlvlblt.
        QVERIFY(!rewriteBullets(rtf).contains(QStringLiteral("\\pnlvlblt")));
        const Written pdf = write({{QStringLiteral("Bullets"), QStringLiteral("Listed")}}, categoryPdf(false));
        const QString text = Poppler::pageText(pdf.path, 1);
        // One U+2022 for each of the two list items, and no U+00B7 left from the Symbol-font
        // marker \'B7.
        QCOMPARE(text.count(QChar(0x2022)), 2);
        QVERIFY(text.contains(QStringLiteral("Swim fast")));
        QVERIFY(!text.contains(QStringLiteral("\xb7")));
    }

    // Indents are in points in the text and must stay so on the page: the
    // wrapped lines of a bulleted paragraph start under its first word, an
    // indented paragraph starts half an inch in.
    void indentsKeepTheirSizeOnThePage()
    {
        const QString longText = QStringLiteral("swim ").repeated(60);
        // \li720 is 720 twips, that is 36 points or half an inch. \fi-720 pulls the first line
        // back by the same for the bullet, so "Start" is expected 36 points in.
        const QString rtf = QStringLiteral(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs20 Plain\\par\r\n"
            "\\pard\\li720 Inset\\par\r\n"
            "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Start %1\\par\r\n"
            "}").arg(longText);
        addPlay(QStringLiteral("Bullets"), QStringLiteral("Wrapped"), 1, {{1, rtf}});
        const Written pdf = write({{QStringLiteral("Bullets"), QStringLiteral("Wrapped")}}, categoryPdf(false));
        // -1 means the word has not been found.
        double plainX = -1, insetX = -1, startX = -1, lineY = -1;
        QList<double> wrappedX; // the first word of each later line
        for (const Poppler::Word &word : Poppler::words(pdf.path)) {
            if (word.text == u"Plain")
                plainX = word.xMin;
            else if (word.text == u"Inset")
                insetX = word.xMin;
            else if (word.text == u"Start")
                std::tie(startX, lineY) = std::pair(word.xMin, word.yMax);
            else if (word.text == u"swim" && lineY >= 0 && std::abs(word.yMax - lineY) > 1)
                wrappedX.append(word.xMin);
            // lineY follows the latest "swim" or "Start", so each line is compared with the one
            // before.
            if (word.text == u"swim")
                lineY = word.yMax;
        }
        QVERIFY(plainX >= 0 && insetX >= 0 && startX >= 0);
        QVERIFY2(wrappedX.size() >= 2, "the paragraph wraps");
        QVERIFY2(std::abs(insetX - plainX - 36) < 1.5, qPrintable(QString::number(insetX - plainX)));
        QVERIFY2(std::abs(startX - plainX - 36) < 1.5, qPrintable(QString::number(startX - plainX)));
        // Every wrapped line starts under "Start", not under the bullet, within 1.5 points.
        for (double x : wrappedX)
            QVERIFY2(std::abs(x - startX) < 1.5, qPrintable(QString::number(x - startX)));
    }

    // A list holding a category twice, apart, names it twice in the contents
    // and starts a new page each time.
    void playListPdf()
    {
        PdfSettings settings;
        settings.report.kind = ReportSettings::Kind::ListPdf;
        settings.report.contents = true;
        settings.report.categoryNewPage = true;
        settings.report.headingText = QStringLiteral("Friday training");
        // A path used as title must be kept unchanged as the PDF Title.
        settings.title = QStringLiteral("/tmp/friday.pdf");
        const Written pdf = write({{QStringLiteral("Attack Plays"), QStringLiteral("Wide Pass")},
                                   {QStringLiteral("Defence"), QStringLiteral("Zone Press")},
                                   {QStringLiteral("Attack Plays"), QStringLiteral("Counter Swim")}},
                                  settings);
        QCOMPARE(Poppler::info(pdf.path, QStringLiteral("Title")), QStringLiteral("/tmp/friday.pdf"));
        const QString contents = Poppler::pageText(pdf.path, 1);
        QVERIFY2(contents.contains(QStringLiteral("Friday training")), qPrintable(contents));
        // The category is named twice because its two plays are not next to each other in the
        // list.
        QCOMPARE(contents.count(QStringLiteral("Attack Plays")), 2);
        checkContents(pdf.path, {QStringLiteral("Wide Pass"), QStringLiteral("Zone Press"), QStringLiteral("Counter Swim")});
        // Each category change starts a page: the plays sit on three pages.
        const QStringList names{QStringLiteral("Wide Pass"), QStringLiteral("Zone Press"), QStringLiteral("Counter Swim")};
        QSet<int> pages;
        // Counts the distinct pages from 2 on that name any of the three plays; three are
        // expected.
        for (int page = 2; page <= pdf.pages; ++page) {
            for (const QString &name : names) {
                if (Poppler::pageText(pdf.path, page).contains(name))
                    pages.insert(page);
            }
        }
        QCOMPARE(pages.size(), 3);
        checkPageNumbers(pdf.path);
    }

    void mailPdfHasNoFooter()
    {
        PlaySnapshot play;
        QVERIFY(play.load(folder() + QStringLiteral("data/Attack Plays/Wide Pass.dat")).ok());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        NoProgress progress;
        // Written into memory, then saved so that poppler can read it.
        QVERIFY(!writeMailPdf(play, play.data, QString(), buffer, progress).failed());
        const QString path = dir.path() + QStringLiteral("/mail.pdf");
        QVERIFY(writeFile(path, buffer.data()));
        QCOMPARE(Poppler::info(path, QStringLiteral("Title")), QStringLiteral("Wide Pass"));
        const int pages = Poppler::pages(path);
        QVERIFY(pages >= 1);
        const QString last = Poppler::lastLine(Poppler::pageText(path, pages));
        // The last line is the page number alone, with no footer.
        QCOMPARE(last, QString::number(pages));
        // Wide Pass has 3 sequences, one sketch each.
        QCOMPARE(Poppler::images(path).size(), 3);
    }

    void proposedNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces kept") << "Attack Plays" << "attack plays.pdf";
        // Lowercased, with signs dropped and spaces kept: " & " leaves two spaces between "1" and
        // "50", and ".pdf" is appended.
        QTest::newRow("signs dropped") << "Press! (#1) & 50% @home: a/b\\c^d|e*f,g<h>" << "press 1  50 home abcdefgh.pdf";
    }
    void proposedNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(proposedPdfName(title), name);
    }

    // A play export never has a contents page nor an empty first page,
    // whatever the category's stored choices say.
    void playExportOfTheTab()
    {
        Tables index;
        DataModule indexData(index);
        PlayFolder(folder()).FillPlayDataset(indexData, QStringLiteral("1-1-2024 10:00:00"));
        PlaySnapshot holder;
        // Both stored choices are set true; the play export must ignore them.
        holder.data.setparam(QStringLiteral("Pdfcacon"), QString(), true, 0);
        holder.data.setparam(QStringLiteral("Pdfcapag"), QString(), true, 0);
        PdfExportRequest request;
        request.dataFolder = folder();
        request.index = &index.plays;
        request.settings = &holder.data;
        request.category = QStringLiteral("Attack Plays");
        request.play = QStringLiteral("Wide Pass");
        request.file = dir.path() + QStringLiteral("/tab/wide pass.pdf");
        // The output folder is created before the export writes into it.
        QDir().mkpath(dir.path() + QStringLiteral("/tab"));
        NoProgress progress;
        QVERIFY(!exportPdf(request, progress).failed());
        QCOMPARE(Poppler::info(request.file, QStringLiteral("Title")), QStringLiteral("Wide Pass"));
        const QString first = Poppler::pageText(request.file, 1);
        QVERIFY(!first.contains(QStringLiteral("Contents")));
        QVERIFY(first.contains(QStringLiteral("Wide Pass")));
        QVERIFY(first.contains(QStringLiteral("Sequence 1")));
        // After the export, Expcapdf holds the written file's folder with a trailing slash.
        QCOMPARE(holder.data.getparam(QStringLiteral("Expcapdf")).text, dir.path() + QStringLiteral("/tab/"));
    }

    void cancelLeavesNoFile()
    {
        Tables index;
        DataModule data(index);
        PlayFolder(folder()).FillPlayDataset(data, QStringLiteral("1-1-2024 10:00:00"));
        FolderPlays plays(folder(), index.plays, category(QStringLiteral("Attack Plays")), {});
        PdfReportExporter exporter(plays, categoryPdf(true));
        CancelAfter progress(2);
        const QString path = dir.path() + QStringLiteral("/cancelled.pdf");
        // Cancelled after the third step: the kind must be Cancelled and no partial file may
        // remain.
        QCOMPARE(exportToFile(exporter, path, progress).kind, ExportError::Kind::Cancelled);
        QVERIFY(!QFileInfo::exists(path));
    }
};

// QTEST_MAIN creates a GUI application object, which painting text onto QPdfWriter needs.
QTEST_MAIN(PdfReportTest)
#include "tst_pdfreport.moc"
