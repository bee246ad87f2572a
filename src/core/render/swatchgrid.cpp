/*
 * Paints the colour swatch grid and reads colours back from it. picture fills the background with
 * the button face and gives each of the 36 cells a two-pixel raised frame around a 20 x 20 swatch.
 * pick returns a pixel's colour only when both coordinates fall inside a swatch. Colours come from
 * decimal texts, and a missing or unreadable entry is painted black.
 */
#include "render/swatchgrid.h"

#include "render/canvas.h"

namespace SwatchGrid {

namespace {

constexpr int ShadowEdge = rgb(128, 128, 128);
constexpr int LightEdge = rgb(255, 251, 240);
constexpr int SwatchInset = 2;
constexpr int SwatchEnd = 22; // a swatch covers inset .. end - 1 of its cell

// An index past the end of the list, or a text that is not an integer, yields Black and not an
// error.
int listColor(const QStringList &colors, int index)
{
    if (index >= colors.size())
        return Black;
    bool ok = false;
    const int color = colors.at(index).toInt(&ok);
    return ok ? color : Black;
}

bool insideSwatch(int coordinate)
{
    // Uses the position within the cell: x = 56 gives 56 % 27 = 2, which is inside the swatch; x =
    // 80 gives 26, which is in the gap between cells.
    const int offset = coordinate % CellPitch;
    return offset >= SwatchInset && offset < SwatchEnd;
}

} // namespace

QImage picture(const QStringList &colors, int buttonFace)
{
    QImage image(PictureSize, PictureSize, QImage::Format_RGB32);
    Canvas canvas(image);
    canvas.setPenClear();
    canvas.setBrush(buttonFace);
    canvas.rectangle(0, 0, PictureSize, PictureSize);
    for (int k = 0; k < SwatchCount; ++k) {
        const int left = CellPitch * (k % Columns);
        const int top = CellPitch * (k / Columns);
        // The frame spans 24 pixels, e.g. 0..23 in the first column, leaving pixels 24..26 of the
        // background before the next cell at 27; the last column ends at 158, inside the 160-pixel
        // picture.
        const int right = left + SwatchEnd + SwatchInset;
        const int bottom = top + SwatchEnd + SwatchInset;
        // Raised: dark along the top and left, light along the bottom and
        // right, two pixels each.
        canvas.setBrush(ShadowEdge);
        canvas.rectangle(left, top, right, top + SwatchInset);
        canvas.rectangle(left, top, left + SwatchInset, bottom);
        canvas.setBrush(LightEdge);
        canvas.rectangle(left, bottom - SwatchInset, right, bottom);
        canvas.rectangle(right - SwatchInset, top, right, bottom);
        canvas.setBrush(listColor(colors, k));
        canvas.rectangle(left + SwatchInset, top + SwatchInset, left + SwatchEnd, top + SwatchEnd);
    }
    return image;
}

std::optional<int> pick(const QImage &picture, QPoint point)
{
    // The bounds test comes first, so pixel() is only read for points on the picture.
    if (!picture.rect().contains(point) || !insideSwatch(point.x()) || !insideSwatch(point.y()))
        return std::nullopt;
    return fromQRgb(picture.pixel(point));
}

QList<int> customColors(const QStringList &colors)
{
    QList<int> custom;
    // Stops at 16 entries or at the end of the list, whichever comes first, so a short list gives
    // a short result with no black padding.
    for (int k = 0; k < CustomColorCount && k < colors.size(); ++k)
        custom.append(listColor(colors, k));
    return custom;
}

} // namespace SwatchGrid
