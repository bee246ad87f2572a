/*
 * Tests the player, line, area, polygon and text dialogs that a right click on the main window's
 * sketch opens. Each test adds parts through the harness session, then right-clicks the sketch
 * with rightClick, which works the modal dialog from inside its event loop. Afterwards it checks
 * the last part row, the undo steps that history() reads from the undo table, and the help topics
 * recorded. Most tests then press Ctrl+Z through undo() to see the change reversed. init builds a
 * fresh session, window and sketch for every test, and cleanup tears them down.
 */
#include "browsercontroller.h"
#include "colorpickers.h"
#include "drawingpage.h"
#include "editorharness.h"
#include "mainwindow.h"
#include "model/color.h"
#include "recordinghelp.h"
#include "sketchview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Looks a widget up by object name; the warning names any widget that is missing, so the test
// output shows which one it was.
template <typename W>
W *child(QWidget *window, const char *name)
{
    W *found = window->findChild<W *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// QTest clicks the middle of the button when no position is given.
void click(QWidget *window, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton);
}

// A check box is clicked on its box: a box stretched by its layout does not
// take clicks right of its text.
void tick(QWidget *window, const char *name)
{
    auto *box = child<QCheckBox>(window, name);
    // For a box 20 pixels high this clicks at (6, 10), inside the indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Replaces what is typed into a number field.
void type(QSpinBox *box, const QString &text)
{
    box->setFocus();
    // Selecting first makes the keys replace the value: with 100 shown, typing "130" gives 130,
    // not 100130.
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

// The player, line and area dialogs opened by a right click on the sketch
// of the main window, worked with the mouse and keys offscreen.
class TestElementDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorHarness> h;
    // Records the help topics the dialogs ask for, which the tests compare with help->topics.
    std::unique_ptr<RecordingHelp> help;
    std::unique_ptr<MainWindow> window;
    SketchView *view = nullptr;
    // Title of the dialog that the last rightClick worked, cleared at each call.
    QString caption;

    // Adds one sketch part through the session data and returns what addpart returns; textDialog
    // uses that value as the part's Partnr. Coordinates are cut to qint16, and `to` defaults to
    // (0, 0). Player tests pass `to` as (0, 100), so y2 starts at 100, the zoom the player tests
    // read back.
    int add(const QString &type, QPoint from, QPoint to = {}, int graphicnr = 0)
    {
        PartFields part;
        part.Type = type;
        part.Graphicnr = graphicnr;
        part.x1 = qint16(from.x());
        part.y1 = qint16(from.y());
        part.x2 = qint16(to.x());
        part.y2 = qint16(to.y());
        part.thickness = 1;
        part.color2 = -1;
        return h->session.data.addpart(h->drawing(), part);
    }

    // Right-clicks the sketch and works the dialog that opens.
    void rightClick(QPoint at, std::function<void(QDialog *)> work)
    {
        caption.clear();
        bool worked = false;
        // The zero-delay timer is set before the click because the click does not return until the
        // modal dialog closes. The timer therefore fires inside the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A failing QVERIFY here returns only from the lambda, so `worked` stays false and the
            // check after the click fails the test.
            QVERIFY(dialog);
            caption = dialog->windowTitle();
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            work(dialog);
            worked = true;
            // Rejects a dialog the work left open so that its exec returns and the click can
            // finish.
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(view, Qt::RightButton, {}, at);
        // Fails when no modal dialog was worked, for instance when the right click hit nothing.
        QVERIFY(worked);
    }

    // Ctrl+Z on the sketch, once the main window is active again.
    void undo()
    {
        // The dialog held activation; the key goes to the sketch only once the main window is
        // active again.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    }

    const PartRow &last() const { return h->session.tables.parts.last(); }

    // Lists one command per undo step. Consecutive rows with the same Undonr belong to one step,
    // so rows numbered 1, 1, 2 give two entries.
    QStringList history() const
    {
        QStringList steps;
        int number = 0;
        for (const UndoRow &row : std::as_const(h->session.tables.undo)) {
            if (row.Undonr != number)
                steps << row.Command;
            number = row.Undonr;
        }
        return steps;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<EditorHarness>();
        // Two side settings, Offense blue and Defense white; playerDialog expects the blue one as
        // the changed player's colour.
        h->session.data.addparam(QStringLiteral("Offense"), QStringLiteral("0"), true, rgb(0, 0, 200));
        h->session.data.addparam(QStringLiteral("Defense"), QStringLiteral("0"), true, White);
        help = std::make_unique<RecordingHelp>();
        window = std::make_unique<MainWindow>(h->session, *help, h->browser);
        window->browserView().fillSelectors();
        window->show();
        // Shows the Edit Drawing page so that the sketch view can take clicks.
        window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(int(MainPage::EditDrawing));
        view = window->findChild<SketchView *>(QStringLiteral("Image2"));
        QVERIFY(view);
    }

    void cleanup()
    {
        // The window is destroyed first because it was built on the session and help that are
        // reset after it.
        window.reset();
        help.reset();
        h.reset();
    }

    // Zoom typed, a label typed, the player turned by pressing below the
    // preview's centre: OK writes all of it as one step.
    void playerDialog()
    {
        // A player part with graphic number 5 and a starting zoom of 100 held in y2.
        add("Circle", {100, 100}, {0, 100}, 5);
        h->session.tables.parts.last().arrow = 2;
        rightClick({110, 110}, [](QDialog *dialog) {
            QVERIFY(!child<QWidget>(dialog, "Label3")->isHidden());
            QCOMPARE(child<QLineEdit>(dialog, "Edit1")->text(), QStringLiteral("5"));
            type(child<QSpinBox>(dialog, "Edit2"), QStringLiteral("130"));
            QLineEdit *number = child<QLineEdit>(dialog, "Edit1");
            number->setFocus();
            number->selectAll();
            // The field refuses '-', so typing "A-" leaves "A".
            QTest::keyClicks(number, QStringLiteral("A-"));
            QCOMPARE(number->text(), QStringLiteral("A"));
            // A click at (80, 150) on the preview, below its centre, turns the player to 180.
            QTest::mouseClick(child<QLabel>(dialog, "Image1"), Qt::LeftButton, {}, QPoint(80, 150));
            QCOMPARE(child<QSpinBox>(dialog, "Edit3")->value(), 180);
            click(dialog, "BitBtn2");
        });
        QCOMPARE(caption, QStringLiteral("Edit player"));
        QCOMPARE(last().y2, qint16(130));
        QCOMPARE(last().tekst, QStringLiteral("A"));
        QCOMPARE(last().rotation, 180);
        QCOMPARE(last().color, rgb(0, 0, 200));
        QCOMPARE(history(), QStringList{"Change player"});
        QVERIFY(h->session.PlayModified);

        undo();
        QCOMPARE(last().y2, qint16(100));
        QCOMPARE(last().tekst, QString());
        QCOMPARE(last().color, 0);
    }

    // A number still being typed when OK is pressed is taken, held in range.
    void playerNumberTypedIsHeldOnOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<int>("zoom");
        // Zoom is held between 50 and 150: 3 becomes 50 and 400 becomes 150. With "7.5", the point
        // is dropped and 75 is kept. An emptied field leaves the starting 100.
        QTest::newRow("below the range, OK") << "3" << false << 50;
        QTest::newRow("below the range, Enter") << "3" << true << 50;
        QTest::newRow("above the range") << "400" << false << 150;
        QTest::newRow("in range") << "77" << true << 77;
        QTest::newRow("a point is no digit") << "7.5" << false << 75;
        QTest::newRow("emptied") << "" << false << 100;
    }
    void playerNumberTypedIsHeldOnOk()
    {
        // Both parts get a zoom of 100; the click at (210, 210) lands on the Coach, whose number
        // field is hidden.
        add("Goal", {100, 100}, {0, 100});
        add("Coach", {200, 200}, {0, 100});
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        rightClick({210, 210}, [&](QDialog *dialog) {
            QVERIFY(child<QLineEdit>(dialog, "Edit1")->isHidden());
            QSpinBox *zoom = child<QSpinBox>(dialog, "Edit2");
            type(zoom, typed);
            if (typed.isEmpty())
                QTest::keyClick(zoom, Qt::Key_Backspace);
            if (enter)
                QTest::keyClick(zoom, Qt::Key_Return);
            else
                click(dialog, "BitBtn2");
        });
        QTEST(int(last().y2), "zoom");
    }

    // Cancel writes nothing, not even the side colour the dialog showed.
    void playerCancelWritesNothing()
    {
        add("Circle", {100, 100}, {0, 100}, 1);
        rightClick({110, 110}, [](QDialog *dialog) {
            // F1 records the "editplayer" topic, then Reset and Cancel are pressed; only the help
            // topic may remain.
            QTest::keyClick(dialog, Qt::Key_F1);
            click(dialog, "BitBtn10"); // Reset
            click(dialog, "BitBtn8");
        });
        QCOMPARE(last().color, 0);
        QVERIFY(history().isEmpty());
        QVERIFY(!h->session.PlayModified);
        QCOMPARE(help->topics, QStringList{"editplayer"});
    }

    // The kind stepped from pass to shot and thickness 3 reach the run.
    void lineDialog()
    {
        // Three joined segments form one run; the click at (62, 35) lands on the middle one, yet
        // the test expects all three to change.
        add("pass", {10, 10}, {60, 10});
        add("pass", {60, 10}, {60, 60});
        add("ppass", {60, 60}, {110, 60});
        rightClick({62, 35}, [](QDialog *dialog) {
            QWidget *kinds = child<QWidget>(dialog, "UpDown1");
            // Three steps up the kind list take pass to shot, and ppass to pshot.
            for (int k = 0; k < 3; ++k)
                QTest::mouseClick(child<QAbstractButton>(kinds, "UpArrow"), Qt::LeftButton);
            click(dialog, "RadioButton3");
            tick(dialog, "CheckBox2"); // curved
            click(dialog, "BitBtn11");
            click(dialog, "BitBtn2");
        });
        QCOMPARE(caption, QStringLiteral("Edit line"));
        QStringList kinds;
        for (const PartRow &part : std::as_const(h->session.tables.parts)) {
            // The harness sketch holds a court part, which is left out of the comparison.
            if (part.Type != u"Court")
                kinds << QStringLiteral("%1 %2 %3").arg(part.Type).arg(part.thickness).arg(part.rotation);
        }
        QCOMPARE(kinds, (QStringList{"shot 3 1", "shot 3 1", "pshot 3 1"}));
        QCOMPARE(history(), QStringList{"Change line"});
        QCOMPARE(help->topics, QStringList{"editline"});

        undo();
        kinds.clear();
        for (const PartRow &part : std::as_const(h->session.tables.parts)) {
            if (part.Type != u"Court")
                kinds << QStringLiteral("%1 %2 %3").arg(part.Type).arg(part.thickness).arg(part.rotation);
        }
        QCOMPARE(kinds, (QStringList{"pass 1 0", "pass 1 0", "ppass 1 0"}));
    }

    // "More Colors" opens the colour dialog on the line's colour; the colour
    // chosen there joins the swatch grid and reaches the run.
    void lineColorFromMoreColors()
    {
        add("pass", {10, 10}, {60, 10});
        add("ppass", {60, 10}, {60, 60});
        h->session.tables.parts.last().color = rgb(0, 0, 255);
        QColor started;
        rightClick({60, 30}, [&](QDialog *dialog) {
            // A second zero-delay timer, because BitBtn3 opens the colour dialog modally in turn
            // and blocks until it closes.
            QTimer::singleShot(0, this, [&] {
                auto *colors = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
                QVERIFY(colors);
                QCOMPARE(colors->objectName(), QStringLiteral("moreColors"));
                started = colors->currentColor();
                colors->setCurrentColor(QColor(0, 255, 0));
                colors->accept();
            });
            click(dialog, "BitBtn3");
            const QStringList swatches = child<SwatchGridWidget>(dialog, "Image4")->colors();
            // The swatch grid lists its colours as decimal numbers of the rgb value.
            QVERIFY(swatches.contains(QString::number(rgb(0, 255, 0))));
            click(dialog, "BitBtn2");
        });
        QCOMPARE(started, QColor(0, 0, 255));
        for (const PartRow &part : std::as_const(h->session.tables.parts)) {
            if (part.Type != u"Court")
                QCOMPARE(part.color, rgb(0, 255, 0));
        }
    }

    // With "Lock" ticked one track bar moves all three; the border switched
    // on with width 2.
    void areaDialog()
    {
        add("ellipse", {40, 40}, {120, 100});
        rightClick({80, 70}, [](QDialog *dialog) {
            // Lock starts ticked and the border button starts disabled.
            QVERIFY(child<QCheckBox>(dialog, "CheckBox4")->isChecked());
            QVERIFY(!child<QWidget>(dialog, "BitBtn1")->isEnabled());
            // With Lock ticked, setting the first bar to 20 also moves TrackBar3 to 20.
            child<QSlider>(dialog, "TrackBar1")->setValue(20);
            QCOMPARE(child<QSlider>(dialog, "TrackBar3")->value(), 20);
            tick(dialog, "CheckBox5");
            QVERIFY(child<QWidget>(dialog, "BitBtn1")->isEnabled());
            // The border width chosen here is stored as "2" in extra3.
            click(dialog, "RadioButton2");
            click(dialog, "BitBtn2");
        });
        QCOMPARE(caption, QStringLiteral("Edit ellipse"));
        QCOMPARE(last().color, rgb(148, 148, 148));
        QCOMPARE(last().color2, 1);
        QCOMPARE(last().extra3, QStringLiteral("2"));
        QCOMPARE(history(), QStringList{"Change ellipse"});

        undo();
        QCOMPARE(last().color, 0);
        QCOMPARE(last().color2, -1);
    }

    // "Solid" shows the fill controls; a swatch picked is the fill.
    void polygonDialog()
    {
        // Three corners of one polygon, with the last marked "ppoly"; the click at (90, 67) lies
        // inside the triangle.
        for (const QPoint corner : {QPoint(40, 40), QPoint(140, 40), QPoint(90, 120)})
            add(corner == QPoint(90, 120) ? "ppoly" : "poly", corner, corner);
        // While transparent is 1 the dialog shows the track bar instead of the swatch grid.
        h->session.tables.parts.last().transparent = 1; // tinted
        rightClick({90, 67}, [](QDialog *dialog) {
            QWidget *grid = child<QWidget>(dialog, "Image4");
            QVERIFY(!grid->isVisible());
            QVERIFY(child<QWidget>(dialog, "TrackBar1")->isVisible());
            tick(dialog, "SolidCheckBox");
            QVERIFY(grid->isVisible());
            QVERIFY(!child<QWidget>(dialog, "TrackBar1")->isVisible());
            // A click at (10, 10) picks the grid's first swatch, whose value must reach extra4 as
            // a number.
            QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::keyClick(dialog, Qt::Key_F1);
            click(dialog, "BitBtn2");
        });
        QCOMPARE(caption, QStringLiteral("Edit polygon"));
        QCOMPARE(last().transparent, 0);
        bool number = false;
        last().extra4.toInt(&number);
        QVERIFY(number);
        QCOMPARE(help->topics, QStringList{"editpolygon"});
    }
    // A right click on a sketch text opens the text dialog over it: a new
    // wording is one "Change" step, an emptied text is deleted.
    void textDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("step");
        QTest::newRow("new wording") << "Swim out" << "Change text";
        QTest::newRow("emptied") << "" << "Delete text";
    }

    void textDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, step);
        // A text part needs its wording, font and other fields set by hand, since add fills only
        // position and kind.
        const int partnr = add("Text", {60, 60});
        PartRow &text = h->session.tables.parts.last();
        text.tekst = QStringLiteral("Drive");
        text.fontname = QStringLiteral("Arial");
        text.thickness = 10;
        text.transparent = 1;
        text.extra3 = QStringLiteral("1");
        rightClick({70, 65}, [&](QDialog *dialog) {
            auto *memo = child<QPlainTextEdit>(dialog, "Memo1");
            QCOMPARE(memo->toPlainText(), QStringLiteral("Drive"));
            memo->setPlainText(typed);
            click(dialog, "BitBtn1");
        });
        QCOMPARE(caption, QStringLiteral("Edit text"));
        QCOMPARE(history(), QStringList{step});
        // The part is looked up by Partnr rather than with last(), because the emptied case
        // deletes it.
        const auto found = std::find_if(h->session.tables.parts.cbegin(), h->session.tables.parts.cend(),
                                        [&](const PartRow &part) { return part.Partnr == partnr; });
        if (typed.isEmpty()) {
            QVERIFY(found == h->session.tables.parts.cend());
        } else {
            QVERIFY(found != h->session.tables.parts.cend());
            QCOMPARE(found->tekst, typed);
            QCOMPARE(found->fontname, QStringLiteral("Arial"));
        }
        // Undo brings back "Drive", whether the step changed the text or deleted it.
        undo();
        QCOMPARE(last().tekst, QStringLiteral("Drive"));
    }
};

QTEST_MAIN(TestElementDialogs)
#include "tst_elementdialogs.moc"
