#include "command.h"

#include "platform/clock.h"
#include "store/backupexporter.h"
#include "store/datamodule.h"
#include "store/playfolder.h"
#include "store/playnames.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const char *const Usage =
    "usage: quorvane-cli backup --data FOLDER [--category C] -o FILE.bak\n"
    "       FOLDER is a playbook folder whose data/ holds the plays\n";

struct BackupOptions {
    QString folder;
    std::optional<QString> category;
    QString file;
};

bool parseOptions(const QStringList &arguments, BackupOptions &options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--data" && hasValue && options.folder.isEmpty())
            options.folder = arguments.at(++i);
        else if (argument == u"--category" && hasValue && !options.category)
            options.category = arguments.at(++i);
        else if (argument == u"-o" && hasValue && options.file.isEmpty())
            options.file = arguments.at(++i);
        else
            return false;
    }
    return !options.folder.isEmpty() && QFileInfo(options.file).suffix().compare(u"bak", Qt::CaseInsensitive) == 0
        && QFileInfo(options.file).completeBaseName() != QString();
}

bool below(const QString &path, const QString &folder)
{
    return QString(QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + u'/')
        .startsWith(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + u'/');
}

} // namespace

// Writes a backup of a playbook or of one of its categories, as File >
// Backup does. Plays that cannot be read are named on err and left out; the
// backup of the others is written all the same, and the exit code says that
// it is not whole.
int runBackupCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    BackupOptions options;
    if (!parseOptions(arguments, options)) {
        err << Usage;
        return CliExit::Usage;
    }
    if (!QFileInfo(options.folder).isDir()) {
        err << "quorvane-cli: " << options.folder << " is not a folder\n";
        return CliExit::BadInput;
    }
    const PlayFolder plays(options.folder.endsWith(u'/') ? options.folder : options.folder + u'/');
    // A backup among the play files would take the place of a play.
    if (below(options.file, plays.root())) {
        err << "quorvane-cli: " << options.file << " is among the play files of the playbook\n" << Usage;
        return CliExit::Usage;
    }

    Tables tables;
    DataModule data(tables);
    QStringList unscanned;
    plays.FillPlayDataset(data, SystemClock().nowText(), &unscanned);
    // Of the files the scan could not read, those a category backup would
    // have held are the ones in that category's folder.
    const QString categoryFolder =
        options.category ? plays.root() + PlayNames::diskName(*options.category) + u'/' : plays.root();
    bool whole = true;
    for (const QString &path : std::as_const(unscanned)) {
        if (options.category && PlayNames::diskName(*options.category).isEmpty())
            break;
        if (!path.startsWith(categoryFolder))
            continue;
        err << "quorvane-cli: " << path << " cannot be read as a play file; not in the backup\n";
        whole = false;
    }

    BackupExporter exporter(BackupExporter::playsOf(tables.plays, plays, options.category));
    NoProgress progress;
    if (const ExportError error = exporter.writeFile(options.file, !options.category, progress); error.failed()) {
        err << "quorvane-cli: " << error.message << '\n';
        return CliExit::BadInput;
    }
    for (const UnreadablePlay &play : exporter.unreadable()) {
        err << "quorvane-cli: " << play.path << " cannot be read (" << play.reason << "); not in the backup\n";
        whole = false;
    }
    out << exporter.written() << '\n';
    return whole ? CliExit::Ok : CliExit::BadInput;
}
