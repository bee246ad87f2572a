/*
 * Builds the Flash movie of a play. It checks the play and the four delays, walks the export
 * frames, and gives each picture to an SwfWriter as a bitmap stretched over the 289 x 361 stage.
 * Each picture replaces the one before at PictureDepth and is followed by as many shown frames as
 * SwfTiming::repeats gives, so one movie frame lasts one normal delay. When buttons are on, the
 * bar and its four buttons are placed once, before any picture, and their click actions use the
 * same timing.
 */
#include "animation/swfanimation.h"

#include "animation/animationplan.h"
#include "animation/playbar.h"
#include "animation/swfwriter.h"
#include "model/geometry.h"
#include "store/playsnapshot.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr quint16 BarDepth = 1;
constexpr quint16 FirstButtonDepth = 2; // Play, Pause, Stop, Info from here on
// The frame pictures take a depth of their own above the bar and the
// buttons, which stay on the stage from the first frame to the last.
constexpr quint16 PictureDepth = 16;

// Centres are in stage pixels: y 376 is 361 + 15, the middle of the 30-pixel bar, and the radius
// of 13 is half the 26-pixel button picture.
constexpr int ButtonRadius = 13;
constexpr QPoint ButtonCentres[PlayBarPictures::ButtonCount] = {{19, 376}, {49, 376}, {79, 376}, {270, 376}};

// Delays are in hundredths of a second, so 1 to 1000 covers 0.01 to 10 seconds.
constexpr int MinDelay = 1, MaxDelay = 1000;

QList<SwfAction> clickActions(PlayBarPictures::Button button, const SwfTiming &timing)
{
    switch (button) {
    case PlayBarPictures::Play:
        return {SwfAction::play()};
    case PlayBarPictures::Pause:
        return {SwfAction::stop()};
    case PlayBarPictures::Stop:
        return {SwfAction::gotoAndStop(timing.stopFrame() - 1)}; // actions count frames from 0
    default: // Info
        return {SwfAction::getUrl(SwfAnimationExporter::infoAddress(), QStringLiteral("_blank"))};
    }
}

// The bar under the pictures and its four buttons, each a disk showing its
// up, over and down picture.
void addPlayBar(SwfWriter &movie, int color, const SwfTiming &timing)
{
    const PlayBarPictures pictures = paint_play_bar(color);
    const quint16 bar = movie.defineBitmap(pictures.bar);
    // The bar sits at y = SketchHeight, under the pictures, which is why the stage grows by
    // BarHeight when buttons are shown.
    movie.place(movie.defineRectangle(bar, pictures.bar.size(),
                                      QSize(PlayBarPictures::BarWidth, PlayBarPictures::BarHeight)),
                BarDepth, QPoint(0, SketchHeight));
    for (int b = 0; b < PlayBarPictures::ButtonCount; ++b) {
        quint16 disks[PlayBarPictures::StateCount];
        for (int s = 0; s < PlayBarPictures::StateCount; ++s) {
            const QImage &picture = pictures.buttons[b][s];
            disks[s] = movie.defineDisk(movie.defineBitmap(picture), picture.size(), ButtonRadius);
        }
        // The up record also serves as the hit area, so the whole disk answers the pointer; the
        // over and down records only change the look.
        SwfWriter::ButtonRecord up{disks[PlayBarPictures::Up]};
        up.up = up.hitArea = true;
        SwfWriter::ButtonRecord over{disks[PlayBarPictures::Over]};
        over.over = true;
        SwfWriter::ButtonRecord down{disks[PlayBarPictures::Down]};
        down.down = true;
        const auto button = PlayBarPictures::Button(b);
        movie.place(movie.defineButton({up, over, down}, clickActions(button, timing)),
                    quint16(FirstButtonDepth + b), ButtonCentres[b]);
    }
}

} // namespace

double SwfTiming::framesPerSecond() const
{
    // Example: a normal delay of 10 gives 10 frames per second.
    return 100.0 / delays.normal;
}

int SwfTiming::repeats(int index, int count, bool sketchFrame) const
{
    // Example: with a normal delay of 10, a delay of 150 gives 15 frames, and a delay of 4 rounds
    // to 0 and is raised to 1.
    return std::max(1, rnd(double(delays.of(index, count, sketchFrame)) / delays.normal));
}

int SwfTiming::stopFrame() const
{
    // Example: first 200 and normal 10 give 20 - 1 = 19.
    return std::max(1, rnd(double(delays.first) / delays.normal) - 1);
}

SwfAnimationExporter::SwfAnimationExporter(const PlaySnapshot &play, SwfAnimationSettings settings)
    : play(play), settings(std::move(settings))
{
}

QString SwfAnimationExporter::infoAddress()
{
    return QStringLiteral(QUORVANE_WEBSITE_TEXT);
}

QByteArray SwfAnimationExporter::importPassword()
{
    return QByteArrayLiteral("kvyr#7");
}

ExportError SwfAnimationExporter::write(QIODevice &device, ExportProgress &progress)
{
    // Reset first so the getters describe only this write, even one that fails early.
    pictures = 0;
    frames = 0;
    smoothing = 0;
    const DataModule &data = play.data;
    if (const ExportError error = checkAnimatable(data); error.failed())
        return error;
    const FrameDelays &delays = settings.delays;
    // Checking these also keeps the normal delay above zero before framesPerSecond and repeats
    // divide by it.
    for (int delay : {delays.first, delays.normal, delays.sketch, delays.last}) {
        if (delay < MinDelay || delay > MaxDelay)
            return {ExportError::Kind::BadRequest, QStringLiteral("A delay must be from 1 to 1000")};
    }
    if (progress.cancelled())
        return ExportError::cancelled();

    const AnimationPlan plan = AnimationPlan::build(data);
    ExportFrameWalk walk(data, plan, settings.programFolder, settings.sketchFrames);
    if (settings.smoothing)
        walk.setSmoothing(8);
    const int total = walk.count();
    const SwfTiming timing{delays};

    const int barHeight = settings.buttons ? PlayBarPictures::BarHeight : 0;
    SwfWriter movie(QSize(SketchWidth, SketchHeight + barHeight), timing.framesPerSecond());
    movie.setBackgroundColor(qRgb(255, 255, 255));
    if (!movie.protect(importPassword()))
        return {ExportError::Kind::Failed, QStringLiteral("Cannot protect the movie with its password")};
    if (settings.buttons)
        addPlayBar(movie, settings.barColor, timing);

    // Each picture is defined once and stays for as many movie frames as
    // its delay lasts.
    const QSize stage(SketchWidth, SketchHeight);
    for (;;) {
        if (progress.cancelled())
            return ExportError::cancelled();
        if (!walk.next())
            break;
        // pictures is still the index of the picture about to be shown; it grows only after the
        // frames are written.
        const int repeat = timing.repeats(pictures, total, walk.sketchFrame());
        // Each picture takes two characters, a bitmap and a rectangle, so the limit is checked
        // before either is defined.
        if (frames + repeat > SwfWriter::MaxFrames || movie.characterCount() + 2 > SwfWriter::MaxCharacters)
            return {ExportError::Kind::BadRequest,
                    QStringLiteral("The animation is too long for a Flash movie (at most %1 frames)")
                        .arg(SwfWriter::MaxFrames)};
        const QImage &image = walk.image();
        const quint16 picture = movie.defineRectangle(movie.defineBitmap(image), image.size(), stage);
        // place refuses a depth that is already taken, so the previous picture must go first; on
        // the first picture there is nothing to remove.
        movie.remove(PictureDepth);
        movie.place(picture, PictureDepth, QPoint(0, 0));
        for (int r = 0; r < repeat; ++r)
            movie.showFrame();
        frames += repeat;
        progress.advance(++pictures, total);
    }
    smoothing = walk.smoothingUsed();
    // A null image with fewer pictures than counted means the walk stopped because a picture could
    // not be drawn.
    if (walk.image().isNull() && pictures < total)
        return {ExportError::Kind::Failed, QStringLiteral("Cannot make a picture of 289 x 361 pixels")};

    const QByteArray file = movie.finish();
    // The movie is written in one call; any short write is reported with the device's error.
    if (device.write(file) != file.size())
        return {ExportError::Kind::CannotWrite,
                QStringLiteral("Cannot write the movie: %1").arg(device.errorString())};
    return {};
}
