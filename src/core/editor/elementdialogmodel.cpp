/*
 * Picks the property dialog for a part type and gives the shared dialog base its swatch list and
 * side colours.
 */
#include "editor/elementdialogmodel.h"

#include "store/datamodule.h"

bool elementDialogFor(const QString &type, ElementDialog &dialog)
{
    // Symbols and balls are tested before lines; a type that matches none leaves dialog untouched
    // and returns false.
    if (is_symbol(type) || is_ball(type))
        dialog = ElementDialog::Player;
    else if (is_line(type))
        dialog = ElementDialog::Line;
    else if (type == PartType::PolyEnd || isEllipse(type))
        dialog = ElementDialog::Area;
    else
        return false;
    return true;
}

ElementDialogModel::ElementDialogModel(const DataModule &data, const PartFields &element)
    : data(data), values(element), opened(element)
{
}

QStringList ElementDialogModel::colorList() const
{
    QStringList list;
    data.getcolorlist(list, 2);
    // The subclass adds the element's own colours after the sketch colours.
    appendColors(list);
    return list;
}

// Read again every time a dialog opens: the preferences may have changed
// them since.
SideColors ElementDialogModel::sideColors() const
{
    return {data.getparam(QStringLiteral("Offense")).number, data.getparam(QStringLiteral("Defense")).number};
}
