#pragma once

#include <QImage>

// The play bar under a movie: a 289 x 30 strip in the bar colour with the
// Play, Pause, Stop and Info buttons, and each button's picture (26 x 26)
// in its up, over and down state. Everything is painted four times larger
// and shrunk with the box filter, so the edges are smooth.
struct PlayBarPictures {
    enum Button { Play, Pause, Stop, Info, ButtonCount };
    enum State { Up, Over, Down, StateCount };

    QImage bar; // 289 x 30, the buttons in their up state
    QImage buttons[ButtonCount][StateCount];

    static constexpr int BarWidth = 289;
    static constexpr int BarHeight = 30;
    static constexpr int ButtonSize = 26;
};

// Paints the pictures for the bar colour (a COLORREF value): a gradient
// from white at the top to the colour's lightness at the bottom, and the
// buttons as disks lit from their top-left corner, a shade darker as they
// are pointed at and again when pressed. All pictures are RGB32.
PlayBarPictures paint_play_bar(int color);
