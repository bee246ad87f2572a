/*
 * Draws the small half-pool court picture, scaled by zoom. draw_court_preview first paints the
 * whole image. It uses the border colour and then drawPreview's water, cross lines, border bars,
 * goal and black outlines. When all four colours are white, it instead fills the image white and
 * hands it to draw_court with court 0 and no drawing. draw_court_preview_lines runs the same
 * drawPreview without filling the water, so it only redraws strokes over what the image already
 * holds.
 */
#include "render/courtpreview.h"

#include "render/canvas.h"
#include "render/renderer.h"

namespace {

bool allWhite(const CourtColors &colors)
{
    return colors.border == White && colors.water == White && colors.threepoint == White
        && colors.bucket == White;
}

// Coordinates of the preview at 100 %, scaled and rounded.
struct Scaled {
    double zoom;
    int operator()(int value) const { return rnd(value * zoom); }
    // width() keeps every pen at least one pixel wide: at zoom 0.2 a factor of 2 gives 0.4, which
    // rounds to 0 and is raised to 1. operator() only scales and rounds, so z(23) at zoom 2 is 46.
    int width(double factor) const { return std::max(1, rnd(factor * zoom)); }
};

// The strokes of steps three to seven; the water is filled only when asked.
void drawPreview(Canvas &canvas, const CourtColors &colors, double zoom, bool fillWater)
{
    const bool blackAndWhite = allWhite(colors);
    // When all four colours are white, every colour passed through stroke becomes black, so the
    // white and coloured lines stay visible on a white picture.
    const auto stroke = [&](int color) { return blackAndWhite ? Black : color; };
    const Scaled z{zoom};

    canvas.setPen(stroke(colors.water), z.width(1));
    if (fillWater)
        canvas.setBrush(colors.water);
    else
        canvas.setBrushClear();
    canvas.rectangle(z(23), z(66), z(265), z(306));

    const auto across = [&](int y, int color, double width) {
        canvas.setPen(stroke(color), z.width(width));
        canvas.line(z(23), z(y), z(265), z(y));
    };
    across(268, White, 2);
    across(102, Red, 3);
    across(138, Yellow, 3);
    across(78, White, 3);

    // The bars come after the cross lines so they cover the lines' ends; their 1-pixel pen needs
    // no scaling because the brush fills them.
    canvas.setPen(stroke(colors.bucket), 1);
    canvas.setBrush(stroke(colors.bucket));
    canvas.rectangle(z(11), z(54), z(23), z(306));
    canvas.rectangle(z(11), z(54), z(277), z(66));
    canvas.rectangle(z(265), z(54), z(277), z(306));

    canvas.setBrushClear();
    canvas.setPen(stroke(White), z.width(2));
    canvas.rectangle(z(126), z(69), z(162), z(78));

    // The outlines of the outer border and of the water come last so nothing covers them; this pen
    // is black in every mode.
    canvas.setPen(Black, z.width(1));
    canvas.rectangle(z(11), z(54), z(277), z(306));
    canvas.rectangle(z(23), z(66), z(265), z(306));
}

} // namespace

void draw_court_preview(QImage &image, const CourtColors &colors, double zoom, RenderContext &context)
{
    Canvas canvas(image);
    canvas.setPen(Black);
    // All white: the built-in court 0 with no drawing is drawn on a white fill, and drawPreview is
    // not used.
    if (allWhite(colors)) {
        canvas.setBrush(White);
        canvas.rectangle(0, 0, canvas.width(), canvas.height());
        draw_court(canvas, 0, 0, zoom, context);
        return;
    }
    canvas.setBrush(colors.border);
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
    drawPreview(canvas, colors, zoom, true);
}

void draw_court_preview_lines(QImage &image, const CourtColors &colors, double zoom)
{
    Canvas canvas(image);
    drawPreview(canvas, colors, zoom, false);
}
