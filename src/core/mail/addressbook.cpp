/*
 * Keeps the address book in numbered settings rows through DataModule. A group is a "Group"+index
 * row whose number is its bit. An entry is four rows, "First", "Last", "Befor" and "After"+index,
 * and its group mask is the number of the "Befor" row. AddressBook reads these rows into MailGroup
 * and MailEntry lists and writes each change at once. AddressBookModel keeps copies sorted for
 * display and builds the select lines. It splits the opening recipient text into chosen items
 * (those matching a line) and kept ones, then ticks lines from the chosen text. Its entry and
 * group changes first write pending member masks with storeMembers, then read again and tick
 * again.
 */
#include "mail/addressbook.h"

#include "mail/mailaddress.h"
#include "store/datamodule.h"

#include <algorithm>

namespace {

// Builds a row name; key("After", 7) gives "After7".
QString key(const char *word, int index)
{
    return QLatin1String(word) + QString::number(index);
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}


// The items of a recipient text, each trimmed, the empty ones kept out.
QStringList trimmedItems(const QString &text)
{
    return MailAddress::items(text);
}

// Removes every item equal to item (without regard to case).
QString withoutItem(const QString &text, const QString &item)
{
    QString result;
    // Each kept item gets a trailing ';', e.g. "a@x;b@y;"; the result is empty when every item
    // matched.
    for (const QString &candidate : trimmedItems(text)) {
        if (!sameText(candidate, item))
            result += candidate + u';';
    }
    return result;
}

// Groups are listed as "* " + name, e.g. "Team" gives "* Team"; SplitList and CheckEmailList
// compare recipient items against this form.
QString groupLine(const QString &name)
{
    return QStringLiteral("* ") + name;
}

// An item of a recipient text as the window lists it: a name without an at
// sign stands for a group.
QString listedItem(const QString &item)
{
    // An item already starting with '*' passes unchanged, so both "Team" and "* Team" compare
    // equal to groupLine("Team").
    return item.contains(u'@') || item.startsWith(u'*') ? item : groupLine(item);
}

} // namespace

QString MailEntry::line() const
{
    QString names = first;
    if (!last.isEmpty())
        names = names.isEmpty() ? last : names + u' ' + last;
    return names.isEmpty() ? address() : names + QStringLiteral(", ") + address();
}

QList<MailGroup> AddressBook::groups() const
{
    QList<MailGroup> result;
    // A row counts only when its text is non-empty and filled; its bit is the row's number, and
    // its index is i.
    for (int i = 0; i < MaxGroups; ++i) {
        const ParamValue row = data.getparam(key("Group", i));
        if (!row.text.isEmpty() && row.filled)
            result.append({row.text, i, row.number});
    }
    return result;
}

QList<MailEntry> AddressBook::entries() const
{
    QList<MailEntry> result;
    for (int i = 0; i < MaxEntries; ++i) {
        const ParamValue after = data.getparam(key("After", i));
        // An entry exists when its "After" row (the domain) is non-empty and filled; gaps are
        // skipped, so the indices need not be contiguous.
        if (after.text.isEmpty() || !after.filled)
            continue;
        const ParamValue before = data.getparam(key("Befor", i));
        result.append({i, data.getparam(key("First", i)).text, data.getparam(key("Last", i)).text, before.text,
                       after.text, quint32(before.number)});
    }
    return result;
}

quint32 AddressBook::GetGroupValue(const QString &name) const
{
    // Takes the first match in index order; mask() gives 0 for a bit outside 0..31, the same as an
    // unknown name.
    for (const MailGroup &group : groups()) {
        if (sameText(group.name, name))
            return group.mask();
    }
    return 0;
}

int AddressBook::GetGroupnr(const QString &name) const
{
    for (const MailGroup &group : groups()) {
        if (sameText(group.name, name))
            return group.bit;
    }
    return -1;
}

int AddressBook::indexOf(const QString &address) const
{
    // An address that does not split into local part and domain finds nothing; otherwise both
    // parts are compared without case, and the lowest matching index wins.
    QString local, domain;
    if (!MailAddress::split(address, local, domain))
        return -1;
    for (const MailEntry &entry : entries()) {
        if (sameText(entry.before, local) && sameText(entry.after, domain))
            return entry.index;
    }
    return -1;
}

AddressBook::Outcome AddressBook::checkAddress(const QString &address)
{
    QString local, domain;
    // The checks run in order and the first fault wins; "\r" breaks the message into lines, and
    // addressField stays true.
    if (address.isEmpty())
        return {QStringLiteral("No e-mail address")};
    if (!MailAddress::split(address, local, domain))
        return {QStringLiteral("No @ found in e-mail address")};
    if (const QString fault = MailAddress::localPartFault(local); !fault.isEmpty())
        return {QStringLiteral("E-mail address before @ is not correct:\r") + fault};
    if (const QString fault = MailAddress::domainFault(domain); !fault.isEmpty())
        return {QStringLiteral("E-mail address after @ is not correct:\r") + fault};
    return {};
}

namespace {

// The key filters of the window keep these out of names and addresses, but
// pasting passes them by: the stored texts are checked again here.
QString nameFault(const QString &name)
{
    static const QString refused = QStringLiteral("`\"'|*\\:<>/@");
    for (const QChar c : name) {
        // Besides the listed signs, any control character below a blank is refused.
        if (refused.contains(c) || c < u' ')
            return QStringLiteral("Illigal character found");
    }
    return {};
}

QString alreadyExists(const QString &address)
{
    return QStringLiteral("E-mail address:\r") + address + QStringLiteral("\ralready exists.");
}

} // namespace

AddressBook::Outcome AddressBook::addEntry(const QString &typedFirst, const QString &typedLast,
                                           const QString &typedAddress)
{
    // The fields are trimmed before any check; the names are checked joined, and a fault in them
    // is reported on the first-name field (addressField false).
    const QString first = typedFirst.trimmed(), last = typedLast.trimmed(), address = typedAddress.trimmed();
    if (Outcome check = checkAddress(address); !check.ok())
        return check;
    if (const QString fault = nameFault(first + last); !fault.isEmpty())
        return {fault, false};
    if (indexOf(address) >= 0)
        return {alreadyExists(address), false};
    // The new entry takes the lowest index whose "After" row is empty or not filled; when all 1000
    // are taken, the entry is refused.
    int index = 0;
    while (index < MaxEntries && !data.getparam(key("After", index)).text.isEmpty()
           && data.getparam(key("After", index)).filled)
        ++index;
    if (index >= MaxEntries)
        return {QStringLiteral("The address book is full."), false};
    QString local, domain;
    // This split succeeds because checkAddress passed; all four rows get number 0, so the new
    // entry belongs to no group.
    MailAddress::split(address, local, domain);
    data.setparam(key("First", index), first, true, 0);
    data.setparam(key("Last", index), last, true, 0);
    data.setparam(key("Befor", index), local, true, 0);
    data.setparam(key("After", index), domain, true, 0);
    return {};
}

AddressBook::Outcome AddressBook::updateEntry(const QString &oldAddress, const QString &typedFirst,
                                              const QString &typedLast, const QString &typedAddress)
{
    const QString first = typedFirst.trimmed(), last = typedLast.trimmed(), address = typedAddress.trimmed();
    if (Outcome check = checkAddress(address); !check.ok())
        return check;
    if (const QString fault = nameFault(first + last); !fault.isEmpty())
        return {fault, false};
    // oldAddress is looked up as given, not trimmed.
    const int index = indexOf(oldAddress);
    if (index < 0)
        return {QStringLiteral("E-mail address:\r") + oldAddress + QStringLiteral("\rnot found."), false};
    // Any other entry holding the address would take the lookups that are
    // meant for this one.
    const int holder = indexOf(address);
    // When the holder is the entry itself, only the names or the letter case change, and the
    // update goes on.
    if (holder >= 0 && holder != index)
        return {alreadyExists(address), true};
    QString local, domain;
    MailAddress::split(address, local, domain);
    // The mask from "Befor" is written back on all four rows, so the entry keeps its groups.
    const int mask = data.getparam(key("Befor", index)).number;
    data.setparam(key("First", index), first, true, mask);
    data.setparam(key("Last", index), last, true, mask);
    data.setparam(key("Befor", index), local, true, mask);
    data.setparam(key("After", index), domain, true, mask);
    return {};
}

void AddressBook::deleteEntry(const QString &address)
{
    // Removes all four rows, and the group mask goes with "Befor"; an unknown address does
    // nothing.
    const int index = indexOf(address.trimmed());
    if (index < 0)
        return;
    for (const char *word : {"First", "Last", "Befor", "After"})
        data.deleteparam(key(word, index));
}

QString AddressBook::groupName(const QString &typed)
{
    // For example, "  my TEAM " becomes "My team".
    QString name = typed.trimmed().toLower();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

namespace {

QString groupNameFault(const QString &name)
{
    for (const QChar c : name) {
        // Only ASCII letters, digits, a blank, '#' and '.' pass.
        const bool good = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u' ' || c == u'#' || c == u'.';
        if (!good)
            return QStringLiteral("Illigal character found");
    }
    return {};
}

} // namespace

int AddressBook::addGroup(const QString &typed, QString &message)
{
    const QString name = groupName(typed);
    message.clear();
    // An empty name is refused with an empty message, so the caller shows nothing.
    if (name.isEmpty())
        return -1;
    if (message = groupNameFault(name); !message.isEmpty())
        return -1;
    const QList<MailGroup> existing = groups();
    // Compared with exact case; groupName has already brought the new name into stored form.
    if (std::any_of(existing.cbegin(), existing.cend(), [&name](const MailGroup &g) { return g.name == name; })) {
        message = QStringLiteral("Group ") + name + QStringLiteral(" already exists.");
        return -1;
    }
    // The lowest unused index is taken, and its number is set to that index, so bit equals index;
    // with 16 groups none is free.
    for (int index = 0; index < MaxGroups; ++index) {
        if (std::none_of(existing.cbegin(), existing.cend(), [index](const MailGroup &g) { return g.index == index; })) {
            data.setparam(key("Group", index), name, true, index);
            return index;
        }
    }
    message = QStringLiteral("No more than 16 groups can be made.");
    return -1;
}

bool AddressBook::renameGroup(int index, const QString &typed, QString &message)
{
    const QString name = groupName(typed);
    // Unlike addGroup, an empty name gets a message here. The group's own current name also counts
    // as existing, so renaming to the same name is refused.
    if (name.isEmpty()) {
        message = QStringLiteral("An empty group name is not allowed.");
        return false;
    }
    if (message = groupNameFault(name); !message.isEmpty())
        return false;
    const QList<MailGroup> existing = groups();
    if (std::any_of(existing.cbegin(), existing.cend(), [&name](const MailGroup &g) { return g.name == name; })) {
        message = QStringLiteral("A group ") + name + QStringLiteral(" already exists.\rNo changes will be made.");
        return false;
    }
    const ParamValue row = data.getparam(key("Group", index));
    // The bit stays the one stored in the row, so the members stay with the group.
    data.setparam(key("Group", index), name, true, row.number);
    return true;
}

void AddressBook::deleteGroup(int index)
{
    // The group's bit is cleared from every entry's mask and written before the row is deleted, so
    // no entry keeps the bit afterwards.
    const ParamValue row = data.getparam(key("Group", index));
    const MailGroup group{row.text, index, row.number};
    QList<MailEntry> changed = entries();
    for (MailEntry &entry : changed)
        entry.mask &= ~group.mask();
    SaveEmailValues(changed);
    data.deleteparam(key("Group", index));
}

void AddressBook::SaveEmailValues(const QList<MailEntry> &changed)
{
    for (const MailEntry &entry : changed) {
        // Each entry is found again by its address, not by entry.index. Missing ones are skipped,
        // and only a differing mask is written, with the "Befor" text kept.
        const int index = indexOf(entry.address());
        if (index < 0)
            continue;
        const ParamValue before = data.getparam(key("Befor", index));
        if (quint32(before.number) != entry.mask)
            data.setparam(key("Befor", index), before.text, true, int(entry.mask));
    }
}

// --- the window's model --------------------------------------------------------

AddressBookModel::AddressBookModel(DataModule &data, const QString &opening)
    : store(data), openingText(opening.trimmed())
{
    // Order matters: SplitList matches against the lines read builds, and CheckEmailList ticks
    // from the chosenText that SplitList fills.
    read();
    if (!groupList.isEmpty())
        chosenGroupIndex = groupList.first().index;
    SplitList();
    CheckEmailList();
}

void AddressBookModel::read()
{
    groupList = store.groups();
    // Stable sorts without case, so equal names keep their index order.
    std::stable_sort(groupList.begin(), groupList.end(), [](const MailGroup &a, const MailGroup &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    memberEntries = store.entries();
    std::stable_sort(memberEntries.begin(), memberEntries.end(), [](const MailEntry &a, const MailEntry &b) {
        return a.line().compare(b.line(), Qt::CaseInsensitive) < 0;
    });
    selectLines.clear();
    for (const MailGroup &group : std::as_const(groupList)) {
        // A group line appears only when at least one entry has its bit; group lines carry no
        // address.
        const bool hasMembers = std::any_of(memberEntries.cbegin(), memberEntries.cend(),
                                            [&group](const MailEntry &e) { return e.mask & group.mask(); });
        if (hasMembers)
            selectLines.append({groupLine(group.name), true, {}, false});
    }
    for (const MailEntry &entry : std::as_const(memberEntries))
        selectLines.append({entry.line(), false, entry.address(), false});
    // Group and entry lines are sorted together by text, so "* ..." lines fall among the entries
    // by text order.
    std::stable_sort(selectLines.begin(), selectLines.end(), [](const Line &a, const Line &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    // When the chosen group is gone, the first group by name is chosen, or -1 when there is none.
    if (std::none_of(groupList.cbegin(), groupList.cend(),
                     [this](const MailGroup &g) { return g.index == chosenGroupIndex; }))
        chosenGroupIndex = groupList.isEmpty() ? -1 : groupList.first().index;
}

void AddressBookModel::SplitList()
{
    chosenText.clear();
    keptText.clear();
    // Items with '@' are chosen when an entry line has that address; other items become "* name"
    // and are chosen when a group line matches. With only a@x listed and Team having members,
    // "a@x; Team; zz@q" gives chosen "a@x;* Team;" and kept "zz@q;".
    for (const QString &item : trimmedItems(openingText)) {
        bool chosen = false;
        QString candidate = item;
        if (item.contains(u'@')) {
            chosen = std::any_of(selectLines.cbegin(), selectLines.cend(),
                                 [&item](const Line &l) { return !l.group && sameText(l.address, item); });
        } else {
            if (!candidate.startsWith(u'*'))
                candidate = groupLine(candidate);
            chosen = std::any_of(selectLines.cbegin(), selectLines.cend(),
                                 [&candidate](const Line &l) { return l.group && sameText(l.text, candidate); });
        }
        (chosen ? chosenText : keptText) += candidate + u';';
    }
}

void AddressBookModel::CheckEmailList()
{
    for (Line &line : selectLines)
        line.ticked = false;
    for (const QString &item : trimmedItems(chosenText)) {
        // The search runs from the bottom, so each item ticks at most one line, the last match; a
        // group item must start with '*'.
        for (qsizetype i = selectLines.size() - 1; i >= 0; --i) {
            Line &line = selectLines[i];
            const bool matches = line.group ? item.startsWith(u'*') && sameText(line.text, item)
                                            : sameText(line.address, item);
            if (matches) {
                line.ticked = true;
                break;
            }
        }
    }
    // What OK gives back follows the list.
    rebuildChosen();
}

// The text comes from the ticks in list order, so duplicates and items without a line drop out;
// group lines give "* name", entries their address.
void AddressBookModel::rebuildChosen()
{
    chosenText.clear();
    for (const Line &line : std::as_const(selectLines)) {
        if (line.ticked)
            chosenText += (line.group ? line.text : line.address) + u';';
    }
}

void AddressBookModel::tick(int line, bool on)
{
    // A line out of range is ignored; chosenText follows each tick at once.
    if (line < 0 || line >= selectLines.size())
        return;
    selectLines[line].ticked = on;
    rebuildChosen();
}

void AddressBookModel::UpdateNewList(const QString &oldItem, const QString &newItem)
{
    QString result;
    // Items equal to oldItem without case are replaced; all others stay in order.
    for (const QString &item : trimmedItems(chosenText))
        result += (sameText(item, oldItem) ? newItem : item) + u';';
    chosenText = result;
}

AddressBook::Outcome AddressBookModel::add(const QString &first, const QString &last, const QString &address)
{
    // Pending member changes are written first, because read replaces memberEntries and would lose
    // them.
    storeMembers();
    const AddressBook::Outcome outcome = store.addEntry(first, last, address);
    if (outcome.ok()) {
        read();
        CheckEmailList();
    }
    return outcome;
}

AddressBook::Outcome AddressBookModel::update(const QString &oldAddress, const QString &first, const QString &last,
                                              const QString &address)
{
    storeMembers();
    const AddressBook::Outcome outcome = store.updateEntry(oldAddress, first, last, address);
    if (outcome.ok()) {
        read();
        // The chosen text still names the old address; replacing it before the ticks are set again
        // keeps the entry ticked.
        UpdateNewList(oldAddress, address.trimmed());
        CheckEmailList();
    }
    return outcome;
}

void AddressBookModel::remove(const QString &address)
{
    storeMembers();
    store.deleteEntry(address);
    read();
    // The removed address also leaves the chosen text, so it is not handed back.
    chosenText = withoutItem(chosenText, address.trimmed());
    CheckEmailList();
}

void AddressBookModel::chooseGroup(int index)
{
    storeMembers();
    // The index is not checked; isMember and setMember do nothing for an unknown group.
    chosenGroupIndex = index;
}

namespace {
// Returns a pointer into the list; read replaces the list, so callers fetch the pointer again
// after each read.
const MailGroup *groupAt(const QList<MailGroup> &groups, int index)
{
    for (const MailGroup &group : groups) {
        if (group.index == index)
            return &group;
    }
    return nullptr;
}
} // namespace

bool AddressBookModel::isMember(int member) const
{
    const MailGroup *group = groupAt(groupList, chosenGroupIndex);
    // member is a position in the sorted memberEntries, not an entry index.
    return group && member >= 0 && member < memberEntries.size() && (memberEntries.at(member).mask & group->mask());
}

void AddressBookModel::setMember(int member, bool on)
{
    const MailGroup *group = groupAt(groupList, chosenGroupIndex);
    if (!group || member < 0 || member >= memberEntries.size())
        return;
    quint32 &mask = memberEntries[member].mask;
    // Changes only the model's copy; storeMembers writes it.
    mask = on ? mask | group->mask() : mask & ~group->mask();
}

void AddressBookModel::clearMembers()
{
    // Clears the chosen group's bit in the copy only, until storeMembers runs.
    for (int i = 0; i < memberEntries.size(); ++i)
        setMember(i, false);
}

void AddressBookModel::resetMembers()
{
    // Reading again drops member changes that storeMembers has not written.
    read();
    CheckEmailList();
}

void AddressBookModel::storeMembers()
{
    // Only masks that differ from the stored ones are written.
    store.SaveEmailValues(memberEntries);
    // Group lines come and go with their members; the ticks follow the
    // chosen items.
    read();
    CheckEmailList();
}

QString AddressBookModel::addGroup(const QString &name)
{
    storeMembers();
    QString message;
    const int index = store.addGroup(name, message);
    if (index >= 0) {
        read();
        // The new group becomes the chosen one.
        chosenGroupIndex = index;
    }
    return message;
}

QString AddressBookModel::renameGroup(const QString &name)
{
    const MailGroup *group = groupAt(groupList, chosenGroupIndex);
    if (!group)
        return {};
    storeMembers();
    // storeMembers ran read, so the pointer is fetched again.
    group = groupAt(groupList, chosenGroupIndex);
    const QString oldItem = groupLine(group->name);
    QString message;
    if (!store.renameGroup(chosenGroupIndex, name, message))
        return message;
    QString renamed;
    // Opening items that name the old group, written bare or with '*', become "* " + the new name;
    // SplitList then splits the text again.
    for (const QString &item : trimmedItems(openingText))
        renamed += (sameText(listedItem(item), oldItem) ? groupLine(AddressBook::groupName(name)) : item) + u';';
    openingText = renamed;
    read();
    SplitList();
    CheckEmailList();
    return {};
}

void AddressBookModel::deleteGroup()
{
    const MailGroup *group = groupAt(groupList, chosenGroupIndex);
    if (!group)
        return;
    storeMembers();
    // Fetched again after storeMembers' read; items naming this group leave the opening text
    // below.
    const QString item = groupLine(groupAt(groupList, chosenGroupIndex)->name);
    store.deleteGroup(chosenGroupIndex);
    QString left;
    for (const QString &each : trimmedItems(openingText)) {
        if (!sameText(listedItem(each), item))
            left += each + u';';
    }
    openingText = left;
    read();
    SplitList();
    CheckEmailList();
}
