/*
 * Tests the model behind the backup window, which picks its texts, help topic and save-dialog
 * request from one of three modes and runs a backup from "OK". backup asks a SaveFileDialog for a
 * path, refuses folders it cannot write and files among the play files, asks before overwriting,
 * writes through the exporter and answers Written, Stay or Cancelled. The chosen folder is stored
 * in the session's parameters under "Backinit" or "Cabkinit" for the next dialog, and the
 * reminder's box sets the "Backup" parameter. init points the documents and temp folders at
 * temporary folders and indexes three plays, two of them in Attack, which every test relies on.
 */
#include "playbookfolder.h"
#include "store/backupmodel.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// The enums must be registered as meta-types to be used as QTest data columns.
Q_DECLARE_METATYPE(BackupModel::Mode)
Q_DECLARE_METATYPE(Prompter::Button)

namespace {

// A save dialog that answers from a script (cancelled once it is used up)
// and keeps what it was shown with.
struct ScriptedDialog : SaveFileDialog {
    QStringList answers;
    QList<Request> shown;

    QString chooseSaveFile(const Request &request) override
    {
        // Every request is kept, so tests can count how often the dialog came up and read the
        // folder and file name it offered each time.
        shown.append(request);
        // An empty answer is what the model takes as a cancelled dialog, which ends backup with
        // Stay.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

struct Stopping : ExportProgress {
    int done = 0;
    int stopAt = -1;
    // Only the last done count is kept; the total is ignored.
    void advance(int d, int) override { done = d; }
    // With stopAt 1 this turns true once the first play reports done = 1.
    bool cancelled() override { return stopAt >= 0 && done >= stopAt; }
};

QStringList linesOf(const QByteArray &bytes)
{
    // SkipEmptyParts drops every empty line, the trailing one included, so line counts here differ
    // from the exporter test's helper.
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// The backup window's model: its texts in the three modes, the reminder's
// box, and "OK" through the save dialog, the permission loop and the
// overwrite question to the backup file.
class TestBackupModel : public QObject {
    Q_OBJECT

    std::unique_ptr<PlaybookFolder> book;
    std::unique_ptr<QTemporaryDir> out;
    std::unique_ptr<QTemporaryDir> documents;

    QString target(const QString &name = QStringLiteral("plays.bak")) const { return out->filePath(name); }

    void addPlay(const QString &category, const QString &name, int sequences = 1)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        QVERIFY(writeFile(book->data() + category + u'/' + name + QStringLiteral(".dat"), play.bytes()));
    }

    QStringList backedUpNames(const QString &path) const
    {
        // Keeps the count line and the name of each record, e.g. {"Backup   = 3", "Playname =
        // One", …}, so whole backups compare in one list.
        return linesOf(readFile(path)).filter(QRegularExpression(QStringLiteral("^(Backup   |Playname )= ")));
    }

private Q_SLOTS:
    void init()
    {
        book = std::make_unique<PlaybookFolder>();
        out = std::make_unique<QTemporaryDir>();
        documents = std::make_unique<QTemporaryDir>();
        // Both folders end in a slash, which is also how the dialog's request gives the documents
        // folder back.
        book->session.folders.documents = documents->path() + u'/';
        // The temp folder is where the model lets the exporter write scratch files.
        book->session.folders.temp = out->path() + u'/';
        addPlay(QStringLiteral("Attack"), QStringLiteral("One"));
        addPlay(QStringLiteral("Attack"), QStringLiteral("Two"), 2);
        addPlay(QStringLiteral("Drills"), QStringLiteral("Three"));
        // The plays table is filled once here; the model reads its play counts from it.
        book->store.FillPlayDataset();
    }

    void texts_data()
    {
        QTest::addColumn<BackupModel::Mode>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("firstShown");
        QTest::addColumn<QString>("secondLine");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("plays");

        QTest::newRow("playbook") << BackupModel::Mode::Playbook << "Backup progress" << "" << false
                                  << "Making regular backups is highly recommended." << false << "Backupdatabase"
                                  << "Quorvane Backup (*.bak)" << "plays.bak" << 3;
        QTest::newRow("category") << BackupModel::Mode::Category << "Category backup progress"
                                  << "This will backup all the plays/drills in the" << true << "Attack category."
                                  << false << "Backupcategory" << "Quorvane Category Backup (*.bak)" << "Attack.bak"
                                  << 2;
        // The reminder's first line carries the use count passed to the constructor, here 50, and
        // only this mode shows the box.
        QTest::newRow("reminder") << BackupModel::Mode::Reminder << "Backup progress"
                                  << "You have used this program 50 times." << true
                                  << "Making regular backups is highly recommended." << true << "Backupdatabase"
                                  << "Quorvane Backup (*.bak)" << "plays.bak" << 3;
    }

    void texts()
    {
        QFETCH(BackupModel::Mode, mode);
        QFETCH(QString, caption);
        QFETCH(QString, firstLine);
        QFETCH(bool, firstShown);
        QFETCH(QString, secondLine);
        QFETCH(bool, box);
        QFETCH(QString, help);
        QFETCH(QString, filter);
        QFETCH(QString, offered);
        QFETCH(int, plays);

        // The same category and count go to every mode; only the category mode's play count of 2
        // depends on the category.
        const BackupModel model(book->session, mode, QStringLiteral("Attack"), 50);
        QCOMPARE(model.caption(), caption);
        QCOMPARE(model.firstLine(), firstLine);
        QCOMPARE(model.firstLineShown(), firstShown);
        QCOMPARE(model.secondLine(), secondLine);
        QCOMPARE(model.boxShown(), box);
        QCOMPARE(model.helpTopic(), help);
        QCOMPARE(model.playCount(), plays);
        const SaveFileDialog::Request request = model.saveRequest();
        QCOMPARE(request.filter, filter);
        QCOMPARE(request.fileName, offered);
        QCOMPARE(request.defaultSuffix, QStringLiteral("bak"));
        QCOMPARE(BackupModel::boxCaption(), QStringLiteral("Don't show this message again, I will make my own backups"));
    }

    // Ticking the box switches the reminder off; unticking switches it on.
    void boxSwitchesTheReminder()
    {
        BackupModel model(book->session, BackupModel::Mode::Reminder, {}, 25);
        // Ticking empties the "Backup" parameter: not filled, no text, number 0.
        model.boxClicked(true);
        ParamValue setting = book->session.data.getparam(QStringLiteral("Backup"));
        QCOMPARE(setting.filled, false);
        QCOMPARE(setting.text, QString());
        QCOMPARE(setting.number, 0);
        // Unticking fills the parameter again.
        model.boxClicked(false);
        QCOMPARE(book->session.data.getparam(QStringLiteral("Backup")).filled, true);
    }

    // The dialog starts in the folder last used for this kind of backup,
    // while it exists, else in the documents folder; a backup stores its
    // folder for the next time.
    void startsInTheFolderLastUsed_data()
    {
        QTest::addColumn<BackupModel::Mode>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("otherKey");
        QTest::newRow("playbook") << BackupModel::Mode::Playbook << "Backinit" << "Cabkinit";
        QTest::newRow("reminder") << BackupModel::Mode::Reminder << "Backinit" << "Cabkinit";
        QTest::newRow("category") << BackupModel::Mode::Category << "Cabkinit" << "Backinit";
    }

    void startsInTheFolderLastUsed()
    {
        QFETCH(BackupModel::Mode, mode);
        QFETCH(QString, key);
        QFETCH(QString, otherKey);
        // This mode's key points at a missing folder and the other key at an existing one, so
        // falling back to documents shows the other mode's folder is never used.
        book->session.data.setparam(key, out->filePath(QStringLiteral("gone")), true, 0);
        book->session.data.setparam(otherKey, out->path(), true, 0);
        QCOMPARE(BackupModel(book->session, mode, QStringLiteral("Attack")).saveRequest().folder,
                 documents->path() + u'/');

        QTemporaryDir chosen;
        ScriptedDialog dialog;
        dialog.answers = {chosen.filePath(QStringLiteral("mine.bak"))};
        NoProgress progress;
        BackupModel model(book->session, mode, QStringLiteral("Attack"));
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Written);
        // After a write the key holds the chosen folder without a trailing slash, while the other
        // key keeps its value.
        QCOMPARE(book->session.data.getparam(key).text, chosen.path());
        QCOMPARE(book->session.data.getparam(otherKey).text, out->path());
        QCOMPARE(BackupModel(book->session, mode, QStringLiteral("Attack")).saveRequest().folder, chosen.path());
    }

    // Each mode writes what it says: the playbook, or the category shown.
    void writesTheBackup_data()
    {
        QTest::addColumn<BackupModel::Mode>("mode");
        QTest::addColumn<QStringList>("lines");
        const QStringList all{"Backup   = 3", "Playname = One", "Playname = Two", "Playname = Three"};
        QTest::newRow("playbook") << BackupModel::Mode::Playbook << all;
        QTest::newRow("reminder") << BackupModel::Mode::Reminder << all;
        QTest::newRow("category") << BackupModel::Mode::Category
                                  << QStringList{"Backup   = 2", "Playname = One", "Playname = Two"};
    }

    void writesTheBackup()
    {
        QFETCH(BackupModel::Mode, mode);
        QFETCH(QStringList, lines);
        ScriptedDialog dialog;
        dialog.answers = {target()};
        NoProgress progress;
        BackupModel model(book->session, mode, QStringLiteral("Attack"));
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Written);
        QCOMPARE(model.writtenPath(), target());
        // The count of records written is one less than the lines compared, which include the
        // count line.
        QCOMPARE(model.writtenCount(), lines.size() - 1);
        QCOMPARE(backedUpNames(target()), lines);
        QCOMPARE(book->prompter.messages, QStringList());
        QCOMPARE(dialog.shown.size(), 1);
    }

    // The play being edited is backed up as stored; the backup reads the
    // files and leaves the tables, the loaded key and the undo history alone.
    void loadedPlayIsNotTouched()
    {
        // Two is loaded and given an extra sequence that is never saved, with the play marked
        // modified.
        QVERIFY(book->store.choosePlay(QStringLiteral("Attack"), QStringLiteral("Two")));
        book->session.data.addsequence(3, book->session.data.maxdrawingnr() + 1, false);
        book->session.PlayModified = true;
        const QList<SequenceRow> sequences = book->session.tables.sequences;
        const QList<PartRow> parts = book->session.tables.parts;

        ScriptedDialog dialog;
        dialog.answers = {target()};
        NoProgress progress;
        BackupModel model(book->session, BackupModel::Mode::Playbook);
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Written);

        QCOMPARE(book->session.tables.sequences.size(), sequences.size());
        QVERIFY(book->session.tables.parts == parts);
        QCOMPARE(book->session.loadedName, QStringLiteral("Two"));
        QVERIFY(book->session.PlayModified);
        const QStringList lines = linesOf(readFile(target()));
        // Two still shows Nr_seq 2, the stored count, not the edited table's.
        QCOMPARE(lines.filter(QStringLiteral("Nr_seq")), (QStringList{"Nr_seq   = 1", "Nr_seq   = 2", "Nr_seq   = 1"}));
    }

    // Cancelling the save dialog, or declining to overwrite, writes nothing
    // and keeps the window open.
    void nothingWrittenWhenTheUserSaysNo()
    {
        ScriptedDialog dialog;
        NoProgress progress;
        BackupModel model(book->session, BackupModel::Mode::Playbook);
        // With no scripted answers the dialog returns empty, so backup stays and writes nothing.
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Stay);
        QVERIFY(!QFileInfo::exists(target()));

        QVERIFY(writeFile(target(), "kept"));
        dialog.answers = {target()};
        // Answering No to the overwrite question leaves the file, makes no ".bk2" and stores no
        // folder.
        book->prompter.answers = {Prompter::No};
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Stay);
        QCOMPARE(book->prompter.messages, QStringList{"OK to overwrite plays.bak?"});
        QCOMPARE(readFile(target()), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(target(QStringLiteral("plays.bk2"))));
        QVERIFY(book->session.data.getparam(QStringLiteral("Backinit")).text.isEmpty());

        dialog.answers = {target()};
        book->prompter.answers = {Prompter::Yes};
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Written);
        // Answering Yes moves the old file's bytes into ".bk2" before the new backup is written.
        QCOMPARE(readFile(target(QStringLiteral("plays.bk2"))), QByteArray("kept"));
    }

    // A folder that cannot be written: with a documents folder, the question
    // whether to save there (Yes offers it in the dialog); without one, the
    // message to choose another folder. Either way the dialog comes again.
    void permissionLoop_data()
    {
        QTest::addColumn<bool>("documentsKnown");
        QTest::addColumn<Prompter::Button>("answer");
        QTest::addColumn<QString>("question");
        // %1 is filled with the refused path when the test compares the message.
        const QString noPermission = QStringLiteral("%1\nYou do not have permission to save in this directory.\n");
        QTest::newRow("documents, Yes")
            << true << Prompter::Yes
            << noPermission + "See the administrator to obtain permission\n\nWould you like to save in the My "
                              "Documents folder instead?";
        QTest::newRow("documents, No")
            << true << Prompter::No
            << noPermission + "See the administrator to obtain permission\n\nWould you like to save in the My "
                              "Documents folder instead?";
        QTest::newRow("no documents folder")
            << false << Prompter::Ok
            << noPermission + "Please change to another folder or see the administrator to obtain permission";
    }

    void permissionLoop()
    {
        QFETCH(bool, documentsKnown);
        QFETCH(Prompter::Button, answer);
        QFETCH(QString, question);
        if (!documentsKnown)
            book->session.folders.documents.clear();
        const QString refused = out->filePath(QStringLiteral("no such folder/plays.bak"));
        // After Yes the second answer is in the documents folder, otherwise it is the plain target
        // in the output folder.
        const QString second = answer == Prompter::Yes ? documents->filePath(QStringLiteral("plays.bak")) : target();
        ScriptedDialog dialog;
        dialog.answers = {refused, second};
        book->prompter.answers = {answer};
        NoProgress progress;
        BackupModel model(book->session, BackupModel::Mode::Playbook);

        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Written);

        // Only one warning comes up, for the refused folder; the second answer is written without
        // a prompt.
        QCOMPARE(book->prompter.messages, QStringList{question.arg(refused)});
        QCOMPARE(book->prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Warning});
        QCOMPARE(dialog.shown.size(), 2);
        const SaveFileDialog::Request &again = dialog.shown[1];
        // After Yes the dialog comes back with the full documents path as the file name and the
        // documents folder to start in; after No or OK it offers plain plays.bak.
        if (answer == Prompter::Yes) {
            QCOMPARE(again.fileName, documents->filePath(QStringLiteral("plays.bak")));
            QCOMPARE(again.folder, documents->path() + u'/');
        } else {
            QCOMPARE(again.fileName, QStringLiteral("plays.bak"));
        }
        QCOMPARE(model.writtenPath(), second);
        QCOMPARE(backedUpNames(second).first(), QStringLiteral("Backup   = 3"));
    }

    // A backup is never written among the play files, where it would take
    // a play's place.
    void notAmongThePlayFiles()
    {
        const QString play = book->data() + QStringLiteral("Attack/One.dat");
        const QByteArray before = readFile(play);
        ScriptedDialog dialog;
        // Both answers lie among the play files: an existing play file, then plays.bak in the data
        // folder.
        dialog.answers = {play, book->data() + QStringLiteral("plays.bak")};
        book->prompter.defaultYes = true;
        NoProgress progress;
        BackupModel model(book->session, BackupModel::Mode::Playbook);
        // Each refusal brings one message and the dialog again; the third time the script is used
        // up, so backup stays and the play file keeps its bytes.
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Stay);
        QCOMPARE(dialog.shown.size(), 3);
        QCOMPARE(book->prompter.messages.size(), 2);
        QCOMPARE(readFile(play), before);
        QVERIFY(!QFileInfo::exists(book->data() + QStringLiteral("plays.bak")));
    }

    // The user hears which plays the backup lacks, and what it holds.
    void unreadablePlaysAreReported()
    {
        // Cutting the last 30 bytes of Two makes it unreadable for the backup.
        QVERIFY(writeFile(book->data() + QStringLiteral("Attack/Two.dat"),
                          readFile(book->data() + QStringLiteral("Attack/Two.dat")).chopped(30)));
        ScriptedDialog dialog;
        dialog.answers = {target()};
        NoProgress progress;
        BackupModel model(book->session, BackupModel::Mode::Playbook);
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Written);
        QCOMPARE(model.writtenCount(), 2);
        // One warning gives the count kept of the count indexed and one "category / name: reason"
        // line for each play left out.
        QCOMPARE(book->prompter.messages,
                 QStringList{"The backup holds 2 of 3 plays. These plays could not be read and are not in it:\n"
                             "Attack / Two: it breaks off or holds impossible counts"});
        QCOMPARE(book->prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Warning});
        QCOMPARE(backedUpNames(target()), (QStringList{"Backup   = 2", "Playname = One", "Playname = Three"}));
    }

    // A backup stopped half-way leaves the old file; one that cannot be
    // written is reported and the window stays open.
    void stoppedOrFailed()
    {
        QVERIFY(writeFile(target(), "kept"));
        ScriptedDialog dialog;
        dialog.answers = {target()};
        book->prompter.defaultYes = true;
        Stopping stopping;
        // Cancelled once the first play is done, so the old file keeps its bytes and no ".bk2" is
        // made.
        stopping.stopAt = 1;
        BackupModel model(book->session, BackupModel::Mode::Playbook);
        QCOMPARE(model.backup(dialog, stopping), BackupModel::Outcome::Cancelled);
        // The old file is unchanged, and the absent ".bk2" shows the cancelled run did not move
        // it.
        QCOMPARE(readFile(target()), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(target(QStringLiteral("plays.bk2"))));

        // The scratch folder is gone: the records wait in memory instead,
        // and the backup is written all the same.
        book->session.folders.temp = out->filePath(QStringLiteral("gone/"));
        // The temp folder has just been moved to one that does not exist; the backup must still be
        // written, with the records held in memory.
        dialog.answers = {target()};
        NoProgress progress;
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Written);
        // This run is the one that moves "kept" into ".bk2".
        QCOMPARE(readFile(target(QStringLiteral("plays.bk2"))), QByteArray("kept"));

        // A folder where the file should be cannot be written over.
        QVERIFY(QDir(out->path()).mkdir(QStringLiteral("folder.bak")));
        // Messages are cleared so the two from the next backup can be counted alone.
        book->prompter.messages.clear();
        dialog.answers = {target(QStringLiteral("folder.bak"))};
        QCOMPARE(model.backup(dialog, progress), BackupModel::Outcome::Stay);
        // The folder exists, so the overwrite question comes first and defaultYes accepts it; the
        // failed write then gives a second message naming the path, and the folder remains.
        QCOMPARE(book->prompter.messages.size(), 2);
        QCOMPARE(book->prompter.messages.first(), QStringLiteral("OK to overwrite folder.bak?"));
        QVERIFY(book->prompter.messages.last().contains(target(QStringLiteral("folder.bak"))));
        QVERIFY(QFileInfo(target(QStringLiteral("folder.bak"))).isDir());
    }
};

QTEST_GUILESS_MAIN(TestBackupModel)
#include "tst_backupmodel.moc"
