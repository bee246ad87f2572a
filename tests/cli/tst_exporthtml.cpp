#include "../core/publish/hostilebook.h"
#include "clirunner.h"
#include "golden.h"

#include <QDir>
#include <QTest>

// quorvane-cli export-html: the same pages as the export windows write,
// for a play, a category and a play list; wrong usage and unknown keys.
class TestExportHtmlCommand : public QObject {
    Q_OBJECT

    HostileBook book;

    // Writes a play list as Latin-1 lines ended by CRLF: three header lines, then one
    // tab-separated category and play name for each of book.listEntries(), then a count line. The
    // list name carries <, >, & and quotes, which the HTML has to escape. The path is returned so
    // that it can replace the LIST argument directly.
    QString writeList(const QString &path) const
    {
        QStringList lines{"Version  = Quorvane 0.7", "Type     = Short", "List name= Training <Tuesday> & \"more\""};
        for (const PlayListEntry &entry : book.listEntries())
            lines += entry.category + u'\t' + entry.name;
        // The count must agree with the number of entry lines written above.
        lines += "Nr plays = " + QString::number(book.listEntries().size());
        // toLatin1 turns any character outside Latin-1 into '?'.
        writeFile(path, (lines.join("\r\n") + "\r\n").toLatin1());
        return path;
    }

private Q_SLOTS:
    void pagesAsTheWindowsWriteThem_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        // The first category is used by every category row, and the play row takes that category's
        // first play.
        const QString category = book.category(0);
        QTest::newRow("play") << QStringList{"--category", category, "--play", book.plays(category).first()}
                              << "play";
        QTest::newRow("category, one page") << QStringList{"--category", category, "--one-page"} << "category";
        // Without --one-page the category is split into several pages. The row name is both the
        // stem of the -o page and the golden folder.
        QTest::newRow("category, pages") << QStringList{"--category", category} << "categorypages";
        QTest::newRow("list, one page") << QStringList{"--list", "LIST", "--one-page"} << "list";
        QTest::newRow("list, pages") << QStringList{"--list", "LIST"} << "listpages";
    }
    void pagesAsTheWindowsWriteThem()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        QTemporaryDir out;
        // This is -1 for category rows, so a list file is written only when LIST is an argument.
        const int list = int(arguments.indexOf("LIST"));
        if (list >= 0)
            arguments[list] = writeList(out.filePath("training.lst"));
        // The page goes into pages/ so that the scan below sees only what the export wrote, and
        // not the list file.
        const QString page = out.filePath(QStringLiteral("pages/") + name + QStringLiteral(".html"));
        QDir().mkpath(out.filePath("pages"));
        const CliResult result = runCli(QStringList{"export-html", "--data", book.folder()} + arguments
                                        + QStringList{"-o", page});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QVERIFY(result.err.isEmpty());
        // Each line of standard output names a written file, and the page given with -o must come
        // last.
        const QStringList written = result.text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(written.last(), page);
        for (const QString &file : written)
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        const QDir pages(out.filePath("pages"));
        // Every .html file in pages/ is compared, so sub-pages that stdout names also have to
        // match their goldens.
        for (const QString &html : pages.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            QString message;
            QVERIFY2(matchesGoldenText(book.textsMarked(readFile(pages.filePath(html))), QStringLiteral("html/%1/%2").arg(name, html),
                                       &message),
                     qPrintable(message));
        }
    }

    void wrongUse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("no page") << QStringList{"--data", "DATA", "--category", "Zone"} << 1 << "usage:";
        QTest::newRow("category and list") << QStringList{"--data", "DATA", "--category", "Zone", "--list", "x.lst",
                                                          "-o", "OUT"}
                                           << 1 << "usage:";
        QTest::newRow("play without category") << QStringList{"--data", "DATA", "--play", "P", "-o", "OUT"} << 1
                                               << "usage:";
        // Unknown names exit with 2, while usage errors exit with 1.
        QTest::newRow("no such category") << QStringList{"--data", "DATA", "--category", "Defence", "-o", "OUT"} << 2
                                          << "the playbook has no category Defence";
        // The lower-case "zone" still finds the category, and the message spells it "Zone", so the
        // lookup is expected to ignore case and to report the stored name.
        QTest::newRow("no such play") << QStringList{"--data", "DATA", "--category", "zone", "--play", "Set 2", "-o",
                                                     "OUT"}
                                      << 2 << "the category Zone has no play Set 2";
        QTest::newRow("no such list") << QStringList{"--data", "DATA", "--list", "nothere.lst", "-o", "OUT"} << 2
                                      << "nothere.lst";
    }
    void wrongUse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        QTemporaryDir out;
        // DATA and OUT stand in the rows and are swapped for the real folder and an output file
        // inside this row's temporary folder.
        arguments.replaceInStrings(QStringLiteral("DATA"), book.folder());
        arguments.replaceInStrings(QStringLiteral("OUT"), out.filePath("p.html"));
        const CliResult result = runCli(QStringList{"export-html"} + arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(error), qPrintable(result.err));
        // A rejected run must not leave even a partial page behind.
        QVERIFY(QDir(out.path()).isEmpty());
    }
};

QTEST_MAIN(TestExportHtmlCommand)
#include "tst_exporthtml.moc"
