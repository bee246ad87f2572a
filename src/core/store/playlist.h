#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Prompter;

// One entry of the play list: the key of a play of the playbook.
struct PlayListEntry {
    QString category;
    QString name;
    bool operator==(const PlayListEntry &) const = default;
};

// The play list: an ordered selection of plays from any categories, with a
// title. A play is listed at most once; the duplicate test compares
// category and play name exactly. Positions are 0-based here; the page
// numbers them from 1.
class PlayList {
public:
    static constexpr int MaxTitle = 128;
    static QString initialTitle() { return QStringLiteral("Play list"); }
    static QString clearedTitle() { return QStringLiteral("Play List"); }

    enum class Column { Number, Category, Name };

    const QList<PlayListEntry> &entries() const { return list; }
    bool isEmpty() const { return list.isEmpty(); }
    int size() const { return int(list.size()); }
    bool contains(const QString &category, const QString &name) const;

    const QString &title() const { return listTitle; }
    // Cut to MaxTitle characters, as the title field takes them.
    void setTitle(const QString &title);
    // The keys the title field takes: A-Z, a-z, digits, space, "#", ".",
    // "/", "\" and control keys other than Enter; anything else is
    // swallowed with a beep.
    static bool titleKeyAccepted(QChar key);
    // The name a list is offered under when saved: the title without
    // ! # $ % & ( ) * , / : < > \ ^ | @, in small letters.
    QString offeredFileName() const;

    // The entry the page shows as selected; -1 when the list is empty.
    int current() const { return currentRow; }
    void setCurrent(int row);

    // The list changed and the user should be asked to save it.
    bool ListModified = false;
    // The list file last opened or saved; empty after clearing.
    QString CurrentListFile;

    // AddToGrid: appends the entry and makes it the current one. Nothing
    // is checked here.
    void AddToGrid(const QString &category, const QString &name);

    // Adds the play unless it is listed already, which is reported. True
    // when it was added.
    bool addPlay(const QString &category, const QString &name, Prompter &prompter);
    // Adds the plays of a category in the order given; every one already
    // listed is reported on its own. The number of plays added.
    int addCategory(const QString &category, const QStringList &plays, Prompter &prompter);
    // The two lines of the information window after adding.
    static QStringList playAddedNotice(const QString &name);
    static QStringList categoryAddedNotice(const QString &category);

    // Removes the entry at row (nothing when there is none); the list is
    // modified when entries remain.
    void removeAt(int row);
    // A play was deleted: its entry goes, as removeAt does.
    void RemoveFromQuickList(const QString &category, const QString &name);
    // A play was renamed or moved: every entry of the old key gets the new one.
    void RenameQuickList(const QString &oldCategory, const QString &oldName, const QString &newCategory,
                         const QString &newName);

    // Sorts by category or by name: stable, locale-aware, without regard to
    // case. The Number column leaves the order as it is.
    void sortBy(Column column);
    // Moves the entry at from to position to; the entries between shift one
    // place toward from's old place, and to becomes current. A target
    // beyond the end means the last entry, one before the start the first.
    void move(int from, int to);

    // Empties the list without asking: the title becomes "Play List".
    void clear();
    // Replaces entries and title, as reading a list file does.
    void replace(const QString &title, const QList<PlayListEntry> &entries);

    // The question before a list is thrown away.
    QString saveQuestion() const;
    // Clear1Click: nothing when empty; otherwise asks whether to save
    // (always, whatever ListModified says). Yes calls save, which returns
    // true when the list was written; false then stops. Yes or No empty the
    // list. True when the list was emptied.
    bool clearAsking(Prompter &prompter, const std::function<bool()> &save);
    // Asks before the list is replaced, when it is modified: true when it
    // may go (saved or not wanted), false on Cancel or an unsaved Yes.
    bool mayDiscard(Prompter &prompter, const std::function<bool()> &save);

private:
    void removed();

    QList<PlayListEntry> list;
    QString listTitle = initialTitle();
    int currentRow = -1;
};
