/*
 * Serialises a QImage as a Windows bitmap stream of 4, 8 or 24 bits per pixel. writeBitmap checks
 * the depth and the picture, works out the padded row length and the total size, and writes the
 * 14-byte file header, the 40-byte info header and the colour table as one block. It then writes
 * the pixel rows from the bottom row up, reusing one buffer for every row. put16 and put32 append
 * little-endian fields to the header buffer.
 */
#include "render/bmpwriter.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QtEndian>

namespace {

// The value is cut to its low 16 bits before the byte order is set.
void put16(QByteArray &bytes, int value)
{
    const quint16 v = qToLittleEndian(quint16(value));
    bytes.append(reinterpret_cast<const char *>(&v), 2);
}

void put32(QByteArray &bytes, qint64 value)
{
    const quint32 v = qToLittleEndian(quint32(value));
    bytes.append(reinterpret_cast<const char *>(&v), 4);
}

} // namespace

bool writeBitmap(QIODevice &device, const QImage &picture, int bits)
{
    if (picture.isNull() || (bits != 4 && bits != 8 && bits != 24))
        return false;
    // A 4-bit file has 16 colour table entries and an 8-bit file has 256; a 24-bit file has no
    // table.
    const int colors = bits == 24 ? 0 : 1 << bits;
    QImage source;
    if (bits == 24) {
        source = picture.convertToFormat(QImage::Format_RGB32);
    } else {
        // Indexed depths take the picture only as it already is: it is never converted.
        if (picture.format() != QImage::Format_Indexed8 || picture.colorCount() > colors)
            return false;
        source = picture;
    }
    const int width = source.width(), height = source.height();
    // Each row is padded to whole 4-byte units. Width 5 at 4 bits gives (20+31)/32*4 = 4 bytes;
    // width 5 at 24 bits gives (120+31)/32*4 = 16 bytes, which is 15 of pixels and 1 of padding.
    const qint64 rowBytes = ((qint64(width) * bits + 31) / 32) * 4;
    // This is the file header plus the info header plus 4 bytes per table entry, so 8 bits gives
    // 14+40+1024 = 1078.
    const qint64 headerBytes = 14 + 40 + 4 * qint64(colors);
    const qint64 fileBytes = headerBytes + rowBytes * height;
    // The size fields are 32 bits wide, so anything past the signed 32-bit maximum is refused.
    if (fileBytes > 0x7FFFFFFF)
        return false;

    QByteArray header;
    header.reserve(int(headerBytes));
    header.append("BM", 2);
    put32(header, fileBytes);
    put32(header, 0);
    put32(header, headerBytes);
    put32(header, 40);
    put32(header, width);
    put32(header, height); // positive: bottom-up rows
    put16(header, 1);
    put16(header, bits);
    put32(header, 0); // BI_RGB
    put32(header, rowBytes * height);
    put32(header, 3780); // 96 dpi
    put32(header, 3780);
    put32(header, colors);
    put32(header, 0);
    // Each entry is stored as blue, green, red and a zero byte. Entries past the picture's own
    // table are written black.
    for (int i = 0; i < colors; ++i) {
        const QRgb color = i < source.colorCount() ? source.color(i) : qRgb(0, 0, 0);
        header.append(char(qBlue(color)));
        header.append(char(qGreen(color)));
        header.append(char(qRed(color)));
        header.append(char(0));
    }
    if (device.write(header) != header.size())
        return false;

    // The buffer is cleared for every row, so the padding is zero and the 4-bit packing can OR
    // nibbles into clean bytes.
    QByteArray row(int(rowBytes), '\0');
    for (int y = height - 1; y >= 0; --y) {
        row.fill('\0');
        char *out = row.data();
        if (bits == 24) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                out[3 * x] = char(qBlue(in[x]));
                out[3 * x + 1] = char(qGreen(in[x]));
                out[3 * x + 2] = char(qRed(in[x]));
            }
        } else if (bits == 8) {
            const uchar *in = source.constScanLine(y);
            std::copy(in, in + width, out);
        } else {
            const uchar *in = source.constScanLine(y);
            for (int x = 0; x < width; ++x)
                out[x / 2] = char(out[x / 2] | ((in[x] & 0x0F) << (x % 2 == 0 ? 4 : 0)));
        }
        if (device.write(row) != row.size())
            return false;
    }
    return true;
}
