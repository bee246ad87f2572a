/*
 * Drives SketchEditor through the EditorHarness with short gesture scripts and checks what ends up
 * in the session's part and undo tables. run splits a script into gestures, and perform turns each
 * gesture into editor calls or harness settings. checkInvariants runs after every gesture. The
 * table-driven gestures test then compares the shown rows and the undo history of the current
 * sequence. Other tests read the harness's host, prompter and overlay, check HistoryChoice on its
 * own, and replay seeded random edits to show that undoing and redoing every step restores the
 * sketch. init builds a fresh harness before each test, so no state carries over.
 */
#include "editorharness.h"
#include "editor/historychoice.h"
#include "model/parttypes.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// Parses "x,y" into a point. A missing or non-numeric coordinate becomes 0 and a sign is kept, so
// "-20,400" gives (-20, 400) for drags that leave the sketch.
QPoint point(const QString &text)
{
    const QStringList xy = text.split(u',');
    return {xy.value(0).toInt(), xy.value(1).toInt()};
}

// Maps a script tool name to the editor's tool. Any name not in the table falls back to
// Tool::None.
SketchEditor::Tool toolNamed(const QString &name)
{
    static const QHash<QString, SketchEditor::Tool> tools{
        {"none", SketchEditor::Tool::None},       {"loop", SketchEditor::Tool::Loop},
        {"pass", SketchEditor::Tool::Pass},       {"dribbel", SketchEditor::Tool::Dribbel},
        {"screen", SketchEditor::Tool::Screen},   {"shot", SketchEditor::Tool::Shot},
        {"ellipse", SketchEditor::Tool::Ellipse}, {"poly", SketchEditor::Tool::Poly},
        {"text", SketchEditor::Tool::Text}};
    return tools.value(name, SketchEditor::Tool::None);
}

// Maps a script key name to its Qt key code. An unknown name yields 0, the default of QHash::value
// for int.
int keyNamed(const QString &name)
{
    static const QHash<QString, int> keys{{"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},
                                          {"Down", Qt::Key_Down}, {"Delete", Qt::Key_Delete}};
    return keys.value(name);
}

} // namespace

// The sketch editor driven by gesture scripts: the rows each script leaves
// in the sketch, the undo history it writes, and the invariants that hold
// after every gesture.
class TestSketchEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorHarness> h;

    // Runs a script of gestures separated by ";", checking the invariants
    // after each one.
    void run(const QString &script)
    {
        // Empty pieces are skipped, so a trailing ";" or the ";" ending one of several joined
        // string literals adds no gesture.
        for (const QString &gesture : script.split(u';', Qt::SkipEmptyParts)) {
            perform(gesture.trimmed());
            checkInvariants(gesture);
        }
    }

    // The first word of the gesture picks the action and the words after it are its arguments,
    // counted from position 1.
    void perform(const QString &gesture)
    {
        const QStringList w = gesture.split(u' ', Qt::SkipEmptyParts);
        const QString verb = w.value(0);
        SketchEditor &e = h->editor;
        // A click is a press and release at the same point with no move between, so the editor
        // never sees a drag.
        const auto click = [&](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
            e.press(button, modifiers, at);
            e.release(button, modifiers, at);
        };
        // A drag sends a single move to the end point before the release; no intermediate points
        // are reported.
        const auto drag = [&](Qt::KeyboardModifiers modifiers, QPoint from, QPoint to) {
            e.press(Qt::LeftButton, modifiers, from);
            e.move(modifiers, to);
            e.release(Qt::LeftButton, modifiers, to);
        };
        if (verb == u"tool") {
            e.chooseTool(toolNamed(w.value(1)));
        } else if (verb == u"curved") {
            e.setCurvedLines(w.value(1) == u"on");
        } else if (verb == u"snap") {
            // "snap off" turns snapping off and, since "off" is no number, sets the grid to 0. Any
            // other word turns snapping on with its numeric value as the grid.
            h->session.runtime.snap = w.value(1) != u"off";
            h->session.runtime.gridSize = w.value(1).toInt();
        } else if (verb == u"keepdown") {
            h->session.runtime.keepDown = true;
        } else if (verb == u"click") {
            click(Qt::LeftButton, Qt::NoModifier, point(w.value(1)));
        } else if (verb == u"ctrl") {
            click(Qt::LeftButton, Qt::ControlModifier, point(w.value(1)));
        } else if (verb == u"right") {
            click(Qt::RightButton, Qt::NoModifier, point(w.value(1)));
        } else if (verb == u"press") {
            e.press(Qt::LeftButton, Qt::NoModifier, point(w.value(1)));
        } else if (verb == u"move") {
            e.move(Qt::NoModifier, point(w.value(1)));
        } else if (verb == u"hover") {
            e.move(Qt::NoModifier, point(w.value(1)));
        } else if (verb == u"drag") {
            drag(Qt::NoModifier, point(w.value(1)), point(w.value(2)));
        } else if (verb == u"shiftdrag") {
            drag(Qt::ShiftModifier, point(w.value(1)), point(w.value(2)));
        } else if (verb == u"ctrlshiftdrag") {
            drag(Qt::ShiftModifier | Qt::ControlModifier, point(w.value(1)), point(w.value(2)));
        } else if (verb == u"drop") {
            // In the script the order is "drop <type> <number> <x,y>", but the number is passed
            // first.
            e.dropSymbol(w.value(2).toInt(), w.value(1), point(w.value(3)));
        } else if (verb == u"key") {
            e.key(keyNamed(w.value(1)));
        } else if (verb == u"selectall") {
            e.selectAll();
        } else if (verb == u"undo") {
            e.undo();
        } else if (verb == u"redo") {
            e.redo();
        } else if (verb == u"text") {
            // The text is queued on the host, not given to the editor. mid(5) keeps everything
            // after "text ", inner blanks included. A later text tool click uses it; without one,
            // the "text cancelled" row stores nothing.
            h->host.texts.append(gesture.mid(5));
        } else if (verb == u"next") {
            // Any held button is released before the browser moves on to the next sequence.
            e.releaseAll();
            h->browser.nextSequence(MainPage::EditDrawing);
        } else {
            // An unknown verb fails the test, so a mistyped script cannot pass by doing nothing.
            QFAIL(qPrintable(QStringLiteral("unknown gesture ") + gesture));
        }
    }

    // "type x1,y1-x2,y2" for every part of the sketch but the court.
    QStringList rows() const
    {
        QStringList shown;
        for (const PartRow &part : std::as_const(h->session.tables.parts)) {
            // Rows of other drawings and the Court row are left out, and table order is kept, so a
            // run's segments appear in the order they were drawn.
            if (part.Drawingnr == h->drawing() && part.Type != u"Court")
                shown << QStringLiteral("%1 %2,%3-%4,%5").arg(part.Type).arg(part.x1).arg(part.y1).arg(part.x2).arg(part.y2);
        }
        return shown;
    }

    // "n Action Command" for every step of the shown sequence, oldest first.
    QStringList history() const
    {
        QStringList steps;
        int last = 0;
        for (const UndoRow &row : std::as_const(h->session.tables.undo)) {
            // One step can span several rows with the same Undonr. Only the first row of a
            // consecutive group is listed, with that row's Action and Command, in table order
            // rather than sorted.
            if (row.Sequence == h->browser.sequence() && row.Undonr != last) {
                steps << QStringLiteral("%1 %2 %3").arg(row.Undonr).arg(row.Action, row.Command);
                last = row.Undonr;
            }
        }
        return steps;
    }

    void checkInvariants(const QString &after)
    {
        const auto where = qPrintable(QStringLiteral("after ") + after);
        // Each (Drawingnr, Partnr) pair must be unique across the whole parts table, all drawings
        // included.
        QSet<QPair<int, int>> keys;
        for (const PartRow &part : std::as_const(h->session.tables.parts)) {
            QVERIFY2(!keys.contains({part.Drawingnr, part.Partnr}), where);
            keys.insert({part.Drawingnr, part.Partnr});
        }
        // Steps 1..N without gaps, the undone ones the highest.
        QList<int> numbers;
        // Once a Redo row of the shown sequence has been seen, every later non-Redo row must have
        // a number below all Redo numbers. For example, steps 1–3 Undo followed by 4–5 Redo pass,
        // while Redo 4 followed by Undo 5 fails.
        bool redoSeen = false;
        for (const UndoRow &row : std::as_const(h->session.tables.undo)) {
            if (row.Sequence != h->browser.sequence())
                continue;
            if (!numbers.contains(row.Undonr))
                numbers.append(row.Undonr);
            if (row.Action == u"Redo")
                redoSeen = true;
            else
                QVERIFY2(!redoSeen || row.Undonr < std::ranges::min(redoNumbers()), where);
        }
        // Each number is collected once and then sorted. With steps 1, 2 and 4 the loop fails at
        // index 2, where 3 is expected.
        std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < numbers.size(); ++i)
            QVERIFY2(numbers[i] == i + 1, where);
    }

    // Lists the Undonr of every Redo row in the shown sequence. A step with several rows appears
    // several times, so callers that count steps put the numbers into a set first.
    QList<int> redoNumbers() const
    {
        QList<int> numbers;
        for (const UndoRow &row : std::as_const(h->session.tables.undo)) {
            if (row.Sequence == h->browser.sequence() && row.Action == u"Redo")
                numbers.append(row.Undonr);
        }
        return numbers;
    }

    // Every run of the sketch ends in its end form, its rows consecutive.
    void checkRuns()
    {
        // open holds the type of a run still waiting for its end row.
        QString open;
        for (const PartRow &part : std::as_const(h->session.tables.parts)) {
            if (part.Drawingnr != h->drawing())
                continue;
            // A plain row is a line type that is not an end form, or "poly". A plain row opens a
            // run or continues it.
            const bool plain = (is_line(part.Type) && !is_line_end(part.Type)) || part.Type == u"poly";
            // While a run is open, the drawing's next row must have the same type or "p" plus it.
            // Examples are pass then ppass, or poly, poly, ppoly.
            if (!open.isEmpty())
                QVERIFY2(part.Type == open || part.Type == u'p' + open, qPrintable(part.Type));
            open = plain ? part.Type : QString();
        }
        // An end row clears open, so the drawing must not finish in the middle of a run.
        QVERIFY2(open.isEmpty(), qPrintable(open));
    }

    // The sketch as a sorted list of its rows' fields, numbers left out.
    QStringList sketch() const
    {
        QStringList fields;
        for (const PartRow &p : std::as_const(h->session.tables.parts)) {
            if (p.Drawingnr == h->drawing())
                fields << QStringLiteral("%1 %2 %3,%4-%5,%6 %7 %8 %9 %10 %11 %12 %13")
                              .arg(p.Type).arg(p.Graphicnr).arg(p.x1).arg(p.y1).arg(p.x2).arg(p.y2)
                              .arg(p.thickness).arg(p.rotation).arg(p.color).arg(p.color2).arg(p.tagnr)
                              .arg(p.level).arg(p.tekst);
        }
        // Row numbers are left out and the strings are sorted, so two sketches compare equal
        // whatever their table order.
        std::sort(fields.begin(), fields.end());
        return fields;
    }

private Q_SLOTS:
    void init()
    {
        // showHistory is on for every test; showhisOffTogglesTheLastStep switches it off itself.
        h = std::make_unique<EditorHarness>();
        h->session.runtime.showHistory = true;
    }

    void gestures_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expectedRows");
        QTest::addColumn<QStringList>("expectedHistory");

        // Each row gives a script, the expected rows in table order, and the history. A run stores
        // its last segment in the "p" form, and the right click ends the run as one step.
        QTest::newRow("one swim") << "tool loop; click 10,10; move 50,10; click 50,10; right 0,0"
                                  << QStringList{"ploop 10,10-50,10"} << QStringList{"1 Undo Add line"};
        QTest::newRow("pass of two segments")
            << "tool pass; click 10,10; move 50,10; click 50,10; move 50,60; click 50,60; right 0,0"
            << QStringList{"pass 10,10-50,10", "ppass 50,10-50,60"} << QStringList{"1 Undo Add line"};
        // A second click on the same point adds no zero-length segment, so only the segment from
        // 10,10 to 40,40 is stored.
        QTest::newRow("same point twice commits nothing")
            << "tool screen; click 10,10; click 10,10; move 40,40; click 40,40; click 40,40; right 0,0"
            << QStringList{"pscreen 10,10-40,40"} << QStringList{"1 Undo Add line"};
        QTest::newRow("finished without a segment stores nothing")
            << "tool shot; click 10,10; right 90,90" << QStringList{} << QStringList{};
        // The closing edge back to 10,10 is added as the "ppoly" end row.
        QTest::newRow("polygon")
            << "tool poly; click 10,10; move 60,10; click 60,10; move 60,60; click 60,60; right 0,0"
            << QStringList{"poly 10,10-60,10", "poly 60,10-60,60", "ppoly 60,60-10,10"}
            << QStringList{"1 Undo Add polygoon"};
        // Two corners give a single edge, and that polygon is dropped with no step.
        QTest::newRow("polygon of two corners is not kept")
            << "tool poly; click 10,10; move 60,10; click 60,10; right 0,0" << QStringList{} << QStringList{};
        // The right click finishes the ellipse at the last move position, so no second left click
        // is needed.
        QTest::newRow("ellipse") << "tool ellipse; click 10,10; move 60,50; right 0,0"
                                 << QStringList{"ellipse 10,10-60,50"} << QStringList{"1 Undo Add ellipse"};
        QTest::newRow("ellipse of 2 pixels is not kept")
            << "tool ellipse; click 10,10; move 12,50; right 0,0" << QStringList{} << QStringList{};
        QTest::newRow("another tool discards the line")
            << "tool pass; click 10,10; move 50,10; click 50,10; move 50,60; click 50,60; tool loop"
            << QStringList{} << QStringList{};
        // Switching tools drops the unfinished pass, but the committed pass with the same
        // coordinates stays.
        QTest::newRow("discarding spares an older identical line")
            << "tool pass; click 10,10; move 50,10; click 50,10; right 0,0;"
               "tool pass; click 10,10; move 50,10; click 50,10; tool none"
            << QStringList{"ppass 10,10-50,10"} << QStringList{"1 Undo Add line"};
        // With grid 20, 29 is 1.45 grids and rounds to 20, and 31 is 1.55 and rounds to 40. 30 is
        // exactly 1.5 and rounds to the even 2, which gives 40,40 for the end point.
        QTest::newRow("snap rounds halves to even")
            << "snap 20; tool loop; click 29,31; move 30,30; click 30,30; right 0,0"
            << QStringList{"ploop 20,40-40,40"} << QStringList{"1 Undo Add line"};
        // A grid of 2 acts as 5: 12 goes to 10, 13 to 15, 33 to 35 and 31 to 30.
        QTest::newRow("grid below 5 is 5")
            << "snap 2; tool loop; click 12,13; move 33,31; click 33,31; right 0,0"
            << QStringList{"ploop 10,15-35,30"} << QStringList{"1 Undo Add line"};
        // For each symbol in these rows, x1,y1 lies 10 left of and above the drop point.
        QTest::newRow("drop") << "drop Circle 3 100,100" << QStringList{"Circle 90,90-0,100"}
                              << QStringList{"1 Undo Add player"};
        // Dropping an end-form line type stores no row and writes no step.
        QTest::newRow("dropping a line kind stores nothing") << "drop ppass 0 100,100" << QStringList{}
                                                            << QStringList{};
        QTest::newRow("text") << "text Press!; tool text; click 40,50" << QStringList{"Text 40,50-0,0"}
                              << QStringList{"1 Undo Add text"};
        QTest::newRow("text cancelled") << "tool text; click 40,50" << QStringList{} << QStringList{};
        // The drag of 30,20 moves the stored corner from 90,90 to 120,110 and adds a Move step.
        QTest::newRow("drag a player")
            << "drop Circle 3 100,100; drag 100,100 130,120" << QStringList{"Circle 120,110-0,100"}
            << QStringList{"1 Undo Add player", "2 Undo Move player"};
        // A drag of 3 pixels each way counts as a click: nothing moves and no step is written.
        QTest::newRow("drop within 3 pixels moves nothing")
            << "drop Circle 3 100,100; drag 100,100 103,97" << QStringList{"Circle 90,90-0,100"}
            << QStringList{"1 Undo Add player"};
        // Each arrow key moves the selection by one pixel and is a step of its own: 90,90 becomes
        // 91,92 over steps 2 to 4.
        QTest::newRow("arrow keys move the selection")
            << "drop Goal 1 100,100; click 100,100; key Right; key Down; key Down"
            << QStringList{"Goal 91,92-0,100"}
            << QStringList{"1 Undo Add goal", "2 Undo Move goal", "3 Undo Move goal", "4 Undo Move goal"};
        // With snap 20, one Right key takes the circle stored at 41,51 to 40,60, not to 42,51.
        QTest::newRow("snap with one symbol: arrow snaps to the grid")
            << "drop Circle 1 51,61; snap 20; click 51,61; key Right" << QStringList{"Circle 40,60-0,100"}
            << QStringList{"1 Undo Add player", "2 Undo Move player"};
        // With snap on and a line selected, Right moves nothing and writes no step.
        QTest::newRow("snap with one line: the arrow moves nothing")
            << "tool loop; click 10,10; move 50,10; click 50,10; right 0,0; snap 20; click 30,10; key Right"
            << QStringList{"ploop 10,10-50,10"} << QStringList{"1 Undo Add line"};
        QTest::newRow("delete one object")
            << "drop Ball 1 100,100; click 100,100; key Delete" << QStringList{}
            << QStringList{"1 Undo Add ball", "2 Undo Delete ball"};
        QTest::newRow("select all and delete")
            << "drop Circle 1 50,50; drop Triangle 2 150,150; tool poly; click 10,10; move 60,10; click 60,10;"
               "move 60,60; click 60,60; right 0,0; selectall; key Delete"
            << QStringList{}
            << QStringList{"1 Undo Add player", "2 Undo Add player", "3 Undo Add polygoon",
                           "4 Undo Delete selection"};
        // A shift-drag draws a marquee. From 30,30 to 70,70 it covers the circle's whole cell, so
        // Delete removes the circle.
        QTest::newRow("marquee holds a symbol whole")
            << "drop Circle 1 50,50; shiftdrag 30,30 70,70; key Delete" << QStringList{}
            << QStringList{"1 Undo Add player", "2 Undo Delete player"};
        // The marquee covers only part of the cell, so nothing is selected and Delete writes no
        // step.
        QTest::newRow("marquee over a corner only")
            << "drop Circle 1 50,50; shiftdrag 30,30 55,55; key Delete" << QStringList{"Circle 40,40-0,100"}
            << QStringList{"1 Undo Add player"};
        // For a ball, a marquee around its centre is enough to select it.
        QTest::newRow("marquee over a ball's centre")
            << "drop Ball 1 50,50; shiftdrag 48,48 53,53; key Delete" << QStringList{}
            << QStringList{"1 Undo Add ball", "2 Undo Delete ball"};
        // Clamped to the sketch, the marquee no longer holds a cell that
        // reaches past the edge.
        QTest::newRow("marquee released off the sketch is clamped")
            << "drop Circle 1 280,350; shiftdrag 250,330 400,500; key Delete" << QStringList{"Circle 270,340-0,100"}
            << QStringList{"1 Undo Add player"};
        // 50,35 lies on the middle segment of the three. The click selects the whole run, and
        // Delete removes all its rows as one step.
        QTest::newRow("click on a middle segment selects the run")
            << "tool pass; click 10,10; move 50,10; click 50,10; move 50,60; click 50,60; move 90,60;"
               "click 90,60; right 0,0; click 50,35; key Delete"
            << QStringList{} << QStringList{"1 Undo Add line", "2 Undo Delete line"};
        // The ctrl-click takes the circle at 150,150 out of the selection made by selectall, so
        // Delete removes only the first circle.
        QTest::newRow("ctrl-click takes one object out")
            << "drop Circle 1 50,50; drop Circle 2 150,150; selectall; ctrl 150,150; key Delete"
            << QStringList{"Circle 140,140-0,100"}
            << QStringList{"1 Undo Add player", "2 Undo Add player", "3 Undo Delete player"};
        // Clicking empty ground beside the selected circle clears the selection, so Delete does
        // nothing.
        QTest::newRow("click beside a selected player unselects all")
            << "drop Circle 1 50,50; click 50,50; click 75,75; key Delete" << QStringList{"Circle 40,40-0,100"}
            << QStringList{"1 Undo Add player"};
        // Dragging one selected object moves every selected object by 10,0, written as the single
        // step "Move selection".
        QTest::newRow("move of a selection")
            << "drop Circle 1 50,50; drop Circle 2 150,150; selectall; drag 150,150 160,150"
            << QStringList{"Circle 50,40-0,100", "Circle 150,140-0,100"}
            << QStringList{"1 Undo Add player", "2 Undo Add player", "3 Undo Move selection"};
        // Undo then redo leaves both rows as drawn and step 1 shown as Undo again.
        QTest::newRow("undo and redo a pass")
            << "tool pass; click 10,10; move 50,10; click 50,10; move 50,60; click 50,60; right 0,0; undo; redo"
            << QStringList{"pass 10,10-50,10", "ppass 50,10-50,60"} << QStringList{"1 Undo Add line"};
        // After two undos, a new drop replaces undone steps 2 and 3: the ball becomes step 2, and
        // only the first circle is left.
        QTest::newRow("a new step drops the undone ones")
            << "drop Circle 1 50,50; drop Circle 2 80,80; drop Circle 3 110,110; undo; undo; drop Ball 1 20,20"
            << QStringList{"Circle 40,40-0,100", "Ball 10,10-0,100"}
            << QStringList{"1 Undo Add player", "2 Undo Add ball"};
        // With the run selected, hovering 50,10 puts the pointer on the shared vertex. The drag
        // moves that vertex to 70,20 and rewrites both segments that meet there.
        QTest::newRow("vertex drag rebuilds the run")
            << "tool pass; click 10,10; move 50,10; click 50,10; move 50,60; click 50,60; right 0,0;"
               "click 50,35; hover 50,10; drag 50,10 70,20"
            << QStringList{"pass 10,10-70,20", "ppass 70,20-50,60"}
            << QStringList{"1 Undo Add line", "2 Undo Move line point"};
        // Undoing the vertex drag restores the coordinates and marks step 2 Redo.
        QTest::newRow("vertex drag undone")
            << "tool pass; click 10,10; move 50,10; click 50,10; move 50,60; click 50,60; right 0,0;"
               "click 50,35; hover 50,10; drag 50,10 70,20; undo"
            << QStringList{"pass 10,10-50,10", "ppass 50,10-50,60"}
            << QStringList{"1 Undo Add line", "2 Redo Move line point"};
        // The first corner starts the first edge and ends the closing ppoly edge, so both change
        // to 20,30.
        QTest::newRow("first corner of a polygon moves both edges")
            << "tool poly; click 10,10; move 60,10; click 60,10; move 60,60; click 60,60; right 0,0;"
               "click 40,30; hover 10,10; drag 10,10 20,30"
            << QStringList{"poly 20,30-60,10", "poly 60,10-60,60", "ppoly 60,60-20,30"}
            << QStringList{"1 Undo Add polygoon", "2 Undo Move polygoon point"};
        // Dragging the corner at 60,50 past the opposite corner to 5,5 leaves x2,y2 at 5,5; the
        // row is not put back in order.
        QTest::newRow("ellipse corner dragged across")
            << "tool ellipse; click 10,10; move 60,50; right 0,0; click 30,30; hover 60,50; drag 60,50 5,5"
            << QStringList{"ellipse 10,10-5,5"} << QStringList{"1 Undo Add ellipse", "2 Undo Move ellipse point"};
        // A vertex dragged off the sketch stays on its edge, and the object
        // can still be moved afterwards.
        QTest::newRow("vertex dragged off the sketch stops at its edge")
            << "tool pass; click 10,10; move 50,10; click 50,10; move 50,60; click 50,60; right 0,0;"
               "click 50,35; hover 50,10; drag 50,10 -20,400; key Right"
            << QStringList{"pass 11,10-1,361", "ppass 1,361-51,60"}
            << QStringList{"1 Undo Add line", "2 Undo Move line point", "3 Undo Move line"};
        // The pass row just above expects its vertex dragged to -20,400 to stop at 0,361, and
        // Right then moves x to 11, 1 and 51. Here the corner dragged to 350,-40 stops at 289,0,
        // and Down then adds one to every y, giving 289,1 and 10,11.
        QTest::newRow("polygon corner dragged off the sketch stops at its edge")
            << "tool poly; click 10,10; move 60,10; click 60,10; move 60,60; click 60,60; right 0,0;"
               "click 40,30; hover 60,10; drag 60,10 350,-40; key Down"
            << QStringList{"poly 10,11-289,1", "poly 289,1-60,61", "ppoly 60,61-10,11"}
            << QStringList{"1 Undo Add polygoon", "2 Undo Move polygoon point", "3 Undo Move polygoon"};
        // The ellipse corner dragged to 400,-30 stops at 289,0.
        QTest::newRow("ellipse corner dragged off the sketch stops at its edge")
            << "tool ellipse; click 10,10; move 60,50; right 0,0; click 30,30; hover 60,50; drag 60,50 400,-30"
            << QStringList{"ellipse 10,10-289,0"} << QStringList{"1 Undo Add ellipse", "2 Undo Move ellipse point"};
        // Grid 100 snaps 280,355 to 300,400, which is then held at the edge, 289,361.
        QTest::newRow("snapped past the edge stops at the edge")
            << "tool loop; click 10,10; move 50,10; click 50,10; right 0,0; snap 100;"
               "click 30,10; hover 50,10; drag 50,10 280,355"
            << QStringList{"ploop 10,10-289,361"} << QStringList{"1 Undo Add line", "2 Undo Move line point"};
    }

    void gestures()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, expectedRows);
        QFETCH(QStringList, expectedHistory);
        run(script);
        // Runs are checked once more on the final sketch, after the per-gesture invariants.
        checkRuns();
        QCOMPARE(rows(), expectedRows);
        QCOMPARE(history(), expectedHistory);
        // The modified flag is checked only when a step was written; scripts that store nothing do
        // not check it.
        if (!expectedHistory.isEmpty())
            QVERIFY(h->session.PlayModified);
    }

    // A new line segment row and the dropped symbol carry the values the
    // tools give them.
    void newRowsCarryTheirValues()
    {
        // The script ends in a two-segment dribbel run followed by two triangle drops, so the last
        // four rows are the first segment, its end row, triangle 13 and triangle 14.
        run("curved on; tool dribbel; click 10,10; move 50,10; click 50,10; move 50,60; click 50,60; right 0,0;"
            "drop Triangle 13 100,100; drop Triangle 14 150,150");
        const QList<PartRow> &parts = h->session.tables.parts;
        const PartRow &segment = parts.at(parts.size() - 4);
        QCOMPARE(segment.Type, QStringLiteral("dribbel"));
        QCOMPARE(segment.rotation, 1);
        QCOMPARE(segment.thickness, 1);
        QCOMPARE(segment.level, 6000);
        QCOMPARE(segment.color2, -1);
        const PartRow &end = parts.at(parts.size() - 3);
        // The end row takes the next part number after its segment.
        QCOMPARE(end.Partnr, segment.Partnr + 1);
        QCOMPARE(end.rotation, 1);
        const PartRow &player = parts.at(parts.size() - 2);
        // Level and tag of the first triangle; its level must match default_level for Triangle.
        QCOMPARE(player.level, default_level(QStringLiteral("Triangle")));
        QVERIFY(player.tagnr > 0);
        QCOMPARE(h->host.defenseSteps, 1); // number 13 moves on, 14 does not
        QVERIFY(h->host.curvedEnabled);
    }

    // While the selection is dragged, the box of its objects follows the
    // pointer: a symbol's cell, a ball's core, a run's points widened by 3.
    void dragShowsTheObjectBox_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QRect>("box");
        // The circle's corner 90,90 moves by 30,20 to 120,110, and its cell reaches 141,131.
        QTest::newRow("player") << "drop Circle 3 100,100; press 100,100; move 130,120"
                                << QRect(QPoint(120, 110), QPoint(141, 131));
        // The ball is moved to 90,100; the box 87,97 to 94,104 lies around that centre.
        QTest::newRow("ball") << "drop Ball 1 100,100; press 100,100; move 90,100"
                              << QRect(QPoint(87, 97), QPoint(94, 104));
        // Points 10,10, 50,10 and 50,60 moved by 10,10 span 20,20 to 60,70. Widening by 3 gives
        // 17,17 to 63,73.
        QTest::newRow("pass run")
            << "tool pass; click 10,10; move 50,10; click 50,10; move 50,60; click 50,60; right 0,0;"
               "click 50,35; press 50,35; move 60,45"
            << QRect(QPoint(17, 17), QPoint(63, 73));
        // Corners 40,40 and 140,140 moved by 10,0 become 50,40 and 150,140, and the second cell
        // reaches 171,161.
        QTest::newRow("two players")
            << "drop Circle 1 50,50; drop Circle 2 150,150; selectall; press 150,150; move 160,150"
            << QRect(QPoint(50, 40), QPoint(171, 161));
    }
    void dragShowsTheObjectBox()
    {
        QFETCH(QString, script);
        QFETCH(QRect, box);
        run(script);
        // Each script ends in a move with the button still held, so the box is read in the middle
        // of the drag.
        QVERIFY(h->editor.overlay().dragBox.has_value());
        QCOMPARE(*h->editor.overlay().dragBox, box);
    }

    void keepdownKeepsTheTool()
    {
        // With keepdown, finishing a loop leaves the loop tool chosen.
        run("keepdown; tool loop; click 10,10; move 50,10; click 50,10; right 0,0");
        QCOMPARE(h->editor.tool(), SketchEditor::Tool::Loop);
        // The text tool returns to None after placing its text, even with keepdown set.
        run("text Hi; tool text; click 40,40");
        QCOMPARE(h->editor.tool(), SketchEditor::Tool::None);
        h->session.runtime.keepDown = false;
        // With keepDown cleared, the loop tool also returns to None after the line is finished.
        run("tool loop; click 10,10; move 50,10; click 50,10; right 0,0");
        QCOMPARE(h->editor.tool(), SketchEditor::Tool::None);
    }

    void moveOutsideTheSketchIsRefused()
    {
        // The ball is stored at 3,103, and three Left keys take it to 0,103, each one a step.
        run("drop Ball 1 13,113; click 13,113; key Left; key Left; key Left");
        QCOMPARE(rows(), QStringList{"Ball 0,103-0,100"});
        // A fourth Left and a drag 5 further left would both leave the sketch. Each is refused
        // with one message and writes no step, so the history stays at four: the add and three
        // moves.
        run("key Left; drag 10,113 5,113");
        QCOMPARE(h->prompter.messages, QStringList(2, "Move outside the sketch not possible"));
        QCOMPARE(rows(), QStringList{"Ball 0,103-0,100"});
        QCOMPARE(history().size(), 4);

        // The snapped place is what must lie on the sketch.
        run("drop Ball 1 270,213; snap 100; click 270,213; key Right");
        // With snap 100, one Right would put the ball's snapped place off the sketch. It is
        // refused, giving the third message, and the row stays at 260,203.
        QCOMPARE(h->prompter.messages.size(), 3);
        QCOMPARE(rows().last(), QStringLiteral("Ball 260,203-0,100"));
    }

    void rightClickOpensThePropertiesOfTheNearest()
    {
        // The right click at 140,140 picks the circle nearer to it, graphic number 2, and opens
        // the Player dialog once.
        run("drop Circle 1 50,50; drop Circle 2 150,150; right 140,140");
        QCOMPARE(h->host.opened.size(), 1);
        QCOMPARE(h->host.opened.first().element.Graphicnr, 2);
        QCOMPARE(h->host.opened.first().dialog, ElementDialog::Player);
    }

    void showhisOffTogglesTheLastStep()
    {
        // With showHistory off, each undo flips the last step: the second circle vanishes, comes
        // back, then vanishes again.
        h->session.runtime.showHistory = false;
        run("drop Circle 1 50,50; drop Circle 2 80,80; undo");
        QCOMPARE(rows().size(), 1);
        run("undo");
        QCOMPARE(rows().size(), 2);
        run("undo");
        QCOMPARE(rows().size(), 1);
    }

    // Steps 1 to 5, of which 4 and 5 are undone, newest first.
    void historyWindowChoices()
    {
        // The lines are newest first in the history window's tab-separated form; steps 5 and 4 are
        // Redo.
        const QStringList lines{"\t5\t\t\t00:04\t\t\tRedo\t\tAdd player", "\t4\t\t\t00:05\t\t\tRedo\t\tAdd player",
                                "\t3\t\t\t00:06\t\t\tUndo\t\tAdd line", "\t2\t\t\t00:07\t\t\tUndo\t\tMove player",
                                "\t1\t\t\t00:08\t\t\tUndo\t\tAdd player"};
        // The first choice marks row 2, the newest step still done, for undo.
        const HistoryChoice first = HistoryChoice::initial(lines);
        QCOMPARE(first.rows, QList<int>{2});
        QVERIFY(first.undo);

        // Clicking row 4, the oldest step, selects it and every done row above it. Those are rows
        // 2 to 4, for undo, covering steps 3 down to 1.
        const HistoryChoice oldest = HistoryChoice::clicked(lines, 4);
        QCOMPARE(oldest.rows, (QList<int>{2, 3, 4}));
        QVERIFY(oldest.undo);
        QCOMPARE(QList<int>({oldest.firstStep(5), oldest.lastStep(5)}), QList<int>({3, 1}));

        // Clicking row 0 selects the undone rows 0 and 1 for redo, covering steps 5 and 4.
        const HistoryChoice newest = HistoryChoice::clicked(lines, 0);
        QCOMPARE(newest.rows, (QList<int>{0, 1}));
        QVERIFY(!newest.undo);
        QCOMPARE(QList<int>({newest.firstStep(5), newest.lastStep(5)}), QList<int>({5, 4}));

        // When every line is undone, the first choice is row 1, the oldest undone step, for redo.
        const HistoryChoice allUndone = HistoryChoice::initial(lines.mid(0, 2));
        QCOMPARE(allUndone.rows, QList<int>{1});
        QVERIFY(!allUndone.undo);
    }

    // Random edits; undoing every step gives back the first sketch and
    // redoing every step the last one.
    void randomEditsRoundTrip_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 7u, 42u, 99u, 2024u, 4711u, 31337u, 65535u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    void randomEditsRoundTrip()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        // bounded's upper limit is exclusive, so points fall in x 10..279 and y 10..349.
        const auto at = [&] { return QStringLiteral("%1,%2").arg(random.bounded(10, 280)).arg(random.bounded(10, 350)); };
        const QStringList before = sketch();
        static const QStringList lineTools{"loop", "pass", "dribbel", "screen", "shot", "poly"};
        static const QStringList symbols{"Circle", "Triangle", "Ball", "Goal", "Pylon"};
        for (int step = 0; step < 120; ++step) {
            switch (random.bounded(8)) {
            case 0:
            case 1: {
                QString script = QStringLiteral("tool %1; click %2").arg(lineTools.at(random.bounded(lineTools.size())), at());
                // One to three further corners. Each is a move then a click at the same point, and
                // "tool none" at the end drops any run left unfinished, such as a two-corner
                // polygon.
                for (int corner = random.bounded(1, 4); corner > 0; --corner) {
                    const QString next = at();
                    script += QStringLiteral("; move %1; click %1").arg(next);
                }
                run(script + QStringLiteral("; right 0,0; tool none"));
                break;
            }
            case 2:
                // The symbol number is in 1..13.
                run(QStringLiteral("drop %1 %2 %3").arg(symbols.at(random.bounded(symbols.size()))).arg(random.bounded(1, 14)).arg(at()));
                break;
            case 3: {
                const QString from = at();
                // The click comes first so that the drag acts on whatever the click selected.
                run(QStringLiteral("click %1; drag %1 %2").arg(from, at()));
                break;
            }
            case 4:
                run(QStringLiteral("click %1; key Delete").arg(at()));
                break;
            case 5: {
                // Grab a vertex of whatever is selected, if the pointer is on one.
                const QString from = at();
                run(QStringLiteral("click %1; hover %1; drag %1 %2").arg(from, at()));
                break;
            }
            case 6:
                // Select all and delete one time in six; otherwise a marquee followed by Right.
                run(random.bounded(6) == 0 ? QStringLiteral("selectall; key Delete")
                                           : QStringLiteral("shiftdrag %1 %2; key Right").arg(at(), at()));
                break;
            default:
                run(random.bounded(2) ? QStringLiteral("undo") : QStringLiteral("redo"));
                break;
            }
            // Runs must stay whole through every random delete, drag, undo and redo, not just at
            // the end.
            checkRuns();
        }
        // Steps undone at the end stay undone when everything is redone.
        const QStringList after = sketch();
        const auto undone = [this] {
            const QList<int> numbers = redoNumbers();
            return QSet<int>(numbers.cbegin(), numbers.cend()).size();
        };
        // pending counts the distinct steps left undone by the edits. After undoing everything,
        // redo stops once that many are undone again, so the sketch must then equal the one left
        // by the edits.
        const qsizetype pending = undone();
        while (h->editor.hasUndoSteps())
            run("undo");
        QCOMPARE(sketch(), before);
        while (undone() > pending)
            run("redo");
        QCOMPARE(sketch(), after);
        checkRuns();
    }
};

QTEST_MAIN(TestSketchEditor)
#include "tst_sketcheditor.moc"
