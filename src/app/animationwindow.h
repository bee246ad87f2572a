#pragma once

#include "animation/animationpainter.h"
#include "animation/animationplan.h"
#include "animation/animationplayer.h"
#include "store/datamodule.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPalette>
#include <QPolygon>

class HelpRouter;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class Session;

// The paint box of the animation window. It shows the painter's picture as
// it is, without scaling and without a copy, and lays the freehand strokes
// of the pen over it. The strokes are never stored: a new picture, or
// clearStrokes, takes them away.
class AnimationView : public QWidget {
    Q_OBJECT
public:
    explicit AnimationView(QWidget *parent = nullptr);

    // The picture to show; it stays the painter's and is read at each paint.
    void setPicture(const QImage *picture);
    // The picture was drawn anew: the strokes go and the view repaints.
    void pictureChanged();

    // The pen draws only while the animation stands still.
    void setPenAllowed(bool allowed);
    void setPenColor(const QColor &color) { penColor = color; }
    void clearStrokes();
    bool hasStrokes() const { return !strokes.isEmpty(); }

    static constexpr int PenWidth = 4;

Q_SIGNALS:
    // A right click, in the view's coordinates.
    void rightClicked(QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Stroke {
        QColor color;
        QPolygon points;
    };
    void updateAround(QPoint from, QPoint to);

    const QImage *picture = nullptr;
    QList<Stroke> strokes;
    QColor penColor = Qt::blue;
    bool penAllowed = false;
    bool drawing = false;
};

// The animation window: plays the loaded play as motion. Every sequence's
// players and balls glide to their places in the next sequence, over the
// court of the sequence being left; with "Sketch" it stops at every real
// sequence to show it whole, with "Loop" it starts again at the end.
//
// Up to 400 pixels wide the window shows the sketch at 100 % with its
// controls around it. Wider (maximised) it turns black, zooms the sketch to
// its height and offers the controls on a floating panel that a right click
// brings to the mouse, with a freehand pen to draw on the sketch while the
// animation stands still.
//
// The playback itself is the AnimationPlayer's; the window owns its two
// timers and switches them as the player says after every call.
class AnimationWindow : public QDialog {
    Q_OBJECT
public:
    AnimationWindow(Session &session, HelpRouter &help, QWidget *parent = nullptr);
    ~AnimationWindow() override;

    // The step of the speed spin boxes: a tenth of the speed, in whole tens
    // of milliseconds, at least 1.
    static int speedStep(int speed);
    // The 16 colours of the pen-colour list.
    static QColor penColor(int index);
    static constexpr int PenColorCount = 16;

    const AnimationPlayer &playback() const { return player; }
    // What the paint box shows (the pen's strokes aside).
    const QImage &picture() const { return painter.image(); }
    double zoom() const { return painter.zoom(); }
    bool wideLayout() const { return wide; }

    // One tick of the frame timer and of the sketch-pause timer; the timers
    // call these.
    void frameTick();
    void sketchPauseTick();

    // Whatever closes the window (Cancel, Esc, its close button, a signal)
    // ends here: the timers stop and the speed and pen colour are stored.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The buttons, boxes and speed of one layout.
    struct Controls {
        QPushButton *play = nullptr;
        QPushButton *pause = nullptr;
        QPushButton *stop = nullptr;
        QPushButton *previous = nullptr;
        QPushButton *next = nullptr;
        QPushButton *cancel = nullptr;
        QCheckBox *sketch = nullptr;
        QCheckBox *loop = nullptr;
        QSpinBox *speed = nullptr;
    };
    void buildNormalLayout();
    void buildPanel();
    void connectControls(const Controls &controls);

    void follow(const AnimationPicture &picture);
    void showPicture(const AnimationPicture &picture);
    void showCounter();
    void syncTimers();

    void sketchTicked(bool on);
    void loopTicked(bool on);
    void speedChanged(int speed);
    void penColorChosen(int index);

    void applyLayout();
    void showPanelAt(QPoint at);
    void scheduleRedraw();
    void redrawWhenIdle();
    bool mouseOverControls() const;

    ParamValue setting(const QString &key) const;
    void storeSettings();

    Session &session;
    HelpRouter &help;
    AnimationPlan plan;
    AnimationPlayer player;
    AnimationPainter painter;

    QTimer *frameTimer = nullptr;
    QTimer *pauseTimer = nullptr;
    QTimer *redrawTimer = nullptr;

    AnimationView *view = nullptr;
    QLabel *playName = nullptr;
    QLabel *counter = nullptr;
    QList<QWidget *> normalWidgets; // shown only in the normal layout
    Controls normal;
    QFrame *panel = nullptr;
    Controls floating;
    QComboBox *penColors = nullptr;
    QLabel *hidePanel = nullptr;
    QPalette normalPalette;

    bool wide = false;
    bool closed = false;
    bool exposeWatched = false;
};
