/*
 * Checks that a play can be animated for export, then hands out its export pictures one at a time.
 * An AnimationPictureWalk chooses each picture, the AnimationPainter draws it, and next() stamps
 * the sketch counter on a copy that image() then returns. With smoothing, each picture is drawn
 * larger and halved, and the factor steps down whenever a picture that large cannot be made.
 * FrameDelays gives each picture its display time from its position and kind.
 */
#include "animation/exportframes.h"

#include "model/color.h"
#include "render/canvas.h"
#include "render/renderer.h"
#include "render/sketch.h"

#include <algorithm>

namespace {

constexpr int MaxSequences = 75;

} // namespace

ExportError checkAnimatable(const DataModule &data)
{
    if (data.sequencecount() == 0)
        return {ExportError::Kind::BadRequest, QStringLiteral("The play has no sequences")};
    if (data.sequencecount() > MaxSequences)
        return {ExportError::Kind::BadRequest, QStringLiteral("Unable to animate more than 75 sequences")};
    return {};
}

ExportFrameWalk::ExportFrameWalk(const DataModule &data, const AnimationPlan &plan,
                                 QString folder, bool sketchFrames)
    : data(data), plan(plan), programFolder(std::move(folder)), sketchFrames(sketchFrames),
      walk(plan, sketchFrames), painter(data, plan, programFolder)
{
    painter.setZoom(1);
}

int ExportFrameWalk::count() const
{
    int total = 0;
    AnimationPicture picture;
    // count() runs a walk of its own over the same plan, so the walk that next() uses is not
    // advanced, and it draws nothing.
    for (AnimationPictureWalk counting(plan, sketchFrames); counting.next(picture);)
        ++total;
    return total;
}

bool ExportFrameWalk::next()
{
    if (!walk.next(shown))
        return false;
    // The first picture is a sketch frame, lines and all, whatever the
    // option; the walk shows it plain without the option.
    if (first && shown.kind == AnimationPicture::Kind::Standing)
        shown.lines = true;
    first = false;
    // Taken once, so a picture drawn again at a smaller factor keeps the same number.
    const int counter = sketchCounter(shown.sequence);
    for (;;) {
        const int factor = smoothing > 0 ? smoothing : 1;
        painter.setZoom(factor);
        const QImage &drawn = painter.paint(shown);
        if (factor > 1) {
            // The painter draws over its image on its next call, so the counter goes on a copy; a
            // null picture counts as a failure at this factor.
            QImage large = drawn.isNull() ? QImage() : drawn.copy();
            if (!large.isNull()) {
                drawSketchCounter(large, counter, factor);
                frame = halve_image(large, factor);
            }
            if (large.isNull() || frame.isNull()) {
                // Any failure at a large factor lowers it for the rest of the walk (8 to 4, 4 to
                // 2, anything else to 0) and the same picture is drawn again.
                smoothing = smoothing == 8 ? 4 : smoothing == 4 ? 2 : 0;
                continue;
            }
            return true;
        }
        // At factor 1 a null picture ends the walk with a null image, which tells the caller that
        // the picture could not be made.
        if (drawn.isNull()) {
            frame = QImage();
            return false;
        }
        frame = drawn.copy();
        drawSketchCounter(frame, counter, 1);
        return true;
    }
}

bool ExportFrameWalk::pluginPictures() const
{
    if (programFolder.isEmpty())
        return false;
    RenderContext context(data, programFolder);
    for (const AnimatedSequence &step : plan.sequences) {
        if (step.courtIndex == AnimatedSequence::NoCourt)
            continue;
        if (drawsPluginPicture(step.courtIndex, step.courtDrawing, 1, context))
            return true;
    }
    return false;
}

int ExportFrameWalk::sketchCounter(int sequence) const
{
    int counter = 1;
    // Sequence 1 always counts 1, and each later real sequence up to s adds one: for real,
    // animation-only, real the counters are 1, 1, 2.
    for (int s = 2; s <= std::min(sequence, plan.count()); ++s) {
        if (plan.sequence(s).real)
            ++counter;
    }
    return counter;
}

void drawSketchCounter(QImage &picture, int counter, double zoom)
{
    Canvas canvas(picture);
    CanvasFont font;
    font.family = QStringLiteral("Arial");
    font.pointSize = rnd(10 * zoom);
    font.bold = true;
    canvas.setFont(font);
    const QString text = QString::number(counter);
    const int x = rnd(284 * zoom) - canvas.textExtent(text).width();
    const int y = rnd(3 * zoom);
    // The pixel under the first letter decides the colour; x is held at 0 so that a text wider
    // than its end point still reads a pixel, and a negative pixel() result keeps black.
    const int under = canvas.pixel(std::max(x, 0), y);
    canvas.setTextColor(under >= 0 && rgbToHls(under).luminosity < 85 ? White : Black);
    canvas.textOut(x, y, text);
}

int FrameDelays::of(int index, int count, bool sketchFrame) const
{
    int delay = sketchFrame ? sketch : normal;
    // The first override is applied before the last, so a single picture (index 0 of 1) gets the
    // last delay.
    if (index == 0)
        delay = first;
    if (index == count - 1)
        delay = last;
    return delay;
}
