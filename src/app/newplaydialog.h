#pragma once

#include "store/newplaymodel.h"

#include <QDialog>
#include <QList>

class HelpRouter;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct Playbook;

// The new-play window ("Add play"): name, category, the plays the category
// has, and the court the play starts with. Accepted once the play is made
// and stored (NewPlayModel); the model's made() gives its key.
//
// In an empty playbook there is no Cancel but Abort, which ends the
// program after asking; closing the window asks the same, and Escape does
// nothing there.
class NewPlayDialog : public QDialog {
    Q_OBJECT
public:
    NewPlayDialog(Playbook &book, PlayStore &store, HelpRouter &help, QWidget *parent = nullptr);

    const NewPlayModel &model() const { return newPlay; }
    // The court layout the preview shows.
    int courtLayout() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void categoryTyped(const QString &text);
    void categoryLeft();
    void showCourt(qsizetype index);
    void ok();
    void abort();

    Playbook &book;
    HelpRouter &help;
    NewPlayModel newPlay;

    QLineEdit *name = nullptr;
    QComboBox *category = nullptr;
    QListWidget *existing = nullptr;
    QLabel *preview = nullptr;
    QList<int> courts; // the palette's layouts
    qsizetype courtIndex = 0;
};
