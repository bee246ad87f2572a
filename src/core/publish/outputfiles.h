#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files one export writes into a folder, each whole (written, then
// renamed into place). When the export fails or is cancelled halfway,
// undo removes every file it created and the image folder it made, so
// that no page is left behind whose pictures are missing.
class OutputFiles {
public:
    // Makes folder when missing; false when it cannot be made.
    bool makeFolder(const QString &folder);
    // false with the reason in error when the file could not be written.
    bool write(const QString &path, const QByteArray &bytes, QString *error);
    // A file written by other means (the movie): removed by undo when it
    // was not there before.
    void adopt(const QString &path, bool existedBefore);

    void undo();
    const QStringList &written() const { return files; }

private:
    QStringList created;
    QStringList madeFolders;
    QStringList files;
};
