/*
 * Keeps the files of one send in a fresh folder below the temporary folder, recording every file
 * path handed out and every folder made here. cleanUp, also run by the destructor, deletes the
 * recorded files, then the recorded folders deepest first.
 */
#include "mail/mailtempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

MailTempFiles::MailTempFiles(const QString &tempFolder)
{
    QDir().mkpath(tempFolder);
    // Auto-removal is off so only recorded files go; if the folder cannot be made, root stays
    // empty and path and subfolder return empty strings.
    QTemporaryDir made(QDir(tempFolder).filePath(QStringLiteral("quorvane-mail-XXXXXX")));
    if (!made.isValid())
        return;
    made.setAutoRemove(false);
    root = made.path();
    folders.append(root);
}

MailTempFiles::~MailTempFiles()
{
    cleanUp();
}

QString MailTempFiles::path(const QString &relative)
{
    if (root.isEmpty())
        return {};
    const QString file = QDir(root).filePath(relative);
    makeFolders(QFileInfo(file).absolutePath());
    if (!written.contains(file))
        written.append(file);
    return file;
}

QString MailTempFiles::subfolder(const QString &relative)
{
    if (root.isEmpty())
        return {};
    const QString folder = QDir(root).filePath(relative);
    makeFolders(folder);
    return folder;
}

void MailTempFiles::makeFolders(QString folder)
{
    QStringList missing;
    // Walks up to the first existing folder, collecting the missing ones outermost first so each
    // parent is made before its child.
    while (!QFileInfo::exists(folder) && folder.startsWith(root)) {
        missing.prepend(folder);
        folder = QFileInfo(folder).absolutePath();
    }
    for (const QString &each : std::as_const(missing)) {
        if (QDir().mkdir(each))
            folders.append(each);
    }
}

void MailTempFiles::cleanUp()
{
    for (const QString &file : std::as_const(written))
        QFile::remove(file);
    written.clear();
    // rmdir leaves a folder that still holds something not ours.
    for (qsizetype i = folders.size() - 1; i >= 0; --i)
        QDir().rmdir(folders.at(i));
    folders.clear();
}
