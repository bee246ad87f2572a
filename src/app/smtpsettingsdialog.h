#pragma once

#include <QDialog>

class DataModule;
class HelpRouter;
class Prompter;
class QCheckBox;
class QLineEdit;

// "SMTP Server Settings": the port and the login of the outgoing server,
// stored by OK.
class SmtpSettingsDialog : public QDialog {
    Q_OBJECT
public:
    SmtpSettingsDialog(DataModule &data, Prompter &prompter, HelpRouter &help, QWidget *parent = nullptr);

private:
    void store();

    DataModule &data;
    Prompter &prompter;
    QLineEdit *port = nullptr;
    QCheckBox *login = nullptr;
    QLineEdit *user = nullptr;
};
