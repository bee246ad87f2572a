/*
 * Builds the mail's plain text in memory and writes it to the device in one piece, as UTF-8.
 * Sequences are sorted by number first, and only those not for the animation only are written,
 * renumbered from 1. pathFor puts the .txt file beside the HTML page, and CreatePlain writes it
 * there through exportToFile.
 */
#include "store/plainmailtext.h"

#include "store/playsnapshot.h"
#include "text/sequencetext.h"
#include "text/textroutines.h"

#include <QFileInfo>
#include <QIODevice>
#include <QTextDocument>

#include <algorithm>

namespace {

// A stored sequence text as the characters a reader sees, one line per
// paragraph, without empty lines at the end.
QString plainCharacters(const QString &stored)
{
    QTextDocument document;
    SequenceText::load(stored, document);
    return remove_enter(replaceLineBreaks(SequenceText::plain(document), u"\r\n"));
}

} // namespace

PlainMailText::PlainMailText(const PlaySnapshot &play, QString imageBaseName, QString imageExtension)
    : play(play), imageBaseName(std::move(imageBaseName)), imageExtension(std::move(imageExtension))
{
    // Only one leading dot is dropped, so ".png" and "png" both give base1.png.
    if (this->imageExtension.startsWith(u'.'))
        this->imageExtension.remove(0, 1);
}

ExportError PlainMailText::write(QIODevice &device, ExportProgress &progress)
{
    QList<SequenceRow> sequences = play.tables.sequences;
    // A stable sort keeps rows with equal numbers in table order.
    std::stable_sort(sequences.begin(), sequences.end(),
                     [](const SequenceRow &a, const SequenceRow &b) { return a.Sequence < b.Sequence; });

    QString text;
    const auto line = [&text](const QString &content) { text += content + QStringLiteral("\r\n"); };
    line(play.header.Category);
    line(QStringLiteral("Playname : ") + play.header.Drillname);
    line(QString());

    const int total = int(sequences.size());
    int shown = 0;
    for (int i = 0; i < total; ++i) {
        if (progress.cancelled())
            return ExportError::cancelled();
        const SequenceRow &sequence = sequences[i];
        // shown counts only the written sequences: when sequence 1 is for the animation only and 2
        // and 3 are not, the text says "Sequence: 1" and "Sequence: 2".
        if (!sequence.Animationonly) {
            ++shown;
            line(QStringLiteral("Sequence: ") + QString::number(shown));
            line(plainCharacters(sequence.Text));
            line(QStringLiteral("[sketch=\"") + imageBaseName + QString::number(shown) + u'.' + imageExtension
                 + QStringLiteral("\"]"));
            line(QString());
            line(QString());
        }
        // Skipped sequences advance too, so done reaches total.
        progress.advance(i + 1, total);
    }

    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure, and exportToFile then cancels the file.
    if (device.write(bytes) != bytes.size())
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the plain text: %1").arg(device.errorString())};
    return {};
}

QString PlainMailText::pathFor(const QString &htmlPath)
{
    // "page.HTML" gives "page.txt" because the check ignores case; "a.b/page" has no suffix of its
    // own and gives "a.b/page.txt".
    if (htmlPath.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        return htmlPath.chopped(5) + QStringLiteral(".txt");
    // Only the file name's own extension goes, never part of a folder name.
    const QFileInfo info(htmlPath);
    const QString suffix = info.suffix();
    // For "/x/.mail" the suffix is "mail", so chopping it would give "/x/.txt"; instead the whole
    // name is kept and the result is "/x/.mail.txt".
    if (!suffix.isEmpty() && !info.fileName().startsWith(u'.'))
        return htmlPath.chopped(suffix.size() + 1) + QStringLiteral(".txt");
    return htmlPath + QStringLiteral(".txt");
}

ExportError CreatePlain(const PlaySnapshot &play, const QString &htmlPath, const QString &imageBaseName,
                        const QString &imageExtension, ExportProgress &progress)
{
    PlainMailText text(play, imageBaseName, imageExtension);
    return exportToFile(text, PlainMailText::pathFor(htmlPath), progress);
}
