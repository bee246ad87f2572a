#include "gifdecoding.h"
#include "swimmingplay.h"

#include "animation/animationframes.h"
#include "animation/animationplan.h"
#include "animation/exportframes.h"
#include "animation/gifanimation.h"
#include "render/palettereducer.h"
#include "render/playcolors.h"
#include "render/renderer.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray gifOf(const PlaySnapshot &play, const GifAnimationSettings &settings)
{
    GifAnimationExporter exporter(play, settings);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoProgress progress;
    const ExportError error = exporter.write(buffer, progress);
    if (error.failed())
        qWarning() << error.message;
    return error.failed() ? QByteArray() : buffer.data();
}

// Which pictures of the export are sketch frames, as the animation engine
// walks them.
QList<bool> sketchFramesOf(const PlaySnapshot &play, bool sketch)
{
    const AnimationPlan plan = AnimationPlan::build(play.data);
    QList<bool> kinds;
    AnimationPictureWalk walk(plan, sketch);
    for (AnimationPicture picture; walk.next(picture);)
        kinds.append(picture.kind == AnimationPicture::Kind::Standing);
    return kinds;
}

// The export's pictures as drawn, mapped to the play's colours (the key
// excluded, as a drawn pixel never becomes it).
QList<QImage> mappedPictures(const PlaySnapshot &play, bool sketch)
{
    const AnimationPlan plan = AnimationPlan::build(play.data);
    ExportFrameWalk walk(play.data, plan, QString(), sketch);
    const RenderContext context(play.data, QString());
    PaletteReducer reducer(playColorList(context));
    QList<QImage> pictures;
    while (walk.next())
        pictures.append(reducer.reduce(walk.image()).convertToFormat(QImage::Format_RGB32));
    return pictures;
}

// A device that takes only so many bytes.
class ShortDevice : public QIODevice {
public:
    explicit ShortDevice(qint64 room) : room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        if (length > room) {
            setErrorString(QStringLiteral("Disk full"));
            return -1;
        }
        room -= length;
        return length;
    }

private:
    qint64 room;
};

class CancelAfter : public ExportProgress {
public:
    explicit CancelAfter(int frames) : frames(frames) {}
    void advance(int done, int) override { reached = done; }
    bool cancelled() override { return reached >= frames; }
    int reached = 0;

private:
    int frames;
};

} // namespace

class TestGifAnimation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void animation_data();
    void animation();
    void delaysByPosition_data();
    void delaysByPosition();
    void keyColorIsNotAPlayColor();
    void pluginCourtInALaterSequenceIsQuantised();
    void failedWritesAreReported_data();
    void failedWritesAreReported();
    void cancelKeepsTheFile();
    void tooManySequences();
    void sketchCounter_data();
    void sketchCounter();
};

void TestGifAnimation::animation_data()
{
    QTest::addColumn<int>("sequences");
    QTest::addColumn<QList<int>>("animationOnly");
    QTest::addColumn<bool>("sketch");
    QTest::addColumn<int>("loops");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("sketchFrames"); // expected standing pictures

    QTest::newRow("three sequences, for ever") << 3 << QList<int>{} << true << 0 << true << 3;
    QTest::newRow("once: no loop block") << 3 << QList<int>{} << true << 1 << true << 3;
    QTest::newRow("three times: count 2") << 3 << QList<int>{} << true << 3 << true << 3;
    QTest::newRow("opaque") << 3 << QList<int>{} << true << 0 << false << 3;
    QTest::newRow("second animation only") << 3 << QList<int>{2} << true << 0 << true << 2;
    QTest::newRow("one sequence") << 1 << QList<int>{} << true << 5 << true << 1;
    QTest::newRow("motion only") << 3 << QList<int>{} << false << 0 << true << 1;
}

// Frame count, loop block, control extensions and the pictures of the
// first and last frame, through giflib and through Qt's GIF reader.
void TestGifAnimation::animation()
{
    QFETCH(int, sequences);
    QFETCH(QList<int>, animationOnly);
    QFETCH(bool, sketch);
    QFETCH(int, loops);
    QFETCH(bool, transparent);
    QFETCH(int, sketchFrames);

    SwimmingPlay play(sequences, animationOnly);
    GifAnimationSettings settings;
    settings.loops = loops;
    settings.transparent = transparent;
    settings.sketchFrames = sketch;
    GifAnimationExporter exporter(play.snapshot, settings);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoProgress progress;
    QVERIFY(!exporter.write(buffer, progress).failed());
    const QByteArray bytes = buffer.data();

    const QList<bool> kinds = sketchFramesOf(play.snapshot, sketch);
    QCOMPARE(kinds.count(true), sketchFrames);
    const int count = int(kinds.size());
    QCOMPARE(exporter.frameCount(), count);

    const DecodedGif gif = decodeGif(bytes);
    QVERIFY2(gif.ok, qPrintable(gif.error));
    QCOMPARE(gif.version, QByteArray("GIF89a"));
    QCOMPARE(gif.width, 289);
    QCOMPARE(gif.height, 361);
    QCOMPARE(gif.frames.size(), count);
    QCOMPARE(gif.loopBlocks, loops == 1 ? 0 : 1);
    if (loops != 1)
        QCOMPARE(gif.loopCount, loops == 0 ? 0 : loops - 1);
    for (const DecodedGif::Frame &frame : gif.frames) {
        QVERIFY(frame.control);
        QCOMPARE(frame.disposal, DISPOSE_DO_NOT);
        if (transparent) {
            QVERIFY(frame.transparent >= 0);
            QCOMPARE(int(frame.colors.value(frame.transparent) & RGB_MASK), int(toQRgb(exporter.keyColor()) & RGB_MASK));
        } else {
            QCOMPARE(frame.transparent, NO_TRANSPARENT_COLOR);
        }
    }
    if (transparent && count > 1) {
        // Later frames are mostly see-through: only what moved is drawn.
        const DecodedGif::Frame &second = gif.frames.at(1);
        QVERIFY(second.area.width() * second.area.height() < 289 * 361 / 2);
    }

    const QList<QImage> expected = mappedPictures(play.snapshot, sketch);
    QCOMPARE(expected.size(), count);
    QCOMPARE(gif.screenAfter(0), expected.first());
    QCOMPARE(gif.screenAfter(count - 1), expected.last());

    // Qt's reader: the same frames, delays in milliseconds, the loop count
    // (-1 for ever, 0 played once) and the composed pictures.
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input, "gif");
    QVERIFY(reader.canRead());
    QCOMPARE(reader.imageCount(), count);
    QCOMPARE(reader.loopCount(), loops == 0 ? -1 : loops - 1);
    QImage first, last;
    for (int i = 0; i < count; ++i) {
        QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        if (i == 0)
            first = image.convertToFormat(QImage::Format_RGB32);
        last = image.convertToFormat(QImage::Format_RGB32);
    }
    QCOMPARE(first, expected.first());
    QCOMPARE(last, expected.last());
}

void TestGifAnimation::delaysByPosition_data()
{
    QTest::addColumn<int>("sequences");
    QTest::addColumn<QList<int>>("animationOnly");
    QTest::addColumn<QList<int>>("delays"); // first, normal, sketch, last; empty: defaults

    QTest::newRow("defaults") << 3 << QList<int>{} << QList<int>{};
    QTest::newRow("chosen") << 3 << QList<int>{} << QList<int>{7, 3, 50, 900};
    QTest::newRow("one sequence") << 1 << QList<int>{} << QList<int>{};
    QTest::newRow("animation only in between") << 4 << QList<int>{2, 3} << QList<int>{20, 4, 60, 80};
}

// Each frame is shown for its delay: first and last override the sketch
// and normal delays; a single frame shows for the last delay.
void TestGifAnimation::delaysByPosition()
{
    QFETCH(int, sequences);
    QFETCH(QList<int>, animationOnly);
    QFETCH(QList<int>, delays);

    SwimmingPlay play(sequences, animationOnly);
    GifAnimationSettings settings;
    if (!delays.isEmpty()) {
        settings.delays = {delays[0], delays[1], delays[2], delays[3]};
    } else {
        QCOMPARE(settings.delays.first, 500);
        QCOMPARE(settings.delays.normal, 10);
        QCOMPARE(settings.delays.sketch, 300);
        QCOMPARE(settings.delays.last, 500);
    }
    const QByteArray bytes = gifOf(play.snapshot, settings);
    const DecodedGif gif = decodeGif(bytes);
    QVERIFY(gif.ok);
    const QList<bool> kinds = sketchFramesOf(play.snapshot, true);
    QCOMPARE(gif.frames.size(), kinds.size());
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input, "gif");
    for (int i = 0; i < kinds.size(); ++i) {
        int want = kinds[i] ? settings.delays.sketch : settings.delays.normal;
        if (i == 0)
            want = settings.delays.first;
        if (i == kinds.size() - 1)
            want = settings.delays.last;
        QCOMPARE(gif.frames[i].delay, want);
        // Qt tells a frame's delay once it has read the frame.
        QVERIFY(!reader.read().isNull());
        QCOMPARE(reader.nextImageDelay(), want * 10);
    }
    if (sequences == 1)
        QCOMPARE(gif.frames.size(), 1);
}

// A player in the usual key orange: the key moves to a colour the play
// does not use, and the player stays visible.
void TestGifAnimation::keyColorIsNotAPlayColor()
{
    const int orange = rgb(255, 127, 0);
    SwimmingPlay play(2, {}, orange);
    const RenderContext context(play.data, QString());
    QVERIFY(playColorList(context).contains(orange));

    GifAnimationSettings settings;
    GifAnimationExporter exporter(play.snapshot, settings);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoProgress progress;
    QVERIFY(!exporter.write(buffer, progress).failed());
    QVERIFY(exporter.keyColor() != orange);
    QVERIFY(!playColorList(context).contains(exporter.keyColor()));

    const DecodedGif gif = decodeGif(buffer.data());
    QVERIFY(gif.ok);
    const QImage first = gif.screenAfter(0);
    int orangePixels = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            orangePixels += (first.pixel(x, y) & RGB_MASK) == (toQRgb(orange) & RGB_MASK);
    }
    QVERIFY(orangePixels > 20);
    // Every frame's see-through entry is the key, never orange.
    for (const DecodedGif::Frame &frame : gif.frames)
        QCOMPARE(frame.colors.value(frame.transparent) & RGB_MASK, toQRgb(exporter.keyColor()) & RGB_MASK);
}

// A plug-in court picture only in the second sequence still sends every
// frame through the quantiser (its colours are not the play's), and a
// frame of many colours keeps its see-through entry free: 255 colours and
// the key.
void TestGifAnimation::pluginCourtInALaterSequenceIsQuantised()
{
    QTemporaryDir program;
    QVERIFY(program.isValid());
    QDir(program.path()).mkdir(QStringLiteral("Lake1"));
    QImage gradient(289, 361, QImage::Format_RGB32);
    for (int y = 0; y < 361; ++y) {
        for (int x = 0; x < 289; ++x)
            gradient.setPixel(x, y, qRgb(x % 256, (y * 5) % 256, (x + y) % 256));
    }
    QVERIFY(gradient.save(program.filePath(QStringLiteral("Lake1/Lake1-03-1.bmp")), "BMP"));

    SwimmingPlay play(3);
    for (PartRow &row : play.data.tables().parts) {
        if (row.Drawingnr == 2 && isCourt(row.Type))
            row.tekst = QStringLiteral("Lake1");
    }
    GifAnimationSettings settings;
    settings.programFolder = program.path();
    GifAnimationExporter exporter(play.snapshot, settings);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoProgress progress;
    QVERIFY(!exporter.write(buffer, progress).failed());
    QVERIFY(!exporter.reducedToPlayColors());

    // Without the plug-in folder the same play is reduced to its colours.
    GifAnimationSettings plain;
    GifAnimationExporter reducedExporter(play.snapshot, plain);
    QBuffer reducedBuffer;
    reducedBuffer.open(QIODevice::WriteOnly);
    QVERIFY(!reducedExporter.write(reducedBuffer, progress).failed());
    QVERIFY(reducedExporter.reducedToPlayColors());

    const DecodedGif gif = decodeGif(buffer.data());
    QVERIFY(gif.ok);
    bool sawFullTable = false;
    for (const DecodedGif::Frame &frame : gif.frames) {
        QVERIFY(frame.local);
        QVERIFY(frame.transparent >= 0);
        QCOMPARE(frame.colors.value(frame.transparent) & RGB_MASK, toQRgb(exporter.keyColor()) & RGB_MASK);
        sawFullTable |= frame.colors.size() == 256 && frame.transparent == 255;
    }
    QVERIFY(sawFullTable);

    // The first frame after the plug-in court comes in: every pixel of it
    // drawn (its court changed everywhere), none see-through, and the
    // dithered picture close to the drawn one.
    const AnimationPlan plan = AnimationPlan::build(play.data);
    ExportFrameWalk walk(play.data, plan, program.path(), true);
    int index = 0;
    QImage drawn;
    while (walk.next()) {
        if (walk.sequence() == 2) {
            drawn = walk.image();
            break;
        }
        ++index;
    }
    QVERIFY(!drawn.isNull());
    const DecodedGif::Frame &frame = gif.frames.at(index);
    int opaque = 0;
    for (char i : frame.indices)
        opaque += uchar(i) != frame.transparent;
    QVERIFY(opaque > frame.indices.size() * 9 / 10);
    // Dithering spreads each pixel's error over its neighbours: the mean
    // colour of every 4 x 4 block stays close to the drawn one.
    const QImage shown = gif.screenAfter(index);
    double worst = 0, total = 0;
    int blocks = 0;
    for (int by = 0; by + 4 <= 361; by += 4) {
        for (int bx = 0; bx + 4 <= 289; bx += 4) {
            int sums[2][3] = {};
            for (int y = by; y < by + 4; ++y) {
                for (int x = bx; x < bx + 4; ++x) {
                    const QRgb a = shown.pixel(x, y), b = drawn.pixel(x, y);
                    sums[0][0] += qRed(a), sums[0][1] += qGreen(a), sums[0][2] += qBlue(a);
                    sums[1][0] += qRed(b), sums[1][1] += qGreen(b), sums[1][2] += qBlue(b);
                }
            }
            double error = 0;
            for (int c = 0; c < 3; ++c)
                error += qAbs(sums[0][c] - sums[1][c]) / 16.0;
            worst = std::max(worst, error / 3);
            total += error / 3;
            ++blocks;
        }
    }
    const double mean = total / blocks;
    QVERIFY2(mean < 4, qPrintable(QStringLiteral("mean %1, worst %2").arg(mean).arg(worst)));
}

void TestGifAnimation::failedWritesAreReported_data()
{
    QTest::addColumn<qint64>("room");
    QTest::newRow("nothing") << qint64(0);
    QTest::newRow("header only") << qint64(10);
    QTest::newRow("first frame") << qint64(2000);
    QTest::newRow("all but the trailer") << qint64(-1); // filled in below
}

// A device that stops taking bytes, wherever, makes a CannotWrite; nothing
// reports success that did not happen.
void TestGifAnimation::failedWritesAreReported()
{
    QFETCH(qint64, room);
    SwimmingPlay play(3);
    if (room < 0)
        room = gifOf(play.snapshot, {}).size() - 1;
    GifAnimationExporter exporter(play.snapshot, {});
    ShortDevice device(room);
    NoProgress progress;
    const ExportError error = exporter.write(device, progress);
    QCOMPARE(error.kind, ExportError::Kind::CannotWrite);
    QVERIFY(!error.message.isEmpty());
}

void TestGifAnimation::cancelKeepsTheFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("play.gif"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("before");
    old.close();

    SwimmingPlay play(3);
    GifAnimationExporter exporter(play.snapshot, {});
    CancelAfter progress(2);
    const ExportError error = exportToFile(exporter, path, progress);
    QCOMPARE(error.kind, ExportError::Kind::Cancelled);
    QCOMPARE(progress.reached, 2);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("before"));
}

void TestGifAnimation::tooManySequences()
{
    SwimmingPlay play(76);
    GifAnimationExporter exporter(play.snapshot, {});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoProgress progress;
    const ExportError error = exporter.write(buffer, progress);
    QCOMPARE(error.kind, ExportError::Kind::BadRequest);
    QCOMPARE(error.message, QStringLiteral("Unable to animate more than 75 sequences"));
    QVERIFY(buffer.data().isEmpty());
}

void TestGifAnimation::sketchCounter_data()
{
    QTest::addColumn<QList<int>>("animationOnly");
    QTest::addColumn<QList<int>>("counters"); // of sequences 1, 2, 3, 4
    QTest::newRow("all real") << QList<int>{} << QList<int>{1, 2, 3, 4};
    QTest::newRow("second animation only") << QList<int>{2} << QList<int>{1, 1, 2, 3};
    QTest::newRow("first animation only") << QList<int>{1} << QList<int>{1, 2, 3, 4};
    QTest::newRow("only the first real") << QList<int>{2, 3, 4} << QList<int>{1, 1, 1, 1};
}

// The number in the corner is that of the real sequence last reached,
// counted from the first picture.
void TestGifAnimation::sketchCounter()
{
    QFETCH(QList<int>, animationOnly);
    QFETCH(QList<int>, counters);
    SwimmingPlay play(4, animationOnly);
    const AnimationPlan plan = AnimationPlan::build(play.data);
    const ExportFrameWalk walk(play.data, plan, QString(), true);
    for (int s = 1; s <= 4; ++s)
        QCOMPARE(walk.sketchCounter(s), counters[s - 1]);
}

QTEST_MAIN(TestGifAnimation)
#include "tst_gifanimation.moc"
