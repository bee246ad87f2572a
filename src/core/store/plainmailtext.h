#pragma once

#include "store/exporter.h"

#include <QString>

struct PlaySnapshot;

// The plain-text version that goes with a play's HTML mail: the category,
// "Playname : " and the name, an empty line, and for every sequence that is
// not for the animation only, counted from 1, "Sequence: " and its number,
// the sequence text as plain characters, the sketch's image as
// [sketch="<base name><number>.<extension>"] and two empty lines. Lines end
// in CR LF; the text is UTF-8, so no character of a text is lost.
class PlainMailText : public Exporter {
public:
    // imageExtension is "jpg" or "png" (a leading dot is allowed), as the
    // mail's sketch images are saved.
    PlainMailText(const PlaySnapshot &play, QString imageBaseName, QString imageExtension);

    // Progress is counted in sequences, all of them.
    ExportError write(QIODevice &device, ExportProgress &progress) override;

    // The file beside the HTML page: its path with ".txt" in place of
    // ".html" (or of whatever extension the page has).
    static QString pathFor(const QString &htmlPath);

private:
    const PlaySnapshot &play;
    QString imageBaseName;
    QString imageExtension;
};

// Writes the plain-text version of the HTML mail page at htmlPath beside it,
// whole or not at all.
ExportError CreatePlain(const PlaySnapshot &play, const QString &htmlPath, const QString &imageBaseName,
                        const QString &imageExtension, ExportProgress &progress);
