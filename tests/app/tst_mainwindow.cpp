/*
 * Tests the main window, built over a fresh DesktopParts environment for each test. The checks
 * cover its fixed frame, which items each of the four pages shows, enables and captions, and how
 * the File, Edit and Special menus follow session state such as mail settings, files in the
 * program folder, undo history and sequences. Each test switches pages through the tab widget,
 * then emits a menu's aboutToShow so the window refreshes that menu's items before they are read.
 * Several items change only at that moment. Help requests and the close signal are observed
 * through the parts the fixture carries. The splash window, about box and self-closing info window
 * are checked on their own.
 */
#include "desktopparts.h"
#include "fakeenvironment.h"
#include "aboutbox.h"
#include "infowindow.h"
#include "mainwindow.h"
#include "playfixture.h"
#include "recordinghelp.h"
#include "recordingprompter.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "store/playstore.h"
#include "splashwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

// One main window over an empty session.
struct Fixture : DesktopParts {
    // Base classes are built before members, so session, help and browser already exist when the
    // window receives them. Each test makes its own Fixture, so no window state passes from one
    // test to the next.
    MainWindow window{session, help, browser};

    // Searches all of the window's descendants by object name and returns null when no such action
    // exists. Callers dereference the result directly, so they rely on the name being present.
    QAction *item(const char *name) { return window.findChild<QAction *>(QLatin1String(name)); }
    QMenu *menu(const char *name) { return window.findChild<QMenu *>(QLatin1String(name)); }
    QTabWidget *pages() { return window.findChild<QTabWidget *>(QStringLiteral("PageControl1")); }
    void showPage(int page) { pages()->setCurrentIndex(page); }
    // Emitting aboutToShow acts like the user opening the menu, which is when the window updates
    // the menu's items, but no popup appears.
    void open(const char *menuName) { Q_EMIT menu(menuName)->aboutToShow(); }
};

// Each slot is one QtTest case. A slot with a _data partner runs once per row of that table.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowFrame();
    void menusPerPage_data();
    void menusPerPage();
    void playListPopupOnlyOnOverview();
    void everyEnabledItemDoesSomething_data();
    void everyEnabledItemDoesSomething();
    void everyItemHasItsCaption_data();
    void everyItemHasItsCaption();
    void sendPlayNeedsMail_data();
    void sendPlayNeedsMail();
    void fileMenuSwapsPlayAndListItems();
    void exportHtmlNeedsPlayInfoDatabase();
    void editMenuFollowsUndoHistorySetting();
    void pluginItemNeedsAPlugin();
    void animationNeedsASequence();
    void helpFollowsThePage_data();
    void helpFollowsThePage();
    void closingRunsTheCloseHook();
    void ctrlIMeansItalicWhileEditingText();
    void modifiersAreForgottenAtAnyRelease();
    void preferencesRereadRuntimeSettings();
    void infoWindowClosesItself();
    void splashAndAboutBox();
};

// The window is fixed-size, because its minimum equals its maximum, and it offers a minimize
// button but no maximize button. The central size is read only once the window is exposed.
void TestMainWindow::windowFrame()
{
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Quorvane"));
    QCOMPARE(f.window.centralWidget()->size(), QSize(630, 426));
    QCOMPARE(f.window.minimumSize(), f.window.maximumSize());
    QVERIFY(!f.window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(f.window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    QTabWidget *pages = f.pages();
    QVERIFY(pages);
    // Captions and object names are compared by index, so the page order is part of the test. The
    // page numbers 0 to 3 used throughout this file follow this order.
    const QStringList captions{"Overview", "Edit Drawing", "Edit Text", "Play List"};
    const QStringList names{"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet6"};
    QCOMPARE(pages->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(pages->tabText(i), captions[i]);
        QCOMPARE(pages->widget(i)->objectName(), names[i]);
    }
    QCOMPARE(pages->currentIndex(), 0);
    // The selectors are shared by all pages, so they sit outside the page control.
    for (const char *shared : {"ComboBox1", "ComboBox2", "Edit3", "UpDown1"}) {
        QWidget *w = f.window.findChild<QWidget *>(QLatin1String(shared));
        QVERIFY2(w && !pages->isAncestorOf(w), shared);
    }
}

// The menu table: S shown, H hidden, D shown but disabled, E hidden but
// enabled (its shortcut still works). New List on the Play List page is
// disabled while the list is empty.
void TestMainWindow::menusPerPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QChar>("look");

    const struct {
        const char *item;
        const char *looks; // Overview, Edit Drawing, Edit Text, Play List
    } table[] = {
        {"New1", "SSSD"},         {"Edit1", "SSSH"},          {"Paste1", "HHSH"},
        {"Cut1", "HHSH"},         {"Copy1", "SHSH"},          {"CopyImage1", "SSEH"},
        {"CopyImage21", "EEEH"},  {"Undo1", "HDSH"},          {"Redo1", "HDHH"},
        {"UndoHistory1", "HDHH"}, {"SelectAll1", "HSSH"},     {"Font1", "HHSH"},
        {"ChangeSymbols1", "HSHH"}, {"CourtColor1", "HSHH"},  {"DefaultColors1", "SSSH"},
        {"Clear1", "HHHS"},       {"Contents1", "SSSS"},
    };
    // The names only label the rows; the row's page index is what the test uses.
    const char *pageNames[] = {"Overview", "Edit Drawing", "Edit Text", "Play List"};
    for (int page = 0; page < 4; ++page) {
        // Rows are grouped page by page: 4 pages × 17 items give 68 rows, each named like "Edit
        // Text: Paste1" and carrying the single letter for that page.
        for (const auto &row : table)
            QTest::addRow("%s: %s", pageNames[page], row.item)
                << page << QString::fromLatin1(row.item) << QChar::fromLatin1(row.looks[page]);
    }
}

void TestMainWindow::menusPerPage()
{
    QFETCH(int, page);
    QFETCH(QString, item);
    QFETCH(QChar, look);

    Fixture f;
    // Arrive from every other page, so that no page leaves a state behind
    // that the next one forgets to set.
    for (int from = 1; from <= 3; ++from) {
        // (page + from) % 4 visits the three other pages in turn. For page 2 this is 3, 0 and 1,
        // each followed by a switch back to page 2.
        f.showPage((page + from) % 4);
        f.showPage(page);
        QAction *action = f.window.findChild<QAction *>(item);
        QVERIFY(action);
        QCOMPARE(action->isVisible(), look == u'S' || look == u'D');
        if (action->isVisible())
            QCOMPARE(action->isEnabled(), look == u'S');
        // Qt disables a hidden action's own shortcut; a stand-in keeps it.
        if (auto *standIn = f.window.findChild<QShortcut *>(item + QStringLiteral("Shortcut")))
            QCOMPARE(standIn->isEnabled(), look == u'E');
        else
            QVERIFY(look != u'E');
    }
}

void TestMainWindow::playListPopupOnlyOnOverview()
{
    Fixture f;
    const QList<Qt::ContextMenuPolicy> expected{Qt::ActionsContextMenu, Qt::NoContextMenu,
                                                Qt::NoContextMenu, Qt::NoContextMenu};
    // Page 0 is visited last, so the Overview policy is checked after leaving the other pages. The
    // window also ends on Overview for the popup check.
    for (int page : {1, 2, 3, 0}) {
        f.showPage(page);
        QCOMPARE(f.pages()->contextMenuPolicy(), expected[page]);
    }
    QStringList popup;
    // The popup's entries are the tab widget's own actions, listed in the order they were added.
    for (QAction *a : f.pages()->actions())
        popup << a->text();
    QCOMPARE(popup, (QStringList{"Add Play to Play &List", "Add Category to Play List"}));
}

namespace {

// QObject::receivers is protected; a test may look. The member is reached
// through a pointer taken in this class, never by casting an object to a
// class it is not.
struct SignalPeek : QObject {
    // Taking &SignalPeek::receivers inside a derived class is allowed and yields a pointer to a
    // QObject member, which can then be applied to any QObject. The signal must be in SIGNAL()
    // form, and 0 means nothing is connected.
    static int receiverCount(const QObject *object, const char *signal)
    {
        int (QObject::*receivers)(const char *) const = &SignalPeek::receivers;
        return (object->*receivers)(signal);
    }
};

// Every item of a menu and of its sub-menus.
QList<QAction *> itemsOf(const QList<QAction *> &actions)
{
    // Depth-first: each action is listed before the actions of its sub-menu, and the sub-menu's
    // own action is kept too. Callers therefore have to skip entries that have a menu.
    QList<QAction *> items;
    for (QAction *action : actions) {
        items.append(action);
        if (action->menu())
            items += itemsOf(action->menu()->actions());
    }
    return items;
}

} // namespace

// Whatever page is shown and whichever menu was opened, an item that can be
// chosen (or its shortcut pressed) has a command behind it.
void TestMainWindow::everyEnabledItemDoesSomething_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("Overview") << 0;
    QTest::newRow("Edit Drawing") << 1;
    QTest::newRow("Edit Text") << 2;
    QTest::newRow("Play List") << 3;
}

void TestMainWindow::everyEnabledItemDoesSomething()
{
    QFETCH(int, page);

    // Declared before the Fixture, so the folder is removed only after the window is destroyed.
    QTemporaryDir program;
    Fixture f;
    // Everything a menu can offer: mail, a court plug-in, the html export.
    f.session.folders.program = program.path() + u'/';
    // An empty Home1 folder, an empty Home1.plg and an empty playinfo.db are enough to reveal the
    // plug-in and html items, as the tests further down show.
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Home1")));
    for (const char *name : {"Home1.plg", "playinfo.db"}) {
        QFile file(program.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    f.window.setMailClientAvailable(true);
    // Arriving from the next page makes the switch a real page change. For page 3 the test goes
    // through page 0.
    f.showPage((page + 1) % 4);
    f.showPage(page);
    // Opening each menu makes the window set its items for this page before they are inspected.
    for (const char *menu : {"File1", "Edit1", "Experiment1"})
        f.open(menu);

    QList<QAction *> items = itemsOf(f.window.menuBar()->actions());
    items += f.pages()->actions();
    QStringList idle;
    for (const QAction *item : std::as_const(items)) {
        // An enabled leaf item with no receiver for triggered(bool) would do nothing when chosen.
        // Separators and sub-menu entries are left out because they have nothing to run.
        if (item->isEnabled() && !item->isSeparator() && !item->menu()
            && SignalPeek::receiverCount(item, SIGNAL(triggered(bool))) == 0)
            idle << item->objectName();
    }
    // Comparing against an empty list makes a failure print the names of the idle items.
    QCOMPARE(idle, QStringList());
    // These play items are enabled on pages 0 to 2 and disabled on Play List, where New1 also
    // counts as disabled while the list is empty.
    for (const char *play : {"New1", "CopyPlay1", "DeletePlay1", "RenamePlay1"})
        QVERIFY2(f.item(play)->isEnabled() == (page != 3), play);
}

void TestMainWindow::everyItemHasItsCaption_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");

    // Rows are named by page and object name, such as "3 New1". An omitted key gives an empty
    // QKeySequence, so the test also proves that such items have no shortcut.
    const auto row = [](int page, const char *item, const char *caption, QKeySequence key = {}) {
        QTest::addRow("%d %s", page, item) << page << QString::fromLatin1(item)
                                           << QString::fromLatin1(caption) << key;
    };
    // Qt::CTRL | key combines modifier and key into one value; for example, ctrl(Qt::Key_O) is
    // Ctrl+O.
    const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | key); };
    row(0, "File1", "&File");
    row(0, "New1", "&New Play...");
    // Items with more than one row change caption with the page: New1 on Play List, Copy1 on Edit
    // Text, and Contents1 on every page.
    row(3, "New1", "&New List...");
    row(0, "Open1", "&Open...", ctrl(Qt::Key_O));
    row(0, "Save1", "&Save...", ctrl(Qt::Key_S));
    row(0, "Export1", "&Export");
    row(0, "ExportImage1", "&Image...");
    row(0, "ExportImage2001", "I&mage 200%...");
    row(0, "ExportPlay1", "&Play...");
    row(0, "ExportCategory1", "&Category ...");
    row(0, "ExportList1", "&Export ...");
    row(0, "PlayInfo1", "Play &Info...");
    row(0, "CopyPlay1", "&Copy Play...");
    row(0, "DeletePlay1", "&Delete Play");
    row(0, "RenamePlay1", "&Rename Play...");
    row(0, "Print1", "&Print...", ctrl(Qt::Key_P));
    row(0, "Sendplay1", "Sen&d Play ...");
    row(0, "Backup1", "&Backup");
    row(0, "BackupPlaybook1", "&Playbook ...");
    row(0, "BackupCategory1", "&Category ...");
    row(0, "ExportHtml1", "E&xport html");
    row(0, "Exit1", "E&xit");
    row(0, "Edit1", "&Edit");
    row(0, "Undo1", "&Undo", ctrl(Qt::Key_Z));
    row(0, "Redo1", "&Redo", ctrl(Qt::Key_Y));
    row(0, "UndoHistory1", "Undo &History", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    row(0, "Cut1", "Cu&t", ctrl(Qt::Key_X));
    row(0, "CopyImage1", "Copy &Image", ctrl(Qt::Key_I));
    row(0, "CopyImage21", "Copy Image 2", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    row(0, "Copy1", "&Copy All Text", ctrl(Qt::Key_C));
    row(2, "Copy1", "&Copy Selected Text", ctrl(Qt::Key_C));
    row(0, "Paste1", "&Paste", ctrl(Qt::Key_V));
    row(0, "SelectAll1", "Select &All", ctrl(Qt::Key_A));
    row(0, "Options1", "&Options");
    row(0, "Font1", "&Font...");
    row(0, "ChangeSymbols1", "Change Symbols...");
    row(0, "CourtColor1", "Court Color...");
    row(0, "Preferences1", "&Preferences...");
    row(0, "DefaultColors1", "Default &Colors...");
    row(0, "List1", "&List");
    row(0, "Add1", "Add Play to Play &List", ctrl(Qt::Key_L));
    row(0, "AddCategorytoPlayList1", "Add Category to Play List");
    row(0, "Clear1", "&Clear Play List");
    row(0, "Experiment1", "&Special");
    row(0, "Animation1", "&Animation", ctrl(Qt::Key_N));
    row(0, "Plugin1", "&Plugin...");
    row(0, "Help1", "&Help");
    row(0, "HelpTopics1", "&Help Topics");
    row(0, "Contents1", "Overview Help", QKeySequence(Qt::Key_F1));
    row(1, "Contents1", "Edit Drawing Help", QKeySequence(Qt::Key_F1));
    row(2, "Contents1", "Edit Text Help", QKeySequence(Qt::Key_F1));
    row(3, "Contents1", "Play List Help", QKeySequence(Qt::Key_F1));
    row(0, "About1", "&About...");
}

void TestMainWindow::everyItemHasItsCaption()
{
    QFETCH(int, page);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);

    Fixture f;
    // Coming from the next page means the caption is set by switching to this page, not left over
    // from the window starting on page 0.
    f.showPage((page + 1) % 4);
    f.showPage(page);
    QAction *action = f.window.findChild<QAction *>(item);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
}

void TestMainWindow::sendPlayNeedsMail_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("smtpServer");
    QTest::addColumn<bool>("mailClient");
    QTest::addColumn<bool>("shown");

    QTest::newRow("no mail at all") << 0 << QString() << false << false;
    QTest::newRow("smtp server") << 0 << QStringLiteral("mail.club.org") << false << true;
    QTest::newRow("mail client") << 2 << QString() << true << true;
    QTest::newRow("both") << 1 << QStringLiteral("mail.club.org") << true << true;
    QTest::newRow("play list page") << 3 << QStringLiteral("mail.club.org") << true << false;
}

void TestMainWindow::sendPlayNeedsMail()
{
    QFETCH(int, page);
    QFETCH(QString, smtpServer);
    QFETCH(bool, mailClient);
    QFETCH(bool, shown);

    Fixture f;
    // The boolean argument is true only when a server name is given, so the "no mail at all" row
    // stores an empty server with the flag off.
    f.session.data.setparam(QStringLiteral("Yoursmt"), smtpServer, !smtpServer.isEmpty(), 0);
    f.window.setMailClientAvailable(mailClient);
    f.showPage(page);
    // Open twice: the second opening must not keep what the first one set.
    f.open("File1");
    f.open("File1");
    QCOMPARE(f.item("Sendplay1")->isVisible(), shown);
    QCOMPARE(f.item("SendSeparator")->isVisible(), shown);
    // The separator follows the item's visibility in every row.
    QVERIFY(f.item("SendSeparator")->isSeparator());
}

void TestMainWindow::fileMenuSwapsPlayAndListItems()
{
    Fixture f;
    const char *playItems[] = {"Export1", "PlayInfo1", "CopyPlay1", "DeletePlay1",
                               "RenamePlay1", "Print1", "Backup1"};
    const char *listItems[] = {"ExportList1", "PrintList1"};
    // The order leaves Play List for another page and returns to it, so both directions of the
    // swap are taken at least once.
    for (int page : {3, 0, 3, 1, 2}) {
        f.showPage(page);
        f.open("File1");
        const bool listPage = page == 3;
        for (const char *item : playItems)
            QVERIFY2(f.item(item)->isVisible() == !listPage, item);
        for (const char *item : listItems)
            QVERIFY2(f.item(item)->isVisible() == listPage, item);
        // New, Open, Save and Exit stay visible on every page.
        for (const char *item : {"New1", "Open1", "Save1", "Exit1"})
            QVERIFY2(f.item(item)->isVisible(), item);
    }
}

void TestMainWindow::exportHtmlNeedsPlayInfoDatabase()
{
    QTemporaryDir program;
    Fixture f;
    f.session.folders.program = program.path() + u'/';
    // The item is hidden while playinfo.db is missing from the program folder, both before the
    // File menu has ever opened and after.
    QVERIFY(!f.item("ExportHtml1")->isVisible());
    f.open("File1");
    QVERIFY(!f.item("ExportHtml1")->isVisible());

    QFile database(program.filePath(QStringLiteral("playinfo.db")));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    // Only reopening the menu notices the new file; creating it alone changes nothing.
    f.open("File1");
    QVERIFY(f.item("ExportHtml1")->isVisible());
    // Shown, but greyed until the html export is built.
    QVERIFY(!f.item("ExportHtml1")->isEnabled());
}

void TestMainWindow::editMenuFollowsUndoHistorySetting()
{
    Fixture f;
    f.showPage(1);
    // showHistory is read when the menu opens, so changing it between two openings is enough.
    f.session.runtime.showHistory = true;
    f.open("Edit1");
    QVERIFY(f.item("Undo1")->isVisible());
    QVERIFY(f.item("Redo1")->isVisible());
    QVERIFY(f.item("UndoHistory1")->isVisible());
    // A fresh session has no undo steps, so Undo is shown but greyed.
    QVERIFY(!f.item("Undo1")->isEnabled());

    f.session.runtime.showHistory = false;
    f.open("Edit1");
    QVERIFY(f.item("Undo1")->isVisible());
    QVERIFY(!f.item("Redo1")->isVisible());
    QVERIFY(!f.item("UndoHistory1")->isVisible());

    // On the Edit Text page Undo follows the text's own undo steps.
    f.showPage(2);
    f.session.runtime.showHistory = true;
    f.open("Edit1");
    QVERIFY(f.item("Undo1")->isVisible() && !f.item("Undo1")->isEnabled());
    // Typing through the editor's cursor adds an undo step to its text document, which the next
    // opening of Edit picks up.
    f.window.findChild<QTextEdit *>(QStringLiteral("RichEdit2"))->textCursor().insertText(QStringLiteral("typed"));
    f.open("Edit1");
    QVERIFY(f.item("Undo1")->isEnabled());
    QVERIFY(!f.item("Redo1")->isVisible());
}

void TestMainWindow::pluginItemNeedsAPlugin()
{
    QTemporaryDir program;
    Fixture f;
    f.session.folders.program = program.path() + u'/';
    // Without Home1.plg in the program folder, both the item and its separator stay hidden.
    f.open("Experiment1");
    QVERIFY(!f.item("Plugin1")->isVisible());
    QVERIFY(!f.item("PluginSeparator")->isVisible());

    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Home1")));
    QFile description(program.filePath(QStringLiteral("Home1.plg")));
    QVERIFY(description.open(QIODevice::WriteOnly));
    description.close();
    f.open("Experiment1");
    QVERIFY(f.item("Plugin1")->isVisible());
    QVERIFY(f.item("PluginSeparator")->isVisible());
}

// Special > Animation is greyed until a play with a sequence is loaded,
// and again when its last sequence is gone.
void TestMainWindow::animationNeedsASequence()
{
    Fixture f;
    QVERIFY(!f.item("Animation1")->isEnabled());
    f.open("Experiment1");
    QVERIFY(!f.item("Animation1")->isEnabled());
    QVERIFY(f.item("Animation1")->isVisible());

    // addsequence and deletesequence change the session data directly. The item follows only at
    // the next opening of Special.
    f.session.data.addsequence(1, 1, false);
    f.open("Experiment1");
    QVERIFY(f.item("Animation1")->isEnabled());

    f.session.data.deletesequence(1);
    f.open("Experiment1");
    QVERIFY(!f.item("Animation1")->isEnabled());
}

void TestMainWindow::helpFollowsThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("topic");
    QTest::newRow("Overview") << 0 << QStringLiteral("overview");
    QTest::newRow("Edit Drawing") << 1 << QStringLiteral("edit");
    QTest::newRow("Edit Text") << 2 << QStringLiteral("text");
    QTest::newRow("Play List") << 3 << QStringLiteral("playlist");
}

void TestMainWindow::helpFollowsThePage()
{
    QFETCH(int, page);
    QFETCH(QString, topic);

    Fixture f;
    // Arriving from two pages away shows that the topic is taken from the page that is current
    // when the item is triggered.
    f.showPage((page + 2) % 4);
    f.showPage(page);
    f.item("Contents1")->trigger();
    f.item("HelpTopics1")->trigger();
    // Contents1 records the page's topic and HelpTopics1 records "contents", in the order they
    // were triggered.
    QCOMPARE(f.help.topics, (QStringList{topic, QStringLiteral("contents")}));
}

void TestMainWindow::closingRunsTheCloseHook()
{
    Fixture f;
    int stored = 0;
    // Counting emissions of closing shows that Exit goes through it exactly once and also hides
    // the window.
    QObject::connect(&f.window, &MainWindow::closing, [&] { ++stored; });
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.item("Exit1")->trigger();
    QCOMPARE(stored, 1);
    QVERIFY(!f.window.isVisible());

    // Without a hook closing still works.
    Fixture g;
    // The second Fixture has nothing connected to closing, and close() must still return true.
    g.window.show();
    QVERIFY(g.window.close());
}

void TestMainWindow::ctrlIMeansItalicWhileEditingText()
{
    Fixture f;
    f.window.show();
    // Key events for shortcuts go to the active window, so the window is made active before any
    // key is sent.
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    auto *editor = f.window.findChild<QTextEdit *>(QStringLiteral("RichEdit2"));
    QAction *italic = f.item("ItalicButton1");

    // Elsewhere Ctrl+I is the image copy and leaves the text alone.
    QTest::keyClick(&f.window, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!editor->fontItalic());

    f.showPage(2);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(editor->fontItalic());
    QVERIFY(italic->isChecked());
    QVERIFY(f.session.PlayModified);

    // Adding Shift turns italic off in the editor and unchecks the action again.
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!editor->fontItalic());
    QVERIFY(!italic->isChecked());
}

void TestMainWindow::modifiersAreForgottenAtAnyRelease()
{
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QWidget *selector = f.window.findChild<QWidget *>(QStringLiteral("ComboBox1"));

    // The window tracks Shift and Ctrl from key events that reach a child selector, not only from
    // its own events.
    QTest::keyPress(selector, Qt::Key_Shift);
    QVERIFY(f.window.shiftHeld());
    QVERIFY(!f.window.ctrlHeld());
    QTest::keyPress(selector, Qt::Key_Control, Qt::ShiftModifier);
    QVERIFY(f.window.shiftHeld() && f.window.ctrlHeld());
    // Releasing any key, here A, clears both flags even though the release event still reports
    // both modifiers.
    QTest::keyRelease(selector, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    QVERIFY(!f.window.shiftHeld());
    QVERIFY(!f.window.ctrlHeld());
}

void TestMainWindow::preferencesRereadRuntimeSettings()
{
    Fixture f;
    // The zoom factor is passed as the number argument and Showall and Showhis as flags. After the
    // dialog closes, zoom and show-all are found in session.runtime.
    f.session.data.setparam(QStringLiteral("Zfactor"), QString(), false, 120);
    f.session.data.setparam(QStringLiteral("Showall"), QString(), true, 0);
    f.session.data.setparam(QStringLiteral("Showhis"), QString(), false, 0);
    // One undo row is seeded so that emptying the undo table during the reread can be seen.
    f.session.tables.undo.append(UndoRow{});

    // The zero-delay shot fires inside the modal loop that the trigger starts and rejects the
    // dialog. The settings are reread even though the dialog was cancelled. If no modal dialog is
    // up, the shot does nothing.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Preferences"));
            dialog->reject();
        }
    });
    f.item("Preferences1")->trigger();

    QCOMPARE(f.session.runtime.zoomFactor, 120);
    QVERIFY(f.session.runtime.showAll);
    QVERIFY(f.session.tables.undo.isEmpty());
}

void TestMainWindow::infoWindowClosesItself()
{
    QElapsedTimer clock;
    clock.start();
    // show returns only after the window has closed itself, so the elapsed time has to fall
    // between 1.1 and 5 seconds.
    InfoWindow::show(nullptr, QStringLiteral("Play: Press"), QStringLiteral("Added to play list"));
    QVERIFY(clock.elapsed() >= 1100);
    QVERIFY(clock.elapsed() < 5000);
}

void TestMainWindow::splashAndAboutBox()
{
    // The splash window must be a frameless 450×300 window that stays on top. One pixel of the
    // grabbed picture is compared with a fixed colour.
    SplashWindow splash;
    QCOMPARE(splash.size(), QSize(450, 300));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QImage picture = splash.grab().toImage();
    // The pool is drawn in the court's water colour.
    QCOMPARE(picture.pixelColor(60, 200), QColor(24, 173, 247));

    AboutBox about;
    QStringList texts;
    // Labels are collected in the order findChildren returns them, so the comparison also fixes
    // their order.
    for (QLabel *label : about.findChildren<QLabel *>())
        texts << label->text();
    QCOMPARE(texts, (QStringList{"Quorvane", "Version 009 ", "Quorvane developers"}));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
