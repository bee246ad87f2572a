#pragma once

#include "platform/savefiledialog.h"

class QWidget;

// The save dialog as the desktop shows it.
class SystemSaveFileDialog : public SaveFileDialog {
public:
    explicit SystemSaveFileDialog(QWidget *parent = nullptr) : parent(parent) {}

    QString chooseSaveFile(const Request &request) override;

private:
    QWidget *parent;
};
