#pragma once

#include "print/playreport.h"
#include "store/exporter.h"

#include <QImage>
#include <QList>
#include <QString>

class ReportCanvas;

// The older print window's report: fixed layouts of three sequences a page
// (rows), two (columns) or one (full page), on A4 or Letter, from a work
// table of one row per written sequence.
struct OlderPrintSettings {
    enum class Layout { Rows, Columns, FullPage };
    enum class Scope { Play, Category, All };

    Scope scope = Scope::Play;
    Layout layout = Layout::Rows;
    bool a4 = true;
    bool preview = false;
    QString headerText; // at most MaxHeader characters
    int fontSize = 9;   // 7 to 14
    int quality = 2;    // sketch zoom 1 to 5; the preview draws at 1
    QString logoFile;
    QString programFolder;

    static constexpr int MaxHeader = 15;
    static int rowsPerPage(Layout layout);
    // The font size a layout and paper preset.
    static int presetFontSize(Layout layout, bool a4);
};

// One row of the work table, keyed by category, play name and sequence in
// their full lengths: two plays whose names share a long beginning are two
// plays.
struct OlderPrintRow {
    QString Category;
    QString Drillname;
    int Sequence = 0;
    int Pagenr = 0;
    int Drawingnr = 0;
    QString Text;
    QImage Image;
};

class OlderPrintTable {
public:
    // False when the key is taken already (the row is not added).
    bool add(OlderPrintRow row);
    const QList<OlderPrintRow> &rows() const { return table; }

private:
    QList<OlderPrintRow> table;
};

// Fills the work table from the plays: every sequence not for animation
// only, its rich text scaled to the font size (unless 10) and its sketch.
ExportError fillOlderPrintTable(ReportPlays &plays, const OlderPrintSettings &settings, OlderPrintTable &table,
                                ExportProgress &progress);

// Prints the work table.
ExportError printOlderReport(ReportCanvas &canvas, const OlderPrintTable &table, const OlderPrintSettings &settings);
