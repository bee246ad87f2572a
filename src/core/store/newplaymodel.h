#pragma once

#include "store/playnamerules.h"

#include <QStringList>

class PlayStore;
struct Playbook;

// What the new-play window does, without the window: the categories and
// plays it lists, the court chosen, and OK, which makes the play of one
// sequence with that court and stores it.
//
// The caller stores the loaded play before the window opens: making the
// new play empties the tables.
class NewPlayModel {
public:
    NewPlayModel(Playbook &book, PlayStore &store);

    static QString helpTopic() { return QStringLiteral("addplay"); }

    // The playbook has no play (a first start, or its last play was
    // deleted): the window offers Abort, which ends the program, instead of
    // Cancel.
    bool emptyPlaybook() const;

    // The categories of the playbook, sorted; none for an empty playbook.
    QStringList categories() const;
    // The plays of a category as typed, in the form it would be stored.
    QStringList playsOf(const QString &typedCategory) const;
    // The category as the list writes it back when left.
    static QString tidyCategory(const QString &typed) { return PlayNameRules::tidyCategory(typed); }

    // The court layout (Graphicnr) and part type chosen in the palette.
    void setCourt(int layout, const QString &type);

    // OK: the name rules, then the new play is made, stored under its key
    // and loaded. False when a rule failed (its message shown; focus() says
    // where the user goes) or the play could not be stored (reported; the
    // tables are as they were).
    bool accept(const QString &typedCategory, const QString &typedName);
    PlayNameRules::Field focus() const { return focusField; }
    // The key of the play made.
    const PlayKey &made() const { return key; }

    // Abort asks first; true when the user agrees to end the program.
    bool confirmAbort();

private:
    Playbook &book;
    PlayStore &store;
    int courtLayout = 0;
    QString courtType = QStringLiteral("Court");
    PlayNameRules::Field focusField = PlayNameRules::Field::None;
    PlayKey key;
};
