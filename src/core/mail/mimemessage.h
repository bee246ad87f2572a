#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One part of a MIME message: a leaf with a body, or a multipart with
// children. Text leaves go out as UTF-8 in quoted-printable, all others in
// base64.
struct MimePart {
    QByteArray type;     // "text/plain", "image/png", "multipart/related" ...
    QByteArray body;     // the bytes of a leaf; text as UTF-8
    QList<MimePart> parts;
    QString fileName;    // for attachments and inline pictures
    bool inlinePart = false;
    QByteArray contentId; // without the angle brackets

    bool multipart() const { return type.startsWith("multipart/"); }
    bool text() const { return type.startsWith("text/"); }

    static MimePart plainText(const QString &text);
    static MimePart html(const QString &text);
    static MimePart file(const QByteArray &type, const QString &fileName, const QByteArray &bytes,
                         bool inlined = false, const QByteArray &contentId = {});
    static MimePart multi(const QByteArray &subtype, QList<MimePart> children);
};

struct MailMailbox {
    QString name;
    QString address;
};

struct MailMessage {
    MailMailbox from;
    QList<MailMailbox> to, cc;
    QString subject;
    QDateTime date;
    MimePart body;
};

// Writes messages as RFC 5322 / MIME text with CR LF line ends.
namespace Mime {

QByteArray compose(const MailMessage &message);

// A header value for free text: line breaks taken out, RFC 2047 encoded
// words where the text is not plain ASCII, folded below 78 characters.
// name is the header's name, for the length of the first line.
QByteArray headerText(const QByteArray &name, const QString &text);
// "Display Name" <address>, or just the address without a name.
QByteArray mailbox(const MailMailbox &box);
// Quoted-printable with soft line breaks; line ends become CR LF.
QByteArray quotedPrintable(const QByteArray &bytes);
// base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray &bytes);
// The addresses of a recipient text ("a@b.c;d@e.f;").
QList<MailMailbox> mailboxes(const QString &recipients);

} // namespace Mime
