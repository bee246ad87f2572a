#pragma once

#include "print/reportcanvas.h"
#include "store/exporter.h"
#include "store/playlist.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

struct PlaySnapshot;

// The plays a report prints, read one at a time so that a whole category
// never has to be in memory at once.
class ReportPlays {
public:
    virtual ~ReportPlays() = default;
    virtual int count() const = 0;
    virtual PlayListEntry key(int index) const = 0;
    // Reads the play; false when it cannot be read (it prints as a play
    // without sequences).
    virtual bool load(int index, PlaySnapshot &play) = 0;
};

// The page numbers on which the plays begin, in print order: "3*5*8*".
// The counting run fills it, the contents page of the real run reads it
// from the front.
class PageNumberList {
public:
    void clear() { numbers.clear(); }
    bool isEmpty() const { return numbers.isEmpty(); }
    void append(int page) { numbers += QString::number(page) + u'*'; }
    // The first number, removed; 0 when there is none.
    int takeFront();
    const QString &text() const { return numbers; }

private:
    QString numbers;
};

// The largest column count the paper takes: the width inside the margins
// in two-inch columns, to the nearest whole number, at most 7 and at least 1.
int MaxColumns(double pageWidth, double leftEdge, double rightEdge);
// A column count as typed or stored, made a whole number from 1 to maximum.
// A count of 0, a negative one or one that is no number becomes 1 ... the
// layouts divide by it.
int clampColumns(double columns, int maximum);

// What a report prints and how.
struct ReportSettings {
    enum class Kind {
        Print,     // the play print window
        ListPrint, // the play-list print window
        Pdf,       // PDF of a play or a category
        ListPdf,   // PDF of the play list
        MailPdf    // PDF of one play for a mail
    };
    enum class Layout { Rows, Columns, Newspaper };

    Kind kind = Kind::Print;
    Layout layout = Layout::Rows;
    int columns = 2;
    bool contents = false;
    bool header = true;
    bool playNewPage = false;
    bool categoryNewPage = false;
    bool noText = false;
    bool hidePlayName = false;
    bool listOnly = false;
    bool plainText = false;
    // Sketches are drawn at this zoom (the image quality, 1 to 4) in prints.
    int zoom = 2;
    // Smoothing of sketches in PDFs ("Antiexp2"); 0 draws them plainly at zoom 2.
    int smoothing = 0;
    // Counting run: sketches are empty frames and only page numbers matter.
    bool blankSketches = false;
    // The title of the contents page (print) or the list title (play list).
    QString headingText;
    // The play list's title: the heading of the list's contents pages when
    // the title of the page (headingText) was typed anew.
    QString listTitle;
    // The heading of the first page without contents page in a play print.
    QString category;
    // The picture in page headers; empty or missing: headers without logo.
    QString logoFile;
    // Where court plug-ins live; empty draws the built-in pools.
    QString programFolder;

    bool isPdf() const { return kind == Kind::Pdf || kind == Kind::ListPdf || kind == Kind::MailPdf; }
    bool isList() const { return kind == Kind::ListPrint || kind == Kind::ListPdf; }
};

// The footer of the last page of a PDF.
QString pdfFooterText();
// Bullet lists of the rich edit control in a form every reader draws as
// bullet characters.
QString rewriteBullets(QString rtf);

// One run of a printed or PDF report over the plays, on a canvas whose
// first page is open: the page frame (InitPrintPage, PrintHeader,
// PrintPageNr, NewPrintPage, PrintPlayName), the contents page and the
// rows, columns and newspaper layouts.
class PlayReport {
public:
    PlayReport(ReportCanvas &canvas, ReportPlays &plays, ReportSettings settings, PageNumberList &pageNumbers,
               ExportProgress &progress);

    // Prints the whole report. Paper smaller than 4.5 inches either way is
    // refused with BadRequest and the paper message, and nothing is printed.
    ExportError run();

    static QString paperTooSmallMessage();

    // --- page frame ----------------------------------------------------------
    void InitPrintPage();
    void PrintHeader(const QString &heading);
    void PrintPageNr();
    void NewPrintPage(const QString &heading, bool withHeader = true);
    void PrintPlayName(const QString &name);
    struct ColumnSizes {
        double columnWidth = 0;
        double imageWidth = 0;
        double imageHeight = 0;
        double columnX(int column) const { return left + column * (columnWidth + 0.15); }
        double imageX(int column) const { return columnX(column) + (columnWidth - imageWidth) / 2; }
        double left = 0;
    };
    ColumnSizes ColumnImageSize(int columns, bool withHeader) const;

    double left = 0, right = 0, top = 0, bottom = 0;
    double offset = 0; // below top, where the next row begins
    int pageCounter = 0;

private:
    struct Sequence {
        int number;
        QString text;
    };
    struct Play {
        PlayListEntry key;
        QList<Sequence> sequences;
    };

    bool logoExists() const;
    void newPage(const QString &heading);      // as the report's kind starts pages
    void printPageNumber(double drop);
    double pageNumberLine(double drop) const;
    void PrintLastPageNumber();
    void endReport();

    void contentsPage(bool listOnly);
    void contentsCategoryHeading(const QString &category, double titleSize);
    void setEntryTabs();

    ExportError rows();
    ExportError columns();
    ExportError newspaper();

    // Reads play index into loaded; false when the user stopped the report.
    bool loadPlay(int index, PlaySnapshot &snapshot, Play &play);
    void drawSketch(PlaySnapshot &snapshot, int sequence, const QRectF &rect);
    QImage sketchPicture(const PlaySnapshot &snapshot, int sequence, int &smoothing) const;
    // Draws the sketches of the play loaded on all cores at once: drawing
    // reads the play only.
    void drawSketchesAhead(const PlaySnapshot &snapshot, const Play &play);
    class MemoBuffer memo(const QString &text) const;

    QString headingFor(const QString &category) const;
    bool startsOnNewPage(int index, QString &lastCategory) const;

    ReportCanvas &canvas;
    ReportPlays &plays;
    ReportSettings settings;
    PageNumberList &pageNumbers;
    ExportProgress &progress;
    bool logo = false;
    QHash<int, QImage> sketches; // of the play loaded, by sequence number
};
