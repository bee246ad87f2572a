#pragma once

#include <QString>
#include <QStringList>

// The temporary files of one send. They go into a folder of their own below
// the temporary folder, and exactly the files and folders made here are
// removed again, whatever else may have come to lie beside them.
class MailTempFiles {
public:
    explicit MailTempFiles(const QString &tempFolder);
    ~MailTempFiles();
    MailTempFiles(const MailTempFiles &) = delete;
    MailTempFiles &operator=(const MailTempFiles &) = delete;

    bool ready() const { return !root.isEmpty(); }
    QString folder() const { return root; }
    // The path of a file to write, relative to the send's folder ("fig/a.png");
    // its folders are made. The file is removed by cleanUp.
    QString path(const QString &relative);
    // A folder of the send ("fig"), made when missing and removed by
    // cleanUp once empty; the files put there must be registered by path.
    QString subfolder(const QString &relative);
    QStringList files() const { return written; }
    void cleanUp();

private:
    void makeFolders(QString folder);

    QString root;
    QStringList written;
    QStringList folders; // deepest last
};
