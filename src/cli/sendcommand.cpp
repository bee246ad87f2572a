/*
 * Sends one play by SMTP for the send command. parseOptions fills SendOptions. runSendCommand then
 * reads the playbook settings for the sender identity and address book, picks the attachment maker
 * for --format, splits --smtp into host and port and reads the password file. It then finds and
 * loads the play, checks the recipients with AllOk, builds the mail with preparePlayMail and sends
 * it with SmtpClient::send. The server's last reply goes to out; each failure writes to err and
 * returns a CliExit code.
 */
#include "command.h"
#include "settingsinput.h"

#include "mail/mailaddress.h"
#include "mail/mailtempfiles.h"
#include "mail/playmail.h"
#include "platform/clock.h"
#include "store/datamodule.h"
#include "store/playfolder.h"
#include "store/playsnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const Usage =
    "usage: quorvane-cli send --data FOLDER --category C --play P --format qvb|pdf|html|gif\n"
    "                         --to ADDR[,ADDR...] [--cc ADDR[,ADDR...]] --smtp HOST[:PORT]\n"
    "                         [--user U --password-file F] [--from ADDR] [--subject S] [--text T]\n"
    "                         [--timeout SECONDS] [--ca-file PEM]\n"
    "       sends the play over SMTP and prints the server's final reply; the sender is\n"
    "       --from, else the mail identity of FOLDER/wparam.xml\n";

// Each string holds one option's value, empty when not given; subjectGiven and textGiven record
// that --subject or --text appeared, even with an empty value.
struct SendOptions {
    QString folder, category, play, format, to, cc, smtp, user, passwordFile, from, subject, text, timeout, caFile;
    bool subjectGiven = false, textGiven = false;
};

bool parseOptions(const QStringList &arguments, SendOptions &o)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Every option takes a value, so an argument in last place fails the parse.
        if (i + 1 >= arguments.size())
            return false;
        // Maps each known flag to its field; an unknown flag gives nullptr.
        QString *slot = argument == u"--data"            ? &o.folder
                        : argument == u"--category"      ? &o.category
                        : argument == u"--play"          ? &o.play
                        : argument == u"--format"        ? &o.format
                        : argument == u"--to"            ? &o.to
                        : argument == u"--cc"            ? &o.cc
                        : argument == u"--smtp"          ? &o.smtp
                        : argument == u"--user"          ? &o.user
                        : argument == u"--password-file" ? &o.passwordFile
                        : argument == u"--from"          ? &o.from
                        : argument == u"--subject"       ? &o.subject
                        : argument == u"--text"          ? &o.text
                        : argument == u"--timeout"       ? &o.timeout
                        : argument == u"--ca-file"       ? &o.caFile
                                                         : nullptr;
        // An unknown flag, or a field that already holds a value, fails the parse.
        if (!slot || !slot->isEmpty())
            return false;
        *slot = arguments.at(++i);
        o.subjectGiven |= slot == &o.subject;
        o.textGiven |= slot == &o.text;
    }
    static const QStringList formats{QStringLiteral("qvb"), QStringLiteral("pdf"), QStringLiteral("html"),
                                     QStringLiteral("gif")};
    // --data, --category, --play, --smtp and one of the four formats are required; --user and
    // --password-file must come together or not at all.
    return !o.folder.isEmpty() && !o.category.isEmpty() && !o.play.isEmpty() && formats.contains(o.format)
        && !o.smtp.isEmpty() && (o.user.isEmpty() == o.passwordFile.isEmpty());
}

// "a@b.c,d@e.f" as the send window's recipient text.
QString recipientText(const QString &list)
{
    QString text = list;
    text.replace(u',', u';');
    return text;
}

} // namespace

int runSendCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    SendOptions options;
    if (!parseOptions(arguments, options)) {
        err << Usage;
        return CliExit::Usage;
    }
    int timeout = 0;
    if (!options.timeout.isEmpty()) {
        bool whole = false;
        // The timeout must be a whole number of seconds, at least 1; "0" or "2.5" is a usage
        // error, and without --timeout it stays 0.
        timeout = options.timeout.toInt(&whole);
        if (!whole || timeout < 1) {
            err << Usage;
            return CliExit::Usage;
        }
    }
    QString folder;
    if (const int code = playbookFolder(options.folder, folder, err); code != CliExit::Ok)
        return code;

    // The address book and identity live in the settings, when there are any.
    Tables tables;
    DataModule data(tables);
    // tables.params is filled from wparam.xml here, and data reads through tables when
    // MailSettings::read is called below.
    if (const int code = readPlaybookSettings(folder, tables.params, err); code != CliExit::Ok)
        return code;

    std::unique_ptr<MailAttachmentMaker> maker;
    if (options.format == u"qvb")
        // As export-qvb writes it.
        maker = makeQvbMaker(QString());
    else if (options.format == u"gif")
        maker = makeGifMaker();
    else if (options.format == u"pdf")
        maker = makePdfMaker();
    else
        maker = makeHtmlMaker();

    MailSettings settings = MailSettings::read(data);
    if (!options.from.isEmpty()) {
        // --from replaces the stored identity: the display name is cleared, and the address is
        // split into its local and domain parts.
        settings.name.clear();
        MailAddress::split(options.from, settings.local, settings.domain);
    }
    if (settings.local.isEmpty() || settings.domain.isEmpty()) {
        err << "quorvane-cli: no sender: give --from or set the mail identity\n";
        return CliExit::BadInput;
    }
    // For example, "host:587" has its colon at 4, so the server is "host" and the port is 587; a
    // colon in first place counts as no port.
    const qsizetype colon = options.smtp.lastIndexOf(u':');
    settings.server = colon > 0 && !options.smtp.contains(u']') ? options.smtp.left(colon) : options.smtp;
    // Port 25 is used when --smtp gives none.
    settings.port = 25;
    if (colon > 0) {
        bool whole = false;
        settings.port = options.smtp.mid(colon + 1).toInt(&whole);
        if (!whole || settings.port < 1 || settings.port > 65535) {
            err << "quorvane-cli: the port must be a number from 1 to 65535\n";
            return CliExit::Usage;
        }
    }
    settings.login = !options.user.isEmpty();
    settings.user = options.user;
    QString password;
    if (settings.login) {
        QFile file(options.passwordFile);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "quorvane-cli: " << options.passwordFile << " cannot be read\n";
            return CliExit::BadInput;
        }
        // Only the first line of the password file is used, with any CR and LF removed.
        password = QString::fromUtf8(file.readLine()).remove(u'\n').remove(u'\r');
    }

    const PlayFolder plays(folder);
    // Adds the folder's plays to tables.plays through data.
    plays.FillPlayDataset(data, SystemClock().nowText(), nullptr);
    const PlayRow *row = nullptr;
    // The loop does not stop early, so when several rows match without regard to case, the last
    // one is used.
    for (const PlayRow &candidate : std::as_const(tables.plays)) {
        if (candidate.Category.compare(options.category, Qt::CaseInsensitive) == 0
            && candidate.Drillname.compare(options.play, Qt::CaseInsensitive) == 0)
            row = &candidate;
    }
    if (!row) {
        err << "quorvane-cli: the playbook has no play " << options.play << " in category " << options.category << '\n';
        return CliExit::BadInput;
    }
    PlaySnapshot snapshot;
    // The play is loaded from the path built from the names as the index holds them.
    const PlaySnapshot::Loaded loaded = snapshot.load(plays.playPath(row->Category, row->Drillname));
    if (!loaded.ok()) {
        err << "quorvane-cli: " << loaded.message << '\n';
        return CliExit::BadInput;
    }
    // The index row replaces the loaded header, and the playbook settings are applied to the
    // snapshot.
    snapshot.header = *row;
    snapshot.useSettings(tables.params);

    // Without --subject the subject is the category and name, for example "Attack, Press".
    const RecipientCheck check = AllOk(data, recipientText(options.to), recipientText(options.cc),
                                       options.subjectGiven ? options.subject
                                                            : row->Category + QStringLiteral(", ") + row->Drillname);
    if (!check.ok) {
        // CRs in the message are turned into spaces so it prints on one line.
        err << "quorvane-cli: " << QString(check.message).replace(u'\r', u' ') << '\n';
        return CliExit::BadInput;
    }

    MailTempFiles files(QDir::tempPath());
    NoProgress progress;
    PreparedMail mail = preparePlayMail(snapshot, settings, {check.to, check.cc, check.subject, options.text},
                                        *maker, files, progress);
    if (mail.error.failed()) {
        err << "quorvane-cli: " << mail.error.message << '\n';
        return CliExit::BadInput;
    }
    mail.smtp.password = password;
    // The one timeout sets both the connect and the overall timeout; with no --timeout the values
    // from preparePlayMail stay.
    if (timeout > 0)
        mail.smtp.timeoutMs = mail.smtp.connectTimeoutMs = timeout * 1000;
    mail.smtp.caFile = options.caFile;
    const SmtpResult result = SmtpClient::send(mail.smtp);
    // The temporary files are removed right after the send, before its result is checked, so both
    // success and failure clean up.
    files.cleanUp();
    if (!result.ok) {
        // Each "\n\r\n\r" in the message becomes a space, and the reason from the SMTP client
        // follows on its own line.
        err << "quorvane-cli: " << QString(unableToSendMessage()).replace(QStringLiteral("\n\r\n\r"), QStringLiteral(" "))
            << '\n'
            << "quorvane-cli: " << result.reason << '\n';
        return CliExit::BadInput;
    }
    out << result.lastReply << '\n';
    return CliExit::Ok;
}
