/*
 * Exercises quorvane-cli's import and export-qvb subcommands: wrong usage, an export and import
 * round trip, the --on-conflict policies, damaged input, importing a backup file, and failing
 * exports. Folder builds a playbook in a temporary directory, adds PlayFixture plays under data/,
 * and snapshots every file as a map of relative path to bytes. Tests compare snapshots to prove a
 * failing command changed nothing. exportOne builds its own one-play playbook and exports it, and
 * most import tests start from that file.
 */
#include "clirunner.h"
#include "playfixture.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString fixturePath(const QString &name)
{
    // QUORVANE_FIXTURES must expand to a string literal, since it is joined with "/" at compile
    // time.
    return QStringLiteral(QUORVANE_FIXTURES "/") + name;
}

// A playbook folder with plays written by hand.
struct Folder {
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    void add(const QString &category, const QString &name, int sequences = 2)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        QVERIFY(writeFile(dir.path() + "/data/" + category + u'/' + name + ".dat", play.bytes()));
    }
    // Recurses and includes hidden files, so backup copies such as "One.~at" show up. QMap sorts
    // by relative path, which fixes the order conflictPolicies expects for its file lists.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            all.insert(QDir(dir.path()).relativeFilePath(file), readFile(file));
        }
        return all;
    }
};

// Exports Attack/One (three sequences) of a playbook of its own.
QString exportOne(const QTemporaryDir &out)
{
    Folder source;
    source.add("Attack", "One", 3);
    // Only the exported file lives in out; the source playbook is deleted when this function
    // returns.
    const QString file = out.filePath("one.qvb");
    const CliResult result =
        runCli({"export-qvb", "--data", source.path(), "--category", "attack", "--play", "ONE", "-o", file});
    // Any stdout output counts as failure too, since a successful export is expected to be silent.
    // Callers treat the empty string as failure.
    if (result.exitCode != 0 || !result.out.isEmpty())
        return {};
    return file;
}

} // namespace

class TestExchangeCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wrongUsage_data();
    void wrongUsage();
    void exportThenImport();
    void conflictPolicies_data();
    void conflictPolicies();
    void damagedInputChangesNothing_data();
    void damagedInputChangesNothing();
    void backupRestore();
    void exportFailures();
};

void TestExchangeCli::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("import without data") << QStringList{"import", "a.qvb"};
    QTest::newRow("import without file") << QStringList{"import", "--data", "x"};
    // None of these files or folders exist, yet each row must give exit code 1. Bad arguments are
    // therefore reported as usage errors ahead of the exit code 2 that a missing file gives.
    QTest::newRow("import unknown policy") << QStringList{"import", "a.qvb", "--data", "x", "--on-conflict", "merge"};
    // "rename=" needs a non-empty new name.
    QTest::newRow("import empty new name")
        << QStringList{"import", "a.qvb", "--data", "x", "--on-conflict", "rename="};
    QTest::newRow("import two files") << QStringList{"import", "a.qvb", "b.qvb", "--data", "x"};
    QTest::newRow("import policy twice")
        << QStringList{"import", "a.qvb", "--data", "x", "--on-conflict", "skip", "--on-conflict", "replace"};
    QTest::newRow("export without play") << QStringList{"export-qvb", "--data", "x", "--category", "C", "-o", "f"};
    QTest::newRow("export unknown option")
        << QStringList{"export-qvb", "--data", "x", "--category", "C", "--play", "P", "-o", "f", "--zip"};
    QTest::newRow("export option twice")
        << QStringList{"export-qvb", "--data", "x", "--data", "y", "--category", "C", "--play", "P", "-o", "f"};
}

void TestExchangeCli::wrongUsage()
{
    QFETCH(QStringList, arguments);
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.isEmpty());
    // The usage line names the subcommand that was run, taken as the first argument.
    QVERIFY(result.err.startsWith("usage: quorvane-cli " + arguments.first()));
}

void TestExchangeCli::exportThenImport()
{
    QTemporaryDir out;
    const QString file = exportOne(out);
    QVERIFY(!file.isEmpty());
    // The export writes the play's stored names, Attack and One, not the case typed on the command
    // line, and its three sequences.
    QVERIFY(readFile(file).startsWith("Version  = Quorvane 0.7\r\nIntro    = \r\n\r\nType     = Drill\r\n"
                                      "Category = Attack\r\nPlayname = One\r\nNr_seq   = 3\r\n"));

    Folder target;
    // The target has no data folder yet; import must create what it needs.
    QVERIFY(QDir().mkpath(target.path()));
    const CliResult result = runCli({"import", file, "--data", target.path()});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    // Each imported play is one line of action, category and play, separated by tabs.
    QCOMPARE(result.text(), QString("imported\tAttack\tOne\n"));
    const CliResult scan = runCli({"scan", target.path()});
    QCOMPARE(scan.text(), QString("Attack\tOne\tDrill\t3\t6\t1\t12\t0\tSub one\tSub two\tSub three\tCoach\n"));
}

void TestExchangeCli::conflictPolicies_data()
{
    QTest::addColumn<QStringList>("policy");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("files");
    // The target already holds Attack/One and Attack/Two, each with one sequence, so the exported
    // Attack/One always conflicts. No policy behaves as skip.
    QTest::newRow("default") << QStringList() << "skipped\tAttack\tOne\n" << 0
                             << QStringList{"data/Attack/One.dat", "data/Attack/Two.dat"};
    QTest::newRow("skip") << QStringList{"--on-conflict", "skip"} << "skipped\tAttack\tOne\n" << 0
                          << QStringList{"data/Attack/One.dat", "data/Attack/Two.dat"};
    // Replace keeps the old file as One.~at beside the new One.dat.
    QTest::newRow("replace") << QStringList{"--on-conflict", "replace"} << "replaced\tAttack\tOne\n" << 0
                             << QStringList{"data/Attack/One.dat", "data/Attack/One.~at", "data/Attack/Two.dat"};
    QTest::newRow("rename") << QStringList{"--on-conflict", "rename=Three"} << "renamed\tAttack\tThree\n" << 0
                            << QStringList{"data/Attack/One.dat", "data/Attack/Three.dat", "data/Attack/Two.dat"};
    // "two" clashes with the existing Two despite its case. Nothing is printed, the exit code is 2
    // and no file changes.
    QTest::newRow("rename to a taken name") << QStringList{"--on-conflict", "rename=two"} << "" << 2
                                            << QStringList{"data/Attack/One.dat", "data/Attack/Two.dat"};
}

void TestExchangeCli::conflictPolicies()
{
    QFETCH(QStringList, policy);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(QStringList, files);
    QTemporaryDir out;
    const QString file = exportOne(out);
    QVERIFY(!file.isEmpty());
    Folder target;
    target.add("Attack", "One", 1);
    target.add("Attack", "Two", 1);
    const CliResult result = runCli(QStringList{"import", file, "--data", target.path()} + policy);
    QCOMPARE(result.text(), output);
    QCOMPARE(result.exitCode, exitCode);
    // stderr is empty exactly when the import succeeds.
    QCOMPARE(result.err.isEmpty(), exitCode == 0);
    QCOMPARE(target.files().keys(), files);
}

void TestExchangeCli::damagedInputChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // A header that declares two sequences and then stops.
    QTest::newRow("truncated") << QByteArray("Version  = Quorvane 0.7\r\nCategory = Attack\r\nPlayname = One\r\n"
                                             "Nr_seq   = 2\r\nQuality  = 1\r\n")
                               << "is corrupt";
    QTest::newRow("Nr_seq 0") << QByteArray("Version  = Quorvane 0.4\r\nCategory = Attack\r\nPlayname = New\r\n"
                                            "Nr_seq   = 0\r\n")
                              << "is corrupt";
    // The message quotes the file's first line, so an empty file leaves nothing between
    // "Importfile" and "is not supported", hence the two spaces.
    QTest::newRow("text file") << QByteArray("Dear coach\r\n") << "Importfile Dear coach is not supported";
    QTest::newRow("empty") << QByteArray() << "Importfile  is not supported";
}

void TestExchangeCli::damagedInputChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Folder target;
    target.add("Attack", "One", 1);
    const QMap<QString, QByteArray> before = target.files();
    QTemporaryDir out;
    const QString file = out.filePath("bad.qvb");
    QVERIFY(writeFile(file, bytes));
    // Replace is the policy that overwrites, and the truncated row names Attack/One, the play the
    // target holds. Even so, the folder must match the earlier snapshot.
    const CliResult result = runCli({"import", file, "--data", target.path(), "--on-conflict", "replace"});
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.out.isEmpty());
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(target.files(), before);

    // A missing import file and a missing --data folder are both runtime failures with exit code
    // 2, not usage errors.
    const CliResult missing = runCli({"import", out.filePath("gone.qvb"), "--data", target.path()});
    QCOMPARE(missing.exitCode, 2);
    const CliResult noFolder = runCli({"import", file, "--data", out.filePath("nowhere")});
    QCOMPARE(noFolder.exitCode, 2);
}

void TestExchangeCli::backupRestore()
{
    Folder target;
    target.add("Attack", "One", 1);
    const QString backup = fixturePath("backups/two-plays-v07.bak");
    const CliResult first = runCli({"import", backup, "--data", target.path()});
    QCOMPARE(first.exitCode, 0);
    // The backup fixture holds two plays, and neither clashes with Attack/One, so both are
    // imported on the first run.
    const QStringList lines = first.text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines)
        QVERIFY2(line.startsWith("imported\t") && line.count(u'\t') == 2, qPrintable(line));

    // The same backup again: every play is taken now.
    const CliResult skipped = runCli({"import", backup, "--data", target.path()});
    QCOMPARE(skipped.exitCode, 0);
    // Later runs list the same plays in the same order, with only the action word changed.
    QCOMPARE(skipped.text(), QString(first.text()).replace("imported", "skipped"));
    const CliResult replaced = runCli({"import", backup, "--data", target.path(), "--on-conflict", "replace"});
    QCOMPARE(replaced.exitCode, 0);
    QCOMPARE(replaced.text(), QString(first.text()).replace("imported", "replaced"));
    // Renamed in their own categories; a second time the new names are
    // taken as well, and neither play is stored.
    const CliResult renamed = runCli({"import", backup, "--data", target.path(), "--on-conflict", "rename=Copy"});
    QCOMPARE(renamed.exitCode, 0);
    // Each play takes the new name in its own category, which shows the backup's plays lie in
    // Attack and Drills.
    QCOMPARE(renamed.text(), QString("renamed\tAttack\tCopy\nrenamed\tDrills\tCopy\n"));
    const QMap<QString, QByteArray> before = target.files();
    // "copy" matches the "Copy" plays just made, regardless of case. Both are reported as taken,
    // nothing is stored, and the folder is unchanged.
    const CliResult again = runCli({"import", backup, "--data", target.path(), "--on-conflict", "rename=copy"});
    QCOMPARE(again.exitCode, 2);
    QCOMPARE(again.text(), QString());
    QCOMPARE(again.err.count("is taken"), 2);
    QCOMPARE(target.files(), before);
}

void TestExchangeCli::exportFailures()
{
    Folder source;
    source.add("Attack", "One", 1);
    // The first 300 bytes of a valid play leave an unreadable play next to One.
    QVERIFY(writeFile(source.path() + "/data/Attack/Broken.dat",
                      PlayFixture{.category = "Attack", .name = "Broken"}.bytes().left(300)));
    QTemporaryDir out;
    // Every export here uses the same source folder and category; only the play and the output
    // file vary.
    const auto exportPlay = [&](const QString &play, const QString &file) {
        return runCli({"export-qvb", "--data", source.path(), "--category", "Attack", "--play", play, "-o", file});
    };
    // The source snapshot shows that a failing export never touches the playbook.
    const QMap<QString, QByteArray> before = source.files();
    CliResult result = exportPlay("Nobody", out.filePath("x.qvb"));
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains("no play Nobody"));
    // The output's directory does not exist, so export fails with exit code 2 and creates nothing.
    result = exportPlay("One", out.filePath("no folder/x.qvb"));
    QCOMPARE(result.exitCode, 2);
    QVERIFY(!QFileInfo::exists(out.filePath("no folder/x.qvb")));
    // An existing file is kept whole when the play cannot be read.
    QVERIFY(writeFile(out.filePath("kept.qvb"), "kept"));
    result = exportPlay("Broken", out.filePath("kept.qvb"));
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(readFile(out.filePath("kept.qvb")), QByteArray("kept"));
    QCOMPARE(source.files(), before);
}

// Runs with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestExchangeCli)
#include "tst_exchangecli.moc"
