#pragma once

#include "print/printchoices.h"
#include "store/exporter.h"
#include "store/playlist.h"

#include <QDialog>
#include <QList>
#include <QMarginsF>

#include <memory>

class DataModule;
class HelpRouter;
class Prompter;
class QCheckBox;
class QLineEdit;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
struct PlayRow;

// What a print works on: the playbook's files and settings, and the plays
// chosen.
struct PrintSource {
    QString dataFolder;              // the playbook folder holding data/, ending with '/'
    const QList<PlayRow> *index = nullptr; // the play index
    DataModule *settings = nullptr;  // read when shown, written on OK
    QString programFolder;
    QString logoFile;
    QString category;                // the current play's
    QString play;
    QList<PlayListEntry> list;       // the play list's rows
    QString listTitle;
};

// "Prepare Print" for the current play or its category, and "Print Play
// List" for the play list: layouts, header, contents page, preview or
// printer.
class PrintWindow : public QDialog {
    Q_OBJECT
public:
    // printerAvailable false: the preview is forced and printing from it is
    // not offered; the page is 8.5 by 11 inches.
    PrintWindow(PrintSource source, bool forList, bool printerAvailable, HelpRouter &help, Prompter &prompter,
                QWidget *parent = nullptr);
    ~PrintWindow() override;

    // The printer the job goes to (a test sends it to a PDF file).
    QPrinter &printer() { return *device; }
    // Pages of the last run.
    int pagesPrinted() const { return pages; }
    PrintChoices choices() const;
    int maxColumns() const { return columnMaximum; }

    // Runs the report onto a paged device whose unprintable edges are given;
    // the page-number list of the counting run is read by the contents.
    ExportError printOn(QPagedPaintDevice &device, QMarginsF edges, const ReportSettings &settings,
                        ExportProgress &progress);

private:
    void build();
    void showChoices(const PrintChoices &choices);
    void updateEnabled();
    void columnFieldLeft();
    void ok();
    void setup();
    void showHelp();
    QMarginsF printerEdges() const;
    QList<PlayListEntry> keys() const;
    ExportError runJob();

    PrintSource source;
    bool forList;
    bool printerAvailable;
    HelpRouter &help;
    Prompter &prompter;
    std::unique_ptr<QPrinter> device;
    PageNumberList numbers;
    int pages = 0;
    int columnMaximum = 2;

    QRadioButton *playScope = nullptr;
    QRadioButton *categoryScope = nullptr;
    QCheckBox *preview = nullptr;
    QCheckBox *listOnly = nullptr;
    QCheckBox *contents = nullptr;
    QCheckBox *header = nullptr;
    QCheckBox *playNewPage = nullptr;
    QCheckBox *categoryNewPage = nullptr;
    QRadioButton *rows = nullptr;
    QRadioButton *columns = nullptr;
    QLineEdit *columnCount = nullptr;
    QCheckBox *newspaper = nullptr;
    QLineEdit *heading = nullptr;
    QCheckBox *noText = nullptr;
    QCheckBox *hidePlayName = nullptr;
    QSpinBox *imageQuality = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *setupButton = nullptr;
};
