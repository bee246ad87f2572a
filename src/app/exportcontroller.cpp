/*
 * Opens the export dialog for the shown play, the shown category or the session play list. Before
 * that, the typed text is committed, the editor's tools are released and the loaded play is
 * stored; each export does nothing when its source is empty or storing fails. The save dialog
 * given to the constructor is used, or the system dialog when none is given.
 */
#include "exportcontroller.h"

#include "browsercontroller.h"
#include "drawingpage.h"
#include "exportdialog.h"
#include "mainwindow.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "store/playstore.h"

ExportController::ExportController(Session &session, PlayStore &store, PlayBrowser &browser, HelpRouter &help,
                                   MainWindow &window, SaveFileDialog *saveDialog)
    : session(session), store(store), browser(browser), help(help), window(window), systemDialog(&window),
      dialog(saveDialog ? *saveDialog : systemDialog)
{
}

void ExportController::connectMenus()
{
    window.setCommand(QStringLiteral("ExportPlay1"), [this] { exportPlay(); });
    window.setCommand(QStringLiteral("ExportCategory1"), [this] { exportCategory(); });
    // The HTML command runs the same category export.
    window.setCommand(QStringLiteral("ExportHtml1"), [this] { exportCategory(); });
    window.setCommand(QStringLiteral("ExportList1"), [this] { exportList(); });
}

bool ExportController::storeLoadedPlay()
{
    window.browserView().takeOverText();
    // Text is taken over and the tools released before storing, so the stored play includes both.
    window.drawingPage().editor().releaseAll();
    return store.storeLoadedPlay();
}

void ExportController::exportPlay()
{
    if (browser.play().isEmpty() || !storeLoadedPlay())
        return;
    // Play mode gets a one-element list holding the shown play.
    ExportWindowModel model(session, ExportWindowModel::Mode::Play, browser.category(), {browser.play()},
                            session.folders.program);
    ExportDialog window(model, help, dialog, &this->window);
    window.exec();
}

void ExportController::exportCategory()
{
    if (browser.category().isEmpty() || !storeLoadedPlay())
        return;
    ExportWindowModel model(session, ExportWindowModel::Mode::Category, browser.category(), browser.plays(),
                            session.folders.program);
    ExportDialog window(model, help, dialog, &this->window);
    window.exec();
}

void ExportController::exportList()
{
    if (session.playList.isEmpty() || !storeLoadedPlay())
        return;
    // The play list export uses the constructor without a category or mode.
    ExportWindowModel model(session, session.playList, session.folders.program);
    ExportDialog window(model, help, dialog, &this->window);
    window.exec();
}
