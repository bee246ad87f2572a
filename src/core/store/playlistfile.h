#pragma once

#include "store/backupexporter.h"
#include "store/exporter.h"
#include "store/playlist.h"

#include <QList>
#include <QString>

class QIODevice;
class PlayStore;
class RestoreHost;
struct Playbook;

// The list files: "Version  = Quorvane 0.7", "Type     = Short" or "Long",
// "List name= " + the title, one line per entry (category, TAB, play name),
// "Nr plays = " + the number of entry lines, and in a complete list (Long)
// one keyed play record per entry after that.
namespace PlayListFormat {

// A complete list is one whose file name ends in ".clt", in small letters.
bool isComplete(const QString &path);

struct Contents {
    bool complete = false;
    QString title;
    QList<PlayListEntry> lines; // every entry line, a line without TAB as a category alone
    int records = 0;            // play records that follow a complete list's count line

    // The entries a list made from the file holds: those naming both a
    // category and a play, each once, in file order.
    QList<PlayListEntry> entries() const;
};

struct Read {
    bool ok = false; // false: the file is corrupt
    Contents contents;
};

// Reads and checks the whole list: the version, type and title lines, the
// entry lines up to the count line, a count that is non-zero and equal to
// the number of entry lines, and for a complete list every play record that
// follows (one for each entry that names a play). At most MaxLines entry
// lines are taken.
constexpr int MaxLines = 10000;
Read read(QIODevice &device);

// Writes the play records of a complete list as a backup file that the
// restore takes: the version line, "Backup   = " + the number of records,
// then the lines after the list's count line, unchanged. device is a list
// that read() took.
bool writeRecordsAsBackup(QIODevice &list, int records, QIODevice &backup);

QString corruptMessage(const QString &path);

} // namespace PlayListFormat

// Writes a play list file: short (keys only) or complete (each play's
// record after the keys, read from its own file so the running program's
// tables are not touched). A complete list whose play cannot be read is
// not written: a list that leaves a play out would not read back.
class PlayListExporter : public Exporter {
public:
    // plays: for a complete list, the source of each entry in list order.
    PlayListExporter(QString title, QList<PlayListEntry> entries, bool complete, QList<BackupPlay> plays = {});

    // Progress is counted in plays.
    ExportError write(QIODevice &device, ExportProgress &progress) override;

    // The play of each entry: its index row (exact key first, then without
    // regard to case) and its file.
    static QList<BackupPlay> playsFor(const QList<PlayListEntry> &entries, const QList<PlayRow> &index,
                                      const PlayFolder &folder);

private:
    QString title;
    QList<PlayListEntry> entries;
    bool complete;
    QList<BackupPlay> plays;
};

// OpenLstFile: reads the list file at path into list. A corrupt file is
// reported and changes nothing; a complete list is checked whole before
// any of its plays is imported. In a short list, a play the playbook lacks
// is offered with "Continue anyway?"; No leaves the list as it was. The
// plays of a complete list are restored (a play already held can be skipped
// or replaced, never renamed). True when the list was replaced; the list
// file then becomes CurrentListFile. ListModified is not changed.
bool openListFile(const QString &path, PlayList &list, Playbook &session, PlayStore &store,
                  RestoreHost *host = nullptr);

// SaveLstFile: writes the list to path, short or complete by its name.
// The loaded play is stored first so that a complete list holds its
// changes. On success CurrentListFile becomes path.
ExportError saveListFile(const QString &path, PlayList &list, Playbook &session, PlayStore &store,
                         ExportProgress &progress);

// The list kept from one run to the next: lastlst.lst in the data folder.
namespace LastList {

QString path(const Playbook &session);

// Start-up: reads lastlst.lst when there is one. The list read counts as
// modified but has no file of its own, so that saving it asks for a name
// instead of writing into the file kept for the next run. True when a list
// was read.
bool reopen(PlayList &list, Playbook &session, PlayStore &store);

// Closing: a list with entries is written as a short list, an empty one
// removes the file. True when that worked.
bool keep(const PlayList &list, const Playbook &session);

} // namespace LastList
