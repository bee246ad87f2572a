/*
 * Builds a three-sequence play in memory, saves it both as a play file and as an exchange file,
 * and runs quorvane-cli frames on each. The expected pictures are drawn in-process by the same
 * animation code (AnimationPlan, AnimationPainter, animationPictures) from the same data, so every
 * written PNG is compared pixel for pixel. The tests also check the numbered file names, the
 * picture size at a zoom, and that writing into a folder that already holds files works. Each
 * failure row must exit with 1 or 2, print only to the error output and write no frame.
 */
#include "sketchparts.h"
#include "clirunner.h"
#include "animation/animationframes.h"
#include "animation/animationpainter.h"
#include "animation/animationplan.h"
#include "store/playfile/playfile.h"
#include "store/playsnapshot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A part of the named type at x, y, with number stored in Graphicnr.
PartFields player(const char *type, int number, int x, int y)
{
    PartFields fields = part(QString::fromLatin1(type), x, y);
    fields.Graphicnr = number;
    return fields;
}

// A court part at the origin, with the court index stored in Graphicnr.
PartFields court(int index)
{
    PartFields fields = part(PartType::Court, 0, 0);
    fields.Graphicnr = index;
    return fields;
}

} // namespace

// quorvane-cli frames: every picture of the animation, as PNG files.
class TestFrames : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Set by initTestCase and reused by writesIntoAnExistingFolder.
    QString playPath;
    QString exchangePath;
    PlaySnapshot play;

    QString path(const QString &name) const { return folder.filePath(name); }

    // The pictures the engine draws for the play, in the order shown.
    QList<QImage> expectedPictures(bool sketch, double zoom)
    {
        // The plan comes from play.data, the data written to both files, so the command line
        // program should draw the same pictures.
        const AnimationPlan plan = AnimationPlan::build(play.data);
        AnimationPainter painter(play.data, plan, QString());
        painter.setZoom(zoom);
        QList<QImage> pictures;
        for (const AnimationPicture &picture : animationPictures(plan, sketch))
            pictures.append(painter.paint(picture).copy());
        return pictures;
    }

private Q_SLOTS:
    // Three sequences: a player swims 40 units and a ball is passed in the
    // first step; the second sequence is animation only; in the last a
    // swim line is drawn.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        DataModule &data = play.data;
        // Sequence 2 is the only one added with true as the last argument.
        data.addsequence(1, 1, false);
        data.addsequence(2, 2, true);
        data.addsequence(3, 3, false);
        // Sequence 1: court 3, player 4 at (100,100) and the ball at (120,100).
        for (const PartFields &fields : {court(3), player("Circle", 4, 100, 100), player("Ballf", 0, 120, 100)})
            data.addpart(1, fields);
        // Sequence 2 moves the player from y 100 to 140 and the ball from x 120 to 160, 40 units
        // each. That step gives frames 2..8.
        for (const PartFields &fields : {court(3), player("Circle", 4, 100, 140), player("Ballf", 0, 160, 100)})
            data.addpart(2, fields);
        // The swim line runs from (110,160) to (110,250); the pixel check at (110,200) lies on it.
        PartFields swim = part(PartType::LoopEnd, 110, 160, 110, 250);
        swim.thickness = 1;
        // Sequence 3 moves the player 10 more units (140 to 150), which gives a single frame 2.
        for (const PartFields &fields : {court(3), player("Circle", 4, 100, 150), player("Ballf", 0, 160, 110), swim})
            data.addpart(3, fields);

        PlayRow header;
        header.Type = QStringLiteral("Drill");
        playPath = path(QStringLiteral("Swim.dat"));
        exchangePath = path(QStringLiteral("Swim.qvb"));
        QFile playFile(playPath), exchange(exchangePath);
        QVERIFY(playFile.open(QIODevice::WriteOnly));
        // The play file is written with a fixed date string, so its bytes do not depend on when
        // the test runs.
        QVERIFY(PlayFile::write(playFile, data, header, "Attack", "Swim", "1-1-2024 12:00:00"));
        QVERIFY(exchange.open(QIODevice::WriteOnly));
        QVERIFY(ExchangeFile::write(exchange, data, header, "Attack", "Swim"));
    }

    // The files are the engine's pictures, numbered in order, and the count
    // printed is the number of files.
    void writesEveryPicture_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("sketch");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("count");
        // Sequence 1 standing, then frames 2..8 of the first step (40 units)
        // and 2..2 of the second (10 units).
        QTest::newRow("play file") << QStringLiteral("Swim.dat") << QStringList{} << false << 1.0 << 9;
        QTest::newRow("exchange file") << QStringLiteral("Swim.qvb") << QStringList{} << false << 1.0 << 9;
        // The last sequence standing whole; the animation-only one is passed.
        QTest::newRow("sketch") << QStringLiteral("Swim.dat") << QStringList{"--sketch"} << true << 1.0 << 10;
        QTest::newRow("zoom 1.5") << QStringLiteral("Swim.dat") << QStringList{"--zoom", "1.5"} << false
                                  << 1.5 << 9;
    }
    void writesEveryPicture()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, options);
        QFETCH(bool, sketch);
        QFETCH(double, zoom);
        QFETCH(int, count);

        // Each row writes into its own folder, named after its data tag, so no row sees another's
        // frames.
        const QString out = path(QStringLiteral("out-") + QTest::currentDataTag());
        const CliResult result =
            runCli(QStringList{"frames", path(input)} + options + QStringList{"-o", out});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.text(), QString::number(count) + u'\n');

        const QList<QImage> expected = expectedPictures(sketch, zoom);
        // Checks that the engine itself yields count pictures, so a shorter expected list cannot
        // pass unnoticed.
        QCOMPARE(expected.size(), qsizetype(count));
        const QStringList files = QDir(out).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), qsizetype(count));
        for (int i = 0; i < count; ++i) {
            // The frames are numbered from 1 and padded to four digits: i = 0 gives frame0001.png.
            // The name sort of entryList keeps this order for up to 9999 frames.
            QCOMPARE(files.at(i), QStringLiteral("frame%1.png").arg(i + 1, 4, 10, QChar(u'0')));
            const QImage picture(QDir(out).filePath(files.at(i)));
            // At zoom 1.5 the expected size is rnd(433.5) by rnd(541.5).
            QCOMPARE(picture.size(), QSize(rnd(289 * zoom), rnd(361 * zoom)));
            // Converting to RGB32 makes the comparison with the painted picture depend on the
            // pixels and not on the format the PNG loads in.
            QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), expected.at(i));
        }
        // The swim of the last sequence shows only where it stands whole.
        const QImage last(QDir(out).filePath(files.last()));
        // The point on the swim line is black only in the sketch run, so comparing with the sketch
        // flag checks both cases.
        QCOMPARE(last.pixel(rnd(110 * zoom), rnd(200 * zoom)) == qRgb(0, 0, 0), sketch);
    }

    // Frames of a longer run replace those of the same names; the rest of
    // the folder is left alone.
    void writesIntoAnExistingFolder()
    {
        const QString out = path(QStringLiteral("existing"));
        QVERIFY(QDir().mkpath(out));
        QFile note(QDir(out).filePath(QStringLiteral("notes.txt")));
        QVERIFY(note.open(QIODevice::WriteOnly) && note.write("mine") == 4);
        note.close();
        // "old" is not an image, so a loadable frame0001.png after the run shows the file was
        // overwritten.
        QFile stale(QDir(out).filePath(QStringLiteral("frame0001.png")));
        QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("old") == 3);
        stale.close();
        const CliResult result = runCli({"frames", playPath, "-o", out});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(!QImage(QDir(out).filePath(QStringLiteral("frame0001.png"))).isNull());
        // A file with another name in the folder must survive the run.
        QVERIFY(QFile::exists(QDir(out).filePath(QStringLiteral("notes.txt"))));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        const QString out = path(QStringLiteral("failures"));
        const QString swim = path(QStringLiteral("Swim.dat"));
        QTest::newRow("no file") << QStringList{"frames", "-o", out} << 1;
        QTest::newRow("no folder") << QStringList{"frames", swim} << 1;
        QTest::newRow("zoom 0") << QStringList{"frames", swim, "--zoom", "0", "-o", out} << 1;
        QTest::newRow("zoom not a number") << QStringList{"frames", swim, "--zoom", "big", "-o", out} << 1;
        // A huge zoom is rejected as usage, before any picture is drawn.
        QTest::newRow("zoom too large") << QStringList{"frames", swim, "--zoom", "1e9", "-o", out} << 1;
        QTest::newRow("repeated option") << QStringList{"frames", swim, "--zoom", "1", "--zoom", "2", "-o", out}
                                         << 1;
        QTest::newRow("unknown option") << QStringList{"frames", swim, "--loop", "-o", out} << 1;
        QTest::newRow("two files") << QStringList{"frames", swim, swim, "-o", out} << 1;
        // A file that cannot be read or parsed is bad input, exit 2, not a usage error.
        QTest::newRow("missing play") << QStringList{"frames", path("none.dat"), "-o", out} << 2;
        QTest::newRow("not a play") << QStringList{"frames", path("garbage.dat"), "-o", out} << 2;
        // -o names an existing file, not a folder, which is also exit 2.
        QTest::newRow("folder is a file") << QStringList{"frames", swim, "-o", path("garbage.dat")} << 2;
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        // garbage.dat is written again for every row, since "not a play" and "folder is a file"
        // both need it to exist.
        QFile garbage(path(QStringLiteral("garbage.dat")));
        QVERIFY(garbage.open(QIODevice::WriteOnly) && garbage.write("not a play\r\n") > 0);
        garbage.close();
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, exitCode);
        // Failures print nothing to standard output and something to the error output. Usage
        // failures must begin with the usage line.
        QVERIFY(result.out.isEmpty());
        QVERIFY(!result.err.isEmpty());
        if (exitCode == 1)
            QVERIFY(result.err.startsWith(QStringLiteral("usage: quorvane-cli frames")));
        // No row may leave a first frame in the failures folder.
        QVERIFY(!QFile::exists(QDir(path(QStringLiteral("failures"))).filePath(QStringLiteral("frame0001.png"))));
    }
};

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
