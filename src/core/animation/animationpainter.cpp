#include "animation/animationpainter.h"

#include "animation/animationtiming.h"
#include "render/sketch.h"

#include <cstring>

AnimationPainter::AnimationPainter(const DataModule &data, const AnimationPlan &plan,
                                   QString programFolder)
    : plan(plan), context(data, std::move(programFolder))
{
}

void AnimationPainter::setZoom(double zoom)
{
    z = zoom;
}

const QImage &AnimationPainter::paint(const AnimationPicture &shown)
{
    switch (shown.kind) {
    case AnimationPicture::Kind::Moving:
        drawFrame(shown.sequence, shown.frame);
        break;
    case AnimationPicture::Kind::Standing:
        Showcourt(shown.sequence, shown.lines);
        break;
    case AnimationPicture::Kind::None:
        break;
    }
    return picture;
}

// Copies the court of the sequence into the picture, drawing the court
// first when the last one drawn was another court or another zoom. False
// when there is no such sequence or no picture of this size can be made.
bool AnimationPainter::startPicture(int sequence)
{
    if (sequence < 1 || sequence > plan.count()) {
        picture = QImage();
        return false;
    }
    const AnimatedSequence &step = plan.sequence(sequence);
    const int drawing = step.courtIndex == AnimatedSequence::NoCourt ? step.drawing : step.courtDrawing;
    if (court.image.isNull() || court.index != step.courtIndex || court.drawing != drawing
        || court.zoom != z) {
        court = {step.courtIndex, drawing, z, QImage(sketchSize(z), QImage::Format_RGB32), false};
        if (court.image.isNull()) {
            picture = QImage();
            return false;
        }
        Canvas canvas(court.image);
        context.readSettings();
        if (step.courtIndex == AnimatedSequence::NoCourt)
            canvas.fillRect(0, 0, canvas.width(), canvas.height(), rgb(255, 255, 255));
        else
            draw_court(canvas, step.courtIndex, drawing, z, context);
        court.grey = context.grey;
    }
    if (picture.size() != court.image.size() || picture.format() != court.image.format())
        picture = QImage(court.image.size(), court.image.format());
    if (picture.isNull())
        return false;
    std::memcpy(picture.bits(), court.image.constBits(), size_t(court.image.sizeInBytes()));
    context.grey = court.grey;
    return true;
}

void AnimationPainter::draw_players(Canvas &canvas, const Mover &mover, QPoint place)
{
    PartFields part = mover.part;
    part.x1 = qint16(place.x());
    part.y1 = qint16(place.y());
    canvas.setPenWidth(z > 1.1 ? int(z) + 1 : 1);
    draw_symbol(canvas, part, z, false, context);
}

// A sequence at rest shows every mover of its sketch, also those that have
// no place in the next sequence and so take no part in the step from it.
void AnimationPainter::Showcourt(int sequence, bool lines)
{
    if (!startPicture(sequence))
        return;
    Canvas canvas(picture);
    for (const Mover &mover : plan.sequence(sequence).movers)
        draw_players(canvas, mover, mover.place());
    if (lines)
        drawSketchLines(canvas, z, sequence, context);
}

void AnimationPainter::drawFrame(int sequence, int frame)
{
    if (!startPicture(sequence))
        return;
    const AnimatedSequence &step = plan.sequence(sequence);
    Canvas canvas(picture);
    for (const Mover &mover : step.movers) {
        if (mover.match != MatchPass::None)
            draw_players(canvas, mover, interpolated(mover.place(), mover.target, frame, step.longest));
    }
}
