/*
 * Loads one play's index row into editable fields and writes them back when ok() is called. The
 * constructor turns the stored type name into an index into types(), matching without regard to
 * case, and holds the three counts between 0 and MaxNumber. It also builds a sub category
 * drop-down for each of the three sub category fields from the data module's category list. ok()
 * turns the index back into a name, holds the counts again, stores the chosen sub category texts
 * into the same row and hands that row to setplayinfo.
 */
#include "playinfomodel.h"

#include "store/datamodule.h"

#include <algorithm>

namespace {

const QString None = QStringLiteral("None");

int held(int value)
{
    // Out-of-range values are pinned to the nearest bound, so 250 gives 100 and -3 gives 0.
    return std::clamp(value, 0, PlayInfoModel::MaxNumber);
}

// The categories with the play's own sub category among them, and "None"
// last; "None" is chosen when the play names no sub category.
PlayInfoModel::Choice subcategoryChoice(const QStringList &categories, const QString &subcategory)
{
    PlayInfoModel::Choice choice;
    choice.items = categories;
    // indexOf gives -1 when the play's sub category is not among the categories, and that leads
    // into the branch below.
    choice.selected = int(choice.items.indexOf(subcategory));
    if (choice.selected < 0) {
        const QString trimmed = subcategory.trimmed();
        // A blank sub category, or one that is literally "None", is not appended; it falls through
        // to the "None" entry. Any other unknown value is appended untrimmed, exactly as stored.
        if (!trimmed.isEmpty() && trimmed != None) {
            choice.items.append(subcategory);
            choice.selected = int(choice.items.size()) - 1;
        }
    }
    choice.items.append(None);
    // For example, categories {A, B} and sub category "" give items {A, B, None} with selected 2.
    if (choice.selected < 0)
        choice.selected = int(choice.items.size()) - 1;
    return choice;
}

} // namespace

PlayInfoModel::PlayInfoModel(DataModule &data, const QString &category, const QString &name)
    : data(data), category(category), name(name)
{
    data.getplayinfo(category, name, info);
    const QStringList &all = types();
    const auto found = std::find_if(all.cbegin(), all.cend(), [this](const QString &item) {
        return item.compare(info.Type, Qt::CaseInsensitive) == 0;
    });
    // "drill" matches "Drill" at index 0, while an unknown name such as "Foo" gets the last index,
    // 4, which is "Unknown".
    type = found == all.cend() ? int(all.size()) - 1 : int(found - all.cbegin());
    // Quality is taken as stored and, unlike the counts, is not clamped.
    quality = info.Quality;
    players = held(info.Nrplayers);
    balls = held(info.Nrballs);
    age = held(info.Agegroup);
    const QStringList categories = data.getcategories();
    subcategories = {subcategoryChoice(categories, info.Subcat1),
                     subcategoryChoice(categories, info.Subcat2),
                     subcategoryChoice(categories, info.Subcat3)};
}

const QStringList &PlayInfoModel::types()
{
    static const QStringList list{QStringLiteral("Drill"), QStringLiteral("Play"),
                                  QStringLiteral("Template"), QStringLiteral("Other"),
                                  QStringLiteral("Unknown")};
    return list;
}

int PlayInfoModel::number(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool isNumber = false;
    // toLongLong fails on overflow as well as on non-digits. For example, " 42 " gives 42, "-5"
    // gives 0, "12a" gives 0 and a twenty-digit string gives MaxNumber.
    const qlonglong value = trimmed.toLongLong(&isNumber);
    if (isNumber)
        return int(std::clamp<qlonglong>(value, 0, MaxNumber));
    // Digits too many for a number are still far above the limit.
    const bool digits = !trimmed.isEmpty()
                     && std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isDigit(); });
    return digits ? MaxNumber : 0;
}

void PlayInfoModel::ok()
{
    // An out-of-range type index falls back to the last entry, "Unknown".
    info.Type = types().value(type, types().constLast());
    info.Quality = quality;
    info.Nrplayers = held(players);
    info.Nrballs = held(balls);
    info.Agegroup = held(age);
    info.Subcat1 = subcategories[0].text();
    info.Subcat2 = subcategories[1].text();
    info.Subcat3 = subcategories[2].text();
    // Every field that was not set above keeps the value read by getplayinfo in the constructor.
    data.setplayinfo(category, name, info);
}
