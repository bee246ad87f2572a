/*
 * Runs a backup inside a modal dialog with a progress bar. OK calls model.backup synchronously and
 * passes the dialog itself, whose advance and cancelled methods give progress and a stop flag.
 * advance pumps the event loop now and then, so a click on Cancel reaches reject, which only sets
 * stopRequested while writing is on. Once backup returns, ok accepts on Written and closes on
 * Cancelled or a requested stop. Any other outcome resets the bar and keeps the dialog open.
 */
#include "backupdialog.h"

#include "platform/helprouter.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The window repaints and sees a click on Cancel after this many plays.
constexpr int PlaysBetweenRepaints = 15;

// Sets the object name and returns the same widget, so creating and naming fit in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

BackupDialog::BackupDialog(BackupModel &model, HelpRouter &help, SaveFileDialog &files, QWidget *parent)
    : QDialog(parent), model(model), help(help), files(files)
{
    setObjectName(QStringLiteral("Backup"));
    setWindowTitle(model.caption());

    firstLine = named(new QLabel(model.firstLine(), this), "Label1");
    firstLine->setVisible(model.firstLineShown());
    secondLine = named(new QLabel(model.secondLine(), this), "Label2");
    box = named(new QCheckBox(BackupModel::boxCaption(), this), "CheckBox1");
    box->setVisible(model.boxShown());
    box->setEnabled(model.boxShown());
    // Only clicked is connected, so only user clicks reach the model, not programmatic changes.
    connect(box, &QCheckBox::clicked, this, [this](bool ticked) { this->model.boxClicked(ticked); });
    progressBar = named(new QProgressBar(this), "ProgressBar1");
    // With zero plays, a range of 0..0 would turn QProgressBar into a busy indicator. qMax(1, …)
    // keeps the range at 0..1 instead.
    progressBar->setRange(0, qMax(1, model.playCount()));
    progressBar->setValue(0);

    okButton = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    helpButton = named(new QPushButton(QStringLiteral("Help"), this), "HelpButton");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &BackupDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &BackupDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, &BackupDialog::showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &BackupDialog::showHelp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {okButton, cancelButton, helpButton})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(firstLine);
    layout->addWidget(secondLine);
    layout->addWidget(box);
    layout->addWidget(progressBar);
    layout->addLayout(buttons);
    // SetFixedSize sizes the dialog to its contents and stops the user from resizing it, so a
    // hidden label or box also shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    okButton->setFocus();
}

void BackupDialog::enableButtons(bool enabled)
{
    // Cancel stays enabled while writing, so a stop can still be requested.
    okButton->setEnabled(enabled);
    helpButton->setEnabled(enabled);
}

void BackupDialog::ok()
{
    // This guards against a second OK arriving through the processEvents calls in advance.
    if (writing)
        return;
    writing = true;
    // The stop flag is cleared for each run, so a stop asked for in an earlier run does not carry
    // over.
    stopRequested = false;
    enableButtons(false);
    const BackupModel::Outcome outcome = model.backup(files, *this);
    writing = false;
    enableButtons(true);
    if (outcome == BackupModel::Outcome::Written)
        accept();
    else if (outcome == BackupModel::Outcome::Cancelled || stopRequested)
        QDialog::reject();
    else
        progressBar->setValue(0);
}

void BackupDialog::reject()
{
    // The backup in progress stops at its next play; the window closes once
    // it has.
    if (writing) {
        stopRequested = true;
        return;
    }
    QDialog::reject();
}

void BackupDialog::showHelp()
{
    help.showTopic(model.helpTopic());
}

void BackupDialog::advance(int done, int total)
{
    progressBar->setRange(0, qMax(1, total));
    progressBar->setValue(done);
    // Example with total 40: the event loop runs at done 0, 15, 30 and 40.
    if (done % PlaysBetweenRepaints == 0 || done == total)
        QApplication::processEvents();
}

bool BackupDialog::cancelled()
{
    // This is polled during the backup; it becomes true only through reject while writing.
    return stopRequested;
}
