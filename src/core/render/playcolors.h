#pragma once

#include <QList>

struct RenderContext;

// The colours a play's sketches are drawn in, as far as the play's parts
// and the settings tell them: what an exported picture is reduced to when it
// is saved with a palette. Without duplicates, in this order: black, white,
// RGB(204,204,204), the court colours of each sketch, the offense and
// defense colours, red and yellow; the colours of every part that is not an
// area; for every area and text box its colours, its fill colour and the
// court colours as it tints them. A sketch on a black and white court
// (grey mode) adds the grey of each of its colours instead. drawing < 1
// takes every sketch of the play.
QList<int> playColorList(const RenderContext &context, int drawing = 0);

// The colour that stands for "unchanged, see the frame before" in an
// animation. RGB(255,127,0) unless the play uses that colour itself: then
// the first colour near it that the play does not use, so that no drawn
// pixel is ever taken for a see-through one.
int transparentKeyColor(const QList<int> &colors);
constexpr int PreferredKeyColor = 0x007FFF; // RGB(255,127,0)
