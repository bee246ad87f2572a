#pragma once

#include "animation/animationframes.h"
#include "animation/animationpainter.h"
#include "animation/animationplan.h"
#include "store/exporter.h"

#include <QImage>
#include <QList>
#include <QString>

class DataModule;

// Whether the animation of a play can be exported: it has sequences, and
// no more than the 75 the animation holds. The error is a BadRequest in
// the user's words.
ExportError checkAnimatable(const DataModule &data);

// The pictures of an exported animation (the animated GIF and the movie),
// one at a time, at zoom 1: the first sequence standing with its lines and
// texts (a sketch frame), the frames of every step and, with sketch frames,
// every later real sequence standing with its lines where the animation
// stops at it. Each picture carries the sketch counter in its top-right
// corner: the number of the real sequence last reached.
class ExportFrameWalk {
public:
    ExportFrameWalk(const DataModule &data, const AnimationPlan &plan, QString programFolder,
                    bool sketchFrames);

    // How many pictures the whole walk gives.
    int count() const;
    // Draws the next picture; false after the last (or when a picture
    // cannot be made: image() is then null).
    bool next();
    const QImage &image() const { return frame; }
    // The picture shows a sequence standing with its lines.
    bool sketchFrame() const { return shown.kind == AnimationPicture::Kind::Standing; }
    int sequence() const { return shown.sequence; }
    // The frame number within the step, 0 for a sketch frame.
    int frameNumber() const { return sketchFrame() ? 0 : shown.frame; }
    // Whether a court of the play is painted from a plug-in picture: such
    // pictures have colours of their own.
    bool pluginPictures() const;

    // The number printed on the pictures of sequence s.
    int sketchCounter(int sequence) const;

    // Anti-aliasing (the movie's "Try using anti-alias"): each picture drawn
    // factor times larger (8, 4 or 2) and shrunk; when a picture that large
    // cannot be made the factor drops 8 -> 4 -> 2 -> 0 for the rest of the
    // walk, 0 drawing plainly.
    void setSmoothing(int factor) { smoothing = factor; }
    int smoothingUsed() const { return smoothing; }

private:
    const DataModule &data;
    const AnimationPlan &plan;
    QString programFolder;
    bool sketchFrames;
    AnimationPictureWalk walk;
    AnimationPainter painter;
    AnimationPicture shown;
    QImage frame;
    bool first = true;
    int smoothing = 0;
};

// Draws the sketch counter onto a picture of zoom z: Arial bold of size
// rnd(10 z), ending at x = 284 z, its top at 3 z; black, or white where the
// picture under its start is dark.
void drawSketchCounter(QImage &picture, int counter, double zoom);

// How long each picture is shown, in hundredths of a second: sketch frames
// and moving frames, overridden for the first picture and then for the last
// (so a single picture shows for the last delay).
struct FrameDelays {
    int first = 500;
    int normal = 10;
    int sketch = 300;
    int last = 500;

    int of(int index, int count, bool sketchFrame) const;
};
