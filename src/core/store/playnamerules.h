#pragma once

#include "platform/prompter.h"

#include <QString>
#include <QStringList>

class DataModule;
class PlayStore;

// A play key as the user gave it, after the name rules.
struct PlayKey {
    QString category;
    QString name;
    bool operator==(const PlayKey &) const = default;
};

// The rules a play name and a category name must pass before a play is
// made, copied or renamed, with the messages that tell the user why not.
// The new-play window, the copy and rename window and the command line all
// go through here.
//
// Beyond the typed rules, a name must give a file or folder name and every
// character must be one the play file can hold: otherwise the play would be
// stored under a name other than the one typed, or not at all.
class PlayNameRules {
public:
    // The longest names the fields take.
    static constexpr int PlayNameLength = 30;
    static constexpr int CategoryLength = 15;

    // The two windows word the empty category differently.
    enum class Window { NewPlay, CopyPlay };
    // Where the user is sent after a message.
    enum class Field { None, PlayName, Category };

    struct Verdict {
        PlayKey key; // the names as they would be stored
        Field field = Field::None;
        QString message;
        Prompter::Kind kind = Prompter::Kind::Information;
        bool passed() const { return field == Field::None; }
    };

    PlayNameRules(const PlayStore &store, const DataModule &data, Window window);

    // The play being copied or renamed: its own names may stay as long as
    // they are, since the fields are preset with them.
    void setOldKey(const PlayKey &key) { old = key; }

    // Trimmed, the first letter upper-case and the rest lower-case; a play
    // name also loses its trailing full stops (and the blanks they leave).
    static QString tidyPlayName(const QString &typed);
    static QString tidyCategory(const QString &typed);

    // The category as stored: one the playbook has already, in another
    // letter case, keeps the playbook's spelling, so that one category
    // never becomes two.
    QString storedCategory(const QString &typed) const;

    // What the windows list beside the fields: the categories of the
    // playbook, and the plays of the category a typed name stands for,
    // sorted without regard to letter case.
    QStringList categories() const;
    QStringList playsOf(const QString &typedCategory) const;

    // Every rule except that the key must be new.
    Verdict checkNames(const QString &category, const QString &name) const;
    // The key must not be in the play index, in any letter case, nor share
    // its file with a play there.
    Verdict checkNew(const PlayKey &key) const;
    // Both.
    Verdict check(const QString &category, const QString &name) const;

    // Shows the verdict's message, if any; true when it passed.
    static bool report(const Verdict &verdict, Prompter &prompter);

    static QString existsMessage();

private:
    Verdict refuse(Verdict verdict, Field field, const QString &message) const;

    const PlayStore &store;
    const DataModule &data;
    Window window;
    PlayKey old;
};
