/*
 * Plain text functions that clean play and category names and turn them into folder and file
 * names. diskName applies the path rules, and fileKey lowers its results into the identity that
 * two keys share when they name one file.
 */
#include "store/playnames.h"

#include "text/cp1252.h"

namespace {

bool removedFromPaths(QChar c)
{
    switch (c.unicode()) {
    case '*': case '|': case '\\': case ':': case '<': case '>': case '/':
        return true;
    default:
        return false;
    }
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

} // namespace

QString PlayNames::removechars(const QString &text)
{
    QString kept = text;
    kept.removeIf(removedFromPaths);
    return kept;
}

QString PlayNames::replacechars(const QString &text)
{
    QString replaced = text;
    for (QChar &c : replaced) {
        if (c == u'`' || c == u'"' || c == u'\'' || c == u'|')
            c = u'_';
    }
    return replaced;
}

QString PlayNames::fromOutside(const QString &text)
{
    QString cleaned = replacechars(text);
    // Control characters go before trimming, so "Plan\r " read from a file leaves "Plan".
    cleaned.removeIf(isControl);
    return cleaned.trimmed();
}

QString PlayNames::diskName(const QString &name)
{
    QString kept = removechars(name);
    kept.removeIf(isControl);
    kept = Cp1252::decode(Cp1252::encode(kept));
    qsizetype first = 0;
    while (first < kept.size() && kept.at(first) == u'.')
        ++first;
    qsizetype end = kept.size();
    // Both ends are found by index and cut with one mid call. Because end never passes first, "."
    // and ". ." give empty, while "..Plan. ." keeps "Plan".
    while (end > first && (kept.at(end - 1) == u'.' || kept.at(end - 1) == u' '))
        --end;
    return kept.mid(first, end - first);
}

bool PlayNames::sameKey(const QString &category, const QString &name, const QString &otherCategory,
                        const QString &otherName)
{
    // Letter case folds one character to one, so texts of other lengths
    // never match: the index is walked often, and most rows end here.
    return name.size() == otherName.size() && category.size() == otherCategory.size()
        && name.compare(otherName, Qt::CaseInsensitive) == 0
        && category.compare(otherCategory, Qt::CaseInsensitive) == 0;
}

QString PlayNames::fileKey(const QString &category, const QString &name)
{
    const QString folder = diskName(category);
    const QString file = diskName(name);
    // When either name is unusable there is no key, so two unusable keys never match by file.
    // ("Red", "A:b") and ("red", "Ab") both give "red/ab".
    if (folder.isEmpty() || file.isEmpty())
        return {};
    return folder.toLower() + u'/' + file.toLower();
}
