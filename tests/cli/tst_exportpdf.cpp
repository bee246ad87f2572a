/*
 * Restores the sample plays into a PlaybookFolder, picks the category with the most plays, and
 * runs quorvane-cli export-pdf on that category, on one of its plays and on a play list of all of
 * them. The PDFs are read back through the Poppler helpers for page count, metadata and page text.
 * All tests depend on chosen and plays, which initTestCase sets, and each test writes its PDF into
 * book.dir. The whole case is skipped when pdfinfo is not on the path.
 */
#include "clirunner.h"
#include "playbookfolder.h"
#include "popplerpeer.h"

#include "store/backuprestore.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// quorvane-cli export-pdf over the sample plays: a category in each layout,
// one play, a play list, and wrong usage. What the PDF holds is read by
// poppler.
class TestExportPdf : public QObject {
    Q_OBJECT

    PlaybookFolder book;
    // The category with the most plays, found by initTestCase.
    QString chosen;
    // The play names of chosen, in the order they were met in the plays table.
    QStringList plays;

    QString out(const QString &name) const { return book.dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are not installed");
        BackupRestore restore(book.session, book.store);
        // A count above zero shows that the backup held at least one play.
        QVERIFY(restore.recover2(QStringLiteral(QUORVANE_SAMPLE_PLAYS)).restored > 0);
        // The category with the most plays.
        QHash<QString, QStringList> byCategory;
        for (const PlayRow &play : std::as_const(book.session.tables.plays))
            byCategory[play.Category] += play.Drillname;
        // The strict > keeps the first category met on a tie. QHash order is unspecified, so with
        // a tie the chosen category may differ between runs.
        for (auto it = byCategory.cbegin(); it != byCategory.cend(); ++it) {
            if (it.value().size() > plays.size()) {
                chosen = it.key();
                plays = it.value();
            }
        }
        // Two plays or more give a contents page with several entries and a list of more than one
        // play.
        QVERIFY(plays.size() >= 2);
    }

    void categoryInEachLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("rows") << QStringLiteral("rows");
        QTest::newRow("columns") << QStringLiteral("columns");
        QTest::newRow("newspaper") << QStringLiteral("newspaper");
    }
    void categoryInEachLayout()
    {
        QFETCH(QString, layout);
        const QString pdf = out(layout + QStringLiteral(".pdf"));
        // --contents asks for a contents page, which the checks below expect as page 1.
        const CliResult result = runCli({QStringLiteral("export-pdf"), QStringLiteral("--data"), book.dir.path(),
                                         QStringLiteral("--category"), chosen, QStringLiteral("-o"), pdf,
                                         QStringLiteral("--layout"), layout, QStringLiteral("--contents")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const int pages = Poppler::pages(pdf);
        // On success standard output is the page count and a newline, and it must equal what
        // Poppler counts.
        QCOMPARE(result.text(), QString::number(pages) + u'\n');
        QCOMPARE(Poppler::info(pdf, QStringLiteral("Title")), chosen);
        // The Subject is a fixed string expected in each category export.
        QCOMPARE(Poppler::info(pdf, QStringLiteral("Subject")), QStringLiteral("Zozod Ezuv"));
        // The contents page names every play with the page it begins on.
        const QString contents = Poppler::pageText(pdf, 1);
        for (const QString &play : std::as_const(plays)) {
            // Matches the escaped play name, then whitespace and a number at the end of a line.
            // MultilineOption makes $ match at each line end, so "Set 1     3" captures 3.
            const QRegularExpressionMatch entry =
                QRegularExpression(QRegularExpression::escape(play) + QStringLiteral("\\s+(\\d+)\\s*$"),
                                   QRegularExpression::MultilineOption)
                    .match(contents);
            QVERIFY2(entry.hasMatch(), qPrintable(play));
            const int page = entry.captured(1).toInt();
            // Page 1 is the contents, so every play must begin on page 2 or later and not past the
            // last page.
            QVERIFY2(page >= 2 && page <= pages, qPrintable(contents));
            QVERIFY2(Poppler::pageText(pdf, page).contains(play), qPrintable(play + u' ' + QString::number(page)));
        }
        // Each page's last line ends with its own page number.
        for (int page = 1; page <= pages; ++page)
            QVERIFY(Poppler::lastLine(Poppler::pageText(pdf, page)).endsWith(QString::number(page)));
        // The footer of the final page begins with the program's credit line.
        QVERIFY(Poppler::lastLine(Poppler::pageText(pdf, pages)).startsWith(QStringLiteral("Created with Quorvane")));
    }

    void onePlayHasNoContentsPage()
    {
        const QString pdf = out(QStringLiteral("play.pdf"));
        const CliResult result = runCli({QStringLiteral("export-pdf"), QStringLiteral("--data"), book.dir.path(),
                                         QStringLiteral("--category"), chosen, QStringLiteral("--play"),
                                         plays.first(), QStringLiteral("-o"), pdf, QStringLiteral("--contents")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QCOMPARE(Poppler::info(pdf, QStringLiteral("Title")), plays.first());
        const QString first = Poppler::pageText(pdf, 1);
        // With a single play, --contents gives no contents page.
        QVERIFY(!first.contains(QStringLiteral("Contents")));
        QVERIFY(first.contains(plays.first()));
    }

    void playList()
    {
        const QString list = out(QStringLiteral("friday.lst"));
        // Same list format as the HTML tests use: header lines, tab-separated entries, a count,
        // CRLF line ends and Latin-1.
        QStringList lines{QStringLiteral("Version  = Quorvane 0.7"), QStringLiteral("Type     = Short"),
                          QStringLiteral("List name= Friday")};
        for (const QString &play : std::as_const(plays))
            lines += chosen + u'\t' + play;
        lines += QStringLiteral("Nr plays = ") + QString::number(plays.size());
        QVERIFY(writeFile(list, lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"));
        const QString pdf = out(QStringLiteral("friday.pdf"));
        const CliResult result = runCli({QStringLiteral("export-pdf"), QStringLiteral("--data"), book.dir.path(),
                                         QStringLiteral("--list"), list, QStringLiteral("-o"), pdf});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QVERIFY(Poppler::pageText(pdf, 1).contains(QStringLiteral("Friday")));
        // For a list the PDF title is expected to be the absolute path of the output file.
        QCOMPARE(Poppler::info(pdf, QStringLiteral("Title")), QFileInfo(pdf).absoluteFilePath());
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The data folder "x" does not exist, yet exit code 1 with the usage text is expected, so
        // these arguments must be rejected before any data is read.
        QTest::newRow("no output") << QStringList{"--data", "x", "--category", "A"};
        QTest::newRow("category and list") << QStringList{"--data", "x", "--category", "A", "--list", "l.lst", "-o", "o.pdf"};
        QTest::newRow("play without category") << QStringList{"--data", "x", "--play", "P", "-o", "o.pdf"};
        QTest::newRow("unknown layout") << QStringList{"--data", "x", "--category", "A", "-o", "o.pdf", "--layout", "grid"};
    }
    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        const CliResult result = runCli(QStringList{QStringLiteral("export-pdf")} + arguments);
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.contains(QStringLiteral("usage: quorvane-cli export-pdf")));
    }

    void unknownCategoryIsBadInput()
    {
        const CliResult result = runCli({QStringLiteral("export-pdf"), QStringLiteral("--data"), book.dir.path(),
                                         QStringLiteral("--category"), QStringLiteral("No such"),
                                         QStringLiteral("-o"), out(QStringLiteral("none.pdf"))});
        QCOMPARE(result.exitCode, 2);
        // A category the playbook lacks is bad input (exit 2), and no PDF may be left behind.
        QVERIFY(!QFileInfo::exists(out(QStringLiteral("none.pdf"))));
    }
};

QTEST_MAIN(TestExportPdf)
#include "tst_exportpdf.moc"
