#pragma once

#include "store/backuprestore.h"
#include "platform/filedialogs.h"
#include "store/exporter.h"

#include <QString>
#include <QStringList>

class PlayStore;
struct Playbook;
struct PlaySnapshot;

// Exchange files (".qvb"): one play travelling between playbooks. The
// export writes the loaded play; the import reads a file privately into a
// snapshot and commits it to the tables and the play store only when the
// whole play was read and its key settled.
namespace Exchange {

// The loaded play as a snapshot under this key, with the header values of
// the play index and the settings of the playbook.
void snapshotLoadedPlay(const Playbook &session, const QString &category, const QString &name,
                        PlaySnapshot &snapshot);

// Writes the loaded play as an exchange file, whole or not at all.
ExportError writeLoadedPlay(const Playbook &session, const QString &category, const QString &name,
                            const QString &path);

// A save dialog that starts in the folder of the setting folderKey (else
// the documents folder), asks whether to overwrite an existing file, and
// shows itself again while the folder chosen takes no file. The folder of
// the file becomes the setting. Empty when the user cancelled.
QString chooseSaveFile(Playbook &session, FileDialogs &dialogs, FileDialogRequest request, const char *folderKey);
// An open dialog that starts and remembers its folder the same way.
QString chooseFile(Playbook &session, FileDialogs &dialogs, FileDialogRequest request, const char *folderKey);

// The save dialog of File > Save: asks for the file ("Saveinit"), whether
// to overwrite it, and again when the folder takes no file; writes the
// exchange file. Returns the file written, empty when nothing was.
QString save(Playbook &session, FileDialogs &dialogs, const QString &category, const QString &name);

// The open dialog of File > Open: asks for the file ("Openinit"); on the
// Edit Text page text and rich-text files are offered too. Empty when the
// dialog was cancelled.
QString chooseOpenFile(Playbook &session, FileDialogs &dialogs, bool textPage);

} // namespace Exchange

// Imports the play of an exchange file into the play store.
class ExchangeImport {
public:
    ExchangeImport(Playbook &session, PlayStore &store);

    // Asked when the key is taken; without one every such play is skipped.
    void setHost(RestoreHost *conflictHost) { host = conflictHost; }

    struct Outcome {
        enum class Kind {
            Imported,    // stored under the key the file gave
            Replaced,    // stored over the play that had the key
            Renamed,     // stored under a key given in the conflict window
            Skipped,     // the key was taken and the user skipped it
            Cancelled,   // the user cancelled in the conflict window
            NotExchange, // line 1 is no version line: firstLine has it
            Backup,      // a backup file: for the restore
            Corrupt,     // reported; nothing changed
            Failed,      // could not be read or stored; reported
        };
        Kind kind = Kind::Failed;
        QString category; // the key stored under, or the file's key
        QString name;
        QString firstLine;
        bool stored() const { return kind == Kind::Imported || kind == Kind::Replaced || kind == Kind::Renamed; }
    };

    // The loaded play is stored first. Every message goes through the
    // playbook's prompter; a file that cannot be taken leaves the loaded
    // play, the index and the store as they were.
    Outcome importFile(const QString &path);

private:
    Playbook &session;
    PlayStore &store;
    RestoreHost *host = nullptr;
};

// A file that is no exchange file, opened on the Edit Text page: its lines
// are appended to the editor as paragraphs, unless a line begins with
// "{\rtf": then the whole file replaces the editor's content, as rich text
// when it begins so, else as plain text.
struct OtherFile {
    QStringList paragraphs; // appended when !replace
    bool replace = false;
    bool rich = false;
    QString whole;          // the file's text, when replace
    QString error;          // the file could not be read: the reason

    static constexpr qint64 MaxBytes = 32 * 1024 * 1024;
    static OtherFile read(const QString &path);
};
