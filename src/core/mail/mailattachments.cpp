/*
 * Builds what a play contributes to a mail, in one of four formats, and turns the result into a
 * MIME body. Each maker writes its files through MailTempFiles into the send's own folder and
 * records them in MailContent. The QVB and PDF makers add one attachment each. The GIF and HTML
 * makers run the web export and fill in a page, its pictures and a plain-text version. mailBody
 * then reads every recorded file back and nests the parts, so the content must be complete before
 * it is called.
 */
#include "mail/mailattachments.h"

#include "mail/mailtempfiles.h"
#include "print/pdfreport.h"
#include "publish/mailhtml.h"
#include "store/logofile.h"
#include "store/plainmailtext.h"
#include "store/playfile/playfileexporter.h"
#include "store/playnames.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Every character other than an ASCII letter, digit, '-' or '_' becomes one '_': "Red 22 / Go"
// gives "Red_22___Go". A name that is empty after trimming gives "play".
QString mailName(const QString &playName)
{
    QString name;
    for (const QChar c : playName.trimmed()) {
        const bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'-' || c == u'_';
        name += keep ? c : u'_';
    }
    return name.isEmpty() ? QStringLiteral("play") : name;
}

namespace {

// Writes the play in the exchange file format as a .qvb attachment, handing the exporter the time
// text given at construction; mailName and the message are not used.
class QvbMaker : public MailAttachmentMaker {
public:
    explicit QvbMaker(QString now) : now(std::move(now)) {}
    // One attachment, so the desktop's mail client can take it.
    bool forMailClient() const override { return true; }
    ExportError make(const PlaySnapshot &play, const QString &, const QString &, MailTempFiles &files,
                     ExportProgress &progress, MailContent &content) override
    {
        // The file name comes from the play's name through PlayNames::diskName rather than from
        // mailName.
        QString name = PlayNames::diskName(play.header.Drillname);
        if (name.isEmpty())
            name = QStringLiteral("play");
        name += QStringLiteral(".qvb");
        const QString path = files.path(name);
        // An empty path means the send's folder could not be made.
        if (path.isEmpty())
            return {ExportError::Kind::CannotWrite, QStringLiteral("The temporary folder takes no file.")};
        PlayFileExporter exporter(play, PlaySnapshot::Format::ExchangeFile, now);
        if (ExportError error = exportToFile(exporter, path, progress); error.failed())
            return error;
        // No content id: this is an attachment, not a picture the page shows.
        content.attachments.append({path, name, "application/octet-stream", {}});
        return {};
    }

private:
    QString now;
};

// Anything that is neither gif nor png is labelled JPEG.
QByteArray pictureType(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"gif")
        return "image/gif";
    return suffix == u"png" ? QByteArrayLiteral("image/png") : QByteArrayLiteral("image/jpeg");
}

// The play's page as the web export writes it for a mail: the message on
// top, the sketches (or the animated GIF) shown by content id. The page,
// its plain-text version and every picture are files of the send.
ExportError writeMailPage(const PlaySnapshot &play, const QString &mailName, const QString &message,
                          MailTempFiles &files, bool animation, ExportProgress &progress, MailContent &content)
{
    const DataModule &data = play.data;
    // on reads a setting's filled flag and number its number.
    const auto on = [&data](const char *key) { return data.getparam(QLatin1String(key)).filled; };
    const auto number = [&data](const char *key) { return data.getparam(QLatin1String(key)).number; };
    MailHtmlRequest request;
    request.file = files.path(mailName + QStringLiteral(".html"));
    request.imageFolder = files.subfolder(QStringLiteral("fig"));
    if (request.file.isEmpty() || request.imageFolder.isEmpty())
        return {ExportError::Kind::CannotWrite, QStringLiteral("The temporary folder takes no file.")};
    request.message = message;
    request.imageBase = mailName;
    request.format = animation ? QStringLiteral("gif") : QStringLiteral("png");
    // The animated and the static page read their width, heading and plain options from separate
    // settings; a width of zero or less falls back to the HtmlLook default.
    request.look = animation ? HtmlLook{number("Gifwidth"), on("Gifhead"), on("Gifplain"), false}
                             : HtmlLook{number("Htmcawid"), on("Htmcahea"), on("Htmcapla"), false};
    if (request.look.width <= 0)
        request.look.width = HtmlLook().width;
    request.logoFile = findLogoFile(data, QString());
    request.smoothing = number("Antiexp2");
    request.movie.transparent = on("Giftrans");
    request.movie.loops = 0; // a mail's GIF plays for ever
    request.movie.delays = {number("Giffirst"), number("Gifnorma"), number("Gifsketc"), number("Giflast")};
    if (ExportError error = CreateHTML(request, play.header.Category, play.header.Drillname, play, progress);
        error.failed())
        return error;

    // CreateHTML writes the page to disk; it is read back so that its text can become the HTML
    // part of the mail itself.
    QFile page(request.file);
    if (!page.open(QIODevice::ReadOnly))
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot read ") + request.file};
    content.html = QString::fromUtf8(page.readAll());
    const QDir pictures(request.imageFolder);
    // Every file the export left in the picture folder becomes an inline picture, in name order,
    // with its file name as content id. Calling files.path registers the file so that cleanUp
    // removes it, after which the emptied folder can go too.
    for (const QString &name : pictures.entryList(QDir::Files, QDir::Name)) {
        files.path(QStringLiteral("fig/") + name); // removed with the send's other files
        content.pictures.append({pictures.filePath(name), name, pictureType(name), name.toUtf8()});
    }
    // The animated page gets only the category and play name as its plain version.
    if (animation) {
        content.plainText = play.header.Category + QStringLiteral(", ") + play.header.Drillname;
        return {};
    }
    // The static page's plain version is written to memory, not to the send's folder.
    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    PlainMailText text(play, mailName, QStringLiteral("png"));
    if (ExportError error = text.write(plain, progress); error.failed())
        return error;
    content.plainText = QString::fromUtf8(plain.data());
    return {};
}

// The animated GIF inside the play's HTML mail page.
class GifMaker : public MailAttachmentMaker {
public:
    ExportError make(const PlaySnapshot &play, const QString &mailName, const QString &message, MailTempFiles &files,
                     ExportProgress &progress, MailContent &content) override
    {
        return writeMailPage(play, mailName, message, files, true, progress, content);
    }
};

// The play's HTML mail page with its sketches.
class HtmlMaker : public MailAttachmentMaker {
public:
    ExportError make(const PlaySnapshot &play, const QString &mailName, const QString &message, MailTempFiles &files,
                     ExportProgress &progress, MailContent &content) override
    {
        return writeMailPage(play, mailName, message, files, false, progress, content);
    }
};

// The play's PDF, as the export window's PDF tab would print it for a mail.
class MailPdf : public Exporter {
public:
    explicit MailPdf(const PlaySnapshot &play) : play(play) {}
    ExportError write(QIODevice &device, ExportProgress &progress) override
    {
        return writeMailPdf(play, play.data, findLogoFile(play.data, QString()), device, progress);
    }

private:
    // A reference: the snapshot must outlive the exporter, which PdfMaker keeps within one make
    // call.
    const PlaySnapshot &play;
};

// Writes the PDF as mailName plus ".pdf" into the send's folder and adds it as an application/pdf
// attachment; the message is not used.
class PdfMaker : public MailAttachmentMaker {
public:
    bool forMailClient() const override { return true; }
    ExportError make(const PlaySnapshot &play, const QString &mailName, const QString &, MailTempFiles &files,
                     ExportProgress &progress, MailContent &content) override
    {
        const QString name = mailName + QStringLiteral(".pdf");
        const QString path = files.path(name);
        if (path.isEmpty())
            return {ExportError::Kind::CannotWrite, QStringLiteral("The temporary folder takes no file.")};
        MailPdf exporter(play);
        if (ExportError error = exportToFile(exporter, path, progress); error.failed())
            return error;
        content.attachments.append({path, name, "application/pdf", {}});
        return {};
    }
};

// On failure the error names the path and the reason QFile gives.
bool readFile(const MailFile &file, QByteArray &bytes, QString &error)
{
    QFile in(file.path);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read ") + file.path + QStringLiteral(": ") + in.errorString();
        return false;
    }
    bytes = in.readAll();
    return true;
}

} // namespace

// Each factory returns a new maker owned by the caller; only the QVB maker keeps state, the time
// text.
std::unique_ptr<MailAttachmentMaker> makeQvbMaker(QString nowText)
{
    return std::make_unique<QvbMaker>(std::move(nowText));
}

std::unique_ptr<MailAttachmentMaker> makeGifMaker()
{
    return std::make_unique<GifMaker>();
}

std::unique_ptr<MailAttachmentMaker> makeHtmlMaker()
{
    return std::make_unique<HtmlMaker>();
}

std::unique_ptr<MailAttachmentMaker> makePdfMaker()
{
    return std::make_unique<PdfMaker>();
}

// Every file is read before body is assigned, so a file that cannot be read returns false with
// body unchanged.
bool mailBody(const QString &messageText, const MailContent &content, MimePart &body, QString &error)
{
    QList<MimePart> attachments;
    for (const MailFile &file : content.attachments) {
        QByteArray bytes;
        if (!readFile(file, bytes, error))
            return false;
        attachments.append(MimePart::file(file.type, file.name, bytes));
    }
    // Without a page the body is multipart/mixed: the message text, then the attachments in order.
    if (content.html.isEmpty()) {
        QList<MimePart> parts{MimePart::plainText(messageText)};
        parts += attachments;
        body = MimePart::multi("mixed", parts);
        return true;
    }
    // With a page, the page and its inline pictures form multipart/related. The plain alternative
    // is the message, a blank line and the page's plain version. One PDF attachment gives
    // mixed[alternative[plain, related[html, pictures]], pdf].
    QList<MimePart> related{MimePart::html(content.html)};
    for (const MailFile &picture : content.pictures) {
        QByteArray bytes;
        if (!readFile(picture, bytes, error))
            return false;
        related.append(MimePart::file(picture.type, picture.name, bytes, true, picture.contentId));
    }
    QString plain = messageText;
    if (!content.plainText.isEmpty())
        plain += QStringLiteral("\n\n") + content.plainText;
    body = MimePart::multi("alternative", {MimePart::plainText(plain), MimePart::multi("related", related)});
    // Without attachments the body stays a bare multipart/alternative.
    if (!attachments.isEmpty()) {
        attachments.prepend(body);
        body = MimePart::multi("mixed", attachments);
    }
    return true;
}
