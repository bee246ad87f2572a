#pragma once

#include "animation/animationplayer.h"
#include "store/exporter.h"

#include <QList>
#include <QString>

struct AnimationPlan;
struct PlaySnapshot;

// Every picture the animation window shows when a play is opened and Play
// is pressed, to the end: the first sequence standing, then the frames of
// each step. With the Sketch option every real sequence is shown standing
// with its lines and texts where the animation stops, and Play is pressed
// again there. One at a time, since a long play can have very many.
class AnimationPictureWalk {
public:
    AnimationPictureWalk(const AnimationPlan &plan, bool sketch);
    // The next picture; false after the last.
    bool next(AnimationPicture &picture);

private:
    AnimationPlayer player;
    bool started = false;
};

// All of them at once, for a play of ordinary length.
QList<AnimationPicture> animationPictures(const AnimationPlan &plan, bool sketch);

// Those pictures written into a folder as frame0001.png, frame0002.png ...
// in the order they are shown. The folder is made when it is missing;
// pictures of those names already there are replaced, nothing else in it
// is touched. Court plug-in pictures are not used: their courts are drawn
// as the built-in pools.
class AnimationFramesExporter {
public:
    struct Settings {
        double zoom = 1;
        bool sketch = false;
    };

    AnimationFramesExporter(const PlaySnapshot &play, Settings settings);

    // Reports one step per picture written.
    ExportError writeFolder(const QString &folder, ExportProgress &progress);
    // How many pictures the last writeFolder wrote.
    int written() const { return count; }

    static QString fileName(int number);

private:
    const PlaySnapshot &play;
    Settings settings;
    int count = 0;
};
