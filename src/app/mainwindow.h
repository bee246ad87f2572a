#pragma once

#include "editor/courtcolormodel.h"
#include "shell/menustate.h"
#include "store/backupmodel.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>

#include <functional>
#include <memory>

class BrowserController;
class DrawingPage;
class HelpRouter;
class PlayBrowser;
class PlayListView;
class QAction;
class QKeyEvent;
class QKeySequence;
class QMenu;
class QShortcut;
class QTabWidget;
class QTextEdit;
class RestoreList;
class Session;
class TextEditorTools;

// The main window: four pages (Overview, Edit Drawing, Edit Text, Play List)
// above the category and play selectors and the sequence counter, and the
// menus that follow the page shown. A menu item whose command is not built
// yet stays disabled on every page.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Session &session, HelpRouter &help, PlayBrowser &browser, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Whether the system has a mail client for "Send Play".
    void setMailClientAvailable(bool available) { mailClient = available; }

    MainPage currentPage() const;

    // Start-up: "Loading" in the overview text, and the text editor takes
    // the overview's font.
    void showLoading();

    // The selectors, the sketches, the texts and the counter.
    BrowserController &browserView() { return *browserController; }
    // The tools and the editor of the Edit Drawing page.
    DrawingPage &drawingPage() { return *drawingTools; }
    // The editor of the Edit Text page.
    TextEditorTools &textEditorTools() { return *textTools; }
    // The grid, title and buttons of the Play List page.
    PlayListView &playListView() { return *listView; }
    // Shows a page as if its tab had been clicked.
    void showPage(MainPage page);

    // Gives the menu item of that name its command, which enables it; for
    // commands whose work lives outside the window (the store, the restore).
    void setCommand(const QString &item, std::function<void()> work);
    // The overview text as the list of the plays a restore brings.
    RestoreList &restoreList() { return *restoreView; }

    // Shift and Ctrl as held on the keyboard, for the mouse handlers; both
    // are forgotten at any key release.
    bool shiftHeld() const { return shiftDown; }
    bool ctrlHeld() const { return ctrlDown; }

Q_SIGNALS:
    // The window is closing, with the drawing tool already released: the
    // play and the settings are to be stored. Closing is always allowed.
    void closing();
    // File > Backup > "Playbook ..." or "Category ...".
    void backupRequested(BackupModel::Mode mode);
    // File > "&Print..." on the play pages (false) or on the Play List page.
    void printRequested(bool playList);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pages;
    Pages buildPages();
    void buildSelectors(QWidget *central, Pages &built);
    void buildMenus();
    QMenu *addMenu(QWidget *parent, const char *name, const QString &caption);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                     const QKeySequence &shortcut);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption);
    QAction *addSeparator(QMenu *menu, const char *name = nullptr);
    void command(QAction *action, std::function<void()> work);
    bool hasCommand(const QAction *action) const;
    void keepShortcutWhileHidden(QAction *action);

    void apply(const QList<MenuItemState> &states);
    void pageChanged(int index);
    void adjustFileMenu();
    void adjustEditMenu();
    void adjustListMenu();
    void adjustSpecialMenu();

    void copyImage(int factor);
    bool sketchKey(const QWidget *receiver, const QKeyEvent *press);
    void editCommand(void (TextEditorTools::*command)());
    void showPreferences();
    void editPlayInfo();
    void editDefaultColors();
    void changeSymbols();
    void changeCourtColors();
    void showAbout();
    void showUndoHistory();
    void showAnimation();
    void newPlay();
    void copyOrRenamePlay(bool copy);
    bool storePlayFirst();

    Session &session;
    HelpRouter &help;
    PlayBrowser &browser;

    QTabWidget *pages = nullptr;
    QTextEdit *overviewText = nullptr;
    QTextEdit *textEditor = nullptr;
    TextEditorTools *textTools = nullptr;
    BrowserController *browserController = nullptr;
    // Owned here, not by the sketch view it works on: it lets go of the view
    // when the window goes, before the view itself is taken down.
    std::unique_ptr<DrawingPage> drawingTools;
    PlayListView *listView = nullptr;
    std::unique_ptr<RestoreList> restoreView;
    QHash<QString, QAction *> menuItems; // by the names the menu states use
    QSet<const QAction *> commands;      // the items that do something
    QHash<QAction *, QShortcut *> hiddenShortcuts;
    QString pageHelpTopic;
    bool mailClient = false;
    bool shiftDown = false;
    bool ctrlDown = false;
    bool centred = false;
    // The court colour dialog offers the scope chosen last.
    CourtColorModel::Scope courtColorScope = CourtColorModel::Scope::WholePlay;
};
