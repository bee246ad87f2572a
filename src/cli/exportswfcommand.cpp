/*
 * Writes a play as an SWF animation. The options are parsed first, and the play is read by
 * loadPlayInput, which reports its own errors. The --buttons and --sketch flags go into
 * SwfAnimationSettings. exportToFile writes the file, and on success the frame count is printed on
 * out.
 */
#include "command.h"
#include "playinput.h"

#include "animation/swfanimation.h"
#include "store/playsnapshot.h"

#include <QFileInfo>

namespace {

const char *const Usage =
    "usage: quorvane-cli export-swf FILE -o OUT.swf [--buttons] [--sketch]\n"
    "       FILE is a .dat or .qvb play; --buttons adds the play bar with Play,\n"
    "       Pause, Stop and Info buttons under the pictures; --sketch stops at every\n"
    "       real sequence to show its sketch with lines and texts, as the program's\n"
    "       export does\n";

struct SwfOptions {
    QString file;
    QString output;
    bool buttons = false;
    bool sketch = false;
};

bool parseOptions(const QStringList &arguments, SwfOptions &options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Both flags take no value and are matched before hasValue is looked at. A repeated flag
        // starts with '-' and is rejected by the last branch.
        if (argument == u"--buttons" && !options.buttons) {
            options.buttons = true;
            continue;
        }
        if (argument == u"--sketch" && !options.sketch) {
            options.sketch = true;
            continue;
        }
        const bool hasValue = i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty();
        if (argument == u"-o" && hasValue && options.output.isEmpty()) {
            options.output = arguments.at(++i);
        } else if (!argument.startsWith(u'-') && options.file.isEmpty()) {
            options.file = argument;
        } else {
            return false;
        }
    }
    // The output suffix must be swf in any case, so OUT.SWF passes and a missing -o fails.
    return !options.file.isEmpty() && !options.output.isEmpty()
           && QFileInfo(options.output).suffix().compare(u"swf", Qt::CaseInsensitive) == 0;
}

} // namespace

int runExportSwfCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    SwfOptions options;
    if (!parseOptions(arguments, options)) {
        err << Usage;
        return CliExit::Usage;
    }
    PlaySnapshot play;
    if (const int status = loadPlayInput(options.file, play, err); status != CliExit::Ok)
        return status;

    SwfAnimationSettings settings;
    settings.buttons = options.buttons;
    settings.sketchFrames = options.sketch;
    SwfAnimationExporter exporter(play, settings);
    NoProgress progress;
    if (const ExportError error = exportToFile(exporter, options.output, progress); error.failed()) {
        err << "quorvane-cli: " << error.message << '\n';
        return CliExit::BadInput;
    }
    out << exporter.frameCount() << '\n';
    return CliExit::Ok;
}
