/*
 * Tests quorvane-cli new, copy, rename and delete on a temporary playbook that each test starts
 * with two plays, Attack/Drive with three sequences and Defence/Press. Commands run with --data
 * pointing at the temporary folder. Results are checked through the key printed on stdout, the
 * files under data/, the output of the dump command and the keys listed by scan. Exit code 0 means
 * done, 1 means the names or arguments were refused, and 2 means something could not be read or
 * written. Refused names must leave the data folder and the index exactly as they were.
 */
#include "clirunner.h"
#include "playfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// quorvane-cli new, copy, rename and delete on a playbook folder: the key
// printed, the files written and set aside, the windows' name rules with
// exit code 1, and exit code 2 for what cannot be read or written.
class TestPlayCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString folder() const { return dir->path(); }
    // Plays live under the playbook folder as data/<category>/<name>.dat; folder() is what --data
    // receives.
    QString data() const { return dir->path() + QStringLiteral("/data/"); }

    // QVERIFY inside this void helper returns only from the helper, so a failed write is recorded
    // but the calling test goes on.
    void put(const QString &category, const QString &name, int sequences = 1)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        QVERIFY(writeFile(data() + category + u'/' + name + QStringLiteral(".dat"), play.bytes()));
    }

    CliResult run(const QString &command, const QStringList &options)
    {
        // The command comes first, then --data with the folder, then the options, so every row
        // shares the same playbook.
        return runCli(QStringList{command, QStringLiteral("--data"), folder()} + options);
    }

    // Keeps the first two tab-separated fields of each scan line, so a line starting
    // "Attack\tDrive\t" yields "Attack\tDrive" whatever follows.
    QStringList index() const
    {
        const CliResult scan = runCli({QStringLiteral("scan"), folder()});
        QStringList keys;
        for (const QString &line : scan.text().split(u'\n', Qt::SkipEmptyParts))
            keys << line.section(u'\t', 0, 1);
        return keys;
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        // Three sequences let copyAndRename check that a copy keeps all of them.
        put(QStringLiteral("Attack"), QStringLiteral("Drive"), 3);
        put(QStringLiteral("Defence"), QStringLiteral("Press"));
    }
    void cleanup() { dir.reset(); }

    void newPlay()
    {
        // As the expected key shows, "set PLAYS" becomes "Set plays", and "  corner throw.." loses
        // its leading blanks and trailing dots and gets a capital first letter.
        const CliResult made = run(QStringLiteral("new"), {"--category", "set PLAYS", "--play", "  corner throw..",
                                                           "--court", "9"});
        QCOMPARE(made.err, QString());
        QCOMPARE(made.exitCode, 0);
        QCOMPARE(made.text(), QStringLiteral("Set plays\tCorner throw\n"));
        QCOMPARE(index(), (QStringList{"Attack\tDrive", "Defence\tPress", "Set plays\tCorner throw"}));
        const CliResult dump = runCli({QStringLiteral("dump"), data() + QStringLiteral("Set plays/Corner throw.dat")});
        QCOMPARE(dump.exitCode, 0);
        // Court 9 is expected to be stored in the play as Graphicnr 9 with a Court type.
        QVERIFY2(dump.text().contains(QLatin1String("\"Graphicnr\": 9")), qPrintable(dump.text()));
        QVERIFY(dump.text().contains(QLatin1String("\"Type\": \"Court\"")));
    }

    void copyAndRename()
    {
        const QByteArray source = readFile(data() + QStringLiteral("Attack/Drive.dat"));
        // The source is found whatever its case ("attack", "DRIVE"), and the target names are
        // normalised the same way new does it; the source file's bytes must stay the same.
        const CliResult copied = run(QStringLiteral("copy"), {"--category", "attack", "--play", "DRIVE",
                                                             "--to-category", "counter", "--to-play", "drive two"});
        QCOMPARE(copied.err, QString());
        QCOMPARE(copied.exitCode, 0);
        QCOMPARE(copied.text(), QStringLiteral("Counter\tDrive two\n"));
        QCOMPARE(readFile(data() + QStringLiteral("Attack/Drive.dat")), source);
        const CliResult dump = runCli({QStringLiteral("dump"), data() + QStringLiteral("Counter/Drive two.dat")});
        QCOMPARE(dump.text().count(QLatin1String("\"Sequence\":")), 3);

        const CliResult renamed = run(QStringLiteral("rename"), {"--category", "Counter", "--play", "Drive two",
                                                                "--to-play", "Drive three"});
        QCOMPARE(renamed.exitCode, 0);
        QCOMPARE(renamed.text(), QStringLiteral("Counter\tDrive three\n"));
        // A rename keeps the old file beside the new one under the .~at extension, while the index
        // shows only the new key.
        QVERIFY(QFileInfo::exists(data() + QStringLiteral("Counter/Drive two.~at")));
        QCOMPARE(index(), (QStringList{"Attack\tDrive", "Counter\tDrive three", "Defence\tPress"}));

        // Its own names again: nothing to do for a rename, nothing made by a copy.
        const CliResult same = run(QStringLiteral("rename"), {"--category", "Defence", "--play", "Press"});
        QCOMPARE(same.exitCode, 0);
        QCOMPARE(same.text(), QStringLiteral("Defence\tPress\n"));
        QVERIFY(same.err.contains(QLatin1String("The Category and Play name have not changed")));
        const CliResult onto = run(QStringLiteral("copy"), {"--category", "Defence", "--play", "Press",
                                                           "--to-category", "Defence", "--to-play", "Press"});
        QCOMPARE(onto.exitCode, 1);
        QCOMPARE(onto.text(), QString());
    }

    void deletePlay()
    {
        const QByteArray bytes = readFile(data() + QStringLiteral("Defence/Press.dat"));
        // Lower-case names still find Defence/Press; the file is set aside as Press.~at with
        // unchanged bytes and nothing is printed.
        const CliResult deleted = run(QStringLiteral("delete"), {"--category", "defence", "--play", "press"});
        QCOMPARE(deleted.exitCode, 0);
        QCOMPARE(deleted.text(), QString());
        QCOMPARE(deleted.err, QString());
        QCOMPARE(readFile(data() + QStringLiteral("Defence/Press.~at")), bytes);
        QCOMPARE(index(), QStringList{"Attack\tDrive"});

        // The play is already set aside, so a second delete finds nothing and exits with code 2.
        const CliResult again = run(QStringLiteral("delete"), {"--category", "Defence", "--play", "Press"});
        QCOMPARE(again.exitCode, 2);
        QVERIFY(!again.err.isEmpty());
    }

    // The windows' rules and messages; nothing is written.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("play");
        QTest::addColumn<QString>("message");

        const QString fill = QStringLiteral("Please fill in the new play name");
        const QString notAllowed = QStringLiteral("Play name contains characters which are not allowed");
        const QString exists = QStringLiteral("Play name in this category already exists please modify");
        // Every row is added once for each command, with the command in the tag, such as "copy:
        // quote".
        for (const char *command : {"new", "copy", "rename"}) {
            const auto row = [command](const char *tag, const QString &category, const QString &play,
                                       const QString &message) {
                QTest::addRow("%s: %s", command, tag) << QString::fromLatin1(command) << category << play << message;
            };
            row("empty", "Attack", "", fill);
            // Blanks and full stops alone count as an empty name.
            row("blanks and stops", "Attack", " . .", fill);
            row("dots", "Attack", "..", fill);
            row("slashes", "Attack", "/", QStringLiteral("Play name cannot be used as a file name please modify"));
            row("quote", "Attack", "it's", notAllowed);
            row("tab inside", "Attack", "a\tb", notAllowed);
            row("Cyrillic", "Attack", QStringLiteral("Атака"), notAllowed);
            // 31 characters is one over the 30-character play limit; the category row below uses
            // 16 against 15.
            row("too long", "Attack", QString(31, u'x'), QStringLiteral("Play name may not be longer than 30 characters"));
            row("bar in the category", "a|b", "Lob", QStringLiteral("Category name contains characters which are not allowed"));
            // The messages differ only in the case of "category": lowercase for new, capitalised
            // for copy and rename.
            row("empty category", "", "Lob",
                command == QLatin1String("new") ? QStringLiteral("Please select or fill the category")
                                                : QStringLiteral("Please select or fill the Category"));
            row("category of dots", "..", "Lob", QStringLiteral("Category name cannot be used as a folder name please modify"));
            row("category too long", QString(16, u'c'), "Lob", QStringLiteral("Category name may not be longer than 15 characters"));
            // "DEFENCE"/"press" clashes with the existing Defence/Press key, because names are
            // compared without regard to case.
            row("existing key in other case", "DEFENCE", "press", exists);
        }
    }

    void refusedNames()
    {
        QFETCH(QString, command);
        QFETCH(QString, category);
        QFETCH(QString, play);
        QFETCH(QString, message);
        const QStringList before = QDir(data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // For new the row's names are the play to make; for copy and rename the source is always
        // Attack/Drive and the row's names are the target.
        const CliResult result =
            command == QLatin1String("new")
                ? run(command, {"--category", category, "--play", play})
                : run(command, {"--category", "Attack", "--play", "Drive", "--to-category", category, "--to-play", play});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.text(), QString());
        QCOMPARE(result.err, QStringLiteral("quorvane-cli: ") + message + u'\n');
        // An unchanged data listing and an unchanged index show that nothing was written or set
        // aside.
        QCOMPARE(QDir(data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(index(), (QStringList{"Attack\tDrive", "Defence\tPress"}));
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("new without a play") << QStringList{"new", "--data", "F", "--category", "C"};
        QTest::newRow("new, court not a number") << QStringList{"new", "--data", "F", "--category", "C", "--play", "P", "--court", "x"};
        QTest::newRow("new, court out of range") << QStringList{"new", "--data", "F", "--category", "C", "--play", "P", "--court", "14"};
        QTest::newRow("copy without to-play") << QStringList{"copy", "--data", "F", "--category", "C", "--play", "P", "--to-category", "D"};
        QTest::newRow("rename, unknown option") << QStringList{"rename", "--data", "F", "--category", "C", "--play", "P", "--to", "D"};
        QTest::newRow("delete, repeated option") << QStringList{"delete", "--data", "F", "--category", "C", "--play", "P", "--play", "Q"};
        QTest::newRow("delete, option without value") << QStringList{"delete", "--data", "F", "--category", "C", "--play"};
        QTest::newRow("delete, empty folder name") << QStringList{"delete", "--data", "", "--category", "C", "--play", "P"};
    }

    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        // Each argument that is exactly "F" becomes the temporary folder; the empty --data value
        // of the last row stays empty.
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^F$")), folder());
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, 1);
        // The usage text must name the command that was run.
        QVERIFY(result.err.startsWith(QLatin1String("usage: quorvane-cli ") + arguments.first()));
        QCOMPARE(result.text(), QString());
    }

    // No playbook, no play, a damaged play, a folder that cannot be made.
    void unreadableOrUnwritable()
    {
        // A --data folder that does not exist gives exit code 2, not a usage error.
        const CliResult noFolder = runCli({"new", "--data", folder() + QStringLiteral("/missing"), "--category", "C", "--play", "P"});
        QCOMPARE(noFolder.exitCode, 2);
        QVERIFY(noFolder.err.contains(QLatin1String("is not a folder")));

        const CliResult noPlay = run(QStringLiteral("copy"), {"--category", "Attack", "--play", "Lob",
                                                             "--to-category", "Attack", "--to-play", "Lob two"});
        QCOMPARE(noPlay.exitCode, 2);

        // A play whose header reads but whose sequences are cut off.
        QByteArray cut = readFile(data() + QStringLiteral("Attack/Drive.dat"));
        // Cutting at the first "Nr_parts" keeps the header readable but loses the sequences, so
        // the rename fails as corrupt before any target file is written.
        cut.truncate(cut.indexOf("Nr_parts"));
        QVERIFY(writeFile(data() + QStringLiteral("Attack/Drive.dat"), cut));
        const CliResult damaged = run(QStringLiteral("rename"), {"--category", "Attack", "--play", "Drive",
                                                                "--to-play", "Dribble"});
        QCOMPARE(damaged.exitCode, 2);
        QVERIFY(damaged.err.contains(QLatin1String("corrupt")));
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/Dribble.dat")));

        // A plain file named Blocked sits where the category folder would go, so neither new nor a
        // rename into that category can create it.
        QVERIFY(writeFile(data() + QStringLiteral("Blocked"), "a file, not a folder"));
        const CliResult blocked = run(QStringLiteral("new"), {"--category", "Blocked", "--play", "Lob"});
        QCOMPARE(blocked.exitCode, 2);
        QVERIFY(blocked.err.contains(QLatin1String("Cannot create ")));
        QCOMPARE(blocked.text(), QString());
        const CliResult renameBlocked = run(QStringLiteral("rename"), {"--category", "Defence", "--play", "Press",
                                                                      "--to-category", "Blocked"});
        QCOMPARE(renameBlocked.exitCode, 2);
        // The failed rename leaves the source file in place and does not set it aside as .~at.
        QVERIFY(QFileInfo::exists(data() + QStringLiteral("Defence/Press.dat")));
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Defence/Press.~at")));
    }
};

QTEST_GUILESS_MAIN(TestPlayCommands)
#include "tst_playcommands.moc"
