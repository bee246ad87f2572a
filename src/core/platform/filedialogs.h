#pragma once

#include <QString>

// What a file dialog is asked to show. The filter is in the program's own
// form: "Quorvane (*.qvb)|*.qvb|Any file (*.*)|*.*".
struct FileDialogRequest {
    QString folder;           // the folder shown first
    QString fileName;         // the name proposed; empty for none
    QString filter;
    QString defaultExtension; // added to a name typed without one
    QString title;            // the dialog's caption; empty: the system's own
};

// The system's open and save dialogs: the desktop program shows them,
// tests script the paths chosen. An empty path means the dialog was
// cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QString saveFile(const FileDialogRequest &request) = 0;
    virtual QString openFile(const FileDialogRequest &request) = 0;
};
