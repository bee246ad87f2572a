#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// What poppler-utils read in a PDF: the tools a reader of our files uses.
namespace Poppler {

inline QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A field of pdfinfo ("Pages", "Title", "Subject", "Page size").
inline QString info(const QString &pdf, const QString &field)
{
    const QString text = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(field)
                                      + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1).trimmed();
}

inline int pages(const QString &pdf)
{
    return info(pdf, QStringLiteral("Pages")).toInt();
}

// The text of one page (from 1), laid out as on the page.
inline QString pageText(const QString &pdf, int page)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

// The text of the whole PDF in the order it was written, so that text
// flowing down one column and on in the next reads as one.
inline QString rawText(const QString &pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
}

// The last line of a page that holds anything.
inline QString lastLine(const QString &pageText)
{
    QStringList lines = pageText.split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

struct Image {
    int page;
    int width;
    int height;
};

inline QList<Image> images(const QString &pdf)
{
    QList<Image> found;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        if (fields.size() > 4 && fields.at(2) == u"image")
            found.append({fields.at(0).toInt(), fields.at(3).toInt(), fields.at(4).toInt()});
    }
    return found;
}

// Words with their boxes in points (pdftotext -bbox).
struct Word {
    int page;
    QString text;
    double yMax;
    double xMin;
};

inline QList<Word> words(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<Word> found;
    int page = 0;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (const QString &line : html.split(u'\n')) {
        if (line.contains(QStringLiteral("<page ")))
            ++page;
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch())
            found.append({page, match.captured(3), match.captured(2).toDouble(), match.captured(1).toDouble()});
    }
    return found;
}

} // namespace Poppler
