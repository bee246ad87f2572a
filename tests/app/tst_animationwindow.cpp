#include "desktopparts.h"
#include "animation/animationframes.h"
#include "animation/animationpainter.h"
#include "animation/animationplan.h"
#include "animation/animationplayer.h"
#include "animationwindow.h"
#include "browsercontroller.h"
#include "drawingpage.h"
#include "fakeenvironment.h"
#include "mainwindow.h"
#include "model/parttypes.h"
#include "playfixture.h"
#include "recordinghelp.h"
#include "recordingprompter.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "sketchparts.h"
#include "store/playstore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The main window over a playbook of one play, "Attack" / "Drive". Two
// players walk down the pool one sequence after the other and a ball
// crosses it; the second sequence has a pass line that only "Sketch" shows.
struct Program : DesktopParts {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;

    explicit Program(int sequences = 3)
    {
        PlayFixture play;
        play.category = QStringLiteral("Attack");
        play.name = QStringLiteral("Drive");
        play.sequences = sequences;
        writeFile(dir.filePath(QStringLiteral("data/Attack/Drive.dat")), play.bytes());
        openPlaybook(dir.path() + u'/');
        window = std::make_unique<MainWindow>(session, help, browser);
        window->browserView().fillSelectors();

        const QPoint ball[] = {{100, 100}, {200, 250}, {150, 300}};
        for (int s = 1; s <= sequences; ++s) {
            const int drawing = session.data.getdrawingnr(s);
            PartFields court = part(PartType::Court, 0, 0);
            court.Graphicnr = 3;
            session.data.addpart(drawing, court);
            session.data.addpart(drawing, part(QStringLiteral("Ball"), ball[(s - 1) % 3].x(), ball[(s - 1) % 3].y()));
        }
        if (sequences >= 2)
            session.data.addpart(session.data.getdrawingnr(2), part(PartType::PassEnd, 20, 40, 120, 200));
    }

    QAction *animationItem() const { return window->findChild<QAction *>(QStringLiteral("Animation1")); }
};

template <typename W>
W *child(const QWidget &window, const char *name)
{
    W *found = window.findChild<W *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

QString counterOf(const AnimationWindow &window)
{
    return child<QLabel>(window, "CounterLabel")->text();
}

void click(const AnimationWindow &window, const char *button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

QTimer *timer(const AnimationWindow &window, const char *name)
{
    return window.findChild<QTimer *>(QLatin1String(name));
}

// Opens the Special menu and chooses Animation, then runs check while the
// window is up; the window is then closed as Cancel closes it. False when
// no animation window came up.
bool whileOpen(MainWindow &main, const std::function<void(AnimationWindow &)> &check)
{
    Q_EMIT main.findChild<QMenu *>(QStringLiteral("Experiment1"))->aboutToShow();
    QAction *item = main.findChild<QAction *>(QStringLiteral("Animation1"));
    bool seen = false;
    QObject scope; // a window that never comes up leaves no timer behind
    QTimer::singleShot(0, &scope, [&] {
        auto *window = qobject_cast<AnimationWindow *>(QApplication::activeModalWidget());
        if (!window)
            return;
        seen = true;
        check(*window);
        if (window->isVisible())
            window->reject();
    });
    item->trigger();
    return seen;
}

// The engine on its own over the same play: what the window should show.
struct Engine {
    AnimationPlan plan;
    AnimationPlayer player{plan};
    AnimationPainter painter;

    Engine(const Session &session, double zoom = 1)
        : plan(AnimationPlan::build(session.data)), painter(session.data, plan, session.folders.program)
    {
        painter.setZoom(zoom);
    }
    const QImage &show(const AnimationPicture &picture) { return painter.paint(picture); }
};

// The loaded play's sequences and parts, selection state included.
QStringList playRows(const Session &session)
{
    QStringList rows;
    for (const SequenceRow &s : session.tables.sequences)
        rows << QStringLiteral("S %1 %2 %3 %4").arg(s.Sequence).arg(s.Animationonly).arg(s.Drawingnr).arg(s.Text);
    for (const PartRow &p : session.tables.parts)
        rows << QStringLiteral("P %1 %2 %3 %4 %5 %6 %7 %8 %9")
                    .arg(p.Drawingnr).arg(p.Partnr).arg(p.Type).arg(p.x1).arg(p.y1).arg(p.x2).arg(p.y2)
                    .arg(p.Selected).arg(p.tagnr);
    return rows;
}

QRgb colorAtView(const AnimationWindow &window, QPoint at)
{
    return child<AnimationView>(window, "PaintBox")->grab().toImage().pixel(at);
}

void drag(QWidget *view, QPoint from, QPoint to)
{
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, (from + to) / 2);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

} // namespace

class TestAnimationWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromTheMenu();
    void menuItemNeedsASequence();
    void playsToTheEndAsTheEngineDoes();
    void frameTimerRunsTheAnimation();
    void sketchStopsAtEverySequence_data();
    void sketchStopsAtEverySequence();
    void stepButtons_data();
    void stepButtons();
    void layouts_data();
    void layouts();
    void panelFollowsTheRightClick();
    void bothLayoutsShowTheSameState();
    void speedStep_data();
    void speedStep();
    void settingsStoredOnClose_data();
    void settingsStoredOnClose();
    void penDrawsOnlyWhileStopped();
    void animationSeesThePlayAsStored_data();
    void animationSeesThePlayAsStored();
};

// Ctrl+N opens the window on the loaded play even though the item was
// greyed when the main window was made, before any play was loaded.
void TestAnimationWindow::opensFromTheMenu()
{
    Program p;
    p.window->show();
    QApplication::setActiveWindow(p.window.get());
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));

    bool seen = false;
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        auto *w = qobject_cast<AnimationWindow *>(QApplication::activeModalWidget());
        if (!w)
            return;
        seen = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("Animation"));
        QCOMPARE(child<QLabel>(*w, "PlayNameLabel")->text(), QStringLiteral("Playname : Drive"));
        QCOMPARE(counterOf(*w), QStringLiteral("1/3"));
        QCOMPARE(w->size(), QSize(312, 480));
        QCOMPARE(w->minimumSize(), QSize(312, 480));
        QVERIFY(!w->playback().running());
        Engine engine(p.session);
        QCOMPARE(w->picture(), engine.show(engine.player.current()));

        QApplication::setActiveWindow(w);
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(p.help.topics, QStringList{QStringLiteral("animation")});
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    });
    QTest::keyClick(p.window.get(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(seen);
    QVERIFY(p.prompter.messages.isEmpty());
}

void TestAnimationWindow::menuItemNeedsASequence()
{
    Program p;
    auto *special = p.window->findChild<QMenu *>(QStringLiteral("Experiment1"));
    Q_EMIT special->aboutToShow();
    QVERIFY(p.animationItem()->isEnabled());

    // A play without sequences has nothing to animate, and its shortcut
    // opens nothing either.
    for (int s = p.session.data.sequencecount(); s >= 1; --s)
        p.session.data.deletesequence(s);
    QCOMPARE(p.session.data.sequencecount(), 0);
    Q_EMIT special->aboutToShow();
    QVERIFY(!p.animationItem()->isEnabled());
    QVERIFY(!whileOpen(*p.window, [](AnimationWindow &) {}));
}

// Play, then every tick of the frame timer: each shows what the engine
// shows after the same tick, and the last is the engine's last picture.
void TestAnimationWindow::playsToTheEndAsTheEngineDoes()
{
    Program p;
    QVERIFY(whileOpen(*p.window, [&](AnimationWindow &w) {
        Engine engine(p.session);
        click(w, "PlayButton");
        engine.player.play();
        QVERIFY(timer(w, "FrameTimer")->isActive());
        QVERIFY(w.playback().running());

        int ticks = 0;
        while (w.playback().running() && ticks < 10000) {
            w.frameTick();
            engine.show(engine.player.tick());
            QCOMPARE(w.picture(), engine.painter.image());
            QCOMPARE(counterOf(w), engine.player.counterText());
            ++ticks;
        }
        QVERIFY(ticks > 3);
        QCOMPARE(counterOf(w), QStringLiteral("3/3"));
        QVERIFY(!timer(w, "FrameTimer")->isActive());
        QVERIFY(!timer(w, "PauseTimer")->isActive());

        Engine shown(p.session);
        QCOMPARE(w.picture(), shown.show(animationPictures(shown.plan, false).last()));
    }));
}

// Left to its own timer at 1 ms a frame, the animation runs to the end.
void TestAnimationWindow::frameTimerRunsTheAnimation()
{
    Program p;
    AnimationWindow w(p.session, p.help);
    w.show();
    QCOMPARE(timer(w, "FrameTimer")->timerType(), Qt::PreciseTimer);
    child<QSpinBox>(w, "SpeedBox")->setValue(1);
    QCOMPARE(timer(w, "FrameTimer")->interval(), 1);
    click(w, "PlayButton");
    QTRY_VERIFY_WITH_TIMEOUT(!w.playback().running(), 10000);
    QCOMPARE(counterOf(w), QStringLiteral("3/3"));
    Engine engine(p.session);
    QCOMPARE(w.picture(), engine.show(animationPictures(engine.plan, false).last()));
}

// With Sketch the animation stands at the next sequence, drawn whole. With
// Loop as well, the pause timer takes over and then hands back to the
// frame timer.
void TestAnimationWindow::sketchStopsAtEverySequence_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("sketch") << false;
    QTest::newRow("sketch and loop") << true;
}

void TestAnimationWindow::sketchStopsAtEverySequence()
{
    QFETCH(bool, loop);

    Program p;
    AnimationWindow w(p.session, p.help);
    w.show();
    Engine engine(p.session);
    child<QCheckBox>(w, "LoopBox")->setChecked(loop);
    child<QCheckBox>(w, "SketchBox")->setChecked(true);
    // Ticked while nothing runs, the sequence shown gets its lines.
    QCOMPARE(w.picture(), engine.show(AnimationPicture::standing(1, true)));

    click(w, "PlayButton");
    for (int ticks = 0; timer(w, "FrameTimer")->isActive() && ticks < 1000; ++ticks)
        w.frameTick();
    QCOMPARE(counterOf(w), QStringLiteral("2/3"));
    const QImage second = engine.show(AnimationPicture::standing(2, true));
    QCOMPARE(w.picture(), second);
    QVERIFY(second != engine.show(AnimationPicture::standing(2, false))); // the pass line
    QCOMPARE(timer(w, "PauseTimer")->isActive(), loop);
    QCOMPARE(w.playback().running(), loop);

    if (loop) {
        QCOMPARE(timer(w, "PauseTimer")->interval(), 2500);
        w.sketchPauseTick();
        QVERIFY(timer(w, "FrameTimer")->isActive());
        QVERIFY(!timer(w, "PauseTimer")->isActive());
    } else {
        click(w, "PlayButton");
        QVERIFY(timer(w, "FrameTimer")->isActive());
    }
    w.frameTick();
    QCOMPARE(w.picture(), engine.show(AnimationPicture::moving(2, 2)));
}

// Previous and Next at both ends, also on a play of one sequence: the
// counter after each click.
void TestAnimationWindow::stepButtons_data()
{
    QTest::addColumn<int>("sequences");
    QTest::addColumn<QString>("clicks"); // P Previous, N Next, S Stop, > Play
    QTest::addColumn<QStringList>("counters");

    QTest::newRow("previous at the start") << 3 << "PP" << QStringList{"1/3", "1/3"};
    QTest::newRow("next past the end") << 3 << "NNNNP" << QStringList{"2/3", "3/3", "3/3", "3/3", "2/3"};
    QTest::newRow("play at the end starts over") << 3 << "NN>" << QStringList{"2/3", "3/3", "1/3"};
    QTest::newRow("stop") << 3 << "NS" << QStringList{"2/3", "1/3"};
    QTest::newRow("one sequence") << 1 << "PN>PS" << QStringList{"1/1", "1/1", "1/1", "1/1", "1/1"};
}

void TestAnimationWindow::stepButtons()
{
    QFETCH(int, sequences);
    QFETCH(QString, clicks);
    QFETCH(QStringList, counters);

    Program p(sequences);
    AnimationWindow w(p.session, p.help);
    w.show();
    Engine engine(p.session);
    QStringList shown;
    for (QChar c : clicks) {
        const char *button = c == u'P' ? "PreviousButton" : c == u'N' ? "NextButton" : c == u'S' ? "StopButton" : "PlayButton";
        click(w, button);
        shown << counterOf(w);
    }
    QCOMPARE(shown, counters);
    const int at = counters.last().section(u'/', 0, 0).toInt();
    QCOMPARE(w.picture(), engine.show(AnimationPicture::standing(at, false)));
}

// Up to 400 pixels wide: the sketch at 100 % among its controls. Wider:
// zoomed to the height on black, centred at the top, the controls on the
// panel to its right, the counter in the caption.
void TestAnimationWindow::layouts_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QRect>("paintBox");
    QTest::addColumn<QString>("caption");

    const QString normal = QStringLiteral("Animation");
    const QString wide = QStringLiteral("Animation : Drive  -  1/3");
    QTest::newRow("smallest") << QSize(312, 480) << false << QRect(8, 32, 289, 361) << normal;
    QTest::newRow("400 wide") << QSize(400, 700) << false << QRect(8, 32, 289, 361) << normal;
    QTest::newRow("800 x 600") << QSize(800, 600) << true << QRect(172, 0, 455, 568) << wide;
    QTest::newRow("1080p") << QSize(1920, 1080) << true << QRect(540, 0, 839, 1048) << wide;
}

void TestAnimationWindow::layouts()
{
    QFETCH(QSize, size);
    QFETCH(bool, wide);
    QFETCH(QRect, paintBox);
    QFETCH(QString, caption);

    Program p;
    AnimationWindow w(p.session, p.help);
    w.show();
    // Arrive from the other layout.
    w.resize(wide ? QSize(312, 480) : QSize(1024, 700));
    w.resize(size);
    auto *view = child<AnimationView>(w, "PaintBox");
    QCursor::setPos(view->mapToGlobal(QPoint(2, 2)));

    QCOMPARE(w.wideLayout(), wide);
    QCOMPARE(view->geometry(), paintBox);
    QCOMPARE(w.windowTitle(), caption);
    const double zoom = wide ? (size.height() - 32) / 361.0 : 1.0;
    QCOMPARE(w.zoom(), zoom);
    // The picture at the new zoom follows shortly.
    QTRY_COMPARE(w.picture().size(), paintBox.size());
    Engine engine(p.session, zoom);
    QCOMPARE(w.picture(), engine.show(AnimationPicture::standing(1, false)));

    for (const char *name : {"PlayButton", "NextButton", "CancelButton", "SketchBox", "SpeedBox",
                             "CounterLabel", "PlayNameLabel"})
        QVERIFY2(child<QWidget>(w, name)->isVisible() == !wide, name);
    auto *panel = child<QFrame>(w, "ControlPanel");
    QCOMPARE(panel->isVisible(), wide);
    QCOMPARE(w.palette().color(QPalette::Window) == Qt::black, wide);
    if (wide) {
        QVERIFY(panel->x() > paintBox.right());
        QVERIFY(w.rect().contains(panel->geometry()));
        // The panel's own look is not the black of the window.
        QVERIFY(panel->palette().color(QPalette::Window) != Qt::black);
    }
}

void TestAnimationWindow::panelFollowsTheRightClick()
{
    Program p;
    AnimationWindow w(p.session, p.help);
    w.show();
    w.resize(1024, 700);
    auto *panel = child<QFrame>(w, "ControlPanel");
    auto *view = child<AnimationView>(w, "PaintBox");

    QTest::mousePress(child<QLabel>(w, "HidePanelLabel"), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    w.resize(1000, 700); // hidden it stays, whatever the size
    QVERIFY(!panel->isVisible());
    w.resize(1024, 700);
    QTest::mouseClick(view, Qt::RightButton, {}, QPoint(100, 200));
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->pos(), view->mapTo(&w, QPoint(100, 200)));

    // On the black beside the sketch, and never out of the window.
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(20, 30));
    QCOMPARE(panel->pos(), QPoint(20, 30));
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(1020, 690));
    QCOMPARE(panel->geometry().bottomRight(), QPoint(1023, 699));
}

// Whichever layout the coach works in, the other shows the same.
void TestAnimationWindow::bothLayoutsShowTheSameState()
{
    Program p;
    AnimationWindow w(p.session, p.help);
    w.show();
    auto *sketch = child<QCheckBox>(w, "SketchBox");
    auto *panelSketch = child<QCheckBox>(w, "PanelSketchBox");
    auto *loop = child<QCheckBox>(w, "LoopBox");
    auto *panelLoop = child<QCheckBox>(w, "PanelLoopBox");
    auto *speed = child<QSpinBox>(w, "SpeedBox");
    auto *panelSpeed = child<QSpinBox>(w, "PanelSpeedBox");

    w.resize(1024, 700);
    panelSketch->click();
    panelLoop->click();
    panelSpeed->setValue(300);
    w.resize(312, 480);
    QVERIFY(sketch->isChecked() && loop->isChecked());
    QVERIFY(w.playback().sketchOn() && w.playback().loopOn());
    QCOMPARE(speed->value(), 300);
    QCOMPARE(speed->singleStep(), 30);

    sketch->click();
    speed->setValue(40);
    QVERIFY(!panelSketch->isChecked() && panelLoop->isChecked());
    QVERIFY(!w.playback().sketchOn());
    QCOMPARE(panelSpeed->value(), 40);
    QCOMPARE(panelSpeed->singleStep(), 1);
    QCOMPARE(timer(w, "FrameTimer")->interval(), 40);
}

void TestAnimationWindow::speedStep_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("step");
    QTest::newRow("20") << 20 << 1;
    QTest::newRow("150") << 150 << 10;
    QTest::newRow("1000") << 1000 << 100;
    QTest::newRow("5") << 5 << 1;
    QTest::newRow("199") << 199 << 10;
    QTest::newRow("10000") << 10000 << 1000;
}

void TestAnimationWindow::speedStep()
{
    QFETCH(int, speed);
    QFETCH(int, step);

    Program p;
    AnimationWindow w(p.session, p.help);
    child<QSpinBox>(w, "PanelSpeedBox")->setValue(speed);
    for (const char *name : {"SpeedBox", "PanelSpeedBox"}) {
        QCOMPARE(child<QSpinBox>(w, name)->value(), speed);
        QCOMPARE(child<QSpinBox>(w, name)->singleStep(), step);
    }
    QCOMPARE(timer(w, "FrameTimer")->interval(), speed);

    // Opened with that speed stored, the same.
    p.session.data.setparam(QStringLiteral("Speed"), QString(), true, speed);
    AnimationWindow again(p.session, p.help);
    QCOMPARE(child<QSpinBox>(again, "SpeedBox")->singleStep(), step);
    QCOMPARE(timer(again, "FrameTimer")->interval(), speed);
}

// However the window closes, the timers stop and the speed and the pen
// colour are stored, each setting keeping its other fields.
void TestAnimationWindow::settingsStoredOnClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("wide");
    for (const char *how : {"Cancel", "Escape", "close", "reject"})
        QTest::newRow(how) << QString::fromLatin1(how) << false;
    QTest::newRow("panel Cancel") << QStringLiteral("Cancel") << true;
    QTest::newRow("wide, Escape") << QStringLiteral("Escape") << true;
}

void TestAnimationWindow::settingsStoredOnClose()
{
    QFETCH(QString, how);
    QFETCH(bool, wide);

    Program p;
    p.session.data.setparam(QStringLiteral("Speed"), QStringLiteral("kept"), true, 150);
    p.session.data.setparam(QStringLiteral("Abrush"), QStringLiteral("also"), false, 3);
    AnimationWindow w(p.session, p.help);
    w.show();
    if (wide)
        w.resize(1024, 700);
    auto *speed = child<QSpinBox>(w, wide ? "PanelSpeedBox" : "SpeedBox");
    auto *pens = child<QComboBox>(w, "PenColorList");
    QCOMPARE(speed->value(), 150);
    QCOMPARE(timer(w, "FrameTimer")->interval(), 150);
    QCOMPARE(pens->currentIndex(), 3);
    QCOMPARE(pens->currentText(), QStringLiteral("Olive"));

    speed->setValue(700);
    pens->setCurrentIndex(9);
    click(w, wide ? "PanelPlayButton" : "PlayButton");
    QVERIFY(timer(w, "FrameTimer")->isActive());

    if (how == QLatin1String("Cancel"))
        click(w, wide ? "PanelCancelButton" : "CancelButton");
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(&w, Qt::Key_Escape);
    else if (how == QLatin1String("close"))
        w.close();
    else
        w.reject(); // what a signal does to an open dialog
    QVERIFY(!w.isVisible());
    QVERIFY(!timer(w, "FrameTimer")->isActive());
    QVERIFY(!timer(w, "PauseTimer")->isActive());
    const ParamValue storedSpeed = p.session.data.getparam(QStringLiteral("Speed"));
    QCOMPARE(storedSpeed.number, 700);
    QCOMPARE(storedSpeed.text, QStringLiteral("kept"));
    QVERIFY(storedSpeed.filled);
    const ParamValue storedPen = p.session.data.getparam(QStringLiteral("Abrush"));
    QCOMPARE(storedPen.number, 9);
    QCOMPARE(storedPen.text, QStringLiteral("also"));
    QVERIFY(!storedPen.filled);
}

// The pen draws only while nothing runs; a redraw or a click beside the
// sketch takes its strokes away, and the animation's picture never holds them.
void TestAnimationWindow::penDrawsOnlyWhileStopped()
{
    Program p;
    AnimationWindow w(p.session, p.help);
    w.show();
    auto *view = child<AnimationView>(w, "PaintBox");
    const QImage first = w.picture();
    const QPoint mid(150, 180);
    const QRgb blue = qRgb(0, 0, 255);
    QVERIFY(first.pixel(mid) != blue);

    drag(view, QPoint(100, 180), QPoint(200, 180));
    QCOMPARE(colorAtView(w, mid), blue); // "Abrush" 12 when there is no setting
    QCOMPARE(w.picture(), first);
    click(w, "NextButton");
    QVERIFY(!view->hasStrokes());
    QCOMPARE(colorAtView(w, mid), w.picture().pixel(mid));

    child<QComboBox>(w, "PenColorList")->setCurrentIndex(9);
    drag(view, QPoint(100, 180), QPoint(200, 180));
    QCOMPARE(colorAtView(w, mid), qRgb(255, 0, 0));
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(304, 470));
    QVERIFY(!view->hasStrokes());

    click(w, "PlayButton");
    drag(view, QPoint(100, 180), QPoint(200, 180));
    QVERIFY(!view->hasStrokes());
    click(w, "PauseButton");
    drag(view, QPoint(100, 180), QPoint(200, 180));
    QVERIFY(view->hasStrokes());
    w.frameTick(); // paused: the timer is off and nothing is drawn
    QVERIFY(view->hasStrokes());
}

// Before the window opens, an edited text is taken over and a line half
// drawn goes, as when the page changes; the window changes nothing of the
// play.
void TestAnimationWindow::animationSeesThePlayAsStored_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("text edited") << int(MainPage::EditText);
    QTest::newRow("line half drawn") << int(MainPage::EditDrawing);
}

void TestAnimationWindow::animationSeesThePlayAsStored()
{
    QFETCH(int, page);

    Program p;
    p.window->show();
    p.window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
    const int drawing = p.session.data.getdrawingnr(1);
    const qsizetype parts = p.session.tables.parts.size();
    SketchEditor &editor = p.window->drawingPage().editor();
    if (page == int(MainPage::EditText)) {
        auto *text = p.window->findChild<QTextEdit *>(QStringLiteral("RichEdit2"));
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral(" swim fast"));
    } else {
        editor.chooseTool(SketchEditor::Tool::Pass);
        for (QPoint at : {QPoint(40, 60), QPoint(120, 90)}) {
            editor.move({}, at);
            editor.press(Qt::LeftButton, {}, at);
            editor.release(Qt::LeftButton, {}, at);
        }
        QCOMPARE(p.session.tables.parts.size(), parts + 1); // a segment of an unfinished line
    }

    QStringList seen;
    QVERIFY(whileOpen(*p.window, [&](AnimationWindow &w) {
        seen = playRows(p.session);
        if (page == int(MainPage::EditText)) {
            QString text;
            p.session.data.getseqtext(1, text);
            QVERIFY2(text.contains(QStringLiteral("swim fast")), qPrintable(text));
        } else {
            QCOMPARE(editor.tool(), SketchEditor::Tool::None);
            QCOMPARE(p.session.tables.parts.size(), parts);
            for (const PartRow &row : p.session.tables.parts)
                QVERIFY(row.Drawingnr != drawing || row.Type != PartType::Pass);
        }
        // Everything the window can do.
        child<QCheckBox>(w, "SketchBox")->click();
        click(w, "PlayButton");
        for (int ticks = 0; ticks < 1000 && w.playback().running(); ++ticks)
            w.frameTick();
        click(w, "PreviousButton");
        click(w, "NextButton");
        w.resize(1024, 700);
        click(w, "PanelStopButton");
    }));
    QCOMPARE(playRows(p.session), seen);
}

QTEST_MAIN(TestAnimationWindow)
#include "tst_animationwindow.moc"
