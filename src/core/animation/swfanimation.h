#pragma once

#include "animation/exportframes.h"
#include "model/color.h"
#include "store/exporter.h"

#include <QString>

struct PlaySnapshot;

// The Flash movie of a play: the pictures of the animated GIF (the first
// sequence standing, every step's frames, the sequences the animation stops
// at) on a stage of 289 x 361 pixels, each shown for as many movie frames as
// its delay lasts, and optionally a play bar of 30 pixels below them with
// Play, Pause, Stop and Info buttons. Its settings are those of the export
// window's FLASH tab, kept in "Swfbutto", "Swffirst", "Swfnorma", "Swfsketc"
// and "Swflast". Delays are in hundredths of a second.
struct SwfAnimationSettings {
    FrameDelays delays;
    bool buttons = true;               // "Show buttons"
    int barColor = rgb(24, 173, 247);  // COLORREF
    bool smoothing = false;            // "Try using anti-alias": factor 8, falling back
    // Every real sequence shown standing with its lines where the animation
    // stops at it (the export window always has them).
    bool sketchFrames = true;
    // Where the court plug-ins live; empty: their courts are drawn as the
    // built-in pools.
    QString programFolder;
};

// The timing of the movie: one movie frame lasts one normal delay.
struct SwfTiming {
    FrameDelays delays;

    // Frames per second: 100 / normal delay, exactly (a delay of 1000 gives
    // a tenth of a frame per second).
    double framesPerSecond() const;
    // How many movie frames picture `index` of `count` lasts: its delay
    // divided by the normal delay, rounded, at least 1.
    int repeats(int index, int count, bool sketchFrame) const;
    // The frame the Stop button shows, counted from 1: the one where the
    // first picture's time runs out, rnd(first / normal) - 1, at least 1.
    int stopFrame() const;
};

class SwfAnimationExporter : public Exporter {
public:
    SwfAnimationExporter(const PlaySnapshot &play, SwfAnimationSettings settings);
    // Writes the whole movie; progress counts the pictures. A play of more
    // than 75 sequences is a BadRequest ("Unable to animate more than 75
    // sequences"), and so are a delay outside 1-1000 and a movie longer
    // than a SWF file can count (65535 frames).
    ExportError write(QIODevice &device, ExportProgress &progress) override;

    // Of the last write: the pictures drawn, the movie frames written, and
    // the anti-alias factor the pictures were drawn with in the end.
    int pictureCount() const { return pictures; }
    int frameCount() const { return frames; }
    int smoothingUsed() const { return smoothing; }

    // The address the Info button opens, in a new browser window.
    static QString infoAddress();
    // The password the movie is protected against import with.
    static QByteArray importPassword();

private:
    const PlaySnapshot &play;
    SwfAnimationSettings settings;
    int pictures = 0;
    int frames = 0;
    int smoothing = 0;
};
