#pragma once

#include "model/tables.h"
#include "store/pluginwindowmodel.h"

#include <QDialog>
#include <QList>

class HelpRouter;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class Session;

// "Activate plugin": chooses the court plug-in. The courts are drawn with
// the entry chosen while the window is open; Cancel, Escape and the title
// bar put the setting back exactly as it was.
class PluginDialog : public QDialog {
    Q_OBJECT
public:
    PluginDialog(Session &session, HelpRouter &help, QWidget *parent = nullptr);

    void done(int result) override;

private:
    void chooseEntry(int index);
    void showCourt();

    Session &session;
    HelpRouter &help;
    PluginWindowModel model;
    QList<GraphRow> courts;
    int court = 0;

    QComboBox *entries = nullptr;
    QPlainTextEdit *description = nullptr;
    QRadioButton *activeYes = nullptr;
    QRadioButton *activeNo = nullptr;
    QLabel *preview = nullptr;
};
