/*
 * Moves one play between the playbook and exchange files. Export copies the loaded play's
 * sequences, parts and index row into a PlaySnapshot, which PlayFileExporter writes; each dialog
 * starts in a folder kept in a setting and stores the chosen folder back. Import first reads two
 * lines to tell exchange files from other and backup files, then reads the whole file into a
 * snapshot. It settles the key against the store with the host's answers, and only then replaces
 * the loaded play and updates the store, bringing the previous play back when that update fails.
 * OtherFile reads non-exchange files for the text editor.
 */
#include "store/exchange.h"

#include "platform/filedialogs.h"
#include "platform/prompter.h"
#include "store/playbook.h"
#include "store/playfile/playfileexporter.h"
#include "store/playfile/playkeys.h"
#include "store/playfile/playreading.h"
#include "store/playnames.h"
#include "store/playsnapshot.h"
#include "store/playstore.h"
#include "text/cp1252.h"
#include "text/linereader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr QLatin1StringView BackupKey("Backup   =");

QString initialFolder(const Playbook &session, const char *key)
{
    // A stored folder that no longer exists falls back to the documents folder.
    const QString stored = session.data.getparam(QLatin1String(key)).text;
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return session.folders.documents;
}

void rememberFolder(Playbook &session, const char *key, const QString &path)
{
    // The setting always holds the folder with a trailing '/'.
    QString folder = QFileInfo(path).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    session.data.setparam(QLatin1String(key), folder, true, 0);
}

// The index keeps keys at their field sizes; the file must be stored under
// the key the index will hold.
void fitKey(QString &category, QString &name)
{
    category = PlayNames::fromOutside(category);
    name = PlayNames::fromOutside(name);
    // Cutting comes before trimming, so spaces that land at the cut point are removed as well.
    category = category.left(FieldSize::Category).trimmed();
    name = name.left(FieldSize::Drillname).trimmed();
}

// The test the program makes before writing a file the user chose: the
// file can be created there. Nothing is left behind.
bool canCreate(const QString &path)
{
    // QSaveFile writes to a temporary file beside the target, and cancelWriting discards it, so an
    // existing file is not touched by the probe.
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.cancelWriting();
    return true;
}

} // namespace

void Exchange::snapshotLoadedPlay(const Playbook &session, const QString &category, const QString &name,
                                  PlaySnapshot &snapshot)
{
    snapshot.useSettings(session.tables.params);
    // clearplay also resets the snapshot's part numbering before its tables are filled.
    snapshot.data.clearplay();
    snapshot.tables.sequences = session.tables.sequences;
    snapshot.tables.parts = session.tables.parts;
    PlayRow header;
    // getplayinfo leaves header untouched when the index lacks the key. The header then carries
    // only default values, plus the key set below.
    session.data.getplayinfo(category, name, header);
    header.Intro = session.data.getplayintro(category, name);
    // The key passed wins over the index's spelling, so the file carries the key the caller names.
    header.Category = category;
    header.Drillname = name;
    snapshot.header = header;
}

ExportError Exchange::writeLoadedPlay(const Playbook &session, const QString &category, const QString &name,
                                      const QString &path)
{
    PlaySnapshot snapshot;
    snapshotLoadedPlay(session, category, name, snapshot);
    PlayFileExporter exporter(snapshot, PlaySnapshot::Format::ExchangeFile, QString());
    NoProgress progress;
    return exportToFile(exporter, path, progress);
}

QString Exchange::chooseSaveFile(Playbook &session, FileDialogs &dialogs, FileDialogRequest request,
                                 const char *folderKey)
{
    request.folder = initialFolder(session, folderKey);
    const QString documents = session.folders.documents;
    // Loops until a writable path is chosen or the user cancels; each failed probe reopens the
    // dialog.
    for (;;) {
        const QString path = dialogs.saveFile(request);
        if (path.isEmpty())
            return {};
        const QString fileName = QFileInfo(path).fileName();
        // Declining to overwrite ends the whole choice rather than reopening the dialog.
        if (QFileInfo::exists(path)
            && !session.prompter.confirm(QStringLiteral("OK to overwrite ") + fileName + QStringLiteral("?")))
            return {};
        if (!canCreate(path)) {
            // The dialog opens again where it was, or in the documents folder
            // when the user takes that offer.
            request.folder = QFileInfo(path).absolutePath();
            request.fileName = fileName;
            const QString denied = fileName + QStringLiteral("\nYou do not have permission to save in this directory.\n");
            // Without a documents folder only a warning is shown, and the dialog reopens in the
            // same folder.
            if (documents.isEmpty()) {
                session.prompter.ask(Prompter::Kind::Warning,
                                     denied + QStringLiteral("Please change to another folder or see the "
                                                             "administrator to obtain permission"),
                                     Prompter::Ok);
            } else if (session.prompter.ask(Prompter::Kind::Warning,
                                            denied + QStringLiteral("See the administrator to obtain permission\n\n"
                                                                    "Would you like to save in the My Documents "
                                                                    "folder instead?"),
                                            Prompter::Yes | Prompter::No)
                       == Prompter::Yes) {
                request.folder = documents;
            }
            continue;
        }
        // Only a path that passed the probe is remembered as the folder setting.
        rememberFolder(session, folderKey, path);
        return path;
    }
}

QString Exchange::chooseFile(Playbook &session, FileDialogs &dialogs, FileDialogRequest request,
                             const char *folderKey)
{
    request.folder = initialFolder(session, folderKey);
    const QString path = dialogs.openFile(request);
    if (!path.isEmpty())
        rememberFolder(session, folderKey, path);
    return path;
}

QString Exchange::save(Playbook &session, FileDialogs &dialogs, const QString &category, const QString &name)
{
    FileDialogRequest request;
    request.fileName = PlayNames::removechars(name);
    request.filter = QStringLiteral("Quorvane (*.qvb)|*.qvb|Any file (*.*)|*.*");
    request.defaultExtension = QStringLiteral("qvb");
    const QString path = chooseSaveFile(session, dialogs, request, "Saveinit");
    if (path.isEmpty())
        return {};
    const ExportError error = writeLoadedPlay(session, category, name, path);
    // A write failure is reported here and gives an empty path, as a cancel does.
    if (error.failed()) {
        session.prompter.error(error.message);
        return {};
    }
    return path;
}

QString Exchange::chooseOpenFile(Playbook &session, FileDialogs &dialogs, bool textPage)
{
    FileDialogRequest request;
    request.filter = textPage ? QStringLiteral("Quorvane (*.qvb)|*.qvb|Quorvane Backup (*.bak)|*.bak|"
                                               "Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf|"
                                               "Any File (*.*)|*.*")
                              : QStringLiteral("Quorvane (*.qvb)|*.qvb|Quorvane Backup (*.bak)|*.bak|"
                                               "Any File (*.*)|*.*");
    request.defaultExtension = QStringLiteral("qvb");
    return chooseFile(session, dialogs, request, "Openinit");
}

// --- import ---------------------------------------------------------------------

ExchangeImport::ExchangeImport(Playbook &session, PlayStore &store) : session(session), store(store)
{
}

ExchangeImport::Outcome ExchangeImport::importFile(const QString &path)
{
    using Kind = Outcome::Kind;
    // outcome starts as Failed, so every return that sets no kind reports failure.
    Outcome outcome;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        session.prompter.error(path + QStringLiteral("\n") + file.errorString());
        return outcome;
    }
    {
        LineReader lines(file);
        lines.next();
        if (PlayReading::versionOf(lines.line()) == 0) {
            outcome.kind = Kind::NotExchange;
            outcome.firstLine = lines.line();
            return outcome;
        }
        lines.next();
        if (PlayKeys::begins(lines.line(), BackupKey)) {
            // A backup file is left to the restore; nothing is reported here.
            outcome.kind = Kind::Backup;
            return outcome;
        }
    }
    // The whole play is read before anything of the playbook changes: a
    // file that breaks off leaves the loaded play and the store as they were.
    file.seek(0);
    PlaySnapshot play;
    const PlaySnapshot::Loaded loaded = play.load(file, PlaySnapshot::Format::ExchangeFile, path);
    file.close();
    // A play without sequences cannot be shown or stored: "Nr_seq" below 1.
    if (!loaded.ok() || play.tables.sequences.isEmpty()) {
        // A read error and a play without sequences are both reported as corrupt.
        session.prompter.inform(ExchangeFile::corruptMessage(path));
        outcome.kind = Kind::Corrupt;
        return outcome;
    }

    QString category = play.header.Category;
    QString name = play.header.Drillname;
    fitKey(category, name);
    outcome.category = category;
    outcome.name = name;

    bool replaced = false;
    bool renamed = false;
    using Answer = RestoreConflict::Answer;
    // The loop repeats while the key is taken, so a new key from the conflict window is checked
    // again. Replace ends the loop even though the key is still taken.
    while (!replaced && store.keyTaken(category, name)) {
        const RestoreConflict conflict = host ? host->resolveConflict(category, name) : RestoreConflict();
        switch (conflict.answer) {
        case Answer::Cancel:
            outcome.kind = Kind::Cancelled;
            return outcome;
        case Answer::Skip:
        case Answer::SkipAll:
            outcome.kind = Kind::Skipped;
            return outcome;
        case Answer::Replace:
        case Answer::ReplaceAll: {
            // The play replaced keeps its own key, so that its row and file
            // are the ones replaced.
            replaced = true;
            // Matches by file key or by category and name ignoring case. Importing "ball;Pass"
            // over an index row "Ball;pass" therefore stores under "Ball;pass".
            const QString taken = PlayNames::fileKey(category, name);
            for (const PlayRow &row : std::as_const(session.tables.plays)) {
                if (PlayNames::fileKey(row.Category, row.Drillname) == taken
                    || (row.Category.compare(category, Qt::CaseInsensitive) == 0
                        && row.Drillname.compare(name, Qt::CaseInsensitive) == 0)) {
                    category = row.Category;
                    name = row.Drillname;
                    break;
                }
            }
            break;
        }
        case Answer::NewKey:
            category = conflict.category;
            name = conflict.name;
            fitKey(category, name);
            renamed = true;
            break;
        }
    }
    outcome.category = category;
    outcome.name = name;
    // Checked after the conflict loop, so an unusable key given in the conflict window also ends
    // here, with kind still Failed.
    if (category.isEmpty() || name.isEmpty() || store.playPath(category, name).isEmpty()) {
        session.prompter.inform(QStringLiteral("The play \"%1\" in category \"%2\" of %3 was not imported: "
                                               "its name cannot be used as a file name")
                                    .arg(name, category, path));
        return outcome;
    }

    // The loaded play's changes must be on disk before its tables are reused.
    if (session.PlayModified && !store.storeLoadedPlay())
        return outcome;
    // The previous key is kept so that this play can be chosen again if the store update fails.
    const QString previousCategory = session.loadedCategory;
    const QString previousName = session.loadedName;
    // Undo rows refer to the old play's parts, so they are cleared before its tables are replaced.
    session.undo.clearundo();
    session.data.clearplay();
    session.tables.sequences = play.tables.sequences;
    session.tables.parts = play.tables.parts;
    // setplayinfo adds the index row when the key is new; for a replaced play it overwrites the
    // existing row's values.
    session.data.setplayinfo(category, name, play.header);
    session.data.setplayintro(category, name, play.header.Intro);
    session.loadedCategory = category;
    session.loadedName = name;
    // Marks the new tables as unsaved until DBUpdate writes them.
    session.PlayModified = true;
    if (!store.DBUpdate(category, name)) {
        // Reported by the store: the index is rebuilt from what is on disk
        // and the play loaded before comes back.
        session.data.clearplay();
        session.loadedCategory.clear();
        session.loadedName.clear();
        session.PlayModified = false;
        // Rebuilding the index from disk drops the row that setplayinfo added.
        store.FillPlayDataset();
        if (!previousCategory.isEmpty())
            store.choosePlay(previousCategory, previousName);
        return outcome;
    }
    // Replaced takes priority: a rename followed by Replace on the new key reports Replaced.
    outcome.kind = replaced ? Kind::Replaced : renamed ? Kind::Renamed : Kind::Imported;
    return outcome;
}

// --- other files ------------------------------------------------------------------

OtherFile OtherFile::read(const QString &path)
{
    OtherFile read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = path + QStringLiteral("\n") + file.errorString();
        return read;
    }
    // Checked before reading, so at most MaxBytes are read.
    if (file.size() > MaxBytes) {
        read.error = path + QStringLiteral("\nThe file is too large for a sequence text.");
        return read;
    }
    const QByteArray bytes = file.readAll();
    read.rich = bytes.startsWith("{\\rtf");
    QList<QByteArray> lines = bytes.split('\n');
    // A file ending in a line break has no line after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A line beginning "{\rtf" anywhere stops the scan. The paragraphs read so far are dropped
        // below, and the whole byte content is decoded instead.
        if (line.startsWith("{\\rtf")) {
            read.replace = true;
            break;
        }
        read.paragraphs.append(Cp1252::decode(line));
    }
    if (read.replace) {
        read.paragraphs.clear();
        // whole holds every byte, line breaks included, while rich is set only when the file
        // itself starts with "{\rtf".
        read.whole = Cp1252::decode(bytes);
    } else if (!read.paragraphs.isEmpty()
               && (read.paragraphs.last().isEmpty() || read.paragraphs.last() == QString(QChar(0)))) {
        // One trailing empty paragraph, or one holding a single NUL character, is dropped. For
        // example, bytes "a\n\n" split to "a", "", "", and after both removals give one paragraph
        // "a".
        read.paragraphs.removeLast();
    }
    return read;
}
