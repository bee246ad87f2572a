/*
 * Decodes a GIF held in memory with giflib and copies what it finds into plain Qt values for tests
 * to inspect. decodeGif feeds the bytes to giflib through a read callback and lets DGifSlurp load
 * every frame. It then fills one DecodedGif with the screen size, the global palette, each frame's
 * area, palette, raw indices and control-block values, and the NETSCAPE2.0 loop data. screenAfter
 * composes those frames onto one picture, so a test can compare what a viewer would show. ok is
 * set only when the whole decode went through; otherwise error holds giflib's message.
 */
#pragma once

// Reads a GIF with giflib's own decoder (DGifSlurp), to check what the
// program writes against a real reader.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

struct DecodedGif {
    struct Frame {
        QRect area;
        QList<QRgb> colors; // the local table, else the global one
        bool local = false;
        QByteArray indices;
        bool control = false; // a graphic control extension came with it
        int delay = 0;
        // Delay 0 and disposal -1 stay as they are when no graphic control block could be read for
        // the frame.
        int disposal = -1;
        int transparent = NO_TRANSPARENT_COLOR;
    };

    bool ok = false;
    QString error;
    QByteArray version; // "GIF89a"
    int width = 0, height = 0;
    QList<QRgb> global;
    QList<Frame> frames;
    int loopCount = -1; // the NETSCAPE2.0 count; -1: no such block
    // Counts every NETSCAPE2.0 block met, including those whose data sub-block holds no loop
    // count, so a test can see a block written twice.
    int loopBlocks = 0;

    // The screen after frame `upTo` is drawn over the frames before it,
    // nothing disposed, see-through pixels leaving what was there (black at
    // the start).
    QImage screenAfter(int upTo) const
    {
        QImage screen(width, height, QImage::Format_RGB32);
        screen.fill(Qt::black);
        for (int i = 0; i <= upTo && i < frames.size(); ++i) {
            const Frame &frame = frames.at(i);
            for (int y = 0; y < frame.area.height(); ++y) {
                for (int x = 0; x < frame.area.width(); ++x) {
                    // Indices run row by row with the frame's own width: in an area 4 wide, x=1
                    // and y=2 read byte 9 and draw at left+1, top+2. The uchar cast keeps an index
                    // such as 200 from turning negative.
                    const int index = uchar(frame.indices.at(y * frame.area.width() + x));
                    if (index == frame.transparent)
                        continue;
                    const int sx = frame.area.left() + x, sy = frame.area.top() + y;
                    // Pixels that fall outside the screen, or whose index lies past the palette,
                    // are skipped instead of drawn.
                    if (sx < width && sy < height && index < frame.colors.size())
                        screen.setPixel(sx, sy, frame.colors.at(index));
                }
            }
        }
        return screen;
    }
};

// A null map gives an empty list, and screenAfter then draws no colour for any index of that
// frame.
inline QList<QRgb> gifColors(const ColorMapObject *map)
{
    QList<QRgb> colors;
    if (map) {
        for (int i = 0; i < map->ColorCount; ++i)
            colors.append(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    }
    return colors;
}

inline DecodedGif decodeGif(const QByteArray &bytes)
{
    struct Input {
        const QByteArray &bytes;
        qsizetype at = 0;
    } input{bytes};
    // Copies at most what is left after position at and moves at on: with 100 bytes, at=96 and a
    // request for 10, only 4 are copied and returned.
    const auto read = [](GifFileType *file, GifByteType *into, int length) -> int {
        auto *in = static_cast<Input *>(file->UserData);
        const int n = int(std::min<qsizetype>(length, in->bytes.size() - in->at));
        std::memcpy(into, in->bytes.constData() + in->at, size_t(n));
        in->at += n;
        return n;
    };
    DecodedGif decoded;
    // Taken straight from the first six bytes, whatever giflib makes of the rest.
    decoded.version = bytes.left(6);
    int error = 0;
    GifFileType *gif = DGifOpen(&input, read, &error);
    if (!gif) {
        decoded.error = QString::fromLatin1(GifErrorString(error));
        return decoded;
    }
    // The open handle is closed before returning; error is reused only as the close's out
    // parameter.
    if (DGifSlurp(gif) != GIF_OK) {
        decoded.error = QString::fromLatin1(GifErrorString(gif->Error));
        DGifCloseFile(gif, &error);
        return decoded;
    }
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    decoded.global = gifColors(gif->SColorMap);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        DecodedGif::Frame frame;
        frame.area = QRect(image.ImageDesc.Left, image.ImageDesc.Top, image.ImageDesc.Width, image.ImageDesc.Height);
        frame.local = image.ImageDesc.ColorMap != nullptr;
        frame.colors = frame.local ? gifColors(image.ImageDesc.ColorMap) : decoded.global;
        // One index byte per pixel; the length is computed in qsizetype so that Width*Height
        // cannot overflow int.
        frame.indices = QByteArray(reinterpret_cast<const char *>(image.RasterBits),
                                   qsizetype(image.ImageDesc.Width) * image.ImageDesc.Height);
        GraphicsControlBlock control{};
        // Delay, disposal and transparent are copied only when giflib reports success. control
        // separately records whether a graphics control block is among the frame's extension
        // blocks.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            for (int e = 0; e < image.ExtensionBlockCount; ++e)
                frame.control |= image.ExtensionBlocks[e].Function == GRAPHICS_EXT_FUNC_CODE;
            frame.delay = control.DelayTime;
            frame.disposal = control.DisposalMode;
            frame.transparent = control.TransparentColor;
        }
        // Stops one block short of the end, because the loop data is read from the block after the
        // NETSCAPE2.0 identifier. Data bytes 1, 0x05, 0x01 give 5 | 1<<8 = 261; another first byte
        // or another length is counted but leaves loopCount alone.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock &block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
                && std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock &data = image.ExtensionBlocks[e + 1];
                ++decoded.loopBlocks;
                if (data.ByteCount == 3 && data.Bytes[0] == 1)
                    decoded.loopCount = data.Bytes[1] | (data.Bytes[2] << 8);
            }
        }
        decoded.frames.append(frame);
    }
    decoded.ok = true;
    DGifCloseFile(gif, &error);
    return decoded;
}
