/*
 * Walks through an animation's pictures and writes them as numbered PNG files.
 * AnimationPictureWalk drives an AnimationPlayer: the first call gives the player's current
 * picture, and later calls tick, pressing Play again at each stop, until the sequence count is
 * passed. writeFolder makes one walk only to count the pictures for progress. A second walk paints
 * each picture with AnimationPainter and saves it through PngPicture and exportToFile.
 */
#include "animation/animationframes.h"

#include "animation/animationpainter.h"
#include "animation/animationplan.h"
#include "render/sketch.h"
#include "store/playsnapshot.h"

#include <QDir>
#include <QIODevice>
#include <QImage>

namespace {

// One picture as a PNG file.
class PngPicture : public Exporter {
public:
    explicit PngPicture(const QImage &image) : image(image) {}
    ExportError write(QIODevice &device, ExportProgress &) override
    {
        if (!image.save(&device, "PNG"))
            return {ExportError::Kind::CannotWrite,
                    QStringLiteral("Cannot write the picture: %1").arg(device.errorString())};
        return {};
    }

private:
    // Only a reference is kept, so the image must outlive write; writeFolder uses each PngPicture
    // at once, before the next paint.
    const QImage &image;
};

} // namespace

AnimationPictureWalk::AnimationPictureWalk(const AnimationPlan &plan, bool sketch) : player(plan)
{
    player.setSketch(sketch);
}

bool AnimationPictureWalk::next(AnimationPicture &picture)
{
    const int n = player.sequenceCount();
    if (!started) {
        started = true;
        picture = player.current();
        // With no sequences the current picture is still handed out, but false ends the walk at
        // once.
        return n > 0;
    }
    // Play on a single sequence would only show it again. Every tick moves
    // a frame or a sequence on, so the walk ends after the last step.
    for (;;) {
        if (!player.running()) {
            // A player stopped at or past the last sequence ends the walk; otherwise Play resumes
            // it.
            if (player.sequence() >= n)
                return false;
            player.play();
        }
        picture = player.tick();
        // Ticks that give no picture are skipped, and the loop ticks again.
        if (picture.kind != AnimationPicture::Kind::None)
            return true;
    }
}

QList<AnimationPicture> animationPictures(const AnimationPlan &plan, bool sketch)
{
    QList<AnimationPicture> pictures;
    AnimationPictureWalk walk(plan, sketch);
    for (AnimationPicture picture; walk.next(picture);)
        pictures.append(picture);
    return pictures;
}

AnimationFramesExporter::AnimationFramesExporter(const PlaySnapshot &play, Settings settings)
    : play(play), settings(settings)
{
}

QString AnimationFramesExporter::fileName(int number)
{
    // For example, 7 gives "frame0007.png"; numbers above 9999 simply get more digits.
    return QStringLiteral("frame%1.png").arg(number, 4, 10, QChar(u'0'));
}

ExportError AnimationFramesExporter::writeFolder(const QString &folder, ExportProgress &progress)
{
    // count is reset at once, so after a failure written() tells how many files this call wrote.
    count = 0;
    const QSize size = sketchSize(settings.zoom);
    if (size.isEmpty())
        return {ExportError::Kind::BadRequest, QStringLiteral("No pictures can be drawn at zoom %1").arg(settings.zoom)};
    if (play.data.sequencecount() == 0)
        return {ExportError::Kind::BadRequest, QStringLiteral("The play has no sequences")};
    const QDir target(folder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot make the folder %1").arg(folder)};

    const AnimationPlan plan = AnimationPlan::build(play.data);
    int total = 0;
    AnimationPicture picture;
    // This first pass only counts the pictures, to give progress its total.
    for (AnimationPictureWalk counting(plan, settings.sketch); counting.next(picture);)
        ++total;
    AnimationPainter painter(play.data, plan, QString());
    painter.setZoom(settings.zoom);
    for (AnimationPictureWalk walk(plan, settings.sketch); walk.next(picture);) {
        if (progress.cancelled())
            return ExportError::cancelled();
        // paint returns the painter's own buffer, which the next paint overwrites.
        const QImage &image = painter.paint(picture);
        if (image.isNull())
            return {ExportError::Kind::Failed, QStringLiteral("Cannot make a picture of %1 x %2 pixels")
                                                   .arg(size.width()).arg(size.height())};
        PngPicture png(image);
        // Files are numbered from 1, one above the pictures written so far.
        if (ExportError error = exportToFile(png, target.filePath(fileName(count + 1)), progress); error.failed())
            return error;
        ++count;
        progress.advance(count, total);
    }
    return {};
}
