/*
 * Writes a play as an animated GIF. The options are parsed first, then the play is read by
 * loadPlayInput, which reports its own errors and chooses the exit code. The loop count and sketch
 * flag go into GifAnimationSettings for the exporter. exportToFile writes the file, and on success
 * the exporter's frame count is printed on out.
 */
#include "command.h"
#include "playinput.h"

#include "animation/gifanimation.h"
#include "store/playsnapshot.h"

#include <QFileInfo>

namespace {

const char *const Usage =
    "usage: quorvane-cli export-gif FILE -o OUT.gif [--loop N|forever] [--sketch]\n"
    "       FILE is a .dat or .qvb play; N plays the animation N times (1-32767),\n"
    "       forever (the default) repeats it; --sketch stops at every real sequence\n"
    "       to show its sketch with lines and texts, as the program's export does\n";

struct GifOptions {
    QString file;
    QString output;
    // 0 means repeat forever; this is both the default and the value --loop forever sets.
    int loops = 0;
    // Needed because loops is 0 both when --loop is absent and when it says forever, so loops
    // alone cannot detect a second --loop.
    bool loopGiven = false;
    bool sketch = false;
};

bool parseOptions(const QStringList &arguments, GifOptions &options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // --sketch takes no value, so it is matched before hasValue looks at the next argument; a
        // second --sketch falls through and is rejected.
        if (argument == u"--sketch" && !options.sketch) {
            options.sketch = true;
            continue;
        }
        const bool hasValue = i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty();
        if (argument == u"--loop" && hasValue && !options.loopGiven) {
            const QString value = arguments.at(++i);
            options.loopGiven = true;
            if (value == u"forever") {
                options.loops = 0;
            } else {
                bool number = false;
                options.loops = value.toInt(&number);
                // Any text that is not a whole number fails, as do 0 and values above 32767; for
                // example "--loop 40000" is a usage error.
                if (!number || options.loops < 1 || options.loops > 32767)
                    return false;
            }
        } else if (argument == u"-o" && hasValue && options.output.isEmpty()) {
            options.output = arguments.at(++i);
        } else if (!argument.startsWith(u'-') && options.file.isEmpty()) {
            options.file = argument;
        } else {
            return false;
        }
    }
    // The output suffix is compared ignoring case, so OUT.GIF is accepted and OUT.png is not.
    return !options.file.isEmpty() && !options.output.isEmpty()
           && QFileInfo(options.output).suffix().compare(u"gif", Qt::CaseInsensitive) == 0;
}

} // namespace

int runExportGifCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    GifOptions options;
    if (!parseOptions(arguments, options)) {
        err << Usage;
        return CliExit::Usage;
    }
    PlaySnapshot play;
    if (const int status = loadPlayInput(options.file, play, err); status != CliExit::Ok)
        return status;

    GifAnimationSettings settings;
    settings.loops = options.loops;
    settings.sketchFrames = options.sketch;
    GifAnimationExporter exporter(play, settings);
    NoProgress progress;
    if (const ExportError error = exportToFile(exporter, options.output, progress); error.failed()) {
        err << "quorvane-cli: " << error.message << '\n';
        return CliExit::BadInput;
    }
    out << exporter.frameCount() << '\n';
    return CliExit::Ok;
}
