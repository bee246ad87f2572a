#pragma once

#include <QImage>
#include <QLabel>

// A picture that reports where the left button pressed it, with the colour
// (COLORREF) of the pixel there: the colour dialogs choose what to edit by
// a press on their previews.
class PressablePicture : public QLabel {
    Q_OBJECT
public:
    explicit PressablePicture(QWidget *parent = nullptr);
    void setPicture(const QImage &image);
    const QImage &picture() const { return shown; }

Q_SIGNALS:
    void pressed(QPoint point, int pixel);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage shown;
};
