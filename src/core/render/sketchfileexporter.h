#pragma once

#include "store/exporter.h"

#include <QString>

struct PlaySnapshot;

// The sketch of one sequence as a picture file, at 100 % (289 x 361) or
// 200 % (578 x 722): a Windows bitmap, a JPEG (quality 100) or a PNG.
// Drawn by the smooth renderer at the given level (falling back to lower
// factors), or plainly at level 0. A bitmap is written with the sketch's
// own colours in a palette of 4 bits (at most 16 colours) or 8 bits (at
// most 256), unless it was smoothed, its court is a plug-in picture or it
// has more colours than that: then with 24 bits, as drawn.
class SketchFileExporter : public Exporter {
public:
    enum class Format { Bitmap, Jpeg, Png };
    struct Settings {
        int sequence = 1;
        int scale = 1;     // 1 or 2
        int smoothing = 0; // "Antiexp2" at 100 %, "Antiexp3" at 200 %
        Format format = Format::Bitmap;
        QString programFolder; // court plug-in pictures; empty: none
    };

    SketchFileExporter(const PlaySnapshot &play, Settings settings);
    ExportError write(QIODevice &device, ExportProgress &progress) override;

    // The format a file name asks for by its extension: "jpg" and "jpeg"
    // JPEG, "png" PNG, anything else a bitmap.
    static Format formatOf(const QString &path);

    // The smoothing factor that worked (the caller keeps it so that a factor
    // that failed is not tried again), and the bits per pixel of a bitmap.
    int smoothingUsed() const { return usedFactor; }
    int bitmapBits() const { return bits; }

private:
    const PlaySnapshot &play;
    Settings settings;
    int usedFactor = 0;
    int bits = 24;
};
