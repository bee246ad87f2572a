/*
 * Shows an image at its exact size; a left press inside it emits that point and the pixel's colour
 * converted by fromQRgb.
 */
#include "pressablepicture.h"

#include "model/color.h"

#include <QMouseEvent>
#include <QPixmap>

PressablePicture::PressablePicture(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PressablePicture::setPicture(const QImage &image)
{
    shown = image;
    setFixedSize(image.size());
    setPixmap(QPixmap::fromImage(image));
}

void PressablePicture::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // Presses outside the image's bounds and other buttons are ignored.
    if (event->button() == Qt::LeftButton && shown.rect().contains(point))
        Q_EMIT pressed(point, fromQRgb(shown.pixel(point)));
}
