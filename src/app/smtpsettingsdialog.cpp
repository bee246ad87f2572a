/*
 * Shows the outgoing-server settings as they were stored when the dialog opened, and writes them
 * back only through OK. store builds new settings from the three fields and asks them to store
 * themselves. On failure it shows the message and keeps the dialog open; on success it accepts the
 * dialog.
 */
#include "smtpsettingsdialog.h"

#include "mail/mailsettings.h"
#include "platform/helprouter.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

SmtpSettingsDialog::SmtpSettingsDialog(DataModule &data, Prompter &prompter, HelpRouter &help, QWidget *parent)
    : QDialog(parent), data(data), prompter(prompter)
{
    setObjectName(QStringLiteral("SmtpSettingsDialog"));
    setWindowTitle(QStringLiteral("SMTP Server Settings"));
    // The fields start from these stored values; nothing is read again later.
    const SmtpServerSettings settings = SmtpServerSettings::read(data);

    port = new QLineEdit(settings.port, this);
    port->setObjectName(QStringLiteral("Port"));
    // Digits and "."; a text that is no whole number counts as 25.
    port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), port));
    login = new QCheckBox(QStringLiteral("My outgoing server (SMTP) requires authentication"), this);
    login->setObjectName(QStringLiteral("Authentication"));
    login->setChecked(settings.login);
    user = new QLineEdit(settings.user, this);
    user->setObjectName(QStringLiteral("UserName"));

    auto *portRow = new QHBoxLayout;
    portRow->addWidget(new QLabel(QStringLiteral("Port:"), this));
    portRow->addWidget(port);
    portRow->addWidget(new QLabel(QStringLiteral("(Default = 25)"), this));
    portRow->addStretch();

    auto *logon = new QGroupBox(QStringLiteral("Logon using "), this);
    auto *form = new QFormLayout(logon);
    form->addRow(QStringLiteral("User Name:"), user);
    // The logon group follows the check box: it is set once from the stored value, then again on
    // each toggle.
    const auto enable = [logon](bool on) { logon->setEnabled(on); };
    enable(settings.login);
    connect(login, &QCheckBox::toggled, this, enable);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto *helpButton = new QPushButton(QStringLiteral("Help"), this);
    connect(ok, &QPushButton::clicked, this, &SmtpSettingsDialog::store);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The Help button and F1 open the same topic.
    const auto showHelp = [&help] { help.showTopic(QStringLiteral("SMTPServerSettings")); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(portRow);
    layout->addWidget(login);
    layout->addWidget(logon);
    layout->addLayout(buttons);
    ok->setDefault(true);
    ok->setFocus();
}

void SmtpSettingsDialog::store()
{
    // The settings are built from the user name, the login flag and the port text, in that order.
    // The port goes in as the text typed.
    const SmtpServerSettings settings{user->text(), login->isChecked(), port->text()};
    QString message;
    // On failure the message is shown and the focus goes to the port field. The dialog stays open
    // so the values can be corrected.
    if (!settings.store(data, message)) {
        prompter.inform(message);
        port->setFocus();
        return;
    }
    accept();
}
