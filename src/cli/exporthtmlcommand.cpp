/*
 * Publishes a play, a category or a play list from a playbook folder as HTML pages. The playbook
 * folder is resolved and its settings are read, then completed with defaults through a
 * PlaySnapshot. The completed parameters are placed in the Tables of a DataModule, which is filled
 * with the folder's play index. From the options it picks the kind, the title, the entries and the
 * look. The look comes from the list parameters or the category parameters.
 * PlayListExporter::playsFor maps the entries to play files, and HtmlExporter writes the pages;
 * every written path is then printed.
 */
#include "command.h"
#include "settingsinput.h"

#include "platform/clock.h"
#include "publish/htmlexporter.h"
#include "store/datamodule.h"
#include "store/logofile.h"
#include "store/playfolder.h"
#include "store/playlistfile.h"
#include "store/playsnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const Usage =
    "usage: quorvane-cli export-html --data FOLDER (--category C [--play P] | --list FILE.lst) -o PAGE.html "
    "[--one-page]\n"
    "       FOLDER is a playbook folder whose data/ holds the plays; the pictures go to the folder PAGE\n"
    "       beside the page; without --one-page a category or list gets an index and a page per play\n";

struct Options {
    QString folder;
    QString category;
    QString play;
    QString list;
    QString page;
    bool onePage = false;
};

// Unlike the other commands, a value here may be empty. An empty value leaves its field unset, so
// the same option is then accepted again.
bool parseOptions(const QStringList &arguments, Options &options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--data" && hasValue && options.folder.isEmpty())
            options.folder = arguments.at(++i);
        else if (argument == u"--category" && hasValue && options.category.isEmpty())
            options.category = arguments.at(++i);
        else if (argument == u"--play" && hasValue && options.play.isEmpty())
            options.play = arguments.at(++i);
        else if (argument == u"--list" && hasValue && options.list.isEmpty())
            options.list = arguments.at(++i);
        else if (argument == u"-o" && hasValue && options.page.isEmpty())
            options.page = arguments.at(++i);
        else if (argument == u"--one-page" && !options.onePage)
            options.onePage = true;
        else
            return false;
    }
    const bool category = !options.category.isEmpty();
    const bool list = !options.list.isEmpty();
    // Exactly one of --category and --list is required. --play only goes with --category, and the
    // page name needs a suffix: "-o out" is rejected and "-o out.html" is accepted.
    return !options.folder.isEmpty() && !options.page.isEmpty() && category != list
        && (options.play.isEmpty() || category) && !QFileInfo(options.page).suffix().isEmpty();
}

// Returns the name as the index spells it, matched ignoring case; the first match wins. For
// example "offense" against {"Offense"} gives "Offense". An empty result means there was no match.
QString spelledAsIndexed(const QStringList &names, const QString &name)
{
    for (const QString &candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return {};
}

} // namespace

// Publishes a play, a category or a play list as web pages, as the export
// windows do with the playbook's own settings. Prints every file written,
// the pages last.
int runExportHtmlCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Options options;
    if (!parseOptions(arguments, options)) {
        err << Usage;
        return CliExit::Usage;
    }
    QString folder;
    QList<ParamRow> settings;
    if (const int code = playbookFolder(options.folder, folder, err); code != CliExit::Ok)
        return code;
    if (const int code = readPlaybookSettings(folder, settings, err); code != CliExit::Ok)
        return code;
    PlaySnapshot defaults; // the settings completed by the defaults
    defaults.useSettings(settings);
    Tables tables;
    DataModule data(tables);
    // The completed parameters are copied into the tables the DataModule reads, so getparam below
    // sees the defaults for any setting the playbook left out.
    tables.params = defaults.tables.params;
    const PlayFolder plays(folder);
    plays.FillPlayDataset(data, SystemClock().nowText());

    HtmlExportSettings export_;
    QList<PlayListEntry> entries;
    const bool list = !options.list.isEmpty();
    // Both lambdas read a named parameter from the DataModule: on gives its filled flag, number
    // its numeric value.
    auto on = [&data](const char *key) { return data.getparam(QLatin1String(key)).filled; };
    auto number = [&data](const char *key) { return data.getparam(QLatin1String(key)).number; };
    if (list) {
        QFile file(options.list);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "quorvane-cli: " << options.list << ": " << file.errorString() << '\n';
            return CliExit::BadInput;
        }
        const PlayListFormat::Read read = PlayListFormat::read(file);
        if (!read.ok) {
            err << PlayListFormat::corruptMessage(options.list) << '\n';
            return CliExit::BadInput;
        }
        export_.kind = HtmlExportSettings::Kind::PlayList;
        export_.title = read.contents.title;
        entries = read.contents.entries();
        // A list takes its look from the Htmqu parameters, and a category or play from the Htmca
        // ones. The first value is clamped to 350–2000, so 3000 becomes 2000 and 0 becomes 350.
        export_.look = {std::clamp(number("Htmquwid"), 350, 2000), on("Htmquhea"), on("Htmqupla"), on("Htmqucon")};
    } else {
        // The user's spelling is replaced by the indexed one, so titles and lookups use the
        // playbook's own case.
        const QString category = spelledAsIndexed(data.getcategories(), options.category);
        if (category.isEmpty()) {
            err << "quorvane-cli: the playbook has no category " << options.category << '\n';
            return CliExit::BadInput;
        }
        const QStringList names = data.getplaynames(category);
        if (!options.play.isEmpty()) {
            const QString play = spelledAsIndexed(names, options.play);
            if (play.isEmpty()) {
                err << "quorvane-cli: the category " << category << " has no play " << options.play << '\n';
                return CliExit::BadInput;
            }
            entries.append({category, play});
            export_.kind = HtmlExportSettings::Kind::Play;
        } else {
            // Every play of the category is exported, in the order getplaynames returns them.
            for (const QString &name : names)
                entries.append({category, name});
            export_.kind = HtmlExportSettings::Kind::Category;
        }
        export_.title = category;
        export_.look = {std::clamp(number("Htmcawid"), 350, 2000), on("Htmcahea"), on("Htmcapla"), on("Htmcacon")};
    }
    export_.onePage = options.onePage;
    // The contents flag only survives on a single page or a single play. A category or list split
    // into one page per play drops it.
    export_.look.contents = export_.look.contents && (options.onePage || export_.kind == HtmlExportSettings::Kind::Play);
    export_.png = on("Htmlpng");
    export_.smoothing = number("Antiexp2");
    // A playbook folder stands in for the program folder of a portable copy.
    export_.logoFile = findLogoFile(data, folder);
    export_.settings = tables.params;

    const QList<BackupPlay> found = PlayListExporter::playsFor(entries, tables.plays, plays);
    QList<HtmlExportPlay> sources;
    for (qsizetype i = 0; i < entries.size(); ++i)
        sources.append({entries[i].category, entries[i].name, found.value(i).path, nullptr});
    HtmlExporter exporter(export_, sources);
    NoProgress progress;
    if (const ExportError error = exporter.exportTo(options.page, progress); error.failed()) {
        err << "quorvane-cli: " << error.message << '\n';
        return CliExit::BadInput;
    }
    for (const QString &file : exporter.written())
        out << QDir::toNativeSeparators(file) << '\n';
    return CliExit::Ok;
}
