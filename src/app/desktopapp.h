#pragma once

#include "helpviewer.h"
#include "platform/clock.h"
#include "qtprompter.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "render/renderedsymboldrawer.h"
#include "shell/startup.h"
#include "platform/defaultprinter.h"
#include "store/backupmodel.h"
#include "store/playstore.h"
#include "systemenvironment.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>

class MainWindow;
class PlayListFiles;
class QEventLoop;
class ScreenshotTour;
class SignalCloser;
class SplashWindow;

// The system's default printer, for the start-up check.
class SystemDefaultPrinter : public DefaultPrinter {
public:
    QString name() const override;
    void setPortrait() override;
};

// The desktop program: owns the session and the windows, runs the start-up
// sequence and the closing work of the main window. A SIGTERM or SIGINT at
// any moment ends it as File > Exit does: open dialogs are left as Cancel
// or No would leave them, then the play and the settings are stored.
class ExchangeController;
class ExportController;

class DesktopApp : public QObject, private StartupHost, private PlayStoreObserver, private NewPlayWindow {
    Q_OBJECT
public:
    // arguments: the command line without the program name ("-d FOLDER"
    // for the playbook, any other argument a file to import or restore);
    // startFolder: the working directory the program was started in.
    DesktopApp(QStringList arguments, QString startFolder);
    ~DesktopApp() override;
    DesktopApp(const DesktopApp &) = delete;
    DesktopApp &operator=(const DesktopApp &) = delete;

    // Runs the start-up sequence. True when the main window is up and the
    // event loop should run; otherwise exitCode() tells how it ended.
    bool start();
    int exitCode() const { return code; }

private:
    void showSplash() override;
    void finishSplash(int minimumMs) override;
    void scanPlayIndex() override;
    void showLoading() override;
    void preparePalettes() override;
    void showBackupWindow() override;
    bool restoreSamplePlays(const QString &file) override;
    NewPlayOutcome showNewPlayWindow() override;
    void fillSelectors() override;
    void openPlayList(const QString &file) override;

    void indexRebuilt() override;
    void removeFromPlayList(const QString &category, const QString &name) override;
    void renameInPlayList(const QString &oldCategory, const QString &oldName, const QString &newCategory,
                          const QString &newName) override;
    bool makeNewPlay() override;

    // The files of the command line, in turn; see ExchangeController::openFile.
    void openFiles(const QStringList &files);
    void showBackup(BackupModel::Mode mode);
    void sendPlay();
    void showPrint(bool playList);
    void closeDown();
    void endOnSignal();
    void closeWhenUnwound();
    void dropSplash();

    QStringList arguments;
    QString startFolder;
    int code = 0;

    SystemEnvironment environment;
    QtPrompter prompter;
    Session session{environment, prompter};
    SystemClock clock;
    PlayStore playStore{session, clock};
    PlayBrowser browser{session, playStore};
    HelpViewer help;
    RenderedSymbolDrawer drawer;
    SystemDefaultPrinter printer;

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<ExchangeController> exchange;
    std::unique_ptr<ExportController> exports;
    std::unique_ptr<PlayListFiles> listFiles;
    std::unique_ptr<SplashWindow> splash;
    std::unique_ptr<ScreenshotTour> tour; // QUORVANE_SCREENSHOTS
    QElapsedTimer splashClock;
    QEventLoop *splashWait = nullptr; // while the splash's least time runs out
    SignalCloser *signalCloser = nullptr;
    bool running = false; // the start-up is over and the main window is up
    bool ending = false;  // a signal asked the program to end
};
