#pragma once

#include <QSet>
#include <QString>

class PlayStore;
struct Playbook;
struct PlayRow;

// What the user chose for a play of a backup whose key the playbook
// already holds.
struct RestoreConflict {
    enum class Answer {
        Skip,       // leave the existing play, pass over this one
        SkipAll,    // ... and every later conflict of this restore
        Replace,    // store this play over the existing one
        ReplaceAll, // ... and every later conflict of this restore
        Cancel,     // stop; the plays restored so far stay
        NewKey,     // restore it under category and name (tested again)
    };
    Answer answer = Answer::Skip;
    QString category;
    QString name;
};

// The user's side of a restore: the conflict question and the list of the
// plays restored. Without one, every conflict is skipped.
class RestoreHost {
public:
    virtual ~RestoreHost() = default;

    // Asked for every play whose key is taken, unless "all" was answered
    // before in the same restore.
    virtual RestoreConflict resolveConflict(const QString &category, const QString &name)
    {
        Q_UNUSED(category);
        Q_UNUSED(name);
        return {};
    }

    // Told the name of each play once it is stored, for the "Loading plays:"
    // list of the overview text.
    virtual void playRestored(const QString &name) { Q_UNUSED(name); }
};

// Restores the plays of a backup file into the play store, play by play:
// the file's version line, "Backup   = " + the number of plays, then that
// many keyed play records. Each play is written into the play index
// (setplayinfo) and stored (DBUpdate); the last one restored stays the
// loaded play. Messages go through the playbook's prompter.
class BackupRestore {
public:
    BackupRestore(Playbook &session, PlayStore &store);

    // Set by the window that runs the restore; null for none.
    void setHost(RestoreHost *restoreHost) { host = restoreHost; }

    struct Outcome {
        QString category; // key of the last play restored; empty when none
        QString name;
        int restored = 0;
    };

    // Restores the plays of the backup file at path, and no other file. A
    // file whose first line is not a version line this reader takes, one
    // that breaks off, misses a key line or gives a play no sequence is
    // reported as corrupt. Each play is read whole before anything of it is
    // stored, so the play a broken file stops in leaves the loaded play and
    // the store as they were; the plays restored before it stay. A play that
    // cannot be stored under its key (a blank category or play name, a name
    // that gives no file name) is reported and passed over. "Skip all" and
    // "Replace all" hold for the rest of this restore, never for a later one.
    Outcome recover2(const QString &path);

private:
    enum class Decision { Store, Skip, Cancel };
    Decision settle(QString &category, QString &name);
    bool refuses(int play, const QString &category, const QString &name);
    bool storePlay(const QString &category, const QString &name, const PlayRow &header);
    bool taken(const QString &category, const QString &name) const;

    Playbook &session;
    PlayStore &store;
    RestoreHost *host = nullptr;
    RestoreConflict::Answer lasting = RestoreConflict::Answer::Skip;
    bool answerLasts = false;
    // The file keys of the index's rows, kept up to date while the restore
    // adds plays: asking the store would make them anew for every play.
    QSet<QString> fileKeys;
};
