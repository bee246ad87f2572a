/*
 * Entry point of the command-line tool: it looks up the first argument in a table of commands and
 * runs the matching function with the remaining arguments and UTF-8 output and error streams. The
 * application object is chosen before Qt parses anything, from the raw argv. Commands flagged as
 * needing fonts get a QGuiApplication, set to the offscreen platform when none is set. All others
 * get a QCoreApplication. A message handler keeps Qt's own diagnostics off stderr. escapeField,
 * shared by the commands, turns backslashes, tabs and line breaks into escapes so tab-separated
 * output stays one record per line.
 */
#include "command.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Each entry holds the command name, its usage line and the function that runs it. The trailing
// true marks commands that get a GUI application in makeApplication. Names are matched exactly and
// case-sensitively, and the usage lines print in this order.
const CliCommand commands[] = {
    {"settings", "settings FOLDER", runSettingsCommand},
    {"scan", "scan FOLDER", runScanCommand},
    {"dump", "dump FILE", runDumpCommand},
    {"convert", "convert FILE -o OUT", runConvertCommand},
    {"render",
     "render FILE --sequence N [--zoom Z] [--smooth F] [--grey] [--settings FOLDER] -o OUT.png",
     runRenderCommand, true},
    {"text", "text FILE --sequence N [--format plain|rtf]", runTextCommand, true},
    {"frames", "frames FILE [--zoom Z] [--sketch] -o FOLDER", runFramesCommand, true},
    {"export-gif", "export-gif FILE -o OUT.gif [--loop N|forever] [--sketch]", runExportGifCommand, true},
    {"export-swf", "export-swf FILE -o OUT.swf [--buttons] [--sketch]", runExportSwfCommand, true},
    {"export-image", "export-image FILE --sequence N [--scale 100|200] -o OUT.(bmp|jpg|png)",
     runExportImageCommand, true},
    {"new", "new --data FOLDER --category C --play P [--court N]", runNewCommand},
    {"copy", "copy --data FOLDER --category C --play P --to-category C2 --to-play P2", runCopyCommand},
    {"rename", "rename --data FOLDER --category C --play P [--to-category C2] [--to-play P2]",
     runRenameCommand},
    {"delete", "delete --data FOLDER --category C --play P", runDeleteCommand},
    {"import", "import FILE --data FOLDER [--on-conflict skip|replace|rename=NEWNAME]", runImportCommand},
    {"export-qvb", "export-qvb --data FOLDER --category C --play P -o FILE.qvb", runExportQvbCommand},
    {"backup", "backup --data FOLDER [--category C] -o FILE.bak", runBackupCommand},
    {"list", "list FILE", runListCommand},
    {"export-html",
     "export-html --data FOLDER (--category C [--play P] | --list FILE.lst) -o PAGE.html [--one-page]",
     runExportHtmlCommand, true},
    {"send", "send --data FOLDER --category C --play P --format qvb|pdf|html|gif --to ADDR[,ADDR...] --smtp HOST[:PORT]", runSendCommand, true},
    {"export-pdf",
     "export-pdf --data FOLDER (--category C [--play P] | --list FILE.lst) -o OUT.pdf "
     "[--layout rows|columns|newspaper] [--contents]",
     runExportPdfCommand, true},
};

void printUsage(QTextStream &err)
{
    // --version is handled in main and has no table entry, so its line is written separately.
    err << "usage: quorvane-cli --version\n";
    for (const CliCommand &command : commands)
        err << "       quorvane-cli " << command.usage << '\n';
}

} // namespace

// The backslash is escaped as well, so the output can be read back without ambiguity. A real tab
// becomes the two characters \t, while a literal backslash followed by t becomes \\t. Any other
// character is copied unchanged, and an empty text gives an empty result.
QString escapeField(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

namespace {

const CliCommand *commandNamed(const char *name)
{
    for (const CliCommand &command : commands) {
        // Returns the first entry whose name matches byte for byte, or null when none does.
        if (std::strcmp(name, command.name) == 0)
            return &command;
    }
    return nullptr;
}

// What a script reads on stderr is the tool's own text only: Qt's notes
// about the machine (such as "XDG_RUNTIME_DIR not set" where no desktop
// session runs) are left out. A fatal one still ends the program.
void keepQtQuiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Every other message type is dropped.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "quorvane-cli: %s\n", qPrintable(message));
}

// A command that needs fonts gets a GUI application on the offscreen
// platform when none is chosen, so no display is needed. The other commands
// stay plain console programs.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[])
{
    // This runs before any application exists, so the raw argv[1] is used. With no command name,
    // or an unknown one, a console application is made.
    const CliCommand *command = argc < 2 ? nullptr : commandNamed(argv[1]);
    if (!command || !command->needsFonts)
        return std::make_unique<QCoreApplication>(argc, argv);
    // An existing setting is left alone, so a user's own QT_QPA_PLATFORM wins. The variable must
    // be set before QGuiApplication is constructed, because the platform is chosen then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    // The handler is installed before the application is built, so messages from that construction
    // are filtered too.
    qInstallMessageHandler(keepQtQuiet);
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    // The program name is dropped; what remains starts with the command name.
    QStringList arguments = app->arguments().mid(1);
    if (arguments.isEmpty()) {
        printUsage(err);
        return CliExit::Usage;
    }
    // takeFirst removes the command name, so each command sees only its own arguments.
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--version")) {
        out << "quorvane-cli " << QUORVANE_VERSION_TEXT << '\n';
        return CliExit::Ok;
    }
    // The name is converted to UTF-8 to compare with the table's char strings.
    if (const CliCommand *command = commandNamed(name.toUtf8().constData()))
        return command->run(arguments, out, err);
    err << "quorvane-cli: unknown command \"" << name << "\"\n";
    printUsage(err);
    return CliExit::Usage;
}
