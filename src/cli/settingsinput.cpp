/*
 * Reads a playbook's wparam.xml into parameter rows and checks the folder given on the command
 * line. Each function returns a CliExit code and reports problems on err.
 */
#include "settingsinput.h"

#include "command.h"
#include "store/packet/datapacketfile.h"
#include "store/packet/tablepackets.h"

#include <QDir>
#include <QFileInfo>

int readSettingsFile(const QString &folder, QList<ParamRow> &rows, QTextStream &err)
{
    const QString path = QDir(folder).filePath(QStringLiteral("wparam.xml"));
    DataPacket packet;
    QString error;
    // The reader's own error text is printed as it is.
    if (DataPacketFile::read(path, packet, &error) != DataPacketFile::Status::Ok) {
        err << "quorvane-cli: " << error << '\n';
        return CliExit::BadInput;
    }
    // A packet that lacks a field of the parameter layout is refused, naming the field that
    // missingField returns.
    if (const QString missing = TablePackets::missingField(packet, TablePackets::paramLayout());
        !missing.isEmpty()) {
        err << "quorvane-cli: " << path << " is not a settings file: it has no field \""
            << missing << "\"\n";
        return CliExit::BadInput;
    }
    rows = TablePackets::paramRows(packet);
    return CliExit::Ok;
}

int readPlaybookSettings(const QString &folder, QList<ParamRow> &rows, QTextStream &err)
{
    // rows is cleared first, so a playbook without a settings file yields an empty list.
    rows.clear();
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("wparam.xml"))))
        return CliExit::Ok;
    return readSettingsFile(folder, rows, err);
}

int playbookFolder(const QString &given, QString &folder, QTextStream &err)
{
    if (!QFileInfo(given).isDir()) {
        err << "quorvane-cli: " << given << " is not a folder\n";
        return CliExit::BadInput;
    }
    // For example, "book" becomes "book/", while "book/" is kept as it is.
    folder = given.endsWith(u'/') ? given : given + u'/';
    return CliExit::Ok;
}
