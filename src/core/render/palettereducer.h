#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

#include <array>

// Maps the pixels of a picture to a short list of colours (a play's own
// colours, playColorList): each pixel takes the listed colour nearest to it
// by the sum of squared channel differences, a later listed colour winning a
// tie; a pixel far from every listed colour (a sum of 30000 or more) becomes
// black. The see-through key colour, when there is one, is listed last and
// never taken by a pixel this way: only the caller puts it where a pixel is
// to be see-through.
class PaletteReducer {
public:
    static constexpr int FarAway = 30000;

    // key < 0: no key colour.
    PaletteReducer(const QList<int> &colors, int key = -1);

    // The listed colours (the key last) as pixels, their number and the
    // index of the key (-1 without one).
    const QList<QRgb> &palette() const { return entries; }
    int size() const { return int(entries.size()); }
    int keyIndex() const { return key; }
    // Whether the colours fit a palette of 256 entries.
    bool fits() const { return size() <= 256; }
    // The bits per pixel of a picture in this palette: 4 for at most 16
    // entries (the key counted), else 8.
    int bits() const { return size() <= 16 ? 4 : 8; }

    // The index in palette() of the colour a pixel becomes.
    int indexOf(QRgb pixel)
    {
        pixel &= RGB_MASK;
        if (pixel == lastPixel)
            return lastIndex;
        Slot &slot = cache[(pixel ^ (pixel >> 11) ^ (pixel >> 19)) & (CacheSize - 1)];
        if (slot.pixel != pixel) {
            slot.pixel = pixel;
            slot.index = search(pixel);
        }
        lastPixel = pixel;
        lastIndex = slot.index;
        return lastIndex;
    }

    // The whole picture in the palette: an 8-bit indexed picture whose
    // colour table is palette().
    QImage reduce(const QImage &picture);
    // The same laid out as a bitmap file keeps it: 2^bits() entries, the
    // listed colours from the last entry downwards (the first listed
    // colour in the last entry), black below them.
    QImage reduceForBitmap(const QImage &picture);

private:
    int search(QRgb pixel) const;

    static constexpr int CacheSize = 4096;
    struct Slot {
        QRgb pixel = 0xFFFFFFFF; // no pixel: RGB_MASK clears the top byte
        int index = 0;
    };
    QList<QRgb> entries;
    int key = -1;
    int fallback = 0;
    QRgb lastPixel = 0xFFFFFFFF;
    int lastIndex = 0;
    std::array<Slot, CacheSize> cache{};
};
