#pragma once

#include "model/tables.h"
#include "store/exporter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PlayFolder;

// One play of a backup: its header as the play index holds it, and the
// play file it is read from.
struct BackupPlay {
    PlayRow header;
    QString path;
};

// A play the backup had to leave out, and why.
struct UnreadablePlay {
    QString category;
    QString name;
    QString path;
    QString reason;
};

// Many plays in one file: "Version  = Quorvane 0.7", "Backup   = " + the
// number of plays, then that many keyed play records. Each play is read on
// its own from its file, one at a time, so the running program's tables are
// never touched; the header values come from the play index. A play whose
// file cannot be read is left out and listed, and the count written is the
// number of records that follow it.
class BackupExporter : public Exporter {
public:
    // scratchFolder holds the records while they are counted; the system's
    // temporary folder when empty.
    explicit BackupExporter(QList<BackupPlay> plays, QString scratchFolder = {});

    // Progress is counted in plays.
    ExportError write(QIODevice &device, ExportProgress &progress) override;

    // After write: the plays written and those left out.
    int written() const { return writtenCount; }
    const QList<UnreadablePlay> &unreadable() const { return leftOut; }

    // The plays of the index in its order, each with the file the play store
    // reads it from: all of them, or those of one category (spelled exactly
    // as the index holds it).
    static QList<BackupPlay> playsOf(const QList<PlayRow> &index, const PlayFolder &folder,
                                     const std::optional<QString> &category = std::nullopt);

    // The file name a backup is offered under: "plays.bak" for the playbook,
    // the category without the characters file names cannot hold + ".bak".
    static QString offeredName(const std::optional<QString> &category = std::nullopt);

    // Where a playbook backup keeps the file it replaces: the same name with
    // the extension ".bk2".
    static QString previousPath(const QString &path);

    // Writes the backup into the file at path, whole or not at all. With
    // keepPrevious (a playbook backup) an existing file becomes the ".bk2"
    // file, replacing an older one, but only once the new backup is
    // complete: a failed or cancelled backup leaves both files as they were.
    ExportError writeFile(const QString &path, bool keepPrevious, ExportProgress &progress);

private:
    QList<BackupPlay> plays;
    QString scratchFolder;
    int writtenCount = 0;
    QList<UnreadablePlay> leftOut;
};
