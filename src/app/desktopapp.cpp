#include "desktopapp.h"

#include "backupdialog.h"
#include "browsercontroller.h"
#include "drawingpage.h"
#include "exchangecontroller.h"
#include "exportcontroller.h"
#include "mail/playmail.h"
#include "mainwindow.h"
#include "newplaydialog.h"
#include "olderprintwindow.h"
#include "playlistfiles.h"
#include "playlistview.h"
#include "printwindow.h"
#include "sendmaildialog.h"
#include "store/exchange.h"
#include "store/playsnapshot.h"
#include "restorelist.h"
#include "screenshottour.h"
#include "signalcloser.h"
#include "splashwindow.h"
#include "systemsavefiledialog.h"
#include "store/backuprestore.h"
#include "store/logofile.h"
#include "store/playlistfile.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QPrinterInfo>
#include <QThread>
#include <QTimer>

namespace {

// Open pop-up menus close; open dialogs are left as Cancel or No would
// leave them.
void leaveModalWindows()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

// The files named on the command line (a file manager passes the one it
// opens), taken from the folder the program was started in; "-d FOLDER"
// names the playbook instead.
QStringList filesToOpen(const QStringList &arguments, const QString &startFolder)
{
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-d"))
            ++i;
        else if (!arguments.at(i).isEmpty())
            files << QDir(startFolder).absoluteFilePath(arguments.at(i));
    }
    return files;
}

} // namespace

QString SystemDefaultPrinter::name() const
{
    return QPrinterInfo::defaultPrinterName();
}

// Every print job here starts in portrait; there is no system-wide
// orientation of the default printer to reset.
void SystemDefaultPrinter::setPortrait()
{
}

DesktopApp::DesktopApp(QStringList arguments, QString startFolder)
    : arguments(std::move(arguments)), startFolder(std::move(startFolder))
{
}

DesktopApp::~DesktopApp() = default;

bool DesktopApp::start()
{
    signalCloser = new SignalCloser(this);
    connect(signalCloser, &SignalCloser::signalled, this, &DesktopApp::endOnSignal);
    window = std::make_unique<MainWindow>(session, help, browser);
    prompter.setWindow(window.get());
    connect(&prompter, &QtPrompter::aboutToShow, this, &DesktopApp::dropSplash);
    connect(window.get(), &MainWindow::closing, this, &DesktopApp::closeDown);
    exchange = std::make_unique<ExchangeController>(session, playStore, browser, help, *window);
    listFiles = std::make_unique<PlayListFiles>(session, playStore, window->playListView(),
                                                &exchange->conflictHost(), window.get());
    window->setCommand(QStringLiteral("Save1"), [this] {
        if (window->currentPage() == MainPage::PlayList)
            listFiles->save();
        else
            exchange->save();
    });
    window->setCommand(QStringLiteral("Open1"), [this] {
        if (window->currentPage() == MainPage::PlayList)
            listFiles->open();
        else
            exchange->open();
    });
    window->setCommand(QStringLiteral("Plugin1"), [this] { exchange->choosePlugin(); });
    exports = std::make_unique<ExportController>(session, playStore, browser, help, *window);
    exports->connectMenus();
    window->setCommand(QStringLiteral("ExportImage1"), [this] { exchange->exportImage(false); });
    window->setCommand(QStringLiteral("ExportImage2001"), [this] { exchange->exportImage(true); });
    // Every restore lists its plays on the overview and asks the user about
    // plays the playbook holds already.
    window->restoreList().setConflictWindow(&exchange->conflictHost());
    connect(window.get(), &MainWindow::backupRequested, this, &DesktopApp::showBackup);
    window->setCommand(QStringLiteral("Sendplay1"), [this] { sendPlay(); });
    window->setMailClientAvailable(!MailClient::program().isEmpty());
    connect(window.get(), &MainWindow::printRequested, this, &DesktopApp::showPrint);
    playStore.setObserver(this);
    browser.setNewPlayWindow(this);

    StartupSequence startup(session, *this, drawer, &printer);
    const StartupSequence::Outcome outcome = startup.run(arguments, startFolder);
    if (outcome == StartupSequence::Outcome::Failed) {
        code = 1;
        return false;
    }
    // Leaving the new-play window of an empty playbook, or a signal during
    // the start-up, ends the program the normal way: the counted start is
    // written back.
    if (outcome == StartupSequence::Outcome::Quit || ending) {
        closeDown();
        code = 0;
        return false;
    }
    window->show();
    running = true;
    // Once the main window is up, so that the import's questions stand in
    // front of it.
    const QStringList files = filesToOpen(arguments, startFolder);
    if (!files.isEmpty())
        QTimer::singleShot(0, this, [this, files] { openFiles(files); });
    if (const QString pictures = ScreenshotTour::requestedFolder(); !pictures.isEmpty()) {
        tour = std::make_unique<ScreenshotTour>(*window, pictures);
        QTimer::singleShot(0, tour.get(), &ScreenshotTour::run);
    }
    return true;
}

void DesktopApp::openFiles(const QStringList &files)
{
    for (const QString &file : files) {
        if (ending)
            return;
        exchange->openFile(file);
    }
}

void DesktopApp::closeDown()
{
    // A play that cannot be stored has been reported; the settings are
    // written all the same, and so is the play list for the next run.
    if (session.startupDone) {
        window->browserView().takeOverText();
        playStore.storeLoadedPlay();
        if (!LastList::keep(session.playList, session))
            prompter.error(QStringLiteral("Cannot write ") + LastList::path(session));
    }
    const QString error = session.writeSettingsFiles();
    if (!error.isEmpty())
        prompter.error(error);
}

void DesktopApp::endOnSignal()
{
    if (ending)
        return;
    ending = true;
    prompter.declineFromNowOn();
    if (splashWait)
        splashWait->quit();
    if (running)
        closeWhenUnwound();
    else
        leaveModalWindows(); // the start-up goes on to its end and stops there
}

// A dialog runs an event loop of its own inside the command that opened
// it; the window closes once every such command has finished.
void DesktopApp::closeWhenUnwound()
{
    leaveModalWindows();
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(10, this, &DesktopApp::closeWhenUnwound);
        return;
    }
    if (window->isVisible())
        window->close();
    QCoreApplication::quit();
}

// Takes the splash down so that it never hides a message.
void DesktopApp::dropSplash()
{
    splash.reset();
}

void DesktopApp::showSplash()
{
    splash = std::make_unique<SplashWindow>();
    splash->show();
    QApplication::processEvents();
    splashClock.start();
}

void DesktopApp::finishSplash(int minimumMs)
{
    const qint64 left = minimumMs - splashClock.elapsed();
    if (splash && left > 0 && !ending) {
        QEventLoop wait;
        QTimer::singleShot(left, &wait, &QEventLoop::quit);
        splashWait = &wait;
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        splashWait = nullptr;
    }
    splash.reset();
}

void DesktopApp::scanPlayIndex()
{
    playStore.FillPlayDataset();
}

void DesktopApp::showLoading()
{
    window->showLoading();
}

void DesktopApp::preparePalettes()
{
    window->browserView().prepareCourtPalette();
    window->drawingPage().preparePalettes();
}

// The reminder of every 25th start: a playbook backup.
void DesktopApp::showBackupWindow()
{
    showBackup(BackupModel::Mode::Reminder);
}

// The backup reads the play files, so the play being edited is stored
// first; one that cannot be stored has been reported, and no backup is
// made without it. The backup leaves the tables alone: the play shown stays.
void DesktopApp::showBackup(BackupModel::Mode mode)
{
    window->browserView().takeOverText();
    window->drawingPage().editor().releaseAll();
    if (!playStore.storeLoadedPlay())
        return;
    BackupModel model(session, mode, browser.category(), session.startCount);
    SystemSaveFileDialog files(window.get());
    BackupDialog dialog(model, help, files, window.get());
    dialog.exec();
}

// File > Send Play: the play shown, stored first so that what is sent is
// what the user sees.
void DesktopApp::sendPlay()
{
    if (window->currentPage() == MainPage::PlayList)
        return;
    window->browserView().takeOverText();
    window->drawingPage().editor().releaseAll();
    if (!playStore.storeLoadedPlay() || session.loadedName.isEmpty())
        return;
    PlaySnapshot play;
    Exchange::snapshotLoadedPlay(session, session.loadedCategory, session.loadedName, play);
    SendMailDialog dialog(session, help, play, window.get());
    dialog.exec();
}

// The print reads the play files, so the play being edited is stored
// first; one that cannot be stored has been reported, and nothing is
// printed without it. The tables stay as they are: the play shown stays.
void DesktopApp::showPrint(bool playList)
{
    window->browserView().takeOverText();
    window->drawingPage().editor().releaseAll();
    if (!playStore.storeLoadedPlay())
        return;
    PrintSource source;
    source.dataFolder = session.folders.data;
    source.index = &session.tables.plays;
    source.settings = &session.data;
    source.programFolder = session.folders.program;
    source.logoFile = findLogoFile(session.data, session.folders.program);
    source.category = browser.category();
    source.play = browser.play();
    source.list = session.playList.entries();
    source.listTitle = session.playList.title();
    const bool printerAvailable = !QPrinterInfo::availablePrinters().isEmpty();
    if (!playList && session.data.getparam(QStringLiteral("Oldprint")).filled) {
        OlderPrintWindow older(source, printerAvailable, help, prompter, window.get());
        older.exec();
        return;
    }
    PrintWindow print(source, playList, printerAvailable, help, prompter, window.get());
    print.exec();
}

bool DesktopApp::restoreSamplePlays(const QString &file)
{
    BackupRestore restore(session, playStore);
    // A sample play whose key the playbook holds is settled by the user.
    RestoreList &list = window->restoreList();
    list.begin();
    restore.setHost(&list);
    return restore.recover2(file).restored > 0;
}

// An empty playbook: a play is made, or the program ends.
StartupHost::NewPlayOutcome DesktopApp::showNewPlayWindow()
{
    if (!makeNewPlay())
        return NewPlayOutcome::Cancelled;
    playStore.FillPlayDataset();
    return NewPlayOutcome::Created;
}

bool DesktopApp::makeNewPlay()
{
    if (ending)
        return false;
    NewPlayDialog dialog(session, playStore, help, window.get());
    return dialog.exec() == QDialog::Accepted;
}

// Shows the first play of the first category, at its first sequence.
void DesktopApp::fillSelectors()
{
    window->browserView().fillSelectors();
}

void DesktopApp::indexRebuilt()
{
    window->browserView().refillSelectors();
}

// The list of the last run comes back; it has no file of its own, so that
// saving it never writes into lastlst.lst.
void DesktopApp::openPlayList(const QString &)
{
    LastList::reopen(session.playList, session, playStore);
    window->playListView().refresh();
}

void DesktopApp::removeFromPlayList(const QString &category, const QString &name)
{
    session.playList.RemoveFromQuickList(category, name);
    window->playListView().refresh();
}

void DesktopApp::renameInPlayList(const QString &oldCategory, const QString &oldName, const QString &newCategory,
                                  const QString &newName)
{
    session.playList.RenameQuickList(oldCategory, oldName, newCategory, newName);
    window->playListView().refresh();
}
