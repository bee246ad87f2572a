#pragma once

#include "animation/animationplan.h"
#include "animation/animationplayer.h"
#include "render/renderer.h"

#include <QImage>

// Draws the pictures of an animation at one zoom: a sequence standing
// (Showcourt) and the frames of the step from it. The court of the sequence
// being left is drawn once and copied into each frame of the step, so a
// frame costs a copy and the movers, whatever the zoom.
class AnimationPainter {
public:
    AnimationPainter(const DataModule &data, const AnimationPlan &plan, QString programFolder);

    void setZoom(double zoom);
    double zoom() const { return z; }

    // Draws the picture and returns it; for Kind::None the picture drawn
    // last. The image is the painter's own and is drawn over by the next
    // call. Null when a picture of this zoom cannot be made.
    const QImage &paint(const AnimationPicture &picture);
    const QImage &image() const { return picture; }

    // Sequence s standing: its court, its movers at rest and, with lines,
    // its lines and texts.
    void Showcourt(int sequence, bool lines);
    // Frame k of the step from sequence s: the court of s and the movers
    // that go somewhere at their places of that frame.
    void drawFrame(int sequence, int frame);

private:
    struct Court {
        int index = 0;
        int drawing = -1;
        double zoom = 0;
        QImage image;
        bool grey = false; // what the court tells the parts drawn over it
    };
    bool startPicture(int sequence);
    void draw_players(Canvas &canvas, const Mover &mover, QPoint place);

    const AnimationPlan &plan;
    RenderContext context;
    double z = 1;
    Court court;
    QImage picture;
};
