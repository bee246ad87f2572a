/*
 * Writes every frame of a play's animation into a folder. The options are parsed, the play is read
 * through loadPlayInput, and AnimationFramesExporter writes the folder. On success, what the
 * exporter's written() reports is printed on out.
 */
#include "command.h"
#include "playinput.h"

#include "animation/animationframes.h"
#include "render/sketch.h"
#include "store/playsnapshot.h"

namespace {

const char *const Usage =
    "usage: quorvane-cli frames FILE [--zoom Z] [--sketch] -o FOLDER\n"
    "       FILE is a .dat or .qvb play; Z > 0 (default 1)\n";

struct FramesOptions {
    QString file;
    QString folder;
    double zoom = 1;
    bool sketch = false;
};

bool parseOptions(const QStringList &arguments, FramesOptions &options)
{
    // Tracks a repeated --zoom, because zoom already holds 1 before any option is read.
    bool zoomGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == u"--sketch" && !options.sketch) {
            options.sketch = true;
            continue;
        }
        const bool hasValue = i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty();
        if (argument == u"--zoom" && hasValue && !zoomGiven) {
            bool number = false;
            options.zoom = arguments.at(++i).toDouble(&number);
            zoomGiven = true;
            // Only the number format is checked here. The range is judged after the loop, through
            // sketchSize.
            if (!number)
                return false;
        } else if (argument == u"-o" && hasValue && options.folder.isEmpty()) {
            options.folder = arguments.at(++i);
        } else if (!argument.startsWith(u'-') && options.file.isEmpty()) {
            options.file = argument;
        } else {
            return false;
        }
    }
    // The zoom is accepted only when sketchSize gives a non-empty size for it.
    return !options.file.isEmpty() && !options.folder.isEmpty() && !sketchSize(options.zoom).isEmpty();
}

} // namespace

int runFramesCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    FramesOptions options;
    if (!parseOptions(arguments, options)) {
        err << Usage;
        return CliExit::Usage;
    }
    PlaySnapshot play;
    if (const int status = loadPlayInput(options.file, play, err); status != CliExit::Ok)
        return status;

    // The zoom and sketch flag are passed in that order as the exporter's settings.
    AnimationFramesExporter exporter(play, {options.zoom, options.sketch});
    NoProgress progress;
    if (const ExportError error = exporter.writeFolder(options.folder, progress); error.failed()) {
        err << "quorvane-cli: " << error.message << '\n';
        return CliExit::BadInput;
    }
    out << exporter.written() << '\n';
    return CliExit::Ok;
}
