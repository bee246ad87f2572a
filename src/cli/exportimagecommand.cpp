/*
 * Writes one sequence of a play as a BMP, JPG or PNG picture. After parsing, the play is loaded
 * with loadPlayInput, and checkSequence checks the requested number against the loaded play. The
 * output name's suffix chooses the format through SketchFileExporter::formatOf. --scale 200
 * doubles the size. Nothing is printed on success.
 */
#include "command.h"
#include "playinput.h"

#include "render/sketchfileexporter.h"
#include "store/playsnapshot.h"

#include <QFileInfo>

namespace {

const char *const Usage =
    "usage: quorvane-cli export-image FILE --sequence N [--scale 100|200] -o OUT.(bmp|jpg|png)\n"
    "       FILE is a .dat or .qvb play; the extension of OUT chooses the format\n";

struct ImageOptions {
    QString file;
    QString output;
    // 0 means "not given" for both sequence and scale, which also makes a second --sequence or
    // --scale fall through and be rejected.
    int sequence = 0;
    int scale = 0;
};

bool parseOptions(const QStringList &arguments, ImageOptions &options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty();
        bool number = true;
        if (argument == u"--sequence" && hasValue && options.sequence == 0) {
            options.sequence = arguments.at(++i).toInt(&number);
            // Sequence numbers start at 1; a non-number, 0 or a negative value is a usage error.
            if (!number || options.sequence < 1)
                return false;
        } else if (argument == u"--scale" && hasValue && options.scale == 0) {
            options.scale = arguments.at(++i).toInt(&number);
            // Only 100 and 200 are accepted; for example 150 is rejected.
            if (!number || (options.scale != 100 && options.scale != 200))
                return false;
        } else if (argument == u"-o" && hasValue && options.output.isEmpty()) {
            options.output = arguments.at(++i);
        } else if (!argument.startsWith(u'-') && options.file.isEmpty()) {
            options.file = argument;
        } else {
            return false;
        }
    }
    // -o is required only indirectly: an empty output has an empty suffix, which fails the check.
    // The lowercasing makes OUT.PNG count as png.
    const QString suffix = QFileInfo(options.output).suffix().toLower();
    return !options.file.isEmpty() && options.sequence >= 1
           && (suffix == u"bmp" || suffix == u"jpg" || suffix == u"png");
}

} // namespace

int runExportImageCommand(const QStringList &arguments, QTextStream &, QTextStream &err)
{
    ImageOptions options;
    if (!parseOptions(arguments, options)) {
        err << Usage;
        return CliExit::Usage;
    }
    PlaySnapshot play;
    if (const int status = loadPlayInput(options.file, play, err); status != CliExit::Ok)
        return status;
    // The sequence can only be checked once the play is loaded, since its range comes from the
    // play.
    if (const int status = checkSequence(play, options.file, options.sequence, err); status != CliExit::Ok)
        return status;

    SketchFileExporter::Settings settings;
    settings.sequence = options.sequence;
    // Absent or 100 both give factor 1.
    settings.scale = options.scale == 200 ? 2 : 1;
    settings.format = SketchFileExporter::formatOf(options.output);
    SketchFileExporter exporter(play, settings);
    NoProgress progress;
    if (const ExportError error = exportToFile(exporter, options.output, progress); error.failed()) {
        err << "quorvane-cli: " << error.message << '\n';
        return CliExit::BadInput;
    }
    return CliExit::Ok;
}
