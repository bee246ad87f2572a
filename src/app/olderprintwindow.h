/*
 * Declares the print-mode chooser and the older print window; the window owns its QPrinter, lends
 * it through printer(), and after OK reports its choices through settings() and the page count of
 * the last print.
 */
#pragma once

#include "print/olderprint.h"
#include "printwindow.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QSpinBox;

// "Choose printmode": how sketches are handed to the printer.
class PrintModeDialog : public QDialog {
    Q_OBJECT
public:
    PrintModeDialog(int mode, HelpRouter &help, QWidget *parent = nullptr);
    int mode() const;

private:
    QButtonGroup *modes = nullptr;
};

// "Prepare print", the older print window with fixed page layouts, chosen
// in the preferences ("Oldprint").
class OlderPrintWindow : public QDialog {
    Q_OBJECT
public:
    OlderPrintWindow(PrintSource source, bool printerAvailable, HelpRouter &help, Prompter &prompter,
                     QWidget *parent = nullptr);
    ~OlderPrintWindow() override;

    // The window's own printer, carrying the paper size and any Setup changes.
    QPrinter &printer() { return *device; }
    OlderPrintSettings settings() const;
    // Set by each print or preview run; 0 until something has been printed.
    int pagesPrinted() const { return pages; }

private:
    void layoutOrPaperChosen();
    void ok();
    bool printOn(QPagedPaintDevice &device, const OlderPrintSettings &settings);

    PrintSource source;
    bool printerAvailable;
    HelpRouter &help;
    Prompter &prompter;
    std::unique_ptr<QPrinter> device;
    // The print mode between the Mode dialog and OK, preset from the stored params.
    int printMode = 3;
    int pages = 0;

    QRadioButton *currentPlay = nullptr;
    QRadioButton *category = nullptr;
    QRadioButton *allPlays = nullptr;
    QRadioButton *print = nullptr;
    QRadioButton *preview = nullptr;
    QRadioButton *a4 = nullptr;
    QRadioButton *letter = nullptr;
    QRadioButton *rows = nullptr;
    QRadioButton *columns = nullptr;
    QRadioButton *fullPage = nullptr;
    QLineEdit *headerText = nullptr;
    QSpinBox *fontSize = nullptr;
    QSpinBox *quality = nullptr;
};
