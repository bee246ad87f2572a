/*
 * Turns playbook text into names, escaped text and addresses for web pages. UniqueNames compares
 * names lower-cased, so "Play.png" and "play.png" clash.
 */
#include "publish/webnames.h"

#include <QUrl>

namespace WebNames {

QString webName(const QString &text)
{
    static const QString dropped = QStringLiteral("!#$%&()*,/:<>\\^|@");
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ')
            name += u'_';
        else if (!dropped.contains(c))
            name += c;
    }
    return name.toLower();
}

QString escapeHtml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': escaped += QLatin1String("&amp;"); break;
        case '<': escaped += QLatin1String("&lt;"); break;
        case '>': escaped += QLatin1String("&gt;"); break;
        case '"': escaped += QLatin1String("&quot;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString encodeAddress(const QString &address)
{
    // "/" is left unencoded, so folder separators survive while spaces and other characters are
    // percent-encoded.
    return QString::fromLatin1(QUrl::toPercentEncoding(address, "/"));
}

} // namespace WebNames

QString UniqueNames::take(const QString &base, const QString &extension)
{
    QString name = base + extension;
    // Numbering starts at 2: taking "play" with ".png" three times gives "play.png", "play-2.png"
    // and "play-3.png".
    for (int n = 2; taken.contains(name.toLower()); ++n)
        name = base + u'-' + QString::number(n) + extension;
    taken.insert(name.toLower());
    return name;
}
