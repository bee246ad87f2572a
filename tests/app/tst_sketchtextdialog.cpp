/*
 * Exercises the sketch text dialog inside a real main window built over an EditorHarness: placing
 * a new text with the Text tool, what a second new text takes over from the first, editing an
 * existing part through SketchTextModel, the Default and Reset buttons, the 255-character limit
 * and the colour choosers. init stores font settings in the session data before the window is
 * made, switches to the drawing page and finds the sketch view; cleanup destroys window, help and
 * harness in that order. Modal dialogs are driven by whenModal, armed before the click that opens
 * them, with the checks running inside the dialog. Tests over an existing part show it in a
 * SketchTextModel, run the dialog, then read the result back with ok into a copy of the part.
 */
#include "browsercontroller.h"
#include "colorpickers.h"
#include "drawingpage.h"
#include "editor/sketchtextmodel.h"
#include "editorharness.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "model/color.h"
#include "recordinghelp.h"
#include "sketchtextdialog.h"
#include "sketchview.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

QPlainTextEdit *memoOf(QDialog *dialog)
{
    // Every test reads and types the text through this field, found by its object name Memo1.
    return child<QPlainTextEdit>(dialog, "Memo1");
}

// The colour a widget's palette shows for role.
int shown(QWidget *widget, QPalette::ColorRole role)
{
    // Passed through fromQRgb so it compares with the values rgb() gives, such as White or rgb(0,
    // 0, 160).
    return fromQRgb(widget->palette().color(role).rgb());
}

} // namespace

// The sketch text dialog: placing a text with the Text tool, the values a
// second new text starts from, and the dialog over a text of the sketch.
class TestSketchTextDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorHarness> h;
    // Records the help topics asked for; editsATextOfTheSketch checks them.
    std::unique_ptr<RecordingHelp> help;
    std::unique_ptr<MainWindow> window;
    // The sketch widget Image2 that receives the placing clicks; it belongs to window and is
    // looked up again after each init.
    SketchView *view = nullptr;

    // Every Text part of the harness's current drawing, in table order; tests use the count to see
    // whether the dialog added a part.
    QList<PartRow> texts() const
    {
        QList<PartRow> found;
        // std::as_const keeps the range-for from detaching the Qt container.
        for (const PartRow &part : std::as_const(h->session.tables.parts)) {
            if (part.Drawingnr == h->drawing() && part.Type == u"Text")
                found.append(part);
        }
        return found;
    }

    // Clicks the Text tool and the sketch; work runs in the dialog.
    void placeText(QPoint at, std::function<void(QDialog *)> work)
    {
        // SpeedButton3 selects the Text tool, as the next line confirms.
        click(window.get(), "SpeedButton3");
        QCOMPARE(window->drawingPage().editor().tool(), SketchEditor::Tool::Text);
        // Armed before the click because the dialog opens modally inside mouseClick, and the work
        // has to run while it is open.
        whenModal(std::move(work));
        // at is in view coordinates; the placed part's x1 and y1 come out equal to it, 50 and 60
        // in placesANewText.
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<EditorHarness>();
        DataModule &data = h->session.data;
        // A first new text starts from these settings: placesANewText expects Fsize 13 to show as
        // 14, Fitalic to show ToolButton2 checked and Fcolor as the memo's text colour.
        data.setparam(QStringLiteral("Fname1"), QStringLiteral("Liberation Serif"), false, 0);
        data.setparam(QStringLiteral("Fsize"), QString(), false, 13);
        data.setparam(QStringLiteral("Fitalic"), QString(), true, 0);
        data.setparam(QStringLiteral("Fcolor"), QString(), false, rgb(0, 0, 160));
        help = std::make_unique<RecordingHelp>();
        window = std::make_unique<MainWindow>(h->session, *help, h->browser);
        window->browserView().fillSelectors();
        window->show();
        // Switches to the EditDrawing page so the sketch view is shown before it is looked up and
        // clicked.
        child<QTabWidget>(window.get(), "PageControl1")->setCurrentIndex(int(MainPage::EditDrawing));
        view = child<SketchView>(window.get(), "Image2");
    }

    void cleanup()
    {
        // Destroyed in reverse order of creation, window first, since it was built over help and
        // the harness's session.
        window.reset();
        help.reset();
        h.reset();
    }

    void placesANewText();
    void secondNewTextStartsFromTheFirst_data();
    void secondNewTextStartsFromTheFirst();
    void editsATextOfTheSketch();
    void defaultAndReset();
    void textIsLimitedTo255Characters();
    void moreColors_data();
    void moreColors();
};

void TestSketchTextDialog::placesANewText()
{
    // Filled inside the dialog work and compared with extra4 after the dialog closes.
    int picked = -1;
    placeText({50, 60}, [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit text"));
        // The first new text starts with the settings' font; 13 is not a
        // size the list offers.
        QCOMPARE(child<QComboBox>(dialog, "ComboBox1")->currentText(), QStringLiteral("Liberation Serif"));
        QCOMPARE(child<QComboBox>(dialog, "ComboBox2")->currentText(), QStringLiteral("14"));
        // Checked because Fitalic is set in init.
        QVERIFY(child<QToolButton>(dialog, "ToolButton2")->isChecked());
        // No box and no frame at first: the swatch grid and BitBtn5 stay disabled until
        // SolidCheckBox and CheckBox5 are ticked.
        QVERIFY(!child<QCheckBox>(dialog, "SolidCheckBox")->isChecked());
        QVERIFY(!child<SwatchGridWidget>(dialog, "Image4")->isEnabled());
        QVERIFY(!child<QCheckBox>(dialog, "CheckBox5")->isChecked());
        QVERIFY(!child<QPushButton>(dialog, "BitBtn5")->isEnabled());
        // BitBtn1 is the default button, yet Return in the memo adds lines instead of closing the
        // dialog.
        QVERIFY(child<QPushButton>(dialog, "BitBtn1")->isDefault());
        QPlainTextEdit *memo = memoOf(dialog);
        QCOMPARE(dialog->focusWidget(), memo);
        QCOMPARE(shown(memo, QPalette::Base), White);
        QCOMPARE(shown(memo, QPalette::Text), rgb(0, 0, 160));

        // The trailing spaces and the two line breaks are trimmed away on OK: the stored text is
        // just Hello.
        QTest::keyClicks(memo, QStringLiteral("Hello  "));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_Return);
        QVERIFY(dialog->isVisible()); // Enter makes lines in the text
        // ToolButton1 is ticked on top of the checked ToolButton2, giving arrow 1 + 2 below.
        click(dialog, "ToolButton1");
        click(dialog, "SolidCheckBox");
        auto *grid = child<SwatchGridWidget>(dialog, "Image4");
        QVERIFY(grid->isEnabled());
        // The first colour the grid offers; the click at (10, 10) is expected to pick it as the
        // memo's background.
        picked = grid->colors().first().toInt();
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(shown(memo, QPalette::Base), picked);
        click(dialog, "CheckBox5");
        QVERIFY(child<QPushButton>(dialog, "BitBtn5")->isEnabled());
        click(dialog, "BitBtn1");
    });

    QCOMPARE(texts().size(), 1);
    const PartRow text = texts().first();
    QCOMPARE(text.x1, 50);
    QCOMPARE(text.y1, 60);
    QCOMPARE(text.tekst, QStringLiteral("Hello"));
    QCOMPARE(text.fontname, QStringLiteral("Liberation Serif"));
    QCOMPARE(text.thickness, 14);
    // One bit per style button, as the tests over existing parts show: ToolButton1 is 1,
    // ToolButton2 is 2 and ToolButton3 is 4.
    QCOMPARE(text.arrow, 1 + 2);
    QCOMPARE(text.color, rgb(0, 0, 160));
    QCOMPARE(text.color2, 1); // a frame ticked on without a colour is black, kept as 1
    // transparent 0 goes with SolidCheckBox ticked; unticking the box gives 1, as in
    // editsATextOfTheSketch.
    QCOMPARE(text.transparent, 0);
    // extra3 "1" goes with the frame box CheckBox5 ticked, and extra4 holds the background colour
    // as a decimal string.
    QCOMPARE(text.extra3, QStringLiteral("1"));
    QCOMPARE(text.extra4, QString::number(picked));
    QCOMPARE(text.level, 2000);
    // Placing a text marks the play modified, releases the Text tool and leaves an undo step.
    QVERIFY(h->session.PlayModified);
    QVERIFY(!child<QToolButton>(window.get(), "SpeedButton3")->isChecked());
    QVERIFY(window->drawingPage().editor().hasUndoSteps());
}

void TestSketchTextDialog::secondNewTextStartsFromTheFirst_data()
{
    QTest::addColumn<QString>("leave"); // how the second dialog is left
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    // An emptied text counts as no text, so OK adds nothing, just as Cancel and Escape do.
    QTest::newRow("OK with the text emptied") << "Empty";
}

void TestSketchTextDialog::secondNewTextStartsFromTheFirst()
{
    QFETCH(QString, leave);
    placeText({50, 60}, [](QDialog *dialog) {
        QTest::keyClicks(memoOf(dialog), QStringLiteral("First"));
        // The signal is emitted directly, as if 20 had been picked in the list.
        Q_EMIT child<QComboBox>(dialog, "ComboBox2")->textActivated(QStringLiteral("20"));
        click(dialog, "ToolButton2"); // italic off again
        click(dialog, "SolidCheckBox");
        click(dialog, "BitBtn1");
    });
    QCOMPARE(texts().size(), 1);
    // Cleared so the check at the end shows the second dialog changed nothing.
    h->session.PlayModified = false;

    placeText({120, 160}, [leave](QDialog *dialog) {
        // The text and font of the first, but neither its box nor a frame.
        QCOMPARE(memoOf(dialog)->toPlainText(), QStringLiteral("First"));
        QCOMPARE(child<QComboBox>(dialog, "ComboBox2")->currentText(), QStringLiteral("20"));
        QVERIFY(!child<QToolButton>(dialog, "ToolButton2")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "SolidCheckBox")->isChecked());
        QTest::keyClicks(memoOf(dialog), QStringLiteral("Second"));
        if (leave == u"Cancel") {
            click(dialog, "BitBtn2");
        } else if (leave == u"Escape") {
            QTest::keyClick(memoOf(dialog), Qt::Key_Escape);
        } else {
            memoOf(dialog)->clear();
            // Only spaces and a line break: counted as empty, so OK adds no part.
            QTest::keyClicks(memoOf(dialog), QStringLiteral("  "));
            QTest::keyClick(memoOf(dialog), Qt::Key_Return);
            click(dialog, "BitBtn1");
        }
    });
    // Still the single first part with its text; no row adds or changes a part.
    QCOMPARE(texts().size(), 1);
    QCOMPARE(texts().first().tekst, QStringLiteral("First"));
    QVERIFY(!h->session.PlayModified);
    QVERIFY(!child<QToolButton>(window.get(), "SpeedButton3")->isChecked());
}

// The dialog over a text of the sketch, as a right click on it opens it:
// the part's values shown, the edits handed back.
void TestSketchTextDialog::editsATextOfTheSketch()
{
    PartFields part;
    part.Type = QStringLiteral("Text");
    // The \r\n shows as \n in the memo and is written back as \r\n by ok.
    part.tekst = QStringLiteral("Two\r\nlines");
    // A font name that is not installed is still shown and kept as it is.
    part.fontname = QStringLiteral("Arial"); // not installed here: kept
    part.thickness = 16;
    // arrow 4 is the ToolButton3 bit, checked below.
    part.arrow = 4;
    part.color = rgb(200, 0, 0);
    part.color2 = rgb(0, 90, 0);
    part.transparent = 0;
    part.extra3 = QStringLiteral("1");
    part.extra4 = QString::number(rgb(255, 255, 160));

    SketchTextModel values(h->session.data);
    values.show(part);
    SketchTextDialog dialog(values, *help, window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(memoOf(&dialog)->toPlainText(), QStringLiteral("Two\nlines"));
    QCOMPARE(child<QComboBox>(&dialog, "ComboBox1")->currentText(), QStringLiteral("Arial"));
    QCOMPARE(child<QComboBox>(&dialog, "ComboBox2")->currentText(), QStringLiteral("16"));
    QVERIFY(child<QToolButton>(&dialog, "ToolButton3")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "SolidCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "CheckBox5")->isChecked());
    QCOMPARE(shown(memoOf(&dialog), QPalette::Base), rgb(255, 255, 160));
    // Panel1 shows the frame colour, color2.
    QCOMPARE(shown(child<QWidget>(&dialog, "Panel1"), QPalette::Window), rgb(0, 90, 0));
    // The swatches offer the text's own colours.
    QVERIFY(child<SwatchGridWidget>(&dialog, "Image4")->colors().contains(QString::number(rgb(0, 90, 0))));

    // No frame: the frame shows the text's background; on again, the colour is back.
    click(&dialog, "CheckBox5");
    QCOMPARE(shown(child<QWidget>(&dialog, "Panel1"), QPalette::Window), rgb(255, 255, 160));
    click(&dialog, "CheckBox5");
    QCOMPARE(shown(child<QWidget>(&dialog, "Panel1"), QPalette::Window), rgb(0, 90, 0));

    // BitBtn3 and F1 both ask help for the same topic.
    click(&dialog, "BitBtn3");
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(help->topics, (QStringList{"editsketchtext", "editsketchtext"}));

    QPlainTextEdit *memo = memoOf(&dialog);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" }"));
    // Unticking the box gives transparent 1 in the result.
    click(&dialog, "SolidCheckBox");
    click(&dialog, "BitBtn1");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // ok writes the dialog's values into a copy, so part keeps the originals to compare against.
    PartFields edited = part;
    values.ok(edited);
    QCOMPARE(edited.tekst, QStringLiteral("Two\r\nlines }"));
    QCOMPARE(edited.transparent, 1);
    QCOMPARE(edited.fontname, QStringLiteral("Arial"));
    QCOMPARE(edited.thickness, 16);
    QCOMPARE(edited.color2, rgb(0, 90, 0));
}

void TestSketchTextDialog::defaultAndReset()
{
    PartFields part;
    part.Type = QStringLiteral("Text");
    part.tekst = QStringLiteral("Kept");
    part.fontname = QStringLiteral("Liberation Mono");
    part.thickness = 10;
    part.arrow = 1;
    part.color2 = rgb(0, 90, 0);
    part.transparent = 0;
    part.extra4 = QString::number(rgb(255, 255, 160));

    SketchTextModel values(h->session.data);
    values.show(part);
    SketchTextDialog dialog(values, *help, window.get());
    dialog.show();
    auto *fonts = child<QComboBox>(&dialog, "ComboBox1");
    auto *sizes = child<QComboBox>(&dialog, "ComboBox2");

    // "Default": the settings' font, no box, no frame; the text stays.
    click(&dialog, "Bitbtn9");
    QCOMPARE(fonts->currentText(), QStringLiteral("Liberation Serif"));
    QCOMPARE(sizes->currentText(), QStringLiteral("14"));
    QVERIFY(child<QToolButton>(&dialog, "ToolButton2")->isChecked());
    QVERIFY(!child<QToolButton>(&dialog, "ToolButton1")->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, "SolidCheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, "CheckBox5")->isChecked());
    QCOMPARE(memoOf(&dialog)->toPlainText(), QStringLiteral("Kept"));

    // "Reset": the text's own font is back, box and frame stay as they are.
    click(&dialog, "SolidCheckBox");
    // A different size is picked first so Reset has something to restore.
    Q_EMIT sizes->textActivated(QStringLiteral("36"));
    // Reset brings back the part's name, size 10 and style bits (arrow 1, ToolButton1 only), but
    // leaves the box ticked just above and the frame off.
    click(&dialog, "BitBtn10");
    QCOMPARE(fonts->currentText(), QStringLiteral("Liberation Mono"));
    QCOMPARE(sizes->currentText(), QStringLiteral("10"));
    QVERIFY(child<QToolButton>(&dialog, "ToolButton1")->isChecked());
    QVERIFY(!child<QToolButton>(&dialog, "ToolButton2")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "SolidCheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, "CheckBox5")->isChecked());
    // Reset also updates the model's font, not just the widgets.
    QCOMPARE(values.font.name, QStringLiteral("Liberation Mono"));
    QCOMPARE(values.font.size, 10);

    // Choosing another font offers its sizes and keeps the size.
    Q_EMIT fonts->textActivated(QStringLiteral("Liberation Sans"));
    QCOMPARE(values.font.name, QStringLiteral("Liberation Sans"));
    QCOMPARE(sizes->currentText(), QStringLiteral("10"));
    QCOMPARE(child<QLabel>(&dialog, "FontLabel")->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(child<QLabel>(&dialog, "FontLabel")->font().pointSize(), 12);
}

void TestSketchTextDialog::textIsLimitedTo255Characters()
{
    PartFields part;
    part.Type = QStringLiteral("Text");
    // 250 characters leave room for five more.
    part.tekst = QString(250, u'a');
    part.fontname = QStringLiteral("Liberation Sans");
    SketchTextModel values(h->session.data);
    values.show(part);
    SketchTextDialog dialog(values, *help, window.get());
    dialog.show();
    QPlainTextEdit *memo = memoOf(&dialog);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("bcdefgh"));
    // Of bcdefgh only bcdef fits: 250 + 5 = 255.
    QCOMPARE(memo->toPlainText(), QString(250, u'a') + QStringLiteral("bcdef"));
    // A paste in front keeps what fits of it; the rest of the text stays.
    memo->moveCursor(QTextCursor::Start);
    // The text is already full, so none of XYZ fits and the text is unchanged.
    memo->insertPlainText(QStringLiteral("XYZ"));
    QCOMPARE(memo->toPlainText(), QString(250, u'a') + QStringLiteral("bcdef"));
    memo->moveCursor(QTextCursor::End);
    // Two backspaces leave 253; the line break counts as two, making 255, so zz is refused.
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Return); // a line break takes two
    QTest::keyClicks(memo, QStringLiteral("zz"));
    QCOMPARE(memo->toPlainText(), QString(250, u'a') + QStringLiteral("bcd\n"));
    click(&dialog, "BitBtn1");
    PartFields edited = part;
    values.ok(edited);
    // The trailing line break is dropped on OK, leaving 253 characters.
    QCOMPARE(edited.tekst, QString(250, u'a') + QStringLiteral("bcd"));
}

void TestSketchTextDialog::moreColors_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("extra4");
    QTest::addColumn<int>("start");   // the colour the chooser starts with
    QTest::addColumn<QString>("field"); // where the chosen colour goes

    // Button1 and Image1 both open the chooser for the text colour, starting from color.
    QTest::newRow("text colour") << "Button1" << "" << rgb(200, 0, 0) << "color";
    QTest::newRow("text colour swatch") << "Image1" << "" << rgb(200, 0, 0) << "color";
    QTest::newRow("background") << "BitBtn4" << QString::number(rgb(255, 255, 160)) << rgb(255, 255, 160)
                                << "extra4";
    // An extra4 that is not a number starts the chooser at rgb(128, 128, 128).
    QTest::newRow("background that is no number") << "BitBtn4" << "none" << rgb(128, 128, 128) << "extra4";
    QTest::newRow("frame") << "BitBtn5" << "" << rgb(0, 90, 0) << "color2";
    QTest::newRow("frame swatch") << "Image2" << "" << rgb(0, 90, 0) << "color2";
}

void TestSketchTextDialog::moreColors()
{
    QFETCH(QString, button);
    QFETCH(QString, extra4);
    QFETCH(int, start);
    QFETCH(QString, field);

    PartFields part;
    part.Type = QStringLiteral("Text");
    part.tekst = QStringLiteral("Colours");
    part.fontname = QStringLiteral("Liberation Sans");
    part.thickness = 10;
    part.color = rgb(200, 0, 0);
    part.color2 = rgb(0, 90, 0);
    part.transparent = 0;
    part.extra4 = extra4;
    SketchTextModel values(h->session.data);
    values.show(part);
    SketchTextDialog dialog(values, *help, window.get());
    dialog.show();

    const int chosen = rgb(12, 34, 56);
    // The dialog opened must be the colour chooser named moreColors, starting at the row's colour;
    // it is accepted with chosen.
    whenModal([&](QDialog *opened) {
        auto *chooser = qobject_cast<QColorDialog *>(opened);
        QVERIFY(chooser);
        QCOMPARE(chooser->objectName(), QStringLiteral("moreColors"));
        QCOMPARE(fromQRgb(chooser->currentColor().rgb()), start);
        chooser->setCurrentColor(QColor::fromRgb(toQRgb(chosen)));
        chooser->accept();
    });
    QWidget *pressed = child<QWidget>(&dialog, button.toLatin1().constData());
    // Clicked near the left edge, halfway down; the same point serves buttons and swatches.
    QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(6, pressed->height() / 2));

    PartFields edited = part;
    values.ok(edited);
    // Only the row's field should differ; comparing whole PartFields catches a change to any other
    // field.
    PartFields expected = part;
    if (field == u"color")
        expected.color = chosen;
    else if (field == u"color2")
        expected.color2 = chosen;
    else
        expected.extra4 = QString::number(chosen);
    QCOMPARE(edited, expected);
    // The swatches offer the chosen colour.
    QVERIFY(child<SwatchGridWidget>(&dialog, "Image4")->colors().contains(QString::number(chosen)));
}

QTEST_MAIN(TestSketchTextDialog)
#include "tst_sketchtextdialog.moc"
