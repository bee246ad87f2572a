/*
 * Reads and writes the sender and SMTP settings, which are kept as named parameters of the
 * DataModule. MailSettings::read gathers them for a send. MailIdentityModel keeps the preference
 * page's fields beside a copy of what was last stored: differs compares the two, and Validatemail
 * checks the fields, writes them and refreshes the copy. SmtpServerSettings does the same for the
 * user and port window.
 */
#include "mail/mailsettings.h"

#include "mail/mailaddress.h"
#include "store/datamodule.h"

MailSettings MailSettings::read(const DataModule &data)
{
    MailSettings settings;
    settings.name = data.getparam(QStringLiteral("Yournam")).text;
    settings.local = data.getparam(QStringLiteral("Yourmai")).text;
    settings.domain = data.getparam(QStringLiteral("Yourdns")).text;
    const ParamValue server = data.getparam(QStringLiteral("Yoursmt"));
    settings.server = server.text;
    // The server counts only when its setting is filled and its text non-empty; login depends only
    // on the user setting's filled flag.
    settings.useServer = server.filled && !server.text.isEmpty();
    const ParamValue user = data.getparam(QStringLiteral("Youruse"));
    settings.user = user.text;
    settings.login = user.filled;
    const ParamValue port = data.getparam(QStringLiteral("Yourpor"));
    // A port that is unset or outside 1..65535 becomes 25.
    settings.port = port.filled && port.number >= 1 && port.number <= 65535 ? port.number : 25;
    return settings;
}

MailIdentityModel::MailIdentityModel(DataModule &data) : data(data)
{
    const MailSettings settings = MailSettings::read(data);
    name = settings.name;
    address = settings.address();
    server = settings.server;
    internalClient = settings.useServer;
    // The copy starts equal to the fields, so a fresh page does not differ.
    remember();
}

void MailIdentityModel::remember()
{
    storedName = name;
    storedAddress = address;
    storedServer = server;
    storedBox = internalClient;
}

bool MailIdentityModel::differs() const
{
    return name != storedName || address != storedAddress || server != storedServer || internalClient != storedBox;
}

namespace {
// No setting may carry a line break into a mail header.
QString oneLine(const QString &text)
{
    QString result = text;
    result.remove(u'\r');
    result.remove(u'\n');
    return result;
}
} // namespace

MailIdentityModel::Outcome MailIdentityModel::Validatemail()
{
    QString local, domain;
    // Each check returns before any setparam, so a fault stores nothing; the server name must pass
    // the same rules as a mail domain.
    if (internalClient) {
        name = oneLine(name).trimmed();
        address = address.trimmed();
        if (!MailAddress::split(address, local, domain))
            return {address.isEmpty() ? QStringLiteral("No e-mail address") : QStringLiteral("No @ found in e-mail address"),
                    Field::Address};
        if (const QString fault = MailAddress::localPartFault(local); !fault.isEmpty())
            return {QStringLiteral("E-mail address before @ is not correct:\r") + fault, Field::Address};
        if (const QString fault = MailAddress::domainFault(domain); !fault.isEmpty())
            return {QStringLiteral("E-mail address after @ is not correct:\r") + fault, Field::Address};
        server = server.trimmed();
        if (const QString fault = MailAddress::domainFault(server); !fault.isEmpty())
            return {QStringLiteral("Server name is not correct:\r") + fault, Field::Server};
    } else {
        // Unchecked: the address stays the one last stored.
        name = oneLine(name);
        // With no at sign, the whole stored address goes back as the domain, which address()
        // returns unchanged when the local part is empty.
        if (!MailAddress::split(storedAddress, local, domain))
            domain = storedAddress;
    }
    data.setparam(QStringLiteral("Yournam"), name, true, 0);
    data.setparam(QStringLiteral("Yourmai"), local, true, 0);
    data.setparam(QStringLiteral("Yourdns"), domain, true, 0);
    // The server text is always stored but marked filled only with the internal client on, which
    // is what MailSettings::read takes as useServer.
    data.setparam(QStringLiteral("Yoursmt"), oneLine(server), internalClient, 0);
    // The address field is reset to the stored one, so differs is false after Apply.
    if (!internalClient)
        address = storedAddress;
    remember();
    return {};
}

SmtpServerSettings SmtpServerSettings::read(const DataModule &data)
{
    const ParamValue user = data.getparam(QStringLiteral("Youruse"));
    const ParamValue port = data.getparam(QStringLiteral("Yourpor"));
    return {user.text, user.filled, port.filled ? QString::number(port.number) : QStringLiteral("25")};
}

// "" and "abc" give 25, "0" and "70000" give 0, " 587 " gives 587.
int SmtpServerSettings::portOf(const QString &text)
{
    bool whole = false;
    const qlonglong value = text.trimmed().toLongLong(&whole);
    if (!whole)
        return 25;
    return value >= 1 && value <= 65535 ? int(value) : 0;
}

bool SmtpServerSettings::store(DataModule &data, QString &message) const
{
    const int number = portOf(port);
    if (number == 0) {
        message = QStringLiteral("The port must be a number from 1 to 65535.");
        return false;
    }
    data.setparam(QStringLiteral("Youruse"), oneLine(user), login, 0);
    // Port 25 is stored as unfilled, like no port at all; read maps both to 25.
    if (number == 25)
        data.setparam(QStringLiteral("Yourpor"), QString(), false, 25);
    else
        data.setparam(QStringLiteral("Yourpor"), QString(), true, number);
    return true;
}
