/*
 * Checks the models behind the player, line and area edit dialogs against a small data module
 * holding four colour params. Each test builds a part record with part(), opens a model on it,
 * drives its setters and reads the record back through element(). Qt's data-driven tests pair each
 * _data slot with the slot of the same name, and the QTEST checks compare against the column of
 * that name in the current row. init runs before every test function, so each one starts with the
 * same params. Only the three preview tests draw, through a RenderContext made over the same data.
 */
#include "editor/areadialogmodel.h"
#include "editor/linedialogmodel.h"
#include "editor/playerdialogmodel.h"
#include "model/color.h"
#include "render/renderer.h"
#include "store/datamodule.h"

#include <QTest>

namespace {

// Side colour of the Offense param; player kinds of that side are expected to open in it when
// their own colour is 0.
constexpr int OffenseBlue = rgb(0, 0, 200);
// Side colour of the Defense param, used the same way for defending kinds.
constexpr int DefenseWhite = rgb(250, 250, 250);

// Builds a bare part record of the given kind and number. y2 is set to 100 because player models
// read y2 as the zoom, and 100 lies inside the 50 to 150 range that the zoom tests check.
PartFields part(const QString &type, int graphicnr = 0)
{
    PartFields fields;
    fields.Type = type;
    fields.Graphicnr = graphicnr;
    fields.y2 = 100;
    return fields;
}

} // namespace

// The models behind the player, line and area dialogs: what they open
// with, what each control writes into the element record, the clamps, and
// Default and Reset.
class TestElementDialogModels : public QObject {
    Q_OBJECT

    Tables tables;
    // Declared after tables, so C++ member order constructs tables first and data gets an already
    // built object.
    DataModule data{tables};

private Q_SLOTS:
    void init()
    {
        // Empties tables before the params are added again, so params added by one test function
        // do not pile up into the next.
        tables = {};
        data.addparam(QStringLiteral("Offense"), QStringLiteral("0"), true, OffenseBlue);
        data.addparam(QStringLiteral("Defense"), QStringLiteral("0"), true, DefenseWhite);
        // Court and Border get no text and false; the line preview test expects these two colours
        // as its background and frame.
        data.addparam(QStringLiteral("Court"), QString(), false, rgb(24, 173, 247));
        data.addparam(QStringLiteral("Border"), QString(), false, rgb(0, 0, 112));
    }

    void playerOpensWithSideColorAndZoomInRange_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("shownColor");
        QTest::addColumn<int>("shownZoom");
        // Each row gives the part's kind, number, colour and zoom, then the colour and zoom the
        // model should open with.
        QTest::newRow("offense side colour") << "Circle" << 5 << 0 << 100 << OffenseBlue << 100;
        QTest::newRow("any letter case") << "circle" << 5 << 0 << 100 << OffenseBlue << 100;
        QTest::newRow("defense side colour") << "Triangle" << 4 << 0 << 120 << DefenseWhite << 120;
        QTest::newRow("filled defense kind") << "Triangf" << 4 << 0 << 120 << DefenseWhite << 120;
        // Number 1 of a player kind opens in Red instead of the side colour, unless the part
        // already has a colour of its own.
        QTest::newRow("goalkeeper in red") << "Circle" << 1 << 0 << 100 << Red << 100;
        QTest::newRow("goalkeeper of a colour of his own") << "Circle" << 1 << rgb(1, 2, 3) << 100 << rgb(1, 2, 3) << 100;
        // Balls and markers are not tied to a side, so a colour of 0 stays 0.
        QTest::newRow("ball keeps its colour") << "Ball" << 0 << 0 << 100 << 0 << 100;
        QTest::newRow("marker keeps its colour") << "Ocross" << 3 << 0 << 100 << 0 << 100;
        // A zoom outside 50 to 150 opens as 100 and is not clamped to the nearer bound; 49 and 151
        // both give 100.
        QTest::newRow("zoom below 50") << "Coach" << 0 << 7 << 49 << 7 << 100;
        QTest::newRow("zoom above 150") << "Coach" << 0 << 7 << 151 << 7 << 100;
        QTest::newRow("zoom at the bounds") << "Coach" << 0 << 7 << 150 << 7 << 150;
    }
    void playerOpensWithSideColorAndZoomInRange()
    {
        QFETCH(QString, type);
        QFETCH(int, number);
        QFETCH(int, color);
        QFETCH(int, zoom);
        PartFields player = part(type, number);
        player.color = color;
        player.y2 = qint16(zoom);
        // The opening colour and zoom are read back at once, before any setter runs.
        PlayerDialogModel model(data, player);
        QTEST(model.element().color, "shownColor");
        QTEST(int(model.element().y2), "shownZoom");
        // Reset goes back to the values it opened with, not to the part.
        model.setColor(rgb(9, 9, 9));
        model.setZoom(60);
        // The row's expected values are checked again after reset, so reset must restore what the
        // model opened with rather than the raw part; for "zoom below 50" that is 100, not 49.
        model.reset();
        QTEST(model.element().color, "shownColor");
        QTEST(int(model.element().y2), "shownZoom");
    }

    void playerControlsFollowTheKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("arrow");
        // number, only number, zoom, rotation, facing arrow; rotation enabled
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("rotationEnabled");
        // Rotation is enabled for a player only while his facing arrow is on; arrow 2 turns it on,
        // arrow 0 leaves it off.
        QTest::newRow("player facing") << "Circle" << 2 << "NOZRF" << true;
        QTest::newRow("player not facing") << "Dsquare" << 0 << "NOZRF" << false;
        QTest::newRow("marker") << "Ncross" << 0 << "N.Z.." << false;
        QTest::newRow("coach") << "Coach" << 0 << "..Z.." << false;
        // A filled player kind shows only the zoom, unlike the plain Circle above.
        QTest::newRow("filled player") << "Circlef" << 0 << "..Z.." << false;
        QTest::newRow("chair") << "Dchair" << 0 << "..ZR." << true;
        QTest::newRow("pop") << "Opop" << 0 << "..ZR." << true;
        // A goal can only be turned.
        QTest::newRow("goal") << "Goal" << 0 << "...R." << true;
        QTest::newRow("ball") << "Ball" << 0 << "....." << false;
        QTest::newRow("rack") << "Rack" << 0 << "....." << false;
    }
    void playerControlsFollowTheKind()
    {
        QFETCH(QString, type);
        QFETCH(int, arrow);
        PartFields player = part(type, 3);
        player.arrow = arrow;
        const PlayerDialogModel model(data, player);
        const PlayerDialogModel::Controls c = model.controls();
        // The five flags go into one string so that a failing row shows every control at once.
        const QString shown = QString(c.number ? u'N' : u'.') + (c.onlyNumber ? u'O' : u'.') + (c.zoom ? u'Z' : u'.')
            + (c.rotation ? u'R' : u'.') + (c.facingArrow ? u'F' : u'.');
        QTEST(shown, "shown");
        QTEST(model.rotationEnabled(), "rotationEnabled");
    }

    void numberFieldSetsTheLabel_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shownAtOpening");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tekst");
        // A stored label of "A" is shown at opening, and typing the player's own number stores an
        // empty label, which stands for the number itself.
        QTest::newRow("own number") << 7 << "A" << "A" << "7" << "";
        // Emptying the field stores "##", the value that draws no label at all.
        QTest::newRow("emptied") << 7 << "" << "7" << "" << "##";
        QTest::newRow("a letter") << 7 << "" << "7" << "A" << "A";
        // A stored "##" shows as an empty field; typing 12 stores it as a label.
        QTest::newRow("nothing drawn") << 7 << "##" << "" << "12" << "12";
        // Number 20 opens with an empty field, and an empty field still stores "##".
        QTest::newRow("no number of its own") << 20 << "" << "" << "" << "##";
        // Typed text is cut to three characters; "ABCD" keeps "ABC".
        QTest::newRow("at most three characters") << 2 << "" << "2" << "ABCD" << "ABC";
        // '-' and '!' are dropped, so "a-b!" becomes "ab"; lower case is kept.
        QTest::newRow("characters it does not take") << 2 << "" << "2" << "a-b!" << "ab";
        QTest::newRow("signs it takes") << 2 << "" << "2" << "#./" << "#./";
    }
    void numberFieldSetsTheLabel()
    {
        QFETCH(int, number);
        QFETCH(QString, stored);
        PartFields player = part(QStringLiteral("Circle"), number);
        player.tekst = stored;
        PlayerDialogModel model(data, player);
        QTEST(model.numberText(), "shownAtOpening");
        QFETCH(QString, typed);
        model.setNumberText(typed);
        QTEST(model.element().tekst, "tekst");
    }

    void playerNumbersAreHeldInRange_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("heldRotation");
        QTest::addColumn<int>("heldZoom");
        QTest::newRow("inside") << 45 << 80 << 45 << 80;
        QTest::newRow("bounds") << 360 << 150 << 360 << 150;
        // Rotation is clamped to 0..360 and zoom to 50..150, so 999 is held at 360 and 400 at 150.
        QTest::newRow("above") << 999 << 400 << 360 << 150;
        // -5 becomes 0 and 3 becomes 50, the lower bounds.
        QTest::newRow("below") << -5 << 3 << 0 << 50;
    }
    void playerNumbersAreHeldInRange()
    {
        PlayerDialogModel model(data, part(QStringLiteral("Circle"), 3));
        QFETCH(int, rotation);
        QFETCH(int, zoom);
        model.setRotation(rotation);
        model.setZoom(zoom);
        QTEST(model.element().rotation, "heldRotation");
        QTEST(int(model.element().y2), "heldZoom");
    }

    void pointingAtThePreviewTurnsThePlayer_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("rotation");
        // Presses are taken from a centre at (80, 80) in the 160 by 160 preview, with 0 degrees
        // straight up and angles growing clockwise.
        QTest::newRow("straight above") << QPoint(80, 10) << 0;
        QTest::newRow("right") << QPoint(150, 80) << 90;
        QTest::newRow("straight below") << QPoint(80, 150) << 180;
        QTest::newRow("left") << QPoint(10, 80) << 270;
        QTest::newRow("upper left") << QPoint(30, 30) << 315;
        // (79, 0) lies just left of straight up, so the angle comes out just under 360 and is kept
        // as 359, not wrapped to 0.
        QTest::newRow("just left of above") << QPoint(79, 0) << 359;
        QTest::newRow("lower right") << QPoint(130, 130) << 135;
        // A press on the centre has no direction, so the rotation the part opened with stays.
        QTest::newRow("centre: no direction") << QPoint(80, 80) << 33;
    }
    void pointingAtThePreviewTurnsThePlayer()
    {
        PartFields player = part(QStringLiteral("Circle"), 3);
        // Arrow 2 turns the facing arrow on, which enables rotation and so lets pointAt act.
        player.arrow = 2;
        player.rotation = 33;
        PlayerDialogModel model(data, player);
        QFETCH(QPoint, press);
        model.pointAt(press);
        QTEST(model.element().rotation, "rotation");
        // Whatever the row, the stored rotation stays in 0..359 after a press.
        QVERIFY(model.element().rotation >= 0 && model.element().rotation < 360);
    }

    // Without its facing line a player keeps his rotation when the preview
    // is pressed; a ball has none at all.
    void pointingNeedsTheRotationControls()
    {
        // A Circle with no facing arrow has rotation shown but disabled, and a Ball has no
        // rotation control at all; pointAt must return false and leave 33 for both.
        for (const QString &type : {QStringLiteral("Circle"), QStringLiteral("Ball")}) {
            PartFields fields = part(type, 3);
            fields.rotation = 33;
            PlayerDialogModel model(data, fields);
            QVERIFY(!model.pointAt(QPoint(80, 150)));
            QCOMPARE(model.element().rotation, 33);
        }
    }

    void facingArrowComesBackAsItWas_data()
    {
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("afterTicking");
        // Arrow 3 is the facing line without a head and 2 the line with one; unticking writes 0
        // and ticking again restores whichever value the part had.
        QTest::newRow("without head") << 3 << 3;
        QTest::newRow("with head") << 2 << 2;
        // A part that opened with the arrow off gets 2 when the box is ticked.
        QTest::newRow("off") << 0 << 2;
    }
    void facingArrowComesBackAsItWas()
    {
        QFETCH(int, arrow);
        PartFields player = part(QStringLiteral("Circle"), 3);
        player.arrow = arrow;
        PlayerDialogModel model(data, player);
        model.setFacingArrow(false);
        QCOMPARE(model.element().arrow, 0);
        QVERIFY(!model.rotationEnabled());
        model.setFacingArrow(true);
        QTEST(model.element().arrow, "afterTicking");
        QVERIFY(model.rotationEnabled());
        // After Default the facing line comes back with its head.
        model.defaults();
        model.setFacingArrow(true);
        QCOMPARE(model.element().arrow, 2);
    }

    // Defaults reset the style fields and the label but keep the kind, the number and the level;
    // level 77 survives.
    void playerDefaults()
    {
        PartFields player = part(QStringLiteral("Dcircle"), 1);
        player.rotation = 90;
        player.thickness = 4;
        player.arrow = 3;
        player.y2 = 70;
        player.color = rgb(1, 2, 3);
        player.color2 = rgb(4, 5, 6);
        player.tekst = QStringLiteral("GK");
        player.transparent = 1;
        player.level = 77;
        PlayerDialogModel model(data, player);
        model.defaults();
        PartFields expected = player;
        expected.rotation = 0;
        expected.thickness = 0;
        expected.arrow = 0;
        expected.y2 = 100;
        expected.color = Red; // number 1 of a kind with a red goalkeeper
        // -1 in color2 means no number colour; the swatch test below drops it from the list.
        expected.color2 = -1;
        expected.tekst.clear();
        expected.transparent = 0;
        QCOMPARE(model.element(), expected);
        // With the label cleared the field shows the player's own number again.
        QCOMPARE(model.numberText(), QStringLiteral("1"));
    }

    void swatchListsCarryTheElementsColors_data()
    {
        // The dialog column picks the model: 0 player, 1 line, 2 area.
        QTest::addColumn<int>("dialog");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("color2");
        QTest::addColumn<QString>("extra4");
        QTest::addColumn<QStringList>("appended");
        const QString one = QString::number(rgb(1, 0, 0));
        const QString two = QString::number(rgb(2, 0, 0));
        const QString three = QString::number(rgb(3, 0, 0));
        QTest::newRow("player") << 0 << rgb(1, 0, 0) << rgb(2, 0, 0) << QString() << QStringList{one, two};
        // A negative color2 adds nothing to the swatch list.
        QTest::newRow("player without number colour") << 0 << rgb(1, 0, 0) << -1 << QString() << QStringList{one};
        QTest::newRow("line") << 1 << rgb(1, 0, 0) << rgb(2, 0, 0) << QString() << QStringList{one, two};
        // For an area, extra4 holds the fill colour as decimal text, and a readable value is
        // appended after both colours.
        QTest::newRow("area with fill") << 2 << rgb(1, 0, 0) << rgb(2, 0, 0) << QString::number(rgb(3, 0, 0))
                                        << QStringList{one, two, three};
        // color2 of -5 and an extra4 of "x" are both left out, so only the main colour is
        // appended.
        QTest::newRow("area fill no number") << 2 << rgb(1, 0, 0) << -5 << QStringLiteral("x") << QStringList{one};
    }
    void swatchListsCarryTheElementsColors()
    {
        QFETCH(int, dialog);
        QFETCH(int, color);
        QFETCH(int, color2);
        QFETCH(QString, extra4);
        QStringList base;
        // The data module's own list, the part every dialog's list must start with.
        data.getcolorlist(base, 2);
        // The row's dialog number picks a kind each model accepts.
        PartFields fields = part(QStringList{"Ball", "ppass", "ellipse"}.at(dialog));
        fields.color = color;
        fields.color2 = color2;
        fields.extra4 = extra4;
        // The models are held through ElementDialogModel, so colorList is called through that
        // shared type.
        std::unique_ptr<ElementDialogModel> model;
        if (dialog == 0)
            model = std::make_unique<PlayerDialogModel>(data, fields);
        else if (dialog == 1)
            model = std::make_unique<LineDialogModel>(data, fields);
        else
            model = std::make_unique<AreaDialogModel>(data, fields);
        const QStringList list = model->colorList();
        // The first entries must match the shared list exactly, in order, and the element's
        // colours follow them.
        QCOMPARE(list.first(base.size()), base);
        QTEST(list.mid(base.size()), "appended");
    }

    void lineKindSteps_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("stepped");
        // Line kinds sit in a fixed order, position 1 for ploop up to 7 for pback; a step of 1 or
        // -1 moves to the next kind in that order.
        QTest::newRow("pass up") << "ppass" << 2 << 1 << "pdribbel";
        QTest::newRow("pass down") << "ppass" << 2 << -1 << "ploop";
        // Stepping below the first kind keeps it, and stepping above pshot keeps pshot.
        QTest::newRow("swim down stays") << "ploop" << 1 << -1 << "ploop";
        QTest::newRow("shot up stays") << "pshot" << 5 << 1 << "pshot";
        // pscreen at 4 steps up to pshot, and pfast and pback also reach pshot or pscreen, so the
        // kinds met in stepping are not simply positions 1 to 7 in a row.
        QTest::newRow("screen up") << "pscreen" << 4 << 1 << "pshot";
        QTest::newRow("fast line down") << "pfast" << 6 << -1 << "pscreen";
        QTest::newRow("back line up") << "pback" << 7 << 1 << "pshot";
        // "pass" shares position 2 with "ppass" and steps to the same kind.
        QTest::newRow("segment row") << "pass" << 2 << 1 << "pdribbel";
    }
    void lineKindSteps()
    {
        QFETCH(QString, type);
        QFETCH(int, step);
        LineDialogModel model(data, part(type));
        QTEST(model.kindPosition(), "position");
        model.stepKind(step);
        QTEST(model.element().Type, "stepped");
    }

    void lineControlsWriteTheirFields()
    {
        PartFields line = part(QStringLiteral("ppass"));
        line.thickness = 0;
        line.arrow = 1;
        LineDialogModel model(data, line);
        // A stored thickness of 0 opens as 1, the lowest width the control offers.
        QCOMPARE(model.element().thickness, 1); // 0 opens as 1
        // The arrow box reads the field inverted: arrow 1 shows unticked, and ticking writes 0.
        QVERIFY(!model.arrow());
        model.setArrow(true);
        QCOMPARE(model.element().arrow, 0);
        model.setCurved(true);
        // Curving a line is stored as rotation 1.
        QCOMPARE(model.element().rotation, 1);
        // Thickness is clamped to 1..5: 3 stays, 0 becomes 1 and 9 becomes 5.
        for (const auto &[width, held] : {std::pair{3, 3}, {0, 1}, {9, 5}}) {
            model.setThickness(width);
            QCOMPARE(model.element().thickness, held);
        }
        model.setColor(rgb(5, 6, 7));
        // Reset restores the opened values, so thickness returns to 1, not to the 0 the part had.
        model.reset();
        QCOMPARE(model.element().thickness, 1);
        QCOMPARE(model.element().arrow, 1);
        QCOMPARE(model.element().rotation, 0);

        line.color = rgb(5, 6, 7);
        line.color2 = 9;
        line.tekst = QStringLiteral("x");
        line.thickness = 4;
        line.arrow = 1;
        line.rotation = 1;
        LineDialogModel other(data, line);
        // Unlike reset, defaults rewrite colour to 0, color2 to -1, clear the label and set
        // thickness 1, arrow 0 and rotation 0 while keeping the kind.
        other.defaults();
        PartFields expected = line;
        expected.rotation = 0;
        expected.thickness = 1;
        expected.arrow = 0;
        expected.color = 0;
        expected.color2 = -1;
        expected.tekst.clear();
        QCOMPARE(other.element(), expected);
    }

    void linePreviewShowsTheKind()
    {
        // An empty string is passed as the context's second argument; the checks below rely only
        // on the Court and Border params.
        RenderContext context(data, QString());
        QImage pictures[2];
        for (const int kind : {0, 1}) {
            PartFields line = part(kind ? QStringLiteral("pshot") : QStringLiteral("ppass"));
            line.thickness = 2;
            line.color = rgb(255, 0, 0);
            pictures[kind] = LineDialogModel(data, line).preview(context);
            // The line preview is 152 by 49 pixels whatever the kind.
            QCOMPARE(pictures[kind].size(), QSize(152, 49));
            // The renderer's pixel is compared with the alpha byte forced to 0xff, so the expected
            // value is an opaque colour; the corner shows the Border param.
            QCOMPARE(pictures[kind].pixel(0, 0), toQRgb(rgb(0, 0, 112)) | 0xff000000);
            // Above the drawn line the preview shows the Court param colour.
            QCOMPARE(pictures[kind].pixel(76, 5), toQRgb(rgb(24, 173, 247)) | 0xff000000);
            int red = 0;
            for (int x = 0; x < 152; ++x) {
                for (int y = 0; y < 49; ++y)
                    red += pictures[kind].pixel(x, y) == (toQRgb(rgb(255, 0, 0)) | 0xff000000);
            }
            // More than 40 pure red pixels proves the line was drawn in the element's colour; the
            // count is printed if the check fails.
            QVERIFY2(red > 40, qPrintable(QString::number(red)));
        }
        // Different kinds must give different pictures, so the preview follows the kind and not
        // just the colour.
        QVERIFY(pictures[0] != pictures[1]);
    }

    void areaTrackBars_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("color");
        // A track position p gives channel value 128 + p; with the lock on every channel moves
        // together, so red to 20 makes all three 148.
        QTest::newRow("locked red to 20") << true << 0 << 20 << rgb(148, 148, 148);
        QTest::newRow("locked blue to -50") << true << 2 << -50 << rgb(78, 78, 78);
        // Unlocked, only green moves to 128 + 20 = 148; red and blue keep 108.
        QTest::newRow("unlocked green to 20") << false << 1 << 20 << rgb(108, 148, 108);
        // Positions are held at 50, so 90 gives 128 + 50 = 178.
        QTest::newRow("held at 50") << false << 0 << 90 << rgb(178, 108, 108);
    }
    void areaTrackBars()
    {
        AreaDialogModel model(data, part(QStringLiteral("ellipse")));
        // Colour 0 opens as 108 grey, which the red track shows at 108 - 128 = -20.
        QCOMPARE(model.element().color, rgb(108, 108, 108)); // 0 opens as the default tint
        QCOMPARE(model.track(AreaDialogModel::RedChannel), -20);
        QFETCH(bool, lock);
        QFETCH(int, channel);
        QFETCH(int, position);
        model.setLocked(lock);
        model.setTrack(AreaDialogModel::Channel(channel), position);
        QTEST(model.element().color, "color");
    }

    // A tint far from grey shows at the ends of the bars; moving one bar
    // takes the others as they are shown.
    void areaTrackBarsOfAStrongTint()
    {
        PartFields area = part(QStringLiteral("ppoly"));
        area.color = rgb(255, 0, 128);
        AreaDialogModel model(data, area);
        // 255 - 128 = 127 and 0 - 128 = -128 lie past the bar ends and show as 50 and -50; blue
        // 128 shows as 0.
        QCOMPARE(model.track(AreaDialogModel::RedChannel), 50);
        QCOMPARE(model.track(AreaDialogModel::GreenChannel), -50);
        QCOMPARE(model.track(AreaDialogModel::BlueChannel), 0);
        model.setLocked(false);
        model.setTrack(AreaDialogModel::BlueChannel, 10);
        // Moving blue to 10 gives 138, and red and green are rebuilt from the shown 50 and -50 as
        // 178 and 78, not from the stored 255 and 0.
        QCOMPARE(model.element().color, rgb(178, 78, 138));
    }

    // Unticking a channel removes it: red, green and blue are switched in
    // thickness, rotation and arrow.
    void areaChannelSwitches_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<int>>("switches");
        QTest::newRow("red") << 0 << QList<int>{1, 0, 0};
        QTest::newRow("green") << 1 << QList<int>{0, 1, 0};
        QTest::newRow("blue") << 2 << QList<int>{0, 0, 1};
    }
    void areaChannelSwitches()
    {
        QFETCH(int, channel);
        AreaDialogModel model(data, part(QStringLiteral("ellipse")));
        const auto which = AreaDialogModel::Channel(channel);
        model.setChannelKept(which, false);
        // A reference to the model's record, so the check after ticking the channel again sees the
        // updated fields.
        const PartFields &values = model.element();
        QTEST((QList<int>{values.thickness, values.rotation, values.arrow}), "switches");
        for (int c = 0; c < 3; ++c)
            QCOMPARE(model.channelKept(AreaDialogModel::Channel(c)), c != channel);
        model.setChannelKept(which, true);
        // Ticking the channel again writes 0 back into its switch.
        QCOMPARE((QList<int>{values.thickness, values.rotation, values.arrow}), (QList<int>{0, 0, 0}));
    }

    void areaBorderSwitchKeepsTheColor_data()
    {
        QTest::addColumn<int>("color2");
        QTest::addColumn<bool>("shownOn");
        QTest::addColumn<int>("off");
        QTest::addColumn<int>("onAgain");
        // A negative color2 means the border is off; switching off writes the negated colour, and
        // switching on makes it positive again.
        QTest::newRow("border 255") << 255 << true << -255 << 255;
        // -1 opens as off and switching on gives 1, not 0.
        QTest::newRow("no border yet") << -1 << false << -1 << 1;
        QTest::newRow("switched off") << -255 << false << -255 << 255;
        // Black, 0, cannot be told apart from its negation, so switching off writes -1 and
        // switching on then gives 1.
        QTest::newRow("black") << 0 << true << -1 << 1;
    }
    void areaBorderSwitchKeepsTheColor()
    {
        QFETCH(int, color2);
        PartFields area = part(QStringLiteral("ellipse"));
        area.color2 = color2;
        AreaDialogModel model(data, area);
        QTEST(model.border(), "shownOn");
        model.setBorder(false);
        QTEST(model.element().color2, "off");
        // While the border is off, picking a border colour must not change color2.
        model.setBorderColor(rgb(0, 255, 0)); // only while the border is on
        QTEST(model.element().color2, "off");
        model.setBorder(true);
        QTEST(model.element().color2, "onAgain");
    }

    void areaTextsReadAsNumbers_data()
    {
        QTest::addColumn<QString>("extra3");
        QTest::addColumn<QString>("extra4");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("fill");
        // extra3 is read as the border width and extra4 as the fill colour, both from decimal
        // text.
        QTest::newRow("numbers") << "3" << QString::number(rgb(1, 2, 3)) << 3 << rgb(1, 2, 3);
        // Text that does not read as a number opens as width 1 and 128 grey fill.
        QTest::newRow("no numbers") << "thin" << "none" << 1 << rgb(128, 128, 128);
        QTest::newRow("empty") << "" << "" << 1 << rgb(128, 128, 128);
        // "9" opens as width 0, and a fill of "0" reads as colour 0.
        QTest::newRow("width out of range") << "9" << "0" << 0 << 0;
    }
    void areaTextsReadAsNumbers()
    {
        PartFields area = part(QStringLiteral("ppoly"));
        QFETCH(QString, extra3);
        QFETCH(QString, extra4);
        area.extra3 = extra3;
        area.extra4 = extra4;
        AreaDialogModel model(data, area);
        QTEST(model.borderWidth(), "width");
        QTEST(model.fillColor(), "fill");
        // Nothing is rewritten until a value is picked.
        QCOMPARE(model.element().extra3, extra3);
        QCOMPARE(model.element().extra4, extra4);
        model.setBorderWidth(4);
        model.setFillColor(rgb(0, 0, 255));
        // Picking values writes them back as decimal text.
        QCOMPARE(model.element().extra3, QStringLiteral("4"));
        QCOMPARE(model.element().extra4, QString::number(rgb(0, 0, 255)));
    }

    void areaClearDefaultsAndCaption()
    {
        PartFields area = part(QStringLiteral("ellipse"));
        area.transparent = 0;
        area.thickness = area.rotation = area.arrow = 1;
        area.color = rgb(10, 20, 30);
        area.color2 = -255;
        area.extra3 = QStringLiteral("4");
        area.extra4 = QStringLiteral("255");
        area.level = 5;
        area.tekst = QStringLiteral("t");
        AreaDialogModel model(data, area);
        // The caption and help topic follow the kind: ellipse here, polygon for ppoly below.
        QCOMPARE(model.caption(), QStringLiteral("Edit ellipse"));
        QCOMPARE(model.helpTopic(), QStringLiteral("editellipse"));
        // Clear turns transparency on, zeroes the three channel switches, sets 128 grey and color2
        // 255, and leaves level, label, extra3 and extra4 as they were.
        model.clear();
        PartFields cleared = area;
        cleared.transparent = 1;
        cleared.thickness = cleared.rotation = cleared.arrow = 0;
        cleared.color = rgb(128, 128, 128);
        cleared.color2 = 255;
        QCOMPARE(model.element(), cleared);

        // Defaults also clear the label, set color2 -1, level 1000 and width "1", and give 108
        // grey; extra4 is kept.
        model.defaults();
        PartFields defaults = area;
        defaults.thickness = defaults.rotation = defaults.arrow = 0;
        defaults.color = rgb(108, 108, 108);
        defaults.tekst.clear();
        defaults.color2 = -1;
        defaults.level = 1000;
        defaults.transparent = 1;
        defaults.extra3 = QStringLiteral("1");
        QCOMPARE(model.element(), defaults);

        const AreaDialogModel polygon(data, part(QStringLiteral("ppoly")));
        QCOMPARE(polygon.caption(), QStringLiteral("Edit polygon"));
        QCOMPARE(polygon.helpTopic(), QStringLiteral("editpolygon"));
    }

    // The sample area lies on the court preview and shows the values: a
    // solid fill is seen in the middle of the sample.
    void areaPreviewShowsTheFill()
    {
        RenderContext context(data, QString());
        // The court colours are passed to the area preview directly; the first two match the
        // Border and Court params.
        const CourtColors court{rgb(0, 0, 112), rgb(24, 173, 247), rgb(248, 248, 210), rgb(255, 255, 255)};
        for (const QString &type : {QStringLiteral("ellipse"), QStringLiteral("ppoly")}) {
            PartFields area = part(type);
            // Transparency is turned off so the sample is drawn filled.
            area.transparent = 0;
            area.extra4 = QString::number(rgb(0, 200, 0));
            const QImage picture = AreaDialogModel(data, area).preview(context, court);
            QCOMPARE(picture.size(), QSize(193, 241));
            // The area preview is 193 by 241 pixels for both kinds, and its middle shows the fill
            // colour from extra4.
            QCOMPARE(picture.pixel(100, 115), toQRgb(rgb(0, 200, 0)) | 0xff000000);
        }
    }

    void playerPreviewDrawsTheSymbol()
    {
        RenderContext context(data, QString());
        PartFields player = part(QStringLiteral("Circle"), 5);
        // 240 grey is passed to the preview as its second argument.
        const QImage blue = PlayerDialogModel(data, player).preview(context, rgb(240, 240, 240));
        QCOMPARE(blue.size(), QSize(160, 160));
        QCOMPARE(blue.pixel(10, 80), toQRgb(rgb(0, 0, 255)) | 0xff000000);  // the blue disc
        QCOMPARE(blue.pixel(28, 80), toQRgb(rgb(24, 173, 247)) | 0xff000000); // the water
        player.color = rgb(0, 255, 0);
        const QImage green = PlayerDialogModel(data, player).preview(context, rgb(240, 240, 240));
        // A green part must give a different picture from the one in the side colour.
        QVERIFY(blue != green);
    }
};

// Supplies main, which runs every private slot in turn with init before each one; the moc include
// below is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestElementDialogModels)
#include "tst_elementdialogmodels.moc"
