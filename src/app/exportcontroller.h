#pragma once

#include "systemsavefiledialog.h"

class HelpRouter;
class MainWindow;
class PlayBrowser;
class PlayStore;
class Session;

// File > Export > "&Play..." and "&Category ...", the hidden "E&xport html"
// and the Play List page's "&Export ...": the export windows over the
// plays as stored.
class ExportController {
public:
    // saveDialog: the system's save dialog when null.
    ExportController(Session &session, PlayStore &store, PlayBrowser &browser, HelpRouter &help,
                     MainWindow &window, SaveFileDialog *saveDialog = nullptr);

    // Gives the window's menu items their commands.
    void connectMenus();

    void exportPlay();
    void exportCategory();
    void exportList();

private:
    // The text being edited is taken over and the loaded play stored, so
    // that the export reads every play from its file. False when the play
    // could not be stored (reported).
    bool storeLoadedPlay();

    Session &session;
    PlayStore &store;
    PlayBrowser &browser;
    HelpRouter &help;
    MainWindow &window;
    SystemSaveFileDialog systemDialog;
    SaveFileDialog &dialog;
};
