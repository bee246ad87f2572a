#pragma once

#include "animation/exportframes.h"
#include "store/exporter.h"

#include <QString>

struct PlaySnapshot;

// The animated GIF of a play: every picture the animation shows, from the
// first sequence standing to the last, at zoom 1 (289 x 361), joined into
// one GIF89a animation. Its settings are those of the export window's GIF
// tab, kept in "Giftrans", "Gifloop", "Giffirst", "Gifnorma", "Gifsketc"
// and "Giflast". Delays are in hundredths of a second.
struct GifAnimationSettings {
    bool transparent = true; // unchanged pixels shown through from the previous frame
    int loops = 0;           // 0: for ever; n: played n times
    FrameDelays delays;
    // Every real sequence shown standing with its lines where the animation
    // stops at it (the export window always has them); without, only the
    // first picture is a sketch frame and the rest is motion.
    bool sketchFrames = true;
    // Where the court plug-ins live; empty: their courts are drawn as the
    // built-in pools.
    QString programFolder;
};

class GifAnimationExporter : public Exporter {
public:
    GifAnimationExporter(const PlaySnapshot &play, GifAnimationSettings settings);
    // Writes the whole GIF; progress counts the frames. A play of more than
    // 75 sequences is a BadRequest ("Unable to animate more than 75
    // sequences").
    ExportError write(QIODevice &device, ExportProgress &progress) override;
    // The frames written by the last write.
    int frameCount() const { return frames; }

    // How the frames were saved: reduced to the play's own colours (4 or 8
    // bits), or quantised with dithering (a plug-in court picture, or more
    // colours than a palette holds).
    bool reducedToPlayColors() const { return reduced; }
    int colorBits() const { return bits; }
    // The colour declared see-through (unchanged from the frame before).
    int keyColor() const { return key; }

    // Where the time of the last write went, in nanoseconds.
    struct Timings {
        qint64 render = 0;  // drawing the pictures
        qint64 compare = 0; // finding the pixels unchanged from the previous picture
        qint64 reduce = 0;  // palette reduction or quantisation
        qint64 encode = 0;  // LZW and GIF blocks
    };
    const Timings &timings() const { return spent; }

private:
    const PlaySnapshot &play;
    GifAnimationSettings settings;
    int frames = 0;
    bool reduced = false;
    int bits = 8;
    int key = 0;
    Timings spent;
};
