#include "publish/gifpageexporter.h"

#include "publish/htmlexporter.h"
#include "publish/outputfiles.h"
#include "publish/webnames.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

QByteArray encode(const QImage &image, bool png)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, png ? "PNG" : "JPG", png ? -1 : 100))
        return {};
    return bytes;
}

} // namespace

QStringList writtenSequenceTexts(const PlaySnapshot &play, bool plain, bool removeEnter)
{
    QStringList texts;
    const int sequences = play.data.sequencecount();
    for (int s = 1; s <= sequences; ++s) {
        if (play.data.getanimationonly(s))
            continue;
        QString text;
        play.data.getseqtext(s, text);
        texts.append(sequenceHtml(text, plain, removeEnter));
    }
    return texts;
}

void gifPageBody(HtmlPage &page, const HtmlLook &look, const QString &imageLine, const QStringList &texts)
{
    page.line(QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\">").arg(look.width));
    page.line(QStringLiteral("<tr>"));
    page.line(QStringLiteral("<td width=\"%1\" border=\"0\" bgcolor=\"#FFFFFF\" valign=\"bottom\">").arg(look.width));
    page.line(QStringLiteral("<DIV style=\"float: left;padding: 0px 8px 5px 0px\">"));
    page.line(imageLine);
    page.line(QStringLiteral("</DIV>"));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!look.plain)
            page.line(QStringLiteral("<font face=arial color=#000000 size=4 style=\"font-size: 10pt\">"));
        page.line(QStringLiteral("<b>%1)</b> ").arg(i + 1));
        if (!look.plain)
            page.line(QStringLiteral("</font>"));
        page.line(texts[i]);
        page.line(QStringLiteral("<br><br>"));
    }
    page.line(QStringLiteral("</td>"));
    page.line(QStringLiteral("</tr>"));
    page.line(QStringLiteral("</table>"));
}

GifPageExporter::GifPageExporter(QString category, QString name, const PlaySnapshot &play, GifPageSettings settings)
    : category(std::move(category)), name(std::move(name)), play(play), settings(std::move(settings))
{
}

QString GifPageExporter::pageHtml(const QString &category, const QString &name, const QStringList &texts,
                                  const HtmlLook &look, const HtmlHeaderImages &header, const QString &movieAddress)
{
    HtmlPage page;
    HtmlBlocks::pageHead(page, category + QStringLiteral(" - ") + name);
    if (look.header)
        HtmlBlocks::HtmlHeader(page, look, category, header);
    HtmlBlocks::playTitle(page, look, name, QString());
    gifPageBody(page, look,
                QStringLiteral("   <img src=\"") + HtmlBlocks::address(movieAddress)
                    + QStringLiteral("\" width=\"289\" height=\"361\">"),
                texts);
    HtmlBlocks::footer(page, look);
    return page.text();
}

ExportError GifPageExporter::exportTo(const QString &path, ExportProgress &progress)
{
    files.clear();
    GifAnimationExporter movie(play, settings.movie);
    if (!settings.withinPage) {
        const ExportError error = exportToFile(movie, path, progress);
        if (!error.failed())
            files.append(path);
        return error;
    }

    const QFileInfo page(path);
    OutputFiles output;
    QString imageFolder = HtmlExporter::imageFolderFor(page.absoluteFilePath());
    QString prefix = QFileInfo(imageFolder).fileName() + u'/';
    if (imageFolder == page.absolutePath() || !output.makeFolder(imageFolder)) {
        imageFolder = page.absolutePath();
        prefix.clear();
    }
    const QString webName = WebNames::webName(name);
    const QString movieName = (webName.isEmpty() ? QStringLiteral("play") : webName) + QStringLiteral(".gif");
    const QString moviePath = QDir(imageFolder).filePath(movieName);

    // The movie first: a page without its movie is not written.
    const bool movieExisted = QFileInfo::exists(moviePath);
    if (const ExportError error = exportToFile(movie, moviePath, progress); error.failed()) {
        output.undo();
        return error;
    }
    output.adopt(moviePath, movieExisted);

    const QString extension = settings.png ? QStringLiteral(".png") : QStringLiteral(".jpg");
    HtmlHeaderImages header;
    QString error;
    auto writeImage = [&](const QString &fileName, const QImage &image) {
        const QByteArray bytes = encode(image, settings.png);
        if (bytes.isEmpty()) {
            error = QStringLiteral("Cannot make the picture %1").arg(fileName);
            return false;
        }
        return output.write(QDir(imageFolder).filePath(fileName), bytes, &error);
    };
    if (settings.look.header) {
        const QImage logo = settings.logoFile.isEmpty() ? QImage() : halvedLogo(settings.logoFile);
        if (!logo.isNull()) {
            if (!writeImage(QStringLiteral("logo") + extension, logo)) {
                output.undo();
                return {ExportError::Kind::CannotWrite, error};
            }
            header.logoAddress = prefix + QStringLiteral("logo") + extension;
            header.logoSize = logo.size();
        }
        if (!writeImage(QStringLiteral("black") + extension, ruleImage(settings.look.width))) {
            output.undo();
            return {ExportError::Kind::CannotWrite, error};
        }
        header.ruleAddress = prefix + QStringLiteral("black") + extension;
    }
    const QStringList texts = writtenSequenceTexts(play, settings.look.plain, true);
    const QString html = pageHtml(category, name, texts, settings.look, header, prefix + movieName);
    if (progress.cancelled()) {
        output.undo();
        return ExportError::cancelled();
    }
    if (!output.write(page.absoluteFilePath(), html.toUtf8(), &error)) {
        output.undo();
        return {ExportError::Kind::CannotWrite, error};
    }
    files = output.written();
    return {};
}
