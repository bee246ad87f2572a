#include "screenshottour.h"

#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

#include <cstdio>

QString ScreenshotTour::requestedFolder()
{
    return qEnvironmentVariable("QUORVANE_SCREENSHOTS");
}

ScreenshotTour::ScreenshotTour(MainWindow &window, QString folder) : window(window), folder(std::move(folder))
{
}

void ScreenshotTour::run()
{
    QDir().mkpath(folder);
    window.raise();
    window.activateWindow();
    savePage(MainPage::Overview, QStringLiteral("overview"));
    savePage(MainPage::EditDrawing, QStringLiteral("drawing"));
    savePage(MainPage::EditText, QStringLiteral("text"));
    trigger("AddCategorytoPlayList1");
    savePage(MainPage::PlayList, QStringLiteral("playlist"));
    // The windows below are those of the play pages.
    window.showPage(MainPage::EditDrawing);
    saveWindowOf("Animation1", QStringLiteral("animation"));
    saveWindowOf("PlayInfo1", QStringLiteral("playinfo"));
    saveWindowOf("Preferences1", QStringLiteral("preferences"));
    saveWindowOf("Print1", QStringLiteral("print"));
    saveWindowOf("ExportCategory1", QStringLiteral("export"));
    saveWindowOf("BackupPlaybook1", QStringLiteral("backup"));
    saveWindowOf("New1", QStringLiteral("newplay"));
    window.close();
}

void ScreenshotTour::savePage(MainPage page, const QString &name)
{
    window.showPage(page);
    settle();
    save(&window, name);
}

void ScreenshotTour::saveWindowOf(const char *menuItem, const QString &name)
{
    // The window runs its own event loop inside the command: it is saved and
    // closed from there. A later window must not be taken for this one.
    awaited = name;
    QTimer::singleShot(1000, this, [this, name] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (awaited != name || !dialog)
            return;
        save(dialog, name);
        awaited.clear();
        dialog->reject();
    });
    trigger(menuItem);
    if (!awaited.isEmpty())
        std::fprintf(stderr, "%s: no window came up\n", qPrintable(name));
    awaited.clear();
}

void ScreenshotTour::save(QWidget *widget, const QString &name)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(file))
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
}

// As the user would: the menu is opened first, for it sets its items to
// the page and play shown.
void ScreenshotTour::trigger(const char *menuItem)
{
    auto *action = window.findChild<QAction *>(QLatin1String(menuItem));
    if (!action)
        return;
    for (QMenu *menu : window.findChildren<QMenu *>()) {
        if (menu->actions().contains(action))
            Q_EMIT menu->aboutToShow();
    }
    if (action->isEnabled())
        action->trigger();
}

// Lets the window lay itself out and paint.
void ScreenshotTour::settle()
{
    QEventLoop wait;
    QTimer::singleShot(500, &wait, &QEventLoop::quit);
    wait.exec();
}
