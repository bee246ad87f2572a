/*
 * Keeps the "Plugin" parameter in step with the plug-in chooser. open must run first: it remembers
 * the setting and whether any row of that type exists, and lists the installed plug-ins. choose
 * writes the picked entry switched on, accept writes it with the given active flag, and cancel
 * restores what open remembered.
 */
#include "store/pluginwindowmodel.h"

namespace {

const QString Key = QStringLiteral("Plugin");

// True when any parameter row has this type, compared without regard to case.
bool hasSetting(const DataModule &data)
{
    for (const ParamRow &row : data.tables().params) {
        if (row.Type.compare(Key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

PluginWindowModel::PluginWindowModel(DataModule &data, QString programFolder)
    : data(data), programFolder(std::move(programFolder))
{
}

void PluginWindowModel::open()
{
    hadSetting = hasSetting(data);
    before = data.getparam(Key);
    // The setting is switched on while the window is open, keeping its text and number.
    if (hadSetting)
        data.setparam(Key, before.text, true, before.number);
    list = CourtPlugins::installed(programFolder);
    current = list.isEmpty() ? -1 : 0;
    // The setting's text followed by its number, compared with each entry's merged form; the last
    // match wins, and with no match the first entry stays chosen.
    const QString named = before.text + QString::number(before.number);
    for (int i = 0; i < list.size(); ++i) {
        if (CourtPlugins::merge(list.at(i).entry) == named)
            current = i;
    }
    if (current >= 0)
        choose(current);
}

QStringList PluginWindowModel::entries() const
{
    QStringList shown;
    for (const CourtPlugins::Plugin &plugin : list)
        shown.append(plugin.entry);
    return shown;
}

QString PluginWindowModel::description() const
{
    return current < 0 ? QString() : list.at(current).description;
}

void PluginWindowModel::choose(int index)
{
    if (index < 0 || index >= list.size())
        return;
    current = index;
    // The entry is merged and then split into name and number; a number part that is not numeric
    // gives 0 through toInt.
    const CourtPlugins::Split parts = CourtPlugins::split(CourtPlugins::merge(list.at(index).entry));
    data.setparam(Key, parts.name, true, parts.number.toInt());
}

void PluginWindowModel::accept(bool active)
{
    // With nothing installed, accepting acts as cancelling.
    if (current < 0) {
        cancel();
        return;
    }
    const CourtPlugins::Split parts = CourtPlugins::split(CourtPlugins::merge(list.at(current).entry));
    data.setparam(Key, parts.name, active, parts.number.toInt());
}

void PluginWindowModel::cancel()
{
    // The remembered filled flag comes back too, so an inactive setting is not left switched on.
    if (hadSetting)
        data.setparam(Key, before.text, before.filled, before.number);
    else
        data.deleteparam(Key);
}
