/*
 * Reads and writes play list files: a version line, the type (Short or Long), the list name, one
 * "category<tab>name" line per entry and a count line, followed in a Long list by one play record
 * per entry line that names a play. PlayListFormat::read checks the whole file before openListFile
 * acts on it, parsing any records into a scratch DataModule. A Long list's records are then copied
 * into a temporary backup file by writeRecordsAsBackup and imported through BackupRestore. Saving
 * goes through PlayListExporter, fed by playsFor, and LastList keeps the open list between
 * sessions as a Short list.
 */
#include "store/playlistfile.h"

#include "platform/prompter.h"
#include "store/backuprestore.h"
#include "store/playbook.h"
#include "store/playfile/playkeys.h"
#include "store/playfile/playrecord.h"
#include "store/playfolder.h"
#include "store/playsnapshot.h"
#include "store/playstore.h"
#include "text/linereader.h"
#include "text/linewriter.h"
#include "text/parsednumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace {

constexpr QLatin1StringView VersionLine("Version  = Quorvane 0.7");
constexpr QLatin1StringView TypeKey("Type     =");
constexpr QLatin1StringView NameKey("List name=");
constexpr QLatin1StringView CountKey("Nr plays =");
constexpr QLatin1StringView BackupKey("Backup   = ");
constexpr int RecordVersion = 7;

// Keyed lines of a list know their key by its full spelling.
QString valueOf(const QString &line)
{
    // Each key with its following space fills 11 characters, so "Nr plays = 12" gives "12" and
    // "Type     = Long" gives "Long".
    return line.mid(11).trimmed();
}

PlayListEntry entryOf(const QString &line)
{
    // The first tab splits category from name: "Offense\tSweep 5" gives Offense and Sweep 5. A
    // line without a tab becomes a category with an empty name, which namesPlay rejects.
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0)
        return {line.trimmed(), QString()};
    return {line.left(tab).trimmed(), line.mid(tab + 1).trimmed()};
}

bool namesPlay(const PlayListEntry &entry)
{
    return !entry.category.isEmpty() && !entry.name.isEmpty();
}

} // namespace

bool PlayListFormat::isComplete(const QString &path)
{
    // Only a lower-case ".clt" ending counts, so "plays.CLT" is written as a Short list.
    return path.endsWith(QLatin1StringView(".clt"), Qt::CaseSensitive);
}

QList<PlayListEntry> PlayListFormat::Contents::entries() const
{
    // Drops lines that name no play and exact repeats after the first (letter case counts): two
    // "Offense\tSweep" lines give one entry.
    QList<PlayListEntry> chosen;
    QSet<QString> seen;
    for (const PlayListEntry &entry : lines) {
        if (!namesPlay(entry))
            continue;
        const QString key = entry.category + u'\t' + entry.name;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        chosen.append(entry);
    }
    return chosen;
}

PlayListFormat::Read PlayListFormat::read(QIODevice &device)
{
    Read result;
    Contents &contents = result.contents;
    LineReader lines(device);
    // The three header lines must come in this order; every early return happens before ok is set.
    if (!lines.next() || lines.line() != VersionLine)
        return result;
    if (!lines.next() || !lines.line().startsWith(TypeKey))
        return result;
    contents.complete = valueOf(lines.line()) == u"Long";
    if (!lines.next() || !lines.line().startsWith(NameKey))
        return result;
    contents.title = valueOf(lines.line()).left(PlayList::MaxTitle);

    bool counted = false;
    while (lines.next()) {
        if (lines.line().startsWith(CountKey)) {
            counted = true;
            break;
        }
        // Entry lines run up to the count line; too many of them, no count line or a damaged read
        // refuses the file.
        if (contents.lines.size() >= MaxLines)
            return result;
        contents.lines.append(entryOf(lines.line()));
    }
    if (!counted || lines.damaged())
        return result;
    const int count = parseNumber(valueOf(lines.line())).value;
    // The writer never writes a count of 0: an empty list comes back as one "\t" line counted 1,
    // which entries() later drops.
    if (count == 0 || count != contents.lines.size())
        return result;

    if (contents.complete) {
        // Every record is read before anything is imported: a list that
        // breaks off in its third play must not leave two plays behind.
        for (const PlayListEntry &entry : std::as_const(contents.lines)) {
            // One record follows per line that names a play, repeats included, in the order of the
            // lines.
            if (namesPlay(entry))
                ++contents.records;
        }
        // The records are parsed into a throwaway DataModule only to prove they are whole; the
        // import reads them again from the file.
        Tables scratchTables;
        DataModule scratch(scratchTables);
        for (int i = 0; i < contents.records; ++i) {
            if (!lines.next())
                return result;
            PlayRow header;
            if (PlayRecord::readKey(lines, header) != PlayReadError::None
                || PlayRecord::readBody(lines, RecordVersion, scratch, header) != PlayReadError::None)
                return result;
        }
        if (lines.damaged())
            return result;
    }
    result.ok = true;
    return result;
}

bool PlayListFormat::writeRecordsAsBackup(QIODevice &list, int records, QIODevice &backup)
{
    // read has consumed the device, so it is rewound. The backup gets a version line, then "Backup
    // = N" in place of the list header, then every line after the count line unchanged.
    if (!list.seek(0))
        return false;
    LineReader lines(list);
    LineWriter out(backup);
    out.write(QString(VersionLine));
    out.write(QString(BackupKey + QString::number(records)));
    bool afterCount = false;
    while (lines.next()) {
        if (afterCount)
            out.write(lines.line());
        else if (lines.line().startsWith(CountKey))
            afterCount = true;
    }
    return !lines.damaged() && out.finish();
}

QString PlayListFormat::corruptMessage(const QString &path)
{
    return QStringLiteral("Importfile ") + path + QStringLiteral(" is corrupt");
}

PlayListExporter::PlayListExporter(QString title, QList<PlayListEntry> entries, bool complete,
                                   QList<BackupPlay> plays)
    : title(std::move(title)), entries(std::move(entries)), complete(complete), plays(std::move(plays))
{
}

ExportError PlayListExporter::write(QIODevice &device, ExportProgress &progress)
{
    // In a Long list the plays pair with the entries by position, as playsFor gives them.
    if (complete && plays.size() != entries.size())
        return {ExportError::Kind::BadRequest, QStringLiteral("The plays of the list are not all known")};
    LineWriter lines(device);
    lines.write(QString(VersionLine));
    lines.write(complete ? QStringView(u"Type     = Long") : QStringView(u"Type     = Short"));
    lines.write(QString(QStringLiteral("List name= ") + title));
    // An empty list keeps one empty entry line, as the page keeps one empty row.
    if (entries.isEmpty())
        lines.write(QStringView(u"\t"));
    for (const PlayListEntry &entry : std::as_const(entries))
        lines.write(QString(entry.category + u'\t' + entry.name));
    lines.write(QString(QStringLiteral("Nr plays = ") + QString::number(qMax(1, int(entries.size())))));

    if (complete) {
        const int total = int(plays.size());
        PlaySnapshot play;
        for (int i = 0; i < total; ++i) {
            if (progress.cancelled())
                return ExportError::cancelled();
            const BackupPlay &source = plays.at(i);
            const PlaySnapshot::Loaded loaded = play.load(source.path);
            if (!loaded.ok())
                return {ExportError::Kind::Failed, loaded.message};
            // The record carries the entry's spelling of the key, which may differ in letter case
            // from the header when playsFor matched loosely.
            PlayRecord::write(lines, play.data, source.header, entries.at(i).category, entries.at(i).name);
            progress.advance(i + 1, total);
        }
    }
    if (!lines.finish())
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the play list: ") + device.errorString()};
    return {};
}

QList<BackupPlay> PlayListExporter::playsFor(const QList<PlayListEntry> &entries, const QList<PlayRow> &index,
                                            const PlayFolder &folder)
{
    QList<BackupPlay> found;
    for (const PlayListEntry &entry : entries) {
        const PlayRow *row = nullptr;
        for (const PlayRow &candidate : index) {
            if (candidate.Category == entry.category && candidate.Drillname == entry.name) {
                row = &candidate;
                break;
            }
        }
        // Letter case is ignored only when no exact match exists, so "offense/sweep" finds
        // "Offense/Sweep". A key without a row still gets a header holding only the key, keeping
        // the result paired with entries.
        for (qsizetype i = 0; !row && i < index.size(); ++i) {
            const PlayRow &candidate = index.at(i);
            if (candidate.Category.compare(entry.category, Qt::CaseInsensitive) == 0
                && candidate.Drillname.compare(entry.name, Qt::CaseInsensitive) == 0)
                row = &candidate;
        }
        PlayRow header;
        if (row) {
            header = *row;
        } else {
            header.Category = entry.category;
            header.Drillname = entry.name;
        }
        // The row's file path from the scan wins; otherwise the path is built from the key, and is
        // empty when the names cannot be stored.
        const QString path =
            header.filePath.isEmpty() ? folder.playPath(header.Category, header.Drillname) : header.filePath;
        found.append({header, path});
    }
    return found;
}

namespace {

// The conflict window of a list import offers no new name: a play already
// held is skipped or replaced.
class NoNewKeyHost : public RestoreHost {
public:
    explicit NoNewKeyHost(RestoreHost *host) : host(host) {}
    RestoreConflict resolveConflict(const QString &category, const QString &name) override
    {
        // Without a host, and whenever the host picks a new key, the default-constructed conflict
        // answer is used instead.
        RestoreConflict conflict = host ? host->resolveConflict(category, name) : RestoreConflict{};
        if (conflict.answer == RestoreConflict::Answer::NewKey)
            conflict = {};
        return conflict;
    }
    void playRestored(const QString &name) override
    {
        if (host)
            host->playRestored(name);
    }

private:
    RestoreHost *host;
};

bool importPlays(QFile &file, int records, Playbook &session, PlayStore &store, RestoreHost *host)
{
    const QString folder = session.folders.temp.isEmpty() ? QDir::tempPath() + u'/' : session.folders.temp;
    const QString temporary = folder + QStringLiteral("playtemp.bak");
    {
        // The inner block closes the QSaveFile before recover2 reads the written file.
        QSaveFile backup(temporary);
        if (!backup.open(QIODevice::WriteOnly) || !PlayListFormat::writeRecordsAsBackup(file, records, backup)
            || !backup.commit()) {
            session.prompter.error(QStringLiteral("Cannot write ") + temporary);
            return false;
        }
    }
    NoNewKeyHost listHost(host);
    BackupRestore restore(session, store);
    restore.setHost(&listHost);
    restore.recover2(temporary);
    QFile::remove(temporary);
    return true;
}

} // namespace

bool openListFile(const QString &path, PlayList &list, Playbook &session, PlayStore &store, RestoreHost *host)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        session.prompter.error(path + QStringLiteral("\n") + file.errorString());
        return false;
    }
    const PlayListFormat::Read read = PlayListFormat::read(file);
    if (!read.ok) {
        session.prompter.inform(PlayListFormat::corruptMessage(path));
        return false;
    }
    const PlayListFormat::Contents &contents = read.contents;
    if (contents.complete) {
        if (contents.records > 0 && !importPlays(file, contents.records, session, store, host))
            return false;
    } else {
        // Lines that name no play add nothing and are not asked about.
        for (const PlayListEntry &entry : contents.lines) {
            // Each missing play of a Short list is asked about in turn; the first No stops with
            // the list unchanged.
            if (!namesPlay(entry) || session.data.playexists(entry.category, entry.name))
                continue;
            if (!session.prompter.confirm(QStringLiteral("The play ") + entry.category + QStringLiteral(" - ")
                                          + entry.name + QStringLiteral(" is not part of your database.\r")
                                          + QStringLiteral("Continue anyway?")))
                return false;
        }
    }
    QList<PlayListEntry> entries;
    // Whatever the answers, only plays the database now holds are listed, so a confirmed missing
    // play is still left out.
    for (const PlayListEntry &entry : contents.entries()) {
        if (session.data.playexists(entry.category, entry.name))
            entries.append(entry);
    }
    list.replace(contents.title, entries);
    list.CurrentListFile = path;
    return true;
}

ExportError saveListFile(const QString &path, PlayList &list, Playbook &session, PlayStore &store,
                         ExportProgress &progress)
{
    const bool complete = PlayListFormat::isComplete(path);
    QList<BackupPlay> plays;
    if (complete) {
        // The loaded play is stored first when modified, because the exporter reads each play from
        // its file.
        if (session.PlayModified && !store.storeLoadedPlay())
            return {ExportError::Kind::Failed, QStringLiteral("The loaded play could not be stored")};
        plays = PlayListExporter::playsFor(list.entries(), session.tables.plays, PlayFolder(session.folders.data));
    }
    PlayListExporter exporter(list.title(), list.entries(), complete, plays);
    const ExportError error = exportToFile(exporter, path, progress);
    // The list file is remembered only after a successful export; ListModified is left unchanged.
    if (!error.failed())
        list.CurrentListFile = path;
    return error;
}

QString LastList::path(const Playbook &session)
{
    return session.folders.data + QStringLiteral("lastlst.lst");
}

bool LastList::reopen(PlayList &list, Playbook &session, PlayStore &store)
{
    const QString file = path(session);
    if (!QFileInfo::exists(file))
        return false;
    if (!openListFile(file, list, session, store))
        return false;
    // The reopened list belongs to no file and counts as modified, so mayDiscard asks about it
    // before it is replaced.
    list.CurrentListFile.clear();
    list.ListModified = true;
    return true;
}

bool LastList::keep(const PlayList &list, const Playbook &session)
{
    const QString file = path(session);
    // An empty list removes the file, so there is nothing to reopen; a file that is already
    // missing counts as success.
    if (list.isEmpty())
        return !QFileInfo::exists(file) || QFile::remove(file);
    // Always a Short list, with no play records.
    PlayListExporter exporter(list.title(), list.entries(), false);
    NoProgress progress;
    return !exportToFile(exporter, file, progress).failed();
}
