#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;

// Drawing on printed pages as a report engine does it, in inches from the
// paper's top-left corner: a current font and vertical position, tab stops
// that texts are printed at one after the other, new lines and new pages,
// lines and stretched pictures. The same calls serve the printer, the
// preview and a PDF, because all three are paged paint devices.
class ReportCanvas {
public:
    enum class Justify { Left, Right };

    // Starts painting on the device; its first page is open. edges are the
    // unprintable edges of the paper in inches (0 for a PDF).
    ReportCanvas(QPagedPaintDevice &device, QMarginsF edges = {});
    ~ReportCanvas();
    ReportCanvas(const ReportCanvas &) = delete;
    ReportCanvas &operator=(const ReportCanvas &) = delete;

    bool isActive() const { return painter.isActive(); }
    QPainter &qpainter() { return painter; }
    QPagedPaintDevice &device() { return dev; }
    // Device pixels per inch.
    double dpi() const { return resolution; }

    double pageWidth() const { return paperWidth; }
    double pageHeight() const { return paperHeight; }
    QMarginsF unprintable() const { return edges; }

    void setFont(const QString &family, double points);
    void setBold(bool bold);
    QFont font() const { return current; }
    // Height of one line in the current font, in inches.
    double lineHeight() const;

    // The top of the current line.
    double yPos() const { return y; }
    void setYPos(double inches) { y = inches; }

    void clearTabs();
    void setTab(double position, Justify justify, double width);
    // Prints text in the next tab of the current line (nothing when the tabs
    // are used up), in the current font.
    void printTab(const QString &text);
    // The next line: the vertical position grows by one line height and the
    // tabs start again from the first.
    void newLine();
    void newPage();
    int pageCount() const { return pages; }

    // A black solid line of the thinnest width the device draws.
    void line(double x1, double y1, double x2, double y2);
    void stretchDraw(const QRectF &inches, const QImage &image);
    // Pictures go into a PDF as they are (deflated), or else as JPEG where
    // that is smaller. Sketches are flat colours with thin lines: lossless
    // keeps them sharp and is quicker to write.
    void setLosslessImages(bool lossless);
    // A frame around the rectangle and nothing inside, the stand-in for a
    // picture while only pages are counted.
    void frame(const QRectF &inches);

    double toDevice(double inches) const { return inches * resolution; }
    QRectF toDevice(const QRectF &inches) const;

    // Ends painting; false when the device failed.
    bool end();

private:
    struct Tab {
        double position;
        Justify justify;
        double width;
    };

    QPagedPaintDevice &dev;
    QPainter painter;
    QMarginsF edges;
    double resolution = 72;
    double paperWidth = 0;
    double paperHeight = 0;
    QFont current;
    double y = 0;
    QList<Tab> tabs;
    int nextTab = 0;
    int pages = 1;
};
