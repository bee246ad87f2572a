#pragma once

#include <QPoint>

// The movers of a step glide together: the fastest covers about five sketch
// units a frame, so a step whose longest movement is L takes
// rnd(L / 5 + 0.5) frames (at least one) and every mover arrives on the
// last.
int framesPerStep(double longest);

// A coordinate at frame k of a step: rnd(from + k * (5 / longest) * (to - from)),
// and exactly `to` on the step's last frame.
int calc_wrk(int from, int to, int frame, double longest);

// A place at frame k of a step.
QPoint interpolated(QPoint from, QPoint to, int frame, double longest);
