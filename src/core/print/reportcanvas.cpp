/*
 * Wraps a QPainter on a paged device so that callers work in inches from the paper's corner. Each
 * position is turned into device pixels by multiplying it by the vertical logical DPI. Text goes
 * into a list of tab stops that printTab uses up from left to right. newLine moves y down and
 * starts the tabs again from the first, while newPage only turns the page and counts it. Painting
 * is finished by end() or by the destructor.
 */
#include "print/reportcanvas.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPen>

ReportCanvas::ReportCanvas(QPagedPaintDevice &device, QMarginsF edges)
    : dev(device), edges(edges)
{
    // A device that reports no DPI falls back to 72, so one inch then maps to 72 pixels, the same
    // as points.
    resolution = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72;
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = layout.fullRectPoints();
    // Paper size in inches from points: an A4 width of 595 pt gives about 8.26 inches.
    paperWidth = paper.width() / 72.0;
    paperHeight = paper.height() / 72.0;
    painter.begin(&device);
    if (!painter.isActive())
        return;
    // Positions are measured from the paper's corner; a device that paints
    // inside margins has its origin at the margin.
    const QRectF paint = layout.paintRectPoints();
    // Example: at 600 dpi with a paint rectangle starting 18 pt in from the edge, the origin moves
    // back by 150 pixels, so an x of 0 inches lands on the paper's edge.
    painter.translate(-paint.left() / 72.0 * resolution, -paint.top() / 72.0 * resolution);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    setFont(QStringLiteral("Arial"), 10);
}

ReportCanvas::~ReportCanvas()
{
    if (painter.isActive())
        painter.end();
}

bool ReportCanvas::end()
{
    // A painter that has already ended counts as success; otherwise the result is whatever ending
    // the painter returns.
    return !painter.isActive() || painter.end();
}

void ReportCanvas::setFont(const QString &family, double points)
{
    // The bold state is kept across a change of family or size.
    const bool bold = current.bold();
    current = QFont(family);
    current.setPointSizeF(points);
    current.setBold(bold);
    painter.setFont(current);
}

void ReportCanvas::setBold(bool bold)
{
    current.setBold(bold);
    painter.setFont(current);
}

double ReportCanvas::lineHeight() const
{
    // Line spacing in device pixels, divided by pixels per inch, gives inches.
    return QFontMetricsF(current, &dev).lineSpacing() / resolution;
}

void ReportCanvas::clearTabs()
{
    tabs.clear();
    nextTab = 0;
}

void ReportCanvas::setTab(double position, Justify justify, double width)
{
    tabs.append({position, justify, width});
}

void ReportCanvas::printTab(const QString &text)
{
    if (nextTab >= tabs.size())
        return;
    // The tab is used up even for an empty text, so an empty text leaves its column blank and the
    // next text goes to the following tab.
    const Tab tab = tabs.at(nextTab++);
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(current, &dev);
    const QRectF box(toDevice(tab.position), toDevice(y), toDevice(tab.width), metrics.lineSpacing());
    const Qt::Alignment align = (tab.justify == Justify::Left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
    // A text longer than its tab is cut at the tab's far side.
    const QString shown = metrics.elidedText(text, Qt::ElideNone, box.width());
    painter.drawText(box, int(align | Qt::TextSingleLine), shown);
}

void ReportCanvas::newLine()
{
    y += lineHeight();
    nextTab = 0;
}

void ReportCanvas::newPage()
{
    dev.newPage();
    // The counter starts at 1 for the page the constructor opens; y is not reset here, so callers
    // set the new page's position themselves.
    ++pages;
    nextTab = 0;
}

void ReportCanvas::line(double x1, double y1, double x2, double y2)
{
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, resolution / 100)); // the thinnest line the device shows
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.drawLine(QPointF(toDevice(x1), toDevice(y1)), QPointF(toDevice(x2), toDevice(y2)));
}

void ReportCanvas::setLosslessImages(bool lossless)
{
    painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
}

QRectF ReportCanvas::toDevice(const QRectF &inches) const
{
    return {toDevice(inches.left()), toDevice(inches.top()), toDevice(inches.width()), toDevice(inches.height())};
}

void ReportCanvas::stretchDraw(const QRectF &inches, const QImage &image)
{
    if (image.isNull())
        return;
    painter.drawImage(toDevice(inches), image);
}

void ReportCanvas::frame(const QRectF &inches)
{
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, resolution / 100));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(toDevice(inches));
}
