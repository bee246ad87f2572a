#include "animation/animationtiming.h"

#include "model/geometry.h"

#include <algorithm>

namespace {

// A step is never longer than sketch coordinates can make it; the bound
// only keeps a damaged length from asking for more frames than an int holds.
constexpr double LongestStep = 1e6;

} // namespace

int framesPerStep(double longest)
{
    const double length = std::clamp(longest, 0.0, LongestStep);
    return std::max(1, rnd(length / 5 + 0.5));
}

int calc_wrk(int from, int to, int frame, double longest)
{
    if (frame >= framesPerStep(longest))
        return to;
    return rnd(from + frame * (5 / longest) * (to - from));
}

QPoint interpolated(QPoint from, QPoint to, int frame, double longest)
{
    return {calc_wrk(from.x(), to.x(), frame, longest), calc_wrk(from.y(), to.y(), frame, longest)};
}
