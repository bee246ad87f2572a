#pragma once

#include <QList>
#include <QString>

struct AnimationPlan;

// What the animation shows after a tick or a command.
struct AnimationPicture {
    enum class Kind {
        None,     // the picture shown stays as it is
        Moving,   // frame k of the step from sequence c: movers on their way
        Standing  // sequence c at rest, with its lines and texts when asked
    };
    Kind kind = Kind::None;
    int sequence = 0;
    int frame = 0;      // Moving only
    bool lines = false; // Standing only

    bool operator==(const AnimationPicture &) const = default;
    static AnimationPicture moving(int sequence, int frame) { return {Kind::Moving, sequence, frame, false}; }
    static AnimationPicture standing(int sequence, bool lines) { return {Kind::Standing, sequence, 0, lines}; }
};

// The playback of a play: which sequence and frame it stands at, whether it
// runs, and which of its two timers should be on. It has no timers itself:
// the window runs a frame timer that calls tick() every `Speed`
// milliseconds and a sketch-pause timer that calls pauseTick() every
// SketchPauseMs while on, and starts and stops them as frameTimerOn() and
// pauseTimerOn() say after every call. Exports and tests call tick()
// directly.
class AnimationPlayer {
public:
    static constexpr int SketchPauseMs = 2500;

    explicit AnimationPlayer(const AnimationPlan &plan);

    // The options of the window: Loop starts again at the end, Sketch stops
    // at every real sequence to show it whole. Ticking Sketch while the
    // animation does not run redraws the sequence shown.
    void setLoop(bool on) { loop = on; }
    AnimationPicture setSketch(bool on);
    bool loopOn() const { return loop; }
    bool sketchOn() const { return sketch; }

    // One tick of the frame timer.
    AnimationPicture tick();
    // One tick of the sketch-pause timer.
    AnimationPicture pauseTick();

    // The buttons.
    AnimationPicture play();
    void pause();
    AnimationPicture stop();
    AnimationPicture previous();
    AnimationPicture next();
    // The sequence shown, standing: for a redraw while nothing runs.
    AnimationPicture current() const { return AnimationPicture::standing(c, sketch); }

    int sequence() const { return c; }
    int frame() const { return k; }
    int sequenceCount() const { return n; }
    bool running() const { return isRunning; }
    bool frameTimerOn() const { return frameTimer; }
    bool pauseTimerOn() const { return pauseTimer; }
    // Nothing runs and no timer will start it: the pen may draw.
    bool stopped() const { return !isRunning && !frameTimer && !pauseTimer; }
    // "3/7": the sequence the counter shows, of how many.
    QString counterText() const;

private:
    int frames(int sequence) const;
    AnimationPicture showStanding(int sequence);
    void halt();

    QList<int> framesOfStep; // of the step from sequence s at s - 1
    QList<bool> real;
    int n = 0;
    int c = 1;
    int k = 1;
    int counter = 1;
    bool isRunning = false;
    bool frameTimer = false;
    bool pauseTimer = false;
    bool loop = false;
    bool sketch = false;
};
