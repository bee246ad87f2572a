/*
 * The help window: contents and search tabs on the left, and on the right a text browser with
 * Back, Forward, Contents and "Open in web browser" buttons above an optional note. It builds its
 * own HelpIndex, whose entries and search results carry their page URL in Qt::UserRole. Contents,
 * search, Contents button and HelpViewer reach pages through open. "Open in web browser" copies
 * the help files once into a temporary folder kept for the window's life and opens the shown
 * page's copy.
 */
#include "helpwindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QToolButton *buttonFor(QAction *action, const char *name, QWidget *parent)
{
    // The button takes its text, enabled state and trigger from the action, and shows the text
    // only.
    auto *button = named(new QToolButton(parent), name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window),
      contents(named(new QTreeWidget(this), "ContentsTree")),
      searchBox(named(new QLineEdit(this), "SearchBox")),
      results(named(new QListWidget(this), "SearchResults")),
      noResults(named(new QLabel(QStringLiteral("No page holds all of these words."), this), "NoResultsLabel")),
      note(named(new QLabel(this), "NoteLabel")),
      browser(named(new QTextBrowser(this), "HelpBrowser"))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Quorvane Help"));
    // The 240 and 580 splitter sizes below add up to this width.
    resize(820, 560);

    auto *back = new QAction(QStringLiteral("Back"), this);
    back->setShortcuts(QKeySequence::Back);
    auto *forward = new QAction(QStringLiteral("Forward"), this);
    forward->setShortcuts(QKeySequence::Forward);
    auto *home = new QAction(QStringLiteral("Contents"), this);
    auto *external = new QAction(QStringLiteral("Open in web browser"), this);
    // The actions are added to the window so their Back and Forward shortcuts work while it has
    // focus.
    for (QAction *action : {back, forward, home, external})
        addAction(action);
    // Both start disabled; after that the browser's history signals keep them in step.
    back->setEnabled(false);
    forward->setEnabled(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(buttonFor(back, "BackButton", this));
    bar->addWidget(buttonFor(forward, "ForwardButton", this));
    bar->addWidget(buttonFor(home, "ContentsButton", this));
    bar->addStretch();
    bar->addWidget(buttonFor(external, "OpenInBrowserButton", this));

    contents->setHeaderHidden(true);
    fillContents();
    searchBox->setPlaceholderText(QStringLiteral("Words to find"));
    searchBox->setClearButtonEnabled(true);
    noResults->setWordWrap(true);
    noResults->hide();
    auto *searchPage = new QWidget(this);
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(searchBox);
    searchLayout->addWidget(noResults);
    searchLayout->addWidget(results, 1);
    auto *tabs = named(new QTabWidget(this), "HelpTabs");
    tabs->addTab(contents, QStringLiteral("Contents"));
    tabs->addTab(searchPage, QStringLiteral("Search"));

    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText); // it quotes a topic name from elsewhere
    note->hide();
    // Links to outside pages open in the system's handler instead of in this browser.
    browser->setOpenExternalLinks(true);
    auto *pageSide = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(pageSide);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addLayout(bar);
    pageLayout->addWidget(note);
    pageLayout->addWidget(browser, 1);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(tabs);
    splitter->addWidget(pageSide);
    // Only the page side stretches, so extra width goes to the browser.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 580});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    connect(back, &QAction::triggered, browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Any page change hides the note; open sets a new note after changing the page.
    connect(browser, &QTextBrowser::sourceChanged, note, &QLabel::hide);
    connect(home, &QAction::triggered, this, [this] { open(HelpIndex::contentsPage()); });
    connect(external, &QAction::triggered, this, [this] {
        // When the web browser fails, the same page is opened again only to show a note saying so.
        if (!openInWebBrowser())
            open(page(), QStringLiteral("The page could not be opened in a web browser."));
    });
    connect(contents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const QUrl url = item->data(0, Qt::UserRole).toUrl();
        // Group items carry no URL, so activating one does nothing.
        if (!url.isEmpty())
            open(url);
    });
    // A single click opens the entry too, not only activation by double-click or Enter.
    connect(contents, &QTreeWidget::itemClicked, contents, &QTreeWidget::itemActivated);
    connect(searchBox, &QLineEdit::textChanged, this, &HelpWindow::search);
    connect(results, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { open(item->data(Qt::UserRole).toUrl()); });
    connect(results, &QListWidget::itemClicked, results, &QListWidget::itemActivated);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::fillContents()
{
    // Consecutive entries with the same group share one top-level item, and a group that comes
    // back after another starts a new item. For example, groups A, A, B, A give three top-level
    // items.
    QTreeWidgetItem *group = nullptr;
    for (const HelpIndex::Entry &entry : index.contents()) {
        if (!group || group->text(0) != entry.group) {
            group = new QTreeWidgetItem(contents, {entry.group});
            group->setExpanded(true);
        }
        auto *item = new QTreeWidgetItem(group, {entry.title});
        item->setData(0, Qt::UserRole, entry.url);
    }
}

void HelpWindow::open(const QUrl &page, const QString &noteText)
{
    // Opening the page shown again would only lengthen the history.
    if (page != browser->source())
        browser->setSource(page);
    // Set after the page, whose change hides the note of the page before.
    note->setText(noteText);
    note->setVisible(!noteText.isEmpty());
}

QUrl HelpWindow::page() const
{
    return browser->source();
}

void HelpWindow::search(const QString &query)
{
    // Runs on every change of the text and replaces the whole list.
    results->clear();
    const QList<HelpIndex::Page> found = index.search(query);
    for (const HelpIndex::Page &page : found) {
        auto *item = new QListWidgetItem(page.title, results);
        item->setData(Qt::UserRole, page.url);
    }
    // The message shows only for a query that is not blank and found nothing; a blank query leaves
    // an empty list without it.
    noResults->setVisible(found.isEmpty() && !query.trimmed().isEmpty());
}

QString HelpWindow::exportedPages()
{
    // The copies are made once and reused for every later page.
    if (copies)
        return copies->path();
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return {};
    const QDir pages(QStringLiteral(":/help"));
    // Only files are copied; subfolders of :/help are not.
    for (const QString &name : pages.entryList(QDir::Files)) {
        QFile copy(folder->filePath(name));
        QFile page(pages.filePath(name));
        // On any failure the function returns empty and the new folder goes out of scope with its
        // partial copies, so the next attempt starts over.
        if (!page.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly) || copy.write(page.readAll()) < 0)
            return {};
    }
    copies = std::move(folder);
    return copies->path();
}

bool HelpWindow::openInWebBrowser()
{
    const QString folder = exportedPages();
    if (folder.isEmpty())
        return false;
    // Opens the copy whose file name matches the page shown.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(folder).filePath(page().fileName())));
}
