#pragma once

#include "store/copyplaymodel.h"

#include <QDialog>

class HelpRouter;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;

// The copy and rename window ("Copy play", "Rename play"): the play it
// was opened with, the new category and name (preset with the old ones),
// the plays of the new category and a progress bar. Accepted when the play
// was copied or renamed, or its names were left as they were; the model's
// chosen() gives the key to show.
class CopyPlayDialog : public QDialog {
    Q_OBJECT
public:
    CopyPlayDialog(Playbook &book, PlayStore &store, HelpRouter &help, CopyPlayModel::Mode mode,
                   const PlayKey &old, QWidget *parent = nullptr);

    const CopyPlayModel &model() const { return copy; }

private:
    void categoryTyped(const QString &text);
    void ok();

    CopyPlayModel copy;
    QComboBox *category = nullptr;
    QLineEdit *name = nullptr;
    QListWidget *plays = nullptr;
    QProgressBar *progress = nullptr;
};
