/*
 * Maps a help topic to its page among the resources and shows it in one HelpWindow, made on first
 * need. An unknown topic opens the contents page with a note quoting it. The QPointer turns null
 * if the window is destroyed with its parent, so the next show builds a new one.
 */
#include "helpviewer.h"

#include "helpindex.h"
#include "helpwindow.h"

#include <QFile>

#include <algorithm>

HelpViewer::HelpViewer(QWidget *parent) : parent(parent) {}

HelpViewer::~HelpViewer()
{
    delete helpWindow;
}

QUrl HelpViewer::pageOf(const QString &topic)
{
    // The resources must be registered before QFile::exists can find the page.
    HelpIndex::loadPages();
    const QString resource = QStringLiteral(":/help/") + topic + QStringLiteral(".html");
    // Topics are plain words; anything else could walk out of the help folder.
    const bool plainWord = !topic.isEmpty()
        && std::all_of(topic.begin(), topic.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (!plainWord || !QFile::exists(resource))
        return {};
    return QUrl(QStringLiteral("qrc") + resource);
}

void HelpViewer::showTopic(const QString &topic)
{
    const QUrl page = pageOf(topic);
    if (page.isEmpty())
        show(HelpIndex::contentsPage(),
             QStringLiteral("There is no help page for \"%1\". Choose a topic from the contents below.")
                 .arg(topic.left(80)));
    else
        show(page);
}

void HelpViewer::showContents()
{
    show(pageOf(QStringLiteral("index")));
}

QUrl HelpViewer::currentPage() const
{
    return helpWindow ? helpWindow->page() : QUrl();
}

void HelpViewer::show(const QUrl &page, const QString &note)
{
    if (!helpWindow)
        helpWindow = new HelpWindow(parent);
    helpWindow->open(page, note);
    // Showing, raising and activating brings a window that was already open to the front.
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}
