/*
 * Reads the help pages under :/help/ into Pages sorted by title, each with its title and plain
 * text for searching, and turns the links on index.html into contents entries grouped by headings.
 * The constructor calls loadPages before reading so the resources are registered; readPage gives
 * an empty string for a page that cannot be opened.
 */
#include "helpindex.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {
const QString HelpFolder = QStringLiteral(":/help/");

QString readPage(const QString &fileName)
{
    QFile file(HelpFolder + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QUrl urlOf(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc") + HelpFolder + fileName);
}
}

// The pages are compiled into the ui library, whose resources the linker
// would drop unless something refers to them.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

void HelpIndex::loadPages()
{
    // The static local is initialised only once, so the resources are registered on the first call
    // alone.
    static const bool loaded = [] {
        initResources();
        return true;
    }();
    Q_UNUSED(loaded);
}

QUrl HelpIndex::contentsPage()
{
    return urlOf(QStringLiteral("index.html"));
}

HelpIndex::HelpIndex()
{
    loadPages();
    const QStringList files = QDir(HelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files);
    for (const QString &file : files) {
        QTextDocument document;
        document.setHtml(readPage(file));
        const QString title = document.metaInformation(QTextDocument::DocumentTitle);
        // The text starts with the title line, so a word found only in the title still matches.
        pages.append({urlOf(file), title, title + u'\n' + document.toPlainText()});
    }
    // Titles are ordered by the user's locale, not by character code.
    std::sort(pages.begin(), pages.end(),
              [](const Page &a, const Page &b) { return a.title.localeAwareCompare(b.title) < 0; });

    // Each link of the contents page is an entry, under the last heading above it.
    QTextDocument index;
    index.setHtml(readPage(contentsPage().fileName()));
    QString group;
    for (QTextBlock block = index.begin(); block.isValid(); block = block.next()) {
        // A heading of level 2 or lower starts a new group. A level-1 heading is scanned for links
        // like any other block.
        if (block.blockFormat().headingLevel() > 1) {
            group = block.text().trimmed();
            continue;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString target = fragment.charFormat().anchorHref();
            if (fragment.charFormat().isAnchor() && !target.isEmpty())
                entries.append({group, fragment.text().trimmed(), contentsPage().resolved(QUrl(target))});
        }
    }
}

QList<HelpIndex::Page> HelpIndex::search(const QString &query) const
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Splits on runs of whitespace and drops empty parts, so "  pdf   fonts " gives two words.
    const QStringList words = query.split(spaces, Qt::SkipEmptyParts);
    QList<Page> found;
    if (words.isEmpty())
        return found;
    for (const Page &page : pages) {
        // A page matches only when each word occurs somewhere in its text as a substring, so
        // "font" also matches "fonts".
        const bool all = std::all_of(words.begin(), words.end(), [&page](const QString &word) {
            return page.text.contains(word, Qt::CaseInsensitive);
        });
        if (all && page.url != contentsPage())
            found.append(page);
    }
    return found;
}
