#pragma once

#include "model/parttypes.h"
#include "model/tables.h"

#include <QString>
#include <QStringList>

class DataModule;

// The property dialogs a right click on the sketch opens.
enum class ElementDialog { Player, Line, Area };

// Which of them edits an object of this type; false for texts (they have
// a dialog of their own) and for the court.
bool elementDialogFor(const QString &type, ElementDialog &dialog);

// What the player, line and area dialogs share. Each works on a copy of the
// object's fields (the element record): adjusted as the dialog opens, then
// changed by its controls. "Reset" goes back to the values the dialog
// opened with. Nothing reaches the sketch unless the dialog is left with OK;
// the editor then writes the element record back (SketchEditor).
class ElementDialogModel {
public:
    virtual ~ElementDialogModel() = default;

    const PartFields &element() const { return values; }
    virtual void reset() { values = opened; }
    // The colours of the swatch grid: the sketch colours with the element's
    // own colours appended.
    QStringList colorList() const;

protected:
    ElementDialogModel(const DataModule &data, const PartFields &element);
    // The adjustments of opening are done: this is what Reset returns to.
    void opening() { opened = values; }
    virtual void appendColors(QStringList &list) const = 0;
    SideColors sideColors() const;

    const DataModule &data;
    PartFields values;
    PartFields opened;
};

// An integer typed into one of the dialogs' number fields, held in its range.
constexpr int heldBetween(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}
