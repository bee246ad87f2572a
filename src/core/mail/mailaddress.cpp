/*
 * Checks and normalises the recipient texts of the send window, where items are separated by
 * semicolons. AllOk first passes each field through cleaned. There, expandgroups swaps a group
 * name for its members' addresses, spaces are dropped, and removeDuplicates keeps the first of any
 * case-insensitive repeat. checkField then splits each remaining item at its first at sign and
 * tests both halves, stopping at the first fault. The returned RecipientCheck carries the cleaned
 * texts whether or not the check passed.
 */
#include "mail/mailaddress.h"

#include "mail/addressbook.h"
#include "store/datamodule.h"

#include <QStringList>

namespace MailAddress {

namespace {

bool asciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// A hyphen may not open the part before the at sign; localAny allows it only after the first
// character.
bool localFirst(QChar c)
{
    return asciiLetterOrDigit(c) || c == u'+' || c == u'.' || c == u'\\' || c == u'_';
}

bool localAny(QChar c)
{
    return localFirst(c) || c == u'-';
}

bool domainAny(QChar c)
{
    return asciiLetterOrDigit(c) || c == u'-' || c == u'.';
}

// With a final ';' every item, the last included, is followed by another piece, so the loops can
// skip the final empty piece by stopping one short: "a;b" gives "a", "b", "".
QString withFinalSemicolon(const QString &text)
{
    return text.endsWith(u';') ? text : text + u';';
}

} // namespace

// Reports only the first fault, in this order: empty, bad first character, then any character
// outside localAny; "-joe" fails the second test, "jo e" the loop.
QString localPartFault(const QString &part)
{
    if (part.isEmpty())
        return QStringLiteral("No name given");
    if (!localFirst(part.front()))
        return QStringLiteral("First character is invalid");
    for (const QChar c : part) {
        if (!localAny(c))
            return QStringLiteral("Illigal character found");
    }
    return {};
}

// Each dot must be followed by a letter or digit, which refuses both "ab." and "a..b" at the dot;
// a leading dot or hyphen is refused earlier by the first-character test.
QString domainFault(const QString &part)
{
    if (part.isEmpty())
        return QStringLiteral("No name given");
    if (!asciiLetterOrDigit(part.front()))
        return QStringLiteral("First character is invalid");
    if (!part.contains(u'.'))
        return QStringLiteral("No . found");
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part.at(i) == u'.' && (i + 1 >= part.size() || !asciiLetterOrDigit(part.at(i + 1))))
            return QStringLiteral("Illigal character after a . ");
    }
    for (const QChar c : part) {
        if (!domainAny(c))
            return QStringLiteral("Illigal character found");
    }
    return {};
}

// A second at sign stays in the domain ("a@b@c" gives "a" and "b@c") for domainFault to refuse; on
// false the outputs are left untouched.
bool split(const QString &address, QString &local, QString &domain)
{
    const qsizetype at = address.indexOf(u'@');
    if (at < 0)
        return false;
    local = address.left(at);
    domain = address.mid(at + 1);
    return true;
}

// Items are trimmed and blank ones, as from ";;" or a trailing ";", are dropped.
QStringList items(const QString &text)
{
    QStringList result;
    for (const QString &item : text.split(u';')) {
        if (!item.trimmed().isEmpty())
            result.append(item.trimmed());
    }
    return result;
}

QString expandgroups(const DataModule &data, const QString &text)
{
    const AddressBook book(const_cast<DataModule &>(data));
    const QList<MailGroup> groups = book.groups();
    const QList<MailEntry> entries = book.entries();
    QString result;
    const QStringList parts = withFinalSemicolon(text).split(u';');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        QString item = parts.at(i).trimmed();
        // An item with an at sign is taken as an address and kept unchanged; any other is looked
        // up as a group name.
        if (item.contains(u'@')) {
            result += item + u';';
            continue;
        }
        QString name = item;
        // Leading asterisks are stripped but at least two characters are kept: "**Team" becomes
        // "Team", while "*a" stays "*a".
        while (name.size() > 2 && name.startsWith(u'*'))
            name.remove(0, 1);
        name = name.trimmed().toLower();
        bool found = false;
        // Groups from the highest index down, as they are stored.
        for (int index = AddressBook::MaxGroups - 1; index >= 0 && !found; --index) {
            const auto group = std::find_if(groups.cbegin(), groups.cend(),
                                            [index](const MailGroup &g) { return g.index == index; });
            if (group == groups.cend() || group->name.toLower() != name)
                continue;
            found = true;
            // A member is any entry whose mask shares a bit with the group's mask; a matched group
            // without members adds nothing, so its item disappears.
            for (const MailEntry &entry : entries) {
                if (entry.mask & group->mask())
                    result += entry.address() + u';';
            }
        }
        // An unknown name is kept as typed so that checkField later reports it as having no at
        // sign.
        if (!found)
            result += item + u';';
    }
    return result;
}

// Pieces are compared as they are, untrimmed, so the caller removes spaces first; "A@x;a@x" yields
// "A@x;".
QString removeDuplicates(const QString &text)
{
    QStringList kept;
    const QStringList parts = withFinalSemicolon(text).split(u';');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString &item = parts.at(i);
        if (!kept.contains(item, Qt::CaseInsensitive))
            kept.append(item);
    }
    QString result;
    for (const QString &item : std::as_const(kept))
        result += item + u';';
    return result;
}

} // namespace MailAddress

namespace {

// Checks one field; empty when every address in it is good.
QString checkField(const QString &text, bool cc)
{
    for (const QString &address : MailAddress::items(text)) {
        QString local, domain;
        if (!MailAddress::split(address, local, domain))
            return cc ? QStringLiteral("No @ found in CC:e-mail address") : QStringLiteral("No @ found in e-mail address");
        if (const QString fault = MailAddress::localPartFault(local); !fault.isEmpty())
            return (cc ? QStringLiteral("CC:E-mail address before a @ is not correct: ")
                       : QStringLiteral("E-mail address before a @ is not correct: "))
                + fault;
        if (const QString fault = MailAddress::domainFault(domain); !fault.isEmpty())
            return (cc ? QStringLiteral("CC:E-mail address after a @ is not correct: ")
                       : QStringLiteral("E-mail address after a @ is not correct: "))
                + fault;
    }
    return {};
}

QString cleaned(const DataModule &data, const QString &text)
{
    // Groups are expanded before spaces are removed, while group names can still be matched as
    // typed; duplicates go last, so an address reached through two groups appears once.
    QString expanded = MailAddress::expandgroups(data, text.trimmed());
    expanded.remove(u' ');
    QString result = MailAddress::removeDuplicates(expanded);
    // An empty field stays empty rather than becoming ";".
    return MailAddress::items(result).isEmpty() ? QString() : result;
}

} // namespace

RecipientCheck AllOk(const DataModule &data, const QString &to, const QString &cc, const QString &subject)
{
    RecipientCheck check;
    check.to = cleaned(data, to);
    // An empty CC skips expansion and stays empty.
    check.cc = cc.trimmed().isEmpty() ? QString() : cleaned(data, cc);
    check.subject = subject;
    const auto fail = [&check](RecipientCheck::Field field, const QString &message) {
        check.ok = false;
        check.field = field;
        check.message = message;
        return check;
    };
    // A mail without any recipient cannot be sent: say so now rather than
    // let the send fail.
    if (check.to.isEmpty() && check.cc.isEmpty())
        return fail(RecipientCheck::To, QStringLiteral("No e-mail address"));
    // To is checked before CC, so a fault in To is reported first, and field says which text holds
    // it.
    if (const QString message = checkField(check.to, false); !message.isEmpty())
        return fail(RecipientCheck::To, message);
    if (const QString message = checkField(check.cc, true); !message.isEmpty())
        return fail(RecipientCheck::Cc, message);
    // The subject is trimmed only on success; a failed check hands it back as given.
    check.subject = subject.trimmed();
    return check;
}
