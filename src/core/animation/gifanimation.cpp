/*
 * Writes a play's animation as an animated GIF through giflib. write() builds the plan, walks the
 * export pictures with ExportFrameWalk and turns each into palette indices. It uses one global
 * palette from PaletteReducer when the play's colours fit and no plug-in picture is painted;
 * otherwise each frame gets its own palette from the quantiser. With transparency, each frame
 * after the first covers only the rectangle that changed, and its unchanged pixels take the key
 * colour's index. Each frame is held in a PendingFrame until the next one arrives, because its
 * delay depends on whether it is the last, and GifWriter streams the blocks to the device, keeping
 * the first error.
 */
#include "animation/gifanimation.h"

#include "animation/animationplan.h"
#include "animation/exportframes.h"
#include "model/color.h"
#include "render/colorquantizer.h"
#include "render/palettereducer.h"
#include "render/playcolors.h"
#include "render/renderer.h"
#include "store/playsnapshot.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QImage>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The GIF89a blocks through giflib, written to a device as they are made.
// Every call reports whether giflib and the device took it; after the first
// failure nothing more is written.
class GifWriter {
public:
    // giflib hands this object back in output() for every byte it writes; a failed open records
    // giflib's error, so every later call returns false.
    explicit GifWriter(QIODevice &device) : device(device)
    {
        int error = 0;
        gif = EGifOpen(this, &GifWriter::output, &error);
        if (!gif)
            fail(error);
    }
    ~GifWriter()
    {
        // A writer dropped without finish() still closes its giflib handle; the result of that
        // close is ignored.
        if (gif) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
    }
    GifWriter(const GifWriter &) = delete;
    GifWriter &operator=(const GifWriter &) = delete;

    bool ok() const { return failure.isEmpty(); }
    const QString &message() const { return failure; }

    // The screen and, when every frame shares it, the global colour table.
    bool start(int width, int height, const QList<QRgb> &global)
    {
        if (!ok())
            return false;
        // true selects the GIF89 version, which the extension blocks written later need.
        EGifSetGifVersion(gif, true);
        ColorMapObject *map = global.isEmpty() ? nullptr : colorMap(global);
        // Colour resolution 8 and background index 0; without a global map each frame carries its
        // own.
        const int result = EGifPutScreenDesc(gif, width, height, 8, 0, map);
        if (map)
            GifFreeMapObject(map);
        return check(result);
    }

    // The NETSCAPE2.0 block: count 0 repeats for ever, n plays n + 1 times.
    bool loop(int count)
    {
        if (!ok())
            return false;
        static const char application[] = "NETSCAPE2.0";
        // Sub-block id 1, then the count low byte first: 300 gives 1, 44, 1.
        const unsigned char block[3] = {1, uchar(count & 0xFF), uchar((count >> 8) & 0xFF)};
        // The && chain stops at the first failure, which check() has already recorded.
        return check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE))
            && check(EGifPutExtensionBlock(gif, 11, application))
            && check(EGifPutExtensionBlock(gif, 3, block))
            && check(EGifPutExtensionTrailer(gif));
    }

    // One frame: its graphic control extension (delay, disposal "do not
    // dispose", see-through index or -1) and the image of its area.
    bool frame(int delay, int transparentIndex, QRect area, const QList<QRgb> &local,
               const std::vector<uchar> &indices)
    {
        if (!ok())
            return false;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        // Hundredths of a second, clamped to the 16 bits the block holds.
        control.DelayTime = std::clamp(delay, 0, 0xFFFF);
        control.TransparentColor = transparentIndex < 0 ? NO_TRANSPARENT_COLOR : transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (!check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension)))
            return false;
        ColorMapObject *map = local.isEmpty() ? nullptr : colorMap(local);
        // Not interlaced; the area's own left and top place the frame on the screen.
        const int described = EGifPutImageDesc(gif, area.left(), area.top(), area.width(),
                                               area.height(), false, map);
        if (map)
            GifFreeMapObject(map);
        if (!check(described))
            return false;
        // Each row is copied into a buffer of the writer's own because EGifPutLine takes a
        // non-const pointer.
        line.resize(size_t(area.width()));
        for (int y = 0; y < area.height(); ++y) {
            std::memcpy(line.data(), indices.data() + size_t(y) * area.width(), line.size());
            if (!check(EGifPutLine(gif, line.data(), area.width())))
                return false;
        }
        return true;
    }

    // The trailer; the file is complete only when this succeeds.
    bool finish()
    {
        // Already finished, or never opened.
        if (!gif)
            return false;
        int error = 0;
        const int result = EGifCloseFile(gif, &error);
        // Cleared so that the destructor does not close the handle a second time.
        gif = nullptr;
        // An earlier failure, such as a short write, keeps its own message over the close's error.
        if (!ok())
            return false;
        if (result == GIF_ERROR) {
            fail(error);
            return false;
        }
        return true;
    }

private:
    static int output(GifFileType *file, const GifByteType *bytes, int length)
    {
        auto *self = static_cast<GifWriter *>(file->UserData);
        const qint64 written = self->device.write(reinterpret_cast<const char *>(bytes), length);
        // A short write keeps the device's message, or a general one when it has none, and
        // returning 0 makes the giflib call fail, so check() reports that message.
        if (written != length) {
            if (self->failure.isEmpty())
                self->failure = self->device.errorString().isEmpty()
                    ? QStringLiteral("The device took only part of the animation")
                    : self->device.errorString();
            return 0;
        }
        return length;
    }

    static ColorMapObject *colorMap(const QList<QRgb> &colors)
    {
        // A GIF colour table holds a power of two entries, at least 2: 5 colours give 8, and 1
        // colour gives 2.
        int size = 2;
        while (size < colors.size())
            size *= 2;
        std::vector<GifColorType> entries(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) {
            // Unused entries repeat the last colour given.
            const QRgb color = colors.at(std::min<qsizetype>(i, colors.size() - 1));
            entries[size_t(i)] = {GifByteType(qRed(color)), GifByteType(qGreen(color)),
                                  GifByteType(qBlue(color))};
        }
        return GifMakeMapObject(size, entries.data());
    }

    bool check(int result)
    {
        // Only the first error is kept, named by the giflib handle's own error code.
        if (result == GIF_ERROR && ok())
            fail(gif ? gif->Error : 0);
        return ok();
    }

    void fail(int error)
    {
        if (failure.isEmpty()) {
            const char *text = GifErrorString(error);
            failure = text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(error);
        }
    }

    QIODevice &device;
    GifFileType *gif = nullptr;
    QString failure;
    std::vector<GifPixelType> line;
};

// A frame made and waiting for its delay, which depends on whether another
// one follows.
struct PendingFrame {
    // False until the first frame has been made; write() flushes only a present frame.
    bool present = false;
    bool sketch = false;
    QRect area;
    QList<QRgb> local;
    std::vector<uchar> indices;
    // -1 writes no see-through index.
    int transparentIndex = -1;
};

// The rectangle of the pixels that differ between two pictures of one size,
// and a byte per pixel of it: 1 where the pixel changed.
QRect changedArea(const QImage &now, const QImage &before)
{
    // Rows that are equal byte for byte are skipped with one memcmp. In a row that differs, the
    // scans from each end stop at the current left and right bounds, since only columns outside
    // them can widen the box. Rows 10 to 12 differing in columns 5 to 7 give QRect(5, 10, 3, 3).
    const int width = now.width(), height = now.height();
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(now.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        if (std::memcmp(a, b, size_t(width) * sizeof(QRgb)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        while (x < left && ((a[x] ^ b[x]) & RGB_MASK) == 0)
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (x > right && ((a[x] ^ b[x]) & RGB_MASK) == 0)
            --x;
        right = std::max(right, x);
    }
    // Nothing differs, or the differing rows differ only outside RGB_MASK: an empty rectangle.
    if (top < 0 || right < left)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

GifAnimationExporter::GifAnimationExporter(const PlaySnapshot &play, GifAnimationSettings settings)
    : play(play), settings(std::move(settings))
{
}

ExportError GifAnimationExporter::write(QIODevice &device, ExportProgress &progress)
{
    // Reset so that the frame count and timings describe this write alone.
    frames = 0;
    spent = {};
    const DataModule &data = play.data;
    if (const ExportError error = checkAnimatable(data); error.failed())
        return error;
    if (progress.cancelled())
        return ExportError::cancelled();

    const AnimationPlan plan = AnimationPlan::build(data);
    ExportFrameWalk walk(data, plan, settings.programFolder, settings.sketchFrames);
    const int total = walk.count();

    // The colours: the play's own list with a key colour the play does not
    // use; a court painted from a plug-in picture anywhere, or more colours
    // than a palette holds, sends every frame through the quantiser.
    const RenderContext context(data, settings.programFolder);
    const QList<int> colors = playColorList(context);
    key = transparentKeyColor(colors);
    PaletteReducer reducer(colors, settings.transparent ? key : -1);
    // A plug-in court picture has colours of its own that the play's list does not cover.
    reduced = reducer.fits() && !walk.pluginPictures();
    // 8 bits for the quantised frames, whose palettes hold up to 256 entries.
    bits = reduced ? reducer.bits() : 8;
    const bool transparent = settings.transparent;

    GifWriter gif(device);
    const QSize size(SketchWidth, SketchHeight);
    QList<QRgb> global;
    if (reduced)
        global = reducer.palette(); // padded to 2^n entries with its last, the key
    if (!gif.start(size.width(), size.height(), global))
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the animation: %1").arg(gif.message())};
    // loops 1 writes no block and plays once; 0 or less repeats for ever; n is stored as n - 1
    // repeats, capped at 0xFFFF, so 3 writes 2.
    if (settings.loops != 1 && !gif.loop(settings.loops <= 0 ? 0 : std::min(settings.loops - 1, 0xFFFF)))
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the animation: %1").arg(gif.message())};

    const FrameDelays &delays = settings.delays;
    PendingFrame pending;
    int index = 0;
    const auto flush = [&](bool last) {
        QElapsedTimer timer;
        timer.start();
        // A frame that is not last gets count total + 1, so its index can never equal count - 1
        // and take the last delay. With total 40, frame 39 not last gets count 41. The last frame
        // gets count index + 1 and with it the last delay.
        const int delay = delays.of(index, last ? index + 1 : total + 1, pending.sketch);
        const bool ok = gif.frame(delay, pending.transparentIndex, pending.area, pending.local, pending.indices);
        spent.encode += timer.nsecsElapsed();
        ++index;
        return ok;
    };

    QImage previous;
    std::vector<uchar> keep;
    QElapsedTimer timer;
    for (;;) {
        if (progress.cancelled())
            return ExportError::cancelled();
        timer.start();
        const bool more = walk.next();
        spent.render += timer.nsecsElapsed();
        if (!more)
            break;
        const QImage &image = walk.image();

        // What changed since the previous frame; the rest shows through.
        timer.start();
        QRect area = image.rect();
        bool partly = false;
        // The first frame, and every frame without transparency, is written whole.
        if (transparent && !previous.isNull()) {
            area = changedArea(image, previous);
            if (area.isEmpty())
                area = QRect(0, 0, 1, 1); // nothing changed: one see-through pixel
            partly = true;
            // keep is 1 where the pixel changed; the other pixels take the key index, so the
            // previous frame (never disposed) shows through.
            keep.assign(size_t(area.width()) * size_t(area.height()), 1);
            for (int y = 0; y < area.height(); ++y) {
                const auto *a = reinterpret_cast<const QRgb *>(image.constScanLine(area.top() + y)) + area.left();
                const auto *b = reinterpret_cast<const QRgb *>(previous.constScanLine(area.top() + y)) + area.left();
                uchar *k = keep.data() + size_t(y) * area.width();
                for (int x = 0; x < area.width(); ++x)
                    k[x] = ((a[x] ^ b[x]) & RGB_MASK) != 0;
            }
        }
        spent.compare += timer.nsecsElapsed();

        // The frame's indices.
        timer.start();
        PendingFrame made;
        made.present = true;
        made.sketch = walk.sketchFrame();
        made.area = area;
        made.indices.resize(size_t(area.width()) * size_t(area.height()));
        // One shared palette: each pixel's index comes from the reducer, and the key index marks
        // the see-through pixels.
        if (reduced) {
            made.transparentIndex = transparent ? reducer.keyIndex() : -1;
            for (int y = 0; y < area.height(); ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(area.top() + y)) + area.left();
                uchar *out = made.indices.data() + size_t(y) * area.width();
                const uchar *k = partly ? keep.data() + size_t(y) * area.width() : nullptr;
                for (int x = 0; x < area.width(); ++x)
                    out[x] = k && !k[x] ? uchar(reducer.keyIndex()) : uchar(reducer.indexOf(row[x]));
            }
        } else {
            // 255 colours and the key, or all 256 without see-through pixels.
            const int colorsWanted = transparent ? 255 : 256;
            QuantizedPicture quantized =
                quantizePicture(image, area, partly ? keep.data() : nullptr, colorsWanted, 0);
            made.local = quantized.palette;
            if (transparent) {
                // The key takes the index after the quantised colours: 255 when the quantiser
                // gives 255 colours.
                made.transparentIndex = int(made.local.size());
                made.local.append(toQRgb(key));
                if (partly) {
                    for (size_t i = 0; i < keep.size(); ++i) {
                        if (!keep[i])
                            quantized.indices[i] = uchar(made.transparentIndex);
                    }
                }
            }
            made.indices = std::move(quantized.indices);
        }
        spent.reduce += timer.nsecsElapsed();

        // The frame held back is written only now that another has come, so it cannot be the last.
        if (pending.present && !flush(false))
            return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the animation: %1").arg(gif.message())};
        pending = std::move(made);
        // A copy, because the walk replaces its image with the next picture.
        if (transparent)
            previous = image.copy();
        ++frames;
        progress.advance(frames, total);
    }
    // A walk that ended before total with a null image could not draw a picture; stopping after
    // all total pictures is a normal end.
    if (walk.image().isNull() && frames < total)
        return {ExportError::Kind::Failed, QStringLiteral("Cannot make a picture of 289 x 361 pixels")};
    // The frame still held is the last one and takes the last delay.
    if (pending.present && !flush(true))
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the animation: %1").arg(gif.message())};
    QElapsedTimer closing;
    closing.start();
    // Writing the trailer counts as encoding time.
    const bool finished = gif.finish();
    spent.encode += closing.nsecsElapsed();
    if (!finished)
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the animation: %1").arg(gif.message())};
    return {};
}
