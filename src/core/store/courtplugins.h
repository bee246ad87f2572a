#pragma once

#include <QList>
#include <QString>

class DataModule;

// Court plug-ins installed beside the program: a description file N + K +
// ".plg" and a folder N + K of court pictures in the program folder. Only a
// description file with its folder counts; names come from the folder
// listing, never from a file's contents, so a plug-in path is always a
// direct child of the program folder.
namespace CourtPlugins {

// The trailing decimal digits of text are the number text, the rest the
// name: "Lake2" -> ("Lake", "2").
struct Split {
    QString name;
    QString number;
    bool operator==(const Split &) const = default;
};
Split split(const QString &text);

// From a list entry N + " - " + K back to N + K.
QString merge(const QString &entry);

// The list entry of a plug-in: "Lake - 2".
QString entry(const QString &baseName);

struct Plugin {
    QString baseName;    // N + K, the folder's name
    QString entry;       // as the list shows it
    QString description; // lines 3 to the end, joined by line feeds
};

// The installed plug-ins, sorted by their entries. Line 2 of a description
// file repeats its base name; the entry is made from the base name itself,
// so that a file naming something else can never send the courts (or the
// logo) to a folder that is no plug-in.
QList<Plugin> installed(const QString &programFolder);

// True when baseName is an installed plug-in (its ".plg" and its folder are
// both in the program folder).
bool isInstalled(const QString &programFolder, const QString &baseName);

// The description shown for a plug-in: lines 3 to the end of its file; a
// file with fewer than three lines gives its last line read.
QString readDescription(const QString &path);

} // namespace CourtPlugins
