#pragma once

#include <QString>
#include <QTextDocument>

#include <memory>

class ReportCanvas;

// A text that flows over pages and columns: each print takes as many whole
// lines as fit in the height given, at the width given, and keeps the rest
// for the next print, which may be at another width. Nothing printed is
// printed again and nothing is skipped.
class MemoBuffer {
public:
    // A stored sequence text (rich text, or plain text in older plays).
    static MemoBuffer fromSequenceText(const QString &stored);
    // Plain text in Arial 10.
    static MemoBuffer fromPlainText(const QString &text);
    // Takes the document over.
    explicit MemoBuffer(std::unique_ptr<QTextDocument> document);
    MemoBuffer(MemoBuffer &&) = default;
    MemoBuffer &operator=(MemoBuffer &&) = default;

    bool empty() const;

    // Prints from (left, top) between left and right, at most maxHeight
    // inches of whole lines. With atLeastOne a line taller than maxHeight is
    // printed all the same (on a fresh page or column, where waiting would
    // not help). Returns the height printed, in inches; 0 when nothing fit.
    double print(ReportCanvas &canvas, double left, double right, double top, double maxHeight,
                 bool atLeastOne = false);

    // The height of the first line still to print at that width, in inches.
    double firstLineHeight(ReportCanvas &canvas, double width);
    // The height the whole rest needs at that width, in inches.
    double remainingHeight(ReportCanvas &canvas, double width);

private:
    struct Fit {
        int end = 0;       // document position after the last whole line that fits
        double height = 0; // device pixels taken by those lines
    };
    void layout(ReportCanvas &canvas, double width);
    Fit fit(double maxPixels, bool atLeastOne) const;

    std::unique_ptr<QTextDocument> doc;
    // Device pixels per point the paragraph units are held in now.
    double paragraphScale = 1.0;
};
