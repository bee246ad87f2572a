/*
 * Runs the backup dialog offscreen in its three modes, and the main window's overview editor as
 * the list that a restore writes into. Before each test, init builds a fresh PlaybookFolder and
 * temporary directory and points the session's documents and temp folders into it, so every backup
 * or restore file lands there. ScriptedDialog answers save-file requests from a queue of paths,
 * and RecordingHelp collects the help topics asked for. backupOf builds the bytes of a backup
 * file, which the restore tests write to disk and feed to BackupRestore::recover2, with a
 * RestoreList set as its host.
 */
#include "backupdialog.h"
#include "mainwindow.h"
#include "playbookfolder.h"
#include "recordinghelp.h"
#include "restorelist.h"
#include "shell/playbrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>

#include <memory>

// Lets BackupModel::Mode serve as a QTest data column and be read back from QSignalSpy arguments
// with QVariant::value.
Q_DECLARE_METATYPE(BackupModel::Mode)

namespace {

// Save-file chooser that hands out queued answers in order and returns an empty QString once the
// queue is empty; okWritesAndCloses expects the dialog to stay open with no file written in that
// case.
struct ScriptedDialog : SaveFileDialog {
    // Paths handed out front first, one per request.
    QStringList answers;
    // How often the chooser was asked: 0 after Cancel in modes, 2 in okWritesAndCloses (one empty
    // answer, one path).
    int shown = 0;
    QString chooseSaveFile(const Request &) override
    {
        ++shown;
        // takeFirst consumes the answer, so the next request gets the following path or the empty
        // string.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// A restore's conflicts answered by a script, to see that the list hands
// them on.
struct ReplacingWindow : RestoreHost {
    // Counts the conflicts that reached this host, so the test can see that the list passed
    // exactly one on.
    int asked = 0;
    RestoreConflict resolveConflict(const QString &, const QString &) override
    {
        ++asked;
        // Every conflict is answered Replace; the other two fields are left default-initialised.
        return {RestoreConflict::Answer::Replace, {}, {}};
    }
};

// A backup of the ordinary size in the program's own record layout.
QByteArray backupOf(const QStringList &names)
{
    // The header gives the number of records; three names give "Backup   = 3".
    QStringList lines{"Version  = Quorvane 0.7", "Backup   = " + QString::number(names.size())};
    // Each name adds a record of 24 lines: an Attack drill with one sequence, no parts and no
    // animation.
    for (const QString &name : names) {
        lines += {"Intro    = ", "", "Type     = Drill", "Category = Attack", "Playname = " + name, "Nr_seq   = 1",
                  "Quality  = 0", "Nrplayers= 0", "Nrballs  = 0", "Agegroup = 0", "Hide     = 0", "Subcat1  = ",
                  "Subcat2  = ", "Subcat3  = ", "Createdby= ", "Credate  = ", "Moddate  = ", "Drilltime= ",
                  "Extra1   = ", "Animation= No", "Text     = ", "Focus    = ", "Nr_parts = 0", "Extra2   = "};
    }
    // Every line, the last included, ends in CRLF. The text is encoded as UTF-8, so é becomes two
    // bytes, which restoreListsThePlays swaps for a single byte before writing.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace

// The backup window offscreen in its three modes, and the overview text as
// the list of a restore.
class TestBackupWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<PlaybookFolder> book;
    // Holds the backup and restore files. It is recreated in init, so no file carries over from
    // one test to the next.
    std::unique_ptr<QTemporaryDir> out;
    // Collects each help topic requested, in order, for the modes and menu checks.
    RecordingHelp help;

    // Writes count Attack plays named with two zero-padded digits, so i = 3 gives "Play 03", then
    // rescans the store. A failing QVERIFY returns only from this helper.
    void addPlays(int count)
    {
        for (int i = 1; i <= count; ++i) {
            PlayFixture play;
            play.category = QStringLiteral("Attack");
            play.name = QStringLiteral("Play %1").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY(writeFile(book->data() + QStringLiteral("Attack/") + play.name + QStringLiteral(".dat"),
                              play.bytes()));
        }
        // The rescan follows the writes so the store lists the new plays; the backup of three
        // plays in okWritesAndCloses depends on it.
        book->store.FillPlayDataset();
    }

    // findChild searches the whole widget tree recursively by objectName, so nested widgets are
    // found too.
    template <typename W>
    static W *child(QWidget &window, const char *name)
    {
        return window.findChild<W *>(QLatin1String(name));
    }

private Q_SLOTS:
    // Runs before each test function and before each data row, so every row starts with an empty
    // playbook.
    void init()
    {
        book = std::make_unique<PlaybookFolder>();
        out = std::make_unique<QTemporaryDir>();
        // The trailing slash is needed because file paths are built by appending names to these
        // folders.
        book->session.folders.documents = out->path() + u'/';
        book->session.folders.temp = out->path() + u'/';
        // Cleared so each test's expected topic list counts only its own requests.
        help.topics.clear();
    }

    // One row per mode. firstShown and first describe Label1, second is Label2's text, box says
    // whether the reminder checkbox is visible and enabled, and topic is what Help and F1 request.
    void modes_data()
    {
        QTest::addColumn<BackupModel::Mode>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("firstShown");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("topic");
        QTest::newRow("playbook") << BackupModel::Mode::Playbook << "Backup progress" << false << ""
                                  << "Making regular backups is highly recommended." << false << "Backupdatabase";
        QTest::newRow("category") << BackupModel::Mode::Category << "Category backup progress" << true
                                  << "This will backup all the plays/drills in the" << "Attack category." << false
                                  << "Backupcategory";
        // The 75 in Label1 is the use count passed to BackupModel in modes.
        QTest::newRow("reminder") << BackupModel::Mode::Reminder << "Backup progress" << true
                                  << "You have used this program 75 times."
                                  << "Making regular backups is highly recommended." << true << "Backupdatabase";
    }

    // What each mode shows, Help and F1, and the box that switches the
    // reminder off.
    void modes()
    {
        QFETCH(BackupModel::Mode, mode);
        QFETCH(QString, caption);
        QFETCH(bool, firstShown);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, box);
        QFETCH(QString, topic);
        addPlays(3);
        // Every row gets the same category and count. The Category row's text names Attack and the
        // Reminder row's names 75.
        BackupModel model(book->session, mode, QStringLiteral("Attack"), 75);
        ScriptedDialog files;
        BackupDialog dialog(model, help, files);
        dialog.show();
        // Waiting for exposure makes the isVisible checks meaningful and lets the clicks reach a
        // mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(child<QLabel>(dialog, "Label1")->isVisible(), firstShown);
        QCOMPARE(child<QLabel>(dialog, "Label1")->text(), first);
        QCOMPARE(child<QLabel>(dialog, "Label2")->text(), second);
        QCheckBox *tick = child<QCheckBox>(dialog, "CheckBox1");
        QCOMPARE(tick->text(), QStringLiteral("Don't show this message again, I will make my own backups"));
        QCOMPARE(tick->isVisible(), box);
        QCOMPARE(tick->isEnabled(), box);
        // Nothing has been written yet, so the progress bar is still at 0.
        QCOMPARE(child<QProgressBar>(dialog, "ProgressBar1")->value(), 0);
        for (const char *name : {"OKButton", "CancelButton", "HelpButton"})
            QVERIFY(child<QPushButton>(dialog, name)->isEnabled());
        QVERIFY(child<QPushButton>(dialog, "OKButton")->isDefault());

        QTest::mouseClick(child<QPushButton>(dialog, "HelpButton"), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_F1);
        // The Help button and F1 each request the topic once, so the list holds it twice.
        QCOMPARE(help.topics, (QStringList{topic, topic}));

        // Only the Reminder row shows the box. Ticking it clears the filled flag of the Backup
        // setting, and ticking it again sets the flag back.
        if (box) {
            QTest::mouseClick(tick, Qt::LeftButton);
            QVERIFY(!book->session.data.getparam(QStringLiteral("Backup")).filled);
            QTest::mouseClick(tick, Qt::LeftButton);
            QVERIFY(book->session.data.getparam(QStringLiteral("Backup")).filled);
        }

        QTest::mouseClick(child<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancel closes the dialog without ever asking for a file name.
        QCOMPARE(files.shown, 0);
    }

    // OK writes the backup and closes the window; a cancelled save dialog
    // leaves it open with its buttons enabled.
    void okWritesAndCloses()
    {
        addPlays(3);
        BackupModel model(book->session, BackupModel::Mode::Playbook);
        ScriptedDialog files;
        BackupDialog dialog(model, help, files);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton *ok = child<QPushButton>(dialog, "OKButton");

        // The queue is empty, so the chooser returns an empty name: no file is written and OK
        // stays enabled.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(ok->isEnabled());
        QVERIFY(!QFileInfo::exists(out->filePath(QStringLiteral("plays.bak"))));

        // The second request now gets this path.
        files.answers = {out->filePath(QStringLiteral("plays.bak"))};
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The bar counts plays written, one per play, so three plays reach 3.
        QCOMPARE(child<QProgressBar>(dialog, "ProgressBar1")->value(), 3);
        QVERIFY(readFile(out->filePath(QStringLiteral("plays.bak"))).contains("Backup   = 3\r\n"));
        QCOMPARE(files.shown, 2);
    }

    // Cancel while the backup is written stops it and closes the window; the
    // file it would have replaced stays.
    void cancelHalfWay()
    {
        // Forty plays give the backup enough steps for the queued click to land before it ends;
        // the check on reached needs a value strictly between 0 and 40.
        addPlays(40);
        const QString target = out->filePath(QStringLiteral("plays.bak"));
        // An older backup sits at the target, to show it survives a cancelled run.
        QVERIFY(writeFile(target, "the last backup"));
        // With the prompter answering yes, no prompt stops the run before the queued Cancel click
        // arrives.
        book->prompter.defaultYes = true;
        BackupModel model(book->session, BackupModel::Mode::Playbook);
        ScriptedDialog files;
        files.answers = {target};
        BackupDialog dialog(model, help, files);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton *cancel = child<QPushButton>(dialog, "CancelButton");
        // The click arrives when the window next looks at its events, in the
        // middle of the backup.
        QTimer::singleShot(0, cancel, [cancel] {
            // Checked when the click fires: OK is disabled while the backup runs.
            QVERIFY(!cancel->window()->findChild<QPushButton *>(QStringLiteral("OKButton"))->isEnabled());
            cancel->click();
        });

        // mouseClick returns only after the backup ends. The zero-delay timer fires only when the
        // dialog processes events during the run.
        QTest::mouseClick(child<QPushButton>(dialog, "OKButton"), Qt::LeftButton);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        const int reached = child<QProgressBar>(dialog, "ProgressBar1")->value();
        // A value between 0 and 40, exclusive, shows the stop came part-way through. On failure
        // the message prints the value.
        QVERIFY2(reached > 0 && reached < 40, qPrintable(QString::number(reached)));
        QCOMPARE(readFile(target), QByteArray("the last backup"));
        // No file named plays.bk2 is left beside the target either.
        QVERIFY(!QFileInfo::exists(out->filePath(QStringLiteral("plays.bk2"))));
    }

    // File > Backup > Playbook and Category ask for the backup window in
    // their mode.
    void menuItems()
    {
        // The window is never shown; the actions are triggered directly, and the spy records the
        // Mode argument of each emission.
        PlayBrowser browser(book->session, book->store);
        MainWindow window(book->session, help, browser);
        QSignalSpy requested(&window, &MainWindow::backupRequested);
        QAction *playbook = window.findChild<QAction *>(QStringLiteral("BackupPlaybook1"));
        QAction *category = window.findChild<QAction *>(QStringLiteral("BackupCategory1"));
        QVERIFY(playbook->isEnabled());
        QVERIFY(category->isEnabled());
        playbook->trigger();
        category->trigger();
        QCOMPARE(requested.size(), 2);
        // requested[0][0] is the first argument of the first emission, read back through the
        // declared metatype.
        QCOMPARE(requested[0][0].value<BackupModel::Mode>(), BackupModel::Mode::Playbook);
        QCOMPARE(requested[1][0].value<BackupModel::Mode>(), BackupModel::Mode::Category);
    }

    // A restore lists "Loading plays:" and the name of each play restored,
    // as plain text; from the 21st name on the last names stay in sight.
    void restoreListsThePlays_data()
    {
        // 20 is the last count that needs no scrolling, 21 the first that does, and 60 is well
        // past the boundary.
        QTest::addColumn<int>("plays");
        QTest::newRow("20 plays: no scrolling") << 20;
        QTest::newRow("21 plays") << 21;
        QTest::newRow("60 plays") << 60;
    }

    void restoreListsThePlays()
    {
        QFETCH(int, plays);
        PlayBrowser browser(book->session, book->store);
        MainWindow window(book->session, help, browser);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *overview = window.findChild<QTextEdit *>(QStringLiteral("RichEdit1"));
        // Old bulleted bold text, so the checks below show that begin removes its list, bold and
        // alignment.
        overview->setHtml(QStringLiteral("<ul><li><b>Old text</b></li></ul>"));

        QStringList names;
        for (int i = 1; i <= plays; ++i)
            names << QStringLiteral("Name <b>%1</b> \u00e9").arg(i);
        const QString file = out->filePath(QStringLiteral("in.bak"));
        // The UTF-8 bytes of é are replaced by the single byte 0xE9, so the restore must read é
        // from a single-byte encoding for the comparison below to match.
        QVERIFY(writeFile(file, backupOf(names).replace("\xc3\xa9", "\xe9")));

        RestoreList &list = window.restoreList();
        list.begin();
        // begin alone replaces the old text with the heading, before any play is read.
        QCOMPARE(overview->toPlainText(), QStringLiteral("Loading plays:"));
        BackupRestore restore(book->session, book->store);
        restore.setHost(&list);
        // The playbook is empty, so every record is new and each is restored.
        QCOMPARE(restore.recover2(file).restored, plays);

        // The heading, then one line per name, each name shown literally.
        QCOMPARE(overview->toPlainText(), (QStringList{"Loading plays:"} + names).join(u'\n'));
        const QTextBlock last = overview->document()->lastBlock();
        QVERIFY(last.textList() == nullptr);
        QVERIFY(!last.charFormat().font().bold());
        QCOMPARE(overview->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        QVERIFY(overview->document()->firstBlock().textList() == nullptr);

        QScrollBar *bar = overview->verticalScrollBar();
        // Up to 20 names the text fits, so the view stays at the top.
        if (plays <= 20) {
            QCOMPARE(bar->value(), 0);
        } else {
            // The last name is inside the visible part of the text.
            QTextCursor end(overview->document());
            end.movePosition(QTextCursor::End);
            QVERIFY(overview->viewport()->rect().contains(overview->cursorRect(end)));
            QCOMPARE(bar->value(), bar->maximum());
            // The 21-name text may need little or no scrolling, so a scroll value above 0 is
            // required only for 60 names.
            if (plays == 60)
                QVERIFY(bar->value() > 0);
        }
    }

    // Conflicts go to the window set on the list; without one a play the
    // playbook holds is skipped.
    void restoreListHandsConflictsOn()
    {
        PlayFixture play;
        play.category = QStringLiteral("Attack");
        play.name = QStringLiteral("One");
        // "One" is already in the playbook, so the backup's only record is a conflict.
        QVERIFY(writeFile(book->data() + QStringLiteral("Attack/One.dat"), play.bytes()));
        book->store.FillPlayDataset();
        const QString file = out->filePath(QStringLiteral("in.bak"));
        QVERIFY(writeFile(file, backupOf({QStringLiteral("One")})));

        PlayBrowser browser(book->session, book->store);
        MainWindow window(book->session, help, browser);
        RestoreList &list = window.restoreList();
        BackupRestore restore(book->session, book->store);
        restore.setHost(&list);
        list.begin();
        // No conflict window is set, so the existing play is skipped and nothing is restored.
        QCOMPARE(restore.recover2(file).restored, 0);

        ReplacingWindow conflicts;
        // With a window that answers Replace, the same record is asked about once and restored.
        list.setConflictWindow(&conflicts);
        list.begin();
        QCOMPARE(restore.recover2(file).restored, 1);
        QCOMPARE(conflicts.asked, 1);
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"
