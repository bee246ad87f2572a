/*
 * Tests the exporter that writes a backup file from the rows of the play index, for the whole
 * playbook or for one category. Helpers write play files by hand under their disk names, refill
 * the session's plays table, and turn it into BackupPlay items with playsOf. A BackupExporter
 * takes those items and a scratch folder; writeFile takes the target, a flag for a whole-playbook
 * backup and an ExportProgress, and returns an ExportError. Afterwards written and unreadable
 * report what went in and what was left out. Several tests restore the result with BackupRestore
 * into an empty folder to show the file reads back.
 */
#include "loadedplay.h"
#include "playbookfolder.h"
#include "store/backupexporter.h"
#include "store/backuprestore.h"
#include "store/playfolder.h"
#include "store/playnames.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Counts the steps reported and stops once stopAfter plays are done (never
// with -1).
struct RecordingProgress : ExportProgress {
    QList<std::pair<int, int>> steps;
    int stopAfter = -1;

    // Each call appends one (done, total) pair, e.g. {1, 3} after the first of three plays, so
    // tests can compare the whole sequence.
    void advance(int done, int total) override { steps.append({done, total}); }
    // With stopAfter 0 this is true before any step; with 1 it turns true once {1, 3} is recorded
    // and stays true after that.
    bool cancelled() override { return stopAfter >= 0 && steps.size() >= stopAfter; }
};

// Every file below folder, relative to it, sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList found;
    // Hidden files count too, and subfolders are searched, so stray scratch or copy files anywhere
    // below the folder would show.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(folder.size() + 1);
    // Sorted so that comparisons do not depend on the order the iterator returns files in.
    found.sort();
    return found;
}

QStringList linesOf(const QByteArray &bytes)
{
    // Backup lines end in CRLF, so "a\r\nb\r\n" splits into "a", "b" and a trailing empty piece.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // Only that one trailing empty piece is dropped; empty lines inside the file are kept and stay
    // in position.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Backups of the playbook and of one category: what the file holds, the
// ".bk2" copy of the file a playbook backup replaces, plays that cannot be
// read, and backups that stop half-way.
class TestBackupExporter : public QObject {
    Q_OBJECT

    std::unique_ptr<PlaybookFolder> book;
    std::unique_ptr<QTemporaryDir> out;

    // Without an argument the target is plays.bak in the output folder.
    QString target(const QString &name = QStringLiteral("plays.bak")) const { return out->filePath(name); }

    // A play file written by hand, with an intro that goes with the play
    // and dates a backup leaves out.
    void addPlay(const QString &category, const QString &name, int sequences = 2)
    {
        // Only category, name, sequence count and intro are set; every other field keeps the
        // PlayFixture default, which the expected header lines reflect.
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        play.intro = {QStringLiteral("An intro the backup keeps")};
        // Folder and file names go through PlayNames::diskName, so categories and names holding
        // dots or accents are written as the store would name them.
        QVERIFY(writeFile(book->data() + PlayNames::diskName(category) + u'/' + PlayNames::diskName(name)
                              + QStringLiteral(".dat"),
                          play.bytes()));
    }

    QList<BackupPlay> indexPlays(const std::optional<QString> &category = std::nullopt)
    {
        // The plays table is refilled on every call, so plays added between two backups in one
        // test are in the next index.
        book->store.FillPlayDataset();
        return BackupExporter::playsOf(book->session.tables.plays, PlayFolder(book->session.folders.data), category);
    }

    ExportError backUp(const std::optional<QString> &category = std::nullopt, const QString &name = QStringLiteral("plays.bak"))
    {
        // The output folder doubles as the scratch folder here.
        BackupExporter exporter(indexPlays(category), out->path());
        NoProgress progress;
        // The flag is true only with no category, and it is what makes the exporter keep the
        // replaced file as ".bk2"; category backups replace the file outright.
        return exporter.writeFile(target(name), !category, progress);
    }

private Q_SLOTS:
    void init()
    {
        book = std::make_unique<PlaybookFolder>();
        out = std::make_unique<QTemporaryDir>();
    }

    // The file: the version line, the true count, then the records in index
    // order (category, then play name, without regard to case), each with
    // its header from the index, its intro, and the dates, duration and
    // spare text empty.
    void writesTheRecordsOfTheIndex()
    {
        // "attack" and "Attack" differ only in case; the expected order Press, Zone, sprint shows
        // the sort ignores case in category and in name.
        addPlay(QStringLiteral("Drills"), QStringLiteral("sprint"), 1);
        addPlay(QStringLiteral("attack"), QStringLiteral("Press"), 3);
        addPlay(QStringLiteral("Attack"), QStringLiteral("Zone"), 1);
        QVERIFY(!backUp().failed());

        const QStringList lines = linesOf(readFile(target()));
        // The count line says 3, one for each record written.
        QCOMPARE(lines.mid(0, 2), (QStringList{"Version  = Quorvane 0.7", "Backup   = 3"}));
        QStringList keys;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("Playname = ")))
                keys << line;
        }
        QCOMPARE(keys, (QStringList{"Playname = Press", "Playname = Zone", "Playname = sprint"}));
        // Lines from index 2 on are the first record, Press in category attack with Nr_seq 3, up
        // to the first line of its first part.
        const QStringList header{"Intro    = ", "An intro the backup keeps", "Type     = Drill", "Category = attack", "Playname = Press",
                                 "Nr_seq   = 3", "Quality  = 3", "Nrplayers= 6", "Nrballs  = 1", "Agegroup = 12",
                                 "Hide     = 0", "Subcat1  = Sub one", "Subcat2  = Sub two", "Subcat3  = Sub three",
                                 "Createdby= Coach", "Credate  = ", "Moddate  = ", "Drilltime= ", "Extra1   = ",
                                 "Animation= No", "Text     = ", "Sequence 1", "Focus    = ", "Nr_parts = 2",
                                 "Extra2   = ", "Graphicnr= 12", "type     = Circle"};
        QCOMPARE(lines.mid(2, header.size()), header);
        // The file ends with the last part of the last record.
        QCOMPARE(lines.last(), QStringLiteral("extra4   = "));
    }

    // What a backup holds comes back whole when it is restored into an
    // empty playbook: the index rows with their intros, and every sequence
    // and part.
    void restoresIntoAnEmptyPlaybook()
    {
        addPlay(QStringLiteral("Attack"), QStringLiteral("Press"), 3);
        // Names with a dot, a dot and digit, accents and several dots check that disk names
        // survive a backup and a restore.
        addPlay(QStringLiteral("Attack"), QStringLiteral("Press. 2"), 1);
        addPlay(QStringLiteral("D\u00e9fense"), QStringLiteral("Zone \u00e0 deux"), 2);
        addPlay(QStringLiteral("Drills"), QStringLiteral("a.b.c"), 4);
        QVERIFY(!backUp().failed());

        PlaybookFolder empty;
        empty.store.FillPlayDataset();
        // Restoring into a folder with no plays must raise no prompt and bring back all four
        // records.
        const BackupRestore::Outcome outcome = BackupRestore(empty.session, empty.store).recover2(target());
        QCOMPARE(empty.prompter.messages, QStringList());
        QCOMPARE(outcome.restored, 4);

        // The restored table is refilled from disk so it can be compared row by row, which needs
        // both tables in the same order.
        empty.store.FillPlayDataset();
        const QList<PlayRow> before = book->session.tables.plays;
        const QList<PlayRow> after = empty.session.tables.plays;
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const PlayRow &a = before[i];
            const PlayRow &b = after[i];
            QCOMPARE(b.Category + u'/' + b.Drillname, a.Category + u'/' + a.Drillname);
            QCOMPARE(QList<QVariant>({b.Type, b.Quality, b.Nrplayers, b.Nrballs, b.Agegroup, b.Hide, b.Subcat1,
                                      b.Subcat2, b.Subcat3, b.Createdby}),
                     QList<QVariant>({a.Type, a.Quality, a.Nrplayers, a.Nrballs, a.Agegroup, a.Hide, a.Subcat1,
                                      a.Subcat2, a.Subcat3, a.Createdby}));
            // Intros are compared trimmed, and must not be empty, so the intro written by addPlay
            // arrived.
            QCOMPARE(b.Intro.trimmed(), a.Intro.trimmed());
            QVERIFY(!b.Intro.isEmpty());
            PlaySnapshot original;
            PlaySnapshot restored;
            QVERIFY(original.load(a.filePath).ok());
            QVERIFY(restored.load(b.filePath).ok());
            QCOMPARE(restored.tables.sequences.size(), original.tables.sequences.size());
            for (qsizetype s = 0; s < original.tables.sequences.size(); ++s) {
                QCOMPARE(restored.tables.sequences[s].Text, original.tables.sequences[s].Text);
                QCOMPARE(restored.tables.sequences[s].Drawingnr, original.tables.sequences[s].Drawingnr);
            }
            // Parts are compared whole, while sequences are compared on Text and Drawingnr only.
            QVERIFY(restored.tables.parts == original.tables.parts);
        }
    }

    // Before a playbook backup replaces a file, that file becomes the ".bk2"
    // file; the next backup replaces the ".bk2" file in turn.
    void playbookBackupKeepsThePreviousFile()
    {
        addPlay(QStringLiteral("Attack"), QStringLiteral("One"));
        QVERIFY(!backUp().failed());
        const QByteArray first = readFile(target());
        // The first backup has no earlier file to keep, so no ".bk2" is made.
        QVERIFY(!QFileInfo::exists(target(QStringLiteral("plays.bk2"))));

        addPlay(QStringLiteral("Attack"), QStringLiteral("Two"));
        QVERIFY(!backUp().failed());
        const QByteArray second = readFile(target());
        // The second backup moves the first file's bytes into ".bk2" and writes a count of 2.
        QCOMPARE(readFile(target(QStringLiteral("plays.bk2"))), first);
        QVERIFY(linesOf(second).contains(QStringLiteral("Backup   = 2")));

        addPlay(QStringLiteral("Attack"), QStringLiteral("Three"));
        QVERIFY(!backUp().failed());
        QCOMPARE(readFile(target(QStringLiteral("plays.bk2"))), second);
        QVERIFY(linesOf(readFile(target())).contains(QStringLiteral("Backup   = 3")));
        // Only these two files exist: each backup replaces the ".bk2" file and makes no further
        // copies.
        QCOMPARE(filesBelow(out->path()), (QStringList{"plays.bak", "plays.bk2"}));
    }

    // A category backup holds the plays of that category as the index spells
    // it, and simply replaces an existing file.
    void categoryBackup_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("names");
        // Only the two plays whose category is spelled "Attack" go in, in name order, although
        // "Two" was written first.
        QTest::newRow("Attack") << "Attack" << QStringList{"Playname = One", "Playname = Two"};
        // The category spelled "attack" holds only Three, so the category is matched as spelled
        // and not case-blind.
        QTest::newRow("another spelling") << "attack" << QStringList{"Playname = Three"};
        // A category with no plays still gives a file, with the version and a count of 0 only.
        QTest::newRow("no plays") << "Empty" << QStringList();
        // A category holding a slash and quotes gets a file name from offeredName and writes an
        // empty backup.
        QTest::newRow("names with slashes and quotes") << "A/b 'c'" << QStringList();
    }

    void categoryBackup()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, names);
        addPlay(QStringLiteral("Attack"), QStringLiteral("Two"));
        addPlay(QStringLiteral("Attack"), QStringLiteral("One"));
        addPlay(QStringLiteral("attack"), QStringLiteral("Three"));
        addPlay(QStringLiteral("Drills"), QStringLiteral("Four"));
        // The file is written under the name offered for the category, and an older file is put
        // there first to be replaced.
        const QString name = BackupExporter::offeredName(category);
        QVERIFY(writeFile(target(name), "an older backup"));

        QVERIFY(!backUp(category, name).failed());

        const QStringList lines = linesOf(readFile(target(name)));
        QCOMPARE(lines.mid(0, 2),
                 (QStringList{"Version  = Quorvane 0.7", "Backup   = " + QString::number(names.size())}));
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Playname = "))), names);
        if (names.isEmpty())
            QCOMPARE(lines.size(), 2);
        // Only the backup itself remains: a category backup makes no ".bk2" copy.
        QCOMPARE(filesBelow(out->path()), QStringList{name});
    }

    void offeredNames_data()
    {
        QTest::addColumn<bool>("playbook");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("offered");
        QTest::newRow("playbook") << true << "" << "plays.bak";
        QTest::newRow("category") << false << "Attack" << "Attack.bak";
        QTest::newRow("characters file names cannot hold") << false << "a*b|c\\d:e<f>g/h" << "abcdefgh.bak";
        QTest::newRow("dots and quotes stay") << false << "6 v 5. \"Man up\"" << "6 v 5. \"Man up\".bak";
        // An empty category falls back to the playbook name plays.bak.
        QTest::newRow("no category: an empty playbook") << false << "" << "plays.bak";
        QTest::newRow("nothing a file name can hold") << false << " */ " << "plays.bak";
        QTest::newRow("non-Latin letters") << false << "\u0417\u0430\u0449\u0438\u0442\u0430" << "\u0417\u0430\u0449\u0438\u0442\u0430.bak";
    }

    void offeredNames()
    {
        QFETCH(bool, playbook);
        QFETCH(QString, category);
        QFETCH(QString, offered);
        QCOMPARE(BackupExporter::offeredName(playbook ? std::nullopt : std::optional<QString>(category)), offered);
    }

    void previousPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("previous");
        // The ".bak" extension is replaced: "/b/plays.bak" gives "/b/plays.bk2".
        QTest::newRow("plays.bak") << "/b/plays.bak" << "/b/plays.bk2";
        // Only the last extension goes, so "my.plays.bak" becomes "my.plays.bk2".
        QTest::newRow("two dots") << "/b/my.plays.bak" << "/b/my.plays.bk2";
        // A dot in a folder name is not an extension: "/b.c/plays" only gets ".bk2" appended.
        QTest::newRow("no extension") << "/b.c/plays" << "/b.c/plays.bk2";
        // A name that is only ".bak" counts as having no extension, so ".bk2" is appended to give
        // "/b/.bak.bk2".
        QTest::newRow("only an extension") << "/b/.bak" << "/b/.bak.bk2";
    }

    void previousPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, previous);
        QCOMPARE(BackupExporter::previousPath(path), previous);
    }

    // A backup named like its own ".bk2" file replaces itself and keeps no
    // copy (the copy would be the file).
    void backupNamedLikeItsCopy()
    {
        addPlay(QStringLiteral("Attack"), QStringLiteral("One"));
        // The target here is the name previousPath would give the copy, and an older file sits
        // there first.
        QVERIFY(writeFile(target(QStringLiteral("plays.bk2")), "older"));
        QVERIFY(!backUp(std::nullopt, QStringLiteral("plays.bk2")).failed());
        QVERIFY(linesOf(readFile(target(QStringLiteral("plays.bk2")))).contains(QStringLiteral("Backup   = 1")));
        // Only plays.bk2 remains, holding the new backup with a count of 1.
        QCOMPARE(filesBelow(out->path()), QStringList{"plays.bk2"});
    }

    // A play whose file cannot be read is left out and named; the count is
    // that of the records written, and the backup restores without a word.
    void unreadablePlayIsLeftOutAndNamed_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the file is gone
        QTest::addColumn<QString>("reason");
        // The whole bytes of a three-sequence play, built once so each row can damage them
        // differently.
        const QByteArray whole = [] {
            PlayFixture play;
            play.category = QStringLiteral("Attack");
            play.name = QStringLiteral("Broken");
            play.sequences = 3;
            return play.bytes();
        }();
        // The last 40 bytes are cut off, so the play breaks off part-way.
        QTest::newRow("breaks off") << whole.left(whole.size() - 40) << "it breaks off or holds impossible counts";
        // The sequence count is raised to two billion while the records stay those of three
        // sequences, which must be refused without trying to read that many.
        QTest::newRow("sequence count too large")
            << QByteArray(whole).replace("Nr_seq   = 3", "Nr_seq   = 2000000000")
            << "it breaks off or holds impossible counts";
        // Empty content means the file is deleted after the index is built, so the exporter cannot
        // open it.
        QTest::newRow("gone since the scan") << QByteArray() << "it cannot be opened";
    }

    void unreadablePlayIsLeftOutAndNamed()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        addPlay(QStringLiteral("Attack"), QStringLiteral("A first"));
        addPlay(QStringLiteral("Attack"), QStringLiteral("Broken"), 3);
        addPlay(QStringLiteral("Drills"), QStringLiteral("Last"));
        // The index is taken before the play file is damaged, so the exporter still has three
        // plays to go through.
        const QList<BackupPlay> plays = indexPlays();
        QCOMPARE(plays.size(), 3);
        const QString broken = book->data() + QStringLiteral("Attack/Broken.dat");
        if (content.isEmpty())
            QVERIFY(QFile::remove(broken));
        else
            QVERIFY(writeFile(broken, content));

        BackupExporter exporter(plays, out->path());
        RecordingProgress progress;
        QVERIFY(!exporter.writeFile(target(), true, progress).failed());

        QCOMPARE(exporter.written(), 2);
        QCOMPARE(exporter.unreadable().size(), 1);
        const UnreadablePlay &left = exporter.unreadable().first();
        QCOMPARE(left.category + u'/' + left.name, QStringLiteral("Attack/Broken"));
        QCOMPARE(left.path, broken);
        QVERIFY2(left.reason.startsWith(reason), qPrintable(left.reason));
        // Progress counts every play in the index, the unreadable one too, so there are three
        // steps, each with a total of 3.
        QCOMPARE(progress.steps, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        // The count line gives the two records written, not the three indexed, so a restore
        // expects what the file holds.
        QVERIFY(linesOf(readFile(target())).contains(QStringLiteral("Backup   = 2")));

        PlaybookFolder empty;
        const BackupRestore::Outcome outcome = BackupRestore(empty.session, empty.store).recover2(target());
        QCOMPARE(empty.prompter.messages, QStringList());
        // The restore finds exactly the two records and raises no prompt.
        QCOMPARE(outcome.restored, 2);
    }

    // A backup stopped half-way, or one that cannot be written, leaves the
    // backup file and its ".bk2" file as they were, and no scratch files.
    void stoppedBackupKeepsTheOldFiles_data()
    {
        QTest::addColumn<int>("stopAfter");
        // With 0 the backup is cancelled before any play, and no steps are recorded.
        QTest::newRow("before the first play") << 0;
        QTest::newRow("after one play") << 1;
        // With 3 every play is done and cancellation still comes before the file replaces the old
        // one, so nothing changes.
        QTest::newRow("after the last play") << 3;
    }

    void stoppedBackupKeepsTheOldFiles()
    {
        QFETCH(int, stopAfter);
        for (const char *name : {"One", "Two", "Three"})
            addPlay(QStringLiteral("Attack"), QLatin1String(name));
        QVERIFY(writeFile(target(), "the last backup"));
        QVERIFY(writeFile(target(QStringLiteral("plays.bk2")), "the one before"));
        // A scratch folder apart from the output folder, so leftover scratch files can be checked
        // on their own.
        QTemporaryDir scratch;

        BackupExporter exporter(indexPlays(), scratch.path());
        RecordingProgress progress;
        progress.stopAfter = stopAfter;
        const ExportError error = exporter.writeFile(target(), true, progress);

        QCOMPARE(error.kind, ExportError::Kind::Cancelled);
        // Progress is reported exactly stopAfter times, e.g. once for stopAfter 1.
        QCOMPARE(progress.steps.size(), stopAfter);
        QCOMPARE(readFile(target()), QByteArray("the last backup"));
        QCOMPARE(readFile(target(QStringLiteral("plays.bk2"))), QByteArray("the one before"));
        QCOMPARE(filesBelow(out->path()), (QStringList{"plays.bak", "plays.bk2"}));
        QCOMPARE(filesBelow(scratch.path()), QStringList());
    }

    void unwritableTargetIsReported()
    {
        addPlay(QStringLiteral("Attack"), QStringLiteral("One"));
        BackupExporter exporter(indexPlays(), out->path());
        NoProgress progress;
        // The "gone" folder does not exist, so the target cannot be written; the error names the
        // path and nothing is left in the output folder.
        const ExportError error = exporter.writeFile(out->filePath(QStringLiteral("gone/plays.bak")), true, progress);
        QCOMPARE(error.kind, ExportError::Kind::CannotWrite);
        QVERIFY(error.message.contains(QLatin1String("gone/plays.bak")));
        QCOMPARE(filesBelow(out->path()), QStringList());
    }

    // Without a scratch folder to write in, the records wait in memory.
    void scratchFolderThatCannotBeWritten()
    {
        addPlay(QStringLiteral("Attack"), QStringLiteral("One"));
        // The scratch folder does not exist, yet the backup still succeeds with its single record.
        BackupExporter exporter(indexPlays(), out->filePath(QStringLiteral("no such folder")));
        NoProgress progress;
        QVERIFY(!exporter.writeFile(target(), true, progress).failed());
        QCOMPARE(exporter.written(), 1);
        QVERIFY(linesOf(readFile(target())).contains(QStringLiteral("Playname = One")));
    }

    // An empty playbook gives a backup of no plays.
    void emptyPlaybook()
    {
        QVERIFY(!backUp().failed());
        // An empty playbook gives the two header lines only, count 0, each ending in CRLF.
        QCOMPARE(readFile(target()), QByteArray("Version  = Quorvane 0.7\r\nBackup   = 0\r\n"));
        PlaybookFolder empty;
        const BackupRestore::Outcome outcome = BackupRestore(empty.session, empty.store).recover2(target());
        QCOMPARE(outcome.restored, 0);
        QCOMPARE(empty.prompter.messages, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestBackupExporter)
#include "tst_backupexporter.moc"
