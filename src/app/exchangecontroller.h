#pragma once

#include "conflictdialog.h"
#include "qtfiledialogs.h"

class HelpRouter;
class MainWindow;
class PlayBrowser;
class PlayStore;
class Session;

// File > Save and Open for plays (exchange files, backups, text files on
// the Edit Text page) and Special > Plugin, between the main window, the
// play store and the restore.
class ExchangeController {
public:
    // fileDialogs: the system's dialogs when null.
    ExchangeController(Session &session, PlayStore &store, PlayBrowser &browser, HelpRouter &help,
                       MainWindow &window, FileDialogs *fileDialogs = nullptr);

    // Settles taken keys in the conflict window; the restores use it too.
    RestoreHost &conflictHost() { return conflicts; }

    void save();
    void open();
    // A file handed to the program when it starts (a file manager opens a
    // ".qvb" or ".bak" with it): imported or restored as File > Open would.
    // A missing file, or one that is no regular file, is named.
    void openFile(const QString &path);
    // File > Export > Image... (large: Image 200%...).
    void exportImage(bool large);
    void choosePlugin();

    // Restores a backup file and shows the last play restored (else the
    // play shown before).
    void restore(const QString &path);

private:
    bool leaveLoadedPlay();
    // textPage: a file that is no exchange file goes into the text editor.
    void openChosen(const QString &path, bool textPage);

    Session &session;
    PlayStore &store;
    PlayBrowser &browser;
    HelpRouter &help;
    MainWindow &window;
    QtFileDialogs systemDialogs;
    FileDialogs &dialogs;
    ConflictWindowHost conflicts;
};
