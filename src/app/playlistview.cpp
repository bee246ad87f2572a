/*
 * Lays out the Play List page's widgets at fixed positions on a host widget and binds them to a
 * PlayListPage, which owns the list. Every change goes through the page and ends in refresh(),
 * which rebuilds the grid, the selection and the title from page.list(). One event filter,
 * installed on the title, the header's viewport and the grid's viewport, does three jobs: it
 * screens title keys, sorts on a header release, and turns press, move and release into dragging
 * an entry, with a timer scrolling near the edges. run() wraps page commands that may load another
 * play and brings the browser in line.
 */
#include "playlistview.h"

#include "browsercontroller.h"
#include "infowindow.h"
#include "shell/session.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace {

constexpr int RowHeight = 18;
constexpr int NumberWidth = 84;

// Creates a named widget at a fixed geometry; the page uses no layouts.
template <typename W>
W *place(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

PlayListView::PlayListView(Session &session, PlayBrowser &browser, BrowserController &browserView,
                           QWidget *host)
    : QObject(host), session(session), browserView(browserView), page(session, browser)
{
    auto *label = place<QLabel>(host, "Label10", QRect(8, 8, 90, 22));
    label->setText(QStringLiteral("Play list title"));
    title = place<QLineEdit>(host, "Edit4", QRect(100, 8, 300, 22));
    title->setMaxLength(PlayList::MaxTitle);
    title->installEventFilter(this);
    // textEdited fires only on typing, so refresh()'s setText does not come back through here.
    connect(title, &QLineEdit::textEdited, this, [this](const QString &text) { page.list().setTitle(text); });

    table = place<QTableWidget>(host, "StringGrid1", QRect(8, 36, 500, 326));
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Category"), QStringLiteral("Name")});
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(RowHeight);
    table->horizontalHeader()->setFixedHeight(RowHeight);
    // Qt's own header clicks are switched off. eventFilter catches the release on the header's
    // viewport and maps its x to a column.
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->viewport()->installEventFilter(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setShowGrid(true);
    table->setColumnWidth(0, NumberWidth);
    // With the grid 500 wide, each text column gets (500 - 84) / 2 = 208.
    const int half = (table->width() - NumberWidth) / 2;
    table->setColumnWidth(1, half);
    table->setColumnWidth(2, half);
    table->viewport()->installEventFilter(this);

    deleteButton = place<QPushButton>(host, "BitBtn9", QRect(516, 36, 106, 26));
    deleteButton->setText(QStringLiteral("Delete"));
    connect(deleteButton, &QPushButton::clicked, this, &PlayListView::deleteEntry);
    clearButton = place<QPushButton>(host, "BitBtn10", QRect(516, 68, 106, 26));
    clearButton->setText(QStringLiteral("Clear List"));
    connect(clearButton, &QPushButton::clicked, this, &PlayListView::clear);
    connect(table, &QTableWidget::itemSelectionChanged, this, &PlayListView::adjustButtons);

    scroller = new QTimer(this);
    // While dragging, autoScroll runs every 50 ms, so the grid scrolls at most 20 steps a second.
    scroller->setInterval(50);
    connect(scroller, &QTimer::timeout, this, &PlayListView::autoScroll);
    refresh();
}

void PlayListView::setActive(bool active)
{
    page.setActive(active);
    if (active)
        refresh();
}

void PlayListView::refresh()
{
    const PlayList &list = page.list();
    // No itemSelectionChanged fires while the rows and the selection are rebuilt; adjustButtons()
    // is called at the end instead.
    const QSignalBlocker blocker(table);
    // An empty list still shows one blank row.
    const int rows = std::max(1, list.size());
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const bool entry = row < list.size();
        // Numbers start at 1; rows past the end of the list stay blank.
        const QString texts[3] = {entry ? QString::number(row + 1) : QString(),
                                  entry ? list.entries().at(row).category : QString(),
                                  entry ? list.entries().at(row).name : QString()};
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem *item = table->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                table->setItem(row, column, item);
            }
            item->setText(texts[column]);
            if (column == 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    if (list.current() >= 0)
        table->selectRow(list.current());
    else
        table->clearSelection();
    // The title is set only when it differs, so a title being typed keeps its text and cursor.
    if (title->text() != list.title())
        title->setText(list.title());
    adjustButtons();
}

// "Delete" needs an entry chosen, "Clear List" an entry at all.
void PlayListView::adjustButtons()
{
    const bool entries = !page.list().isEmpty();
    deleteButton->setEnabled(entries && !table->selectedRanges().isEmpty());
    clearButton->setEnabled(entries);
}

// Runs a command of the page; when it made another play the loaded one,
// the selectors and the sketches follow.
void PlayListView::run(const std::function<void()> &work)
{
    browserView.takeOverText();
    const QString category = session.loadedCategory;
    const QString name = session.loadedName;
    work();
    refresh();
    if (session.loadedCategory != category || session.loadedName != name) {
        browserView.refillSelectors();
        browserView.showplay();
    }
}

void PlayListView::showCurrent()
{
    run([this] { page.ShowPlayinfo(); });
}

void PlayListView::addPlay()
{
    QStringList notice;
    run([&] { notice = page.Add1Click(); });
    // Only a notice of exactly two strings is shown; an empty list shows nothing.
    if (notice.size() == 2) {
        InfoWindow::show(table->window(), notice.at(0), notice.at(1));
    }
}

void PlayListView::addCategory()
{
    QStringList notice;
    run([&] { notice = page.AddCategorytoPlayList1Click(); });
    if (notice.size() == 2) {
        InfoWindow::show(table->window(), notice.at(0), notice.at(1));
    }
}

void PlayListView::deleteEntry()
{
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty() || page.list().isEmpty())
        return;
    // The page's command acts on the current entry, so the selected row is made current first.
    page.list().setCurrent(ranges.first().topRow());
    run([this] { page.Bitbtn9Click(); });
}

void PlayListView::clear()
{
    page.list().clearAsking(session.prompter, saveList);
    refresh();
}

void PlayListView::headerReleased(int x)
{
    const int w0 = table->columnWidth(0);
    const int w1 = table->columnWidth(1);
    const int w2 = table->columnWidth(2);
    // The bounds are strict. With widths 84, 208 and 208, x = 100 sorts by Category and x = 300 by
    // Name. x = 50, in the Number column, or x exactly on a border does nothing and skips the
    // refresh.
    if (x > w0 && x < w0 + w1)
        page.sortBy(PlayList::Column::Category);
    else if (x > w0 + w1 && x < w0 + w1 + w2)
        page.sortBy(PlayList::Column::Name);
    else
        return;
    refresh();
}

// The row under y; below the last row the last, above the first the first.
int PlayListView::dropRow(int y) const
{
    if (y < 0)
        return 0;
    const int row = table->rowAt(y);
    // rowAt gives -1 below the last row, which is mapped to the last row. After refresh() rowCount
    // is at least 1, so the result is not negative.
    return row < 0 ? table->rowCount() - 1 : row;
}

// While an entry is dragged near the top or the bottom edge, the grid
// scrolls one row at a time.
void PlayListView::autoScroll()
{
    QScrollBar *bar = table->verticalScrollBar();
    // Both values are measured from the grid's top, header row included. With a viewport 300 high,
    // scrolling down starts once dragY passes 292. Scrolling up needs y under 16, which means
    // dragY under -2, above the viewport.
    const int height = table->viewport()->height() + RowHeight;
    const int y = dragY + RowHeight; // from the grid's top, header included
    if (y < 16 && bar->value() > bar->minimum())
        bar->setValue(bar->value() - 1);
    else if (y > height - 8 && bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
}

bool PlayListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == title && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const QString text = press->text();
        const bool enter = press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter;
        // Enter, and any key whose first character the list refuses, beeps and is swallowed; keys
        // with no text pass through.
        if (enter || (!text.isEmpty() && !PlayList::titleKeyAccepted(text.at(0)))) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    if (watched == table->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        headerReleased(static_cast<QMouseEvent *>(event)->position().toPoint().x());
        return true;
    }
    if (watched != table->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        // Other buttons, and any press on an empty list, are left to the table.
        if (press->button() != Qt::LeftButton || page.list().isEmpty())
            return false;
        // The press selects its row and starts dragging it at once.
        const int row = table->rowAt(press->position().toPoint().y());
        // A press below the entries is swallowed but starts no drag.
        if (row < 0 || row >= page.list().size())
            return true;
        dragSource = row;
        table->selectRow(row);
        dragY = press->position().toPoint().y();
        scroller->start();
        return true;
    }
    case QEvent::MouseMove:
        if (dragSource >= 0) {
            dragY = static_cast<QMouseEvent *>(event)->position().toPoint().y();
            // Moves are consumed while dragging so the table does not move its own selection.
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        if (dragSource < 0)
            return false;
        scroller->stop();
        const int source = dragSource;
        dragSource = -1;
        // The target is held to the last entry. Releasing on the source row drops the entry where
        // it was.
        const int target = std::min(dropRow(static_cast<QMouseEvent *>(event)->position().toPoint().y()),
                                    page.list().size() - 1);
        page.list().setCurrent(source);
        run([&] { page.drop(source, target); });
        return true;
    }
    default:
        return false;
    }
}
