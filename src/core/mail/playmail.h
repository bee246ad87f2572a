#pragma once

#include "mail/mailattachments.h"
#include "mail/mailsettings.h"
#include "mail/smtpclient.h"

#include <QString>

struct PlaySnapshot;
class MailTempFiles;

// The failure message of the send window, either road.
QString unableToSendMessage();

// One play mailed over SMTP: the format made into the temporary files,
// the message composed, and the request the transport needs.
struct PlayMailRequest {
    QString to, cc, subject, text; // recipients as the check left them
};

struct PreparedMail {
    ExportError error;
    SmtpRequest smtp;
};

// Makes the message of a play. The password is set by the caller, asked at
// each send and never stored.
PreparedMail preparePlayMail(const PlaySnapshot &play, const MailSettings &settings, const PlayMailRequest &request,
                             MailAttachmentMaker &maker, MailTempFiles &files, ExportProgress &progress);

// The desktop's mail client through xdg-email.
namespace MailClient {
// The program, empty when the system has none.
QString program();
// Opens a new mail with the subject and the attachment; false with a reason
// when the mail client could not be started.
bool compose(const QString &subject, const QString &attachment, QString &error);
} // namespace MailClient
