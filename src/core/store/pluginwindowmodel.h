#pragma once

#include "store/courtplugins.h"
#include "store/datamodule.h"

#include <QList>
#include <QString>

// What the plug-in window ("Activate plugin") does to the setting "Plugin".
// While it is open the setting follows the entry chosen, switched on, so
// that courts are drawn with that plug-in; OK keeps the choice with the
// "Active" answer, Cancel (and closing the window any other way) puts back
// the setting exactly as it was.
class PluginWindowModel {
public:
    PluginWindowModel(DataModule &data, QString programFolder);

    // Reads and remembers the setting, lists the installed plug-ins and
    // chooses the one the setting names (else the first).
    void open();

    const QList<CourtPlugins::Plugin> &plugins() const { return list; }
    QStringList entries() const;
    // The entry chosen, -1 when none is installed.
    int chosen() const { return current; }
    // Whether "Yes" is ticked under "Active :" when the window opens.
    bool activeAtOpen() const { return before.filled; }
    // The description of the entry chosen.
    QString description() const;

    // Chooses another entry: the setting follows it, switched on.
    void choose(int index);

    void accept(bool active);
    void cancel();

    static constexpr double PreviewScale = 0.557;
    static constexpr const char *HelpTopic = "plugin";

private:
    DataModule &data;
    QString programFolder;
    ParamValue before;
    bool hadSetting = false;
    QList<CourtPlugins::Plugin> list;
    int current = -1;
};
