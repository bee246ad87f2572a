/*
 * Tracks what one export writes so it can be taken back. makeFolder, write and adopt record new
 * folders and files. Only paths missing before are marked as created, so undo deletes those and
 * keeps overwritten files. write goes through QSaveFile, so a failed write leaves an earlier file
 * unchanged.
 */
#include "publish/outputfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool OutputFiles::makeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    madeFolders.append(folder);
    return true;
}

bool OutputFiles::write(const QString &path, const QByteArray &bytes, QString *error)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    adopt(path, existed);
    return true;
}

void OutputFiles::adopt(const QString &path, bool existedBefore)
{
    if (!existedBefore)
        created.append(path);
    files.append(path);
}

void OutputFiles::undo()
{
    for (const QString &path : std::as_const(created))
        QFile::remove(path);
    // Only folders this export made, and only when nothing else is in them.
    for (auto folder = madeFolders.crbegin(); folder != madeFolders.crend(); ++folder)
        QDir().rmdir(*folder);
    // Clearing all three lists makes a second undo do nothing.
    created.clear();
    madeFolders.clear();
    files.clear();
}
