/*
 * Exports one play, a category or a play list as HTML pages together with their sketch images.
 * exportTo works in three phases. It first names every page, anchor and image. It then draws and
 * encodes each play's sketches on worker threads while the calling thread reports progress and
 * watches for Cancel. Last, it builds every page in memory with HtmlBlocks and writes all the
 * files through OutputFiles, removing them again if anything fails. The smoothing level actually
 * reached goes to reached and worked, and the list of written files goes to files.
 */
#include "publish/htmlexporter.h"

#include "model/geometry.h"
#include "publish/outputfiles.h"
#include "publish/webnames.h"
#include "render/renderer.h"
#include "store/playsnapshot.h"
#include "text/htmltext.h"
#include "text/sequencetext.h"
#include "text/textroutines.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using WebNames::webName;

namespace {

// How often the waiting thread looks at the progress (and so at Cancel).
constexpr auto PollInterval = std::chrono::milliseconds(20);

// Used where webName leaves nothing of a name, so every key still has a readable part.
QString orDefault(const QString &name, const QString &fallback)
{
    return name.isEmpty() ? fallback : name;
}

// What the drawing threads make of one play.
struct RenderedPlay {
    QList<int> sequences;      // the sequence numbers written
    QList<QByteArray> images;  // encoded, one per sequence written
    QStringList texts;         // the stored sequence texts
    // Set on the first failure. The play's lists then end at the sequences done before it, and the
    // whole export fails.
    QString error;
};

// An empty array means the image could not be encoded. PNG uses the default compression and JPG
// the highest quality, 100.
QByteArray encode(const QImage &image, bool png)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, png ? "PNG" : "JPG", png ? -1 : 100))
        return {};
    return bytes;
}

// Lowers level to value but never raises it. A failed compare-exchange reloads current, and the
// loop ends once current is at or below value, so threads finishing in any order can only move the
// shared level down.
void lowerTo(std::atomic<int> &level, int value)
{
    int current = level.load();
    while (value < current && !level.compare_exchange_weak(current, value)) {
    }
}

} // namespace

// level goes in as the smoothing to try and comes back as the factor the picture reached.
QImage exportSketch(const PlaySnapshot &play, int sequence, int &level, const QString &programFolder)
{
    RenderContext context(play.data, programFolder);
    // The smoothing of symbols while editing ("Antiexp") is not wanted in a
    // picture that is smoothed as a whole.
    context.antiExp = false;
    const SmoothPicture picture = sketchImage(0.9, sequence, level, context);
    level = picture.factor;
    return picture.image;
}

QImage halvedLogo(const QString &logoFile)
{
    const QImage logo(logoFile);
    if (logo.isNull())
        return {};
    // The target is half of each side, rounded and never below 1 pixel: a 200 by 100 logo becomes
    // 100 by 50.
    const QSize half(std::max(1, rnd(logo.width() / 2.0)), std::max(1, rnd(logo.height() / 2.0)));
    QImage halved;
    if (logo.width() >= 2 && logo.height() >= 2)
        halved = halve_image(logo.convertToFormat(QImage::Format_RGB32), 2);
    // Used when halve_image was skipped for a side under 2 pixels, or when its result is not
    // exactly the target size.
    if (halved.size() != half)
        halved = logo.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return halved;
}

QImage ruleImage(int width)
{
    QImage rule(width, 2, QImage::Format_RGB32);
    rule.fill(Qt::black);
    return rule;
}

// Non-plain pages pass the stored text to createhtml_text as it is. Plain pages keep only the
// plain text, with CRLF breaks; it goes through remove_enter when asked, and is escaped before the
// same conversion.
QString sequenceHtml(const QString &stored, bool plain, bool removeEnter)
{
    if (!plain)
        return createhtml_text(stored);
    QTextDocument document;
    SequenceText::load(stored, document);
    QString text = replaceLineBreaks(SequenceText::plain(document), u"\r\n");
    if (removeEnter)
        text = remove_enter(text);
    return createhtml_text(WebNames::escapeHtml(text));
}

HtmlExporter::HtmlExporter(HtmlExportSettings settings, QList<HtmlExportPlay> plays)
    : settings(std::move(settings)), plays(std::move(plays))
{
}

// Images go into a folder beside the page, named after it: "/site/plays.html" gives "/site/plays".
// A page with no suffix keeps its images in its own folder.
QString HtmlExporter::imageFolderFor(const QString &pagePath)
{
    const QFileInfo page(pagePath);
    if (page.suffix().isEmpty())
        return page.absolutePath();
    return QDir(page.absolutePath()).filePath(page.completeBaseName());
}

QString HtmlExporter::proposedFileName(const QString &text, const QString &extension)
{
    return webName(text) + u'.' + extension;
}

ExportError HtmlExporter::exportTo(const QString &pagePath, ExportProgress &progress)
{
    using Kind = HtmlExportSettings::Kind;
    // Resets the results of any earlier run, so they describe this export even when it returns
    // early.
    files.clear();
    reached = settings.smoothing;
    worked = true;

    const QFileInfo page(pagePath);
    const QString pageFolder = page.absolutePath();
    const QString indexFile = page.fileName();
    const qsizetype count = plays.size();
    // One progress step for the naming and one per play; the last step is reported only after
    // every file is written.
    const int total = int(count) + 1;
    if (settings.kind == Kind::Play && count != 1)
        return {ExportError::Kind::BadRequest, QStringLiteral("A play export takes one play")};
    const bool multiple = settings.kind != Kind::Play && !settings.onePage;
    const HtmlLook &look = settings.look;

    // Names: every page, anchor and image gets its own, whatever the plays
    // are called.
    QString imageFolder = imageFolderFor(page.absoluteFilePath());
    QString imagePrefix;
    // The prefix turns an image name into the address the page uses, such as "plays/". It stays
    // empty while the images sit beside the page.
    if (imageFolder != pageFolder)
        imagePrefix = QFileInfo(imageFolder).fileName() + u'/';
    const QString extension = settings.png ? QStringLiteral(".png") : QStringLiteral(".jpg");
    UniqueNames pageNames;
    // The index's own file name and the "top" anchor are reserved first, so no play is given
    // either of them.
    pageNames.reserve(indexFile);
    UniqueNames anchors;
    anchors.reserve(QStringLiteral("top"));
    UniqueNames imageNames;
    const QString logoName = imageNames.take(QStringLiteral("logo"), extension);
    const QString ruleName = imageNames.take(QStringLiteral("black"), extension);
    UniqueNames imageBases;
    QList<HtmlPlay> published(count);
    QList<QString> imageBase(count);
    for (qsizetype i = 0; i < count; ++i) {
        HtmlPlay &play = published[i];
        play.category = plays[i].category;
        play.name = plays[i].name;
        // The key joins the web names of category and play, so plays of the same name in different
        // categories get different anchors and pages.
        const QString key = orDefault(webName(play.category), QStringLiteral("category")) + u'_'
                          + orDefault(webName(play.name), QStringLiteral("play"));
        play.anchor = anchors.take(key);
        if (multiple)
            play.pageFile = pageNames.take(key, QStringLiteral(".html"));
        imageBase[i] = imageBases.take(orDefault(webName(play.name), QStringLiteral("play")));
    }
    progress.advance(1, total);

    // The sketches, on all cores.
    QList<RenderedPlay> rendered(count);
    std::atomic<qsizetype> next{0};
    std::atomic<int> finished{0};
    std::atomic<bool> stop{false};
    // Shared by all workers. It starts at the requested smoothing and only drops, so once one
    // sketch falls back, later sketches start from the lower level.
    std::atomic<int> level{settings.smoothing};
    auto renderPlay = [&](qsizetype i) {
        RenderedPlay &out = rendered[i];
        // A play without a snapshot is loaded from its path here and stays owned by this call
        // until its sketches are done.
        std::unique_ptr<PlaySnapshot> own;
        const PlaySnapshot *play = plays[i].snapshot;
        if (!play) {
            own = std::make_unique<PlaySnapshot>();
            own->useSettings(settings.settings);
            const PlaySnapshot::Loaded loaded = own->load(plays[i].path);
            if (!loaded.ok()) {
                out.error = loaded.message;
                return;
            }
            play = own.get();
        }
        const int sequences = play->data.sequencecount();
        for (int s = 1; s <= sequences; ++s) {
            // Animation-only sequences get no image or text, so the page numbers skip them.
            // Sequences 1, 2 and 3, with 2 animation-only, appear as 1 and 2.
            if (play->data.getanimationonly(s))
                continue;
            // Checked before each sketch, so Cancel or another play's failure stops a long play
            // between sequences.
            if (stop.load())
                return;
            int used = level.load();
            const QImage image = exportSketch(*play, s, used, settings.programFolder);
            lowerTo(level, used);
            if (image.isNull()) {
                out.error = QStringLiteral("Cannot draw sequence %1 of %2").arg(s).arg(plays[i].name);
                return;
            }
            QByteArray bytes = encode(image, settings.png);
            if (bytes.isEmpty()) {
                out.error = QStringLiteral("Cannot make the picture of sequence %1 of %2").arg(s).arg(plays[i].name);
                return;
            }
            QString text;
            play->data.getseqtext(s, text);
            out.sequences.append(s);
            out.images.append(std::move(bytes));
            out.texts.append(text);
        }
    };
    auto work = [&] {
        for (;;) {
            const qsizetype i = next++;
            if (i >= count || stop.load())
                return;
            renderPlay(i);
            // A failure stops every worker. finished is still counted, so the waiting loop sees
            // the change.
            if (!rendered[i].error.isEmpty())
                stop = true;
            ++finished;
        }
    };
    int threads = settings.threads > 0 ? settings.threads : int(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, hence the lower bound of 1, and there are never more
    // threads than plays. With no plays, no worker starts.
    threads = std::clamp(threads, 1, std::max(1, int(count)));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads && count > 0; ++t)
        workers.emplace_back(work);
    bool cancelled = false;
    int shown = 0;
    // The calling thread only polls. It reports each newly finished play, leaves when all are done
    // or one has failed, and on Cancel sets stop for the workers.
    for (;;) {
        const int done = finished.load();
        if (done != shown) {
            shown = done;
            progress.advance(1 + done, total);
        }
        if (done >= count || stop.load())
            break;
        if (progress.cancelled()) {
            cancelled = true;
            stop = true;
            break;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    // The workers must all be joined before any return, because they use this function's locals.
    for (std::thread &worker : workers)
        worker.join();
    reached = level.load();
    // worked is false only when smoothing was asked for and the shared level fell to 0.
    worked = settings.smoothing == 0 || reached > 0;
    if (cancelled)
        return ExportError::cancelled();
    // Reports the first play in list order that failed, which may not be the first failure in
    // time.
    for (const RenderedPlay &play : rendered) {
        if (!play.error.isEmpty())
            return {ExportError::Kind::Failed, play.error};
    }

    // The pages, in memory first.
    struct Output {
        QString path;
        QByteArray bytes;
    };
    QList<Output> outputs;
    OutputFiles output;
    // If the image folder cannot be made, the image names stay the same but their addresses lose
    // the folder prefix.
    if (!output.makeFolder(imageFolder)) {
        // The images go beside the page then.
        imageFolder = pageFolder;
        imagePrefix.clear();
    }
    auto imagePath = [&](const QString &name) { return QDir(imageFolder).filePath(name); };

    HtmlHeaderImages headerImages;
    if (look.header) {
        const QImage logo = settings.logoFile.isEmpty() ? QImage() : halvedLogo(settings.logoFile);
        if (!logo.isNull()) {
            const QByteArray bytes = encode(logo, settings.png);
            if (!bytes.isEmpty()) {
                outputs.append({imagePath(logoName), bytes});
                headerImages.logoAddress = imagePrefix + logoName;
                headerImages.logoSize = logo.size();
            }
        }
        // The rule is added even if encoding it failed; the empty bytes are then reported as an
        // error during writing.
        outputs.append({imagePath(ruleName), encode(ruleImage(look.width), settings.png)});
        headerImages.ruleAddress = imagePrefix + ruleName;
    }
    const bool removeEnter = settings.kind == Kind::PlayList;
    for (qsizetype i = 0; i < count; ++i) {
        const RenderedPlay &from = rendered[i];
        for (qsizetype k = 0; k < from.images.size(); ++k) {
            const int n = int(k) + 1;
            // Image names count the written sequences after the play's image base (_1, _2 and so
            // on), matching the numbers shown on the page.
            const QString name = imageNames.take(imageBase[i] + u'_' + QString::number(n), extension);
            outputs.append({imagePath(name), from.images[k]});
            published[i].sequences.append({n, imagePrefix + name, sequenceHtml(from.texts[k], look.plain, removeEnter)});
        }
    }
    auto header = [&](HtmlPage &html, const QString &heading) {
        if (look.header)
            HtmlBlocks::HtmlHeader(html, look, heading, headerImages);
    };
    auto pageBytes = [](const HtmlPage &html) { return html.text().toUtf8(); };
    const bool list = settings.kind == Kind::PlayList;
    HtmlPage index;
    // Play: the single play with no anchors or contents. One page: an optional top anchor, the
    // contents, and a Top link after each play. Multiple: the index holds only the contents, and
    // each play gets its own page with a back link and a footer.
    if (settings.kind == Kind::Play) {
        const HtmlPlay &play = published.first();
        HtmlBlocks::pageHead(index, play.category + QStringLiteral(" - ") + play.name);
        header(index, play.category);
        HtmlBlocks::CreatePlayHTML(index, look, play, false);
    } else if (!multiple) {
        HtmlBlocks::pageHead(index, settings.title);
        if (look.contents)
            HtmlBlocks::topAnchor(index);
        header(index, settings.title);
        if (look.contents)
            HtmlBlocks::CreateContentsHTML(index, look, published, list);
        for (const HtmlPlay &play : std::as_const(published)) {
            HtmlBlocks::CreatePlayHTML(index, look, play, look.contents);
            if (look.contents)
                HtmlBlocks::topLink(index, look);
        }
    } else {
        HtmlBlocks::pageHead(index, settings.title);
        header(index, settings.title);
        HtmlBlocks::CreateContentsMultipleHTML(index, look, published, list);
        for (const HtmlPlay &play : std::as_const(published)) {
            HtmlPage own;
            // In a play list, a play's own page is titled by its category alone.
            HtmlBlocks::pageHead(own, list ? play.category : play.category + QStringLiteral(" - ") + play.name);
            header(own, play.category);
            HtmlBlocks::CreatePlayHTML(own, look, play, false);
            HtmlBlocks::backLink(own, look, indexFile,
                                 list ? settings.title + QStringLiteral(" index") : QStringLiteral("Category Index"));
            HtmlBlocks::footer(own, look);
            outputs.append({QDir(pageFolder).filePath(play.pageFile), pageBytes(own)});
        }
    }
    // The index is appended last, so it is written only after its images and the play pages.
    HtmlBlocks::footer(index, look);
    outputs.append({page.absoluteFilePath(), pageBytes(index)});

    // Writing: each file whole; on failure or Cancel every file this export
    // created goes again, so no page is left that lacks its images.
    for (const Output &file : std::as_const(outputs)) {
        // Cancel is checked between files; undo removes every file this export has written so far.
        if (progress.cancelled()) {
            output.undo();
            return ExportError::cancelled();
        }
        QString error;
        if (file.bytes.isEmpty())
            error = QStringLiteral("Cannot make the picture %1").arg(QDir::toNativeSeparators(file.path));
        if (!error.isEmpty() || !output.write(file.path, file.bytes, &error)) {
            output.undo();
            return {ExportError::Kind::CannotWrite, error};
        }
    }
    // files is set only after every file was written.
    files = output.written();
    progress.advance(total, total);
    return {};
}
