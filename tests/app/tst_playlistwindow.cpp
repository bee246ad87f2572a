/*
 * Exercises the Play List page of the main window: adding plays to its grid, dragging and sorting
 * rows, the title field, and saving and reopening lists from the File menu. Desk builds the window
 * over a temporary playbook of Attack/One, Attack/Two and Defence/Three. It routes Save1 and Open1
 * to PlayListFiles, whose file dialogs are answered by ScriptedDialogs: its paths are queued
 * answers and its requests record what was asked. Questions go to prompter, whose answers are set
 * before a command and whose messages are read after it. Grid checks read the cells' text through
 * rows(), while list checks read session.playList directly.
 */
#include "browsercontroller.h"
#include "desktopparts.h"
#include "scripteddialogs.h"
#include "mainwindow.h"
#include "platform/filedialogs.h"
#include "playlistfiles.h"
#include "playlistview.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The main window over a playbook of three plays, on the Play List page,
// with the list's Open and Save going through scripted dialogs.
struct Desk : DesktopParts {
    QTemporaryDir dir;
    MainWindow window{session, help, browser};
    ScriptedDialogs dialogs;
    // Declared after window and dialogs because its initializer takes both, and members are built
    // in declaration order.
    PlayListFiles files{session, store, window.playListView(), nullptr, &window, &dialogs};

    Desk()
    {
        // Both the data and documents folders point at the temporary folder, so the list files
        // written later land beside the plays.
        session.folders.data = dir.path() + u'/';
        session.folders.documents = dir.path() + u'/';
        session.startupDone = true;
        for (const auto &[category, name] : {std::pair{"Attack", "One"}, {"Attack", "Two"}, {"Defence", "Three"}}) {
            PlayFixture play;
            play.category = QLatin1String(category);
            play.name = QLatin1String(name);
            writeFile(dir.path() + "/data/" + play.category + u'/' + play.name + ".dat", play.bytes());
        }
        // Reads the play files just written into the index, so it must come after the loop; the
        // browser's selectors are filled from that index next.
        store.FillPlayDataset();
        window.browserView().fillSelectors();
        window.setCommand(QStringLiteral("Save1"), [this] { files.save(); });
        window.setCommand(QStringLiteral("Open1"), [this] { files.open(); });
        window.show();
        // The page is shown last, so the grid and its buttons are on screen when a test starts.
        window.showPage(MainPage::PlayList);
    }
    QTableWidget *grid() const { return window.findChild<QTableWidget *>("StringGrid1"); }
    QAction *item(const char *name) const { return window.findChild<QAction *>(QLatin1String(name)); }
    // Opens the File menu and takes one of its items, as the user does.
    void file(const char *name)
    {
        // A disabled QAction ignores trigger, so the menu's enabled states are brought up to date
        // first, as opening it would do.
        Q_EMIT window.findChild<QMenu *>("File1")->aboutToShow();
        item(name)->trigger();
    }
    // The grid as "number category name" rows.
    QStringList rows() const
    {
        // Only the first three columns are read. An empty list still shows one row, which reads as
        // two spaces: three empty cells joined by spaces.
        QStringList shown;
        for (int row = 0; row < grid()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 3; ++column)
                cells << grid()->item(row, column)->text();
            shown << cells.join(u' ');
        }
        return shown;
    }
    QPoint cell(int row) const
    {
        // Centre of the row's category cell, in viewport coordinates, which is where the mouse
        // helpers send their events.
        return grid()->visualRect(grid()->model()->index(row, 1)).center();
    }
    void drag(int from, QPoint to)
    {
        // A single press, move and release in the viewport, which the grid takes as moving the
        // pressed row to the drop point.
        QWidget *viewport = grid()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, cell(from));
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }
    void fill()
    {
        // The later checks expect adding Attack as a category to add Two and report One as already
        // listed; Defence/Three is then added by showing it and adding it alone.
        item("Add1")->trigger(); // Attack/One, the play shown
        item("AddCategorytoPlayList1")->trigger();
        window.browserView().showChosen("Defence", "Three");
        window.showPage(MainPage::PlayList);
        item("Add1")->trigger();
    }
};

} // namespace

class TestPlayListWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addingFillsTheGrid();
    void dragging_data();
    void dragging();
    void headerSorts();
    void draggingScrollsAtTheEdges();
    void titleKeys_data();
    void titleKeys();
    void fileMenuFollowsTheList();
    void saveClearReopen();
    void completeListByExtension_data();
    void completeListByExtension();
    void openAsksAboutAModifiedList();
};

void TestPlayListWindow::addingFillsTheGrid()
{
    Desk d;
    QCOMPARE(d.rows(), QStringList{"  "});
    d.fill();
    QCOMPARE(d.rows(), (QStringList{"1 Attack One", "2 Attack Two", "3 Defence Three"}));
    // The duplicate message names the play (One) that the category add skipped.
    QCOMPARE(d.prompter.messages, QStringList{"The play One is already in the play list"});
    QVERIFY(d.session.playList.ListModified);
    // The number column is right-aligned; the mask keeps only the horizontal flag under test.
    QCOMPARE(d.grid()->item(0, 0)->textAlignment() & Qt::AlignRight, int(Qt::AlignRight));

    // After fill the play shown is Defence/Three, so Add1 is refused with a different message and
    // no row is added.
    d.item("Add1")->trigger();
    QCOMPARE(d.prompter.messages.last(), QStringLiteral("Play is already in the play list"));
    QCOMPARE(d.rows().size(), 3);

    // Delete takes the selected row.
    d.grid()->selectRow(1);
    d.window.findChild<QPushButton *>("BitBtn9")->click();
    // The rows are renumbered after the delete, so Defence/Three now reads as number 2.
    QCOMPARE(d.rows(), (QStringList{"1 Attack One", "2 Defence Three"}));
}

void TestPlayListWindow::dragging_data()
{
    QTest::addColumn<int>("from");
    // The "to" column gives a drop row, or -1 for just below the last row; "shown" is the play
    // expected to be loaded after the drag.
    QTest::addColumn<int>("to"); // a row, or -1 for below the last row
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("shown");

    QTest::newRow("last to first") << 2 << 0 << QStringList{"Three", "One", "Two"} << "Defence/Three";
    QTest::newRow("first below the end") << 0 << -1 << QStringList{"Two", "Three", "One"} << "Attack/One";
    // Pressing and releasing on the same row counts as a click and loads that row's play without
    // moving anything.
    QTest::newRow("click opens the play") << 1 << 1 << QStringList{"One", "Two", "Three"} << "Attack/Two";
}

void TestPlayListWindow::dragging()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    QFETCH(QString, shown);

    Desk d;
    d.fill();
    // Showing Attack/One first means the click row can only pass if releasing on Attack/Two loads
    // it.
    d.window.browserView().showChosen("Attack", "One");
    d.window.showPage(MainPage::PlayList);
    // For -1 the drop point is two pixels above the viewport's bottom edge, below the three rows,
    // in the same column as row 0.
    const QPoint target = to < 0 ? QPoint(d.cell(0).x(), d.grid()->viewport()->height() - 2) : d.cell(to);
    d.drag(from, target);
    QStringList names;
    for (const PlayListEntry &entry : d.session.playList.entries())
        names << entry.name;
    QCOMPARE(names, order);
    // Numbers are redone after each move, so the third row reads 3 whatever entry it holds.
    QCOMPARE(d.grid()->item(2, 0)->text(), QStringLiteral("3"));
    QCOMPARE(d.session.loadedCategory + u'/' + d.session.loadedName, shown);
    // The play selector shows the name part of "shown", for example Three for Defence/Three.
    QCOMPARE(d.window.findChild<QComboBox *>("ComboBox2")->currentText(), shown.section(u'/', 1));
}

void TestPlayListWindow::headerSorts()
{
    Desk d;
    d.fill();
    QHeaderView *header = d.grid()->horizontalHeader();
    const int w0 = d.grid()->columnWidth(0);
    const int w1 = d.grid()->columnWidth(1);
    // The x offsets pick the name column (w0 + w1 + 10), the category column (w0 + 10) and the
    // number column (10). Sorting by name gives One, Three, Two. Sorting by category then keeps
    // One before Two within Attack. A click on the number column leaves that order as it is.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(w0 + w1 + 10, 5));
    QCOMPARE(d.rows(), (QStringList{"1 Attack One", "2 Defence Three", "3 Attack Two"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(w0 + 10, 5));
    QCOMPARE(d.rows(), (QStringList{"1 Attack One", "2 Attack Two", "3 Defence Three"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(d.rows(), (QStringList{"1 Attack One", "2 Attack Two", "3 Defence Three"}));
}

void TestPlayListWindow::draggingScrollsAtTheEdges()
{
    Desk d;
    for (int i = 0; i < 60; ++i)
        d.session.playList.AddToGrid("Attack", QString::number(i));
    d.window.playListView().refresh();
    QScrollBar *bar = d.grid()->verticalScrollBar();
    bar->setValue(0);
    QWidget *viewport = d.grid()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, d.cell(0));
    // Near the bottom edge the grid scrolls down a row at a time.
    QTest::mouseMove(viewport, QPoint(d.cell(0).x(), viewport->height() - 1));
    // The scroll comes after the move rather than with it, so the check keeps polling until it
    // holds or times out.
    QTRY_VERIFY(bar->value() >= 2);
    // Near the top edge it scrolls back up.
    QTest::mouseMove(viewport, QPoint(d.cell(0).x(), -10));
    QTRY_COMPARE(bar->value(), 0);
    // Dropped on the header: the entry stays first.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(d.cell(0).x(), -10));
    QCOMPARE(d.session.playList.entries().first().name, QStringLiteral("0"));
    // The dragged entry is still the current one, at index 0.
    QCOMPARE(d.session.playList.current(), 0);
}

void TestPlayListWindow::titleKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters and signs") << "Ab 1#./\\" << "Ab 1#./\\";
    // é, ! and ? are all dropped, while the signs in the first row are kept, so only "a" is left.
    QTest::newRow("accents and others") << QString::fromUtf8("é!a?") << "a";
}

void TestPlayListWindow::titleKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Desk d;
    auto *title = d.window.findChild<QLineEdit *>("Edit4");
    QCOMPARE(title->text(), QStringLiteral("Play list"));
    title->clear();
    title->setFocus();
    // Typed as the keyboard sends them, accented letters included.
    for (const QChar key : typed) {
        // Letters carry their upper-case code as the key, as a keyboard reports them; anything
        // else is sent as Key_unknown, so the field can only go by the event's text.
        QKeyEvent press(QEvent::KeyPress, key.isLetter() ? int(key.toUpper().unicode()) : int(Qt::Key_unknown),
                        Qt::NoModifier, QString(key));
        QApplication::sendEvent(title, &press);
    }
    // Return commits the field, and the list's title must then hold the same filtered text.
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(title->text(), kept);
    QCOMPARE(d.session.playList.title(), kept);
}

void TestPlayListWindow::fileMenuFollowsTheList()
{
    Desk d;
    const auto openFile = [&d] {
        Q_EMIT d.window.findChild<QMenu *>("File1")->aboutToShow();
    };
    openFile();
    // An empty list can only be opened: starting a new list, saving, exporting and printing are
    // all greyed.
    for (const char *name : {"New1", "Save1", "ExportList1", "PrintList1"})
        QVERIFY2(!d.item(name)->isEnabled(), name);
    QVERIFY(d.item("Open1")->isEnabled());
    d.fill();
    openFile();
    for (const char *name : {"New1", "Save1", "Open1"})
        QVERIFY2(d.item(name)->isEnabled(), name);
    // Printing works on a list that has plays; exporting it is not built yet.
    QVERIFY(d.item("PrintList1")->isEnabled());
    QVERIFY(!d.item("ExportList1")->isEnabled());

    // New List clears the list after the question; Cancel keeps it.
    d.prompter.answers = {Prompter::Cancel};
    d.file("New1");
    QCOMPARE(d.rows().size(), 3);
    // No means the changes are thrown away without saving, and the list is cleared.
    d.prompter.answers = {Prompter::No};
    d.file("New1");
    QCOMPARE(d.rows(), QStringList{"  "});
    openFile();
    QVERIFY(!d.item("New1")->isEnabled());

    // The Clear List button asks the same question; an empty list asks nothing.
    const int asked = d.prompter.messages.size();
    d.window.findChild<QPushButton *>("BitBtn10")->click();
    QCOMPARE(d.prompter.messages.size(), asked);
    d.fill();
    d.prompter.answers = {Prompter::No};
    const int beforeClear = d.prompter.messages.size();
    d.window.findChild<QPushButton *>("BitBtn10")->click();
    // The button adds exactly one question, which ends by asking whether to save.
    QCOMPARE(d.prompter.messages.size(), beforeClear + 1);
    QVERIFY(d.prompter.messages.last().endsWith("Do you want to save your changes?"));
    QVERIFY(d.session.playList.isEmpty());
}

void TestPlayListWindow::saveClearReopen()
{
    Desk d;
    d.fill();
    // Three is dragged to the top, so the saved order is Three, One, Two, as the reopened grid
    // shows.
    d.drag(2, d.cell(0));
    auto *title = d.window.findChild<QLineEdit *>("Edit4");
    title->clear();
    QTest::keyClicks(title, "Match 1");

    const QString path = d.dir.filePath("match 1.lst");
    d.dialogs.paths = {path};
    d.file("Save1");
    // The save dialog is asked with the file name "match 1" for the title "Match 1".
    QCOMPARE(d.dialogs.requests.last().fileName, QStringLiteral("match 1"));
    QVERIFY(QFile::exists(path));
    QCOMPARE(d.session.playList.CurrentListFile, path);
    // The folder the list was saved in is remembered under Savelist, with a trailing slash.
    QCOMPARE(d.session.data.getparam("Savelist").text, d.dir.path() + u'/');

    // Clearing asks even after saving; No throws the list away.
    d.prompter.answers = {Prompter::No};
    d.item("Clear1")->trigger();
    QVERIFY(d.prompter.messages.last().endsWith("Do you want to save your changes?"));
    QCOMPARE(d.rows(), QStringList{"  "});
    // The cleared title reads "Play List", while a fresh Desk shows "Play list".
    QCOMPARE(title->text(), QStringLiteral("Play List"));
    QVERIFY(d.session.playList.CurrentListFile.isEmpty());

    d.dialogs.paths = {path};
    d.file("Open1");
    // Reopening brings back the dragged order and the title from the file, and makes this path the
    // list's own file again.
    QCOMPARE(d.rows(), (QStringList{"1 Defence Three", "2 Attack One", "3 Attack Two"}));
    QCOMPARE(title->text(), QStringLiteral("Match 1"));
    QCOMPARE(d.session.playList.CurrentListFile, path);
    QCOMPARE(d.session.data.getparam("Openlist").text, d.dir.path() + u'/');
    // The selected entry's play is the one shown.
    const PlayListEntry selected = d.session.playList.entries().at(d.session.playList.current());
    QCOMPARE(d.window.findChild<QComboBox *>("ComboBox2")->currentText(), selected.name);
    QCOMPARE(d.session.loadedName, selected.name);

    // Saving over the file asks first; No writes nothing.
    d.dialogs.paths = {path};
    d.prompter.answers = {Prompter::No};
    const int before = d.prompter.messages.size();
    d.file("Save1");
    // value() gives an empty string when no question was asked, so a missing overwrite question
    // fails the comparison instead of reading past the end.
    QCOMPARE(d.prompter.messages.value(before), QStringLiteral("OK to overwrite match 1.lst?"));
}

void TestPlayListWindow::completeListByExtension_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("type");
    // The extension chooses the list type, and only in lower case: .CLT is saved as a short list.
    QTest::newRow("short") << "a.lst" << QByteArray("Type     = Short\r\n");
    QTest::newRow("complete") << "a.clt" << QByteArray("Type     = Long\r\n");
    QTest::newRow("capitals are short") << "a.CLT" << QByteArray("Type     = Short\r\n");
}

void TestPlayListWindow::completeListByExtension()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, type);
    Desk d;
    d.fill();
    d.dialogs.paths = {d.dir.filePath(file)};
    d.file("Save1");
    QFile written(d.dir.filePath(file));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The leading CRLF makes the type match a whole line rather than the end of another.
    QVERIFY(bytes.contains(QByteArray(QByteArray("\r\n") + type)));
    // Only a complete list carries an Intro line.
    QCOMPARE(bytes.contains("Intro    = "), type.contains("Long"));
}

void TestPlayListWindow::openAsksAboutAModifiedList()
{
    Desk d;
    d.fill();
    // Cancel: no dialog, the list stays.
    d.prompter.answers = {Prompter::Cancel};
    d.dialogs.paths = {d.dir.filePath("none.lst")};
    d.file("Open1");
    // The question names the list by its title, here the default "Play list".
    QVERIFY(d.prompter.messages.last().startsWith("The play list \"Play list\" has been modified"));
    // Cancelling the question opens no file dialog at all.
    QVERIFY(d.dialogs.requests.isEmpty());
    QCOMPARE(d.rows().size(), 3);

    // Yes without a file of its own saves through the save dialog first.
    const QString saved = d.dir.filePath("kept.lst");
    d.prompter.answers = {Prompter::Yes};
    // The first path answers the save dialog for the modified list; the second, empty, answers the
    // open dialog that follows.
    d.dialogs.paths = {saved, QString()};
    d.file("Open1");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(d.dialogs.requests.size(), 2);
    // The second request is the open dialog, and its filter offers both list kinds and any file.
    QCOMPARE(d.dialogs.requests.at(1).filter,
             QStringLiteral("Quorvane Short List(*.lst)|*.lst|Quorvane Complete list(*.clt)|*.clt|"
                            "Any File (*.*)|*.*"));
}

QTEST_MAIN(TestPlayListWindow)
#include "tst_playlistwindow.moc"
