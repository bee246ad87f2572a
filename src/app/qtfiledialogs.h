#pragma once

#include "platform/filedialogs.h"

class QWidget;

// The file dialogs of the desktop program.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget *parent) : parent(parent) {}
    QString saveFile(const FileDialogRequest &request) override;
    QString openFile(const FileDialogRequest &request) override;

private:
    QWidget *parent;
};
