#pragma once

#include "shell/menustate.h"

#include <QObject>
#include <QString>

class MainWindow;
class QWidget;

// Pictures of the program for its documentation (scripts/screenshots).
// Started with the environment variable QUORVANE_SCREENSHOTS=FOLDER, the
// program shows its pages and its main windows one after the other once it
// is up, saves each as FOLDER/NAME.png and then closes as File > Exit does.
class ScreenshotTour : public QObject {
    Q_OBJECT
public:
    // The folder the environment asks for; empty: no tour.
    static QString requestedFolder();

    ScreenshotTour(MainWindow &window, QString folder);

    // Takes every picture, then closes the main window.
    void run();

private:
    void savePage(MainPage page, const QString &name);
    // Opens the window of that menu item and saves it once it is up.
    void saveWindowOf(const char *menuItem, const QString &name);
    void save(QWidget *widget, const QString &name);
    void trigger(const char *menuItem);
    static void settle();

    MainWindow &window;
    QString folder;
    QString awaited; // the window saveWindowOf waits for
};
