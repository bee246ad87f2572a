#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The help pages compiled into the program, read once: their titles and
// words for the search, and the contents page's groups for the contents list.
class HelpIndex {
public:
    struct Page {
        QUrl url;
        QString title;
        QString text; // title and body as plain text
    };
    struct Entry {
        QString group; // the heading the link stands under on the contents page
        QString title;
        QUrl url;
    };

    HelpIndex();

    // Pages holding every word of the query, whatever its case, by title;
    // none for a query without words. The contents page is left out: it
    // names every page.
    QList<Page> search(const QString &query) const;

    // The links of the contents page, in its order.
    const QList<Entry> &contents() const { return entries; }

    static QUrl contentsPage();
    // Makes the pages readable; safe to call any number of times.
    static void loadPages();

private:
    QList<Page> pages;
    QList<Entry> entries;
};
