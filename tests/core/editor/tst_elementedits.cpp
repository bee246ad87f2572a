#include "editorharness.h"
#include "editor/areadialogmodel.h"
#include "editor/linedialogmodel.h"
#include "editor/playerdialogmodel.h"
#include "model/color.h"

#include <QTest>

namespace {

constexpr int OffenseBlue = rgb(0, 0, 200);
constexpr int Green = rgb(0, 200, 0);

} // namespace

// A right click on the sketch edits the nearest object in its property
// dialog: what OK writes to the object (a line's whole run), the one undo
// step it records, and that Cancel writes nothing.
class TestElementEdits : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorHarness> h;

    int add(const QString &type, QPoint from, QPoint to = {}, int graphicnr = 0, int color = 0)
    {
        PartFields part;
        part.Type = type;
        part.Graphicnr = graphicnr;
        part.x1 = qint16(from.x());
        part.y1 = qint16(from.y());
        part.x2 = qint16(to.x());
        part.y2 = qint16(to.y());
        part.color = color;
        part.thickness = 1;
        part.color2 = -1;
        return h->session.data.addpart(h->drawing(), part);
    }

    void rightClick(QPoint at)
    {
        h->editor.press(Qt::RightButton, Qt::NoModifier, at);
        h->editor.release(Qt::RightButton, Qt::NoModifier, at);
    }

    // "type color" for every part but the court, in storage order.
    QStringList rows() const
    {
        QStringList shown;
        for (const PartRow &part : std::as_const(h->session.tables.parts)) {
            if (part.Drawingnr == h->drawing() && part.Type != u"Court")
                shown << QStringLiteral("%1 %2").arg(part.Type).arg(part.color);
        }
        return shown;
    }

    QStringList history() const
    {
        QStringList steps;
        int last = 0;
        for (const UndoRow &row : std::as_const(h->session.tables.undo)) {
            if (row.Undonr != last) {
                steps << row.Command;
                last = row.Undonr;
            }
        }
        return steps;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<EditorHarness>();
        h->session.data.addparam(QStringLiteral("Offense"), QStringLiteral("0"), true, OffenseBlue);
        h->session.data.addparam(QStringLiteral("Defense"), QStringLiteral("0"), true, White);
    }
    void cleanup() { h.reset(); }

    // A pass of three segments beside a pass of two. A click near the
    // middle segment opens the dialog on the run's last row; a shot in green
    // chosen there reaches every row of the run and nothing else.
    void lineChangesReachTheWholeRun()
    {
        add("pass", {0, 200}, {50, 200});
        add("ppass", {50, 200}, {100, 200});
        add("pass", {10, 10}, {60, 10});
        add("pass", {60, 10}, {60, 60});
        add("ppass", {60, 60}, {110, 60});
        h->host.elementEdit = [this](ElementDialog dialog, PartFields &element) {
            if (dialog != ElementDialog::Line)
                return false;
            LineDialogModel model(h->session.data, element);
            model.setKindPosition(5);
            model.setColor(Green);
            model.setThickness(3);
            element = model.element();
            return true;
        };
        rightClick({62, 35});
        QCOMPARE(h->host.opened.size(), 1);
        QCOMPARE(h->host.opened[0].element.Type, QStringLiteral("ppass"));
        QCOMPARE(h->host.opened[0].element.x1, qint16(60));
        QCOMPARE(h->host.opened[0].element.y1, qint16(60));
        const QString green = QString::number(Green);
        QCOMPARE(rows(), (QStringList{"pass 0", "ppass 0", "shot " + green, "shot " + green, "pshot " + green}));
        QCOMPARE(history(), QStringList{"Change line"});
        QVERIFY(h->session.PlayModified);
        // Every row keeps its place; the earlier rows take the thickness too.
        const QList<PartRow> &parts = h->session.tables.parts;
        QCOMPARE(parts.at(parts.size() - 2).thickness, 3);
        QCOMPARE(QPoint(parts.at(parts.size() - 2).x2, parts.at(parts.size() - 2).y2), QPoint(60, 60));
        QCOMPARE(QPoint(parts.last().x2, parts.last().y2), QPoint(110, 60));

        h->editor.undo();
        QCOMPARE(rows(), (QStringList{"pass 0", "ppass 0", "pass 0", "pass 0", "ppass 0"}));
    }

    // What leaving the dialog writes, for a number-1 player stored in the
    // side colour (0): Cancel nothing at all, OK his colour as the dialog
    // showed it (red for a goalkeeper) even without an edit.
    void playerWrittenOnlyOnOk_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("Cancel") << false << 1 << 0 << QStringList{};
        QTest::newRow("OK goalkeeper") << true << 1 << Red << QStringList{"Change player"};
        QTest::newRow("OK field player") << true << 4 << OffenseBlue << QStringList{"Change player"};
    }
    void playerWrittenOnlyOnOk()
    {
        QFETCH(bool, ok);
        QFETCH(int, number);
        add("Circle", {100, 100}, {0, 100}, number);
        h->host.elementEdit = [this, ok](ElementDialog, PartFields &element) {
            element = PlayerDialogModel(h->session.data, element).element();
            return ok;
        };
        rightClick({110, 110});
        QCOMPARE(h->host.opened.size(), 1);
        QCOMPARE(h->host.opened[0].dialog, ElementDialog::Player);
        QTEST(h->session.tables.parts.last().color, "stored");
        QTEST(history(), "steps");
        QCOMPARE(h->session.PlayModified, ok);
    }

    // OK on a line that nothing changed records no step.
    void unchangedLineRecordsNothing()
    {
        add("pass", {10, 10}, {60, 10});
        add("ppass", {60, 10}, {60, 60}, 0, Green);
        h->host.elementEdit = [this](ElementDialog, PartFields &element) {
            element = LineDialogModel(h->session.data, element).element();
            return true;
        };
        rightClick({60, 30});
        QCOMPARE(h->host.opened.size(), 1);
        // The earlier row had no colour of its own: it takes the run's.
        QCOMPARE(rows(), (QStringList{"pass " + QString::number(Green), "ppass " + QString::number(Green)}));
        QCOMPARE(history(), QStringList{"Change line"});
        h->host.opened.clear();
        rightClick({60, 30});
        QCOMPARE(h->host.opened.size(), 1);
        QCOMPARE(history(), QStringList{"Change line"});
    }

    void areaDialogGetsTheDrawing()
    {
        add("ellipse", {40, 40}, {120, 100});
        h->host.elementEdit = [this](ElementDialog dialog, PartFields &element) {
            AreaDialogModel model(h->session.data, element);
            model.setBorder(true);
            model.setBorderWidth(3);
            element = model.element();
            return dialog == ElementDialog::Area;
        };
        rightClick({80, 70});
        QCOMPARE(h->host.opened.size(), 1);
        QCOMPARE(h->host.opened[0].drawing, h->drawing());
        const PartRow &stored = h->session.tables.parts.last();
        QCOMPARE(stored.color, rgb(108, 108, 108));
        QCOMPARE(stored.color2, 1);
        QCOMPARE(stored.extra3, QStringLiteral("3"));
        QCOMPARE(history(), QStringList{"Change ellipse"});
    }

    // A text goes to the text dialog: emptied it is deleted as one step,
    // changed it keeps its place, cancelled nothing happens.
    void textRightClick_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("emptied") << QStringList{""} << QStringList{} << QStringList{"Delete text"};
        QTest::newRow("changed") << QStringList{"New"} << QStringList{"Text New"} << QStringList{"Change text"};
        QTest::newRow("cancelled") << QStringList{} << QStringList{"Text Old"} << QStringList{};
    }
    void textRightClick()
    {
        PartFields text;
        text.Type = QStringLiteral("Text");
        text.x1 = 100;
        text.y1 = 100;
        text.tekst = QStringLiteral("Old");
        text.fontname = QStringLiteral("Arial");
        text.thickness = 10;
        text.color2 = -1;
        h->session.data.addpart(h->drawing(), text);
        QFETCH(QStringList, answers);
        h->host.texts = answers;
        rightClick({104, 104});
        QStringList left;
        for (const PartRow &part : std::as_const(h->session.tables.parts)) {
            if (part.Drawingnr == h->drawing() && part.Type == u"Text")
                left << part.Type + u' ' + part.tekst;
        }
        QTEST(left, "left");
        QTEST(history(), "steps");
        QVERIFY(h->host.opened.isEmpty());
        if (!answers.isEmpty()) {
            h->editor.undo();
            QCOMPARE(h->session.tables.parts.last().tekst, QStringLiteral("Old"));
        }
    }

    void nothingNearOpensNothing()
    {
        add("Circle", {0, 0}, {0, 100}, 3);
        rightClick({288, 360});
        QVERIFY(h->host.opened.isEmpty());
        QVERIFY(history().isEmpty());
    }

    // A selection is released before the dialog opens.
    void selectionIsReleased()
    {
        add("Circle", {100, 100}, {0, 100}, 3);
        add("Ball", {200, 200}, {0, 100});
        h->editor.selectAll();
        QVERIFY(h->editor.objectsSelected());
        rightClick({110, 110});
        QVERIFY(!h->editor.objectsSelected());
        for (const PartRow &part : std::as_const(h->session.tables.parts))
            QCOMPARE(part.Selected, 0);
        QVERIFY(h->editor.overlay().marks.isEmpty());
    }
};

QTEST_MAIN(TestElementEdits)
#include "tst_elementedits.moc"
