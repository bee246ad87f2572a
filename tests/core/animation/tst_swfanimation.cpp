/*
 * Exports generated plays as SWF movies, into a memory buffer, a short device or a file, then
 * parses them back with readSwf into JSON tags and checks the header, the tag order, the display
 * list, the frame timing, the play bar and its buttons, the Protect tag, the first bitmap,
 * progress, cancellation and refusals. timelineOf replays the tags to rebuild how many frames each
 * picture stays, and keeps the first display-list rule it sees broken. sketchFramesOf walks the
 * same plan as the export, so the expected repeats follow the kind of each picture. ShortDevice
 * and CancelAfter force a failed write and a cancellation.
 */
#include "swfpeer.h"
#include "swimmingplay.h"

#include "animation/animationframes.h"
#include "animation/animationplan.h"
#include "animation/exportframes.h"
#include "animation/swfanimation.h"

#include <QBuffer>
#include <QSet>
#include <QTest>

namespace {

// timelineOf counts and checks only the placements at this depth as frame pictures, so the bar and
// the buttons, placed at depths 1 to 5 in playBar, never add entries to the timeline.
constexpr int PictureDepth = 16;

// Lets parsed arrays such as bounds and translate be compared with QJsonArray equality in one
// expression.
QJsonArray array(std::initializer_list<int> values)
{
    QJsonArray result;
    for (int value : values)
        result.append(value);
    return result;
}

// An empty list keeps the default FrameDelays; any other list must hold four values in the order
// first, normal, sketch, last, because indexes 0 to 3 are read unchecked.
FrameDelays delaysOf(const QList<int> &values)
{
    return values.isEmpty() ? FrameDelays{} : FrameDelays{values[0], values[1], values[2], values[3]};
}

// On failure the message is logged and an empty array is returned, so the caller's readSwf check
// is the one that fails the test.
QByteArray movieOf(const PlaySnapshot &play, const SwfAnimationSettings &settings)
{
    SwfAnimationExporter exporter(play, settings);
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
    // Builds the plan from the play data and walks it with the same sketch flag as the export. The
    // list's length is the expected picture count, and its order is the order of the frame
    // pictures in the movie.
    const AnimationPlan plan = AnimationPlan::build(play.data);
    QList<bool> kinds;
    AnimationPictureWalk walk(plan, sketch);
    for (AnimationPicture picture; walk.next(picture);)
        kinds.append(picture.kind == AnimationPicture::Kind::Standing);
    return kinds;
}

// The frame pictures of a movie as its tags show them, with the rules of
// the display list checked on the way: no character is placed at a taken
// depth, none removed from a free one, no character id is defined twice,
// and each frame picture is a shape of the stage's size filled with a
// bitmap of its own, placed once.
struct Timeline {
    // Each entry starts at 0 when its picture is placed and counts the ShowFrame tags that follow,
    // until the next picture is placed.
    QList<int> repeats; // movie frames each picture stays
    // In placement order; firstPicture uses the first id to decode that bitmap's pixels.
    QList<int> bitmaps; // the bitmap each picture shows
    // Only the first broken rule is kept, so the message names the earliest bad tag.
    QString fault;
    // The movie test expects 0 here, so a picture is already on screen when the first frame is
    // shown.
    int framesBeforeFirstPicture = 0;
};

Timeline timelineOf(const SwfInfo &info)
{
    Timeline timeline;
    QHash<int, QJsonObject> defined;
    QHash<int, int> display; // depth -> character
    QSet<int> bitmapsShown;
    // Later faults are dropped once one is stored.
    const auto fail = [&](const QString &fault) {
        if (timeline.fault.isEmpty())
            timeline.fault = fault;
    };
    for (const QJsonValue &value : info.tags) {
        const QJsonObject tag = value.toObject();
        const QString name = tag["tag"].toString();
        // Bitmaps, shapes and buttons share one id space, so a shape that reuses a bitmap's id
        // counts as a duplicate.
        if (name == u"DefineBitsLossless" || name == u"DefineShape" || name == u"DefineButton2") {
            const int id = tag["id"].toInt();
            if (defined.contains(id))
                fail(QStringLiteral("character %1 defined twice").arg(id));
            defined.insert(id, tag);
        } else if (name == u"PlaceObject2") {
            const int depth = tag["depth"].toInt();
            const int character = tag["character"].toInt();
            // Each picture must come after a RemoveObject2 of the previous one at the same depth;
            // placing over a taken depth without it is a fault.
            if (display.contains(depth))
                fail(QStringLiteral("character %1 placed at the taken depth %2").arg(character).arg(depth));
            if (!defined.contains(character))
                fail(QStringLiteral("character %1 placed before it is defined").arg(character));
            display.insert(depth, character);
            // Placements at other depths stay in the display map for the remove checks but make no
            // timeline entry.
            if (depth != PictureDepth)
                continue;
            const QJsonObject shape = defined.value(character);
            const int bitmap = shape["fills"][0]["bitmap"].toInt();
            const QJsonObject picture = defined.value(bitmap);
            // SWF sizes are in twips, 20 to a pixel: 5780 = 289 * 20 and 7220 = 361 * 20, so the
            // shape covers the whole 289 x 361 bitmap from the origin.
            if (shape["bounds"].toArray() != array({0, 5780, 0, 7220})
                || tag["matrix"]["translate"].toArray() != array({0, 0})
                || picture["width"].toInt() != 289 || picture["height"].toInt() != 361)
                fail(QStringLiteral("picture %1 is not a 289 x 361 rectangle at (0,0)").arg(character));
            // A frame bitmap may appear in the timeline only once; showing the same picture again
            // would need a new bitmap.
            if (bitmapsShown.contains(bitmap))
                fail(QStringLiteral("bitmap %1 shown twice").arg(bitmap));
            bitmapsShown.insert(bitmap);
            timeline.repeats.append(0);
            timeline.bitmaps.append(bitmap);
        } else if (name == u"RemoveObject2") {
            // QHash::remove returns how many entries it removed, so 0 means the depth was already
            // free.
            if (!display.remove(tag["depth"].toInt()))
                fail(QStringLiteral("depth %1 removed while free").arg(tag["depth"].toInt()));
        } else if (name == u"ShowFrame") {
            // A ShowFrame is credited to the latest picture; any that come before the first
            // picture are counted apart.
            if (timeline.repeats.isEmpty())
                ++timeline.framesBeforeFirstPicture;
            else
                ++timeline.repeats.last();
        }
    }
    return timeline;
}

// A play whose player stands still: each step is one tick.
struct StandingPlay {
    PlaySnapshot snapshot;

    // With 0 the loop adds nothing, which gives refused its play with no sequences. Every sequence
    // gets the same court and the same player part, so the player never moves.
    explicit StandingPlay(int sequences)
    {
        for (int s = 1; s <= sequences; ++s) {
            snapshot.data.addsequence(s, s, false);
            snapshot.data.addpart(s, SwimmingPlay::court(3));
            snapshot.data.addpart(s, SwimmingPlay::player(QStringLiteral("Circle"), 4, 60, 80));
        }
    }
};

// A device that takes only so many bytes.
class ShortDevice : public QIODevice {
public:
    // Opened at construction, so the exporter can write to it at once.
    explicit ShortDevice(qint64 room) : room(room) { open(QIODevice::WriteOnly); }

protected:
    // The device is write-only, so reads report an error.
    qint64 readData(char *, qint64) override { return -1; }
    // A write longer than the room left is refused whole, with no partial write. With room 100,
    // two writes of 50 succeed and a third write fails with "Disk full".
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

// Stores the last progress it was given and asks to cancel once done reaches the threshold. With
// 2, cancelled() turns true after the second picture is reported.
class CancelAfter : public ExportProgress {
public:
    explicit CancelAfter(int pictures) : pictures(pictures) {}
    void advance(int done, int all) override
    {
        reached = done;
        total = all;
    }
    bool cancelled() override { return reached >= pictures; }
    // Public, so the test can check how far the export got and what total it announced.
    int reached = 0;
    int total = 0;

private:
    int pictures;
};

} // namespace

// Each slot ending in _data supplies rows; QTest runs the slot of the same name once per row.
class TestSwfAnimation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void movie_data();
    void movie();
    void frameRate_data();
    void frameRate();
    void playBar_data();
    void playBar();
    void importPassword();
    void firstPicture_data();
    void firstPicture();
    void progressAndCancel();
    void refused_data();
    void refused();
    void failedWriteIsReported();
};

void TestSwfAnimation::movie_data()
{
    QTest::addColumn<int>("sequences");
    QTest::addColumn<QList<int>>("animationOnly");
    QTest::addColumn<bool>("sketch");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QList<int>>("delays");  // first, normal, sketch, last; empty: defaults
    QTest::addColumn<QList<int>>("repeats"); // of the first, a moving, a sketch and the last picture

    // The defaults give 50 frames to the first picture, 1 to a moving one, 30 to a sketch and 50
    // to the last.
    QTest::newRow("defaults with buttons") << 3 << QList<int>{} << true << true << QList<int>{}
                                           << QList<int>{50, 1, 30, 50};
    QTest::newRow("defaults without buttons") << 3 << QList<int>{} << true << false << QList<int>{}
                                              << QList<int>{50, 1, 30, 50};
    QTest::newRow("motion only") << 3 << QList<int>{} << false << false << QList<int>{}
                                 << QList<int>{50, 1, 30, 50};
    QTest::newRow("second animation only") << 4 << QList<int>{2} << true << true << QList<int>{}
                                           << QList<int>{50, 1, 30, 50};
    // One sequence exports a single picture; expected.last() overwrites expected.first(), so the
    // last delay decides.
    QTest::newRow("one sequence: the last delay") << 1 << QList<int>{} << true << true << QList<int>{}
                                                  << QList<int>{50, 1, 30, 50};
    // The repeat is the delay divided by the normal delay, rounded: 7/3 = 2.33 gives 2, 50/3 =
    // 16.67 gives 17 and 900/3 gives 300.
    QTest::newRow("chosen delays") << 3 << QList<int>{} << true << false << QList<int>{7, 3, 50, 900}
                                   << QList<int>{2, 1, 17, 300};
    // Halves round to even: 25/10 = 2.5 gives 2, 15/10 = 1.5 gives 2 and 35/10 = 3.5 gives 4.
    QTest::newRow("halves to even") << 3 << QList<int>{} << true << false << QList<int>{25, 10, 15, 35}
                                    << QList<int>{2, 1, 2, 4};
    // Delays below the normal one still show a picture for one frame: 4/20, 9/20 and 1/20 all give
    // 1.
    QTest::newRow("shorter than a frame") << 2 << QList<int>{} << true << false << QList<int>{4, 20, 9, 1}
                                          << QList<int>{1, 1, 1, 1};
}

// The stage, the frame count and the display list: each picture defined
// once, shown at its own depth for as many frames as its delay lasts, the
// previous one removed first; the bar and the buttons only when asked for.
void TestSwfAnimation::movie()
{
    QFETCH(int, sequences);
    QFETCH(QList<int>, animationOnly);
    QFETCH(bool, sketch);
    QFETCH(bool, buttons);
    QFETCH(QList<int>, delays);
    QFETCH(QList<int>, repeats);

    SwimmingPlay play(sequences, animationOnly);
    SwfAnimationSettings settings;
    settings.delays = delaysOf(delays);
    settings.sketchFrames = sketch;
    settings.buttons = buttons;
    SwfAnimationExporter exporter(play.snapshot, settings);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoProgress progress;
    QVERIFY(!exporter.write(buffer, progress).failed());
    const SwfInfo info = readSwf(buffer.data());
    QVERIFY2(info.ok, qPrintable(info.error));

    // CWS marks a zlib-compressed SWF.
    QCOMPARE(info.header["signature"].toString(), QStringLiteral("CWS"));
    QCOMPARE(info.header["version"].toInt(), 6);
    // With buttons the stage grows by the 30-pixel bar, 600 twips, below the 361-pixel pictures.
    QCOMPARE(info.header["frameSize"].toArray(), array({0, 5780, 0, buttons ? 7820 : 7220}));

    // Sketch pictures take the sketch repeat and the others the normal one; then the first and
    // last entries are overwritten, in that order.
    const QList<bool> kinds = sketchFramesOf(play.snapshot, sketch);
    QList<int> expected;
    for (bool standing : kinds)
        expected.append(standing ? repeats[2] : repeats[1]);
    expected.first() = repeats[0];
    expected.last() = repeats[3];
    const Timeline timeline = timelineOf(info);
    QVERIFY2(timeline.fault.isEmpty(), qPrintable(timeline.fault));
    QCOMPARE(timeline.framesBeforeFirstPicture, 0);
    QCOMPARE(timeline.repeats, expected);
    // The sum of the repeats must equal both the frameCount in the header and the exporter's own
    // frameCount.
    int frames = 0;
    for (int repeat : expected)
        frames += repeat;
    QCOMPARE(info.header["frameCount"].toInt(), frames);
    QCOMPARE(exporter.frameCount(), frames);
    QCOMPARE(exporter.pictureCount(), int(kinds.size()));

    // The order of the tags: background, protection, the bar and its
    // buttons, then picture after picture.
    QCOMPARE(info.tags[0]["tag"].toString(), QStringLiteral("SetBackgroundColor"));
    QCOMPARE(info.tags[0]["color"].toArray(), array({255, 255, 255}));
    QCOMPARE(info.tags[1]["tag"].toString(), QStringLiteral("Protect"));
    QStringList order;
    // Runs of the same tag name collapse into one entry, so a picture shown for many frames still
    // adds a single ShowFrame.
    for (const QJsonValue &tag : info.tags) {
        const QString name = tag["tag"].toString();
        if (order.isEmpty() || order.last() != name)
            order.append(name);
    }
    const QStringList picture{"DefineBitsLossless", "DefineShape", "RemoveObject2", "PlaceObject2", "ShowFrame"};
    QStringList want{"SetBackgroundColor", "Protect"};
    // The bar is one bitmap, one shape and one placement. Each of the four buttons has three
    // bitmap and shape pairs, for up, over and down, then its DefineButton2 and its placement.
    if (buttons) {
        want << "DefineBitsLossless" << "DefineShape" << "PlaceObject2";
        for (int b = 0; b < 4; ++b) {
            for (int s = 0; s < 3; ++s)
                want << "DefineBitsLossless" << "DefineShape";
            want << "DefineButton2" << "PlaceObject2";
        }
    }
    want += picture;
    // The picture group ends with RemoveObject2, PlaceObject2, ShowFrame, so size - 3 is its
    // RemoveObject2.
    want.removeAt(want.size() - 3); // nothing to remove before the first picture
    for (int i = 1; i < kinds.size(); ++i)
        want += picture;
    QCOMPARE(order, want);

    const int shapes = int(info.tagsNamed(QStringLiteral("DefineShape")).size());
    // One shape per picture, plus the bar's shape and three disk shapes for each of the four
    // buttons. For example, 5 pictures with buttons give 5 + 13 = 18 shapes.
    QCOMPARE(shapes, int(kinds.size()) + (buttons ? 1 + 4 * 3 : 0));
    QCOMPARE(info.tagsNamed(QStringLiteral("DefineButton2")).size(), buttons ? 4 : 0);
}

void TestSwfAnimation::frameRate_data()
{
    QTest::addColumn<int>("normal");
    QTest::addColumn<double>("framesPerSecond");
    QTest::addColumn<int>("frames"); // of the single picture, shown for the last delay of 500

    // The rate is 100 / normal frames a second, and the single picture stays 500 / normal frames,
    // rounded but never fewer than 1: 500/3 gives 167, 500/300 gives 2 and 500/1000 gives 1.
    QTest::newRow("10: ten a second") << 10 << 10.0 << 50;
    QTest::newRow("1000: a tenth") << 1000 << 0.1 << 1;
    QTest::newRow("3: a third of 100") << 3 << 33.33 << 167;
    QTest::newRow("7") << 7 << 100 / 7.0 << 71;
    QTest::newRow("300") << 300 << 1 / 3.0 << 2;
}

// One movie frame lasts one normal delay, as closely as the 8.8 rate can
// say it: a long delay gives less than a frame a second, never 0.
void TestSwfAnimation::frameRate()
{
    QFETCH(int, normal);
    QFETCH(double, framesPerSecond);
    QFETCH(int, frames);

    SwimmingPlay play(1);
    SwfAnimationSettings settings;
    settings.buttons = false;
    settings.delays.normal = normal;
    const SwfInfo info = readSwf(movieOf(play.snapshot, settings));
    QVERIFY2(info.ok, qPrintable(info.error));
    const double rate = info.header["frameRate"].toDouble();
    // 1/256 is one step of the 8.8 fixed-point rate, so 33.33 passes for 100/3.
    QVERIFY2(std::abs(rate - framesPerSecond) <= 1 / 256.0, qPrintable(QString::number(rate)));
    QCOMPARE(info.header["frameCount"].toInt(), frames);
    QCOMPARE(timelineOf(info).repeats, QList<int>{frames});
}

void TestSwfAnimation::playBar_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("stopTarget"); // counted from 0

    // The first picture lasts 500/10 = 50 frames and Stop goes to 49 counted from 1, which is 48
    // from 0. With 35/10 it lasts 4 frames, less one gives 3, so the target is 2.
    QTest::newRow("defaults: where the first picture's time runs out") << 500 << 10 << 48;
    QTest::newRow("first as long as normal: the first frame") << 10 << 10 << 0;
    QTest::newRow("three and a half frames: four, less one") << 35 << 10 << 2;
}

// The bar at depth 1 under the pictures; Play, Pause, Stop and Info at
// depths 2 to 5 on their centres, each a disk of radius 13 showing its up
// picture (also the hit area), over and down pictures; and what each does
// when it is released.
void TestSwfAnimation::playBar()
{
    QFETCH(int, first);
    QFETCH(int, normal);
    QFETCH(int, stopTarget);

    SwimmingPlay play(1);
    SwfAnimationSettings settings;
    settings.delays.first = first;
    settings.delays.normal = normal;
    settings.barColor = rgb(200, 30, 40);
    const SwfInfo info = readSwf(movieOf(play.snapshot, settings));
    QVERIFY2(info.ok, qPrintable(info.error));
    // stopFrame counts from 1 while the goto action counts from 0, hence the + 1.
    QCOMPARE(SwfTiming{settings.delays}.stopFrame(), stopTarget + 1);

    QHash<int, QJsonObject> defined;
    QHash<int, QJsonObject> placedAt; // depth -> PlaceObject2
    for (const QJsonValue &value : info.tags) {
        const QJsonObject tag = value.toObject();
        if (tag.contains("id"))
            defined.insert(tag["id"].toInt(), tag);
        if (tag["tag"].toString() == u"PlaceObject2")
            placedAt.insert(tag["depth"].toInt(), tag);
    }
    // Follows a shape's first fill to the tag that defines its bitmap.
    const auto bitmapOf = [&](const QJsonObject &shape) {
        return defined.value(shape["fills"][0]["bitmap"].toInt());
    };

    // The bar's 600 twips make it 30 pixels tall; its translate of 7220 puts it right below the
    // 361-pixel pictures.
    const QJsonObject barPlaced = placedAt.value(1);
    const QJsonObject bar = defined.value(barPlaced["character"].toInt());
    QCOMPARE(bar["tag"].toString(), QStringLiteral("DefineShape"));
    QCOMPARE(bar["bounds"].toArray(), array({0, 5780, 0, 600}));
    QCOMPARE(barPlaced["matrix"]["translate"].toArray(), array({0, 7220}));
    QCOMPARE(bitmapOf(bar)["width"].toInt(), 289);
    QCOMPARE(bitmapOf(bar)["height"].toInt(), 30);

    // Each button's up picture on the bar starts at (6, 2), (36, 2), (66, 2) or (257, 2) and is 26
    // pixels wide, so its centre lies 13 pixels further in: 6 + 13 = 19 across, and 361 + 2 + 13 =
    // 376 down.
    const QList<QPoint> centres{{19, 376}, {49, 376}, {79, 376}, {270, 376}};
    QList<QJsonArray> actions;
    for (int b = 0; b < 4; ++b) {
        const QJsonObject placed = placedAt.value(2 + b);
        QCOMPARE(placed["matrix"]["translate"].toArray(), array({centres[b].x() * 20, centres[b].y() * 20}));
        const QJsonObject button = defined.value(placed["character"].toInt());
        QCOMPARE(button["tag"].toString(), QStringLiteral("DefineButton2"));
        const QJsonArray records = button["records"].toArray();
        QCOMPARE(records.size(), 3);
        // The up record also serves as the hit area; the over and down records serve only their
        // own state.
        const int states[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}}; // up, over, down, hit
        QSet<int> pictures;
        for (int r = 0; r < 3; ++r) {
            const QJsonObject record = records[r].toObject();
            QCOMPARE(record["depth"].toInt(), 1);
            QCOMPARE((QList<int>{record["up"].toInt(), record["over"].toInt(), record["down"].toInt(),
                                 record["hit"].toInt()}),
                     (QList<int>{states[r][0], states[r][1], states[r][2], states[r][3]}));
            const QJsonObject disk = defined.value(record["character"].toInt());
            // Bounds of ±260 twips give a disk of radius 13 pixels centred on the placement point,
            // and the fill scale of 20 maps each bitmap pixel to 20 twips.
            QCOMPARE(disk["bounds"].toArray(), array({-260, 260, -260, 260}));
            QCOMPARE(disk["edges"].toArray().size(), 8);
            QCOMPARE(disk["fills"][0]["matrix"]["scale"].toArray(), QJsonArray({20.0, 20.0}));
            QCOMPARE(bitmapOf(disk)["width"].toInt(), 26);
            QCOMPARE(bitmapOf(disk)["height"].toInt(), 26);
            pictures.insert(bitmapOf(disk)["id"].toInt());
        }
        // Up, over and down must each use a bitmap of their own.
        QCOMPARE(pictures.size(), 3);
        const QJsonArray conditions = button["conditions"].toArray();
        QCOMPARE(conditions.size(), 1);
        // Only a release over the button triggers it; no other transition has actions.
        QCOMPARE(conditions[0]["overDownToOverUp"].toInt(), 1);
        QCOMPARE(conditions[0]["others"].toInt(), 0);
        actions.append(conditions[0]["actions"].toArray());
    }
    QCOMPARE(actions[0], QJsonArray({QJsonObject{{"action", "ActionPlay"}}}));
    QCOMPARE(actions[1], QJsonArray({QJsonObject{{"action", "ActionStop"}}}));
    // Stop jumps back to the end of the first picture's time and halts there.
    QCOMPARE(actions[2], QJsonArray({QJsonObject{{"action", "ActionGotoFrame"}, {"frame", stopTarget}},
                                     QJsonObject{{"action", "ActionStop"}}}));
    // Info opens the program's address in a new window.
    QCOMPARE(actions[3], QJsonArray({QJsonObject{{"action", "ActionGetURL"},
                                                 {"url", QStringLiteral(QUORVANE_WEBSITE_TEXT)},
                                                 {"target", "_blank"}}}));
    QCOMPARE(SwfAnimationExporter::infoAddress(), QStringLiteral(QUORVANE_WEBSITE_TEXT));
}

// The movie is protected with the program's password, as an MD5 crypt
// that Python's crypt module makes again from it.
void TestSwfAnimation::importPassword()
{
    SwimmingPlay play(1);
    const SwfInfo info = readSwf(movieOf(play.snapshot, {}));
    QVERIFY2(info.ok, qPrintable(info.error));
    const QList<QJsonObject> protects = info.tagsNamed(QStringLiteral("Protect"));
    QCOMPARE(protects.size(), 1);
    const QString hash = protects[0]["password"].toString();
    // The $1$ prefix marks an MD5 crypt; pythonCrypt recomputes the hash from the program's
    // password and the salt inside the hash, and the result must be the same hash.
    QVERIFY2(hash.startsWith(u"$1$"), qPrintable(hash));
    QCOMPARE(pythonCrypt(QStringLiteral("kvyr#7"), hash), hash);
}

void TestSwfAnimation::firstPicture_data()
{
    QTest::addColumn<bool>("smoothing");
    QTest::newRow("plain") << false;
    QTest::newRow("anti-aliased") << true;
}

// The bitmap of the first frame holds the export's first picture pixel for
// pixel; anti-aliased, drawn eight times larger and shrunk.
void TestSwfAnimation::firstPicture()
{
    QFETCH(bool, smoothing);
    SwimmingPlay play(1);
    SwfAnimationSettings settings;
    settings.smoothing = smoothing;
    SwfAnimationExporter exporter(play.snapshot, settings);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoProgress progress;
    QVERIFY(!exporter.write(buffer, progress).failed());
    // smoothingUsed reports the scale the pictures were drawn at, 8 when anti-aliased and 0
    // otherwise.
    QCOMPARE(exporter.smoothingUsed(), smoothing ? 8 : 0);

    const SwfInfo parsed = readSwf(buffer.data());
    QVERIFY2(parsed.ok, qPrintable(parsed.error));
    const Timeline timeline = timelineOf(parsed);
    QCOMPARE(timeline.bitmaps.size(), 1);
    // Parsed a second time with the bitmap id, so info.pixels holds that bitmap's decoded pixels.
    const SwfInfo info = readSwf(buffer.data(), timeline.bitmaps.first());
    QVERIFY2(info.ok, qPrintable(info.error));

    const AnimationPlan plan = AnimationPlan::build(play.data);
    // Draws the first picture with the same walk and smoothing as the export, so both sets of
    // pixels must match byte for byte.
    ExportFrameWalk walk(play.data, plan, QString(), true);
    if (smoothing)
        walk.setSmoothing(8);
    QVERIFY(walk.next());
    QCOMPARE(walk.image().size(), QSize(289, 361));
    QVERIFY(info.pixels == xrgbBytes(walk.image()));

    if (smoothing) {
        // The shrinking makes in-between colours the plain drawing lacks.
        ExportFrameWalk plain(play.data, plan, QString(), true);
        QVERIFY(plain.next());
        QSet<QRgb> plainColors, smoothColors;
        for (int y = 0; y < 361; ++y) {
            for (int x = 0; x < 289; ++x) {
                smoothColors.insert(walk.image().pixel(x, y));
                plainColors.insert(plain.image().pixel(x, y));
            }
        }
        // Drawing eight times larger and shrinking must give more than twice as many distinct
        // colours as the plain drawing.
        QVERIFY(smoothColors.size() > 2 * plainColors.size());
    }
}

// Progress counts the pictures; Cancel stops between two of them and the
// file stays as it was.
void TestSwfAnimation::progressAndCancel()
{
    SwimmingPlay play(2);
    const int pictures = int(sketchFramesOf(play.snapshot, true).size());
    QVERIFY(pictures > 3);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("play.swf"));
    // The old contents let the test prove that a cancelled export leaves the file as it was.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("before");
    old.close();

    SwfAnimationExporter exporter(play.snapshot, {});
    CancelAfter cancel(2);
    // Cancelled after the second picture is reported; the announced total must still be the full
    // picture count.
    QCOMPARE(exportToFile(exporter, path, cancel).kind, ExportError::Kind::Cancelled);
    QCOMPARE(cancel.reached, 2);
    QCOMPARE(cancel.total, pictures);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("before"));
    kept.close();

    // A threshold above the count never cancels, so the file is replaced and starts with the SWF
    // signature.
    CancelAfter never(pictures + 1);
    QVERIFY(!exportToFile(exporter, path, never).failed());
    QCOMPARE(never.reached, pictures);
    QCOMPARE(never.total, pictures);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.read(3), QByteArray("CWS"));
}

void TestSwfAnimation::refused_data()
{
    QTest::addColumn<int>("sequences");
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<QString>("message");

    // StandingPlay(0) adds no sequences.
    QTest::newRow("no sequences") << 0 << QList<int>{} << QStringLiteral("The play has no sequences");
    QTest::newRow("76 sequences") << 76 << QList<int>{}
                                  << QStringLiteral("Unable to animate more than 75 sequences");
    QTest::newRow("a delay of 0") << 2 << QList<int>{500, 0, 300, 500}
                                  << QStringLiteral("A delay must be from 1 to 1000");
    // Every delay but the normal one is 1000 times the normal delay, so each picture stays 1000
    // frames and 70 sequences exceed the 65535 frames a movie can count.
    QTest::newRow("more frames than a movie holds")
        << 70 << QList<int>{1000, 1, 1000, 1000}
        << QStringLiteral("The animation is too long for a Flash movie (at most 65535 frames)");
}

// What cannot be made is a BadRequest in the user's words, and nothing is
// written.
void TestSwfAnimation::refused()
{
    QFETCH(int, sequences);
    QFETCH(QList<int>, delays);
    QFETCH(QString, message);

    const StandingPlay play(sequences);
    SwfAnimationSettings settings;
    settings.delays = delaysOf(delays);
    SwfAnimationExporter exporter(play.snapshot, settings);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoProgress progress;
    const ExportError error = exporter.write(buffer, progress);
    QCOMPARE(error.kind, ExportError::Kind::BadRequest);
    QCOMPARE(error.message, message);
    // The export is refused before any byte is written, so the buffer stays empty.
    QVERIFY(buffer.data().isEmpty());
}

void TestSwfAnimation::failedWriteIsReported()
{
    SwimmingPlay play(1);
    SwfAnimationExporter exporter(play.snapshot, {});
    // 100 bytes is too few for the movie, so one write fails; the error must be CannotWrite and
    // carry the device's error string.
    ShortDevice device(100);
    NoProgress progress;
    const ExportError error = exporter.write(device, progress);
    QCOMPARE(error.kind, ExportError::Kind::CannotWrite);
    QVERIFY(error.message.contains(QStringLiteral("Disk full")));
}

QTEST_MAIN(TestSwfAnimation)
#include "tst_swfanimation.moc"
