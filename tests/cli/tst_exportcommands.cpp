/*
 * Exercises quorvane-cli's export-gif, export-swf and export-image subcommands. initTestCase
 * writes one three-sequence play, Swim, as a play file (.dat) and as an exchange file (.qvb) into
 * a temporary folder that every test shares. Each test runs the command and decodes the output
 * with decodeGif, readSwf or QImageReader to check frame counts, loop counts, delays, stage size
 * and image format. The refusal tests check exit code 1 for wrong usage and 2 for a play that
 * cannot be read, and that no output file is left.
 */
#include "clirunner.h"
#include "gifdecoding.h"
#include "sketchparts.h"
#include "swfpeer.h"

#include "store/playfile/playfile.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A part of the given type at (x, y), with its Graphicnr set to number.
PartFields player(const char *type, int number, int x, int y)
{
    PartFields fields = part(QString::fromLatin1(type), x, y);
    fields.Graphicnr = number;
    return fields;
}

// A court part at the origin with its Graphicnr set to index.
PartFields court(int index)
{
    PartFields fields = part(PartType::Court, 0, 0);
    fields.Graphicnr = index;
    return fields;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing output reaches the
    // decoders as empty input instead of stopping the test here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// quorvane-cli export-gif, export-swf and export-image.
class TestExportCommands : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // folder lives as long as the test object, so the two Swim files written once in initTestCase
    // stay for every test; outputs that rows reuse are removed by the tests themselves.
    QString path(const QString &name) const { return folder.filePath(name); }

private Q_SLOTS:
    // Three sequences: a player swims 40 units and the ball 40 across in
    // the first step; the second is animation only; the third is real.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        PlaySnapshot play;
        DataModule &data = play.data;
        data.addsequence(1, 1, false);
        data.addsequence(2, 2, true);
        data.addsequence(3, 3, false);
        for (const PartFields &fields : {court(3), player("Circle", 4, 100, 100), player("Ballf", 0, 120, 100)})
            data.addpart(1, fields);
        for (const PartFields &fields : {court(3), player("Circle", 4, 100, 140), player("Ballf", 0, 160, 100)})
            data.addpart(2, fields);
        PartFields swim = part(PartType::LoopEnd, 110, 160, 110, 250);
        for (const PartFields &fields : {court(3), player("Circle", 4, 100, 150), player("Ballf", 0, 160, 110), swim})
            data.addpart(3, fields);
        PlayRow header;
        header.Type = QStringLiteral("Drill");
        // Both QFile objects close, and so flush, when initTestCase returns, before any test reads
        // the files.
        QFile playFile(path(QStringLiteral("Swim.dat"))), exchange(path(QStringLiteral("Swim.qvb")));
        QVERIFY(playFile.open(QIODevice::WriteOnly));
        // The play file carries a fixed timestamp string and the exchange file none; export must
        // give the same frames for both, as the paired rows check.
        QVERIFY(PlayFile::write(playFile, data, header, "Attack", "Swim", "1-1-2024 12:00:00"));
        QVERIFY(exchange.open(QIODevice::WriteOnly));
        QVERIFY(ExchangeFile::write(exchange, data, header, "Attack", "Swim"));
    }

    void exportGif_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("loopCount");    // giflib's view; -1 no block

        // Sequence 1 standing, frames 2..8 of the first step and 2..2 of
        // the second; with --sketch sequence 3 standing too.
        QTest::newRow("play file") << QStringLiteral("Swim.dat") << QStringList{} << 9 << 0;
        QTest::newRow("exchange file") << QStringLiteral("Swim.qvb") << QStringList{} << 9 << 0;
        QTest::newRow("sketch") << QStringLiteral("Swim.dat") << QStringList{"--sketch"} << 10 << 0;
        // The default and "forever" both store a loop count of 0. "--loop N" is stored as N-1, so
        // 4 becomes 3, and 1 leaves the block out, which decodeGif reports as -1.
        QTest::newRow("forever") << QStringLiteral("Swim.dat") << QStringList{"--loop", "forever"} << 9 << 0;
        QTest::newRow("once") << QStringLiteral("Swim.dat") << QStringList{"--loop", "1"} << 9 << -1;
        QTest::newRow("four times") << QStringLiteral("Swim.dat") << QStringList{"--loop", "4", "--sketch"} << 10 << 3;
    }

    void exportGif()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, options);
        QFETCH(int, frames);
        QFETCH(int, loopCount);

        const QString out = path(QStringLiteral("out.gif"));
        // Every row writes out.gif, so the previous row's file is removed first, so it cannot pass
        // for this row's.
        QFile::remove(out);
        const CliResult result = runCli(QStringList{"export-gif", path(input), "-o", out} + options);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.text(), QString::number(frames) + u'\n');
        const QByteArray bytes = readAll(out);
        const DecodedGif gif = decodeGif(bytes);
        QVERIFY2(gif.ok, qPrintable(gif.error));
        QCOMPARE(gif.frames.size(), frames);
        QCOMPARE(gif.loopCount, loopCount);
        QCOMPARE(gif.frames.first().delay, 500);
        QCOMPARE(gif.frames.last().delay, 500);
        // Every picture between the first and the last has a delay of 10, a fiftieth of the 500 on
        // the two end pictures.
        for (int i = 1; i + 1 < frames; ++i)
            QCOMPARE(gif.frames[i].delay, 10);

        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        // Qt's own GIF reader must agree on the frame count, and the picture is 289 by 361 pixels.
        QCOMPARE(reader.imageCount(), frames);
        QCOMPARE(reader.size(), QSize(289, 361));
    }

    void exportSwf_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("height"); // of the stage, in twips

        // The pictures of export-gif, each held for its delay in tenths of
        // a second: 50 for the first and the last, 1 for a moving one.
        QTest::newRow("play file") << QStringLiteral("Swim.dat") << QStringList{} << 50 + 7 + 50 << 7220;
        // Each GIF picture becomes as many SWF frames as its delay in tenths, which at 10 frames
        // per second keeps the timing. For example, 50 + 7 + 50 is 107 frames.
        QTest::newRow("exchange file") << QStringLiteral("Swim.qvb") << QStringList{} << 50 + 7 + 50 << 7220;
        QTest::newRow("sketch") << QStringLiteral("Swim.dat") << QStringList{"--sketch"} << 50 + 8 + 50 << 7220;
        QTest::newRow("buttons") << QStringLiteral("Swim.dat") << QStringList{"--buttons", "--sketch"} << 50 + 8 + 50
                                 << 7820;
    }

    void exportSwf()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, options);
        QFETCH(int, frames);
        QFETCH(int, height);

        const QString out = path(QStringLiteral("out.swf"));
        QFile::remove(out);
        const CliResult result = runCli(QStringList{"export-swf", path(input), "-o", out} + options);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.text(), QString::number(frames) + u'\n');
        const SwfInfo info = readSwf(readAll(out));
        QVERIFY2(info.ok, qPrintable(info.error));
        QCOMPARE(info.header["frameCount"].toInt(), frames);
        QCOMPARE(info.header["frameRate"].toDouble(), 10.0);
        // SWF sizes are in twips, twenty to a pixel: 5780 is the GIF's 289-pixel width and 7220
        // its 361-pixel height. With --buttons the stage grows to 7820, 30 pixels more, for the 4
        // DefineButton2 tags.
        QCOMPARE(info.header["frameSize"].toArray(), QJsonArray({0, 5780, 0, height}));
        QCOMPARE(info.tagsNamed(QStringLiteral("DefineButton2")).size(), height == 7820 ? 4 : 0);
    }

    void exportRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("gif: no output") << QStringList{"export-gif", "Swim.dat"} << 1;
        QTest::newRow("gif: not a gif") << QStringList{"export-gif", "Swim.dat", "-o", "x.png"} << 1;
        // A loop of 0 is refused; "forever" is the way to ask for endless looping.
        QTest::newRow("gif: loop 0") << QStringList{"export-gif", "Swim.dat", "-o", "x.gif", "--loop", "0"} << 1;
        QTest::newRow("gif: loop word") << QStringList{"export-gif", "Swim.dat", "-o", "x.gif", "--loop", "often"} << 1;
        QTest::newRow("gif: loop twice")
            << QStringList{"export-gif", "Swim.dat", "-o", "x.gif", "--loop", "2", "--loop", "3"} << 1;
        QTest::newRow("gif: unknown option") << QStringList{"export-gif", "Swim.dat", "-o", "x.gif", "--fast"} << 1;
        QTest::newRow("gif: missing play") << QStringList{"export-gif", "Gone.dat", "-o", "x.gif"} << 2;
        QTest::newRow("swf: no output") << QStringList{"export-swf", "Swim.dat", "--buttons"} << 1;
        QTest::newRow("swf: not a movie") << QStringList{"export-swf", "Swim.dat", "-o", "x.gif"} << 1;
        QTest::newRow("swf: buttons twice")
            << QStringList{"export-swf", "Swim.dat", "-o", "x.swf", "--buttons", "--buttons"} << 1;
        QTest::newRow("swf: two plays") << QStringList{"export-swf", "Swim.dat", "Swim.qvb", "-o", "x.swf"} << 1;
        // --loop belongs to export-gif only, so export-swf rejects it as unknown.
        QTest::newRow("swf: unknown option") << QStringList{"export-swf", "Swim.dat", "-o", "x.swf", "--loop", "2"} << 1;
        QTest::newRow("swf: missing play") << QStringList{"export-swf", "Gone.dat", "-o", "x.swf"} << 2;
    }

    // Wrong usage is exit code 1, an unreadable play 2; no file is left.
    void exportRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        for (QString &argument : arguments) {
            // Any argument with a dot is a file name and is moved into the shared folder. Options
            // and numbers have no dot and stay as they are.
            if (argument.contains(u'.'))
                argument = path(argument);
        }
        // Removes outputs that an earlier test may have left, so the final checks see only what
        // this command wrote.
        for (const char *name : {"x.gif", "x.swf"})
            QFile::remove(path(QString::fromLatin1(name)));
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY(!result.err.isEmpty());
        QVERIFY(!QFile::exists(path(QStringLiteral("x.gif"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("x.swf"))));
    }

    void exportImage_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");

        QTest::newRow("bmp") << QStringLiteral("Swim.dat") << QStringLiteral("a.bmp") << QStringList{} << QSize(289, 361) << QByteArray("bmp");
        // A scale of 200 doubles both sides: 289×2 = 578 and 361×2 = 722.
        QTest::newRow("bmp 200") << QStringLiteral("Swim.qvb") << QStringLiteral("b.bmp") << QStringList{"--scale", "200"} << QSize(578, 722)
                                 << QByteArray("bmp");
        // QImageReader reports a .jpg file as "jpeg".
        QTest::newRow("jpg") << QStringLiteral("Swim.dat") << QStringLiteral("c.jpg") << QStringList{"--scale", "100"} << QSize(289, 361)
                             << QByteArray("jpeg");
        QTest::newRow("png 200") << QStringLiteral("Swim.dat") << QStringLiteral("d.png") << QStringList{"--scale", "200"} << QSize(578, 722)
                                 << QByteArray("png");
    }

    void exportImage()
    {
        QFETCH(QString, input);
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        const QString out = path(name);
        const CliResult result =
            runCli(QStringList{"export-image", path(input), "--sequence", "3", "-o", out} + options);
        QCOMPARE(result.exitCode, 0);
        // Unlike export-gif and export-swf, export-image prints nothing on success.
        QVERIFY(result.out.isEmpty());
        QImageReader reader(out);
        QCOMPARE(reader.format(), format); // asked before reading
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        if (format == "bmp") {
            // The sketch's own few colours: a palette picture.
            const int bits = uchar(readAll(out).at(28));
            QVERIFY2(bits == 4 || bits == 8, qPrintable(QString::number(bits)));
        }
    }

    void exportImageRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no sequence") << QStringList{"export-image", "Swim.dat", "-o", "x.png"} << 1;
        // 150 is refused as wrong usage; the successful rows use only 100 and 200.
        QTest::newRow("scale 150")
            << QStringList{"export-image", "Swim.dat", "--sequence", "1", "--scale", "150", "-o", "x.png"} << 1;
        QTest::newRow("gif") << QStringList{"export-image", "Swim.dat", "--sequence", "1", "-o", "x.gif"} << 1;
        // The play has three sequences, so 4 is a runtime failure with exit code 2, not wrong
        // usage.
        QTest::newRow("no such sequence")
            << QStringList{"export-image", "Swim.dat", "--sequence", "4", "-o", "x.png"} << 2;
        QTest::newRow("missing play") << QStringList{"export-image", "Gone.dat", "--sequence", "1", "-o", "x.png"} << 2;
    }

    void exportImageRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        for (QString &argument : arguments) {
            if (argument.contains(u'.'))
                argument = path(argument);
        }
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY(!result.err.isEmpty());
        QVERIFY(!QFile::exists(path(QStringLiteral("x.png"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("x.gif"))));
    }
};

// Unlike the other two files, this one uses QTEST_MAIN, which creates a GUI application object
// when Qt GUI is linked, as the image export and reading here use QImage.
QTEST_MAIN(TestExportCommands)
#include "tst_exportcommands.moc"
