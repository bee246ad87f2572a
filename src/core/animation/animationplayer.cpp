#include "animation/animationplayer.h"

#include "animation/animationplan.h"
#include "animation/animationtiming.h"

#include <algorithm>

AnimationPlayer::AnimationPlayer(const AnimationPlan &plan) : n(plan.count())
{
    for (const AnimatedSequence &sequence : plan.sequences) {
        framesOfStep.append(framesPerStep(sequence.longest));
        real.append(sequence.real);
    }
}

QString AnimationPlayer::counterText() const
{
    return QString::number(counter) + u'/' + QString::number(n);
}

int AnimationPlayer::frames(int sequence) const
{
    return framesOfStep.at(sequence - 1);
}

AnimationPicture AnimationPlayer::showStanding(int sequence)
{
    counter = sequence;
    return AnimationPicture::standing(sequence, sketch);
}

void AnimationPlayer::halt()
{
    isRunning = false;
    frameTimer = false;
    pauseTimer = false;
}

AnimationPicture AnimationPlayer::setSketch(bool on)
{
    sketch = on;
    if (isRunning || n == 0)
        return {};
    return showStanding(c);
}

// A step of F frames takes F ticks: frames 2 to F are drawn, and the tick
// after the last frame moves on to the next sequence (and shows it whole
// when the Sketch option stops there).
AnimationPicture AnimationPlayer::tick()
{
    // A tick of a timer that has just been stopped changes nothing.
    if (!isRunning || !frameTimer)
        return {};
    if (n == 0) {
        halt();
        return {};
    }
    counter = c;
    if (c >= n) {
        if (!loop || sketch) {
            halt();
            // With Sketch and Loop the pause timer shows the first sequence
            // whole and then starts the next round.
            if (loop) {
                c = 1;
                k = 1;
                pauseTimer = true;
            }
            return {};
        }
        c = 1;
        k = 1;
    }
    if (k >= frames(c)) {
        k = 1;
        c = std::min(c + 1, n);
        if (sketch && real.at(c - 1)) {
            frameTimer = false;
            if (loop)
                pauseTimer = true;
            else
                isRunning = false;
            return showStanding(c);
        }
        return {};
    }
    ++k;
    return AnimationPicture::moving(c, k);
}

AnimationPicture AnimationPlayer::pauseTick()
{
    if (!pauseTimer)
        return {};
    if (n == 0) {
        halt();
        return {};
    }
    if (c == 1 && k == 1 && !isRunning) {
        // The first sequence stands for one more pause before it moves.
        isRunning = true;
        return showStanding(1);
    }
    frameTimer = true;
    pauseTimer = false;
    return {};
}

AnimationPicture AnimationPlayer::play()
{
    if (n == 0)
        return {};
    if (c >= n) {
        halt();
        c = 1;
        k = 1;
        return showStanding(1);
    }
    isRunning = true;
    frameTimer = true;
    return {};
}

void AnimationPlayer::pause()
{
    halt();
}

AnimationPicture AnimationPlayer::stop()
{
    halt();
    if (n == 0)
        return {};
    c = 1;
    k = 1;
    return showStanding(1);
}

// With the Sketch option the step buttons stop the animation on the
// sequence they show, so that the coach can talk it through (and draw on
// it); without it the animation runs on from there.
AnimationPicture AnimationPlayer::previous()
{
    if (sketch)
        halt();
    if (n == 0)
        return {};
    if (k == 1 || k >= frames(c))
        c = std::max(1, c - 1);
    k = 1;
    return showStanding(c);
}

AnimationPicture AnimationPlayer::next()
{
    if (sketch)
        halt();
    if (n == 0)
        return {};
    c = std::min(n, c + 1);
    k = 1;
    return showStanding(c);
}
