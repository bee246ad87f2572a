/*
 * The backup window's model: the constructor picks the plays to back up from the play index (one
 * category's or all of them), and the window's texts, help topic and remembered folder depend on
 * the mode. backup runs in order: chooseTarget asks for a file until one is acceptable, the file's
 * folder is remembered, a BackupExporter writes the file using the temporary folder for scratch,
 * and a warning then lists the plays left out. Only a playbook or reminder backup keeps the file
 * it replaces as ".bk2". The tick box writes the "Backup" setting.
 */
#include "store/backupmodel.h"

#include "platform/prompter.h"
#include "store/folders.h"
#include "store/playbook.h"
#include "store/playfolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// More names than this in one message would only hide the rest of it.
constexpr int MostNamesListed = 20;

// Both sides end in a slash, so the folder itself matches ("/data/plays" becomes "/data/plays/"),
// while a sibling such as "/data/plays2/" does not start with "/data/plays/".
bool sameOrBelow(const QString &path, const QString &folder)
{
    const QString root = QDir::cleanPath(folder) + u'/';
    return QString(QDir::cleanPath(path) + u'/').startsWith(root);
}

} // namespace

BackupModel::BackupModel(Playbook &book, Mode mode, QString category, int startCount)
    : book(book), windowMode(mode), category(std::move(category)), startCount(startCount)
{
    // The member is read because the parameter has been moved from. Reminder and Playbook modes
    // take every play of the index; Category mode takes those whose category is spelled exactly as
    // given.
    const std::optional<QString> chosen = mode == Mode::Category ? std::optional(this->category) : std::nullopt;
    plays = BackupExporter::playsOf(book.tables.plays, PlayFolder(book.folders.data), chosen);
}

QString BackupModel::caption() const
{
    return windowMode == Mode::Category ? QStringLiteral("Category backup progress")
                                        : QStringLiteral("Backup progress");
}

QString BackupModel::firstLine() const
{
    // Playbook mode has no first line, which firstLineShown reflects.
    switch (windowMode) {
    case Mode::Category:
        return QStringLiteral("This will backup all the plays/drills in the");
    case Mode::Reminder:
        return QStringLiteral("You have used this program ") + QString::number(startCount)
            + QStringLiteral(" times.");
    case Mode::Playbook:
        break;
    }
    return {};
}

bool BackupModel::firstLineShown() const
{
    return windowMode != Mode::Playbook;
}

QString BackupModel::secondLine() const
{
    // In Category mode this ends the sentence the first line begins: "...all the plays/drills in
    // the" + category + " category.".
    return windowMode == Mode::Category ? category + QStringLiteral(" category.")
                                        : QStringLiteral("Making regular backups is highly recommended.");
}

QString BackupModel::boxCaption()
{
    return QStringLiteral("Don't show this message again, I will make my own backups");
}

QString BackupModel::helpTopic() const
{
    return windowMode == Mode::Category ? QStringLiteral("Backupcategory") : QStringLiteral("Backupdatabase");
}

void BackupModel::boxClicked(bool ticked)
{
    // The stored flag is the opposite of the tick: ticking "don't show again" stores false.
    book.data.setparam(QStringLiteral("Backup"), QString(), !ticked, 0);
}

QString BackupModel::settingKey() const
{
    // Category backups remember a folder of their own, apart from playbook and reminder backups.
    return windowMode == Mode::Category ? QStringLiteral("Cabkinit") : QStringLiteral("Backinit");
}

QString BackupModel::initialFolder() const
{
    const QString folder = book.data.getparam(settingKey()).text;
    // A remembered folder that is no longer a directory falls back to the documents folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : book.folders.documents;
}

SaveFileDialog::Request BackupModel::saveRequest() const
{
    SaveFileDialog::Request request;
    request.folder = initialFolder();
    request.fileName = BackupExporter::offeredName(windowMode == Mode::Category ? std::optional(category)
                                                                                 : std::nullopt);
    request.filter = windowMode == Mode::Category ? QStringLiteral("Quorvane Category Backup (*.bak)")
                                                  : QStringLiteral("Quorvane Backup (*.bak)");
    request.defaultSuffix = QStringLiteral("bak");
    return request;
}

// A backup written over a play file would take the play's place.
bool BackupModel::insidePlayFiles(const QString &path) const
{
    return !book.folders.data.isEmpty() && sameOrBelow(path, PlayFolder(book.folders.data).root());
}

QString BackupModel::chooseTarget(SaveFileDialog &dialog)
{
    Prompter &prompter = book.prompter;
    SaveFileDialog::Request request = saveRequest();
    // Each round reopens the dialog at the user's last choice, until a file passes every check or
    // the dialog is left without one.
    for (;;) {
        const QString chosen = dialog.chooseSaveFile(request);
        if (chosen.isEmpty())
            return {};
        const QFileInfo file(chosen);
        request.folder = file.absolutePath();
        request.fileName = file.fileName();
        // A target in the play folder, or any folder below it, is refused and the dialog opens
        // again.
        if (insidePlayFiles(file.absoluteFilePath())) {
            prompter.warn(chosen + QStringLiteral("\nThe play files of the playbook are kept in this folder. "
                                                  "Please choose another folder for the backup."));
            continue;
        }
        if (!isWritableFolder(file.absolutePath())) {
            const QString documents = book.folders.documents;
            const QString noPermission =
                chosen + QStringLiteral("\nYou do not have permission to save in this directory.\n");
            // With no documents folder there is nothing to offer, only the warning.
            if (documents.isEmpty()) {
                prompter.warn(noPermission
                              + QStringLiteral("Please change to another folder or see the administrator to "
                                               "obtain permission"));
            } else if (prompter.ask(Prompter::Kind::Warning,
                                    noPermission
                                        + QStringLiteral("See the administrator to obtain permission\n\n"
                                                         "Would you like to save in the My Documents folder "
                                                         "instead?"),
                                    Prompter::Yes | Prompter::No)
                       == Prompter::Yes) {
                // After a Yes the next dialog opens in the documents folder with the same file
                // name; after a No it opens where it was.
                request.folder = documents;
                request.fileName = QDir(documents).filePath(file.fileName());
            }
            continue;
        }
        // Declining to overwrite ends the whole backup and does not reopen the dialog.
        if (file.exists()
            && !prompter.confirm(QStringLiteral("OK to overwrite ") + file.fileName() + QStringLiteral("?")))
            return {};
        return file.absoluteFilePath();
    }
}

BackupModel::Outcome BackupModel::backup(SaveFileDialog &dialog, ExportProgress &progress)
{
    const QString path = chooseTarget(dialog);
    if (path.isEmpty())
        return Outcome::Stay;
    // The folder is remembered before writing, so it stays remembered even when the backup then
    // fails or is cancelled.
    book.data.setparam(settingKey(), QFileInfo(path).absolutePath(), true, 0);

    BackupExporter exporter(plays, book.folders.temp);
    // keepPrevious is true in Playbook and Reminder modes.
    const ExportError error = exporter.writeFile(path, windowMode != Mode::Category, progress);
    // A cancel returns quietly; any other failure is shown and the window stays.
    if (error.kind == ExportError::Kind::Cancelled)
        return Outcome::Cancelled;
    if (error.failed()) {
        book.prompter.error(error.message);
        return Outcome::Stay;
    }
    // target and written change only after a backup that was written.
    target = path;
    written = exporter.written();
    reportUnreadable(exporter);
    return Outcome::Written;
}

// The backup is whole but for plays whose files could not be read; the user
// must know which plays it lacks.
void BackupModel::reportUnreadable(const BackupExporter &exporter) const
{
    const QList<UnreadablePlay> &left = exporter.unreadable();
    if (left.isEmpty())
        return;
    // The total counts written and left-out plays: 3 written and 2 unreadable gives "holds 3 of 5
    // plays".
    QString text = QStringLiteral("The backup holds %1 of %2 plays. These plays could not be read and are "
                                  "not in it:")
                       .arg(exporter.written())
                       .arg(exporter.written() + left.size());
    // With 25 plays left out, 20 lines name them and the last line reads "and 5 more".
    for (qsizetype i = 0; i < left.size() && i < MostNamesListed; ++i)
        text += QStringLiteral("\n%1 / %2: %3").arg(left[i].category, left[i].name, left[i].reason);
    if (left.size() > MostNamesListed)
        text += QStringLiteral("\nand %1 more").arg(left.size() - MostNamesListed);
    book.prompter.warn(text);
}
