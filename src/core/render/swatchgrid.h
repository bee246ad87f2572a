#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QStringList>

#include <optional>

// The 6 x 6 grid of colour swatches that every colour dialog shows: a
// 160 x 160 picture, one raised cell every 27 pixels, swatch k filled with
// entry k of a colour list (black where the list is shorter).
namespace SwatchGrid {

constexpr int PictureSize = 160;
constexpr int CellPitch = 27;
constexpr int Columns = 6;
constexpr int SwatchCount = Columns * Columns;
// The system colour dialog carries this many entries of the list as its
// custom colours.
constexpr int CustomColorCount = 16;

// The grid of the given COLORREF list (as decimal texts, as getcolorlist
// makes it) on the button face colour.
QImage picture(const QStringList &colors, int buttonFace);

// A press on the picture: the colour of the pixel under it, or nothing when
// the press lies on a cell border or outside the picture.
std::optional<int> pick(const QImage &picture, QPoint point);

// The colours the system colour dialog offers as its custom colours.
QList<int> customColors(const QStringList &colors);

} // namespace SwatchGrid
