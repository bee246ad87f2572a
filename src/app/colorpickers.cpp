/*
 * SwatchGridWidget draws its swatch grid through SwatchGrid from a colour list and the palette's
 * button colour, and keeps the image so a press can be mapped back to a colour. ColorSwatch paints
 * one colour, or the no-colour look, into a pixmap of its fixed size. chooseMoreColor loads custom
 * colours into the Qt colour dialog and converts the answer back to an integer colour.
 */
#include "colorpickers.h"

#include "model/color.h"
#include "render/swatchgrid.h"

#include <QColorDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

QColor toQColor(int color)
{
    return QColor::fromRgb(toQRgb(color));
}

} // namespace

SwatchGridWidget::SwatchGridWidget(QWidget *parent) : QLabel(parent)
{
    setFixedSize(SwatchGrid::PictureSize, SwatchGrid::PictureSize);
    redraw();
}

void SwatchGridWidget::setColors(const QStringList &colors)
{
    list = colors;
    redraw();
}

void SwatchGridWidget::redraw()
{
    // The grid's background is the palette's button colour, so a palette change has to redraw it.
    grid = SwatchGrid::picture(list, fromQRgb(palette().color(QPalette::Button).rgb()));
    setPixmap(QPixmap::fromImage(grid));
}

void SwatchGridWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // pick gives nothing for a cell border, and then no signal is emitted.
    if (const std::optional<int> color = SwatchGrid::pick(grid, event->position().toPoint()))
        Q_EMIT picked(*color);
}

void SwatchGridWidget::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        redraw();
}

ColorSwatch::ColorSwatch(QSize size, QWidget *parent) : QLabel(parent)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setNoColor();
}

void ColorSwatch::setColor(int color)
{
    QPixmap swatch(size());
    swatch.fill(toQColor(color));
    QPainter painter(&swatch);
    // A two-pixel grey band runs along the top and left edges over the fill.
    painter.fillRect(0, 0, width(), 2, QColor(128, 128, 128));
    painter.fillRect(0, 0, 2, height(), QColor(128, 128, 128));
    setPixmap(swatch);
}

void ColorSwatch::setNoColor()
{
    QPixmap swatch(size());
    swatch.fill(toQColor(Silver));
    QPainter painter(&swatch);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, width() - 1, height() - 1);
    setPixmap(swatch);
}

void ColorSwatch::mousePressEvent(QMouseEvent *event)
{
    // A disabled swatch ignores clicks.
    if (event->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
}

std::optional<int> chooseMoreColor(QWidget *parent, int start, const QStringList &colors)
{
    const QList<int> custom = SwatchGrid::customColors(colors);
    for (int k = 0; k < custom.size(); ++k)
        QColorDialog::setCustomColor(k, toQColor(custom.at(k)));
    QColorDialog dialog(toQColor(start), parent);
    dialog.setObjectName(QStringLiteral("moreColors"));
    // The dialog is Qt's own rather than the native one.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromQRgb(dialog.selectedColor().rgb());
}
