#include "browsercontroller.h"
#include "desktopparts.h"
#include "drawingpage.h"
#include "exchangecontroller.h"
#include "exportcontroller.h"
#include "mainwindow.h"
#include "playlistfiles.h"
#include "playlistview.h"
#include "restorelist.h"
#include "scripteddialogs.h"
#include "sendmaildialog.h"
#include "store/exchange.h"
#include "store/playsnapshot.h"
#include "symbolpalette.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDirIterator>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Every save dialog of the export windows answers Cancel; the asking is
// what the walk sees.
struct CancelledSave : SaveFileDialog {
    int asked = 0;
    QString chooseSaveFile(const Request &) override
    {
        ++asked;
        return {};
    }
};

// The main window and its controllers wired as the desktop program wires
// them, over a playbook of three plays. The program folder holds a court
// plug-in and the html export's database, and a mail client is there, so
// that every item the menus can offer is offered. Open and save dialogs
// answer Cancel; help, messages, printing, the backup and the closing are
// recorded where the window hands them on.
struct Program : DesktopParts {
    QTemporaryDir dir;
    QTemporaryDir programDir;
    MainWindow window{session, help, browser};
    ScriptedDialogs files;
    CancelledSave saves;
    ExchangeController exchange{session, store, browser, help, window, &files};
    ExportController exports{session, store, browser, help, window, &saves};
    PlayListFiles listFiles{session, store, window.playListView(), &exchange.conflictHost(), &window, &files};
    QStringList handedOn;

    // listed: whether the play list holds a play.
    explicit Program(bool listed)
    {
        session.folders.data = dir.path() + u'/';
        session.folders.documents = dir.path() + u'/';
        session.folders.program = programDir.path() + u'/';
        QDir(programDir.path()).mkdir(QStringLiteral("Home1"));
        writeFile(programDir.filePath(QStringLiteral("Home1.plg")), {});
        writeFile(programDir.filePath(QStringLiteral("playinfo.db")), {});
        session.startupDone = true;
        session.tables.params = PlaySnapshot().tables.params;
        session.runtime.showHistory = true;
        for (const auto &[category, name, sequences] :
             {std::tuple{"Attack Plays", "One", 2}, {"Attack Plays", "Two", 3}, {"Defence", "Three", 1}}) {
            PlayFixture play;
            play.category = QLatin1String(category);
            play.name = QLatin1String(name);
            play.sequences = sequences;
            play.partsPerSequence = 3;
            // The first part of every sketch is its court, as in every play made here.
            const QByteArray bytes = play.bytes().replace("12\r\nCircle\r\n10\r\n", "1\r\nCourt\r\n10\r\n");
            writeFile(dir.path() + "/data/" + play.category + "/" + play.name + ".dat", bytes);
        }
        // Three pictures of every kind, so that the palettes can step.
        for (const char *kind : {"Court", "Circle", "Triangle", "Ncross", "Ocross", "Otriangl", "Dcircle", "Ochair",
                                 "Dchair", "Osquare", "Dsquare", "Opop", "Dpop", "Ball"}) {
            for (int n = 1; n <= 3; ++n)
                session.tables.graphics.append({n, QLatin1String(kind), QImage(20, 20, QImage::Format_RGB32)});
        }
        store.FillPlayDataset();
        window.browserView().prepareCourtPalette();
        window.drawingPage().preparePalettes();
        window.browserView().fillSelectors();
        wireAsTheProgramDoes();
        // A list that lacks the play shown, so that adding it does something.
        if (listed) {
            session.playList.AddToGrid(QStringLiteral("Defence"), QStringLiteral("Three"));
            window.playListView().refresh();
        }
        window.show();
    }

    void wireAsTheProgramDoes()
    {
        window.setCommand(QStringLiteral("Save1"), [this] {
            if (window.currentPage() == MainPage::PlayList)
                listFiles.save();
            else
                exchange.save();
        });
        window.setCommand(QStringLiteral("Open1"), [this] {
            if (window.currentPage() == MainPage::PlayList)
                listFiles.open();
            else
                exchange.open();
        });
        window.setCommand(QStringLiteral("Plugin1"), [this] { exchange.choosePlugin(); });
        exports.connectMenus();
        window.setCommand(QStringLiteral("ExportImage1"), [this] { exchange.exportImage(false); });
        window.setCommand(QStringLiteral("ExportImage2001"), [this] { exchange.exportImage(true); });
        window.restoreList().setConflictWindow(&exchange.conflictHost());
        window.setCommand(QStringLiteral("Sendplay1"), [this] { sendPlay(); });
        window.setMailClientAvailable(true);
        QObject::connect(&window, &MainWindow::backupRequested, &window,
                         [this](BackupModel::Mode mode) { handedOn << QStringLiteral("backup %1").arg(int(mode)); });
        QObject::connect(&window, &MainWindow::printRequested, &window,
                         [this](bool list) { handedOn << QStringLiteral("print list %1").arg(list); });
        QObject::connect(&window, &MainWindow::closing, &window, [this] { handedOn << QStringLiteral("closing"); });
    }

    void sendPlay()
    {
        PlaySnapshot play;
        Exchange::snapshotLoadedPlay(session, session.loadedCategory, session.loadedName, play);
        SendMailDialog dialog(session, help, play, &window);
        dialog.exec();
    }

    QTextEdit *textEditor() const { return window.findChild<QTextEdit *>(QStringLiteral("RichEdit2")); }
    QTextEdit *overview() const { return window.findChild<QTextEdit *>(QStringLiteral("RichEdit1")); }
    SketchEditor &editor() { return window.drawingPage().editor(); }

    // The page shown with something on it for every command to work on, so
    // that none needs a set-up of its own, and the menus in the state their
    // opening puts them in.
    void prepare(MainPage page, int toolsTab, bool worked)
    {
        window.showPage(page);
        window.findChild<QTabWidget *>(QStringLiteral("PageControl2"))->setCurrentIndex(toolsTab);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Each palette between its first and its last picture.
        for (SymbolPalette *palette : window.findChildren<SymbolPalette *>())
            palette->step(1);
        if (page == MainPage::EditDrawing) {
            window.findChild<QWidget *>(QStringLiteral("Image2"))->setFocus();
            if (worked)
                workOnSketch();
        }
        if (page == MainPage::EditText) {
            textEditor()->setFocus();
            if (worked)
                workOnText();
        }
        // Something to paste once the page has been worked on.
        if (worked)
            QGuiApplication::clipboard()->setText(QStringLiteral("Words from elsewhere"));
        else
            QGuiApplication::clipboard()->clear();
        for (QMenu *menu : window.menuBar()->findChildren<QMenu *>())
            Q_EMIT menu->aboutToShow();
    }

    // A step to undo, one to redo, and one of the two players selected: a
    // click on it.
    void workOnSketch()
    {
        editor().selectAll();
        editor().key(Qt::Key_Right);
        editor().key(Qt::Key_Right);
        editor().undo();
        editor().freeSelected();
        editor().press(Qt::LeftButton, {}, QPoint(48, 30));
        editor().release(Qt::LeftButton, {}, QPoint(48, 30));
        QVERIFY(editor().objectsSelected());
    }

    // A typed paragraph to undo, centred, and taken over as the page does
    // when it is left. The selection runs from the start into the new
    // paragraph, so that each alignment changes one.
    void workOnText()
    {
        QTextEdit *text = textEditor();
        text->moveCursor(QTextCursor::End);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        text->textCursor().insertBlock(centred);
        text->textCursor().insertText(QStringLiteral("more"));
        window.browserView().takeOverText();
        text->moveCursor(QTextCursor::Start);
        text->moveCursor(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        text->moveCursor(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
};

QString yesNo(bool on)
{
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

// The files below folder with their sizes.
QStringList filesBelow(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        found << it.filePath() + u' ' + QString::number(it.fileInfo().size());
    }
    found.sort();
    return found;
}

QStringList visibleWindows()
{
    QStringList shown;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            shown << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->windowTitle();
    }
    shown.sort();
    return shown;
}

// The clipboard's formats and text; a cleared clipboard holds nothing.
QString clipboardContents()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? data->formats().join(u',') + u' ' + data->text() : QString();
}

// The picture each palette shows.
QStringList palettePictures(const MainWindow &window)
{
    QStringList shown;
    for (const SymbolPalette *palette : window.findChildren<SymbolPalette *>()) {
        const GraphRow *row = palette->current();
        shown << palette->objectName() + u' ' + (row ? row->Type + QString::number(row->Graphicnr) : QString());
    }
    return shown;
}

// Everything a command can be seen to have done, one fact a line.
QStringList observe(Program &p)
{
    const Tables &tables = p.session.tables;
    QStringList settings;
    for (const ParamRow &row : tables.params)
        settings << row.Type + u'=' + row.Htext + u'/' + yesNo(row.Filled) + u'/' + QString::number(row.Color);
    QStringList list;
    for (const PlayListEntry &entry : p.session.playList.entries())
        list << entry.category + u'/' + entry.name;
    const QTextCursor cursor = p.textEditor()->textCursor();
    const SketchEditor &editor = p.editor();
    return {
        QStringLiteral("page %1").arg(int(p.window.currentPage())),
        QStringLiteral("shown %1/%2/%3").arg(p.browser.category(), p.browser.play()).arg(p.browser.sequence()),
        QStringLiteral("play changed ") + yesNo(p.session.PlayModified),
        QStringLiteral("rows %1 %2 %3 %4")
            .arg(tables.plays.size())
            .arg(tables.sequences.size())
            .arg(tables.parts.size())
            .arg(tables.undo.size()),
        QStringLiteral("settings ") + settings.join(u';'),
        QStringLiteral("palettes ") + palettePictures(p.window).join(u','),
        QStringLiteral("drawing tool %1 selection marks %2 undo %3 redo %4")
            .arg(int(editor.tool()))
            .arg(editor.overlay().marks.size())
            .arg(yesNo(editor.hasUndoSteps()), yesNo(editor.canRedo())),
        QStringLiteral("text ") + p.textEditor()->toHtml(),
        QStringLiteral("text cursor %1-%2 undo %3")
            .arg(cursor.selectionStart())
            .arg(cursor.selectionEnd())
            .arg(yesNo(p.textEditor()->document()->isUndoAvailable())),
        QStringLiteral("overview ") + p.overview()->toHtml(),
        QStringLiteral("clipboard ") + clipboardContents(),
        QStringLiteral("list ") + p.session.playList.title() + u':' + list.join(u','),
        QStringLiteral("files ") + filesBelow(p.dir.path()).join(u',') + filesBelow(p.programDir.path()).join(u','),
        QStringLiteral("help ") + p.help.topics.join(u','),
        QStringLiteral("messages ") + p.prompter.messages.join(u','),
        QStringLiteral("file dialogs %1 save dialogs %2").arg(p.files.requests.size()).arg(p.saves.asked),
        QStringLiteral("handed on ") + p.handedOn.join(u','),
        QStringLiteral("windows ") + visibleWindows().join(u','),
        QStringLiteral("main window shown ") + yesNo(p.window.isVisible()),
    };
}

// While a command runs, each modal window it opens is noted and left as
// Escape leaves it.
class ModalCloser {
public:
    ModalCloser()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            seen << QString::fromLatin1(modal->metaObject()->className());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer.start();
    }
    QStringList seen;

private:
    QTimer timer;
};

// One way to give a command: its menu item, its tool bar button, a button
// on the page or its key. Check boxes and radio buttons are left out: they
// hold a setting, and ticking one always shows.
struct Command {
    enum class Way { MenuItem, ToolButton, PageButton, Key };
    Way way;
    QString name;
    QString text;
    QKeySequence key;

    QString describe() const
    {
        QString how;
        switch (way) {
        case Way::MenuItem: how = QStringLiteral("menu item"); break;
        case Way::ToolButton: how = QStringLiteral("tool button"); break;
        case Way::PageButton: how = QStringLiteral("button"); break;
        case Way::Key: how = key.toString(); break;
        }
        return name + u" \"" + text + u"\" (" + how + u')';
    }
};

// A button by the names of its parent and its own: the palettes' buttons
// share their names.
QString namePath(const QObject *button)
{
    return button->parent()->objectName() + u'/' + button->objectName();
}

void collectMenuItems(const QList<QAction *> &actions, QList<Command> &commands)
{
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        if (action->menu())
            collectMenuItems(action->menu()->actions(), commands);
        else
            commands.append({Command::Way::MenuItem, action->objectName(), action->text(), {}});
    }
}

// Every command the page offers: the items of the menu bar, the buttons of
// the tool bars and of the page shown, and every key the window answers.
QList<Command> commandsOf(Program &p)
{
    QList<Command> commands;
    collectMenuItems(p.window.menuBar()->actions(), commands);
    for (QToolBar *bar : p.window.findChildren<QToolBar *>()) {
        if (!bar->isVisible())
            continue;
        for (QAction *action : bar->actions()) {
            if (!action->isSeparator() && action->isEnabled())
                commands.append({Command::Way::ToolButton, action->objectName(), action->text(), {}});
        }
    }
    // The buttons of the page shown and below it; those of the tool bars
    // are their actions, taken above.
    for (QAbstractButton *button : p.window.findChildren<QAbstractButton *>()) {
        const bool pressable = qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button);
        if (pressable && button->isVisible() && button->isEnabled() && !qobject_cast<QToolBar *>(button->parent()))
            commands.append({Command::Way::PageButton, namePath(button), button->text(), {}});
    }
    // Qt answers the key of an action that is shown and enabled.
    for (QAction *action : p.window.findChildren<QAction *>()) {
        if (!action->shortcut().isEmpty() && action->isVisible() && action->isEnabled())
            commands.append({Command::Way::Key, action->objectName(), action->text(), action->shortcut()});
    }
    for (QShortcut *shortcut : p.window.findChildren<QShortcut *>()) {
        if (shortcut->isEnabled())
            commands.append({Command::Way::Key, shortcut->objectName(), {}, shortcut->key()});
    }
    return commands;
}

void give(const Command &command, Program &p)
{
    switch (command.way) {
    case Command::Way::MenuItem:
        p.window.findChild<QAction *>(command.name)->trigger();
        break;
    case Command::Way::ToolButton: {
        QAction *action = p.window.findChild<QAction *>(command.name);
        const auto bars = p.window.findChildren<QToolBar *>();
        for (QToolBar *bar : bars) {
            if (QWidget *button = bar->widgetForAction(action))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        break;
    }
    case Command::Way::PageButton:
        for (QAbstractButton *button : p.window.findChildren<QAbstractButton *>()) {
            if (namePath(button) == command.name)
                QTest::mouseClick(button, Qt::LeftButton);
        }
        break;
    case Command::Way::Key:
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : &p.window, command.key);
        break;
    }
}

// The source files of the program, read at test time.
QStringList sourceFiles()
{
    QStringList found;
    QDirIterator it(QStringLiteral(QUORVANE_FIXTURES "/../../src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// The string literals of a source file that tell the user a thing is not
// there yet. Comments and character literals are read past, so that a
// quote in them does not pair up with the wrong one.
QStringList textsSayingSomethingIsMissing(const QString &source)
{
    static const QRegularExpression token(
        QStringLiteral("//[^\\n]*|/\\*.*?\\*/|'(?:[^'\\\\\\n]|\\\\.)*'|\"(?:[^\"\\\\\\n]|\\\\.)*\""),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression missing(
        QStringLiteral("not (yet )?implemented|unimplemented|not (yet )?available yet|not yet available"
                       "|not (yet )?built|coming soon|not ready yet|\\btodo\\b|\\bfixme\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QRegularExpressionMatch &text : token.globalMatch(source)) {
        if (text.captured().startsWith(u'"') && missing.match(text.captured()).hasMatch())
            found << text.captured();
    }
    return found;
}

} // namespace

// Walks every command of every page of the main window: each one that is
// enabled must do something that can be seen. The rule of the program: a
// command whose work is not built is greyed, never enabled and silent.
class TestEveryCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyEnabledCommandDoesSomething_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("toolsTab"); // of the Edit Drawing page
        QTest::addColumn<bool>("worked");  // the page has been worked on
        QTest::addColumn<bool>("listed");
        QTest::newRow("Overview") << int(MainPage::Overview) << 0 << true << true;
        QTest::newRow("Edit Drawing, Players") << int(MainPage::EditDrawing) << 0 << true << true;
        QTest::newRow("Edit Drawing, Court") << int(MainPage::EditDrawing) << 1 << true << true;
        QTest::newRow("Edit Drawing, untouched") << int(MainPage::EditDrawing) << 0 << false << true;
        QTest::newRow("Edit Text") << int(MainPage::EditText) << 0 << true << true;
        QTest::newRow("Edit Text, untouched") << int(MainPage::EditText) << 0 << false << true;
        QTest::newRow("Play List") << int(MainPage::PlayList) << 0 << true << true;
        QTest::newRow("Play List, empty") << int(MainPage::PlayList) << 0 << true << false;
    }

    void everyEnabledCommandDoesSomething()
    {
        QFETCH(int, shown);
        QFETCH(int, toolsTab);
        QFETCH(bool, worked);
        QFETCH(bool, listed);
        const auto page = MainPage(shown);
        QList<Command> commands;
        {
            Program p(listed);
            p.prepare(page, toolsTab, worked);
            commands = commandsOf(p);
        }
        QVERIFY(commands.size() > 10);

        QStringList silent;
        for (const Command &command : std::as_const(commands)) {
            // A program of its own for each command, so that none works on
            // what another left behind.
            Program p(listed);
            p.prepare(page, toolsTab, worked);
            const QStringList before = observe(p);
            ModalCloser closer;
            give(command, p);
            QApplication::processEvents();
            if (closer.seen.isEmpty() && observe(p) == before)
                silent << command.describe();
        }
        QVERIFY2(silent.isEmpty(), qPrintable(u"silent: " + silent.join(QStringLiteral("; "))));
    }

    // No text the program can show tells the user that something is not
    // there yet: such a command is greyed instead.
    void noTextSaysSomethingIsMissing()
    {
        // The scan finds such a text, past a quote in a character literal,
        // and leaves a comment alone.
        QCOMPARE(textsSayingSomethingIsMissing(
                     QStringLiteral("// not built\nquote = '\"'; say(\"Printing is not implemented\", \"ok\");")),
                 QStringList{QStringLiteral("\"Printing is not implemented\"")});
        const QStringList files = sourceFiles();
        QVERIFY(files.size() > 50);
        QStringList hits;
        for (const QString &path : files) {
            for (const QString &text : textsSayingSomethingIsMissing(QString::fromUtf8(readFile(path))))
                hits << path.section(u'/', -2) + u": " + text;
        }
        QVERIFY2(hits.isEmpty(), qPrintable(hits.join(u'\n')));
    }
};

QTEST_MAIN(TestEveryCommand)
#include "tst_everycommand.moc"
