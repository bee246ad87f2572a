// The three colour dialogs of the Options menu, opened from the main
// window offscreen.
#include "browsercontroller.h"
#include "desktopparts.h"
#include "drawingpage.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "model/color.h"
#include "model/parttypes.h"
#include "playfixture.h"
#include "pressablepicture.h"
#include "symbolpalette.h"
#include "colorpickers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTabWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Water is the Court colour and Navy the Border colour that Program sets; both serve as the
// colours tested in the dialogs.
constexpr int Water = rgb(24, 173, 247);
constexpr int Navy = rgb(0, 0, 112);

// A press on a picture of the dialog at a point of it.
void press(QWidget *window, const char *name, QPoint point)
{
    // The point is relative to the named child widget.
    QTest::mouseClick(child<QWidget>(window, name), Qt::LeftButton, {}, point);
}

// Presses the swatch of the grid that shows the colour; false when none does.
bool pressSwatch(QWidget *window, int color)
{
    // The grid stores colours as decimal strings, hence QString::number. Only the first 36 entries
    // (6 rows of 6) are pressed. Entry k is pressed 10 pixels into its 27-pixel cell, so k = 8
    // (column 2, row 1) gives the point (64, 37).
    auto *grid = child<SwatchGridWidget>(window, "swatches");
    const qsizetype k = grid->colors().indexOf(QString::number(color));
    if (k < 0 || k >= 36)
        return false;
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(27 * int(k % 6) + 10, 27 * int(k / 6) + 10));
    return true;
}

// Presses the first swatch whose colour is not among those taken, and
// returns that colour.
int pressFreeSwatch(QWidget *window, const QList<int> &taken)
{
    // Takes the first colour not in taken. If its swatch lies beyond the first 36 entries, or no
    // colour is free, the result is -1.
    const QStringList colors = child<SwatchGridWidget>(window, "swatches")->colors();
    for (const QString &entry : colors) {
        if (!taken.contains(entry.toInt()))
            return pressSwatch(window, entry.toInt()) ? entry.toInt() : -1;
    }
    return -1;
}

} // namespace

class TestColorDialogs : public QObject {
    Q_OBJECT

    // The program around the dialogs: a playbook of one play of two
    // sequences, courts 3 and 0, on the Edit Drawing page, with palettes of
    // six players of each kind the test needs.
    struct Program : DesktopParts {
        std::unique_ptr<MainWindow> window;

        explicit Program(const QString &folder)
        {
            // Four kinds of six numbers each: 24 white 39 × 33 pictures.
            for (const char *kind : {"Circle", "Ochair", "Triangle", "Dcircle"}) {
                for (int n = 1; n <= 6; ++n) {
                    GraphRow row;
                    row.Type = QLatin1String(kind);
                    row.Graphicnr = n;
                    row.Graphic = QImage(39, 33, QImage::Format_RGB32);
                    row.Graphic.fill(Qt::white);
                    session.tables.graphics.append(row);
                }
            }
            // A kind with gaps in its numbers.
            for (const int n : {1, 3, 5}) {
                GraphRow row;
                row.Type = QStringLiteral("Dchair");
                row.Graphicnr = n;
                session.tables.graphics.append(row);
            }
            session.data.setparam(QStringLiteral("Border"), {}, true, Navy);
            session.data.setparam(QStringLiteral("Court"), {}, true, Water);
            session.data.setparam(QStringLiteral("Threepoi"), {}, true, White);
            session.data.setparam(QStringLiteral("Bucket"), {}, true, rgb(248, 248, 210));
            session.data.setparam(QStringLiteral("Offense"), QStringLiteral("0"), true, White);
            session.data.setparam(QStringLiteral("Defense"), QStringLiteral("1"), true, rgb(102, 102, 255));
            session.data.courtDefaults = {Navy, Water, White, rgb(248, 248, 210)};
            // The graphics and colour settings are in place before the playbook opens and the
            // window is built on them.
            openPlaybook(folder);
            window = std::make_unique<MainWindow>(session, help, browser);
            window->drawingPage().preparePalettes();
            window->browserView().fillSelectors();
            // Sequence 1 gets a court with Graphicnr 3, sequence 2 one with 0. courtColor checks
            // that a sequence-only change touches only the first.
            for (const int s : {1, 2}) {
                PartFields court;
                court.Type = PartType::Court;
                court.Graphicnr = s == 1 ? 3 : 0;
                session.data.addpart(session.data.getdrawingnr(s), court);
            }
            // Adding the courts marks the play modified. Clearing the flag lets courtColor see
            // that Cancel leaves it false and OK sets it.
            session.PlayModified = false;
            window->show();
            window->showPage(MainPage::EditDrawing);
        }

        void trigger(const char *item)
        {
            // The menu is never opened, so aboutToShow is emitted to update the actions before
            // they are checked.
            Q_EMIT child<QMenu>(window.get(), "Options1")->aboutToShow();
            QAction *action = child<QAction>(window.get(), item);
            QVERIFY(action->isEnabled());
            QVERIFY(action->isVisible());
            action->trigger();
        }
        // Returns the first court-type part in the sequence's drawing, or a default PartFields
        // when there is none.
        PartFields court(int sequence) const
        {
            const int drawing = session.data.getdrawingnr(sequence);
            for (const PartRow &part : session.tables.parts) {
                if (part.Drawingnr == drawing && isCourt(part.Type))
                    return part;
            }
            return {};
        }
    };

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Program> program;

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        PlayFixture play;
        play.category = QStringLiteral("Attack");
        play.name = QStringLiteral("Drive");
        play.sequences = 2;
        play.partsPerSequence = 0;
        QVERIFY(writeFile(dir->path() + QStringLiteral("/data/Attack/Drive.dat"), play.bytes()));
        // The slash is needed because the folder is used as a prefix for file paths.
        program = std::make_unique<Program>(dir->path() + u'/');
        QCOMPARE(program->session.loadedName, QStringLiteral("Drive"));
    }
    void cleanup()
    {
        // The program goes first, so nothing still uses the folder when the directory is removed.
        program.reset();
        dir.reset();
    }

    void defaultColors();
    void changeSymbols();
    void courtColor();
};

// The water's new colour reaches the setting with OK, and not with Cancel.
void TestColorDialogs::defaultColors()
{
    Program &p = *program;
    int chosen = -1;
    // The callback is set up before the trigger that opens the dialog. Its checks run while the
    // dialog is open, and the checks after trigger see what it left behind.
    whenModal([&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit default colors"));
        // The element field starts on the border; pressing (90, 150) on the court preview picks
        // the water.
        QCOMPARE(child<QLineEdit>(dialog, "element")->text(), QStringLiteral(" Border"));
        press(dialog, "courtPreview", QPoint(90, 150));
        QCOMPARE(child<QLineEdit>(dialog, "element")->text(), QStringLiteral(" Water"));
        // The border's colour is refused for the water.
        QVERIFY(pressSwatch(dialog, Navy));
        // After Navy is refused, the water in the preview keeps its old colour.
        QCOMPARE(fromQRgb(child<PressablePicture>(dialog, "courtPreview")->picture().pixel(90, 150)), Water);
        // Avoiding all four court colours means the swatch pressed cannot be refused.
        chosen = pressFreeSwatch(dialog, {Navy, Water, White, rgb(248, 248, 210)});
        const QImage preview = child<PressablePicture>(dialog, "courtPreview")->picture();
        QCOMPARE(fromQRgb(preview.pixel(90, 150)), chosen);
        QTest::keyClick(dialog, Qt::Key_F1);
        click(dialog, "ok");
    });
    p.trigger("DefaultColors1");
    QVERIFY(chosen >= 0);
    QCOMPARE(p.session.data.getparam(QStringLiteral("Court")).number, chosen);
    // F1 requests the topic once; OK records no topic.
    QCOMPARE(p.help.topics, QStringList{"Changecourtcolors"});

    // The Players tab names the side pressed; Cancel forgets it all.
    whenModal([&](QDialog *dialog) {
        press(dialog, "courtPreview", QPoint(90, 150));
        // A water colour is picked on the court tab, and the Cancel below must undo it.
        QVERIFY(pressFreeSwatch(dialog, {chosen, Navy, White, rgb(248, 248, 210)}) >= 0);
        child<QTabWidget>(dialog, "tabs")->setCurrentIndex(1);
        QCOMPARE(child<QLineEdit>(dialog, "element")->text(), QStringLiteral(" Offense"));
        // (58, 141) on the players preview picks the defense side.
        press(dialog, "playersPreview", QPoint(58, 141));
        QCOMPARE(child<QLineEdit>(dialog, "element")->text(), QStringLiteral(" Defense"));
        QVERIFY(pressSwatch(dialog, Navy));
        click(dialog, "help");
        click(dialog, "cancel");
    });
    p.trigger("DefaultColors1");
    QCOMPARE(p.session.data.getparam(QStringLiteral("Court")).number, chosen);
    QCOMPARE(p.session.data.getparam(QStringLiteral("Defense")).number, rgb(102, 102, 255));
    // Help on the Players tab asks for the players topic, after the court topic from the first
    // dialog.
    QCOMPARE(p.help.topics, (QStringList{"Changecourtcolors", "Changedefaultplayercolors"}));
}

// The offense palette on player 5 offers chair 5 once the chairs are chosen.
void TestColorDialogs::changeSymbols()
{
    Program &p = *program;
    auto *offense = child<SymbolPalette>(p.window.get(), "Palette2");
    // After first, four steps land on the fifth Circle row, number 5.
    offense->first();
    offense->step(4);
    QCOMPARE(offense->current()->Type, QStringLiteral("Circle"));
    QCOMPARE(offense->current()->Graphicnr, 5);
    auto *defense = child<SymbolPalette>(p.window.get(), "Palette3");
    // Two steps bring the defense palette to number 3.
    defense->step(2);
    QCOMPARE(defense->current()->Graphicnr, 3);

    whenModal([](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Change player symbols"));
        // Style 0 for offense and style 1 for defense match the Offense "0" and Defense "1"
        // settings.
        QVERIFY(child<QRadioButton>(dialog, "offenseStyle0")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "defenseStyle1")->isChecked());
        // Pressing the picture of style 3 checks its radio button and unchecks the previous one.
        press(dialog, "offensePicture3", QPoint(20, 15));
        QVERIFY(child<QRadioButton>(dialog, "offenseStyle3")->isChecked());
        QVERIFY(!child<QRadioButton>(dialog, "offenseStyle0")->isChecked());
        click(dialog, "defenseStyle4");
        QTest::keyClick(dialog, Qt::Key_F1);
        click(dialog, "ok");
    });
    p.trigger("ChangeSymbols1");
    // OK stores the offense style as the text "3"; offense style 3 turns out as Ochair and defense
    // style 4 as Dchair.
    QCOMPARE(p.session.data.getparam(QStringLiteral("Offense")).text, QStringLiteral("3"));
    QCOMPARE(offense->current()->Type, QStringLiteral("Ochair"));
    QCOMPARE(offense->current()->Graphicnr, 5);
    // The defense chairs are 1, 3 and 5: the palette finds number 3, not the third row.
    QCOMPARE(defense->current()->Type, QStringLiteral("Dchair"));
    QCOMPARE(defense->current()->Graphicnr, 3);
    QCOMPARE(p.help.topics, QStringList{"appearanceplayers"});

    // Cancel keeps the style.
    whenModal([](QDialog *dialog) {
        // Defaults puts the dialog back on style 0, which Cancel then throws away.
        click(dialog, "defaults");
        QVERIFY(child<QRadioButton>(dialog, "offenseStyle0")->isChecked());
        click(dialog, "cancel");
    });
    p.trigger("ChangeSymbols1");
    QCOMPARE(p.session.data.getparam(QStringLiteral("Offense")).text, QStringLiteral("3"));
    QCOMPARE(offense->current()->Type, QStringLiteral("Ochair"));
}

// A new water colour for the sequence shown, as one undo step; Cancel
// leaves the play alone.
void TestColorDialogs::courtColor()
{
    Program &p = *program;
    whenModal([](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Court color"));
        // The dialog opens with the whole play as its scope and black-and-white players off.
        QVERIFY(child<QRadioButton>(dialog, "wholePlay")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "blackAndWhitePlayers")->isChecked());
        press(dialog, "preview", QPoint(90, 150));
        QCOMPARE(child<QLineEdit>(dialog, "element")->text(), QStringLiteral(" Water"));
        child<QCheckBox>(dialog, "blackAndWhitePlayers")->click();
        // Black-and-white players disables the element field and the more-colours button.
        QVERIFY(!child<QLineEdit>(dialog, "element")->isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "moreColorsButton")->isEnabled());
        click(dialog, "cancel");
    });
    p.trigger("CourtColor1");
    // After Cancel, the court's Graphicnr is unchanged and the play is not marked modified.
    QCOMPARE(p.court(1).Graphicnr, 3);
    QVERIFY(!p.session.PlayModified);

    int chosen = -1;
    whenModal([&](QDialog *dialog) {
        // The scope is narrowed to the sequence shown, then the water is picked.
        click(dialog, "sequenceOnly");
        press(dialog, "preview", QPoint(90, 150));
        chosen = pressFreeSwatch(dialog, {Navy, Water, White, rgb(248, 248, 210)});
        QCOMPARE(fromQRgb(child<PressablePicture>(dialog, "preview")->picture().pixel(90, 150)), chosen);
        click(dialog, "help");
        click(dialog, "ok");
    });
    p.trigger("CourtColor1");
    // The new water colour is stored in the court part's rotation field. Its Graphicnr stays 3,
    // and sequence 2's court is untouched.
    QCOMPARE(p.court(1).rotation, chosen);
    QCOMPARE(p.court(1).Graphicnr, 3);
    QCOMPARE(p.court(2).Graphicnr, 0);
    QVERIFY(p.session.PlayModified);
    QVERIFY(p.window->drawingPage().editor().hasUndoSteps());
    QCOMPARE(p.help.topics, QStringList{"courtcolor"});
    // One step, which Undo takes back.
    p.window->drawingPage().editor().undo();
    // The rotation returns to 0, and no undo step is left, so the change was a single step.
    QCOMPARE(p.court(1).rotation, 0);
    QVERIFY(!p.window->drawingPage().editor().hasUndoSteps());

    // The scope chosen stays for the next time.
    whenModal([](QDialog *dialog) {
        // The dialog opens with sequenceOnly checked, the scope chosen last time.
        QVERIFY(child<QRadioButton>(dialog, "sequenceOnly")->isChecked());
        click(dialog, "cancel");
    });
    p.trigger("CourtColor1");
}

QTEST_MAIN(TestColorDialogs)
#include "tst_colordialogs.moc"
