#pragma once

#include <QStringList>
#include <QTextStream>

// One headless command of quorvane-cli. Output on out is a stable interface
// that scripts read; messages go to err. The result is the exit code.
struct CliCommand {
    const char *name;
    const char *usage;
    int (*run)(const QStringList &arguments, QTextStream &out, QTextStream &err);
    // Needs the font database (drawing, text layout), which only a GUI
    // application has.
    bool needsFonts = false;
};

// Exit codes shared by every command.
namespace CliExit {
constexpr int Ok = 0;
constexpr int Usage = 1;
constexpr int BadInput = 2;
} // namespace CliExit

int runSettingsCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runScanCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runDumpCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runConvertCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runRenderCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runFramesCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runTextCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runNewCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runCopyCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runRenameCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runDeleteCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runImportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runExportQvbCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runBackupCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runListCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runExportHtmlCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runSendCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runExportGifCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runExportSwfCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runExportImageCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runExportPdfCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// Makes a text fit on one line of tab-separated output: backslash, tab,
// carriage return and line feed are written as \\, \t, \r and \n.
QString escapeField(const QString &text);
