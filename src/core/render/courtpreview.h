#pragma once

#include <QImage>

struct CourtColors;
struct RenderContext;

// The small court picture of the colour dialogs: a coloured half pool drawn
// with four court colours over the whole image at the given zoom, or the
// black and white half pool when all four are white.
void draw_court_preview(QImage &image, const CourtColors &colors, double zoom, RenderContext &context);

// Draws the water's outline, the lines, the pool border and the goal of that
// picture again over what the image shows, so that an area painted on the
// preview lies under them. All in black when the four colours are white.
void draw_court_preview_lines(QImage &image, const CourtColors &colors, double zoom);
