#include "sketchparts.h"
#include "animation/animationframes.h"
#include "animation/animationpainter.h"
#include "animation/animationplan.h"
#include "animation/animationplayer.h"
#include "animation/animationtiming.h"
#include "render/sketch.h"
#include "store/playsnapshot.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// A mover as the tables below write it: code, number and label.
struct MoverSpec {
    MoverSpec() = default;
    MoverSpec(QString type, int number, QString label = {})
        : type(std::move(type)), number(number), label(std::move(label))
    {
    }
    QString type;
    int number = 0;
    QString label;
};
using MoverList = QList<MoverSpec>;

PartFields court(int index)
{
    PartFields fields = part(PartType::Court, 0, 0);
    fields.Graphicnr = index;
    return fields;
}

PartFields player(const QString &type, int number, int x, int y, const QString &label = {})
{
    PartFields fields = part(type, x, y);
    fields.Graphicnr = number;
    fields.tekst = label;
    return fields;
}

// A play whose sequence s has drawing s. Each sequence starts with court 3.
struct Play {
    PlaySnapshot snapshot;
    DataModule &data = snapshot.data;

    void addSequence(const QList<PartFields> &parts, bool animationOnly = false, int courtIndex = 3)
    {
        const int s = data.sequencecount() + 1;
        data.addsequence(s, s, animationOnly);
        data.addpart(s, court(courtIndex));
        for (const PartFields &fields : parts)
            data.addpart(s, fields);
    }
    // The movers of the list side by side, mover j at (20 + 30 j, y).
    void addSequence(const MoverList &movers, int y)
    {
        QList<PartFields> parts;
        for (qsizetype j = 0; j < movers.size(); ++j)
            parts.append(player(movers[j].type, movers[j].number, 20 + 30 * int(j), y, movers[j].label));
        addSequence(parts);
    }
};

// The plan of a play with the given steps: sequence s has the longest
// movement longest[s - 1] and is real unless listed.
AnimationPlan planOf(const QList<double> &longest, const QList<int> &animationOnly = {})
{
    AnimationPlan plan;
    for (qsizetype s = 0; s < longest.size(); ++s) {
        AnimatedSequence sequence;
        sequence.drawing = int(s) + 1;
        sequence.longest = longest[s];
        sequence.real = !animationOnly.contains(int(s) + 1);
        plan.sequences.append(sequence);
    }
    return plan;
}

// "M1.2" frame 2 of the step from sequence 1, "S2" sequence 2 standing,
// "S2+" with its lines, "-" nothing new.
QString describe(const AnimationPicture &picture)
{
    switch (picture.kind) {
    case AnimationPicture::Kind::Moving:
        return QStringLiteral("M%1.%2").arg(picture.sequence).arg(picture.frame);
    case AnimationPicture::Kind::Standing:
        return QStringLiteral("S%1%2").arg(picture.sequence).arg(picture.lines ? "+" : "");
    case AnimationPicture::Kind::None:
        break;
    }
    return QStringLiteral("-");
}

// Runs the player as the window's timers would: the frame timer ticks while
// it is on, the pause timer when only it is on ("p:" before what it showed).
// When everything stands still before the last sequence, "|" and Play is
// pressed again, up to `plays` times. At most `ticks` timer events.
QString run(AnimationPlayer &player, int ticks, int plays = 0)
{
    QStringList shown{describe(player.play())};
    for (int t = 0; t < ticks; ++t) {
        if (player.frameTimerOn()) {
            shown.append(describe(player.tick()));
        } else if (player.pauseTimerOn()) {
            shown.append(QStringLiteral("p:") + describe(player.pauseTick()));
        } else if (player.sequence() < player.sequenceCount() && plays-- > 0) {
            shown.append(QStringLiteral("|") + describe(player.play()));
        } else {
            break;
        }
    }
    return shown.join(u' ');
}

} // namespace

class TestAnimation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matchingPasses_data();
    void matchingPasses();
    void longestMovementOfAStep();
    void crowdedSketchesMatchInLinearTime();
    void courts_data();
    void courts();
    void framesPerStep_data();
    void framesPerStep();
    void interpolatedPlaces_data();
    void interpolatedPlaces();
    void tickStateMachine_data();
    void tickStateMachine();
    void animationOnlySequencePassedWithoutStop();
    void stepButtons();
    void smallPlaysNeverHang();
    void pictures();
    void standingSequenceShowsEveryMover();
    void framesFollowTheMovers();
    void lastSequenceStandingIsItsSketch();
};

// Each mover of sequence 1 finds its partner in sequence 2: the pass that
// matched it (0 none) and the partner's place in the list (-1 none).
void TestAnimation::matchingPasses_data()
{
    QTest::addColumn<MoverList>("first");
    QTest::addColumn<MoverList>("second");
    QTest::addColumn<QList<int>>("passes");
    QTest::addColumn<QList<int>>("partners");

    const QString circle = QStringLiteral("Circle"), triangle = QStringLiteral("Triangle");
    const QString ball = QStringLiteral("Ball"), dcircle = QStringLiteral("Dcircle");
    QTest::newRow("same slot") << MoverList{{circle, 5}, {triangle, 2}}
                               << MoverList{{circle, 5}, {triangle, 2}} << QList<int>{1, 1}
                               << QList<int>{0, 1};
    QTest::newRow("same number at another slot")
        << MoverList{{circle, 5}} << MoverList{{circle, 3}, {circle, 5}} << QList<int>{2}
        << QList<int>{1};
    QTest::newRow("codes compare in any letter case")
        << MoverList{{QStringLiteral("circle"), 5}} << MoverList{{circle, 3}, {QStringLiteral("CIRCLE"), 5}}
        << QList<int>{2} << QList<int>{1};
    QTest::newRow("side change circle to triangle")
        << MoverList{{circle, 3}} << MoverList{{triangle, 4}, {triangle, 3}} << QList<int>{3}
        << QList<int>{1};
    QTest::newRow("side change triangle to circle")
        << MoverList{{triangle, 7}} << MoverList{{circle, 7}} << QList<int>{3} << QList<int>{0};
    QTest::newRow("no side change for other kinds")
        << MoverList{{dcircle, 7}} << MoverList{{triangle, 7}} << QList<int>{0} << QList<int>{-1};
    QTest::newRow("same label")
        << MoverList{{circle, 7, "A"}} << MoverList{{circle, 9, "B"}, {circle, 9, "A"}}
        << QList<int>{4} << QList<int>{1};
    QTest::newRow("number of one is the label of the other")
        << MoverList{{circle, 4}} << MoverList{{circle, 9, "x"}, {circle, 9, "4"}} << QList<int>{4}
        << QList<int>{1};
    QTest::newRow("label of one is the number of the other")
        << MoverList{{circle, 9, "6"}} << MoverList{{circle, 2, "y"}, {circle, 6, "z"}}
        << QList<int>{4} << QList<int>{1};
    QTest::newRow("label pass takes the first free in list order")
        << MoverList{{circle, 4, "A"}} << MoverList{{circle, 9, "4"}, {circle, 8, "A"}}
        << QList<int>{4} << QList<int>{0};
    QTest::newRow("empty labels are equal labels")
        << MoverList{{circle, 1}} << MoverList{{circle, 2}} << QList<int>{4} << QList<int>{0};
    QTest::newRow("two balls swap order: each takes the first free ball")
        << MoverList{{ball, 0}, {ball, 0}} << MoverList{{ball, 0}, {ball, 0}} << QList<int>{1, 1}
        << QList<int>{0, 1};
    QTest::newRow("earlier passes win over list order")
        << MoverList{{circle, 5}, {circle, 3}} << MoverList{{circle, 3}, {circle, 5}}
        << QList<int>{2, 2} << QList<int>{1, 0};
    QTest::newRow("a taken mover is not taken twice")
        << MoverList{{circle, 5}, {circle, 5}} << MoverList{{circle, 5}} << QList<int>{1, 0}
        << QList<int>{0, -1};
    QTest::newRow("nobody to go to")
        << MoverList{{circle, 5}, {ball, 0}} << MoverList{{dcircle, 6, "A"}} << QList<int>{0, 0}
        << QList<int>{-1, -1};
}

void TestAnimation::matchingPasses()
{
    QFETCH(MoverList, first);
    QFETCH(MoverList, second);
    QFETCH(QList<int>, passes);
    QFETCH(QList<int>, partners);

    Play play;
    play.addSequence(first, 100);
    play.addSequence(second, 200);
    const AnimationPlan plan = AnimationPlan::build(play.data);
    QCOMPARE(plan.count(), 2);
    const QList<Mover> &from = plan.sequence(1).movers;
    QCOMPARE(from.size(), first.size());
    for (qsizetype i = 0; i < from.size(); ++i) {
        QCOMPARE(from[i].match, passes[i]);
        const int partner = partners[i];
        const QPoint target = partner < 0 ? from[i].place() : QPoint(20 + 30 * partner, 200);
        QCOMPARE(from[i].target, target);
        QCOMPARE(from[i].length, partner < 0 ? 0.0 : calc_length(from[i].place(), target));
    }
    // The last sequence goes nowhere: every mover stays, matched by the last pass.
    for (const Mover &mover : plan.sequence(2).movers) {
        QCOMPARE(mover.match, int(MatchPass::SameLabel));
        QCOMPARE(mover.target, mover.place());
    }
}

void TestAnimation::longestMovementOfAStep()
{
    Play play;
    // Sequence 1 -> 2: one player swims 100 units, another 30.
    play.addSequence({player("Circle", 1, 10, 10), player("Circle", 2, 100, 100)});
    play.addSequence({player("Circle", 1, 70, 90), player("Circle", 2, 130, 100)});
    // Sequence 2 -> 3: nobody moves; a new player appears.
    play.addSequence({player("Circle", 1, 70, 90), player("Circle", 2, 130, 100), player("Circle", 3, 5, 5)});
    const AnimationPlan plan = AnimationPlan::build(play.data);
    QCOMPARE(plan.sequence(1).longest, 100.0);
    QCOMPARE(plan.sequence(2).longest, 0.1);
    QCOMPARE(plan.sequence(3).longest, 0.1);
    QVERIFY(plan.sequence(3).movers.at(2).match == MatchPass::SameLabel);
    QVERIFY(!plan.sequence(2).movers.isEmpty() && plan.sequence(3).movers.at(0).taken);
    QVERIFY(!plan.sequence(3).movers.at(2).taken);
}

// A damaged or generated play may hold tens of thousands of players in a
// sketch; matching them must not search the next sketch once per player.
void TestAnimation::crowdedSketchesMatchInLinearTime()
{
    constexpr int Crowd = 50000;
    Play play;
    QList<PartFields> first, second;
    for (int i = 0; i < Crowd; ++i) {
        first.append(player("Circle", i % 13 + 1, i % 250, i % 300, QString::number(i)));
        // The same players in reverse order, as a side change, so that the
        // later passes have all the work.
        second.append(player("Triangle", (Crowd - 1 - i) % 13 + 1, 10, 10, QString::number(Crowd - 1 - i)));
    }
    play.addSequence(first);
    play.addSequence(second);
    QElapsedTimer clock;
    clock.start();
    const AnimationPlan plan = AnimationPlan::build(play.data);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    int matched = 0;
    for (const Mover &mover : plan.sequence(1).movers)
        matched += mover.match == MatchPass::SideChange ? 1 : 0;
    QCOMPARE(matched, Crowd);
}

// The drawing a sequence's court is drawn with: 0 (the settings' court,
// shared by every such sequence) unless the court or the sketch has
// something of its own.
void TestAnimation::courts_data()
{
    QTest::addColumn<PartFields>("courtPart");
    QTest::addColumn<QList<PartFields>>("others");
    QTest::addColumn<QString>("pluginSetting");
    QTest::addColumn<int>("courtDrawing");

    const PartFields plain = court(3);
    PartFields water = court(3);
    water.rotation = rgb(1, 2, 3);
    PartFields sameWater = court(3);
    sameWater.rotation = PlaySnapshot().data.getparam(QStringLiteral("Court")).number;
    PartFields smaller = court(3);
    smaller.x2 = 1;
    PartFields flagged = court(3);
    flagged.y2 = 1;
    PartFields plugin = court(3);
    plugin.tekst = QStringLiteral("Lake2");

    QTest::newRow("plain") << plain << QList<PartFields>{player("Circle", 1, 9, 9)} << QString() << 0;
    QTest::newRow("own water colour") << water << QList<PartFields>{} << QString() << 1;
    QTest::newRow("water colour as the setting") << sameWater << QList<PartFields>{} << QString() << 0;
    QTest::newRow("smaller pool") << smaller << QList<PartFields>{} << QString() << 1;
    QTest::newRow("y2 flag") << flagged << QList<PartFields>{} << QString() << 1;
    QTest::newRow("oval area") << plain << QList<PartFields>{part("ellipse", 10, 10, 50, 50)} << QString() << 1;
    QTest::newRow("polygon area") << plain
                                  << QList<PartFields>{part("poly", 10, 10), part("poly", 50, 10), part("ppoly", 30, 40)}
                                  << QString() << 1;
    QTest::newRow("plug-in court") << plugin << QList<PartFields>{} << QString() << 1;
    QTest::newRow("plug-in of the settings") << plain << QList<PartFields>{} << QStringLiteral("Lake") << 1;
}

void TestAnimation::courts()
{
    QFETCH(PartFields, courtPart);
    QFETCH(QList<PartFields>, others);
    QFETCH(QString, pluginSetting);
    QFETCH(int, courtDrawing);

    Play play;
    play.data.setparam(QStringLiteral("Plugin"), pluginSetting, !pluginSetting.isEmpty(), 2);
    play.data.addsequence(1, 1, false);
    play.data.addpart(1, courtPart);
    for (const PartFields &fields : others)
        play.data.addpart(1, fields);
    // A second, plain sequence: it shares the settings' court unless a
    // plug-in is in play anywhere.
    play.addSequence(QList<PartFields>{}, false, 5);
    // A third without any court part is drawn on white, as its sketch.
    play.data.addsequence(3, 3, false);
    play.data.addpart(3, player("Circle", 1, 20, 20));

    const AnimationPlan plan = AnimationPlan::build(play.data);
    QCOMPARE(plan.sequence(1).courtIndex, 3);
    QCOMPARE(plan.sequence(1).courtDrawing, courtDrawing);
    const bool plugins = !pluginSetting.isEmpty() || !courtPart.tekst.isEmpty();
    QCOMPARE(plan.sequence(2).courtIndex, 5);
    QCOMPARE(plan.sequence(2).courtDrawing, plugins ? 2 : 0);
    QCOMPARE(plan.sequence(3).courtIndex, AnimatedSequence::NoCourt);
}

void TestAnimation::framesPerStep_data()
{
    QTest::addColumn<double>("longest");
    QTest::addColumn<int>("frames");
    QTest::newRow("100") << 100.0 << 20;
    QTest::newRow("110") << 110.0 << 22;
    QTest::newRow("nothing moves") << 0.1 << 1;
    QTest::newRow("0") << 0.0 << 1;
    QTest::newRow("5") << 5.0 << 2;
    QTest::newRow("2.5 rounds to 1") << 2.5 << 1;
    QTest::newRow("10: 2.5 rounds to even 2") << 10.0 << 2;
    QTest::newRow("15: 3.5 rounds to even 4") << 15.0 << 4;
    QTest::newRow("across the whole sketch") << calc_length({0, 0}, {289, 361}) << 93;
}

void TestAnimation::framesPerStep()
{
    QFETCH(double, longest);
    QFETCH(int, frames);
    QCOMPARE(::framesPerStep(longest), frames);
}

void TestAnimation::interpolatedPlaces_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("longest");
    QTest::addColumn<QList<int>>("places"); // at frames 1 .. F

    QTest::newRow("20 frames of 5") << 0 << 100 << 100.0
                                    << QList<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65,
                                                  70, 75, 80, 85, 90, 95, 100};
    QTest::newRow("backwards") << 100 << 60 << 40.0 << QList<int>{95, 90, 85, 80, 75, 70, 65, 60};
    // 0.5 and 2.5 round down to even, 1.5 up.
    QTest::newRow("halves to even") << 0 << 1 << 10.0 << QList<int>{0, 1};
    QTest::newRow("halves to even, 1.5") << 0 << 3 << 10.0 << QList<int>{2, 3};
    QTest::newRow("halves to even, 2.5") << 2 << 3 << 10.0 << QList<int>{2, 3};
    // 12 units take 3 frames of 5: the third would overshoot to 15; the last
    // frame is the target itself.
    QTest::newRow("exact target on the last frame") << 0 << 12 << 12.0 << QList<int>{5, 10, 12};
    QTest::newRow("a slower mover of the step") << 10 << 16 << 12.0 << QList<int>{12, 15, 16};
    QTest::newRow("not moving") << 42 << 42 << 0.1 << QList<int>{42};
}

void TestAnimation::interpolatedPlaces()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, longest);
    QFETCH(QList<int>, places);
    QCOMPARE(::framesPerStep(longest), places.size());
    for (int k = 1; k <= places.size(); ++k)
        QCOMPARE(calc_wrk(from, to, k, longest), places[k - 1]);
    QCOMPARE(interpolated({from, to}, {to, from}, int(places.size()), longest), QPoint(to, from));
}

// Three real sequences: the step from 1 takes 3 frames, from 2 two.
void TestAnimation::tickStateMachine_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("sketch");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("shown");

    // Frames 2 to F are drawn; the tick after the last frame moves on.
    QTest::newRow("plain") << false << false << 20 << "- M1.2 M1.3 - M2.2 - -";
    QTest::newRow("loop") << true << false << 9 << "- M1.2 M1.3 - M2.2 - M1.2 M1.3 - M2.2";
    // Sketch stops at every real sequence, whole; Play goes on from there.
    QTest::newRow("sketch") << false << true << 20 << "- M1.2 M1.3 S2+ |- M2.2 S3+";
    // With Loop the pause timer goes on by itself, and at the end shows the
    // first sequence for one more pause before it moves again.
    QTest::newRow("loop and sketch")
        << true << true << 13 << "- M1.2 M1.3 S2+ p:- M2.2 S3+ p:- - p:S1+ p:- M1.2 M1.3 S2+";
}

void TestAnimation::tickStateMachine()
{
    QFETCH(bool, loop);
    QFETCH(bool, sketch);
    QFETCH(int, ticks);
    QFETCH(QString, shown);

    const AnimationPlan plan = planOf({12.0, 5.0, 0.1});
    AnimationPlayer player(plan);
    player.setLoop(loop);
    QCOMPARE(describe(player.setSketch(sketch)), sketch ? "S1+" : "S1");
    QCOMPARE(run(player, ticks, 1), shown);
    if (!loop) {
        QVERIFY(player.stopped());
        QCOMPARE(player.counterText(), QStringLiteral("3/3"));
        // Play at the end goes back to the start and shows it.
        QCOMPARE(describe(player.play()), sketch ? "S1+" : "S1");
        QCOMPARE(player.counterText(), QStringLiteral("1/3"));
        QVERIFY(player.stopped());
    }
}

void TestAnimation::animationOnlySequencePassedWithoutStop()
{
    const AnimationPlan plan = planOf({12.0, 5.0, 0.1}, {2});
    AnimationPlayer player(plan);
    player.setSketch(true);
    QCOMPARE(run(player, 20), QStringLiteral("- M1.2 M1.3 - M2.2 S3+"));
}

void TestAnimation::stepButtons()
{
    const AnimationPlan plan = planOf({12.0, 5.0, 0.1});
    AnimationPlayer player(plan);
    player.play();
    player.tick();
    QCOMPARE(player.frame(), 2);
    // Previous in the middle of a step goes back to its start and, without
    // Sketch, plays on from there.
    QCOMPARE(describe(player.previous()), QStringLiteral("S1"));
    QCOMPARE(player.sequence(), 1);
    QCOMPARE(player.frame(), 1);
    QVERIFY(player.running() && player.frameTimerOn());
    // At the start of a step it goes to the sequence before, never below 1.
    QCOMPARE(describe(player.previous()), QStringLiteral("S1"));
    QCOMPARE(describe(player.next()), QStringLiteral("S2"));
    QCOMPARE(player.counterText(), QStringLiteral("2/3"));
    QCOMPARE(describe(player.next()), QStringLiteral("S3"));
    QCOMPARE(describe(player.next()), QStringLiteral("S3"));
    QCOMPARE(describe(player.previous()), QStringLiteral("S2"));

    // With Sketch the step buttons stop on the sequence they show.
    player.setSketch(true);
    QVERIFY(player.running());
    QCOMPARE(describe(player.next()), QStringLiteral("S3+"));
    QVERIFY(player.stopped());

    // Play at the end goes back to the start; Pause keeps the place; Stop
    // goes back to the start.
    QCOMPARE(describe(player.play()), QStringLiteral("S1+"));
    player.play();
    player.tick();
    player.pause();
    QVERIFY(player.stopped());
    QCOMPARE(player.frame(), 2);
    QCOMPARE(describe(player.tick()), QStringLiteral("-"));
    QCOMPARE(describe(player.stop()), QStringLiteral("S1+"));
    QCOMPARE(player.frame(), 1);
    // Ticking Sketch redraws while nothing runs, and only then.
    QCOMPARE(describe(player.setSketch(false)), QStringLiteral("S1"));
    player.play();
    QCOMPARE(describe(player.setSketch(true)), QStringLiteral("-"));
}

// No sequences, one sequence, steps where nothing moves: every button and
// timer does something sensible and the animation comes to an end.
void TestAnimation::smallPlaysNeverHang()
{
    for (const QList<double> &steps : {QList<double>{}, QList<double>{0.1}, QList<double>{0.1, 0.1, 0.1}}) {
        const AnimationPlan plan = planOf(steps);
        for (const bool loop : {false, true}) {
            for (const bool sketch : {false, true}) {
                AnimationPlayer player(plan);
                player.setLoop(loop);
                player.setSketch(sketch);
                for (int i = 0; i < 3; ++i) {
                    player.previous();
                    player.next();
                }
                player.stop();
                const QString shown = run(player, 50);
                QVERIFY(!shown.contains(u'M'));
                player.pauseTick();
                player.tick();
                if (!loop)
                    QVERIFY2(player.stopped(), qPrintable(shown));
            }
        }
        QCOMPARE(animationPictures(plan, false).size(), qsizetype(steps.isEmpty() ? 0 : 1));
    }
}

void TestAnimation::pictures()
{
    const AnimationPlan plan = planOf({12.0, 5.0, 0.1});
    QStringList plain, sketch;
    for (const AnimationPicture &picture : animationPictures(plan, false))
        plain.append(describe(picture));
    for (const AnimationPicture &picture : animationPictures(plan, true))
        sketch.append(describe(picture));
    QCOMPARE(plain.join(u' '), QStringLiteral("S1 M1.2 M1.3 M2.2"));
    QCOMPARE(sketch.join(u' '), QStringLiteral("S1+ M1.2 M1.3 S2+ M2.2 S3+"));
}

// A player who leaves after this sequence still stands in its picture,
// but takes no part in the step from it.
void TestAnimation::standingSequenceShowsEveryMover()
{
    Play play;
    play.addSequence({player("Ballf", 0, 100, 100), player("Circle", 1, 200, 300)});
    play.addSequence({player("Ballf", 0, 100, 120)});
    const AnimationPlan plan = AnimationPlan::build(play.data);
    QCOMPARE(plan.sequence(1).movers.at(0).match, int(MatchPass::None));
    AnimationPainter painter(play.data, plan, QString());
    const QImage standing = painter.paint(AnimationPicture::standing(1, false));
    QCOMPARE(colorAt(standing, 204, 311), Red); // the goalkeeper's red fill
    QCOMPARE(colorAt(standing, 110, 110), Yellow);
    const QImage moving = painter.paint(AnimationPicture::moving(1, 2));
    QVERIFY(colorAt(moving, 204, 311) != Red);
    QVERIFY(colorAt(moving, 110, 110) != Yellow);
    QCOMPARE(colorAt(moving, 110, 120), Yellow); // the ball, 10 units on
}

// Each frame is the court of the sequence being left with the movers at
// their places of that frame: the same picture the renderer draws of a
// sketch with the movers there.
void TestAnimation::framesFollowTheMovers()
{
    Play play;
    const QList<PartFields> start{player("Circle", 2, 40, 40), player("Dcircle", 3, 200, 60),
                                  player("Ballf", 0, 60, 50)};
    const QList<PartFields> end{player("Dcircle", 3, 150, 110), player("Circle", 2, 40, 140),
                                player("Ballf", 0, 60, 150)};
    play.addSequence(start);
    play.addSequence(end, false, 5); // another court: frames keep the first
    const AnimationPlan plan = AnimationPlan::build(play.data);
    QCOMPARE(::framesPerStep(plan.sequence(1).longest), 20);

    AnimationPainter painter(play.data, plan, QString());
    for (const double zoom : {1.0, 2.0}) {
        painter.setZoom(zoom);
        for (const int frame : {2, 11, 20}) {
            PlaySnapshot expected;
            expected.data.addsequence(1, 1, false);
            expected.data.addpart(1, court(3));
            for (const PartFields &from : start) {
                const PartFields &to = from.Type == "Circle" ? end[1] : from.Type == "Dcircle" ? end[0] : end[2];
                const QPoint place = interpolated({from.x1, from.y1}, {to.x1, to.y1}, frame, plan.sequence(1).longest);
                PartFields moved = from;
                moved.x1 = qint16(place.x());
                moved.y1 = qint16(place.y());
                moved.thickness = 1;
                expected.data.addpart(1, moved);
            }
            RenderContext context(expected.data, QString());
            QImage picture;
            getimage(picture, zoom, 1, context);
            QCOMPARE(painter.paint(AnimationPicture::moving(1, frame)), picture);
        }
    }
}

// The last sequence shown whole is its sketch, lines and texts over the
// players; frames drawn after it have no lines.
void TestAnimation::lastSequenceStandingIsItsSketch()
{
    Play play;
    play.addSequence({player("Circle", 2, 40, 40)});
    PartFields swim = part(PartType::LoopEnd, 51, 170, 200, 170);
    swim.thickness = 1;
    PartFields text = part(PartType::Text, 150, 250);
    text.tekst = QStringLiteral("Go!");
    text.thickness = 10;
    text.fontname = QStringLiteral("Arial");
    play.addSequence({player("Circle", 2, 40, 140), swim, text});
    const AnimationPlan plan = AnimationPlan::build(play.data);
    AnimationPainter painter(play.data, plan, QString());
    RenderContext context(play.data, QString());
    QImage sketch;
    getimage(sketch, 1, 2, context);
    QCOMPARE(painter.paint(AnimationPicture::standing(2, true)), sketch);
    QCOMPARE(colorAt(sketch, 120, 170), Black);
    QVERIFY(colorAt(painter.paint(AnimationPicture::standing(2, false)), 120, 170) != Black);
    const QImage frame = painter.paint(AnimationPicture::moving(1, 2));
    QCOMPARE(colorAt(frame, 120, 170), colorAt(frame, 120, 180)); // no swim line
}

QTEST_MAIN(TestAnimation)
#include "tst_animation.moc"
