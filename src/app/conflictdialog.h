#pragma once

#include "store/backuprestore.h"
#include "store/conflictwindowmodel.h"

#include <QDialog>

class DataModule;
class HelpRouter;
class Prompter;
class QLineEdit;
class QPushButton;

// The conflict window over its model: a play read from a file has a key
// the playbook holds. Closing it by its title bar or Escape is Cancel.
class ConflictDialog : public QDialog {
    Q_OBJECT
public:
    ConflictDialog(ConflictWindowModel &model, HelpRouter &help, QWidget *parent = nullptr);

    RestoreConflict result() const { return chosen; }

private:
    void answer(RestoreConflict::Answer button);
    void ok();

    ConflictWindowModel &model;
    HelpRouter &help;
    QLineEdit *nameField = nullptr;
    RestoreConflict chosen;
};

// The user's side of an import or restore: each taken key is settled in
// the conflict window, shown modally over the parent.
class ConflictWindowHost : public RestoreHost {
public:
    ConflictWindowHost(const DataModule &data, Prompter &prompter, HelpRouter &help, QWidget *parent,
                       bool withNewName = true);

    RestoreConflict resolveConflict(const QString &category, const QString &name) override;

private:
    const DataModule &data;
    Prompter &prompter;
    HelpRouter &help;
    QWidget *parent;
    bool withNewName;
};
