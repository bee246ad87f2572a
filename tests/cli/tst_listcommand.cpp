/*
 * Tests the `list` command of quorvane-cli by writing list files into a fresh temporary folder for
 * each test and running the CLI on them, then checking the exit code, stdout and stderr. A
 * readable list gives exit code 0 and prints its title, then one tab-separated category and name
 * line per play. A damaged list or a missing file gives exit code 2, and bad arguments give exit
 * code 1 with the usage text. The complete-list case builds its file with saveListFile from a
 * playbook folder, so it covers the format the program itself writes.
 */
#include "clirunner.h"
#include "loadedplay.h"
#include "playbookfolder.h"
#include "store/playlistfile.h"

#include <QTest>

#include <memory>

namespace {

// Builds a short list as header lines, the entries, then the play count, all passed to crlf(). A
// count of -1 uses entries.size(), so the file agrees with itself, while an explicit count lets a
// row make the file disagree.
QByteArray listBytes(const QString &type, const QString &title, const QStringList &entries, int count = -1)
{
    QStringList lines{"Version  = Quorvane 0.7", "Type     = " + type, "List name= " + title};
    lines += entries;
    // With entries {"A\tB"} and count 3 this gives "Nr plays = 3" for one entry, which the "count
    // off" row expects to be rejected as corrupt.
    lines += "Nr plays = " + QString::number(count < 0 ? entries.size() : count);
    return crlf(lines);
}

} // namespace

// quorvane-cli list: short and complete lists, odd names, corrupt lists and
// wrong usage.
class TestListCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString &name) const { return dir->filePath(name); }

private Q_SLOTS:
    // Each test function gets its own empty folder, removed in cleanup, so a file such as l.lst
    // never carries over between rows.
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir.reset(); }

    void printsAList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << listBytes("Short", "Friday", {"Attack\tPress", "Drills\tSwim"})
                               << "Friday\nAttack\tPress\nDrills\tSwim\n";
        // The only entry has an empty category and an empty name, so just the title is printed,
        // even though the count still says 1.
        QTest::newRow("empty list") << listBytes("Short", "Nothing", {"\t"}) << "Nothing\n";
        // The expected output drops lines without a tab and lines with an empty category, and
        // prints a repeated key once, while the count of 4 is still accepted.
        QTest::newRow("lines naming no play")
            << listBytes("Short", "T", {"no tab here", "A\tB", "A\tB", "\tX"}) << "T\nA\tB\n";
        // A backslash in the title is doubled, and in "A\tB\tC" only the first tab separates, so
        // the name "B\tC" is printed with its tab as backslash-t.
        QTest::newRow("a tab inside a name is escaped")
            << listBytes("Short", "Back\\slash", {"A\tB\tC"}) << "Back\\\\slash\nA\tB\\tC\n";
        // The bytes are written raw instead of through listBytes, because a QString built from a
        // const char* would read them as UTF-8, and the expected text is UTF-8.
        QTest::newRow("Windows-1252 letters") << QByteArray("Version  = Quorvane 0.7\r\nType     = Short\r\n"
                                                            "List name= Caf\xe9\r\nJe\xfc\tN\x80\r\nNr plays = 1\r\n")
                                              << QString::fromUtf8("Café\nJeü\tN€\n");
    }

    void printsAList()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(writeFile(path("l.lst"), bytes));
        const CliResult result = runCli({"list", path("l.lst")});
        QCOMPARE(result.exitCode, 0);
        QTEST(result.text(), "expected");
        QVERIFY(result.err.isEmpty());
    }

    void printsACompleteListWithoutImporting()
    {
        PlaybookFolder book;
        PlayFixture play;
        play.category = "Attack";
        play.name = "Press";
        QVERIFY(writeFile(book.data() + "Attack/Press.dat", play.bytes()));
        book.store.FillPlayDataset();
        PlayList list;
        list.setTitle("Carried");
        list.AddToGrid("Attack", "Press");
        NoProgress progress;
        // The store is filled first so that it holds the Attack/Press play just written; the list
        // then refers to that play.
        QVERIFY(!saveListFile(path("c.clt"), list, book.session, book.store, progress).failed());
        const CliResult result = runCli({"list", path("c.clt")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.text(), QStringLiteral("Carried\nAttack\tPress\n"));

        // A complete list cut short is corrupt.
        const QByteArray bytes = readFile(path("c.clt"));
        // Dropping the last 200 bytes of a valid complete list must give exit code 2, nothing on
        // stdout and the corrupt message naming the file.
        QVERIFY(writeFile(path("cut.clt"), bytes.left(bytes.size() - 200)));
        const CliResult cut = runCli({"list", path("cut.clt")});
        QCOMPARE(cut.exitCode, 2);
        QVERIFY(cut.out.isEmpty());
        QCOMPARE(cut.err, "Importfile " + path("cut.clt") + " is corrupt\n");
    }

    void corruptLists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("count off") << listBytes("Short", "T", {"A\tB"}, 3);
        QTest::newRow("count zero") << listBytes("Short", "T", {}, 0);
        QTest::newRow("no title line") << crlf({"Version  = Quorvane 0.7", "Type     = Short", "Nr plays = 1"});
        QTest::newRow("a backup") << crlf({"Version  = Quorvane 0.7", "Backup   = 0"});
        // The explicit length of 4 keeps the leading zero byte, which a plain C string would stop
        // at.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff", 4);
    }

    void corruptLists()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(writeFile(path("bad.lst"), bytes));
        const CliResult result = runCli({"list", path("bad.lst")});
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.out.isEmpty());
        QCOMPARE(result.err, "Importfile " + path("bad.lst") + " is corrupt\n");
    }

    void aMissingFile()
    {
        const CliResult result = runCli({"list", path("none.lst")});
        QCOMPARE(result.exitCode, 2);
        // Only checks that stderr names the file, not the exact wording of the message.
        QVERIFY(result.err.contains(path("none.lst")));
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList{"list"};
        QTest::newRow("two files") << QStringList{"list", "a.lst", "b.lst"};
        // "--data" counts as an option, not as a file name, so it is a usage error.
        QTest::newRow("an option") << QStringList{"list", "--data"};
    }

    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.out.isEmpty());
        QVERIFY(result.err.contains("usage: quorvane-cli list FILE"));
    }
};

QTEST_GUILESS_MAIN(TestListCommand)
#include "tst_listcommand.moc"
