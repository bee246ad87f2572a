#pragma once

#include "mail/mailattachments.h"

#include <QDialog>

#include <functional>
#include <memory>

class HelpRouter;
struct Playbook;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QLabel;
struct PlaySnapshot;

// "Send mail": the play as an attachment through the desktop's mail client,
// or, with an outgoing server set in the preferences, composed here and sent
// over SMTP to the recipients given.
class SendMailDialog : public QDialog {
    Q_OBJECT
public:
    SendMailDialog(Playbook &session, HelpRouter &help, const PlaySnapshot &play, QWidget *parent = nullptr);
    ~SendMailDialog() override;

    // Asks for the login password at each send; false when cancelled.
    using PasswordAsker = std::function<bool(QString &password)>;
    void setPasswordAsker(PasswordAsker asker) { askPassword = std::move(asker); }

private:
    void showPage(int page);
    void formatChanged();
    void send();
    bool sendThroughClient();
    bool sendThroughServer(QString &reason);
    void chooseAddresses(QLineEdit *field);
    MailAttachmentMaker &chosenMaker();
    void setBusy(bool busy);

    Playbook &session;
    HelpRouter &help;
    const PlaySnapshot &play;
    bool smtp = false;
    PasswordAsker askPassword;
    std::unique_ptr<MailAttachmentMaker> qvb, gif, html, pdf;

    QStackedWidget *pages = nullptr;
    QRadioButton *qvbChoice = nullptr, *htmlChoice = nullptr, *pdfChoice = nullptr;
    QCheckBox *animation = nullptr;
    QLabel *note = nullptr;
    QLineEdit *to = nullptr, *cc = nullptr, *subject = nullptr;
    QPlainTextEdit *text = nullptr;
    QPushButton *next = nullptr, *back = nullptr, *sendButton = nullptr, *cancel = nullptr, *helpButton = nullptr;
    QList<QPushButton *> addressButtons;
    int previousPage = 0;
};
