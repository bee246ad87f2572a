/*
 * Court plug-ins are found by listing the program folder's ".plg" files and keeping those whose
 * base name is acceptable and has a folder beside it. split(), entry() and merge() convert between
 * a base name such as "Lake2" and its list entry "Lake - 2".
 */
#include "store/courtplugins.h"

#include "text/linereader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A description is shown in a small box; a file this long is no description.
constexpr int MaxDescriptionLines = 1000;

// A name that is empty, "." or "..", or holds a slash, backslash or NUL is refused, so
// folder.filePath(name) cannot point outside the program folder.
bool isPluginName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

} // namespace

CourtPlugins::Split CourtPlugins::split(const QString &text)
{
    qsizetype digits = text.size();
    // This walks back over trailing ASCII digits. "Lake" gives an empty number, and "42" gives an
    // empty name.
    while (digits > 0 && text.at(digits - 1) >= u'0' && text.at(digits - 1) <= u'9')
        --digits;
    return {text.left(digits), text.mid(digits)};
}

QString CourtPlugins::merge(const QString &entry)
{
    const Split parts = split(entry);
    // The last three characters of the name part are the " - " that entry() inserted: "Lake - 2"
    // splits into ("Lake - ", "2") and gives "Lake2". A shorter name part is dropped whole.
    return parts.name.left(std::max<qsizetype>(parts.name.size() - 3, 0)) + parts.number;
}

QString CourtPlugins::entry(const QString &baseName)
{
    const Split parts = split(baseName);
    return parts.name + QStringLiteral(" - ") + parts.number;
}

QString CourtPlugins::readDescription(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    LineReader lines(file, 64 * 1024);
    QStringList read;
    int count = 0;
    while (count < MaxDescriptionLines && lines.next()) {
        read.append(lines.line());
        ++count;
    }
    // With fewer than three lines the last line read is used. An empty or unreadable file gives an
    // empty string.
    if (read.size() < 3)
        return read.isEmpty() ? QString() : read.last();
    return read.mid(2).join(u'\n');
}

QList<CourtPlugins::Plugin> CourtPlugins::installed(const QString &programFolder)
{
    QList<Plugin> plugins;
    if (programFolder.isEmpty())
        return plugins;
    const QDir folder(programFolder);
    // Hidden files count too. completeBaseName cuts only the last suffix, so "a.b.plg" gives
    // "a.b".
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.plg")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        const QString base = file.completeBaseName();
        if (!isPluginName(base) || !QFileInfo(folder.filePath(base)).isDir())
            continue;
        plugins.append({base, entry(base), readDescription(file.filePath())});
    }
    std::sort(plugins.begin(), plugins.end(), [](const Plugin &a, const Plugin &b) {
        return a.entry.compare(b.entry, Qt::CaseInsensitive) < 0;
    });
    return plugins;
}

bool CourtPlugins::isInstalled(const QString &programFolder, const QString &baseName)
{
    if (programFolder.isEmpty() || !isPluginName(baseName))
        return false;
    const QDir folder(programFolder);
    // Both parts must be present: the file must be a regular file and the folder must be a
    // directory.
    return QFileInfo(folder.filePath(baseName + QStringLiteral(".plg"))).isFile()
        && QFileInfo(folder.filePath(baseName)).isDir();
}
