/*
 * Writes a play's movie, either alone or inside a web page that shows it beside the play's
 * sequence texts. exportTo has the handed-in Exporter write the movie first, into the image folder
 * next to the page (or the page's own folder as a fallback). It then writes the header's logo and
 * rule, a small script for Format::Flash, and the page last. All of this goes through one
 * OutputFiles, so a failure or a cancel removes what this export created. pageHtml assembles the
 * page, with movieLines choosing the tags that show the movie.
 */
#include "publish/moviepageexporter.h"

#include "publish/htmlexporter.h"
#include "publish/outputfiles.h"
#include "publish/webnames.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

// Saves PNG or JPEG at quality 100. An empty array means the image was null or could not be
// encoded.
QByteArray encode(const QImage &image, bool png)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, png ? "PNG" : "JPG", png ? -1 : 100))
        return {};
    return bytes;
}

// Where a page without the Flash Player sends its reader, and where
// Internet Explorer fetches the player's control.
const QString FlashCabinet = QStringLiteral("https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab");
const QString FlashDownload = QStringLiteral("https://www.adobe.com/go/getflashplayer");

// Tags showing the movie at its fixed size. A GIF gets a single img tag. Format::Flash gets an
// object tag with its params and a nested embed tag, both pointing at the same address.
QStringList movieLines(const PageMovie &movie, const QString &address, const QString &name)
{
    const QString width = QString::number(movie.width());
    const QString height = QString::number(movie.height());
    if (movie.format == PageMovie::Format::Gif)
        return {QStringLiteral("   <img src=\"%1\" width=\"%2\" height=\"%3\">").arg(address, width, height)};
    return {
        QStringLiteral("  <object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"%1"
                       "#version=7,0,19,0\" width=\"%2\" height=\"%3\" title=\"%4\">")
            .arg(FlashCabinet, width, height, WebNames::escapeHtml(WebNames::webName(name))),
        QStringLiteral("  <param name=\"movie\" value=\"%1\" />").arg(address),
        QStringLiteral("  <param name=\"quality\" value=\"high\" />"),
        QStringLiteral("  <param name=\"menu\" value=\"false\" />"),
        QStringLiteral("  <embed src=\"%1\" quality=\"high\" pluginspage=\"%2\" "
                       "type=\"application/x-shockwave-flash\" width=\"%3\" height=\"%4\"></embed>")
            .arg(address, FlashDownload, width, height),
        QStringLiteral("  </object>"),
    };
}

} // namespace

QString PageMovie::extension() const
{
    return format == Format::Gif ? QStringLiteral(".gif") : QStringLiteral(".swf");
}

// A name made only of dropped characters, such as "!!!", gives an empty web name and so the file
// "play.gif" or "play.swf".
QString PageMovie::fileName(const QString &play) const
{
    const QString webName = WebNames::webName(play);
    return (webName.isEmpty() ? QStringLiteral("play") : webName) + extension();
}

// Animation-only sequences are skipped so the list matches what a page shows. The list's order
// gives the numbers moviePageBody prints.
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

// One table cell as wide as the page. The movie sits in a left-floating block, and the texts
// follow it.
void moviePageBody(HtmlPage &page, const HtmlLook &look, const QStringList &movieLines, const QStringList &texts)
{
    page.line(QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\">").arg(look.width));
    page.line(QStringLiteral("<tr>"));
    page.line(QStringLiteral("<td width=\"%1\" border=\"0\" bgcolor=\"#FFFFFF\" valign=\"bottom\">").arg(look.width));
    page.line(QStringLiteral("<DIV style=\"float: left;padding: 0px 8px 5px 0px\">"));
    for (const QString &line : movieLines)
        page.line(line);
    page.line(QStringLiteral("</DIV>"));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!look.plain)
            page.line(QStringLiteral("<font face=arial color=#000000 size=4 style=\"font-size: 10pt\">"));
        // i + 1: texts hold only the sequences written, so the numbers run 1, 2, 3 even when
        // sequences were skipped.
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

MoviePageExporter::MoviePageExporter(QString category, QString name, const PlaySnapshot &play,
                                     MoviePageSettings settings, Exporter &movie)
    : category(std::move(category)), name(std::move(name)), play(play), settings(std::move(settings)), movie(movie)
{
}

QString MoviePageExporter::flashScriptName()
{
    return QStringLiteral("ieflash.js");
}

QByteArray MoviePageExporter::flashScript()
{
    // Plain bytes with CRLF line ends, written unchanged into the image folder.
    return QByteArrayLiteral("theObjects = document.getElementsByTagName(\"object\");\r\n"
                             "for (var i = 0; i < theObjects.length; i++) {\r\n"
                             "theObjects[i].outerHTML = theObjects[i].outerHTML;\r\n"
                             "}\r\n");
}

// folderAddress is put before the movie's file name and, for Format::Flash, before the script the
// footer loads. The header's addresses must already carry the same prefix.
QString MoviePageExporter::pageHtml(const QString &category, const QString &name, const QStringList &texts,
                                    const HtmlLook &look, const HtmlHeaderImages &header, const PageMovie &movie,
                                    const QString &folderAddress)
{
    HtmlPage page;
    HtmlBlocks::pageHead(page, category + QStringLiteral(" - ") + name);
    if (look.header)
        HtmlBlocks::HtmlHeader(page, look, category, header);
    HtmlBlocks::playTitle(page, look, name, QString());
    moviePageBody(page, look, movieLines(movie, HtmlBlocks::address(folderAddress + movie.fileName(name)), name),
                  texts);
    // Only a Format::Flash page refers to the script; a GIF page passes an empty name to the
    // footer.
    const bool flash = movie.format == PageMovie::Format::Flash;
    HtmlBlocks::footer(page, look, true, flash ? folderAddress + flashScriptName() : QString());
    return page.text();
}

ExportError MoviePageExporter::exportTo(const QString &path, ExportProgress &progress)
{
    // Cleared first, so a failed export reports nothing written.
    files.clear();
    // Without a page, path is the movie itself and nothing else is written, so there is nothing to
    // undo.
    if (!settings.withinPage) {
        const ExportError error = exportToFile(movie, path, progress);
        if (!error.failed())
            files.append(path);
        return error;
    }

    const QFileInfo page(path);
    OutputFiles output;
    // The folder is the page path without its extension. The prefix is that folder's name plus
    // "/": a page "C:/web/Play One.html" gives the folder "C:/web/Play One" and the prefix "Play
    // One/".
    QString imageFolder = HtmlExporter::imageFolderFor(page.absoluteFilePath());
    QString prefix = QFileInfo(imageFolder).fileName() + u'/';
    // When the image folder would be the page's own folder, or cannot be made, the files go beside
    // the page and their addresses get no prefix.
    if (imageFolder == page.absolutePath() || !output.makeFolder(imageFolder)) {
        imageFolder = page.absolutePath();
        prefix.clear();
    }
    const QString moviePath = QDir(imageFolder).filePath(settings.movie.fileName(name));

    // The movie first: a page without its movie is not written.
    const bool movieExisted = QFileInfo::exists(moviePath);
    // A failed movie is never adopted, so undo only removes the image folder made above, and only
    // when it is empty.
    if (const ExportError error = exportToFile(movie, moviePath, progress); error.failed()) {
        output.undo();
        return error;
    }
    // Adopted only after success, so a later failure removes a new movie but leaves one that was
    // overwritten in place.
    output.adopt(moviePath, movieExisted);

    QString error;
    const auto failed = [&] {
        output.undo();
        return ExportError{ExportError::Kind::CannotWrite, error};
    };
    const QString extension = settings.png ? QStringLiteral(".png") : QStringLiteral(".jpg");
    auto writeImage = [&](const QString &fileName, const QImage &image) {
        const QByteArray bytes = encode(image, settings.png);
        if (bytes.isEmpty()) {
            error = QStringLiteral("Cannot make the picture %1").arg(fileName);
            return false;
        }
        return output.write(QDir(imageFolder).filePath(fileName), bytes, &error);
    };
    // header stays empty when the look shows no header, and its logo fields stay empty when no
    // logo could be read.
    HtmlHeaderImages header;
    if (settings.look.header) {
        const QImage logo = settings.logoFile.isEmpty() ? QImage() : halvedLogo(settings.logoFile);
        if (!logo.isNull()) {
            if (!writeImage(QStringLiteral("logo") + extension, logo))
                return failed();
            // Addresses are set only after the file was written.
            header.logoAddress = prefix + QStringLiteral("logo") + extension;
            header.logoSize = logo.size();
        }
        if (!writeImage(QStringLiteral("black") + extension, ruleImage(settings.look.width)))
            return failed();
        header.ruleAddress = prefix + QStringLiteral("black") + extension;
    }
    // The script goes into the image folder, where the footer loads it as folderAddress +
    // flashScriptName().
    if (settings.movie.format == PageMovie::Format::Flash
        && !output.write(QDir(imageFolder).filePath(flashScriptName()), flashScript(), &error))
        return failed();
    const QStringList texts = writtenSequenceTexts(play, settings.look.plain, true);
    const QString html = pageHtml(category, name, texts, settings.look, header, settings.movie, prefix);
    // Checked once, after the movie and pictures but before the page, so a cancelled export leaves
    // no page behind.
    if (progress.cancelled()) {
        output.undo();
        return ExportError::cancelled();
    }
    if (!output.write(page.absoluteFilePath(), html.toUtf8(), &error))
        return failed();
    // Set only on success, from what OutputFiles recorded, with the page last.
    files = output.written();
    return {};
}
