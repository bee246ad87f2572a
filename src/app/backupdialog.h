#pragma once

#include "store/backupmodel.h"

#include <QDialog>

class HelpRouter;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The backup window: two lines of text, the reminder's box, a progress bar
// and OK, Cancel and Help. OK asks for the file and writes the backup; the
// window closes once it is written. Cancel while the backup is being
// written stops it and keeps the file it would have replaced.
class BackupDialog : public QDialog, private ExportProgress {
    Q_OBJECT
public:
    BackupDialog(BackupModel &model, HelpRouter &help, SaveFileDialog &files, QWidget *parent = nullptr);

    // Closing the window in any way while the backup is written stops it
    // first.
    void reject() override;

private:
    void ok();
    void showHelp();
    void enableButtons(bool enabled);

    void advance(int done, int total) override;
    bool cancelled() override;

    BackupModel &model;
    HelpRouter &help;
    SaveFileDialog &files;

    QLabel *firstLine = nullptr;
    QLabel *secondLine = nullptr;
    QCheckBox *box = nullptr;
    QProgressBar *progressBar = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;
    bool writing = false;
    bool stopRequested = false;
};
