#pragma once

#include "publish/exportwindowmodel.h"

#include <QDialog>
#include <QHash>

class HelpRouter;
class PressablePicture;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSlider;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

// The export windows: for a play or a category (tabs "HTML", "PDF", "GIF",
// "FLASH") and for the play list ("HTML", "PDF"). OK asks for the file and
// writes the export of the tab shown; the window closes once it is written.
// Cancel while it is being written stops it, leaving no page behind.
class ExportDialog : public QDialog, private ExportProgress {
    Q_OBJECT
public:
    ExportDialog(ExportWindowModel &model, HelpRouter &help, SaveFileDialog &files, QWidget *parent = nullptr);

    // Closing the window while the export runs stops it first.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHtmlTab();
    QWidget *buildPdfTab();
    // The controls the GIF and FLASH tabs share.
    struct MovieControls {
        QCheckBox *within = nullptr;
        QGroupBox *page = nullptr;
        QCheckBox *header = nullptr;
        QCheckBox *plain = nullptr;
        QLineEdit *width = nullptr;
        QSpinBox *delays[4] = {};
    };
    QWidget *buildMovieTab(bool gif);
    void addGifControls(QVBoxLayout *layout, QWidget *page);
    void addFlashControls(QVBoxLayout *layout, QWidget *page);
    void takeMovieValues(const MovieControls &controls, ExportWindowModel::MovieChoices &movie);
    // GetPlayBar: the preview repainted for "Show buttons" and the colour.
    void showPlayBar();
    void chooseBarColor();
    QLineEdit *widthField(const QString &text, const QString &name);
    void ok();
    void showHelp();
    void setBusy(bool busy);
    void takeValues();
    void updateEnabled();
    ExportWindowModel::Tab currentTab() const;

    void advance(int done, int total) override;
    bool cancelled() override;

    ExportWindowModel &model;
    HelpRouter &help;
    SaveFileDialog &files;

    QTabWidget *tabWidget = nullptr;
    QList<ExportWindowModel::Tab> tabOrder;
    // HTML tab
    QCheckBox *onePage = nullptr;
    QCheckBox *showContents = nullptr;
    QCheckBox *showHeader = nullptr;
    QCheckBox *plainText = nullptr;
    QLineEdit *pageWidth = nullptr;
    // PDF tab
    QCheckBox *pdfContents = nullptr;
    QCheckBox *pdfHeader = nullptr;
    QCheckBox *pdfCategoryPage = nullptr;
    QCheckBox *pdfPlayPage = nullptr;
    QCheckBox *pdfPlain = nullptr;
    QCheckBox *pdfFonts = nullptr;
    QSlider *pdfQuality = nullptr;
    // GIF tab
    MovieControls gif;
    QCheckBox *gifTransparent = nullptr;
    QRadioButton *gifLoop = nullptr;
    QRadioButton *gifTimesChoice = nullptr;
    QLineEdit *gifTimes = nullptr;
    // FLASH tab
    MovieControls swf;
    QCheckBox *swfButtons = nullptr;
    PressablePicture *swfBar = nullptr;
    QPushButton *swfColor = nullptr;
    QCheckBox *swfAntiAlias = nullptr;

    QProgressBar *progressBar = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;
    bool writing = false;
    bool stopRequested = false;
};
