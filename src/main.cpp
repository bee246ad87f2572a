#include "desktopapp.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char *argv[])
{
    // Relative "-d" folders and files are taken from where the program was started,
    // before the start-up makes the program folder the working directory.
    const QString startFolder = QDir::currentPath();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane 009"));
    QApplication::setOrganizationName(QStringLiteral("Korvath"));
    // The desktop matches the windows with the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quorvane-%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    DesktopApp desktop(app.arguments().mid(1), startFolder);
    if (!desktop.start())
        return desktop.exitCode();
    return app.exec();
}
