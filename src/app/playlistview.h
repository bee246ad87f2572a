#pragma once

#include "shell/playlistpage.h"

#include <QObject>

#include <functional>

class BrowserController;
class PlayBrowser;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class Session;

// The widgets of the Play List page bound to the page's logic: the grid
// (Number, Category, Name), the title field, Delete and Clear List. A click
// on the header sorts; a press on an entry drags it and the release drops
// it (a plain click is a drop on the entry itself, which opens its play).
class PlayListView : public QObject {
    Q_OBJECT
public:
    PlayListView(Session &session, PlayBrowser &browser, BrowserController &browserView, QWidget *page);

    PlayListPage &logic() { return page; }
    QTableWidget *grid() const { return table; }

    // The page is shown or left.
    void setActive(bool active);

    // List > Add Play, Add Category, Clear (and File > New List).
    void addPlay();
    void addCategory();
    void clear();
    void deleteEntry();

    // Writes the list when the user wants it kept before it goes: true
    // when it was written. Set by whoever saves lists.
    std::function<bool()> saveList = [] { return false; };

    // Opens the play of the selected entry (after a list was read).
    void showCurrent();
    // Shows the list as it is now.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(const std::function<void()> &work);
    void headerReleased(int column);
    int dropRow(int y) const;
    void autoScroll();
    void adjustButtons();

    Session &session;
    BrowserController &browserView;
    PlayListPage page;
    QTableWidget *table = nullptr;
    QLineEdit *title = nullptr;
    QPushButton *deleteButton = nullptr;
    QPushButton *clearButton = nullptr;
    QTimer *scroller = nullptr;
    int dragSource = -1;
    int dragY = 0;
};
