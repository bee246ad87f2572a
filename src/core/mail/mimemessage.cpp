/*
 * Builds the raw text of a mail: headers, then a MIME body tree written recursively. compose
 * writes From, To, Cc, Subject, Date and Message-ID, then hands the body to writePart, which gives
 * each multipart its own random boundary. Text parts without a file name go quoted-printable and
 * every other leaf goes base64, in lines of at most 76 characters. Header text loses CR and LF,
 * and text that is not plain ASCII goes as UTF-8 encoded words, folded to the same line limit.
 */
#include "mail/mimemessage.h"

#include "mail/mailaddress.h"

#include <QRandomGenerator>

namespace {

// The longest line of encoded body or header text, not counting the CRLF.
constexpr int LineLimit = 76;

QString oneLine(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // CR and LF would end the header and start another of the sender's
        // choosing; other control characters have no place there either.
        if (c == u'\r' || c == u'\n')
            continue;
        result += c < u' ' || c == QChar(0x7f) ? u' ' : c;
    }
    return result;
}

// Printable ASCII, and no "=?", which a reader would take for the start of an encoded word.
bool plainAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c < u' ' || c > u'~')
            return false;
    }
    return !text.contains(QStringLiteral("=?"));
}

// Encoded words of at most 75 characters, never splitting a character.
QList<QByteArray> encodedWords(const QString &text)
{
    constexpr int MaxBytes = 45; // 60 base64 characters
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character so its bytes never straddle two words; a
        // character that would push the chunk past 45 bytes starts the next word.
        qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length - 1;
        if (chunk.size() + bytes.size() > MaxBytes) {
            words.append("=?utf-8?B?" + chunk.toBase64() + "?=");
            chunk.clear();
        }
        chunk += bytes;
    }
    // An empty text still yields one empty encoded word.
    if (!chunk.isEmpty() || words.isEmpty())
        words.append("=?utf-8?B?" + chunk.toBase64() + "?=");
    return words;
}

// Joins words with single spaces, folding before a word that would pass the
// line limit. used: characters already on the first line.
QByteArray fold(const QList<QByteArray> &words, qsizetype used)
{
    QByteArray result;
    qsizetype column = used;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArray &word = words.at(i);
        if (i > 0) {
            // A fold puts CRLF and a space before the word, the space being column 1; a word
            // longer than the limit is still written whole.
            if (column + 1 + word.size() > LineLimit) {
                result += "\r\n ";
                column = 1;
            } else {
                result += ' ';
                ++column;
            }
        }
        result += word;
        column += word.size();
    }
    return result;
}

QByteArray quotedParameter(const QByteArray &name, const QString &value)
{
    const QString clean = oneLine(value);
    // Quotes and backslashes force the encoded form rather than being escaped: "plan.pdf" gives
    // name="plan.pdf", while a name with an accent gives name*=utf-8'' and the percent-encoded
    // bytes.
    bool simple = plainAscii(clean) && !clean.contains(u'"') && !clean.contains(u'\\');
    if (simple)
        return "; " + name + "=\"" + clean.toLatin1() + '"';
    // RFC 2231: the value as percent-encoded UTF-8.
    return "; " + name + "*=utf-8''" + clean.toUtf8().toPercentEncoding();
}

QByteArray boundary()
{
    // "=_" cannot occur in base64, nor in quoted-printable, where "=" is
    // always followed by two hex digits or a line end.
    return "=_Quorvane_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '_'
        + QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

void writePart(const MimePart &part, QByteArray &out)
{
    if (part.multipart()) {
        const QByteArray mark = boundary();
        out += "Content-Type: " + part.type + ";\r\n boundary=\"" + mark + "\"\r\n\r\n";
        // Text before the first boundary, which MIME readers skip.
        out += "This is a message in MIME format.\r\n";
        for (const MimePart &child : part.parts) {
            out += "\r\n--" + mark + "\r\n";
            writePart(child, out);
        }
        out += "\r\n--" + mark + "--\r\n";
        return;
    }
    // Text with a file name falls through and goes base64 like any file.
    if (part.text() && part.fileName.isEmpty()) {
        out += "Content-Type: " + part.type + "; charset=\"utf-8\"\r\n";
        out += "Content-Transfer-Encoding: quoted-printable\r\n";
        if (part.inlinePart)
            out += "Content-Disposition: inline\r\n";
        out += "\r\n" + Mime::quotedPrintable(part.body);
        return;
    }
    out += "Content-Type: " + part.type;
    if (!part.fileName.isEmpty())
        out += quotedParameter("name", part.fileName);
    out += "\r\nContent-Transfer-Encoding: base64\r\n";
    out += QByteArray("Content-Disposition: ") + (part.inlinePart ? "inline" : "attachment");
    if (!part.fileName.isEmpty())
        out += quotedParameter("filename", part.fileName);
    out += "\r\n";
    if (!part.contentId.isEmpty())
        out += "Content-ID: <" + oneLine(QString::fromLatin1(part.contentId)).toLatin1() + ">\r\n";
    out += "\r\n" + Mime::base64Lines(part.body);
}

QByteArray addressList(const QList<MailMailbox> &boxes, qsizetype used)
{
    QList<QByteArray> items;
    for (qsizetype i = 0; i < boxes.size(); ++i)
        items.append(Mime::mailbox(boxes.at(i)) + (i + 1 < boxes.size() ? "," : ""));
    return fold(items, used);
}

} // namespace

MimePart MimePart::plainText(const QString &text)
{
    MimePart part;
    part.type = "text/plain";
    part.body = text.toUtf8();
    return part;
}

MimePart MimePart::html(const QString &text)
{
    MimePart part;
    part.type = "text/html";
    part.body = text.toUtf8();
    return part;
}

MimePart MimePart::file(const QByteArray &type, const QString &fileName, const QByteArray &bytes, bool inlined,
                        const QByteArray &contentId)
{
    MimePart part;
    part.type = type;
    part.fileName = fileName;
    part.body = bytes;
    part.inlinePart = inlined;
    part.contentId = contentId;
    return part;
}

MimePart MimePart::multi(const QByteArray &subtype, QList<MimePart> children)
{
    MimePart part;
    part.type = "multipart/" + subtype;
    part.parts = std::move(children);
    return part;
}

namespace Mime {

QByteArray headerText(const QByteArray &name, const QString &text)
{
    const QString clean = oneLine(text);
    // Counts the name, colon and space already on the first line.
    const qsizetype used = name.size() + 2;
    if (plainAscii(clean)) {
        QList<QByteArray> words;
        for (const QString &word : clean.split(u' '))
            words.append(word.toLatin1());
        // A word too long for any line goes encoded, in pieces.
        if (std::all_of(words.cbegin(), words.cend(), [](const QByteArray &w) { return w.size() < LineLimit - 2; }))
            return fold(words, used);
    }
    // Non-ASCII text, or any word of 74 characters or more, goes entirely as encoded words.
    return fold(encodedWords(clean), used);
}

QByteArray mailbox(const MailMailbox &box)
{
    QString address;
    // Characters that could end or split the angle-bracket address are dropped rather than
    // escaped.
    for (const QChar c : oneLine(box.address)) {
        if (c != u' ' && c != u'<' && c != u'>' && c != u',' && c != u';' && c != u'"')
            address += c;
    }
    const QString name = oneLine(box.name).trimmed();
    const QByteArray angle = '<' + address.toUtf8() + '>';
    if (name.isEmpty())
        return angle;
    // An ASCII name is quoted with backslash and quote escaped; any other becomes encoded words,
    // each followed by a space.
    if (plainAscii(name)) {
        QByteArray quoted = name.toLatin1();
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return '"' + quoted + "\" " + angle;
    }
    QByteArray words;
    for (const QByteArray &word : encodedWords(name))
        words += word + ' ';
    return words + angle;
}

QByteArray quotedPrintable(const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    // All line ends become LF first, then each line is written with CRLF.
    QByteArray normal = bytes;
    normal.replace("\r\n", "\n").replace('\r', '\n');
    QByteArray out;
    const QList<QByteArray> lines = normal.split('\n');
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QByteArray &line = lines.at(l);
        qsizetype column = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const uchar c = uchar(line.at(i));
            const bool last = i + 1 == line.size();
            QByteArray piece;
            // Space and tab stay literal except at a line's end, where they could be lost, and a
            // dot is encoded when it opens a line: "a b " ends as "a b=20".
            const bool literal = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && column == 0))
                || ((c == ' ' || c == '\t') && !last);
            if (literal)
                piece = QByteArray(1, char(c));
            else
                piece = QByteArray("=") + hex[c >> 4] + hex[c & 15];
            // Room for the piece and a soft break ("=") on this line.
            if (column + piece.size() > LineLimit - 1) {
                out += "=\r\n";
                column = 0;
                // After a soft break a dot would open the new line, so it is encoded there too.
                if (piece == ".")
                    piece = "=2E";
            }
            out += piece;
            column += piece.size();
        }
        if (l + 1 < lines.size())
            out += "\r\n";
    }
    // The last line also ends in CRLF, so the boundary that follows starts on a line of its own.
    return out + "\r\n";
}

QByteArray base64Lines(const QByteArray &bytes)
{
    const QByteArray all = bytes.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < all.size(); i += LineLimit)
        out += all.mid(i, LineLimit) + "\r\n";
    return out;
}

QList<MailMailbox> mailboxes(const QString &recipients)
{
    QList<MailMailbox> result;
    // No display name, so mailbox writes each item as a bare <address>.
    for (const QString &item : MailAddress::items(recipients))
        result.append({QString(), item});
    return result;
}

QByteArray compose(const MailMessage &message)
{
    QByteArray out;
    out += "From: " + mailbox(message.from) + "\r\n";
    if (!message.to.isEmpty())
        out += "To: " + addressList(message.to, 4) + "\r\n";
    if (!message.cc.isEmpty())
        out += "Cc: " + addressList(message.cc, 4) + "\r\n";
    out += "Subject: " + headerText("Subject", message.subject) + "\r\n";
    const QDateTime date = message.date.isValid() ? message.date : QDateTime::currentDateTime();
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // Without an at sign indexOf gives -1 and the whole address is taken; a domain that is empty,
    // not plain ASCII or containing '>' is replaced by a fixed name under .invalid.
    QString domain = message.from.address.mid(message.from.address.indexOf(u'@') + 1);
    if (domain.isEmpty() || !plainAscii(domain) || domain.contains(u'>'))
        domain = QStringLiteral("quorvane.invalid");
    // The left side is a random 64-bit number in base 36, a dot, and the date in seconds.
    out += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '.'
        + QByteArray::number(date.toSecsSinceEpoch()) + '@' + oneLine(domain).toLatin1() + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    writePart(message.body, out);
    return out;
}

} // namespace Mime
