#pragma once

#include "qtfiledialogs.h"

class PlayListView;
class PlayStore;
class RestoreHost;
class Session;

// File > Open and Save on the Play List page: list files, short (.lst) or
// complete (.clt) by their extension.
class PlayListFiles {
public:
    // fileDialogs: the system's dialogs when null.
    PlayListFiles(Session &session, PlayStore &store, PlayListView &view, RestoreHost *host,
                  QWidget *dialogParent, FileDialogs *fileDialogs = nullptr);

    // Asks for a file and writes the list to it. True when it was written.
    bool save();
    // Writes to the list's own file when it has one, else as save() does.
    bool keep();
    // Asks whether to keep a modified list, then for the file to read.
    void open();

private:
    bool write(const QString &path);

    Session &session;
    PlayStore &store;
    PlayListView &view;
    RestoreHost *host;
    QtFileDialogs systemDialogs;
    FileDialogs &dialogs;
};
