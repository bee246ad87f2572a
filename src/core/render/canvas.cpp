/*
 * Draws onto one band of a larger picture of size fullSize. The image holds only the band, placed
 * at bandOrigin, and the painter is translated by -bandOrigin, so callers always use whole-picture
 * coordinates. The pen, brush, mode, clip and font are kept in members and applied on each draw
 * call. One-pixel lines and outlines, flood fill and single-pixel writes step through the pixels
 * with pixelAt, so every band gets the same pixels as the whole picture. Thick strokes, ellipses,
 * arcs, fills and text go through QPainter. Every drawing method does nothing while the painter is
 * inactive.
 */
#include "render/canvas.h"

#include <QFontMetrics>
#include <QtMath>

#include <algorithm>

// --- Canvas -----------------------------------------------------------------------

Canvas::Canvas(QImage &image) : Canvas(image, image.size(), {})
{
}

// The image is converted to RGB32 so that the per-pixel code can read scanlines as QRgb. The
// painter starts only on a non-null image, and antialiasing is switched off so that edges stay
// hard. Calling clearClip and then setFont sets up the clip and qfont from their initial values.
Canvas::Canvas(QImage &image, QSize fullSize, QPoint origin)
    : picture(image), fullSize(fullSize), bandOrigin(origin)
{
    if (picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    if (!picture.isNull() && painter.begin(&picture)) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.translate(-bandOrigin);
    }
    clearClip();
    setFont(currentFont);
}

Canvas::~Canvas()
{
    if (painter.isActive())
        painter.end();
}

void Canvas::setPen(int color, int width)
{
    // A width below 1 is raised to 1, and setting the pen always makes it visible again.
    pen = {color, std::max(width, 1), false};
}

void Canvas::setPenWidth(int width)
{
    pen.width = std::max(width, 1);
}

void Canvas::setPenColor(int color)
{
    pen.color = color;
    pen.clear = false;
}

void Canvas::setPenClear()
{
    pen.clear = true;
}

void Canvas::setBrush(int color)
{
    brushColor = color;
    brushClear = false;
}

void Canvas::setBrushClear()
{
    brushClear = true;
}

// In Invert mode QPainter draws NOT destination, so the colour of whatever it paints makes no
// difference. setPixel and setPixels do their own inversion.
void Canvas::setMode(Mode newMode)
{
    mode = newMode;
    if (painter.isActive())
        painter.setCompositionMode(mode == Mode::Invert ? QPainter::RasterOp_NotDestination
                                                        : QPainter::CompositionMode_SourceOver);
}

void Canvas::setClip(int left, int top, int right, int bottom)
{
    clearClip();
    // Right and bottom are exclusive: setClip(0,0,10,10) gives pixels 0..9. clearClip runs first,
    // so each clip replaces the one before rather than nesting, and it never reaches past
    // readable.
    clipRect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(clipRect);
    if (painter.isActive())
        painter.setClipRect(clipRect);
}

void Canvas::clearClip()
{
    // readable is the part of the band that lies inside the whole picture. With fullSize 800x600
    // and an 800x100 band at (0,200), it covers rows 200..299.
    readable = QRect(QPoint(), fullSize).intersected(QRect(bandOrigin, picture.size()));
    clipRect = readable;
    if (painter.isActive())
        painter.setClipRect(clipRect);
}

QPen Canvas::strokePen() const
{
    if (pen.clear)
        return Qt::NoPen;
    QPen stroke{QColor::fromRgb(toQRgb(pen.color))};
    // A width of 0 is QPainter's cosmetic one-pixel pen. Wider pens get round caps and joins.
    if (pen.width <= 1) {
        stroke.setWidth(0);
    } else {
        stroke.setWidth(pen.width);
        stroke.setCapStyle(Qt::RoundCap);
        stroke.setJoinStyle(Qt::RoundJoin);
    }
    return stroke;
}

void Canvas::moveTo(int x, int y)
{
    current = {x, y};
}

void Canvas::lineTo(int x, int y)
{
    // A move to the same point draws nothing, but current is updated in every case.
    if (painter.isActive() && !pen.clear && current != QPoint(x, y)) {
        if (pen.width <= 1) {
            thinLine(current, {x, y});
        } else {
            painter.setPen(strokePen());
            painter.drawLine(current, QPoint(x, y));
        }
    }
    current = {x, y};
}

// One-pixel lines are stepped here rather than by the paint engine, so that
// the last pixel is left out whichever way the line runs.
void Canvas::thinLine(QPoint from, QPoint to)
{
    // This is Bresenham's stepping with dy kept negative, and the loop stops before it plots to.
    // From (0,0) to (3,1): dx=3, dy=-1, error=2. It plots (0,0), (1,0) and (2,1), and (3,1) is
    // left out.
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    int x = from.x(), y = from.y();
    while (x != to.x() || y != to.y()) {
        setPixel(x, y, pen.color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void Canvas::line(int x1, int y1, int x2, int y2)
{
    moveTo(x1, y1);
    lineTo(x2, y2);
}

// An empty list does nothing, and a single point only moves current.
void Canvas::polyline(const QList<QPoint> &points)
{
    if (points.isEmpty())
        return;
    moveTo(points.first().x(), points.first().y());
    for (qsizetype i = 1; i < points.size(); ++i)
        lineTo(points.at(i).x(), points.at(i).y());
}

// Right and bottom are exclusive. The fill comes first, then the outline runs along the last
// inside column and row. current is restored, so drawing a rectangle does not move the pen.
void Canvas::rectangle(int left, int top, int right, int bottom)
{
    if (!painter.isActive())
        return;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1)
        return;
    if (!brushClear)
        fillRect(left, top, right, bottom, brushColor);
    if (pen.clear)
        return;
    const QPoint start = current;
    polyline({{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}});
    current = start;
}

void Canvas::ellipse(int left, int top, int right, int bottom)
{
    if (!painter.isActive())
        return;
    const QRect box = QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
    if (box.width() < 2 || box.height() < 2)
        return;
    painter.setPen(strokePen());
    if (brushClear)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(QColor::fromRgb(toQRgb(brushColor)));
    // The inclusive box (0,0)-(10,10) is 11 pixels wide and is drawn as the rectangle 0..8.
    painter.drawEllipse(box.adjusted(0, 0, -2, -2));
}

void Canvas::polygon(const QList<QPoint> &points)
{
    if (!painter.isActive() || points.size() < 2)
        return;
    // A one-pixel outline is stepped like a line: the paint engine's own
    // thin outline moves with the clip, and a band must get the pixels of
    // the whole picture.
    const bool steppedOutline = !pen.clear && pen.width <= 1;
    painter.setPen(steppedOutline ? QPen(Qt::NoPen) : strokePen());
    if (brushClear)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(QColor::fromRgb(toQRgb(brushColor)));
    // The fill uses the odd-even rule. When the outline is stepped, it is closed back to the first
    // point afterwards and current is restored.
    painter.drawPolygon(points.constData(), int(points.size()), Qt::OddEvenFill);
    if (steppedOutline) {
        const QPoint start = current;
        polyline(points);
        lineTo(points.first().x(), points.first().y());
        current = start;
    }
}

void Canvas::arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    if (!painter.isActive() || pen.clear)
        return;
    const QRect box = QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
    if (box.width() < 2 || box.height() < 2)
        return;
    // Angles count counter-clockwise from the positive x axis, with y flipped because screen y
    // grows downward. The span is forced into (0,360], so equal ends give a full circle. With the
    // centre at (5,5), a start at (10,5) is 0° and an end at (5,0) is 90°, so drawArc gets 0 and
    // 1440 sixteenths.
    const QPointF centre = QRectF(box).center();
    const auto angleOf = [&centre](int x, int y) {
        return qRadiansToDegrees(std::atan2(centre.y() - y, x - centre.x()));
    };
    const double start = angleOf(startX, startY);
    double span = angleOf(endX, endY) - start;
    while (span <= 0)
        span += 360;
    painter.setPen(strokePen());
    painter.drawArc(box.adjusted(0, 0, -2, -2), rnd(start * 16), rnd(span * 16));
}

QRect Canvas::clipped(QRect rect) const
{
    return rect.normalized().intersected(clipRect);
}

void Canvas::fillRect(int left, int top, int right, int bottom, int color)
{
    if (!painter.isActive() || right <= left || bottom <= top)
        return;
    // Right and bottom are exclusive, and the area is clipped before it is painted.
    const QRect area = clipped(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    if (area.isEmpty())
        return;
    // In Invert mode the composition set by setMode inverts the area whatever the brush, so black
    // is used.
    if (mode == Mode::Invert)
        painter.fillRect(area, Qt::black);
    else
        painter.fillRect(area, QColor::fromRgb(toQRgb(color)));
}

void Canvas::floodFill(int x, int y, int borderColor)
{
    // A flood fill needs a brush and a seed inside the clip. It stops at borderColor and at pixels
    // that already have the fill colour.
    if (!holds(clipRect, x, y) || brushClear)
        return;
    // Alpha is forced to opaque so that these colours compare equal to the opaque pixels that
    // setPixel and setPixels write.
    const QRgb border = toQRgb(borderColor) | 0xff000000u;
    const QRgb fill = toQRgb(brushColor) | 0xff000000u;
    const auto at = [this](int px, int py) -> QRgb & { return *pixelAt(px, py); };
    if (at(x, y) == border || at(x, y) == fill)
        return;
    // Scanline fill: each span is filled once and seeds the rows above and
    // below, so the work is bounded by the number of pixels.
    QList<QPoint> seeds{{x, y}};
    while (!seeds.isEmpty()) {
        const QPoint seed = seeds.takeLast();
        const int row = seed.y();
        int left = seed.x();
        if (at(left, row) == border || at(left, row) == fill)
            continue;
        while (left > clipRect.left() && at(left - 1, row) != border && at(left - 1, row) != fill)
            --left;
        int right = seed.x();
        while (right < clipRect.right() && at(right + 1, row) != border && at(right + 1, row) != fill)
            ++right;
        for (int px = left; px <= right; ++px)
            at(px, row) = fill;
        // The rows above and below get one seed at the start of each open run within [left,
        // right], and rows outside the clip are skipped.
        for (const int next : {row - 1, row + 1}) {
            if (next < clipRect.top() || next > clipRect.bottom())
                continue;
            bool inSpan = false;
            for (int px = left; px <= right; ++px) {
                const QRgb value = at(px, next);
                const bool open = value != border && value != fill;
                if (open && !inSpan)
                    seeds.append({px, next});
                inSpan = open;
            }
        }
    }
}

int Canvas::pixel(int x, int y) const
{
    // Reads are checked against readable, not the clip, so setClip does not hide pixels from
    // pixel(). Outside readable the result is -1.
    if (!holds(readable, x, y))
        return -1;
    const QPoint local = QPoint(x, y) - bandOrigin;
    return fromQRgb(reinterpret_cast<const QRgb *>(picture.constScanLine(local.y()))[local.x()]);
}

void Canvas::setPixel(int x, int y, int color)
{
    if (!holds(clipRect, x, y))
        return;
    QRgb &target = *pixelAt(x, y);
    // Invert flips the colour bits and keeps alpha opaque. Copy writes the colour as opaque.
    target = mode == Mode::Invert ? (~target | 0xff000000u) : (toQRgb(color) | 0xff000000u);
}

void Canvas::setPixels(int x, int y, const QImage &source, QRect area)
{
    const QPoint shift = QPoint(x, y) - area.topLeft();
    // The source area is moved so that its top-left lands on (x,y). For area (10,10,5,5) and (x,y)
    // = (100,50), the shift is (90,40) and target row r reads source row r-40. The target is
    // limited to the source's rectangle and to the clip.
    const QRect target = area.intersected(source.rect()).translated(shift).intersected(clipRect);
    for (int row = target.top(); row <= target.bottom(); ++row) {
        const QRgb *from = reinterpret_cast<const QRgb *>(source.constScanLine(row - shift.y()))
            + (target.left() - shift.x());
        QRgb *to = pixelAt(target.left(), row);
        for (int k = 0; k < target.width(); ++k)
            to[k] = mode == Mode::Invert ? (~to[k] | 0xff000000u) : (from[k] | 0xff000000u);
    }
}

void Canvas::setFont(const CanvasFont &font)
{
    currentFont = font;
    qfont = QFont(font.family);
    // Points at 96 dots per inch, rounded as the system rounds them. Font
    // metrics are kept in fixed point and break down beyond some 16,000
    // pixels, a size only a damaged file asks for.
    constexpr qint64 LargestPixelSize = 16000;
    // 10 points gives (960+36)/72 = 13 pixels and 12 points gives 16. The sign is dropped, and 0
    // is raised to 1 by the clamp.
    const qint64 pixels = (std::abs(qint64(font.pointSize)) * 96 + 36) / 72;
    qfont.setPixelSize(int(std::clamp<qint64>(pixels, 1, LargestPixelSize)));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    qfont.setStyleStrategy(QFont::NoAntialias);
    qfont.setHintingPreference(QFont::PreferFullHinting);
}

void Canvas::setTextColor(int color)
{
    textColor = color;
}

void Canvas::textOut(int x, int y, const QString &text)
{
    if (!painter.isActive() || text.isEmpty())
        return;
    const QFontMetrics metrics(qfont);
    // y is the top of the text, so the baseline sits one ascent lower.
    const QPoint baseline(x, y + metrics.ascent());
    if (mode == Mode::Invert) {
        painter.setFont(qfont);
        painter.setPen(QColor::fromRgb(toQRgb(textColor)));
        painter.drawText(baseline, text);
        return;
    }
    // Large glyphs are filled as outlines, and an outline cut by the edge of
    // a band can fill a pixel differently from the whole one. So the text is
    // drawn whole on a picture of its own and then copied, clipped, into
    // this one: every band gets the pixels of the whole picture.
    const int margin = std::max(2, qfont.pixelSize() / 4);
    // Only what falls on the whole picture is drawn: a text of a huge size
    // (a damaged file) asks for no larger picture than the sketch's, and
    // every band still gets the same glyphs.
    const QRect box = metrics.boundingRect(text)
                          .united(QRect(0, -metrics.ascent(), metrics.horizontalAdvance(text),
                                        metrics.height()))
                          .translated(baseline)
                          .adjusted(-margin, -margin, margin, margin)
                          .intersected(QRect(QPoint(), fullSize));
    if (!box.intersects(clipRect))
        return;
    // The glyph picture starts transparent, so drawImage brings in only the glyph pixels. If it
    // cannot be allocated, nothing is drawn.
    QImage glyphs(box.size(), QImage::Format_ARGB32_Premultiplied);
    if (glyphs.isNull())
        return;
    glyphs.fill(Qt::transparent);
    {
        QPainter glyphPainter(&glyphs);
        glyphPainter.setRenderHint(QPainter::TextAntialiasing, false);
        glyphPainter.setFont(qfont);
        glyphPainter.setPen(QColor::fromRgb(toQRgb(textColor)));
        // The text is drawn at the baseline's position relative to the box's corner.
        glyphPainter.drawText(baseline - box.topLeft(), text);
    }
    painter.drawImage(box.topLeft(), glyphs);
}

QSize Canvas::textExtent(const QString &text) const
{
    const QFontMetrics metrics(qfont);
    // The width is the advance of the text, which is 0 for empty text, and the height is the
    // font's line height.
    return {metrics.horizontalAdvance(text), metrics.height()};
}
