#include "text/htmltext.h"

// Scaffold while the rich text scanner is written: the text escaped, with
// line breaks. Replaced before this reaches main.
QString createhtml_text(const QString &text)
{
    return text.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>\r\n"));
}
