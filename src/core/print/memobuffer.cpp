#include "print/memobuffer.h"

#include "print/reportcanvas.h"
#include "text/sequencetext.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

// The text layout measures tab positions in pixels of a 96 dots-per-inch
// screen on any paint device (it scales them to the device itself).
constexpr double TabPixelsPerPoint = 96.0 / 72.0;

// Tab stops every half inch, as the rich edit control has them, so that a
// bullet's tab reaches the paragraph's indent.
void setTabStops(QTextDocument &document)
{
    QTextOption option = document.defaultTextOption();
    const double distance = 36 * TabPixelsPerPoint;
    if (option.tabStopDistance() != distance) {
        option.setTabStopDistance(distance);
        document.setDefaultTextOption(option);
    }
}

// Paragraph indents, spacing, fixed line heights and tab positions are
// held in points, and the layout measures them in the pixels of its paint
// device (tabs: of a screen): a page at 300 dots per inch would shrink an
// indent of half an inch to a tenth. Lengths are multiplied by factor, tab
// positions by tabFactor.
void scaleParagraphUnits(QTextDocument &document, double factor, double tabFactor)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() * factor);
        format.setRightMargin(format.rightMargin() * factor);
        format.setTextIndent(format.textIndent() * factor);
        format.setTopMargin(format.topMargin() * factor);
        format.setBottomMargin(format.bottomMargin() * factor);
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight
            || format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            format.setLineHeight(format.lineHeight() * factor, format.lineHeightType());
        QList<QTextOption::Tab> tabs = format.tabPositions();
        for (QTextOption::Tab &tab : tabs)
            tab.position *= tabFactor;
        format.setTabPositions(tabs);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

} // namespace

MemoBuffer::MemoBuffer(std::unique_ptr<QTextDocument> document) : doc(std::move(document))
{
    doc->setDocumentMargin(0);
}

MemoBuffer MemoBuffer::fromSequenceText(const QString &stored)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    document->setDefaultFont(font);
    SequenceText::load(stored, *document);
    return MemoBuffer(std::move(document));
}

MemoBuffer MemoBuffer::fromPlainText(const QString &text)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    document->setDefaultFont(font);
    document->setPlainText(text);
    return MemoBuffer(std::move(document));
}

bool MemoBuffer::empty() const
{
    // Blank text left after the last printed line needs no further page.
    return doc->toPlainText().trimmed().isEmpty();
}

void MemoBuffer::layout(ReportCanvas &canvas, double width)
{
    if (doc->documentLayout()->paintDevice() != &canvas.device()) {
        doc->documentLayout()->setPaintDevice(&canvas.device());
        const double pixelsPerPoint = canvas.device().logicalDpiX() / 72.0;
        scaleParagraphUnits(*doc, pixelsPerPoint / paragraphScale, paragraphScale == 1.0 ? TabPixelsPerPoint : 1.0);
        paragraphScale = pixelsPerPoint;
    }
    doc->setTextWidth(std::max(1.0, canvas.toDevice(width)));
    setTabStops(*doc);
}

MemoBuffer::Fit MemoBuffer::fit(double maxPixels, bool atLeastOne) const
{
    Fit result;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines)
            continue;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // Layout positions are relative to the document's top.
            const double lineBottom = lines->position().y() + line.y() + line.height();
            const bool first = result.end == 0;
            if (lineBottom > maxPixels + 0.5 && !(first && atLeastOne))
                return result;
            result.end = block.position() + line.textStart() + line.textLength();
            result.height = lineBottom;
            if (i == lines->lineCount() - 1 && block.next().isValid())
                result.end = block.next().position();
        }
    }
    return result;
}

double MemoBuffer::print(ReportCanvas &canvas, double left, double right, double top, double maxHeight,
                         bool atLeastOne)
{
    if (empty())
        return 0;
    layout(canvas, right - left);
    const Fit taken = fit(canvas.toDevice(std::max(0.0, maxHeight)), atLeastOne);
    if (taken.end <= 0)
        return 0;

    // The printed part alone is drawn, so a page holds none of the text
    // that follows it, not even where it would be clipped away.
    QTextDocument *part = doc->clone();
    part->setDocumentMargin(0);
    QTextCursor tail(part);
    tail.setPosition(std::min(taken.end, part->characterCount() - 1));
    tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    tail.removeSelectedText();
    part->documentLayout()->setPaintDevice(&canvas.device());
    part->setTextWidth(std::max(1.0, canvas.toDevice(right - left)));
    setTabStops(*part);
    QPainter &painter = canvas.qpainter();
    painter.save();
    painter.translate(canvas.toDevice(left), canvas.toDevice(top));
    part->drawContents(&painter);
    painter.restore();
    delete part;

    QTextCursor head(doc.get());
    head.setPosition(0);
    head.setPosition(std::min(taken.end, doc->characterCount() - 1), QTextCursor::KeepAnchor);
    head.removeSelectedText();
    return taken.height / canvas.dpi();
}

double MemoBuffer::firstLineHeight(ReportCanvas &canvas, double width)
{
    if (empty())
        return 0;
    layout(canvas, width);
    return fit(0, true).height / canvas.dpi();
}

double MemoBuffer::remainingHeight(ReportCanvas &canvas, double width)
{
    if (empty())
        return 0;
    layout(canvas, width);
    return doc->documentLayout()->documentSize().height() / canvas.dpi();
}
