#include "animation/playbar.h"

#include "model/color.h"

// Stands in for the painter until it lands: every picture at its size,
// plain in the bar colour.
PlayBarPictures paint_play_bar(int color)
{
    const auto plain = [color](int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(toQRgb(color));
        return picture;
    };
    PlayBarPictures pictures;
    pictures.bar = plain(PlayBarPictures::BarWidth, PlayBarPictures::BarHeight);
    for (auto &states : pictures.buttons) {
        for (QImage &picture : states)
            picture = plain(PlayBarPictures::ButtonSize, PlayBarPictures::ButtonSize);
    }
    return pictures;
}
