/*
 * Reduces an area of a picture to a palette of at most maxColors entries plus one index per pixel.
 * quantizePicture first collects the distinct colours of the kept pixels; if they fit, they are
 * the palette and no dithering is done. Otherwise a histogram of 15-bit bins with per-bin channel
 * sums feeds medianCut, which splits the bins into boxes whose average colours form the palette.
 * Floyd-Steinberg dithering then maps each pixel through NearestEntry, which caches its
 * nearest-entry searches.
 */
#include "render/colorquantizer.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr int Bins = 32 * 32 * 32; // five bits a channel

int binOf(QRgb pixel)
{
    // Red sits in bits 10-14, green in 5-9 and blue in 0-4. For example, (255,128,0) gives
    // (31<<10)|(16<<5) = 32256.
    return ((qRed(pixel) >> 3) << 10) | ((qGreen(pixel) >> 3) << 5) | (qBlue(pixel) >> 3);
}

int channelOf(int bin, int channel)
{
    // Channel 0 is red, 1 is green and 2 is blue.
    return (bin >> (10 - 5 * channel)) & 31;
}

// The sums keep the exact 8-bit channel values, so a palette colour is a true average and is not
// limited to five bits.
struct Histogram {
    std::vector<quint32> count = std::vector<quint32>(Bins, 0);
    std::vector<std::array<quint64, 3>> sum = std::vector<std::array<quint64, 3>>(Bins, {0, 0, 0});
};

struct Box {
    std::vector<int> bins;
    quint64 pixels = 0;
    int longest = 0; // channel of the widest range
    int range = 0;

    // Recounts the pixels and finds the channel with the widest range, with ties going to the
    // lower channel. With no bins, range stays -1.
    void measure(const Histogram &histogram)
    {
        pixels = 0;
        std::array<int, 3> low{31, 31, 31}, high{0, 0, 0};
        for (int bin : bins) {
            pixels += histogram.count[bin];
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channelOf(bin, c));
                high[c] = std::max(high[c], channelOf(bin, c));
            }
        }
        range = -1;
        for (int c = 0; c < 3; ++c) {
            if (high[c] - low[c] > range) {
                range = high[c] - low[c];
                longest = c;
            }
        }
    }
};

QList<QRgb> medianCut(const Histogram &histogram, int maxColors)
{
    std::vector<Box> boxes(1);
    for (int bin = 0; bin < Bins; ++bin) {
        if (histogram.count[bin] > 0)
            boxes[0].bins.push_back(bin);
    }
    boxes[0].measure(histogram);
    // Splitting ends at maxColors boxes, or earlier when no box has two bins and a positive range.
    while (int(boxes.size()) < maxColors) {
        // Split the box whose pixels spread the most.
        int chosen = -1;
        double best = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[i].range <= 0 || boxes[i].bins.size() < 2)
                continue;
            // The score is range times pixels: range 10 with 1000 pixels (10000) wins over range
            // 20 with 400 pixels (8000).
            const double score = double(boxes[i].range) * double(boxes[i].pixels);
            if (score > best) {
                best = score;
                chosen = i;
            }
        }
        if (chosen < 0)
            break;
        Box &box = boxes[chosen];
        const int channel = box.longest;
        std::sort(box.bins.begin(), box.bins.end(), [channel](int a, int b) {
            return channelOf(a, channel) < channelOf(b, channel);
        });
        // The cut falls just after the bin where the running count reaches half. It is at least 1
        // and at most size-1, so both halves keep bins. For counts 5,1,1,1 the half is 4, so
        // cut=1.
        quint64 half = box.pixels / 2, seen = 0;
        size_t cut = 1;
        for (size_t i = 0; i + 1 < box.bins.size(); ++i) {
            seen += histogram.count[box.bins[i]];
            cut = i + 1;
            if (seen >= half)
                break;
        }
        Box upper;
        upper.bins.assign(box.bins.begin() + qsizetype(cut), box.bins.end());
        box.bins.resize(cut);
        box.measure(histogram);
        upper.measure(histogram);
        boxes.push_back(std::move(upper));
    }
    QList<QRgb> palette;
    for (const Box &box : boxes) {
        std::array<quint64, 3> total{0, 0, 0};
        for (int bin : box.bins) {
            for (int c = 0; c < 3; ++c)
                total[c] += histogram.sum[bin][c];
        }
        // Taking at least 1 avoids dividing by zero, and adding n/2 rounds the average to nearest.
        const quint64 n = std::max<quint64>(box.pixels, 1);
        palette.append(qRgb(int((total[0] + n / 2) / n), int((total[1] + n / 2) / n),
                            int((total[2] + n / 2) / n)));
    }
    return palette;
}

// The nearest palette entry of a colour, remembered for six bits a channel.
class NearestEntry {
public:
    // The cache has 2^18 slots, one for each 6-bit colour, and -1 means not yet searched. Colours
    // that share a slot get the answer found for the first of them. The palette is held by
    // reference, so it has to outlive this object unchanged.
    explicit NearestEntry(const QList<QRgb> &palette) : palette(palette), cache(1 << 18, -1) {}

    int operator()(int red, int green, int blue)
    {
        const int slot = ((red >> 2) << 12) | ((green >> 2) << 6) | (blue >> 2);
        int &index = cache[slot];
        if (index < 0) {
            // The squared RGB distance is used, and a tie keeps the lower index.
            int bestSum = INT_MAX;
            for (int i = 0; i < int(palette.size()); ++i) {
                const int dr = qRed(palette[i]) - red, dg = qGreen(palette[i]) - green,
                          db = qBlue(palette[i]) - blue;
                const int sum = dr * dr + dg * dg + db * db;
                if (sum < bestSum) {
                    bestSum = sum;
                    index = i;
                }
            }
        }
        return index;
    }

private:
    const QList<QRgb> &palette;
    std::vector<int> cache;
};

} // namespace

QuantizedPicture quantizePicture(const QImage &picture, QRect area, const uchar *keep,
                                 int maxColors, uchar skipIndex)
{
    QuantizedPicture result;
    area = area.intersected(picture.rect());
    // ARGB32 is read as it is, because pixelAt masks the alpha off.
    const QImage source = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    const int width = area.width(), height = area.height();
    // Every index starts as skipIndex, so skipped pixels keep it. With an empty area or maxColors
    // below 1, every index stays skipIndex and the palette is empty.
    result.indices.assign(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), skipIndex);
    if (area.isEmpty() || maxColors < 1)
        return result;
    // keep is indexed relative to the area, one row of width bytes per line.
    const auto kept = [keep, width](int x, int y) { return !keep || keep[size_t(y) * width + x] != 0; };
    const auto pixelAt = [&](int x, int y) {
        return reinterpret_cast<const QRgb *>(source.constScanLine(area.top() + y))[area.left() + x] & RGB_MASK;
    };

    // Few enough colours: the picture's own, without dithering.
    QHash<QRgb, int> own;
    bool few = true;
    for (int y = 0; y < height && few; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!kept(x, y))
                continue;
            const QRgb pixel = pixelAt(x, y);
            if (!own.contains(pixel)) {
                // Counting stops at the first colour past maxColors. Own colours go into the
                // palette opaque, in the order they are first seen.
                if (own.size() == maxColors) {
                    few = false;
                    break;
                }
                own.insert(pixel, int(own.size()));
                result.palette.append(pixel | 0xFF000000);
            }
        }
    }
    if (few) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (kept(x, y))
                    result.indices[size_t(y) * width + x] = uchar(own.value(pixelAt(x, y)));
            }
        }
        return result;
    }

    Histogram histogram;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!kept(x, y))
                continue;
            const QRgb pixel = pixelAt(x, y);
            const int bin = binOf(pixel);
            ++histogram.count[bin];
            histogram.sum[bin][0] += qRed(pixel);
            histogram.sum[bin][1] += qGreen(pixel);
            histogram.sum[bin][2] += qBlue(pixel);
        }
    }
    result.palette = medianCut(histogram, maxColors);
    for (QRgb &entry : result.palette)
        entry |= 0xFF000000;
    result.dithered = true;

    // Floyd-Steinberg: each pixel's error goes 7/16 right, 3/16 down left,
    // 5/16 down and 1/16 down right (in sixteenths, two rows of errors).
    NearestEntry nearest(result.palette);
    // Errors are kept in sixteenths. Pixel x uses slot x+1, and the spare slot at each end keeps
    // x-1 and x+1 in range. errors[x+2] is the right neighbour on this row, and next holds the row
    // below.
    std::vector<std::array<int, 3>> errors(size_t(width) + 2, {0, 0, 0}), next(size_t(width) + 2, {0, 0, 0});
    for (int y = 0; y < height; ++y) {
        std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
        for (int x = 0; x < width; ++x) {
            if (!kept(x, y))
                continue;
            const QRgb pixel = pixelAt(x, y);
            const std::array<int, 3> &e = errors[size_t(x) + 1];
            // The error is added in whole units: an accumulated 112 (7×16) adds 7. Skipped pixels
            // neither take error nor pass any on.
            const int want[3] = {std::clamp(qRed(pixel) + e[0] / 16, 0, 255),
                                 std::clamp(qGreen(pixel) + e[1] / 16, 0, 255),
                                 std::clamp(qBlue(pixel) + e[2] / 16, 0, 255)};
            const int index = nearest(want[0], want[1], want[2]);
            result.indices[size_t(y) * width + x] = uchar(index);
            const QRgb got = result.palette[index];
            const int diff[3] = {want[0] - qRed(got), want[1] - qGreen(got), want[2] - qBlue(got)};
            for (int c = 0; c < 3; ++c) {
                errors[size_t(x) + 2][c] += diff[c] * 7;
                next[size_t(x)][c] += diff[c] * 3;
                next[size_t(x) + 1][c] += diff[c] * 5;
                next[size_t(x) + 2][c] += diff[c];
            }
        }
        // The row below becomes the current row; next is cleared at the start of each row.
        std::swap(errors, next);
    }
    return result;
}
