/*
 * Builds the SMTP request for mailing one play, and separately hands a single attachment to the
 * desktop mail client. preparePlayMail works in stages: it checks the temporary folder, has the
 * maker write the attachment, builds the MIME body, then fills the envelope and composes the
 * message text. It returns at the first failure with the error set and the SMTP request still
 * empty. The password is never filled here. MailClient::compose runs the tool that program() finds
 * and waits for it with time limits.
 */
#include "mail/playmail.h"

#include "mail/mailtempfiles.h"
#include "mail/mimemessage.h"
#include "store/playsnapshot.h"

#include <QProcess>
#include <QStandardPaths>

QString unableToSendMessage()
{
    return QStringLiteral("The program is unable to send this e-mail.\n\r\n\rPlease check your internet connection."
                          "\n\r\n\rAnd mail preferences under the options menu");
}

PreparedMail preparePlayMail(const PlaySnapshot &play, const MailSettings &settings, const PlayMailRequest &request,
                             MailAttachmentMaker &maker, MailTempFiles &files, ExportProgress &progress)
{
    PreparedMail prepared;
    // Checked first so that the maker never runs when its output could not be written.
    if (!files.ready()) {
        prepared.error = {ExportError::Kind::CannotWrite, QStringLiteral("The temporary folder takes no file.")};
        return prepared;
    }
    MailContent content;
    // The maker's error becomes the result, so a failed attachment returns before any message is
    // composed.
    prepared.error = maker.make(play, mailName(play.header.Drillname), request.text, files, progress, content);
    if (prepared.error.failed())
        return prepared;

    MailMessage message;
    message.from = {settings.name, settings.address()};
    message.to = Mime::mailboxes(request.to);
    message.cc = Mime::mailboxes(request.cc);
    message.subject = request.subject;
    QString error;
    // On false, mailBody's reason is carried as a Failed error.
    if (!mailBody(request.text, content, message.body, error)) {
        prepared.error = {ExportError::Kind::Failed, error};
        return prepared;
    }
    SmtpRequest &smtp = prepared.smtp;
    smtp.host = settings.server;
    smtp.port = settings.port;
    // An empty user tells SmtpClient not to log in, so an unticked login sends no credentials even
    // when a user name is stored.
    smtp.user = settings.login ? settings.user : QString();
    smtp.from = settings.address();
    // One delivery for an address in both To and Cc.
    for (const QList<MailMailbox> *list : {&message.to, &message.cc}) {
        for (const MailMailbox &box : *list) {
            if (!smtp.recipients.contains(box.address, Qt::CaseInsensitive))
                smtp.recipients.append(box.address);
        }
    }
    smtp.message = Mime::compose(message);
    return prepared;
}

namespace MailClient {

QString program()
{
    // Empty when xdg-email is not on the search path.
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

bool compose(const QString &subject, const QString &attachment, QString &error)
{
    const QString tool = program();
    if (tool.isEmpty()) {
        error = QStringLiteral("No mail program was found (xdg-email).");
        return false;
    }
    QProcess process;
    process.start(tool, {QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--attach"),
                         attachment});
    if (!process.waitForStarted(10000)) {
        error = process.errorString();
        return false;
    }
    // xdg-email hands the mail to the client and returns.
    if (!process.waitForFinished(60000)) {
        // Killed and briefly awaited so that the QProcess is not destroyed while its program still
        // runs.
        process.kill();
        process.waitForFinished(1000);
        error = QStringLiteral("The mail program did not answer.");
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The tool's own error output is the reason; a fixed text stands in when it wrote nothing.
        error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (error.isEmpty())
            error = QStringLiteral("The mail program could not be started.");
        return false;
    }
    return true;
}

} // namespace MailClient
