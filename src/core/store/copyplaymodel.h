#pragma once

#include "model/tables.h"
#include "store/playnamerules.h"

#include <QStringList>

#include <functional>

class PlayStore;
struct Playbook;

// What the copy and rename window does, without the window. It works on the
// loaded play, which must be the old key's: copying stores a copy of it
// under the new key and makes the copy the loaded play; renaming stores it
// under the new key and sets the old file aside.
//
// The caller takes the edited text over first, and for a copy stores the
// loaded play too.
class CopyPlayModel {
public:
    enum class Mode { Copy, Rename };
    enum class Outcome {
        Refused,   // a rule failed; the window stays open
        Unchanged, // the names are the old ones; nothing was done
        Done,
        Failed,    // the play could not be stored (reported); nothing changed
    };
    // Steps done and the steps of the whole work, for the progress bar.
    using Progress = std::function<void(int done, int total)>;

    CopyPlayModel(Playbook &book, PlayStore &store, Mode mode, const PlayKey &old);

    Mode mode() const { return which; }
    QString caption() const;
    QString helpTopic() const;
    const PlayKey &oldKey() const { return old; }

    QStringList categories() const;
    // The plays of a category as typed, in the form it would be stored.
    QStringList playsOf(const QString &typedCategory) const;

    // OK. focus() says where the user goes after a refusal.
    Outcome accept(const QString &typedCategory, const QString &typedName,
                   const Progress &progress = {});
    PlayNameRules::Field focus() const { return focusField; }
    // The key to show now: the new one, or the old one when unchanged.
    const PlayKey &chosen() const { return chosenKey; }

    // Replaces the loaded play by a copy of it under the new key, with new
    // drawing numbers and every other field as it was, and stores it. On
    // failure the loaded play is the old one again.
    bool copy_play(const QString &oldCategory, const QString &oldName, const QString &newName,
                   const QString &newCategory, const Progress &progress = {});

    static QString unchangedMessage();

private:
    bool rename(const PlayKey &to);
    PlayRow headerFor(const PlayKey &from, const PlayKey &to) const;

    Playbook &book;
    PlayStore &store;
    Mode which;
    PlayKey old;
    PlayKey chosenKey;
    PlayNameRules::Field focusField = PlayNameRules::Field::None;
};
