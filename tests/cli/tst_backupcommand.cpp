/*
 * Exercises the backup subcommand of quorvane-cli through runCli against a temporary playbook.
 * init() gives each test function fresh folders and three plays: Press and "6 v 5. é" in Attack,
 * and Sprint in Drills. Tests check the printed count, the exit code, stderr and the output file's
 * Backup and Playname lines, filtered by contents(). playbookBackup also reads the file back with
 * BackupRestore into a PlaybookFolder, which shows that the file restores.
 */
#include "clirunner.h"
#include "playbookfolder.h"
#include "store/backuprestore.h"

#include <QDirIterator>
#include <QTest>

#include <memory>

namespace {

QStringList linesOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The count line and the play names of a backup file.
QStringList contents(const QString &path)
{
    // Keeps the lines in the file's own order, so an expected list must give the Backup line and
    // the play names in the order the command writes them.
    QStringList kept;
    for (const QString &line : linesOf(readFile(path))) {
        if (line.startsWith(QLatin1String("Backup   = ")) || line.startsWith(QLatin1String("Playname = ")))
            kept << line;
    }
    return kept;
}

} // namespace

// quorvane-cli backup: the playbook or one category into a backup file, the
// ".bk2" copy of a replaced playbook backup, plays that cannot be read, and
// wrong usage.
class TestBackupCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> book;
    // A directory apart from the playbook, so the output never lands among the play files unless a
    // test aims it there. Both directories are unique_ptr so init() can replace them, which
    // deletes the previous test's folders.
    std::unique_ptr<QTemporaryDir> out;

    QString folder() const { return book->path(); }
    // Ends with a slash; callers append "<category>/<name>.dat".
    QString data() const { return book->path() + QStringLiteral("/data/"); }
    QString target(const QString &name = QStringLiteral("plays.bak")) const { return out->filePath(name); }

    // A failing QVERIFY here returns only from this helper, not from the calling test, which then
    // goes on with one play fewer.
    void addPlay(const QString &category, const QString &name, int sequences = 1)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        QVERIFY(writeFile(data() + category + u'/' + name + QStringLiteral(".dat"), play.bytes()));
    }

private Q_SLOTS:
    void init()
    {
        // QtTest calls init() before every test function, so every test sees exactly these three
        // plays and an empty output directory.
        book = std::make_unique<QTemporaryDir>();
        out = std::make_unique<QTemporaryDir>();
        addPlay(QStringLiteral("Attack"), QStringLiteral("Press"), 3);
        // A name with spaces, a dot and a non-ASCII letter, to check that such names pass through
        // the backup unchanged.
        addPlay(QStringLiteral("Attack"), QStringLiteral("6 v 5. \u00e9"), 2);
        addPlay(QStringLiteral("Drills"), QStringLiteral("Sprint"));
    }

    // The playbook backup prints the plays written, and restores whole.
    void playbookBackup()
    {
        const CliResult result = runCli({"backup", "--data", folder(), "-o", target()});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        // Standard output is just the number of plays written, here all three.
        QCOMPARE(result.text(), QStringLiteral("3\n"));
        QCOMPARE(contents(target()), (QStringList{"Backup   = 3", "Playname = 6 v 5. \u00e9", "Playname = Press",
                                                  "Playname = Sprint"}));
        QCOMPARE(linesOf(readFile(target())).first(), QStringLiteral("Version  = Quorvane 0.7"));

        PlaybookFolder restored;
        const BackupRestore::Outcome outcome =
            BackupRestore(restored.session, restored.store).recover2(target());
        QCOMPARE(restored.prompter.messages, QStringList());
        QCOMPARE(outcome.restored, 3);
        // Press was written with 3 sequences, so loading its sequences checks that the play's
        // data, not just its name, came through.
        QVERIFY(restored.store.FillSequenceDataset(QStringLiteral("Attack"), QStringLiteral("Press")));
        QCOMPARE(restored.session.data.sequencecount(), 3);
    }

    // Over an existing file a playbook backup keeps it as ".bk2"; a category
    // backup replaces it.
    void previousFile()
    {
        QVERIFY(runCli({"backup", "--data", folder(), "-o", target()}).exitCode == 0);
        const QByteArray first = readFile(target());
        // Relay makes four plays, so the second backup's count line tells it apart from the first.
        addPlay(QStringLiteral("Drills"), QStringLiteral("Relay"));
        QVERIFY(runCli({"backup", "--data", folder(), "-o", target()}).exitCode == 0);
        // The first backup moves to plays.bk2 byte for byte before the new file takes its place.
        QCOMPARE(readFile(target(QStringLiteral("plays.bk2"))), first);
        QCOMPARE(contents(target()).first(), QStringLiteral("Backup   = 4"));

        const CliResult category = runCli({"backup", "--data", folder(), "--category", "Drills", "-o",
                                           target(QStringLiteral("Drills.bak"))});
        // Drills now holds Sprint and Relay, hence "2".
        QCOMPARE(category.text(), QStringLiteral("2\n"));
        QVERIFY(runCli({"backup", "--data", folder(), "--category", "Attack", "-o", target(QStringLiteral("Drills.bak"))})
                    .exitCode
                == 0);
        QCOMPARE(contents(target(QStringLiteral("Drills.bak"))).first(), QStringLiteral("Backup   = 2"));
        // A category backup over an existing file leaves no .bk2 copy behind.
        QVERIFY(!QFileInfo::exists(target(QStringLiteral("Drills.bk2"))));
    }

    void categoryBackup_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Attack") << "Attack"
                                << QStringList{"Backup   = 2", "Playname = 6 v 5. \u00e9", "Playname = Press"};
        // Category names are matched with their letter case, and a category that matches nothing
        // still gives a valid backup with count 0 and exit code 0, not an error.
        QTest::newRow("letter case counts") << "attack" << QStringList{"Backup   = 0"};
        QTest::newRow("no such category") << "Nothing" << QStringList{"Backup   = 0"};
        QTest::newRow("empty name") << "" << QStringList{"Backup   = 0"};
        // A path-like name does not reach the Attack folder through the parent directory.
        QTest::newRow("slashes") << "../Attack" << QStringList{"Backup   = 0"};
    }

    void categoryBackup()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, expected);
        const CliResult result = runCli({"backup", "--data", folder(), "--category", category, "-o", target()});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        // The printed count is the number of Playname lines. For the Attack row, three expected
        // lines minus the count line print "2\n".
        QCOMPARE(result.text(), QString::number(expected.size() - 1) + u'\n');
        QCOMPARE(contents(target()), expected);
    }

    // A play that cannot be read is named on stderr and left out, the count
    // is that of the plays written, and the exit code is 2.
    void unreadablePlays_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("category"); // the --category option, if any
        QTest::addColumn<int>("written");
        QTest::addColumn<bool>("named");
        // A valid two-sequence play with its last 50 bytes chopped off, so it breaks off partway.
        const QByteArray broken = [] {
            PlayFixture play;
            play.category = QStringLiteral("Attack");
            play.name = QStringLiteral("Broken");
            play.sequences = 2;
            return play.bytes().chopped(50);
        }();
        const QStringList none;
        // The three good plays are still written and the broken one is named. With --category
        // Attack only Press and "6 v 5. é" count, and with Drills the Attack file is never looked
        // at, so it is not named and the exit code stays 0.
        QTest::newRow("breaks off") << "Attack/Broken.dat" << broken << none << 3 << true;
        QTest::newRow("breaks off, its category") << "Attack/Broken.dat" << broken << QStringList{"--category", "Attack"}
                                                  << 2 << true;
        QTest::newRow("breaks off, another category")
            << "Attack/Broken.dat" << broken << QStringList{"--category", "Drills"} << 1 << false;
        // A .dat file that is not a play at all is treated like a broken play.
        QTest::newRow("no play file") << "Attack/Notes.dat" << QByteArray("shopping list\r\n") << none << 3 << true;
        QTest::newRow("no play file, another category")
            << "Attack/Notes.dat" << QByteArray("shopping list\r\n") << QStringList{"--category", "Drills"} << 1
            << false;
    }

    void unreadablePlays()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, category);
        QFETCH(int, written);
        QFETCH(bool, named);
        QVERIFY(writeFile(data() + file, content));

        // The --category pair, when present, goes between --data and -o.
        const CliResult result = runCli(QStringList{"backup", "--data", folder()} + category + QStringList{"-o", target()});
        QCOMPARE(result.text(), QString::number(written) + u'\n');
        QCOMPARE(contents(target()).first(), QStringLiteral("Backup   = ") + QString::number(written));
        QCOMPARE(result.exitCode, named ? 2 : 0);
        // The message carries the full path of the bad file and takes exactly one line.
        QCOMPARE(result.err.contains(data() + file), named);
        QCOMPARE(result.err.count(u'\n'), named ? 1 : 0);
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // %1 stands for the output directory and %2 for the playbook folder; wrongUsage fills both
        // in before running.
        const QString bak = QStringLiteral("%1/x.bak");
        QTest::newRow("nothing") << QStringList{"backup"};
        QTest::newRow("no folder") << QStringList{"backup", "-o", bak};
        QTest::newRow("no output") << QStringList{"backup", "--data", "%2"};
        QTest::newRow("output not .bak") << QStringList{"backup", "--data", "%2", "-o", "%1/x.txt"};
        QTest::newRow("output only an extension") << QStringList{"backup", "--data", "%2", "-o", "%1/.bak"};
        QTest::newRow("folder twice") << QStringList{"backup", "--data", "%2", "--data", "%2", "-o", bak};
        QTest::newRow("category twice")
            << QStringList{"backup", "--data", "%2", "--category", "A", "--category", "B", "-o", bak};
        QTest::newRow("unknown option") << QStringList{"backup", "--data", "%2", "--fast", "-o", bak};
        QTest::newRow("stray argument") << QStringList{"backup", "--data", "%2", "extra", "-o", bak};
        QTest::newRow("category without value") << QStringList{"backup", "--data", "%2", "-o", bak, "--category"};
        // An output inside the play files' own folders is refused as wrong usage.
        QTest::newRow("among the play files") << QStringList{"backup", "--data", "%2", "-o", "%2/data/Attack/x.bak"};
    }

    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        for (QString &argument : arguments)
            argument = argument.arg(out->path(), folder());
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("usage: quorvane-cli backup")), qPrintable(result.err));
        QCOMPARE(result.text(), QString());
        // Wrong usage writes no file, neither in the output directory nor among the plays.
        QVERIFY(!QFileInfo::exists(out->filePath(QStringLiteral("x.bak"))));
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/x.bak")));
    }

    // A folder that is not there, or an output that cannot be written:
    // message, exit code 2, and no file.
    void failures()
    {
        // A --data folder that does not exist gives exit code 2 and a message, and no output file
        // is created.
        CliResult result = runCli({"backup", "--data", out->filePath(QStringLiteral("gone")), "-o", target()});
        QCOMPARE(result.exitCode, 2);
        QVERIFY(!result.err.isEmpty());
        QVERIFY(!QFileInfo::exists(target()));

        // The output's directory does not exist. The message names the output path, and nothing is
        // printed on stdout, not even a count.
        result = runCli({"backup", "--data", folder(), "-o", out->filePath(QStringLiteral("gone/plays.bak"))});
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.contains(QLatin1String("gone/plays.bak")));
        QCOMPARE(result.text(), QString());
    }
};

// Runs with a QCoreApplication only; nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestBackupCommand)
#include "tst_backupcommand.moc"
