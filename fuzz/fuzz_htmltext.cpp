// Feeds any text to the converter of sequence texts into HTML and checks
// what comes out: every element closed in the order opened, no markup
// character in the text outside the tags, only the entities the converter
// writes, and no surrogate without its partner. Any breach aborts, so the
// fuzzer keeps the input.
#include "text/cp1252.h"
#include "text/htmltext.h"

#include <QList>
#include <QString>

#include <cstdlib>

namespace {

bool wellFormed(const QString &html)
{
    QList<QString> open;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype end = html.indexOf(u'>', i);
            if (end < 0)
                return false;
            const QString tag = html.mid(i + 1, end - i - 1);
            if (tag.startsWith(u'/')) {
                if (open.isEmpty() || open.takeLast() != tag.mid(1))
                    return false;
            } else {
                const QString name = tag.section(u' ', 0, 0);
                if (name != u"br")
                    open.append(name);
            }
            i = end;
        } else if (c == u'>' || c == u'"') {
            return false;
        } else if (c == u'&') {
            const QStringView rest = QStringView(html).sliced(i);
            if (!rest.startsWith(u"&amp;") && !rest.startsWith(u"&lt;") && !rest.startsWith(u"&gt;")
                && !rest.startsWith(u"&quot;") && !rest.startsWith(u"&nbsp;"))
                return false;
        } else if (c.isHighSurrogate()) {
            if (i + 1 >= html.size() || !html[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return open.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Play files are Windows-1252; half the inputs start as rich text.
    QString text = Cp1252::decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (size > 0 && data[0] % 2 == 0)
        text.prepend(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red9;}"));
    if (!wellFormed(createhtml_text(text)))
        std::abort();
    return 0;
}
