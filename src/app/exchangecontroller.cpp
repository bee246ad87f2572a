/*
 * Runs File > Save, Open, image export, the plugin choice and backup restore between the main
 * window, the play store and the browser. Each entry first commits the text being typed in the
 * browser view. Opening also stores a modified play and releases the editor's tools through
 * leaveLoadedPlay before anything is imported. openChosen then acts on the import outcome: it
 * shows the play, hands a backup to restore, puts another file into the text editor on the Edit
 * Text page, or reports it.
 */
#include "exchangecontroller.h"

#include "browsercontroller.h"
#include "drawingpage.h"
#include "editor/sketcheditor.h"
#include "mainwindow.h"
#include "platform/prompter.h"
#include "plugindialog.h"
#include "restorelist.h"
#include "shell/imageexport.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "store/backuprestore.h"
#include "store/exchange.h"
#include "store/playstore.h"
#include "texteditortools.h"

#include <QFileInfo>

// systemDialogs is declared before dialogs in the class, so it is already built when dialogs binds
// to it.
ExchangeController::ExchangeController(Session &session, PlayStore &store, PlayBrowser &browser,
                                       HelpRouter &help, MainWindow &window, FileDialogs *fileDialogs)
    : session(session), store(store), browser(browser), help(help), window(window), systemDialogs(&window),
      dialogs(fileDialogs ? *fileDialogs : systemDialogs),
      conflicts(session.data, session.prompter, help, &window)
{
}

void ExchangeController::save()
{
    // Save does nothing on the play list page, or when the browser has no sequence after the text
    // is taken over.
    if (window.currentPage() == MainPage::PlayList)
        return;
    window.browserView().takeOverText();
    if (!browser.hasSequence())
        return;
    Exchange::save(session, dialogs, browser.category(), browser.play());
}

void ExchangeController::exportImage(bool large)
{
    if (window.currentPage() == MainPage::PlayList)
        return;
    window.browserView().takeOverText();
    if (!browser.hasSequence())
        return;
    const QString path = exportSketchImage(session, dialogs, browser.play(), browser.sequence(), large);
    // An empty path leaves the remembered image folder as it was; otherwise the next image dialog
    // starts in the folder just used.
    if (!path.isEmpty())
        session.dialogFolders.image = QFileInfo(path).absolutePath();
}

void ExchangeController::open()
{
    const MainPage page = window.currentPage();
    // leaveLoadedPlay is called only off the play list page, and a false result stops the open
    // before any file is chosen.
    if (page == MainPage::PlayList || !leaveLoadedPlay())
        return;
    const QString path = Exchange::chooseOpenFile(session, dialogs, page == MainPage::EditText);
    if (!path.isEmpty())
        openChosen(path, page == MainPage::EditText);
}

void ExchangeController::openFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        session.prompter.error(QStringLiteral("Cannot find ") + path);
        return;
    }
    // A folder, a device or a pipe is never a play; reading one could
    // block or never end.
    if (!file.isFile()) {
        session.prompter.error(path + QStringLiteral(" is not a file"));
        return;
    }
    if (window.currentPage() == MainPage::PlayList)
        window.showPage(MainPage::Overview);
    // A file handed in at start-up is always opened with textPage false, so a file that is not an
    // exchange file only gets a message.
    if (leaveLoadedPlay())
        openChosen(path, false);
}

// The play being edited is stored and its tools let go before another
// file can take its place.
bool ExchangeController::leaveLoadedPlay()
{
    window.browserView().takeOverText();
    // An unmodified play is not stored; a failed store keeps the current play loaded and stops the
    // open.
    if (session.PlayModified && !store.storeLoadedPlay())
        return false;
    window.drawingPage().editor().releaseAll();
    return true;
}

void ExchangeController::openChosen(const QString &path, bool textPage)
{
    ExchangeImport importer(session, store);
    // The conflict window settles taken keys during the import.
    importer.setHost(&conflicts);
    const ExchangeImport::Outcome outcome = importer.importFile(path);
    using Kind = ExchangeImport::Outcome::Kind;
    switch (outcome.kind) {
    case Kind::Imported:
    case Kind::Replaced:
    case Kind::Renamed:
        window.browserView().showChosen(outcome.category, outcome.name);
        break;
    case Kind::Backup:
        // The same path is handed on to restore.
        restore(path);
        break;
    case Kind::NotExchange:
        if (textPage) {
            const OtherFile file = OtherFile::read(path);
            if (!file.error.isEmpty())
                session.prompter.error(file.error);
            else
                window.textEditorTools().insertFile(file);
        } else {
            // On other pages, the message is built from the file's first line.
            session.prompter.inform(ExchangeFile::notSupportedMessage(outcome.firstLine));
        }
        break;
    case Kind::Failed:
        // The index may have been rebuilt: show the play chosen before.
        window.browserView().showChosen(browser.category(), browser.play());
        break;
    case Kind::Skipped:
    case Kind::Cancelled:
    case Kind::Corrupt:
        break;
    }
}

void ExchangeController::restore(const QString &path)
{
    // The shown play is noted before the page changes, so it can be shown again if nothing is
    // restored.
    const QString category = browser.category();
    const QString play = browser.play();
    window.showPage(MainPage::Overview);
    BackupRestore restorer(session, store);
    RestoreList &list = window.restoreList();
    // The restore list is started before the restorer is given it as host.
    list.begin();
    restorer.setHost(&list);
    const BackupRestore::Outcome outcome = restorer.recover2(path);
    if (outcome.restored > 0)
        window.browserView().showChosen(outcome.category, outcome.name);
    else
        window.browserView().showChosen(category, play);
}

void ExchangeController::choosePlugin()
{
    window.browserView().takeOverText();
    PluginDialog dialog(session, help, &window);
    dialog.exec();
    // The court palette is prepared again and the play redrawn whatever the dialog returned.
    window.browserView().prepareCourtPalette();
    window.browserView().showplay();
}
