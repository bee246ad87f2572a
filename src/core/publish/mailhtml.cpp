/*
 * Builds the HTML body of a mail for one play and saves its pictures in the image folder. All
 * writes go through one OutputFiles, so a failure or a cancel removes what this call created.
 * CreateHTML first makes the folder. It then writes the header's logo and rule if the header is
 * shown. Next comes either the play's animated GIF (format "gif") or one still sketch per sequence
 * not marked animation-only. The page is written last.
 */
#include "publish/mailhtml.h"

#include "publish/moviepageexporter.h"
#include "publish/htmlexporter.h"
#include "publish/outputfiles.h"
#include "store/playsnapshot.h"
#include "text/htmltext.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace {

QByteArray encode(const QImage &image, const QString &format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Any format other than "png" (case ignored) is saved as JPEG at quality 100. A null image or
    // a failed save gives an empty array, which save reports as a picture that cannot be made.
    const bool png = format.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    if (image.isNull() || !image.save(&buffer, png ? "PNG" : "JPG", png ? -1 : 100))
        return {};
    return bytes;
}

} // namespace

QString mailImageName(const QString &imageBase, int n, const QString &format)
{
    return imageBase + QString::number(n) + u'.' + format.toLower();
}

ExportError CreateHTML(const MailHtmlRequest &request, const QString &category, const QString &name,
                       const PlaySnapshot &play, ExportProgress &progress, int *smoothingReached)
{
    OutputFiles output;
    if (!output.makeFolder(request.imageFolder))
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot create fig directory ") + request.imageFolder};
    // With "gif" the logo and rule use stillFormat instead. For example, format "GIF" with
    // stillFormat "PNG" gives still "png" and the files "logo.png" and "black.png".
    const bool gif = request.format.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    const QString still = (gif ? request.stillFormat : request.format).toLower();
    const HtmlLook &look = request.look;
    QString error;
    // Every failure after the folder exists goes through fail, so undo removes the files and any
    // folder this call made before the error is returned.
    auto fail = [&](ExportError::Kind kind, const QString &message) {
        output.undo();
        return ExportError{kind, message};
    };
    // Empty bytes mean encoding failed: nothing is written and that case gets its own message in
    // error. Otherwise OutputFiles::write fills error itself.
    auto save = [&](const QString &fileName, const QByteArray &bytes) {
        if (bytes.isEmpty()) {
            error = QStringLiteral("Cannot make the picture %1").arg(fileName);
            return false;
        }
        return output.write(QDir(request.imageFolder).filePath(fileName), bytes, &error);
    };

    HtmlPage page;
    HtmlBlocks::pageHead(page, category + QStringLiteral(" - ") + name, true);
    if (request.forMail)
        page.line(createhtml_text(request.message));
    if (look.header) {
        // MailHtmlHeader: the pictures travel with the mail.
        HtmlHeaderImages header;
        header.cid = true;
        // A missing or unreadable logo is skipped without error, but the rule is always written
        // while the header is shown.
        const QImage logo = request.logoFile.isEmpty() ? QImage() : halvedLogo(request.logoFile);
        if (!logo.isNull()) {
            header.logoAddress = QStringLiteral("logo.") + still;
            header.logoSize = logo.size();
            if (!save(header.logoAddress, encode(logo, still)))
                return fail(ExportError::Kind::CannotWrite, error);
        }
        header.ruleAddress = QStringLiteral("black.") + still;
        if (!save(header.ruleAddress, encode(ruleImage(look.width), still)))
            return fail(ExportError::Kind::CannotWrite, error);
        HtmlBlocks::HtmlHeader(page, look, category, header);
    }

    if (gif) {
        // CreateFlashHTML: the movie in place of the sketches.
        HtmlBlocks::playTitle(page, look, name, QString());
        // A default PageMovie has the GIF format, so this is the play's web name plus ".gif", or
        // "play.gif" when the web name is empty. The same name is used by the img tag and by the
        // file written below.
        const QString movieName = PageMovie().fileName(name);
        moviePageBody(page, look,
                      {QStringLiteral("  <img src=\"") + HtmlBlocks::address(movieName, true)
                       + QStringLiteral("\" width=\"289\" height=\"361\" border=\"0\">")},
                      writtenSequenceTexts(play, look.plain, true));
        if (request.forMail)
            HtmlBlocks::footer(page, look, false);
        else {
            page.line(QStringLiteral("</body>"));
            page.line(QStringLiteral("</html>"));
        }
        // loops is set on a copy, so the caller's request keeps its own value.
        GifAnimationSettings movieSettings = request.movie;
        movieSettings.loops = 0;
        GifAnimationExporter movie(play, movieSettings);
        const QString moviePath = QDir(request.imageFolder).filePath(movieName);
        // Whether the movie was there before decides what undo may do: adopt records it as created
        // only when it is new, so a movie that was overwritten is never deleted.
        const bool existed = QFileInfo::exists(moviePath);
        if (const ExportError movieError = exportToFile(movie, moviePath, progress); movieError.failed())
            return fail(movieError.kind, movieError.message);
        output.adopt(moviePath, existed);
    } else {
        HtmlPlay published;
        published.category = category;
        published.name = name;
        // level starts at the requested smoothing and exportSketch may lower it after a failed
        // drawing. The lowered value carries on to the later sketches and is the one reported.
        int level = request.smoothing;
        const int sequences = play.data.sequencecount();
        // n counts only the sketches written, so names and numbers stay consecutive. With sequence
        // 2 animation-only, sequences 1 and 3 become images 1 and 2.
        int n = 0;
        for (int s = 1; s <= sequences; ++s) {
            if (play.data.getanimationonly(s))
                continue;
            // Cancel is checked before each sketch; sketches already saved are removed by fail.
            if (progress.cancelled())
                return fail(ExportError::Kind::Cancelled, QStringLiteral("Cancelled"));
            ++n;
            const QString imageName = mailImageName(request.imageBase, n, still);
            if (!save(imageName, encode(exportSketch(play, s, level, QString()), still)))
                return fail(ExportError::Kind::CannotWrite, error);
            QString text;
            play.data.getseqtext(s, text);
            published.sequences.append({n, imageName, sequenceHtml(text, look.plain, true)});
            progress.advance(n, sequences);
        }
        // Only this branch reports a level; with "gif" the pointer is left as it was.
        if (smoothingReached)
            *smoothingReached = level;
        HtmlBlocks::CreatePlayHTML(page, look, published, false, true);
        HtmlBlocks::footer(page, look, false);
    }
    // Written last, so the page only exists once every picture it refers to has been saved.
    if (!output.write(request.file, page.text().toUtf8(), &error))
        return fail(ExportError::Kind::CannotWrite, error);
    return {};
}
