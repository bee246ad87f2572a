#pragma once

#include <QString>

class FileDialogs;
struct Playbook;

// File > Export > "&Image..." and "I&mage 200%...": the sketch of a
// sequence of the loaded play as a bitmap, JPEG or PNG file chosen in the
// save dialog (start folder "Imginit", overwrite question, permission
// loop). The extension of the chosen file picks the format; a name without
// one becomes a bitmap. Drawn smoothed at the level of "Antiexp2"
// ("Antiexp3" at 200 %); a level that fails is lowered in the setting.
// Returns the file written, empty when nothing was (a failure is shown).
QString exportSketchImage(Playbook &session, FileDialogs &dialogs, const QString &playName, int sequence,
                          bool large);
