#include "command.h"

#include "store/playlistfile.h"

#include <QFile>

namespace {

const char *const Usage = "usage: quorvane-cli list FILE\n"
                          "       FILE is a short (.lst) or complete (.clt) play list\n";

} // namespace

// Prints a play list as the program would open it: the title, then one
// line per entry. The whole file is checked first, the plays of a complete
// list included, so a list that prints is one the program takes.
int runListCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() != 1 || arguments.first().isEmpty() || arguments.first().startsWith(u'-')) {
        err << Usage;
        return CliExit::Usage;
    }
    const QString &path = arguments.first();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "quorvane-cli: " << path << ": " << file.errorString() << '\n';
        return CliExit::BadInput;
    }
    const PlayListFormat::Read read = PlayListFormat::read(file);
    if (!read.ok) {
        err << PlayListFormat::corruptMessage(path) << '\n';
        return CliExit::BadInput;
    }
    out << escapeField(read.contents.title) << '\n';
    for (const PlayListEntry &entry : read.contents.entries())
        out << escapeField(entry.category) << '\t' << escapeField(entry.name) << '\n';
    return CliExit::Ok;
}
