#include "mail/mailattachments.h"

#include "animation/gifanimation.h"
#include "mail/mailtempfiles.h"
#include "store/playfile/playfileexporter.h"
#include "store/playnames.h"
#include "store/playsnapshot.h"

#include <QFile>
#include <QFileInfo>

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

class QvbMaker : public MailAttachmentMaker {
public:
    explicit QvbMaker(QString now) : now(std::move(now)) {}
    bool available() const override { return true; }
    bool forMailClient() const override { return true; }
    ExportError make(const PlaySnapshot &play, const QString &, MailTempFiles &files, ExportProgress &progress,
                     MailContent &content) override
    {
        QString name = PlayNames::diskName(play.header.Drillname);
        if (name.isEmpty())
            name = QStringLiteral("play");
        name += QStringLiteral(".qvb");
        const QString path = files.path(name);
        if (path.isEmpty())
            return {ExportError::Kind::CannotWrite, QStringLiteral("The temporary folder takes no file.")};
        PlayFileExporter exporter(play, PlaySnapshot::Format::ExchangeFile, now);
        if (ExportError error = exportToFile(exporter, path, progress); error.failed())
            return error;
        content.attachments.append({path, name, "application/octet-stream", {}});
        return {};
    }

private:
    QString now;
};

// The GIF travels inside an HTML mail. Until the HTML export gives the
// play's own page, the page shows the message's subject and the GIF alone.
class GifMaker : public MailAttachmentMaker {
public:
    bool available() const override { return true; }
    ExportError make(const PlaySnapshot &play, const QString &mailName, MailTempFiles &files,
                     ExportProgress &progress, MailContent &content) override
    {
        const QString name = mailName + QStringLiteral(".gif");
        const QString path = files.path(QStringLiteral("fig/") + name);
        if (path.isEmpty())
            return {ExportError::Kind::CannotWrite, QStringLiteral("The temporary folder takes no file.")};
        // The stored transparency and delays; a mail's GIF loops for ever.
        GifAnimationSettings settings;
        settings.transparent = play.data.getparam(QStringLiteral("Giftrans")).filled;
        settings.loops = 0;
        settings.firstDelay = play.data.getparam(QStringLiteral("Giffirst")).number;
        settings.normalDelay = play.data.getparam(QStringLiteral("Gifnorma")).number;
        settings.sketchDelay = play.data.getparam(QStringLiteral("Gifsketc")).number;
        settings.lastDelay = play.data.getparam(QStringLiteral("Giflast")).number;
        GifAnimationExporter exporter(play, settings);
        if (ExportError error = exportToFile(exporter, path, progress); error.failed()) {
            if (error.message.isEmpty())
                error.message = QStringLiteral("The animation could not be made.");
            return error;
        }
        const QString title = QString(play.header.Category + QStringLiteral(", ") + play.header.Drillname).toHtmlEscaped();
        content.html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title
            + QStringLiteral("</title></head>\n<body>\n<h1>") + title + QStringLiteral("</h1>\n<p><img src=\"cid:")
            + name.toHtmlEscaped() + QStringLiteral("\" alt=\"") + title + QStringLiteral("\"></p>\n</body></html>\n");
        content.plainText = play.header.Category + QStringLiteral(", ") + play.header.Drillname;
        content.pictures.append({path, name, "image/gif", name.toUtf8()});
        return {};
    }
};

class HtmlMaker : public MailAttachmentMaker {
public:
    explicit HtmlMaker(MailPageExporter *exporter) : exporter(exporter) {}
    bool available() const override { return exporter != nullptr; }
    ExportError make(const PlaySnapshot &play, const QString &mailName, MailTempFiles &files,
                     ExportProgress &progress, MailContent &content) override
    {
        if (!exporter)
            return {ExportError::Kind::BadRequest, QStringLiteral("HTML mail is not available yet.")};
        return exporter->write(play, mailName, files, false, progress, content);
    }

private:
    MailPageExporter *exporter;
};

class PdfMaker : public MailAttachmentMaker {
public:
    explicit PdfMaker(PdfExporterFactory factory) : factory(std::move(factory)) {}
    bool available() const override { return bool(factory); }
    bool forMailClient() const override { return true; }
    ExportError make(const PlaySnapshot &play, const QString &mailName, MailTempFiles &files,
                     ExportProgress &progress, MailContent &content) override
    {
        if (!factory)
            return {ExportError::Kind::BadRequest, QStringLiteral("PDF is not available yet.")};
        const QString name = mailName + QStringLiteral(".pdf");
        const QString path = files.path(name);
        std::unique_ptr<Exporter> exporter = factory(play);
        if (ExportError error = exportToFile(*exporter, path, progress); error.failed())
            return error;
        content.attachments.append({path, name, "application/pdf", {}});
        return {};
    }

private:
    PdfExporterFactory factory;
};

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

std::unique_ptr<MailAttachmentMaker> makeQvbMaker(QString nowText)
{
    return std::make_unique<QvbMaker>(std::move(nowText));
}

std::unique_ptr<MailAttachmentMaker> makeGifMaker()
{
    return std::make_unique<GifMaker>();
}

std::unique_ptr<MailAttachmentMaker> makeHtmlMaker(MailPageExporter *exporter)
{
    return std::make_unique<HtmlMaker>(exporter);
}

std::unique_ptr<MailAttachmentMaker> makePdfMaker(PdfExporterFactory factory)
{
    return std::make_unique<PdfMaker>(std::move(factory));
}

bool mailBody(const QString &messageText, const MailContent &content, MimePart &body, QString &error)
{
    QList<MimePart> attachments;
    for (const MailFile &file : content.attachments) {
        QByteArray bytes;
        if (!readFile(file, bytes, error))
            return false;
        attachments.append(MimePart::file(file.type, file.name, bytes));
    }
    if (content.html.isEmpty()) {
        QList<MimePart> parts{MimePart::plainText(messageText)};
        parts += attachments;
        body = MimePart::multi("mixed", parts);
        return true;
    }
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
    if (!attachments.isEmpty()) {
        attachments.prepend(body);
        body = MimePart::multi("mixed", attachments);
    }
    return true;
}
