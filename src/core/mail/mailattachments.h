#pragma once

#include "mail/mimemessage.h"
#include "store/exporter.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct PlaySnapshot;
class MailTempFiles;

// The formats a play travels in.
enum class MailFormat { Qvb, Pdf, Html, Gif };

// A file the exporters wrote for the mail.
struct MailFile {
    QString path;
    QString name;      // as the recipient sees it
    QByteArray type;   // MIME type
    QByteArray contentId; // for pictures the HTML shows ("cid:")
};

// What a format gives the mail: attachments, or an HTML page with its
// pictures and a plain-text version of it.
struct MailContent {
    QList<MailFile> attachments;
    QString html;          // empty: no HTML page
    QString plainText;     // the page as plain text, after the message text
    QList<MailFile> pictures; // shown inline by the HTML
};

// One format, made by its exporter into the send's temporary folder.
class MailAttachmentMaker {
public:
    virtual ~MailAttachmentMaker() = default;
    // Whether the desktop's mail client can take it (one attachment).
    virtual bool forMailClient() const { return false; }
    // message: the mail's text, which an HTML page shows at its top.
    virtual ExportError make(const PlaySnapshot &play, const QString &mailName, const QString &message,
                             MailTempFiles &files, ExportProgress &progress, MailContent &content) = 0;
};

// The name the files of a send are given: the play name fit for a file name
// on any system.
QString mailName(const QString &playName);

// The maker of each format.
std::unique_ptr<MailAttachmentMaker> makeQvbMaker(QString nowText);
std::unique_ptr<MailAttachmentMaker> makeGifMaker();

// The play's HTML mail page with its sketches, as the web export writes it.
std::unique_ptr<MailAttachmentMaker> makeHtmlMaker();

// The play's PDF, as the PDF tab prints one play for a mail.
std::unique_ptr<MailAttachmentMaker> makePdfMaker();

// The MIME body of the message: the message text with the attachments
// (multipart/mixed), or the text and the page as alternatives, the page
// related to its pictures. Reads the files back; false when one cannot be read.
bool mailBody(const QString &messageText, const MailContent &content, MimePart &body, QString &error);
