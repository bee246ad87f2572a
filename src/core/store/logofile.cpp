/*
 * Picks the logo image in this order: the logo.bmp in the chosen plug-in's folder when that
 * plug-in is installed, then the stored Logopath, then logo.bmp in the program folder, then
 * logo.bmp in the working folder. An empty string means none of them is a file.
 */
#include "store/logofile.h"

#include "store/courtplugins.h"
#include "store/datamodule.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isFile(const QString &path)
{
    // An empty path counts as no file, so an unset Logopath falls through to the next place.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

const QString LogoName = QStringLiteral("logo.bmp");

} // namespace

QString chosenLogoFile(const DataModule &data, const QString &programFolder)
{
    const QString stored = data.getparam(QStringLiteral("Logopath")).text;
    if (isFile(stored))
        return stored;
    if (!programFolder.isEmpty()) {
        const QString program = QDir(programFolder).filePath(LogoName);
        if (isFile(program))
            return program;
    }
    const QString working = QDir::current().filePath(LogoName);
    return isFile(working) ? working : QString();
}

QString findLogoFile(const DataModule &data, const QString &programFolder)
{
    const PluginChoice plugin = data.getplugin();
    const QString pluginFolder = plugin.name + QString::number(plugin.number);
    // The setting comes from a file: only an installed plug-in's folder is
    // looked into.
    if (!plugin.name.isEmpty() && CourtPlugins::isInstalled(programFolder, pluginFolder)) {
        const QString pluginLogo = QDir(programFolder).filePath(pluginFolder + u'/' + LogoName);
        if (isFile(pluginLogo))
            return pluginLogo;
    }
    return chosenLogoFile(data, programFolder);
}

QString reducedLogoPath(const QString &logo)
{
    const QFileInfo info(logo);
    // For /a/logo.bmp this gives /a/logo256.bmp; completeBaseName drops only the last extension.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("256.bmp"));
}
