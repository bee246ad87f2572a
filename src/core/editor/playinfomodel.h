#pragma once

#include "model/tables.h"

#include <QString>
#include <QStringList>

#include <array>

class DataModule;

// The values behind the "Edit Play Info" dialog: the descriptive fields the
// play index keeps for one play. Made from the index row of the play; ok()
// writes them back, every other field of the row unchanged.
class PlayInfoModel {
public:
    static constexpr const char *HelpTopic = "editplayinfo";
    static constexpr int MaxNumber = 100;

    // A drop-down list of sub categories and the entry chosen in it.
    struct Choice {
        QStringList items;
        int selected = -1;
        QString text() const { return selected >= 0 && selected < items.size() ? items.at(selected) : QString(); }
    };

    PlayInfoModel(DataModule &data, const QString &category, const QString &name);

    // "Drill", "Play", "Template", "Other", "Unknown".
    static const QStringList &types();
    // A number field as typed: not a number gives 0, and it is held
    // between 0 and 100.
    static int number(const QString &text);

    int type = 0;    // index into types()
    int quality = 0; // 1-5 tick a button; other values stay unless one is ticked
    int players = 0;
    int balls = 0;
    int age = 0;
    std::array<Choice, 3> subcategories;

    // "OK": the fields into the play index.
    void ok();

private:
    DataModule &data;
    QString category;
    QString name;
    PlayInfo info;
};
