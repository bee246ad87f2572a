/*
 * Maps pixels to the nearest listed colour. The constructor builds the entries: the colours
 * without the key, masked to RGB, with the key appended last and a fallback index chosen. search
 * finds the entry with the smallest sum of squared channel differences. indexOf memoises search
 * per pixel, so reduce can walk every pixel of an RGB32 copy into an 8-bit indexed picture.
 * reduceForBitmap reverses that picture's index order for a bitmap file. Both reducers update the
 * caches and are therefore non-const.
 */
#include "render/palettereducer.h"

#include "model/color.h"

PaletteReducer::PaletteReducer(const QList<int> &colors, int keyColor)
{
    for (int color : colors) {
        if (color == keyColor)
            continue;
        entries.append(toQRgb(color) & RGB_MASK);
    }
    // fallback is the index of the first black entry, or 0 when no entry is black; search returns
    // it for pixels far from every colour.
    fallback = 0;
    for (int i = 0; i < int(entries.size()); ++i) {
        if (entries.at(i) == 0) {
            fallback = i;
            break;
        }
    }
    if (keyColor >= 0) {
        key = int(entries.size());
        entries.append(toQRgb(keyColor) & RGB_MASK);
    }
    if (entries.isEmpty())
        entries.append(0);
}

int PaletteReducer::search(QRgb pixel) const
{
    const int red = qRed(pixel), green = qGreen(pixel), blue = qBlue(pixel);
    int best = -1;
    int bestSum = 0;
    for (int i = 0; i < int(entries.size()); ++i) {
        if (i == key)
            continue;
        const QRgb entry = entries.at(i);
        const int dr = qRed(entry) - red, dg = qGreen(entry) - green, db = qBlue(entry) - blue;
        const int sum = dr * dr + dg * dg + db * db;
        // A later colour sits lower in the palette, and the lower entry wins.
        if (best < 0 || sum <= bestSum) {
            best = i;
            bestSum = sum;
        }
    }
    // Example: with only black and white listed, pure blue is 65025 from black and 130050 from
    // white; 65025 is not below FarAway, so the pixel takes the fallback.
    return best < 0 || bestSum >= FarAway ? fallback : best;
}

QImage PaletteReducer::reduce(const QImage &picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return indexed;
    QList<QRgb> table;
    for (QRgb entry : entries)
        table.append(entry | 0xFF000000);
    indexed.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = uchar(indexOf(in[x]));
    }
    return indexed;
}

QImage PaletteReducer::reduceForBitmap(const QImage &picture)
{
    QImage indexed = reduce(picture);
    if (indexed.isNull())
        return indexed;
    // Example: three entries give 4 bits and 16 slots. Entry 0 goes to slot 15 and entry 2 to slot
    // 13, while slots 0 to 12 stay black. A pixel of index 1 becomes 14.
    const int count = 1 << bits();
    QList<QRgb> table(count, qRgb(0, 0, 0));
    for (int i = 0; i < size(); ++i)
        table[count - 1 - i] = entries.at(i) | 0xFF000000;
    for (int y = 0; y < indexed.height(); ++y) {
        uchar *row = indexed.scanLine(y);
        for (int x = 0; x < indexed.width(); ++x)
            row[x] = uchar(count - 1 - row[x]);
    }
    indexed.setColorTable(table);
    return indexed;
}
