#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DataModule;

// A group of the address book: "Group" + index, its bit number in the
// entries' masks equal to that index.
struct MailGroup {
    QString name;
    int index = 0;
    int bit = 0;
    quint32 mask() const { return bit >= 0 && bit < 32 ? quint32(1) << bit : 0; }
};

// An entry: "First", "Last", "Befor" and "After" + index; the mask of its
// groups is the number of "Befor".
struct MailEntry {
    int index = 0;
    QString first, last, before, after;
    quint32 mask = 0;
    QString address() const { return before + u'@' + after; }
    // The line the window lists: names, then ", " and the address.
    QString line() const;
};

// The address book as the settings hold it. Every change is written at once.
class AddressBook {
public:
    static constexpr int MaxGroups = 16;
    static constexpr int MaxEntries = 1000;

    explicit AddressBook(DataModule &data) : data(data) {}

    QList<MailGroup> groups() const;   // GetGroupList, by index
    QList<MailEntry> entries() const;  // GetEmailList, by index
    quint32 GetGroupValue(const QString &name) const; // 0 when no group has the name
    int GetGroupnr(const QString &name) const;        // -1 when no group has the name

    // The entry holding the address without regard to case; -1 when none.
    int indexOf(const QString &address) const;

    // What an entry change gives: empty when done, else the message, and
    // whether it concerns the address field (else the first-name field).
    struct Outcome {
        QString message;
        bool addressField = true;
        bool ok() const { return message.isEmpty(); }
    };
    // Checks an address as "Add" and "Update" do; the texts are trimmed.
    static Outcome checkAddress(const QString &address);

    Outcome addEntry(const QString &first, const QString &last, const QString &address);
    // Rewrites the entry that holds oldAddress; refused when another entry
    // already holds the new address.
    Outcome updateEntry(const QString &oldAddress, const QString &first, const QString &last,
                        const QString &address);
    void deleteEntry(const QString &address);

    // Group names are stored lower-cased with a capital first letter.
    static QString groupName(const QString &typed);
    // The new group's index, or -1 with a message when refused.
    int addGroup(const QString &name, QString &message);
    bool renameGroup(int index, const QString &name, QString &message);
    void deleteGroup(int index);

    // Writes the masks of the given entries that differ from those stored
    // (SaveEmailValues).
    void SaveEmailValues(const QList<MailEntry> &changed);

private:
    DataModule &data;
};

// The "Select addresses" window without its widgets: the two lists, the
// ticks and the recipient texts it hands back.
class AddressBookModel {
public:
    AddressBookModel(DataModule &data, const QString &opening);

    AddressBook &book() { return store; }

    // --- page "Select" -------------------------------------------------------
    struct Line {
        QString text;
        bool group = false;
        QString address;   // of an entry line
        bool ticked = false;
    };
    const QList<Line> &lines() const { return selectLines; }
    void tick(int line, bool on);
    QString chosen() const { return chosenText; }
    QString kept() const { return keptText; }
    // OK: the kept items, then the chosen ones. Cancel gives the opening text.
    QString result() const { return keptText + chosenText; }
    QString opening() const { return openingText; }

    // The entry changes of the page; they read the lists again.
    AddressBook::Outcome add(const QString &first, const QString &last, const QString &address);
    AddressBook::Outcome update(const QString &oldAddress, const QString &first, const QString &last,
                                const QString &address);
    void remove(const QString &address);
    bool canAddEntry() const { return memberEntries.size() < AddressBook::MaxEntries; }

    // --- page "Edit Groups" --------------------------------------------------
    const QList<MailGroup> &groups() const { return groupList; }
    const QList<MailEntry> &members() const { return memberEntries; } // sorted as listed
    int chosenGroup() const { return chosenGroupIndex; }              // -1 when none
    void chooseGroup(int index);                                      // stores member changes first
    bool isMember(int member) const;
    void setMember(int member, bool on);
    void clearMembers();
    void resetMembers();
    void storeMembers(); // SaveEmailValues
    QString addGroup(const QString &name);             // message, empty when added
    QString renameGroup(const QString &name);           // the chosen group
    void deleteGroup();                                 // the chosen group
    bool canAddGroup() const { return groupList.size() < AddressBook::MaxGroups; }

private:
    void read();
    void SplitList();
    void CheckEmailList();
    void rebuildChosen();
    void UpdateNewList(const QString &oldItem, const QString &newItem);

    AddressBook store;
    QString openingText, chosenText, keptText;
    QList<MailGroup> groupList;
    QList<MailEntry> memberEntries;
    QList<Line> selectLines;
    int chosenGroupIndex = -1;
};
