#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>

#include <vector>

// A picture with more colours than a palette holds, reduced to at most
// maxColors of them: its own colours when they are few enough, else a
// median-cut palette of its colours with Floyd-Steinberg dithering.
// Only the pixels of the area are read; keep (one byte per pixel of the
// area, row by row; null keeps all) leaves out the pixels whose byte is 0,
// which neither count for the palette nor take part in the dithering: they
// get skipIndex.
struct QuantizedPicture {
    QList<QRgb> palette;        // at most maxColors entries
    std::vector<uchar> indices; // one per pixel of the area, row by row
    bool dithered = false;
};
QuantizedPicture quantizePicture(const QImage &picture, QRect area, const uchar *keep,
                                 int maxColors, uchar skipIndex);
