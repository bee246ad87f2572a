#pragma once

#include "model/tables.h"

#include <QList>
#include <QTextStream>

// The settings of FOLDER/wparam.xml as they stand, without defaults. A file
// that cannot be read or is no settings file is reported on err. The result
// is an exit code.
int readSettingsFile(const QString &folder, QList<ParamRow> &rows, QTextStream &err);

// FOLDER/wparam.xml read as readSettingsFile does when it is there; no rows
// when the playbook has no settings file yet.
int readPlaybookSettings(const QString &folder, QList<ParamRow> &rows, QTextStream &err);

// The playbook folder given on the command line, ending in '/'. A folder
// that is not there is reported on err. The result is an exit code.
int playbookFolder(const QString &given, QString &folder, QTextStream &err);
