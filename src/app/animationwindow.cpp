/*
 * Plays an animation of the loaded play in a dialog. An AnimationPlayer decides which picture
 * comes next and whether its timers should run; a painter draws that picture into an image; and
 * AnimationView shows the image, letting the coach draw pen strokes over it while play is stopped.
 * Every call to the player goes through follow, which paints the picture, updates the counter and
 * switches both timers to match the player. Up to 400 pixels wide, fixed controls surround a
 * sketch at zoom 1. Wider, they are hidden, the sketch is zoomed to the height on black, and a
 * floating panel carries twin controls that shared handlers keep in step. Speed and pen colour
 * come from the session's parameters and are written back once, on close.
 */
#include "animationwindow.h"

#include "model/color.h"
#include "model/geometry.h"
#include "platform/helprouter.h"
#include "render/sketch.h"
#include "shell/session.h"
#include "store/defaultsettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>

namespace {

// Fits the fixed normal layout: its last row sits at y 440 to 465, and its widest button ends at x
// 295.
constexpr int MinimumWidth = 312;
constexpr int MinimumHeight = 480;
// Wider than this the window shows the sketch zoomed on black.
constexpr int NormalLayoutWidth = 400;
// Where the sketch sits at 100 %; zoomed, it leaves this much of the
// window's height free.
constexpr QPoint NormalSketchPlace(8, 32);
// When wide, the zoom is (height - 32) / SketchHeight, so a height of 512 gives 480 /
// SketchHeight.
constexpr int WideMargin = 32;

constexpr int MinimumSpeed = 1;
// Speed is in milliseconds per frame and becomes the frame timer's interval.
constexpr int MaximumSpeed = 10000;
// Each resize or expose restarts this single-shot delay, so the costly redraw runs once, 250 ms
// after the last of a burst.
constexpr int RedrawDelayMs = 250;

struct PenColor {
    const char *name;
    int color;
};

// The 16 standard colours, in the order the list shows them and the
// "Abrush" setting counts them.
constexpr std::array<PenColor, AnimationWindow::PenColorCount> PenColors{{
    {"Black", rgb(0, 0, 0)},
    {"Maroon", rgb(128, 0, 0)},
    {"Green", rgb(0, 128, 0)},
    {"Olive", rgb(128, 128, 0)},
    {"Navy", rgb(0, 0, 128)},
    {"Purple", rgb(128, 0, 128)},
    {"Teal", rgb(0, 128, 128)},
    {"Gray", rgb(128, 128, 128)},
    {"Silver", rgb(192, 192, 192)},
    {"Red", rgb(255, 0, 0)},
    {"Lime", rgb(0, 255, 0)},
    {"Yellow", rgb(255, 255, 0)},
    {"Blue", rgb(0, 0, 255)},
    {"Fuchsia", rgb(255, 0, 255)},
    {"Aqua", rgb(0, 255, 255)},
    {"White", rgb(255, 255, 255)},
}};

const QString SpeedKey = QStringLiteral("Speed");
// The stored pen colour is the index into PenColors.
const QString PenColorKey = QStringLiteral("Abrush");

// Looks the key up among the first-start settings, ignoring case. An unknown key gives a
// default-constructed ParamValue.
ParamValue defaultSetting(const QString &key)
{
    for (const DefaultSetting &fallback : defaultSettings()) {
        if (key.compare(QLatin1String(fallback.key), Qt::CaseInsensitive) == 0)
            return {QLatin1String(fallback.text), fallback.filled, fallback.number};
    }
    return {};
}

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = named(new QPushButton(caption, parent), name);
    // With autoDefault off, no button of this dialog becomes the one that Enter presses when it
    // gets focus.
    button->setAutoDefault(false);
    return button;
}

QSpinBox *speedBox(QWidget *parent, const char *name)
{
    auto *box = named(new QSpinBox(parent), name);
    box->setRange(MinimumSpeed, MaximumSpeed);
    box->setToolTip(QStringLiteral("Milliseconds per frame"));
    return box;
}

void setChecked(QCheckBox *box, bool on)
{
    // Blocked so that setting the twin box does not emit toggled and run the handler a second
    // time.
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

void showSpeed(QSpinBox *box, int speed)
{
    // Blocked so that valueChanged does not call speedChanged back. The arrow step grows with the
    // speed through speedStep.
    const QSignalBlocker quiet(box);
    box->setValue(speed);
    box->setSingleStep(AnimationWindow::speedStep(speed));
}

// On when it should be, off when it should not; a timer that runs is left
// to run, so that its rhythm does not slip.
void switchTimer(QTimer *timer, bool on)
{
    if (on && !timer->isActive())
        timer->start();
    else if (!on && timer->isActive())
        timer->stop();
}

} // namespace

// --- the paint box -------------------------------------------------------------------

AnimationView::AnimationView(QWidget *parent) : QWidget(parent)
{
    // Every pixel is painted here: the window below is never drawn again
    // for a frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Together with the opaque attribute, this keeps Qt from clearing the view before each paint.
    // Without it, every frame would flicker.
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::CrossCursor);
}

// The view keeps only a pointer. The image belongs to its caller and must stay alive while the
// view can paint.
void AnimationView::setPicture(const QImage *shown)
{
    picture = shown;
    update();
}

// Strokes belong to the picture they were drawn on, so a new picture drops them, along with a
// stroke in progress.
void AnimationView::pictureChanged()
{
    strokes.clear();
    drawing = false;
    update();
}

// Taking the pen away ends a stroke in progress, so later mouse moves add no points.
void AnimationView::setPenAllowed(bool allowed)
{
    penAllowed = allowed;
    if (!allowed)
        drawing = false;
}

void AnimationView::clearStrokes()
{
    // Skips the repaint when there is nothing to wipe.
    if (strokes.isEmpty())
        return;
    strokes.clear();
    drawing = false;
    update();
}

// Draws only the damaged part of the image. Any part of the damaged area outside the image, such
// as after the view grows before the painter makes a larger picture, is filled with the window
// colour. Strokes go on top.
void AnimationView::paintEvent(QPaintEvent *event)
{
    QPainter canvas(this);
    const QRect area = event->rect();
    QRegion uncovered(area);
    if (picture && !picture->isNull()) {
        const QRect shown = area & picture->rect();
        if (!shown.isEmpty())
            canvas.drawImage(shown.topLeft(), *picture, shown);
        uncovered -= picture->rect();
    }
    // Until the picture of a new size is drawn, the rest is the window's.
    for (const QRect &rest : uncovered)
        canvas.fillRect(rest, palette().window());
    for (const Stroke &stroke : std::as_const(strokes)) {
        canvas.setPen(QPen(stroke.color, PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A stroke from a click without a move has one point. drawPolyline draws nothing for one
        // point, so it is drawn as a point.
        if (stroke.points.size() == 1)
            canvas.drawPoint(stroke.points.first());
        else
            canvas.drawPolyline(stroke.points);
    }
}

void AnimationView::updateAround(QPoint from, QPoint to)
{
    // The rectangle between the two points is grown by the pen width on every side, so the round
    // caps and joins are repainted. From (10,10) to (5,20), the rect spans x 5 to 10 and y 10 to
    // 20, and that is grown.
    update(QRect(from, to).normalized().adjusted(-PenWidth, -PenWidth, PenWidth, PenWidth));
}

void AnimationView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The position is in view coordinates. The window maps it to its own coordinates before
        // placing the panel.
        Q_EMIT rightClicked(event->position().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || !penAllowed)
        return;
    const QPoint at = event->position().toPoint();
    // Each press starts a new stroke in the current pen colour, so strokes can differ in colour.
    strokes.append({penColor, QPolygon{at}});
    drawing = true;
    updateAround(at, at);
}

void AnimationView::mouseMoveEvent(QMouseEvent *event)
{
    if (!drawing || strokes.isEmpty())
        return;
    QPolygon &points = strokes.last().points;
    const QPoint at = event->position().toPoint();
    const QPoint last = points.last();
    // A move to the same pixel adds nothing, so no point repeats in a row.
    if (at == last)
        return;
    points.append(at);
    updateAround(last, at);
}

void AnimationView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        drawing = false;
}

// --- the window ----------------------------------------------------------------------

int AnimationWindow::speedStep(int speed)
{
    // Integer division drops the remainder first: 250 gives 2*10 = 20, 1000 gives 100, and
    // anything below 100 gives 0, which becomes 1.
    return std::max(1, speed / 100 * 10);
}

QColor AnimationWindow::penColor(int index)
{
    // An index outside 0 to 15 gives an invalid QColor.
    if (index < 0 || index >= PenColorCount)
        return {};
    return QColor::fromRgb(toQRgb(PenColors[size_t(index)].color));
}

// player and painter are handed plan, so plan has to be declared before them for this list to
// build it first.
AnimationWindow::AnimationWindow(Session &session, HelpRouter &help, QWidget *parent)
    : QDialog(parent),
      session(session),
      help(help),
      plan(AnimationPlan::build(session.data)),
      player(plan),
      painter(session.data, plan, session.folders.program)
{
    setWindowTitle(QStringLiteral("Animation"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(MinimumWidth, MinimumHeight);
    // Saved before any black is applied, so that applyLayout and the panel can return to the
    // ordinary colours.
    normalPalette = palette();

    frameTimer = named(new QTimer(this), "FrameTimer");
    // PreciseTimer keeps the frame interval close to the set speed.
    frameTimer->setTimerType(Qt::PreciseTimer);
    connect(frameTimer, &QTimer::timeout, this, &AnimationWindow::frameTick);
    pauseTimer = named(new QTimer(this), "PauseTimer");
    pauseTimer->setInterval(AnimationPlayer::SketchPauseMs);
    connect(pauseTimer, &QTimer::timeout, this, &AnimationWindow::sketchPauseTick);
    redrawTimer = named(new QTimer(this), "RedrawTimer");
    redrawTimer->setSingleShot(true);
    redrawTimer->setInterval(RedrawDelayMs);
    connect(redrawTimer, &QTimer::timeout, this, &AnimationWindow::redrawWhenIdle);

    view = named(new AnimationView(this), "PaintBox");
    // The view shows the painter's image by pointer, so whatever the painter draws appears on the
    // next update.
    view->setPicture(&painter.image());
    connect(view, &AnimationView::rightClicked, this,
            [this](QPoint at) { showPanelAt(view->mapTo(this, at)); });

    buildNormalLayout();
    buildPanel();
    // Both sets of controls call the same handlers, and each handler sets both twins, so the two
    // sets never disagree.
    connectControls(normal);
    connectControls(floating);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            [this] { this->help.showTopic(QStringLiteral("animation")); });

    // The speed and the pen as the coach left them.
    speedChanged(std::clamp(setting(SpeedKey).number, MinimumSpeed, MaximumSpeed));
    // A stored index outside the 16 colours falls back to the first-start value.
    int pen = setting(PenColorKey).number;
    if (pen < 0 || pen >= PenColorCount)
        pen = defaultSetting(PenColorKey).number;
    penColors->setCurrentIndex(pen);
    // After the list is filled, index 0 is already current, so setCurrentIndex(0) emits nothing.
    // The direct call sets the pen in every case.
    penColorChosen(pen);

    playName->setText(QStringLiteral("Playname : ") + session.loadedName);
    // The window starts at its minimum size, so the first layout is always the normal one.
    resize(MinimumWidth, MinimumHeight);
    applyLayout();
    // The first sequence, standing.
    follow(player.current());
}

AnimationWindow::~AnimationWindow() = default;

void AnimationWindow::buildNormalLayout()
{
    playName = named(new QLabel(this), "PlayNameLabel");
    playName->setGeometry(8, 8, 224, 18);
    counter = named(new QLabel(this), "CounterLabel");
    counter->setGeometry(232, 8, 65, 18);
    counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    normal.play = pushButton(this, "PlayButton", QStringLiteral("Play"));
    normal.pause = pushButton(this, "PauseButton", QStringLiteral("Pause"));
    normal.stop = pushButton(this, "StopButton", QStringLiteral("Stop"));
    normal.previous = pushButton(this, "PreviousButton", QStringLiteral("Previous"));
    normal.next = pushButton(this, "NextButton", QStringLiteral("Next"));
    const QList<QPushButton *> row{normal.play, normal.pause, normal.stop, normal.previous, normal.next};
    // The buttons are 58 pixels apart and 55 wide, at x = 8, 66, 124, 182 and 240.
    for (int i = 0; i < row.size(); ++i)
        row[i]->setGeometry(8 + 58 * i, 402, 55, 25);

    normal.sketch = named(new QCheckBox(QStringLiteral("Sketch"), this), "SketchBox");
    normal.sketch->setGeometry(8, 442, 66, 20);
    normal.loop = named(new QCheckBox(QStringLiteral("Loop"), this), "LoopBox");
    normal.loop->setGeometry(76, 442, 56, 20);
    auto *speedLabel = named(new QLabel(QStringLiteral("&Speed"), this), "SpeedLabel");
    speedLabel->setGeometry(134, 442, 40, 20);
    normal.speed = speedBox(this, "SpeedBox");
    normal.speed->setGeometry(176, 440, 60, 24);
    speedLabel->setBuddy(normal.speed);
    normal.cancel = pushButton(this, "CancelButton", QStringLiteral("Cancel"));
    normal.cancel->setGeometry(240, 440, 55, 25);

    // These are exactly the widgets that applyLayout hides in the wide layout and shows again in
    // the normal one.
    normalWidgets = {playName, counter, normal.play, normal.pause, normal.stop, normal.previous,
                     normal.next, normal.sketch, normal.loop, speedLabel, normal.speed, normal.cancel};
    setTabOrder(normal.play, normal.pause);
    setTabOrder(normal.pause, normal.stop);
    setTabOrder(normal.stop, normal.previous);
    setTabOrder(normal.previous, normal.next);
    setTabOrder(normal.next, normal.sketch);
    setTabOrder(normal.sketch, normal.loop);
    setTabOrder(normal.loop, normal.speed);
    setTabOrder(normal.speed, normal.cancel);
}

void AnimationWindow::buildPanel()
{
    panel = named(new QFrame(this), "ControlPanel");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    // Every role set on the panel itself, so that the black of the wide
    // window does not reach it.
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            own.setBrush(g, r, normalPalette.brush(g, r));
        }
    }
    panel->setPalette(own);
    // Clicks on the panel are the panel's: they neither move it nor wipe
    // the pen's strokes.
    panel->setAttribute(Qt::WA_NoMousePropagation);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 2, 6, 6);
    column->setSpacing(4);
    hidePanel = named(new QLabel(QStringLiteral("X"), panel), "HidePanelLabel");
    hidePanel->setCursor(Qt::PointingHandCursor);
    hidePanel->setToolTip(QStringLiteral("Hide"));
    // A label has no clicked signal, so presses on the X are caught in eventFilter.
    hidePanel->installEventFilter(this);
    column->addWidget(hidePanel, 0, Qt::AlignRight);

    floating.play = pushButton(panel, "PanelPlayButton", QStringLiteral("Play"));
    floating.pause = pushButton(panel, "PanelPauseButton", QStringLiteral("Pause"));
    floating.stop = pushButton(panel, "PanelStopButton", QStringLiteral("Stop"));
    floating.previous = pushButton(panel, "PanelPreviousButton", QStringLiteral("Previous"));
    floating.next = pushButton(panel, "PanelNextButton", QStringLiteral("Next"));
    floating.cancel = pushButton(panel, "PanelCancelButton", QStringLiteral("Cancel"));
    for (QPushButton *button : {floating.play, floating.pause, floating.stop, floating.previous,
                                floating.next, floating.cancel})
        column->addWidget(button);
    floating.sketch = named(new QCheckBox(QStringLiteral("Sketch"), panel), "PanelSketchBox");
    floating.loop = named(new QCheckBox(QStringLiteral("Loop"), panel), "PanelLoopBox");
    column->addWidget(floating.sketch);
    column->addWidget(floating.loop);
    floating.speed = speedBox(panel, "PanelSpeedBox");
    auto *speedRow = new QHBoxLayout;
    auto *speedLabel = named(new QLabel(QStringLiteral("Speed"), panel), "PanelSpeedLabel");
    speedLabel->setBuddy(floating.speed);
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(floating.speed, 1);
    column->addLayout(speedRow);

    penColors = named(new QComboBox(panel), "PenColorList");
    penColors->setToolTip(QStringLiteral("Pen colour"));
    for (int i = 0; i < PenColorCount; ++i) {
        // Each swatch is 12 by 12. The black border at 0 to 11 covers its outermost pixels.
        QPixmap swatch(12, 12);
        swatch.fill(penColor(i));
        QPainter border(&swatch);
        border.setPen(Qt::black);
        border.drawRect(0, 0, 11, 11);
        border.end();
        penColors->addItem(QIcon(swatch), QLatin1String(PenColors[size_t(i)].name));
    }
    // Connected only after the items are added, so the first addItem's move to index 0 reaches no
    // handler.
    connect(penColors, &QComboBox::currentIndexChanged, this, &AnimationWindow::penColorChosen);
    column->addWidget(penColors);

    panel->setFixedWidth(112);
    // The width is fixed, and adjustSize finds the height for the column. The panel stays hidden
    // until the layout turns wide or a right click asks for it.
    panel->adjustSize();
    panel->hide();
}

void AnimationWindow::connectControls(const Controls &controls)
{
    connect(controls.play, &QPushButton::clicked, this, [this] { follow(player.play()); });
    connect(controls.pause, &QPushButton::clicked, this, [this] {
        // Pause gives no picture, so follow gets a default-constructed one and still updates the
        // counter and the timers.
        player.pause();
        follow({});
    });
    connect(controls.stop, &QPushButton::clicked, this, [this] { follow(player.stop()); });
    connect(controls.previous, &QPushButton::clicked, this, [this] { follow(player.previous()); });
    connect(controls.next, &QPushButton::clicked, this, [this] { follow(player.next()); });
    connect(controls.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(controls.sketch, &QCheckBox::toggled, this, &AnimationWindow::sketchTicked);
    connect(controls.loop, &QCheckBox::toggled, this, &AnimationWindow::loopTicked);
    connect(controls.speed, &QSpinBox::valueChanged, this, &AnimationWindow::speedChanged);
}

// --- playing ---------------------------------------------------------------------------

void AnimationWindow::frameTick()
{
    follow(player.tick());
}

void AnimationWindow::sketchPauseTick()
{
    follow(player.pauseTick());
}

// After every call of the player: its picture, the counter, and the timers
// as it wants them.
void AnimationWindow::follow(const AnimationPicture &picture)
{
    // The picture is painted before the timers are switched, so a timer that starts already has
    // the current frame on screen.
    showPicture(picture);
    showCounter();
    syncTimers();
}

void AnimationWindow::showPicture(const AnimationPicture &picture)
{
    // A None picture leaves the image and the coach's strokes as they are.
    if (picture.kind == AnimationPicture::Kind::None)
        return;
    painter.paint(picture);
    view->pictureChanged();
}

void AnimationWindow::showCounter()
{
    const QString text = player.counterText();
    counter->setText(text);
    // In the wide layout the counter label is hidden, so the count goes into the window title as
    // well.
    if (wide)
        setWindowTitle(QStringLiteral("Animation : ") + session.loadedName + QStringLiteral("  -  ") + text);
}

void AnimationWindow::syncTimers()
{
    switchTimer(frameTimer, player.frameTimerOn());
    switchTimer(pauseTimer, player.pauseTimerOn());
    // The pen is allowed only while the player is stopped. Taking it away ends a stroke in
    // progress.
    view->setPenAllowed(player.stopped());
}

void AnimationWindow::sketchTicked(bool on)
{
    // Both boxes are set, whichever was clicked, with their signals blocked, so this handler runs
    // once per click.
    setChecked(normal.sketch, on);
    setChecked(floating.sketch, on);
    follow(player.setSketch(on));
}

void AnimationWindow::loopTicked(bool on)
{
    setChecked(normal.loop, on);
    setChecked(floating.loop, on);
    player.setLoop(on);
}

void AnimationWindow::speedChanged(int speed)
{
    showSpeed(normal.speed, speed);
    showSpeed(floating.speed, speed);
    // The new speed takes effect as the frame timer's interval in milliseconds.
    frameTimer->setInterval(speed);
}

void AnimationWindow::penColorChosen(int index)
{
    view->setPenColor(penColor(index));
}

// --- layout ----------------------------------------------------------------------------

void AnimationWindow::applyLayout()
{
    // wasWide lets the palette, the hidden widgets and the panel change only when the layout
    // actually switches.
    const bool wasWide = wide;
    wide = width() > NormalLayoutWidth;
    if (wide) {
        // For example, a height of 512 gives z = 480 / SketchHeight. The view is centred across
        // the width and starts at the top.
        const double z = double(height() - WideMargin) / SketchHeight;
        const QSize size = sketchSize(z);
        painter.setZoom(z);
        view->setGeometry((width() - size.width()) / 2, 0, size.width(), size.height());
        if (!wasWide) {
            QPalette black = normalPalette;
            black.setColor(QPalette::Window, Qt::black);
            setPalette(black);
            setAutoFillBackground(true);
            for (QWidget *widget : std::as_const(normalWidgets))
                widget->hide();
            // On entering the wide layout, the panel opens 8 pixels right of the sketch and 8 from
            // the top.
            showPanelAt(QPoint(view->geometry().right() + 1 + 8, 8));
        } else if (panel->isVisible()) {
            showPanelAt(panel->pos()); // kept inside the window
        }
        showCounter();
    } else {
        painter.setZoom(1);
        view->setGeometry(QRect(NormalSketchPlace, QSize(SketchWidth, SketchHeight)));
        // The panel can also be open in the normal layout after a right click, so that case
        // restores the palette and hides it too.
        if (wasWide || panel->isVisible()) {
            setPalette(normalPalette);
            setAutoFillBackground(false);
            panel->hide();
        }
        for (QWidget *widget : std::as_const(normalWidgets))
            widget->show();
        // Clears the counter that showCounter wrote into the title while wide.
        setWindowTitle(QStringLiteral("Animation"));
    }
}

// The panel goes where the mouse is, but never out of the window.
void AnimationWindow::showPanelAt(QPoint at)
{
    // The max(0, ...) keeps the upper bound from dropping below 0 when the window is narrower than
    // the panel, which std::clamp requires. With a width of 300 and a panel 112 wide, x stays
    // between 0 and 188.
    const int x = std::clamp(at.x(), 0, std::max(0, width() - panel->width()));
    const int y = std::clamp(at.y(), 0, std::max(0, height() - panel->height()));
    panel->move(x, y);
    panel->show();
    panel->raise();
}

void AnimationWindow::scheduleRedraw()
{
    // Starting the running single-shot timer again pushes the redraw back by the full delay.
    redrawTimer->start();
}

// A resize wants the picture at the new zoom, but not while the animation
// draws its own frames, nor while the coach works the controls.
void AnimationWindow::redrawWhenIdle()
{
    if (player.running() || mouseOverControls())
        return;
    showPicture(player.current());
}

bool AnimationWindow::mouseOverControls() const
{
    // True for any widget of this window under the cursor other than the window itself and the
    // view, which means the fixed controls or the panel.
    const QWidget *under = QApplication::widgetAt(QCursor::pos());
    return under && under != this && under != view && isAncestorOf(under);
}

// --- events ----------------------------------------------------------------------------

void AnimationWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window seen again after it was covered is a repaint that draws
    // the sequence anew, as a resize is.
    if (!exposeWatched && windowHandle()) {
        windowHandle()->installEventFilter(this);
        exposeWatched = true;
    }
}

void AnimationWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    applyLayout();
    scheduleRedraw();
}

void AnimationWindow::mousePressEvent(QMouseEvent *event)
{
    // A right click on the bare window opens the panel there, and a left click wipes the strokes.
    // The panel refuses to pass its own clicks on, so they never arrive here.
    if (event->button() == Qt::RightButton)
        showPanelAt(event->position().toPoint());
    else if (event->button() == Qt::LeftButton)
        view->clearStrokes();
    QDialog::mousePressEvent(event);
}

bool AnimationWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == hidePanel && event->type() == QEvent::MouseButtonPress) {
        panel->hide();
        // Returning true keeps the press from going any further.
        return true;
    }
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        scheduleRedraw();
    return QDialog::eventFilter(watched, event);
}

// --- closing -----------------------------------------------------------------------------

void AnimationWindow::done(int result)
{
    // closed makes the teardown run once, even if done is called again. The timers stop and the
    // player pauses before the settings are stored.
    if (!closed) {
        closed = true;
        frameTimer->stop();
        pauseTimer->stop();
        redrawTimer->stop();
        player.pause();
        storeSettings();
    }
    QDialog::done(result);
}

// A setting as stored, or as a first start would have made it.
ParamValue AnimationWindow::setting(const QString &key) const
{
    // A setting counts as stored only when a params row with that Type exists, ignoring case.
    // Otherwise the first-start default is used.
    const bool stored = std::any_of(session.tables.params.cbegin(), session.tables.params.cend(),
                                    [&key](const ParamRow &row) {
                                        return row.Type.compare(key, Qt::CaseInsensitive) == 0;
                                    });
    return stored ? session.data.getparam(key) : defaultSetting(key);
}

void AnimationWindow::storeSettings()
{
    // speedChanged keeps both speed boxes equal, so the shown one is read. Each setting keeps its
    // text and filled state, and only its number is replaced.
    const QSpinBox *shown = wide ? floating.speed : normal.speed;
    const ParamValue speed = setting(SpeedKey);
    session.data.setparam(SpeedKey, speed.text, speed.filled, shown->value());
    const ParamValue pen = setting(PenColorKey);
    session.data.setparam(PenColorKey, pen.text, pen.filled, penColors->currentIndex());
}
