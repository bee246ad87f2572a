#pragma once

#include "model/tables.h"
#include "print/playreport.h"
#include "store/exporter.h"
#include "store/playlist.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QString>

class DataModule;
struct PlaySnapshot;


// The plays of a report read from the play files of a data folder, drawn
// with the given settings.
class FolderPlays : public ReportPlays {
public:
    // The files are those the play index names; a key the index lacks is
    // looked for where the data folder (ending with '/') would keep it.
    FolderPlays(const QString &dataFolder, const QList<PlayRow> &index, QList<PlayListEntry> keys,
                QList<ParamRow> settings);
    int count() const override { return int(keys.size()); }
    PlayListEntry key(int index) const override { return keys.at(index); }
    bool load(int index, PlaySnapshot &play) override;

    // The plays of a category in play-index order; with a play name only
    // that play.
    static QList<PlayListEntry> categoryKeys(const QList<PlayRow> &index, const QString &category,
                                             const QString &play = QString());

private:
    QString folder;
    QList<PlayListEntry> keys;
    QStringList paths;
    QList<ParamRow> settings;
};

// One play already read, as the mail prints it.
class SnapshotPlays : public ReportPlays {
public:
    explicit SnapshotPlays(const PlaySnapshot &play);
    int count() const override { return 1; }
    PlayListEntry key(int) const override;
    bool load(int index, PlaySnapshot &play) override;

private:
    const PlaySnapshot &source;
};

// What a PDF holds besides its report.
struct PdfSettings {
    ReportSettings report;
    QString title;
    // Qt's PDF writer always embeds the fonts it uses (as subsets), and
    // always compresses streams; these choices are kept for the window.
    bool includeFonts = false;
    int imageQuality = 100;
    QPageSize pageSize = QPageSize(QPageSize::A4);
};

// The settings of the PDF tab of the play and category export ("Pdfca...")
// and of the play-list export ("Pdfqu..."), with the sketch smoothing of
// "Antiexp2". A play export never has a contents page or new pages per play.
PdfSettings categoryPdfSettings(const DataModule &data, bool onePlay);
PdfSettings playListPdfSettings(const DataModule &data, const QString &listTitle, const QString &fileName);

// The subject every PDF of the program carries.
QString pdfSubject();
// The PDF with a subject in its document information, added as an update
// at its end; the PDF unchanged when it has no information to add to.
QByteArray withPdfSubject(const QByteArray &pdf, const QString &subject);

// A PDF report: with a contents page, a first run counts the pages on
// which the plays begin (blank sketches) and the second writes the file.
class PdfReportExporter : public Exporter {
public:
    PdfReportExporter(ReportPlays &plays, PdfSettings settings);
    ExportError write(QIODevice &device, ExportProgress &progress) override;
    // Pages of the PDF last written.
    int pageCount() const { return pages; }
    const PageNumberList &playPages() const { return numbers; }

private:
    ExportError runOnce(QIODevice &device, ReportSettings report, ExportProgress &progress);

    ReportPlays &plays;
    PdfSettings settings;
    PageNumberList numbers;
    QList<int> startPages;
    int pages = 0;
};

// The name the save dialog of a PDF export proposes: the title without
// ! # $ % & ( ) * , / : < > \ ^ | @, in small letters, spaces kept, ".pdf".
QString proposedPdfName(const QString &title);

// What the PDF tab of an export window asks for once the file is chosen.
struct PdfExportRequest {
    QString dataFolder;                    // the playbook folder holding data/, ending with '/'
    const QList<PlayRow> *index = nullptr; // the play index, in its order
    DataModule *settings = nullptr;        // the "Pdfca..." / "Pdfqu..." keys, already stored by the tab
    QString programFolder;
    QString logoFile;
    // A play or its category ...
    QString category;
    QString play; // empty: the whole category
    // ... or the play list.
    bool playList = false;
    QList<PlayListEntry> list;
    QString listTitle;
    QString file;
};

// Writes the PDF whole or not at all, with the stored choices of its tab,
// and keeps the file's folder in "Expcapdf" or "Expqupdf".
ExportError exportPdf(const PdfExportRequest &request, ExportProgress &progress);

// The PDF of one play that a mail carries: header and plain text as the
// export window's "Pdfcahea" and "Pdfcapla" say, the first sequence right
// under the header, a plain page number at the end.
ExportError writeMailPdf(const PlaySnapshot &play, const DataModule &settings, const QString &logoFile,
                         QIODevice &device, ExportProgress &progress);
