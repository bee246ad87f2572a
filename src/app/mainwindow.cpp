/*
 * Builds the program's fixed-size main window, which holds a tab control with the Overview, Edit
 * Drawing, Edit Text and Play List pages, a row of category and play selectors beneath it, and the
 * menu bar. The constructor hands the page widgets to TextEditorTools, DrawingPage,
 * BrowserController and PlayListView in that order and wires them together with signals. Every
 * menu item starts disabled and is enabled only once command() gives it work. On each page change,
 * menu opening or shortcut, state lists are pushed through apply(), which never enables an item
 * that has no command. An application-wide event filter tracks Shift and Ctrl and passes plain
 * keys to the sketch editor on the drawing page.
 */
#include "mainwindow.h"
#include "playlistview.h"

#include "aboutbox.h"
#include "animationwindow.h"
#include "browsercontroller.h"
#include "changesymbolsdialog.h"
#include "copyplaydialog.h"
#include "courtcolordialog.h"
#include "defaultcolorsdialog.h"
#include "drawingpage.h"
#include "newplaydialog.h"
#include "playinfodialog.h"
#include "editor/courtelements.h"
#include "editor/playinfomodel.h"
#include "model/geometry.h"
#include "platform/helprouter.h"
#include "preferencesdialog.h"
#include "restorelist.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "sketchview.h"
#include "store/playstore.h"
#include "symbolpalette.h"
#include "undohistorydialog.h"
#include "texteditortools.h"
#include "updownarrows.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>

namespace {

// The window's client area, built around the sketch.
constexpr int ClientWidth = 630;
// The tab control takes the top 400 pixels, and the selector row sits at y 402 with a height of
// 22, so it ends at 424 inside the 426-pixel height.
constexpr int ClientHeight = 426;
// The Edit Text page shows the sketch at 75 %.
constexpr int SmallSketchWidth = 217;
constexpr int SmallSketchHeight = 271;

// Every widget of the window is placed with an absolute geometry instead of a layout, so it is the
// fixed client size that keeps them in position; the parent owns each widget through Qt's object
// tree.
template <typename W>
W *place(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// With scaled contents, any pixmap set on the label is stretched to the label's rectangle, and the
// box frame and Base background mark the drawing area even while no pixmap is set.
QLabel *sketchLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = place<QLabel>(parent, name, geometry);
    label->setScaledContents(true);
    label->setFrameShape(QFrame::Box);
    label->setBackgroundRole(QPalette::Base);
    label->setAutoFillBackground(true);
    return label;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, QPoint at)
{
    auto *box = place<QCheckBox>(parent, name, QRect(at, QSize(200, 20)));
    box->setText(caption);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &r)
{
    auto *b = place<QPushButton>(parent, name, r);
    b->setText(caption);
    return b;
}

// The page is created without a parent, and addTab reparents it into the tab widget. The tab order
// follows the call order, and currentPage() casts the tab index straight to MainPage, so the order
// of the addPage calls must match that enum.
QWidget *addPage(QTabWidget *pages, const char *name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    pages->addTab(page, caption);
    return page;
}

} // namespace

// What the pages hand on to the classes that work them.
struct MainWindow::Pages {
    // Filled in two steps, first by buildPages and then by buildSelectors, before the
    // BrowserController is built on it.
    BrowserWidgets browser;
    QToolBar *textToolBar = nullptr;
    QTabWidget *drawingTools = nullptr;
    QWidget *playList = nullptr;
};

MainWindow::MainWindow(Session &session, HelpRouter &help, PlayBrowser &browser, QWidget *parent)
    : QMainWindow(parent), session(session), help(help), browser(browser)
{
    setWindowTitle(QStringLiteral("Quorvane"));
    // The window gets no maximize button; together with the fixed size below, the user cannot
    // change the window's size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    auto *central = new QWidget(this);
    central->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(central);
    // SetFixedSize on the main window's layout makes the window wrap the fixed central widget
    // exactly.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    pages = place<QTabWidget>(central, "PageControl1", QRect(0, 0, ClientWidth, 400));
    // buildPages must run before anything below, because it sets textEditor and overviewText and
    // fills the widget pointers the helper classes are built on.
    Pages built = buildPages();
    buildSelectors(central, built);
    textTools = new TextEditorTools(textEditor, overviewText, built.textToolBar, this);
    drawingTools = std::make_unique<DrawingPage>(session, browser, built.browser.drawingSketch, built.drawingTools,
                                                 help, this);
    browserController = new BrowserController(built.browser, session, browser, *textTools, this);
    connect(drawingTools.get(), &DrawingPage::sketchEdited, browserController, &BrowserController::redrawSketch);
    // Before the controller swaps the sketch shown, any shape still being drawn in the editor is
    // released.
    connect(browserController, &BrowserController::sketchChanging, drawingTools.get(),
            [this] { drawingTools->editor().releaseAll(); });
    connect(browserController, &BrowserController::sequenceAdded, drawingTools.get(), &DrawingPage::firstPlayers);
    // The connection is queued, so close() runs only after the controller's current call has
    // returned.
    connect(browserController, &BrowserController::programEnding, this, &QWidget::close, Qt::QueuedConnection);
    restoreView = std::make_unique<RestoreList>(overviewText);
    // The play list view takes the controller, so it must be built after the controller.
    listView = new PlayListView(session, browser, *browserController, built.playList);
    // The menus are built before the first pageChanged(), because apply() looks items up by their
    // names.
    buildMenus();

    connect(pages, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
    pages->setCurrentIndex(int(MainPage::Overview));
    // setCurrentIndex emits nothing when the index is already current, so pageChanged() is called
    // directly to set the menus and help topic for the first page.
    pageChanged(pages->currentIndex());
    // The Special menu is set once here, so that Ctrl+N is right before the menu is ever opened.
    adjustSpecialMenu();

    // The window sees every key before its controls do.
    qApp->installEventFilter(this);
}

// The destructor is defined here, where DrawingPage and RestoreList are complete types, as their
// unique_ptr members require.
MainWindow::~MainWindow() = default;

void MainWindow::showLoading()
{
    overviewText->setPlainText(QStringLiteral("Loading"));
    // The text editor takes the overview's font, so both text views start out alike.
    textEditor->setFont(overviewText->font());
}

MainPage MainWindow::currentPage() const
{
    return static_cast<MainPage>(pages->currentIndex());
}

// --- pages ---------------------------------------------------------------------

MainWindow::Pages MainWindow::buildPages()
{
    Pages built;
    BrowserWidgets &ui = built.browser;
    ui.pages = pages;
    // The Overview and Edit Drawing pages share one sketch rectangle, and the controls to its
    // right start at x 299.
    const QRect sketch(4, 4, SketchWidth, SketchHeight);

    QWidget *overview = addPage(pages, "TabSheet1", QStringLiteral("Overview"));
    ui.overviewSketch = sketchLabel(overview, "Image1", sketch);
    overviewText = place<QTextEdit>(overview, "RichEdit1", QRect(299, 4, 322, SketchHeight));
    overviewText->setReadOnly(true);

    QWidget *drawing = addPage(pages, "TabSheet2", QStringLiteral("Edit Drawing"));
    ui.drawingSketch = place<SketchView>(drawing, "Image2", sketch);
    built.drawingTools = place<QTabWidget>(drawing, "PageControl2", QRect(299, 4, 323, 260));
    QWidget *players = addPage(built.drawingTools, "TabSheet4", QStringLiteral("Players"));
    ui.smallerPool = checkBox(players, "CheckBox7", QStringLiteral("Smaller pool"), {6, 206});
    QWidget *court = addPage(built.drawingTools, "TabSheet5", QStringLiteral("Court"));
    ui.courtPalette = new SymbolPalette(QStringLiteral("DBImage1"), court);
    ui.courtPalette->setObjectName(QStringLiteral("CourtPalette"));
    ui.courtPalette->setGeometry(6, 6, 120, 110);
    ui.applyCourt = button(court, "BitBtn1", QStringLiteral("Apply Court"), {6, 124, 120, 26});
    // The check boxes and buttons that appear on both the drawing page and the text page are
    // appended to the same lists in BrowserWidgets.
    ui.animationOnly.append(checkBox(drawing, "CheckBox1", QStringLiteral("Animation only"), {299, 268}));
    ui.previousPositions = checkBox(drawing, "CheckBox2", QStringLiteral("Previous positions"), {299, 290});
    ui.previousLines = checkBox(drawing, "CheckBox3", QStringLiteral("Previous lines"), {299, 312});
    ui.addSequence.append(button(drawing, "BitBtn3", QStringLiteral("Add Sequence"), {299, 338, 110, 26}));
    ui.deleteSequence.append(button(drawing, "BitBtn4", QStringLiteral("Delete Sequence"), {415, 338, 110, 26}));

    QWidget *text = addPage(pages, "TabSheet3", QStringLiteral("Edit Text"));
    built.textToolBar = place<QToolBar>(text, "ToolBar1", QRect(4, 2, 618, 26));
    built.textToolBar->setIconSize(QSize(16, 16));
    textEditor = place<QTextEdit>(text, "RichEdit2", QRect(4, 32, 395, 333));
    ui.textEditor = textEditor;
    // This is the 75 % sketch, 217 by 271, beside the text editor.
    ui.smallSketch = sketchLabel(text, "Image4", QRect(405, 32, SmallSketchWidth, SmallSketchHeight));
    ui.animationOnly.append(checkBox(text, "CheckBox4", QStringLiteral("Animation only"), {405, 308}));
    ui.addSequence.append(button(text, "BitBtn5", QStringLiteral("Add Sequence"), {405, 334, 106, 26}));
    ui.deleteSequence.append(button(text, "BitBtn6", QStringLiteral("Delete Sequence"), {516, 334, 106, 26}));

    // The Play List page is left empty here; PlayListView fills it.
    built.playList = addPage(pages, "TabSheet6", QStringLiteral("Play List"));
    return built;
}

void MainWindow::buildSelectors(QWidget *central, Pages &built)
{
    BrowserWidgets &ui = built.browser;
    ui.categories = place<QComboBox>(central, "ComboBox1", QRect(4, 402, 200, 22));
    ui.plays = place<QComboBox>(central, "ComboBox2", QRect(210, 402, 290, 22));
    ui.counter = place<QLineEdit>(central, "Edit3", QRect(506, 402, 96, 22));
    // The counter only displays a value, and the arrows next to it are the control for it.
    ui.counter->setReadOnly(true);
    ui.arrows = place<UpDownArrows>(central, "UpDown1", QRect(604, 402, 22, 22));
}

// --- menus -----------------------------------------------------------------------

QMenu *MainWindow::addMenu(QWidget *parent, const char *name, const QString &caption)
{
    // The menu's own action is registered under the menu's name, so apply() and hasCommand() can
    // reach a sub-menu like any item. A parent that is not the menu bar is taken to be a QMenu.
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    menuItems.insert(QLatin1String(name), menu->menuAction());
    if (auto *bar = qobject_cast<QMenuBar *>(parent))
        bar->addMenu(menu);
    else
        static_cast<QMenu *>(parent)->addMenu(menu);
    return menu;
}

QAction *MainWindow::addItem(QMenu *menu, const char *name, const QString &caption,
                             const QKeySequence &shortcut)
{
    QAction *action = addItem(menu, name, caption);
    action->setShortcut(shortcut);
    return action;
}

// An item starts disabled: it is enabled once it has a command.
QAction *MainWindow::addItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(false);
    menuItems.insert(QLatin1String(name), action);
    return action;
}

// Only named separators are registered, so that a menu state can hide them, as with SendSeparator
// and PluginSeparator.
QAction *MainWindow::addSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    if (name) {
        separator->setObjectName(QLatin1String(name));
        menuItems.insert(QLatin1String(name), separator);
    }
    return separator;
}

// Recording the action in commands is what lets hasCommand(), and so apply(), enable it later.
void MainWindow::command(QAction *action, std::function<void()> work)
{
    connect(action, &QAction::triggered, this, std::move(work));
    commands.insert(action);
    action->setEnabled(true);
}

// Attaches work to an item by its name after the menus are built; an unknown name is ignored.
// pageChanged() then applies the current page's states again, so the newly enabled item matches
// the page shown.
void MainWindow::setCommand(const QString &item, std::function<void()> work)
{
    if (QAction *action = menuItems.value(item)) {
        command(action, std::move(work));
        pageChanged(pages->currentIndex());
    }
}

void MainWindow::showPage(MainPage page)
{
    pages->setCurrentIndex(int(page));
}

// A sub-menu works when one of its items does.
bool MainWindow::hasCommand(const QAction *action) const
{
    // Separators count as working so that apply() shows them as the state says. For a sub-menu the
    // check recurses but skips separators; the Export sub-menu, whose four items have no command
    // here, therefore stays disabled.
    if (action->isSeparator() || commands.contains(action))
        return true;
    if (const QMenu *menu = action->menu()) {
        const QList<QAction *> items = menu->actions();
        return std::any_of(items.cbegin(), items.cend(), [this](const QAction *item) {
            return !item->isSeparator() && hasCommand(item);
        });
    }
    return false;
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();

    // Items without a command yet (the exports, printing, sending and the
    // play list) stay disabled until theirs is built.
    QMenu *file = addMenu(bar, "File1", QStringLiteral("&File"));
    // On the Play List page the item is "New List", which clears the list.
    command(addItem(file, "New1", QStringLiteral("&New Play...")), [this] {
        // On the Play List page, New clears the list instead of starting a play.
        if (currentPage() == MainPage::PlayList)
            listView->clear();
        else
            newPlay();
    });
    addItem(file, "Open1", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(file, "Save1", QStringLiteral("&Save..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    addSeparator(file);
    QMenu *exports = addMenu(file, "Export1", QStringLiteral("&Export"));
    addItem(exports, "ExportImage1", QStringLiteral("&Image..."));
    addItem(exports, "ExportImage2001", QStringLiteral("I&mage 200%..."));
    addItem(exports, "ExportPlay1", QStringLiteral("&Play..."));
    addItem(exports, "ExportCategory1", QStringLiteral("&Category ..."));
    addItem(file, "ExportList1", QStringLiteral("&Export ..."));
    addSeparator(file);
    command(addItem(file, "PlayInfo1", QStringLiteral("Play &Info...")), [this] { editPlayInfo(); });
    command(addItem(file, "CopyPlay1", QStringLiteral("&Copy Play...")), [this] { copyOrRenamePlay(true); });
    command(addItem(file, "DeletePlay1", QStringLiteral("&Delete Play")),
            [this] { browserController->deletePlay(); });
    command(addItem(file, "RenamePlay1", QStringLiteral("&Rename Play...")),
            [this] { copyOrRenamePlay(false); });
    addSeparator(file);
    // Print1 and PrintList1 share Ctrl+P; Print1 emits printRequested(false) and PrintList1 emits
    // printRequested(true).
    command(addItem(file, "Print1", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P)),
            [this] { Q_EMIT printRequested(false); });
    command(addItem(file, "PrintList1", QStringLiteral("&Print ..."), QKeySequence(Qt::CTRL | Qt::Key_P)),
            [this] { Q_EMIT printRequested(true); });
    addSeparator(file, "SendSeparator");
    addItem(file, "Sendplay1", QStringLiteral("Sen&d Play ..."));
    addSeparator(file);
    QMenu *backup = addMenu(file, "Backup1", QStringLiteral("&Backup"));
    command(addItem(backup, "BackupPlaybook1", QStringLiteral("&Playbook ...")),
            [this] { Q_EMIT backupRequested(BackupModel::Mode::Playbook); });
    command(addItem(backup, "BackupCategory1", QStringLiteral("&Category ...")),
            [this] { Q_EMIT backupRequested(BackupModel::Mode::Category); });
    // ExportHtml1 starts hidden and has no command, and fileMenuOnOpening is told whether the html
    // export database exists.
    addItem(file, "ExportHtml1", QStringLiteral("E&xport html"))->setVisible(false);
    addSeparator(file);
    command(addItem(file, "Exit1", QStringLiteral("E&xit")), [this] { close(); });
    // The File menu's states are worked out afresh each time it is about to open.
    connect(file, &QMenu::aboutToShow, this, &MainWindow::adjustFileMenu);

    QMenu *edit = addMenu(bar, "Edit1", QStringLiteral("&Edit"));
    // On the drawing page Undo goes to the sketch editor; elsewhere editCommand acts only on the
    // Edit Text page.
    command(addItem(edit, "Undo1", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z)), [this] {
        if (currentPage() == MainPage::EditDrawing)
            drawingTools->editor().undo();
        else
            editCommand(&TextEditorTools::undo);
    });
    // Redo has work only on the drawing page; on the other pages it does nothing.
    command(addItem(edit, "Redo1", QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y)), [this] {
        if (currentPage() == MainPage::EditDrawing)
            drawingTools->editor().redo();
    });
    command(addItem(edit, "UndoHistory1", QStringLiteral("Undo &History"),
                    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z)),
            [this] { showUndoHistory(); });
    addSeparator(edit);
    command(addItem(edit, "Cut1", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X)),
            [this] { editCommand(&TextEditorTools::cut); });
    // "Copy Image 2" is always 200 %; "Copy Image" is 200 % with Shift held.
    QAction *copyImageItem =
        addItem(edit, "CopyImage1", QStringLiteral("Copy &Image"), QKeySequence(Qt::CTRL | Qt::Key_I));
    // On the Edit Text page both image items reach copyImage(), which toggles italic there
    // whatever the factor.
    command(copyImageItem, [this] { copyImage(shiftHeld() ? 2 : 1); });
    QAction *copyImage2Item = addItem(edit, "CopyImage21", QStringLiteral("Copy Image 2"),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    command(copyImage2Item, [this] { copyImage(2); });
    copyImage2Item->setVisible(false);
    for (QAction *item : {copyImageItem, copyImage2Item})
        keepShortcutWhileHidden(item);
    // On Overview the read-only overview text is copied, on Edit Text the editor's selection is
    // copied, and on the other pages nothing happens.
    command(addItem(edit, "Copy1", QStringLiteral("&Copy All Text"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            [this] {
                if (currentPage() == MainPage::Overview)
                    textTools->copyOverview();
                else
                    editCommand(&TextEditorTools::copy);
            });
    command(addItem(edit, "Paste1", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)),
            [this] { editCommand(&TextEditorTools::paste); });
    addSeparator(edit);
    command(addItem(edit, "SelectAll1", QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A)),
            [this] {
                if (currentPage() == MainPage::EditDrawing)
                    drawingTools->editor().selectAll();
                else
                    editCommand(&TextEditorTools::selectAll);
            });
    connect(edit, &QMenu::aboutToShow, this, &MainWindow::adjustEditMenu);

    QMenu *options = addMenu(bar, "Options1", QStringLiteral("&Options"));
    command(addItem(options, "Font1", QStringLiteral("&Font...")),
            [this] { editCommand(&TextEditorTools::chooseFont); });
    command(addItem(options, "ChangeSymbols1", QStringLiteral("Change Symbols...")), [this] { changeSymbols(); });
    command(addItem(options, "CourtColor1", QStringLiteral("Court Color...")), [this] { changeCourtColors(); });
    addSeparator(options);
    command(addItem(options, "Preferences1", QStringLiteral("&Preferences...")), [this] { showPreferences(); });
    command(addItem(options, "DefaultColors1", QStringLiteral("Default &Colors...")),
            [this] { editDefaultColors(); });

    QMenu *list = addMenu(bar, "List1", QStringLiteral("&List"));
    QAction *addPlay = addItem(list, "Add1", QStringLiteral("Add Play to Play &List"),
                               QKeySequence(Qt::CTRL | Qt::Key_L));
    QAction *addCategory =
        addItem(list, "AddCategorytoPlayList1", QStringLiteral("Add Category to Play List"));
    // Both list commands go to the play list view, which decides what gets added.
    command(addPlay, [this] { listView->addPlay(); });
    command(addCategory, [this] { listView->addCategory(); });
    addSeparator(list);
    command(addItem(list, "Clear1", QStringLiteral("&Clear Play List")), [this] { listView->clear(); });
    connect(list, &QMenu::aboutToShow, this, &MainWindow::adjustListMenu);
    // The page control's pop-up offers the same two commands.
    pages->addAction(addPlay);
    pages->addAction(addCategory);

    QMenu *special = addMenu(bar, "Experiment1", QStringLiteral("&Special"));
    command(addItem(special, "Animation1", QStringLiteral("&Animation"), QKeySequence(Qt::CTRL | Qt::Key_N)),
            [this] { showAnimation(); });
    // PluginSeparator is named so that the Special menu state can hide it along with Plugin1.
    addSeparator(special, "PluginSeparator");
    addItem(special, "Plugin1", QStringLiteral("&Plugin..."));
    connect(special, &QMenu::aboutToShow, this, &MainWindow::adjustSpecialMenu);

    QMenu *helpMenu = addMenu(bar, "Help1", QStringLiteral("&Help"));
    command(addItem(helpMenu, "HelpTopics1", QStringLiteral("&Help Topics")), [this] { help.showContents(); });
    // F1 opens the help topic that pageChanged() stored for the current page.
    command(addItem(helpMenu, "Contents1", QStringLiteral("Overview Help"), QKeySequence(Qt::Key_F1)),
            [this] { help.showTopic(pageHelpTopic); });
    addSeparator(helpMenu);
    command(addItem(helpMenu, "About1", QStringLiteral("&About...")), [this] { showAbout(); });
}

// A hidden item keeps its shortcut while it is enabled, as "Copy Image 2"
// and "Copy Image" on the Edit Text page need. Qt switches off the shortcut
// of a hidden action, so a window shortcut stands in for it; apply() turns
// the stand-in on and off.
void MainWindow::keepShortcutWhileHidden(QAction *action)
{
    auto *shortcut = new QShortcut(action->shortcut(), this);
    shortcut->setObjectName(action->objectName() + QStringLiteral("Shortcut"));
    shortcut->setEnabled(false);
    connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    hiddenShortcuts.insert(action, shortcut);
}

// The page and the menu's state say what is shown and allowed; an item
// whose command is not built is never enabled.
void MainWindow::apply(const QList<MenuItemState> &states)
{
    for (const MenuItemState &state : states) {
        // State entries that name no registered item are skipped.
        QAction *action = menuItems.value(state.item);
        if (!action)
            continue;
        // A state can ask for an item to be enabled, but Open1, which has no command here, stays
        // disabled anyway.
        const bool enabled = state.enabled && hasCommand(action);
        action->setVisible(state.visible);
        action->setEnabled(enabled);
        // An empty caption keeps the item's current text, and only a non-empty one replaces it.
        if (!state.caption.isEmpty())
            action->setText(state.caption);
        if (QShortcut *standIn = hiddenShortcuts.value(action))
            standIn->setEnabled(enabled && !state.visible);
    }
}

void MainWindow::pageChanged(int index)
{
    // Besides the item states, the page decides the F1 topic and whether the tab control offers
    // the list pop-up.
    const PageMenus menus = menusForPage(static_cast<MainPage>(index));
    apply(menus.items);
    pageHelpTopic = menus.helpTopic;
    pages->setContextMenuPolicy(menus.playListPopup ? Qt::ActionsContextMenu : Qt::NoContextMenu);
    if (listView)
        listView->setActive(currentPage() == MainPage::PlayList);
    // On the Play List page the File items get their list captions and states at once, not only
    // when the menu opens.
    if (currentPage() == MainPage::PlayList)
        adjustFileMenu();
}

void MainWindow::adjustFileMenu()
{
    // Mail counts as available when the Yoursmt parameter has text or mailClient is set.
    const bool mail = !session.data.getparam(QStringLiteral("Yoursmt")).text.isEmpty()
                   || mailClient;
    apply(fileMenuOnOpening(currentPage(), mail, session.playList.isEmpty(),
                            hasHtmlExportDatabase(session.folders.program)));
    // Play info describes the play shown: without one there is nothing to describe.
    if (browser.play().isEmpty())
        menuItems.value(QStringLiteral("PlayInfo1"))->setEnabled(false);
}

void MainWindow::adjustEditMenu()
{
    const SketchEditor &editor = drawingTools->editor();
    // The sketch editor's undo and redo state is passed on every page; on Edit Text the lines
    // below override it with the text editor's own state, without going through apply().
    apply(editMenuOnOpening(currentPage(), editor.hasUndoSteps(), editor.canRedo(),
                            session.runtime.showHistory));
    // The text commands need something to work on, as their tool bar
    // buttons do.
    if (currentPage() == MainPage::EditText) {
        menuItems.value(QStringLiteral("Undo1"))->setEnabled(textTools->canUndo());
        menuItems.value(QStringLiteral("Cut1"))->setEnabled(textTools->hasSelection());
        menuItems.value(QStringLiteral("Copy1"))->setEnabled(textTools->hasSelection());
        menuItems.value(QStringLiteral("Paste1"))->setEnabled(textTools->canPaste());
    }
}

// An empty list has nothing to clear.
void MainWindow::adjustListMenu()
{
    menuItems.value(QStringLiteral("Clear1"))->setEnabled(!session.playList.isEmpty());
}

void MainWindow::adjustSpecialMenu()
{
    // Plugin1 depends on the court plugin in the program folder, and Animation needs at least one
    // sequence in the data.
    apply(specialMenuOnOpening(hasCourtPlugin(session.folders.program),
                               session.data.sequencecount() > 0));
}

// --- commands ----------------------------------------------------------------------

void MainWindow::copyImage(int factor)
{
    // Ctrl+I means italic while the text is edited.
    if (currentPage() == MainPage::EditText)
        textTools->toggleItalic();
    else
        browserController->copySketch(factor);
}

// The text commands of the Edit and Options menus act on the editor of the
// Edit Text page only; the sketch page has commands of its own.
void MainWindow::editCommand(void (TextEditorTools::*command)())
{
    // A member function pointer lets one helper do the page check for every text command; on other
    // pages the call does nothing.
    if (currentPage() == MainPage::EditText)
        (textTools->*command)();
}

void MainWindow::showPreferences()
{
    // The edited text is taken over before the dialog, and showplay() shows the play again after
    // it, the same pairing the other dialog commands use.
    browserController->takeOverText();
    PreferencesDialog dialog(session, help, this);
    dialog.exec();
    session.readRuntimeSettings();
    // The runtime settings are read again after the dialog; if history was switched off, the undo
    // steps kept so far are dropped.
    if (!session.runtime.showHistory)
        session.undo.clearundo();
    browserController->showplay();
}

// The dialog draws its previews in colour whatever grey mode the sketch
// shown is in, so there is nothing to switch off around it.
void MainWindow::editDefaultColors()
{
    browserController->takeOverText();
    DefaultColorsDialog dialog(session, help, this);
    dialog.exec();
    drawingTools->editor().freeSelected();
    browserController->showplay();
}

void MainWindow::changeSymbols()
{
    browserController->takeOverText();
    // The dialog is told whether the sequence shown is drawn in grey.
    ChangeSymbolsDialog dialog(session, help, drawnInGrey(session.data, browser.sequence()), this);
    if (dialog.exec() == QDialog::Accepted)
        drawingTools->refilterPlayerPalettes();
    drawingTools->editor().freeSelected();
    browserController->showplay();
}

void MainWindow::changeCourtColors()
{
    if (!browser.hasSequence())
        return;
    // A line half drawn is finished first: the change is an undo step of
    // its own.
    drawingTools->editor().releaseAll();
    browserController->takeOverText();
    CourtColorModel court(session, browser.sequence());
    // The scope chosen last time is offered again; it is remembered, and the colours applied, only
    // on OK.
    court.setScope(courtColorScope);
    CourtColorDialog dialog(session, help, court, this);
    if (dialog.exec() == QDialog::Accepted) {
        courtColorScope = court.scope();
        court.apply();
    }
    drawingTools->editor().freeSelected();
    browserController->showplay();
}

void MainWindow::showUndoHistory()
{
    // The history belongs to the sequence in the sketch editor, so it only opens on the drawing
    // page when the editor has a sequence.
    if (currentPage() != MainPage::EditDrawing || !drawingTools->editor().hasSequence())
        return;
    UndoHistoryDialog dialog(session, drawingTools->editor().sequenceShown(), help, this);
    dialog.exec();
    drawingTools->editor().freeSelected();
}

// The animation reads the play as stored: a line half drawn gets its end
// form or goes, as when the page changes, and an edited text is taken over.
// It changes nothing of the play.
void MainWindow::showAnimation()
{
    // With no sequence at all, there is nothing to animate.
    if (session.data.sequencecount() == 0)
        return;
    drawingTools->editor().releaseAll();
    browserController->takeOverText();
    AnimationWindow animation(session, help, this);
    animation.exec();
}

// The loaded play is stored before a window that replaces it in the
// tables: when it cannot be, nothing goes on and the edits stay.
bool MainWindow::storePlayFirst()
{
    browserController->takeOverText();
    // The caller stops when this returns false.
    return browser.playStore().storeLoadedPlay();
}

void MainWindow::newPlay()
{
    // On the Play List page, New is handled as clearing the list, so nothing happens here.
    if (currentPage() == MainPage::PlayList || !storePlayFirst())
        return;
    drawingTools->editor().releaseAll();
    NewPlayDialog dialog(session, browser.playStore(), help, this);
    // The value is read before exec(), so it describes the playbook as it was when the dialog
    // opened.
    const bool empty = dialog.model().emptyPlaybook();
    if (dialog.exec() == QDialog::Accepted) {
        browserController->showMadePlay(dialog.model().made().category, dialog.model().made().name);
        return;
    }
    // Abort in an empty playbook ends the program.
    if (empty)
        close();
}

void MainWindow::copyOrRenamePlay(bool copy)
{
    // Copy and rename both work on the loaded play, so they need one.
    if (currentPage() == MainPage::PlayList || session.loadedName.isEmpty())
        return;
    // A rename stores the loaded play under its new key anyway.
    if (copy && !storePlayFirst())
        return;
    if (!copy)
        browserController->takeOverText();
    drawingTools->editor().releaseAll();
    // The dialog starts from the loaded play's category and name, and on OK the controller shows
    // the play that was made or renamed.
    CopyPlayDialog dialog(session, browser.playStore(), help,
                          copy ? CopyPlayModel::Mode::Copy : CopyPlayModel::Mode::Rename,
                          {session.loadedCategory, session.loadedName}, this);
    if (dialog.exec() == QDialog::Accepted)
        browserController->showMadePlay(dialog.model().chosen().category, dialog.model().chosen().name);
}

// The play's own file carries its info, so the play counts as changed
// from the moment the dialog opens.
void MainWindow::editPlayInfo()
{
    if (currentPage() == MainPage::PlayList || browser.play().isEmpty())
        return;
    // The play is marked modified even if the dialog is closed without changes.
    session.PlayModified = true;
    PlayInfoModel info(session.data, browser.category(), browser.play());
    PlayInfoDialog dialog(info, help, this);
    dialog.exec();
}

void MainWindow::showAbout()
{
    AboutBox about(this);
    about.exec();
}

// --- window events -------------------------------------------------------------------

// A line or polygon half drawn gets its end form or goes, as when the page
// changes, before anything is stored.
void MainWindow::closeEvent(QCloseEvent *event)
{
    drawingTools->editor().releaseAll();
    // closing is emitted after the shape is released, so handlers that store the play get the
    // finished shape; the close is always accepted.
    Q_EMIT closing();
    event->accept();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The window is centred only on its first show, and later shows keep wherever the user moved
    // it.
    if (centred)
        return;
    centred = true;
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        // frameGeometry includes the title bar, so the whole window is centred on the screen's
        // available area.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// On the drawing page Delete deletes the selection and the arrow keys move
// it, unless a field being typed in has the focus.
bool MainWindow::sketchKey(const QWidget *receiver, const QKeyEvent *press)
{
    // Only unmodified keys go to the sketch, and spin boxes and line edits keep theirs even on the
    // drawing page.
    if (currentPage() != MainPage::EditDrawing || press->modifiers() != Qt::NoModifier
        || qobject_cast<const QAbstractSpinBox *>(receiver) || qobject_cast<const QLineEdit *>(receiver))
        return false;
    return drawingTools->editor().key(press->key());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees events for every object in the application; only widgets inside this window
    // are handled, so dialogs, which are windows of their own, keep their keys.
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        // Shift and Ctrl only set flags, and any key release clears both.
        if (key == Qt::Key_Shift)
            shiftDown = true;
        else if (key == Qt::Key_Control)
            ctrlDown = true;
        else if (sketchKey(widget, press))
            return true;
        break;
    }
    case QEvent::KeyRelease:
        shiftDown = false;
        ctrlDown = false;
        break;
    case QEvent::ShortcutOverride:
        // A shortcut finds its menu as if the menu had just been opened, so
        // that Ctrl+Z works without opening the Edit menu first, and Ctrl+N
        // only when there is a play to animate.
        adjustFileMenu();
        adjustEditMenu();
        adjustSpecialMenu();
        break;
    default:
        break;
    }
    // Every other event goes on to its receiver unchanged.
    return false;
}
