/*
 * Tests for writing pictures to files. PaletteReducer picks a palette depth and maps each pixel to
 * its nearest listed colour, never to the key's entry, and writeBitmap turns the result into a BMP
 * file. quantizePicture cuts a picture down to a palette and gives skipped pixels the key's index.
 * SketchFileExporter writes a whole play as BMP, JPEG or PNG, and getimage draws the same play
 * again for comparison. Qt reads each file back, and where ImageMagick's identify is installed it
 * reports what it makes of each bitmap.
 */
#include "sketchparts.h"

#include "render/bmpwriter.h"
#include "render/colorquantizer.h"
#include "render/palettereducer.h"
#include "render/playcolors.h"
#include "render/renderer.h"
#include "render/sketchfileexporter.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Black comes first, then count - 1 more colours whose red part is their position, so they stay
// distinct up to 256 entries; e.g. i = 1 gives rgb(1, 254, 37).
QList<int> firstColors(int count)
{
    QList<int> colors{Black};
    for (int i = 1; i < count; ++i)
        colors.append(rgb(i, 255 - i, (i * 37) & 0xFF));
    return colors;
}

// A play of one sequence on the given court with a player and a pass.
void addSketch(PlaySnapshot &play, int courtIndex, bool manyColors)
{
    play.data.addsequence(1, 1, false);
    PartFields court = part(PartType::Court, 0, 0);
    // The court picture is chosen by this number; the data rows use courts 0 and 3.
    court.Graphicnr = courtIndex;
    play.data.addpart(1, court);
    PartFields circle = part(QStringLiteral("Circle"), 100, 120);
    circle.Graphicnr = 5;
    play.data.addpart(1, circle);
    play.data.addpart(1, part(PartType::PassEnd, 60, 80, 200, 90));
    // These 40 circles, with the court, player and pass, push the play past sixteen colours, so a
    // bitmap of it needs 8 bits.
    if (manyColors) {
        // Players in 40 colours of their own: more than a 4-bit palette.
        for (int i = 0; i < 40; ++i) {
            // Ten circles to a row, 24 pixels apart, in four rows; e.g. i = 13 sits at (102, 224).
            PartFields extra = part(QStringLiteral("Circle"), 30 + (i % 10) * 24, 200 + (i / 10) * 24);
            extra.Graphicnr = 6 + i;
            // Each colour differs from the others; e.g. i = 39 gives rgb(205, 83, 196).
            extra.color = rgb(10 + i * 5, 200 - i * 3, 40 + i * 4);
            play.data.addpart(1, extra);
        }
    }
}

QString identify(const QString &path, const QString &format)
{
    QProcess process;
    process.start(QStringLiteral("identify"), {QStringLiteral("-format"), format, path});
    // A timeout after 30 s or a non-zero exit returns the error text, so the comparison that
    // follows fails and shows why.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// What ImageMagick makes of a bitmap: width, height, bits per pixel of its
// palette (8 for 24-bit pictures) and its class, palette or direct.
QString identifyBitmap(const QString &path)
{
    // Only the first four space-separated fields are kept, for a match against expectedBitmap.
    return identify(path, QStringLiteral("%w %h %z %r")).section(u' ', 0, 3);
}

QString expectedBitmap(int width, int height, int bits)
{
    // For example, (289, 361, 4) gives "289 361 4 PseudoClass" and (5, 7, 24) gives "5 7 8
    // DirectClass".
    return QStringLiteral("%1 %2 %3 %4").arg(width).arg(height).arg(bits == 24 ? 8 : bits)
        .arg(bits == 24 ? QStringLiteral("DirectClass") : QStringLiteral("PseudoClass"));
}

} // namespace

class TestPictureFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paletteBits_data();
    void paletteBits();
    void nearestColor_data();
    void nearestColor();
    void bitmapLayout();
    void bitmapReadBack_data();
    void bitmapReadBack();
    void quantizer_data();
    void quantizer();
    void sketchFiles_data();
    void sketchFiles();
};

void TestPictureFiles::paletteBits_data()
{
    QTest::addColumn<int>("colors");
    QTest::addColumn<bool>("key");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("fits");

    // The key takes an entry of its own after the listed colours, so 15 colours and the key fill
    // sixteen entries, while 16 and the key need 8 bits.
    QTest::newRow("15 and the key: 4 bits") << 15 << true << 4 << true;
    QTest::newRow("16 and the key: 8 bits") << 16 << true << 8 << true;
    QTest::newRow("16 without key: 4 bits") << 16 << false << 4 << true;
    QTest::newRow("17 without key: 8 bits") << 17 << false << 8 << true;
    QTest::newRow("255 and the key fit") << 255 << true << 8 << true;
    // 256 colours and the key make 257 entries, more than 8 bits hold; bits still reports 8 and
    // fits reports false.
    QTest::newRow("256 and the key do not") << 256 << true << 8 << false;
    QTest::newRow("256 without key fit") << 256 << false << 8 << true;
}

void TestPictureFiles::paletteBits()
{
    QFETCH(int, colors);
    QFETCH(bool, key);
    QFETCH(int, bits);
    QFETCH(bool, fits);
    // -1 stands for no key; with a key, keyIndex equals the number of listed colours, so the key
    // sits just after them.
    const PaletteReducer reducer(firstColors(colors), key ? rgb(255, 127, 0) : -1);
    QCOMPARE(reducer.bits(), bits);
    QCOMPARE(reducer.fits(), fits);
    QCOMPARE(reducer.keyIndex(), key ? colors : -1);
}

void TestPictureFiles::nearestColor_data()
{
    QTest::addColumn<QList<int>>("colors");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<int>("expected");

    const QList<int> court{Black, White, rgb(24, 173, 247), Red, Yellow};
    QTest::newRow("exact") << court << -1 << rgb(24, 173, 247) << rgb(24, 173, 247);
    QTest::newRow("nearest") << court << -1 << rgb(250, 10, 10) << Red;
    // 110 is 10 away from both 100 and 120, and the later entry wins.
    QTest::newRow("tie goes to the later colour")
        << QList<int>{Black, rgb(100, 0, 0), rgb(120, 0, 0)} << -1 << rgb(110, 0, 0) << rgb(120, 0, 0);
    QTest::newRow("far from all: black")
        << QList<int>{Black, White, Red} << -1 << rgb(0, 140, 140) << Black;
    // The pixel has exactly the key's colour, yet the nearest other entry, Red, is returned.
    QTest::newRow("never the key, even its own colour")
        << court << rgb(255, 127, 0) << rgb(255, 127, 0) << Red;
    // The key lies nearer to the pixel than either listed colour, but it is skipped and Black
    // comes back.
    QTest::newRow("far from all with the key: black, not the key")
        << QList<int>{White, Black} << rgb(0, 150, 150) << rgb(0, 160, 160) << Black;
    // Sixteen entries with the key: the fallback is black, never the
    // entry the key takes.
    QList<int> fifteen = firstColors(15);
    // Fifteen colours and the key fill all sixteen 4-bit entries.
    QTest::newRow("full 4-bit palette, far pixel") << fifteen << rgb(255, 127, 0) << rgb(255, 0, 255) << Black;
}

void TestPictureFiles::nearestColor()
{
    QFETCH(QList<int>, colors);
    QFETCH(int, key);
    QFETCH(int, pixel);
    QFETCH(int, expected);
    PaletteReducer reducer(colors, key);
    // indexOf takes a QRgb, so the packed test colour is converted first.
    const int index = reducer.indexOf(toQRgb(pixel));
    QVERIFY(index != reducer.keyIndex());
    QCOMPARE(fromQRgb(reducer.palette().at(index)), expected);
    // The cache gives the same answer the second time.
    QCOMPARE(reducer.indexOf(toQRgb(pixel)), index);
}

// A bitmap keeps the listed colours from its last entry downwards, black
// below them.
void TestPictureFiles::bitmapLayout()
{
    // Three colours fit 4 bits, so the indexed picture has sixteen entries.
    PaletteReducer reducer({Black, White, Red});
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    picture.setPixel(2, 0, qRgb(0, 0, 0));
    const QImage indexed = reducer.reduceForBitmap(picture);
    QCOMPARE(indexed.colorCount(), 16);
    // Black, the first listed colour, takes the last entry; White and Red follow downwards at 14
    // and 13, and entry 0 is black filler.
    QCOMPARE(indexed.color(15) & RGB_MASK, qRgb(0, 0, 0) & RGB_MASK);
    QCOMPARE(indexed.color(14) & RGB_MASK, qRgb(255, 255, 255) & RGB_MASK);
    QCOMPARE(indexed.color(13) & RGB_MASK, qRgb(255, 0, 0) & RGB_MASK);
    QCOMPARE(indexed.color(0) & RGB_MASK, qRgb(0, 0, 0) & RGB_MASK);
    QCOMPARE(indexed.pixelIndex(0, 0), 13);
    QCOMPARE(indexed.pixelIndex(1, 0), 14);
    QCOMPARE(indexed.pixelIndex(2, 0), 15);
}

void TestPictureFiles::bitmapReadBack_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("width");
    // The widths make rows that need padding to four bytes; e.g. 5 pixels at 24 bits are 15 bytes,
    // padded to 16.
    for (int bits : {4, 8, 24}) {
        for (int width : {1, 3, 5, 289})
            QTest::addRow("%d bits, %d wide", bits, width) << bits << width;
    }
}

// Qt's reader and ImageMagick read back what the writer wrote: the size,
// the depth and every pixel, for widths that need row padding.
void TestPictureFiles::bitmapReadBack()
{
    QFETCH(int, bits);
    QFETCH(int, width);
    const int height = 7;
    // 4 bits hold sixteen colours; 8 and 24 bits are tested with 200.
    const QList<int> colors = firstColors(bits == 4 ? 16 : 200);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, toQRgb(colors[(x * 7 + y * 3) % colors.size()]));
    }
    QImage written = picture;
    // A 24-bit bitmap is written from the RGB32 picture as it is; palette depths first get an
    // indexed picture.
    if (bits != 24) {
        PaletteReducer reducer(colors);
        written = reducer.reduceForBitmap(picture);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(writeBitmap(buffer, written, bits));
    const QByteArray bytes = buffer.data();
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    // Offset 28 of a BMP header holds the bits per pixel.
    QCOMPARE(int(uchar(bytes.at(28))), bits);
    // Rows are rounded up to whole 32-bit words; e.g. 289 pixels at 4 bits are 1156 bits, 37
    // words, 148 bytes.
    const qint64 rowBytes = ((qint64(width) * bits + 31) / 32) * 4;
    // A palette has 2^bits entries of four bytes: 64 bytes for 4 bits, 1024 for 8, and none for
    // 24.
    const qint64 paletteBytes = bits == 24 ? 0 : 4 << bits;
    QCOMPARE(bytes.size(), 54 + paletteBytes + rowBytes * height);

    const QImage read = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(read.size(), picture.size());
    // Every pixel is one of the listed colours, so the read-back picture must match exactly.
    QCOMPARE(read, picture);

    // The Qt checks above have already passed when the test is skipped here.
    if (QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty())
        QSKIP("ImageMagick's identify is not installed");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(identifyBitmap(path), expectedBitmap(width, height, bits));
}

void TestPictureFiles::quantizer_data()
{
    QTest::addColumn<int>("distinct");
    QTest::addColumn<bool>("dithered");
    QTest::newRow("few colours: kept exactly") << 40 << false;
    QTest::newRow("255 colours: kept exactly") << 255 << false;
    // 256 distinct colours are more than the 255 the palette may hold, so the picture comes back
    // dithered.
    QTest::newRow("256 colours: 255 and the key") << 256 << true;
    QTest::newRow("a gradient") << 5000 << true;
}

// At most 255 colours come back, the skipped pixels carry the key's index
// and no kept pixel does.
void TestPictureFiles::quantizer()
{
    QFETCH(int, distinct);
    QFETCH(bool, dithered);
    QImage picture(100, 60, QImage::Format_RGB32);
    for (int i = 0; i < 6000; ++i) {
        const int c = i % distinct;
        picture.setPixel(i % 100, i / 100, qRgb(c % 256, (c / 256) * 16, 255 - c % 256));
    }
    // One flag per pixel, row by row; every seventh pixel, from the first, is skipped.
    std::vector<uchar> keep(6000, 1);
    for (int i = 0; i < 6000; i += 7)
        keep[size_t(i)] = 0;
    // The checks below expect at most 255 palette entries, and index 255 on every skipped pixel.
    const QuantizedPicture result = quantizePicture(picture, picture.rect(), keep.data(), 255, 255);
    QVERIFY(result.palette.size() <= 255);
    QCOMPARE(result.dithered, dithered);
    for (size_t i = 0; i < keep.size(); ++i) {
        if (keep[i])
            QVERIFY(result.indices[i] < result.palette.size());
        else
            QCOMPARE(int(result.indices[i]), 255);
    }
    // Without dithering, each kept pixel's palette entry must equal its source colour.
    if (!dithered) {
        for (size_t i = 0; i < keep.size(); ++i) {
            if (keep[i])
                QCOMPARE(result.palette[result.indices[i]] & RGB_MASK,
                         picture.pixel(int(i % 100), int(i / 100)) & RGB_MASK);
        }
    }
}

void TestPictureFiles::sketchFiles_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("court");
    QTest::addColumn<bool>("manyColors");
    QTest::addColumn<int>("smoothing");
    QTest::addColumn<int>("bits"); // of a bitmap; 0 for the others
    QTest::addColumn<bool>("plugin"); // the court from a plug-in picture

    QTest::newRow("bmp 100 %, few colours: 4 bits") << QStringLiteral("bmp") << 1 << 0 << false << 0 << 4 << false;
    QTest::newRow("bmp 200 %, few colours: 4 bits") << QStringLiteral("bmp") << 2 << 0 << false << 0 << 4 << false;
    QTest::newRow("bmp, more than 16 colours: 8 bits") << QStringLiteral("bmp") << 1 << 3 << true << 0 << 8 << false;
    // Smoothing gives 24 bits even with few colours.
    QTest::newRow("bmp smoothed: 24 bits") << QStringLiteral("bmp") << 1 << 3 << false << 2 << 24 << false;
    QTest::newRow("jpeg 100 %") << QStringLiteral("jpg") << 1 << 3 << false << 0 << 0 << false;
    QTest::newRow("jpeg 200 %") << QStringLiteral("jpg") << 2 << 3 << false << 0 << 0 << false;
    QTest::newRow("png 100 %") << QStringLiteral("png") << 1 << 0 << false << 0 << 0 << false;
    QTest::newRow("png 200 %") << QStringLiteral("png") << 2 << 3 << true << 0 << 0 << false;
    // The plug-in picture's colours are not the play's, so even three of them give 24 bits.
    QTest::newRow("bmp with a plug-in court: 24 bits") << QStringLiteral("bmp") << 1 << 3 << false << 0 << 24
                                                        << true;
}

// The sketch as a file at 100 % and 200 %: its size, a bitmap's depth read
// by Qt and by ImageMagick, and the pictures as drawn (exactly for PNG and
// palette bitmaps of the sketch's own colours).
void TestPictureFiles::sketchFiles()
{
    QFETCH(QString, suffix);
    QFETCH(int, scale);
    QFETCH(int, court);
    QFETCH(bool, manyColors);
    QFETCH(int, smoothing);
    QFETCH(int, bits);
    QFETCH(bool, plugin);

    PlaySnapshot play;
    addSketch(play, court, manyColors);
    QTemporaryDir folder;
    if (plugin) {
        // A plug-in picture of three colours: few, but not the play's.
        QDir(folder.path()).mkdir(QStringLiteral("Reef1"));
        // 289 × 361 is the sketch's size at 100 %.
        QImage picture(289, 361, QImage::Format_RGB32);
        picture.fill(qRgb(10, 90, 60));
        picture.setPixel(5, 5, qRgb(200, 10, 10));
        QVERIFY(picture.save(folder.filePath(QStringLiteral("Reef1/Reef1-03-1.bmp")), "BMP"));
        // Court rows name the plug-in folder in tekst so the court is drawn from the saved
        // picture.
        for (PartRow &row : play.tables.parts) {
            if (isCourt(row.Type))
                row.tekst = QStringLiteral("Reef1");
        }
    }
    const QString path = folder.filePath(QStringLiteral("sketch.") + suffix);
    SketchFileExporter::Settings settings;
    settings.scale = scale;
    settings.smoothing = smoothing;
    // The format follows the file's suffix.
    settings.format = SketchFileExporter::formatOf(path);
    if (plugin)
        settings.programFolder = folder.path();
    SketchFileExporter exporter(play, settings);
    NoProgress progress;
    const ExportError error = exportToFile(exporter, path, progress);
    QVERIFY2(!error.failed(), qPrintable(error.message));

    QImageReader reader(path);
    const QByteArray readFormat = reader.format();
    const QImage read = reader.read();
    QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
    // The file's size is the 289 × 361 sketch times the scale.
    QCOMPARE(read.size(), QSize(289 * scale, 361 * scale));

    // The reference is drawn at the same scale, with the plug-in folder only when the file was
    // made with it.
    RenderContext context(play.data, plugin ? folder.path() : QString());
    QImage drawn;
    getimage(drawn, scale, 1, context);
    if (plugin)
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), drawn);
    if (bits) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the first 29 bytes are read, enough to reach offset 28.
        QCOMPARE(int(uchar(file.read(29).at(28))), bits);
        QCOMPARE(exporter.bitmapBits(), bits);
        // A 24-bit bitmap without the plug-in has only its depth checked, not its pixels.
        if (bits != 24)
            QCOMPARE(read.convertToFormat(QImage::Format_RGB32), drawn);
        if (!QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty())
            QCOMPARE(identifyBitmap(path), expectedBitmap(289 * scale, 361 * scale, bits));
    } else if (suffix == u"png") {
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), drawn);
    } else {
        // JPEG is lossy, so only the format read back is checked.
        QCOMPARE(readFormat, QByteArray("jpeg"));
    }
}

QTEST_MAIN(TestPictureFiles)
#include "tst_picturefiles.moc"
