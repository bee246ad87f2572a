#include "editor/sketcheditor.h"

#include "editor/hittest.h"
#include "model/parttypes.h"
#include "store/playbook.h"

// The property dialogs of a right click: the object nearest to the click is
// edited in its dialog and written back as one undo step.

namespace {

// The fields the text dialog edits.
void takeTextValues(PartFields &element, const PartFields &text)
{
    element.fontname = text.fontname;
    element.thickness = text.thickness;
    element.arrow = text.arrow;
    element.color = text.color;
    element.color2 = text.color2;
    element.tekst = text.tekst;
    element.transparent = text.transparent;
    element.extra3 = text.extra3;
    element.extra4 = text.extra4;
}

// A row of the object rewritten from the element record: the row keeps its
// place and its symbol picture.
PartFields rewritten(const PartFields &row, const PartFields &element, const QString &type, bool keepY2)
{
    PartFields fields = element;
    fields.Type = type;
    fields.x1 = row.x1;
    fields.y1 = row.y1;
    fields.x2 = row.x2;
    if (keepY2)
        fields.y2 = row.y2;
    fields.Graphicnr = row.Graphicnr;
    return fields;
}

} // namespace

void SketchEditor::playercolor(QPoint point)
{
    const int d = drawing();
    const int partnr = HitTest::nearestObject(selection, d, point);
    PartFields stored;
    if (partnr == 0 || !session.data.getpart(d, partnr, stored))
        return;
    if (selectedFlag)
        freeSelected();
    markObject(partnr);

    PartFields element = stored;
    bool accepted = false;
    ElementDialog dialog = ElementDialog::Player;
    if (isText(stored.Type)) {
        PartFields text = stored;
        accepted = host.editSketchText(text);
        if (accepted && text.tekst.isEmpty()) {
            session.undo.recorddelete(category(), play(), sequence(), stored.Type, partnr, d);
            session.data.deletepartchain(d, partnr, stored.Type);
            changed();
            accepted = false;
        } else if (accepted) {
            takeTextValues(element, text);
        }
    } else if (elementDialogFor(stored.Type, dialog)) {
        accepted = host.editElement(dialog, element, d);
    }
    if (accepted)
        applyElement(partnr, stored, element);
    drawn.marks.clear();
    host.overlayChanged();
    host.sketchChanged();
}

// Writes what the dialog left in the element record. A line's kind and
// attributes reach every row of its run; the whole object is one undo step,
// recorded only when some row changes.
void SketchEditor::applyElement(int partnr, const PartFields &stored, const PartFields &element)
{
    const int d = drawing();
    QList<QPair<int, PartFields>> writes;
    writes.append({partnr, rewritten(stored, element, element.Type, false)});
    if (is_line(stored.Type)) {
        const QList<int> run = selection.runOf(d, partnr);
        const QString base = runBaseKind(line_end_code(element.Type));
        for (qsizetype i = 1; i < run.size(); ++i) {
            PartFields row;
            if (session.data.getpart(d, run[i], row))
                writes.append({run[i], rewritten(row, element, base, true)});
        }
    }
    bool anyChange = false;
    for (const auto &[number, fields] : std::as_const(writes)) {
        PartFields now;
        session.data.getpart(d, number, now);
        anyChange = anyChange || now != fields;
    }
    if (!anyChange)
        return;
    session.undo.recordchange(category(), play(), sequence(), QString(), QStringLiteral("Change"), stored.Type,
                              partnr, d);
    for (const auto &[number, fields] : std::as_const(writes))
        session.data.updatepart(d, number, fields);
    changed();
}

void SketchEditor::markObject(int partnr)
{
    const int d = drawing();
    drawn.marks.clear();
    for (const int number : selection.runOf(d, partnr)) {
        if (const PartRow *row = selection.find(d, number))
            addMarks(*row);
    }
    host.overlayChanged();
}
