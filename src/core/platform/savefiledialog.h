#pragma once

#include <QString>

// The system's save dialog: the desktop program shows a file dialog, tests
// script the files chosen.
class SaveFileDialog {
public:
    struct Request {
        QString folder;        // shown first
        QString fileName;      // offered; a path when a folder stands in front
        QString filter;        // "Description (*.ext)"
        QString defaultSuffix; // added to a name typed without an extension
    };

    virtual ~SaveFileDialog() = default;

    // The path chosen, empty when the dialog was cancelled. The dialog does
    // not ask whether to overwrite a file: its caller asks in its own words.
    virtual QString chooseSaveFile(const Request &request) = 0;
};
