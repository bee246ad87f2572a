// export-gif and export-swf: the animation of a play as an animated GIF or
// a Flash movie. Both take FILE and -o OUT in any order with their own
// switches, each at most once, and print the number of frames written.

#include "command.h"
#include "playinput.h"

#include "animation/gifanimation.h"
#include "animation/swfanimation.h"
#include "store/playsnapshot.h"

#include <QFileInfo>

#include <functional>

namespace {

const char *const GifUsage =
    "usage: quorvane-cli export-gif FILE -o OUT.gif [--loop N|forever] [--sketch]\n"
    "       FILE is a .dat or .qvb play; N plays the animation N times (1-32767),\n"
    "       forever (the default) repeats it; --sketch stops at every real sequence\n"
    "       to show its sketch with lines and texts, as the program's export does\n";

const char *const SwfUsage =
    "usage: quorvane-cli export-swf FILE -o OUT.swf [--buttons] [--sketch]\n"
    "       FILE is a .dat or .qvb play; --buttons adds the play bar with Play,\n"
    "       Pause, Stop and Info buttons under the pictures; --sketch stops at every\n"
    "       real sequence to show its sketch with lines and texts, as the program's\n"
    "       export does\n";

struct MovieArguments {
    QString file;
    QString output;
    bool sketch = false;
};

// Offered each argument that is not FILE, -o OUT or --sketch, with its
// index: true when it is one of the command's own (the index moved past a
// value it takes), false when the arguments are wrong.
using OwnOption = std::function<bool(const QStringList &arguments, qsizetype &index)>;

bool parseMovieArguments(const QStringList &arguments, QLatin1String suffix, MovieArguments &movie,
                         const OwnOption &own)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty();
        if (argument == u"--sketch" && !movie.sketch) {
            movie.sketch = true;
        } else if (argument == u"-o" && hasValue && movie.output.isEmpty()) {
            movie.output = arguments.at(++i);
        } else if (!argument.startsWith(u'-') && movie.file.isEmpty()) {
            movie.file = argument;
        } else if (!own(arguments, i)) {
            return false;
        }
    }
    return !movie.file.isEmpty() && !movie.output.isEmpty()
           && QFileInfo(movie.output).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

// Writes what the exporter makes into the output file and prints the
// number of frames it wrote.
int writeMovie(Exporter &exporter, const QString &output, const std::function<int()> &frames, QTextStream &out,
               QTextStream &err)
{
    NoProgress progress;
    if (const ExportError error = exportToFile(exporter, output, progress); error.failed()) {
        err << "quorvane-cli: " << error.message << '\n';
        return CliExit::BadInput;
    }
    out << frames() << '\n';
    return CliExit::Ok;
}

} // namespace

int runExportGifCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    MovieArguments movie;
    GifAnimationSettings settings;
    bool loopGiven = false;
    const OwnOption loop = [&](const QStringList &all, qsizetype &i) {
        if (all.at(i) != u"--loop" || loopGiven || i + 1 >= all.size())
            return false;
        const QString &value = all.at(i + 1);
        if (value == u"forever") {
            settings.loops = 0;
        } else {
            bool number = false;
            settings.loops = value.toInt(&number);
            if (!number || settings.loops < 1 || settings.loops > 32767)
                return false;
        }
        loopGiven = true;
        ++i;
        return true;
    };
    if (!parseMovieArguments(arguments, QLatin1String("gif"), movie, loop)) {
        err << GifUsage;
        return CliExit::Usage;
    }
    PlaySnapshot play;
    if (const int status = loadPlayInput(movie.file, play, err); status != CliExit::Ok)
        return status;
    settings.sketchFrames = movie.sketch;
    GifAnimationExporter exporter(play, settings);
    return writeMovie(exporter, movie.output, [&] { return exporter.frameCount(); }, out, err);
}

int runExportSwfCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    MovieArguments movie;
    SwfAnimationSettings settings;
    settings.buttons = false;
    const OwnOption buttons = [&](const QStringList &all, const qsizetype &i) {
        if (all.at(i) != u"--buttons" || settings.buttons)
            return false;
        settings.buttons = true;
        return true;
    };
    if (!parseMovieArguments(arguments, QLatin1String("swf"), movie, buttons)) {
        err << SwfUsage;
        return CliExit::Usage;
    }
    PlaySnapshot play;
    if (const int status = loadPlayInput(movie.file, play, err); status != CliExit::Ok)
        return status;
    settings.sketchFrames = movie.sketch;
    SwfAnimationExporter exporter(play, settings);
    return writeMovie(exporter, movie.output, [&] { return exporter.frameCount(); }, out, err);
}
