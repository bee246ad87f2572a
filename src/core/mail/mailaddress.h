#pragma once

#include <QString>

class DataModule;

// The rules an address must pass before the program sends to it, and the
// recipient texts of the send window: items separated by ";", where an item
// without an at sign may name a group of the address book.
namespace MailAddress {

// Why the part before the at sign is refused; empty when it is good.
QString localPartFault(const QString &part);
// Why the part after the at sign is refused; empty when it is good.
QString domainFault(const QString &part);

// Splits at the first at sign; false when there is none.
bool split(const QString &address, QString &local, QString &domain);

// Group items replaced by the addresses of the group's members; every
// item is followed by ";".
QString expandgroups(const DataModule &data, const QString &text);
// Items repeated without regard to case kept only the first time.
QString removeDuplicates(const QString &text);

// The items of a recipient text, empty ones left out.
QStringList items(const QString &text);

} // namespace MailAddress

// The recipient check of the send window before an SMTP send.
struct RecipientCheck {
    enum Field { None, To, Cc };
    bool ok = true;
    QString message; // information for the user when !ok
    Field field = None;
    // The texts as the check leaves them in the fields.
    QString to, cc, subject;
};

RecipientCheck AllOk(const DataModule &data, const QString &to, const QString &cc, const QString &subject);
