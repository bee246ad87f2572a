/*
 * Turns the export-pdf command line into one PDF file. parseOptions checks the flags;
 * runExportPdfCommand then reads the playbook settings and builds the play index. It picks the
 * plays either from a play list file or by category and optional play, and fills a PdfSettings
 * from the stored settings and the flags. PdfReportExporter writes the file through exportToFile.
 * On success only the page count goes to out; each failure writes to err and returns a CliExit
 * code.
 */
#include "command.h"

#include "settingsinput.h"

#include "platform/clock.h"
#include "print/pdfreport.h"
#include "store/datamodule.h"
#include "store/logofile.h"
#include "store/playfolder.h"
#include "store/playlistfile.h"
#include "store/playsnapshot.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Written to err whenever parseOptions rejects the arguments.
const char *const Usage =
    "usage: quorvane-cli export-pdf --data FOLDER (--category C [--play P] | --list FILE.lst) -o OUT.pdf\n"
    "                               [--layout rows|columns|newspaper] [--contents]\n"
    "       FOLDER is a playbook folder whose data/ holds the plays; its wparam.xml,\n"
    "       when there is one, gives the PDF settings\n";

// The flags as given: an empty QString or an unset optional means the flag was absent, and layout
// is set only when --layout names one of the three known layouts.
struct PdfOptions {
    QString folder;
    std::optional<QString> category;
    std::optional<QString> play;
    std::optional<QString> list;
    QString file;
    std::optional<ReportSettings::Layout> layout;
    bool contents = false;
};

bool parseOptions(const QStringList &arguments, PdfOptions &options)
{
    // Each flag is taken at most once: on a second occurrence its branch condition no longer
    // holds, control reaches the final else and the whole parse fails.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A value flag in last place has no value, matches no branch and so fails the parse.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--data" && hasValue && options.folder.isEmpty())
            options.folder = arguments.at(++i);
        else if (argument == u"--category" && hasValue && !options.category)
            options.category = arguments.at(++i);
        else if (argument == u"--play" && hasValue && !options.play)
            options.play = arguments.at(++i);
        else if (argument == u"--list" && hasValue && !options.list)
            options.list = arguments.at(++i);
        else if (argument == u"-o" && hasValue && options.file.isEmpty())
            options.file = arguments.at(++i);
        else if (argument == u"--layout" && hasValue && !options.layout) {
            // Any word other than rows, columns or newspaper rejects the command line.
            const QString layout = arguments.at(++i);
            if (layout == u"rows")
                options.layout = ReportSettings::Layout::Rows;
            else if (layout == u"columns")
                options.layout = ReportSettings::Layout::Columns;
            else if (layout == u"newspaper")
                options.layout = ReportSettings::Layout::Newspaper;
            else
                return false;
        } else if (argument == u"--contents" && !options.contents)
            options.contents = true;
        else
            return false;
    }
    // --data and -o are required.
    if (options.folder.isEmpty() || options.file.isEmpty())
        return false;
    // Exactly one source is allowed: "--category A --list a.lst" has both set and fails, and so
    // does a command line with neither.
    if (options.list.has_value() == options.category.has_value())
        return false;
    // --play only narrows a category, so it is refused together with --list.
    return !(options.play && !options.category);
}

} // namespace

// Writes the PDF of a play, a category or a play list, as the PDF tabs of
// the export windows do with the playbook's settings. --contents adds the
// contents page whatever the settings say; --layout replaces the rows.
int runExportPdfCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    PdfOptions options;
    if (!parseOptions(arguments, options)) {
        err << Usage;
        return CliExit::Usage;
    }
    QString folder;
    QList<ParamRow> stored;
    // On success folder holds the given path with a trailing '/'.
    if (const int status = playbookFolder(options.folder, folder, err); status != CliExit::Ok)
        return status;
    // stored is left empty when the folder has no wparam.xml, so the settings holder then works
    // from no stored rows.
    if (const int status = readPlaybookSettings(folder, stored, err); status != CliExit::Ok)
        return status;
    // settings is a reference into settingsHolder, which must stay alive for every use below,
    // including the tables handed to FolderPlays.
    PlaySnapshot settingsHolder;
    settingsHolder.useSettings(stored);
    const DataModule &settings = settingsHolder.data;

    const PlayFolder playFolder(folder);
    Tables index;
    DataModule indexData(index);
    // Fills index.plays with the plays found under the folder, passing the current time as text.
    playFolder.FillPlayDataset(indexData, SystemClock().nowText());

    QList<PlayListEntry> keys;
    PdfSettings pdf;
    if (options.list) {
        QFile file(*options.list);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "quorvane-cli: " << *options.list << ": " << file.errorString() << '\n';
            return CliExit::BadInput;
        }
        const PlayListFormat::Read read = PlayListFormat::read(file);
        if (!read.ok) {
            err << PlayListFormat::corruptMessage(*options.list) << '\n';
            return CliExit::BadInput;
        }
        keys = read.contents.entries();
        // The output path is passed on in absolute form, whatever form was given on the command
        // line.
        pdf = playListPdfSettings(settings, read.contents.title, QFileInfo(options.file).absoluteFilePath());
    } else {
        // Without --play an empty play name is passed.
        keys = FolderPlays::categoryKeys(index.plays, *options.category, options.play.value_or(QString()));
        pdf = categoryPdfSettings(settings, options.play.has_value());
        // When nothing matched, the category as typed is the title, although the empty check below
        // then stops the export. Otherwise the names come from the index: the play name for a
        // single play, else the category.
        pdf.title = keys.isEmpty() ? *options.category
                    : options.play ? keys.first().name
                                   : keys.first().category;
    }
    // An empty list file or an unmatched category ends here with BadInput.
    if (keys.isEmpty()) {
        err << "quorvane-cli: no plays to export\n";
        return CliExit::BadInput;
    }
    // --contents has no effect when a single play is exported.
    if (options.contents && !options.play)
        pdf.report.contents = true;
    if (options.layout)
        pdf.report.layout = *options.layout;
    // The column count is the Prcolpri setting but never below 1, so a stored 0 or a negative
    // number still gives one column.
    pdf.report.columns = std::max(1, settings.getparam(QStringLiteral("Prcolpri")).number);
    pdf.report.logoFile = findLogoFile(settings, folder);
    // Only the first key's category is used, even when a play list mixes categories.
    pdf.report.category = keys.first().category;

    FolderPlays plays(folder, index.plays, keys, settingsHolder.tables.params);
    PdfReportExporter exporter(plays, pdf);
    NoProgress progress;
    if (const ExportError error = exportToFile(exporter, options.file, progress); error.failed()) {
        err << "quorvane-cli: " << error.message << '\n';
        return CliExit::BadInput;
    }
    out << exporter.pageCount() << '\n';
    return CliExit::Ok;
}
