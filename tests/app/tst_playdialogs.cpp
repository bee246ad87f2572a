/*
 * Tests the new-play, copy and rename dialogs, both built directly and opened from the main
 * window's File menu, against three plays written to a temporary folder before each test. init
 * writes the files and builds a Program. The Program opens the playbook, fills the main window's
 * selectors and also serves as the browser's new-play window, so deleting the last play runs a
 * real NewPlayDialog. cleanup destroys the program before its folder. whenModal queues the work
 * for modal dialogs, so it runs once exec has started the dialog's loop. Recorded prompts and help
 * topics show what the dialogs asked, and the answers queued in the prompter decide each
 * confirmation.
 */
#include "desktopparts.h"
#include "browsercontroller.h"
#include "copyplaydialog.h"
#include "fakeenvironment.h"
#include "mainwindow.h"
#include "newplaydialog.h"
#include "playfixture.h"
#include "recordinghelp.h"
#include "recordingprompter.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "store/playstore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Returns the row texts in display order; an empty list gives an empty QStringList.
QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Works the modal window that the next command opens, once it is up.
void whenModal(std::function<void(QDialog *)> work)
{
    // A zero-delay single shot runs at the first pass of the event loop, which is the modal loop
    // that the next exec enters. A failed QVERIFY here leaves only this lambda and records the
    // failure.
    QTimer::singleShot(0, [work] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        work(dialog);
    });
}

// Returns null when no descendant of that type and name exists under the window.
template <typename W>
W *child(QWidget *window, const char *name)
{
    return window->findChild<W *>(QLatin1String(name));
}

void click(QWidget *window, const char *name)
{
    // Clicks with mouse events, so the button's own enabled state is respected as it would be for
    // a user.
    QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton);
}

} // namespace

// The new-play window and the copy and rename window offscreen, alone and
// from the main window's File menu, and the new-play window that deleting
// the last play opens.
class TestPlayDialogs : public QObject {
    Q_OBJECT

    // The program around the windows: a playbook on disk, the main window,
    // and the new-play window for an emptied playbook as the program wires it.
    struct Program : DesktopParts, NewPlayWindow {
        // Built in the constructor, after openPlaybook and setNewPlayWindow have run.
        std::unique_ptr<MainWindow> window;

        explicit Program(const QString &folder)
        {
            // Three court graphics, numbered 0, 3 and 6, give the new-play palette something to
            // page through; newPlayWindow expects exactly these layouts.
            for (const int layout : {0, 3, 6}) {
                GraphRow court;
                court.Type = QStringLiteral("Court");
                court.Graphicnr = layout;
                session.tables.graphics.append(court);
            }
            openPlaybook(folder);
            // Once registered, the browser calls makeNewPlay below when it needs a new play, as
            // the delete-last-play test relies on.
            browser.setNewPlayWindow(this);
            window = std::make_unique<MainWindow>(session, help, browser);
            window->browserView().fillSelectors();
            window->show();
        }

        bool makeNewPlay() override
        {
            // Runs the dialog modally over the main window and returns true only when it was
            // accepted. Cancel or a confirmed Abort gives false.
            NewPlayDialog dialog(session, store, help, window.get());
            return dialog.exec() == QDialog::Accepted;
        }

        // Current text of a main-window selector: ComboBox1 holds the category and ComboBox2 the
        // play in the tests below.
        QString shown(const char *selector) const { return child<QComboBox>(window.get(), selector)->currentText(); }
        void trigger(const char *item)
        {
            // The File menu is refreshed first, as when the user opens it, so the item's enabled
            // state is current. A disabled item fails the test instead of being triggered.
            Q_EMIT child<QMenu>(window.get(), "File1")->aboutToShow();
            QAction *action = child<QAction>(window.get(), item);
            QVERIFY(action->isEnabled());
            action->trigger();
        }
    };

    // Both are rebuilt in init and released in cleanup, so every test starts from the same three
    // plays.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Program> program;

    // Plays are stored under data/, with one folder per category and one .dat file per play.
    QString data() const { return dir->path() + QStringLiteral("/data/"); }

    // Writes one play with the given number of sequences. A failed write fails the running test or
    // init.
    void put(const QString &category, const QString &name, int sequences = 1)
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
        dir = std::make_unique<QTemporaryDir>();
        // Attack holds Drive, with two sequences, and Centre; Defence holds Press. Centre is the
        // play loaded at start, as copyPlayWindow checks.
        put(QStringLiteral("Attack"), QStringLiteral("Drive"), 2);
        put(QStringLiteral("Attack"), QStringLiteral("Centre"));
        put(QStringLiteral("Defence"), QStringLiteral("Press"));
        program = std::make_unique<Program>(dir->path() + u'/');
    }
    void cleanup()
    {
        // The program is released first, so the windows are gone before the folder is deleted.
        program.reset();
        dir.reset();
    }

    void newPlayWindow();
    void newPlayWindowOfEmptyPlaybook();
    void fileMenuNewPlay();
    void copyPlayWindow();
    void fileMenuCopyAndRename();
    void deletingTheLastPlayAndAborting();
    void playThatCannotBeStoredIsNotReplaced();
};

void TestPlayDialogs::newPlayWindow()
{
    Program &p = *program;
    // Built without a parent and shown instead of run with exec, so the test drives it like an
    // ordinary window.
    NewPlayDialog dialog(p.session, p.store, p.help);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add play"));
    QVERIFY(child<QPushButton>(&dialog, "BitBtn2")->isVisible());  // Cancel
    QVERIFY(!child<QPushButton>(&dialog, "BitBtn3")->isVisible()); // Abort
    auto *category = child<QComboBox>(&dialog, "ComboBox1");
    auto *existing = child<QListWidget>(&dialog, "ListBox1");
    // The two category folders on disk give two entries, and Attack is selected first. Its plays
    // are listed Centre before Drive, although Drive was written first.
    QCOMPARE(category->count(), 2);
    QCOMPARE(category->currentText(), QStringLiteral("Attack"));
    QCOMPARE(items(existing), (QStringList{"Centre", "Drive"}));
    // Play names are limited to 30 characters and category names to 15.
    QCOMPARE(child<QLineEdit>(&dialog, "Edit1")->maxLength(), 30);
    QCOMPARE(category->lineEdit()->maxLength(), 15);

    // Typing a category lists its plays as it would be stored.
    category->setFocus();
    category->lineEdit()->selectAll();
    QTest::keyClicks(category->lineEdit(), QStringLiteral("DEFENCE"));
    // Typing "DEFENCE" still finds the stored Defence folder and its play Press.
    QCOMPARE(items(existing), QStringList{"Press"});
    // Leaving the list writes the category back as it would be stored.
    Q_EMIT category->lineEdit()->editingFinished();
    QCOMPARE(category->currentText(), QStringLiteral("Defence"));

    // The court palette pages through the court pictures, drawn at 0.557.
    auto *preview = child<QLabel>(&dialog, "Image1");
    QCOMPARE(preview->pixmap().size(), QSize(161, 201));
    const QImage first = preview->pixmap().toImage();
    QCOMPARE(dialog.courtLayout(), 0);
    // Next, Last, Prior and First step through the graphics added in Program. Next from 0 gives 3,
    // Last gives 6, Next at the end stays at 6, Prior gives 3 and First gives 0 again.
    click(&dialog, "Next");
    QCOMPARE(dialog.courtLayout(), 3);
    QVERIFY(preview->pixmap().toImage() != first);
    click(&dialog, "Last");
    QCOMPARE(dialog.courtLayout(), 6);
    click(&dialog, "Next");
    QCOMPARE(dialog.courtLayout(), 6);
    click(&dialog, "Prior");
    QCOMPARE(dialog.courtLayout(), 3);
    click(&dialog, "First");
    QCOMPARE(dialog.courtLayout(), 0);
    QCOMPARE(preview->pixmap().toImage(), first);

    // BitBtn4 and F1 both ask for the same topic, so it is recorded twice.
    click(&dialog, "BitBtn4");
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(p.help.topics, (QStringList{"addplay", "addplay"}));

    // A refused name keeps the window open and sends the user to its field.
    QTest::keyClicks(child<QLineEdit>(&dialog, "Edit1"), QStringLiteral(" .."));
    // " .." is answered as if no name had been filled in.
    click(&dialog, "BitBtn1");
    QCOMPARE(p.prompter.messages, QStringList{"Please fill in the new play name"});
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget(), child<QLineEdit>(&dialog, "Edit1"));
    // A "|" in the category is refused. Focus then goes to the combo box or to its line edit,
    // whichever takes it.
    category->setEditText(QStringLiteral("a|b"));
    child<QLineEdit>(&dialog, "Edit1")->setText(QStringLiteral("zone"));
    click(&dialog, "BitBtn1");
    QCOMPARE(p.prompter.messages.last(), QStringLiteral("Category name contains characters which are not allowed"));
    QVERIFY(dialog.focusWidget() == category || dialog.focusWidget() == category->lineEdit());

    // Lower-case "defence" and "zone" are stored capitalised as Defence/Zone. One Next selects
    // layout 3, which the new play's first part carries.
    category->setEditText(QStringLiteral("defence"));
    click(&dialog, "Next");
    click(&dialog, "BitBtn1");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.model().made(), (PlayKey{"Defence", "Zone"}));
    QVERIFY(QFileInfo::exists(data() + QStringLiteral("Defence/Zone.dat")));
    QCOMPARE(p.session.tables.parts.first().Graphicnr, 3);
}

// No Cancel but Abort, which asks; Escape leaves nothing by accident, and
// closing the window asks the same question.
void TestPlayDialogs::newPlayWindowOfEmptyPlaybook()
{
    Program &p = *program;
    // With the plays table cleared, the dialog takes its empty-playbook form: Abort instead of
    // Cancel, and no categories.
    p.session.tables.plays.clear();
    NewPlayDialog dialog(p.session, p.store, p.help);
    dialog.show();
    QVERIFY(!child<QPushButton>(&dialog, "BitBtn2")->isVisible());
    QVERIFY(child<QPushButton>(&dialog, "BitBtn3")->isVisible());
    QCOMPARE(child<QComboBox>(&dialog, "ComboBox1")->count(), 0);
    QCOMPARE(child<QComboBox>(&dialog, "ComboBox1")->currentText(), QString());
    QCOMPARE(child<QListWidget>(&dialog, "ListBox1")->count(), 0);

    // Escape does not reject this dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // Each confirmation uses one queued answer. Cancel keeps the window open after close and after
    // Abort, and Ok lets Abort reject it.
    p.prompter.answers = {Prompter::Cancel};
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    p.prompter.answers = {Prompter::Cancel};
    click(&dialog, "BitBtn3");
    QVERIFY(dialog.isVisible());
    p.prompter.answers = {Prompter::Ok};
    click(&dialog, "BitBtn3");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The close attempt and the two Abort clicks each asked once, which gives three identical
    // messages.
    QCOMPARE(p.prompter.messages, QStringList(3, QStringLiteral("This will end the Program!")));
}

// File > New Play stores the play shown first, and shows the play made.
void TestPlayDialogs::fileMenuNewPlay()
{
    Program &p = *program;
    // Centre, the loaded play, is edited and marked modified, so storing it before the dialog
    // opens can be seen in its file.
    p.session.data.setseqtext(1, QStringLiteral("Edited"));
    p.session.PlayModified = true;
    whenModal([](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add play"));
        child<QComboBox>(dialog, "ComboBox1")->setEditText(QStringLiteral("set plays"));
        child<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("corner"));
        click(dialog, "BitBtn1");
    });
    p.trigger("New1");
    // "set plays" and "corner" come back capitalised in the main window's selectors, and the new
    // play becomes the loaded one.
    QCOMPARE(p.shown("ComboBox1"), QStringLiteral("Set plays"));
    QCOMPARE(p.shown("ComboBox2"), QStringLiteral("Corner"));
    QCOMPARE(p.session.loadedName, QStringLiteral("Corner"));
    QVERIFY(readFile(data() + QStringLiteral("Attack/Centre.dat")).contains("Edited"));

    // Cancel: the play shown stays.
    whenModal([](QDialog *dialog) { click(dialog, "BitBtn2"); });
    p.trigger("New1");
    QCOMPARE(p.shown("ComboBox2"), QStringLiteral("Corner"));
    QCOMPARE(p.session.loadedName, QStringLiteral("Corner"));
}

void TestPlayDialogs::copyPlayWindow()
{
    Program &p = *program;
    QCOMPARE(p.session.loadedName, QStringLiteral("Centre"));
    // Both modes run the same checks on the same play; only the title and the help topic differ.
    for (const auto mode : {CopyPlayModel::Mode::Copy, CopyPlayModel::Mode::Rename}) {
        const bool copy = mode == CopyPlayModel::Mode::Copy;
        CopyPlayDialog dialog(p.session, p.store, p.help, mode, {"Attack", "Centre"});
        dialog.show();
        QCOMPARE(dialog.windowTitle(), copy ? QStringLiteral("Copy play") : QStringLiteral("Rename play"));
        // Edit1 is read-only and shows the source category, and Edit2 shows the source name.
        // ComboBox1 and Edit3 start from the source and take the target.
        QVERIFY(child<QLineEdit>(&dialog, "Edit1")->isReadOnly());
        QCOMPARE(child<QLineEdit>(&dialog, "Edit1")->text(), QStringLiteral("Attack"));
        QCOMPARE(child<QLineEdit>(&dialog, "Edit2")->text(), QStringLiteral("Centre"));
        auto *category = child<QComboBox>(&dialog, "ComboBox1");
        auto *name = child<QLineEdit>(&dialog, "Edit3");
        QCOMPARE(category->currentText(), QStringLiteral("Attack"));
        QCOMPARE(name->text(), QStringLiteral("Centre"));
        QCOMPARE(items(child<QListWidget>(&dialog, "ListBox1")), (QStringList{"Centre", "Drive"}));
        category->setEditText(QStringLiteral("defence"));
        QCOMPARE(items(child<QListWidget>(&dialog, "ListBox1")), QStringList{"Press"});
        click(&dialog, "BitBtn3");
        QCOMPARE(p.help.topics.last(), copy ? QStringLiteral("copyplay") : QStringLiteral("renameplay"));

        // "press" matches Defence's existing play in spite of its case, so the target is refused
        // and focus returns to the name.
        name->setText(QStringLiteral("press"));
        click(&dialog, "BitBtn1");
        QCOMPARE(p.prompter.messages.last(), QStringLiteral("Play name in this category already exists please modify"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), name);
        category->setEditText(QString());
        click(&dialog, "BitBtn1");
        QCOMPARE(p.prompter.messages.last(), QStringLiteral("Please select or fill the Category"));
        QVERIFY(dialog.focusWidget() == category || dialog.focusWidget() == category->lineEdit());

        // An unchanged category and name are reported, yet the dialog is still accepted with the
        // source as the choice.
        category->setEditText(QStringLiteral("Attack"));
        name->setText(QStringLiteral("Centre"));
        click(&dialog, "BitBtn1");
        QCOMPARE(p.prompter.messages.last(),
                 QStringLiteral("The Category and Play name have not changed no modifications will be made"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.model().chosen(), (PlayKey{"Attack", "Centre"}));
    }
}

// From the File menu: the copy is shown; then renamed, the renamed play is
// shown and the copy's file set aside.
void TestPlayDialogs::fileMenuCopyAndRename()
{
    Program &p = *program;
    // Index 1 in the play selector is Drive, since the list reads Centre, Drive. choosePlay then
    // loads it.
    p.window->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentIndex(1);
    p.browser.choosePlay(QStringLiteral("Drive"));
    QCOMPARE(p.session.loadedName, QStringLiteral("Drive"));
    // Copying stores the play shown first; the clock stands still, so that
    // store writes the same bytes again.
    QVERIFY(p.store.storeLoadedPlay());
    const QByteArray source = readFile(data() + QStringLiteral("Attack/Drive.dat"));

    whenModal([](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Copy play"));
        child<QLineEdit>(dialog, "Edit3")->setText(QStringLiteral("drive copy"));
        click(dialog, "BitBtn1");
        // Checked while the dialog's loop is still running after the accept: the progress bar
        // stands at its maximum of 2.
        QCOMPARE(child<QProgressBar>(dialog, "ProgressBar1")->value(), 2);
        QCOMPARE(child<QProgressBar>(dialog, "ProgressBar1")->maximum(), 2);
    });
    p.trigger("CopyPlay1");
    QCOMPARE(p.shown("ComboBox2"), QStringLiteral("Drive copy"));
    QCOMPARE(child<QLineEdit>(p.window.get(), "Edit3")->text(), QStringLiteral("1 of 2"));
    // The source file's bytes are unchanged, so copying wrote nothing different to Drive.
    QCOMPARE(readFile(data() + QStringLiteral("Attack/Drive.dat")), source);

    whenModal([](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Rename play"));
        QCOMPARE(child<QLineEdit>(dialog, "Edit2")->text(), QStringLiteral("Drive copy"));
        child<QComboBox>(dialog, "ComboBox1")->setEditText(QStringLiteral("Counter"));
        click(dialog, "BitBtn1");
    });
    // Renaming writes the play into the Counter folder and leaves the old file under the .~at
    // extension in place of .dat.
    p.trigger("RenamePlay1");
    QCOMPARE(p.shown("ComboBox1"), QStringLiteral("Counter"));
    QCOMPARE(p.shown("ComboBox2"), QStringLiteral("Drive copy"));
    QVERIFY(QFileInfo::exists(data() + QStringLiteral("Attack/Drive copy.~at")));
    QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/Drive copy.dat")));
    QVERIFY(QFileInfo::exists(data() + QStringLiteral("Counter/Drive copy.dat")));
}

// Deleting every play opens the new-play window of an empty playbook;
// Abort, confirmed, closes the main window.
void TestPlayDialogs::deletingTheLastPlayAndAborting()
{
    Program &p = *program;
    bool closed = false;
    QObject::connect(p.window.get(), &MainWindow::closing, [&closed] { closed = true; });
    // Two confirmed deletions leave one play, and its category, Defence, is then shown.
    for (int plays = 3; plays > 1; --plays) {
        p.prompter.answers = {Prompter::Ok};
        p.trigger("DeletePlay1");
    }
    QCOMPARE(p.shown("ComboBox1"), QStringLiteral("Defence"));
    QStringList seen;
    // The last deletion makes the browser call makeNewPlay. This work checks the empty-playbook
    // form and confirms Abort.
    whenModal([&p, &seen](QDialog *dialog) {
        seen << dialog->windowTitle();
        QVERIFY(!child<QPushButton>(dialog, "BitBtn2")->isVisible());
        p.prompter.answers = {Prompter::Ok};
        click(dialog, "BitBtn3");
    });
    // This answer confirms the deletion; the answer inside the lambda confirms Abort.
    p.prompter.answers = {Prompter::Ok};
    p.trigger("DeletePlay1");
    QCOMPARE(seen, QStringList{"Add play"});
    QCOMPARE(p.prompter.messages.last(), QStringLiteral("This will end the Program!"));
    // QTRY_VERIFY processes events and polls, up to its timeout, until closing has been emitted.
    QTRY_VERIFY(closed);
    QVERIFY(!p.window->isVisible());
}

// New and Copy replace the play in the tables: when the play shown cannot
// be stored first, neither window opens and the edits stay. Cancel in the
// copy window changes nothing.
void TestPlayDialogs::playThatCannotBeStoredIsNotReplaced()
{
    Program &p = *program;
    QCOMPARE(p.session.loadedName, QStringLiteral("Centre"));
    // Cancel in the copy window is checked first: no file is added to Attack and Centre stays
    // shown.
    whenModal([](QDialog *dialog) { click(dialog, "BitBtn2"); });
    p.trigger("CopyPlay1");
    QCOMPARE(p.shown("ComboBox2"), QStringLiteral("Centre"));
    QCOMPARE(QDir(data() + QStringLiteral("Attack")).entryList({QStringLiteral("*.dat")}),
             (QStringList{"Centre.dat", "Drive.dat"}));

    // A folder where the play's file should be: it cannot be written.
    QVERIFY(QFile::remove(data() + QStringLiteral("Attack/Centre.dat")));
    QVERIFY(QDir().mkpath(data() + QStringLiteral("Attack/Centre.dat")));
    p.session.data.setseqtext(1, QStringLiteral("Edited"));
    p.session.PlayModified = true;
    for (const char *item : {"New1", "CopyPlay1"}) {
        bool opened = false;
        // If a dialog opens anyway, it is rejected so the test can go on and then fail on opened.
        QTimer::singleShot(0, [&opened] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        p.prompter.kinds.clear();
        p.trigger(item);
        // Lets the queued shot run when trigger returned without a modal loop; it then finds no
        // dialog and leaves opened false.
        QCoreApplication::processEvents();
        QVERIFY2(!opened, item);
        // Each item produces exactly one error prompt, and no other kind.
        QCOMPARE(p.prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
        QVERIFY(p.session.PlayModified);
        QString text;
        // The edit to sequence 1 is still in the tables, and the play is still marked modified.
        p.session.data.getseqtext(1, text);
        QCOMPARE(text, QStringLiteral("Edited"));
        QCOMPARE(p.session.loadedName, QStringLiteral("Centre"));
    }
}

// Runs each private slot with init before it and cleanup after it.
QTEST_MAIN(TestPlayDialogs)
#include "tst_playdialogs.moc"
