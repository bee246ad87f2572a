#pragma once

#include "platform/savefiledialog.h"
#include "store/backupexporter.h"

#include <QString>

struct Playbook;

// The backup window without its widgets: its texts in each of its modes,
// the reminder's box, and "OK": the save dialog with the permission loop
// and the overwrite question, then the backup of the playbook or of one
// category. Messages go through the playbook's prompter.
class BackupModel {
public:
    enum class Mode {
        Playbook, // File > Backup > Playbook
        Category, // File > Backup > Category: the category shown
        Reminder, // at start-up, every 25 starts: the playbook
    };

    // category: the one backed up in category mode; startCount: the setting
    // "Counter", told in the reminder.
    BackupModel(Playbook &book, Mode mode, QString category = {}, int startCount = 0);

    Mode mode() const { return windowMode; }
    QString caption() const;
    QString firstLine() const;
    bool firstLineShown() const;
    QString secondLine() const;
    // "Don't show this message again ...": shown (and enabled) in the
    // reminder only.
    bool boxShown() const { return windowMode == Mode::Reminder; }
    static QString boxCaption();
    QString helpTopic() const;
    // The plays the backup will hold, for the progress bar's end.
    int playCount() const { return int(plays.size()); }

    // The box was ticked or unticked: the reminder stays on while it is not
    // ticked ("Backup").
    void boxClicked(bool ticked);

    // What the save dialog is shown with the first time.
    SaveFileDialog::Request saveRequest() const;

    enum class Outcome {
        Written,   // the window closes
        Stay,      // dialog cancelled, overwrite declined, or the file could
                   // not be written (reported): the window stays open
        Cancelled, // the user stopped the backup; the old file is kept
    };
    // "OK". The buttons are the window's to disable meanwhile.
    Outcome backup(SaveFileDialog &dialog, ExportProgress &progress);

    // After a backup: where it went and how many plays it holds.
    QString writtenPath() const { return target; }
    int writtenCount() const { return written; }

private:
    QString settingKey() const;
    QString initialFolder() const;
    // The chosen file, once the folder can be written and the user agreed
    // to replace an existing file; empty to leave the window open.
    QString chooseTarget(SaveFileDialog &dialog);
    bool insidePlayFiles(const QString &path) const;
    void reportUnreadable(const BackupExporter &exporter) const;

    Playbook &book;
    Mode windowMode;
    QString category;
    int startCount;
    QList<BackupPlay> plays;
    QString target;
    int written = 0;
};
