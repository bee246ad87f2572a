#pragma once

#include "platform/filedialogs.h"

#include <QList>
#include <QStringList>

// The save and open dialogs with the paths chosen in turn; an empty path,
// or none left, is Cancel. Every request is kept for the test to look at.
struct ScriptedDialogs : FileDialogs {
    QStringList paths;
    QList<FileDialogRequest> requests;
    QString saveFile(const FileDialogRequest &request) override { return next(request); }
    QString openFile(const FileDialogRequest &request) override { return next(request); }
    QString next(const FileDialogRequest &request)
    {
        requests.append(request);
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};
