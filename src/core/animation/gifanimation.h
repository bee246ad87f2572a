#pragma once

#include "store/exporter.h"

struct PlaySnapshot;

// The animated GIF of a play: every picture the animation shows, from the
// first sequence standing to the last, at zoom 1 (289 x 361), joined into
// one GIF89a animation. Its settings are those of the export window's GIF
// tab, kept in "Giftrans", "Gifloop", "Giffirst", "Gifnorma", "Gifsketc"
// and "Giflast". Delays are in hundredths of a second.
struct GifAnimationSettings {
    bool transparent = true; // unchanged pixels shown through from the previous frame
    int loops = 0;           // 0: for ever; n: played n times
    int firstDelay = 500;
    int normalDelay = 10;
    int sketchDelay = 300;
    int lastDelay = 500;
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

private:
    const PlaySnapshot &play;
    GifAnimationSettings settings;
    int frames = 0;
};
