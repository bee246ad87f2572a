#pragma once

#include "model/tables.h"
#include "publish/htmlblocks.h"
#include "store/exporter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct PlaySnapshot;

// One play to publish: its key, and where it comes from: a play file read
// afresh, or a snapshot the caller keeps alive for the export.
struct HtmlExportPlay {
    QString category;
    QString name;
    QString path;                           // play or exchange file
    const PlaySnapshot *snapshot = nullptr; // instead of path
};

// The choices of an HTML export.
struct HtmlExportSettings {
    enum class Kind { Play, Category, PlayList };
    Kind kind = Kind::Play;
    QString title; // the category, or the list's title
    bool onePage = true;
    HtmlLook look;
    bool png = true;     // "Htmlpng": else JPEG of quality 100
    int smoothing = 0;   // "Antiexp2": 0 plain, else 8, 4, 2 or 1
    QString logoFile;    // empty: no logo
    QString programFolder; // where court plug-ins live; empty: none
    QList<ParamRow> settings; // of the playbook, for plays read from files
    int threads = 0;     // sketches drawn at once; 0: one per core
};

// A play, a category or the play list as web pages: the chosen page, and
// beside it a folder of the same name (without extension) holding the
// sketches, the logo and the rule. Every image name is unique within the
// export, every data text is escaped and every address percent-encoded.
//
// The sketches are drawn on all cores while the calling thread waits,
// asking progress every few hundredths of a second, so Cancel stops the
// export promptly. Nothing is written until every page and image is made;
// a failure while writing removes the files this export created, so no
// page refers to images that are missing.
class HtmlExporter {
public:
    HtmlExporter(HtmlExportSettings settings, QList<HtmlExportPlay> plays);

    // Progress runs from 0 to plays + 1: 1 once the header and contents
    // stand, then one step per play.
    ExportError exportTo(const QString &pagePath, ExportProgress &progress);

    // The smoothing level that worked (lowered after a failure) and whether
    // drawing at a level above 0 worked: the caller stores them in
    // "Antiexp2" so that a failing level is not tried again.
    int smoothingReached() const { return reached; }
    bool smoothingWorked() const { return worked; }

    // The files written, the pages last.
    const QStringList &written() const { return files; }

    // The folder the images go to for a page: the page's path without its
    // extension.
    static QString imageFolderFor(const QString &pagePath);
    // The file name proposed for an export: web name + "." + extension.
    static QString proposedFileName(const QString &text, const QString &extension);

private:
    HtmlExportSettings settings;
    QList<HtmlExportPlay> plays;
    int reached = 0;
    bool worked = true;
    QStringList files;
};

// Draws one sketch as exported pages show it (260 x 325 at zoom 0.9) with
// the smoothing fallback: level is lowered when drawing at it failed. A
// null image when not even the plain drawing could be made.
class QImage;
QImage exportSketch(const PlaySnapshot &play, int sequence, int &level, const QString &programFolder);

// The header's pictures: the logo halved (each 2 x 2 block averaged) and
// the black rule W x 2. A null logo when the file cannot be read.
QImage halvedLogo(const QString &logoFile);
QImage ruleImage(int width);

// A sequence text as the pages show it: rich text converted, or with
// plain reduced to its characters (and with removeEnter passed through
// remove_enter) and escaped.
QString sequenceHtml(const QString &stored, bool plain, bool removeEnter);
