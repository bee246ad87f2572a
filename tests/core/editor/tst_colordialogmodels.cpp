// The models behind the three colour dialogs of the Options menu: default
// colours, player symbols and court colour.
#include "editor/changesymbolsmodel.h"
#include "editor/courtcolormodel.h"
#include "editor/defaultcolorsmodel.h"
#include "model/color.h"
#include "model/parttypes.h"
#include "recordingprompter.h"
#include "render/renderer.h"
#include "sketchparts.h"
#include "store/playbook.h"

#include <QTest>

namespace {

constexpr int Navy = rgb(0, 0, 112);
constexpr int Water = rgb(24, 173, 247);
constexpr int Sand = rgb(248, 248, 210);
constexpr int Blue = rgb(102, 102, 255);
constexpr int Green = rgb(0, 128, 0);
constexpr int Orange = rgb(255, 128, 0);

// The default court in CourtColors field order border, water, three point area, bucket. The rows
// below name the bucket " Pool border", so Sand is the pool border and White is the three point
// area.
constexpr CourtColors DefaultCourt{Navy, Water, White, Sand};

// The colour settings as a first start writes them.
void writeColorSettings(DataModule &data, const CourtColors &court = DefaultCourt)
{
    // Each court colour is stored under its own key with an empty text and filled set. The sides
    // keep their style code as text, offense "0" and defense "1", and the Default checks expect
    // those codes back.
    data.setparam(QStringLiteral("Border"), {}, true, court.border);
    data.setparam(QStringLiteral("Court"), {}, true, court.water);
    data.setparam(QStringLiteral("Threepoi"), {}, true, court.threepoint);
    data.setparam(QStringLiteral("Bucket"), {}, true, court.bucket);
    data.setparam(QStringLiteral("Offense"), QStringLiteral("0"), true, White);
    data.setparam(QStringLiteral("Defense"), QStringLiteral("1"), true, Blue);
    // The parameters and courtDefaults are set together. cancelWritesNothing compares both
    // afterwards, so a model that wrote to either one would be caught.
    data.courtDefaults = court;
}

// A court part's colour field for a colour: 0 stands for the setting.
int field(int color)
{
    // Turns Black into BlackCourtColor. With this, the row "black as the border's own colour"
    // builds a court part whose border CourtColorModel::colors() reads back as Black, not as the
    // settings' Navy.
    return color == Black ? BlackCourtColor : color;
}

// A loaded play whose sequences have only their court: the given court
// layouts, each with the given colours (0: the settings').
struct PlayOfCourts {
    // The prompter is declared before the book because members are built in declaration order, so
    // it already exists when the book is constructed with it.
    RecordingPrompter prompter;
    Playbook book{prompter};

    // Sequence s, counted from 1, gets drawing 10 + s. The first court therefore lives in drawing
    // 11, the number that getcourtcolors(11) and court_colors(11, ...) read later. With colors
    // left out, the part takes a value-initialised CourtColors, which the comment above treats as
    // the settings' colours.
    explicit PlayOfCourts(const QList<int> &layouts, const CourtColors &colors = {})
    {
        // Writes the default settings into the book's own DataModule, which is the data the models
        // under test read.
        writeColorSettings(book.data);
        // Category and name are the keys that steps() and history() pass to the undo store, so
        // undo records made by apply() have to be filed under them.
        book.loadedCategory = QStringLiteral("Attack");
        book.loadedName = QStringLiteral("Drive");
        for (int s = 1; s <= layouts.size(); ++s) {
            book.data.addsequence(s, 10 + s, false);
            PartFields court;
            court.Type = PartType::Court;
            court.Graphicnr = layouts.at(s - 1);
            // The court part reuses generic fields: thickness holds the border, rotation the
            // water, arrow the three point area and color the bucket. applyingTheCourtColours
            // reads the water back from rotation.
            court.thickness = colors.border;
            court.rotation = colors.water;
            court.arrow = colors.threepoint;
            court.color = colors.bucket;
            book.data.addpart(10 + s, court);
        }
    }

    // Reads part 1 of the sequence's drawing. That part is the court, because the constructor adds
    // the court as the drawing's only part.
    PartFields court(int sequence) const
    {
        PartFields fields;
        book.data.getpart(book.data.getdrawingnr(sequence), 1, fields);
        return fields;
    }
    // The number of the last undo step recorded for the sequence; 0 means apply() recorded nothing
    // there.
    int steps(int sequence) const
    {
        return book.undo.lastundostep(book.loadedCategory, book.loadedName, sequence);
    }
    // The undo history lines for the sequence. applyingTheCourtColours checks only that the first
    // line ends with the command name.
    QStringList history(int sequence) const
    {
        return book.undo.historylist(book.loadedCategory, book.loadedName, sequence, QDateTime::currentDateTime());
    }
};

// Reads a parameter back as the models left it, to tell what OK, Reset and Cancel wrote.
ParamValue setting(const DataModule &data, const char *key)
{
    return data.getparam(QLatin1String(key));
}

// Picks one of a model's two hit boxes, the defense triangles or the offense markers, with k as 0
// or 1. std::array's operator[] does not check the range.
QRect box(const std::array<QRect, 2> &boxes, int k)
{
    return boxes[std::size_t(k)];
}

} // namespace

// The previews are checked only as QImage pixels, so the suite runs without a GUI application
// (QTEST_GUILESS_MAIN at the end).
class TestColorDialogModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- choosing the court element by the colour under the pointer ---------
    void courtElementByPixel_data();
    void courtElementByPixel();
    void courtElementOnThePreviews_data();
    void courtElementOnThePreviews();

    // --- default colours ------------------------------------------------------
    void playersTabChoosesTheSideUnderThePointer_data();
    void playersTabChoosesTheSideUnderThePointer();
    void playersPreviewShowsBothSides();
    void courtColourTakenByAnotherElementIsRefused();
    void playerColourFillsBothSides();
    void defaultResetAndOk_data();
    void defaultResetAndOk();
    void okWritesEverySettingAndTheCourtsFollow();
    void cancelWritesNothing();

    // --- player symbols -------------------------------------------------------
    void styleCodesGiveThePaletteKinds_data();
    void styleCodesGiveThePaletteKinds();
    void symbolsDefaultResetAndOk();
    void symbolPictures_data();
    void symbolPictures();

    // --- court colour ---------------------------------------------------------
    void optionsOnShow_data();
    void optionsOnShow();
    void blackAndWhiteOptions();
    void courtColourDefaultAndReset();
    void applyingTheCourtColours_data();
    void applyingTheCourtColours();
    void blackAndWhitePlayersOverTheWholePlayKeepsTheColours();
    void sequenceWithoutChangeRecordsNothing();
    void blackIsKeptAsAColour();
    void undoBringsTheCourtsBack();
};

// Both dialogs choose alike: the element of the pressed colour, the last
// one tested winning; nothing on the lines; otherwise the nearest colour.
void TestColorDialogModels::courtElementByPixel_data()
{
    // One row per case: the four court colours, the pressed pixel, and the expected element name
    // with its leading space.
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("water");
    QTest::addColumn<int>("threepoint");
    QTest::addColumn<int>("bucket");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<QString>("element"); // empty: nothing chosen

    const auto row = [](const char *name, CourtColors c, int pixel, const char *element) {
        QTest::newRow(name) << c.border << c.water << c.threepoint << c.bucket << pixel
                            << QString::fromLatin1(element);
    };
    row("water", DefaultCourt, Water, " Water");
    row("border", DefaultCourt, Navy, " Border");
    row("pool border", DefaultCourt, Sand, " Pool border");
    row("white is the three point area's", DefaultCourt, White, " Three point area");
    // Black, Red and Yellow are line colours. They choose nothing while no element has them, and
    // the rows "as the border's own colour" and "as the water's own colour" show an element taking
    // one over.
    row("black outline", DefaultCourt, Black, "");
    row("red 2 m line", DefaultCourt, Red, "");
    row("yellow 5 m line", DefaultCourt, Yellow, "");
    // White also counts as a line colour once no element is white.
    row("white line when no element is white", {Navy, Water, rgb(200, 220, 200), Sand}, White, "");
    row("black as the border's own colour", {Black, Water, White, Sand}, Black, " Border");
    row("red as the water's own colour", {Navy, Red, White, Sand}, Red, " Water");
    // From these three rows, the exact-match chain tests the three point area, the border, the
    // water and the pool border in that order, and the last match wins.
    row("same colour: water wins over border", {Water, Water, White, Sand}, Water, " Water");
    row("same colour: border wins over three point", {Green, Water, Green, Sand}, Green, " Border");
    row("same colour: pool border wins over all", {Green, Green, Green, Green}, Green, " Pool border");
    // Pixels a few steps off an element's colour still choose that element through the
    // nearest-colour chain.
    row("near the water", DefaultCourt, rgb(30, 170, 240), " Water");
    row("near the pool border", DefaultCourt, rgb(240, 240, 200), " Pool border");
    row("near the border", DefaultCourt, rgb(10, 10, 120), " Border");
    row("nearest the three point area", {Navy, Water, rgb(200, 100, 50), Sand}, rgb(100, 40, 60),
        " Three point area");
    // The pool border comes first when it is nearer than the water.
    row("pool border before a nearer three point area", {Navy, Water, rgb(200, 100, 50), Sand},
        rgb(190, 100, 60), " Pool border");
    // Pool border only when strictly nearer than the water.
    row("tie of pool border and water", {rgb(200, 0, 0), rgb(0, 0, 100), White, rgb(0, 0, 120)},
        rgb(0, 0, 110), " Water");
    // The chain runs on when the water is not nearer than the border.
    row("tie of water and border", {rgb(0, 0, 100), rgb(0, 0, 120), rgb(0, 200, 0), Sand}, rgb(0, 0, 110),
        " Border");
    // Likewise, a tie between the border and the three point area falls to the three point area,
    // the end of the chain.
    row("tie of border and three point area", {rgb(0, 0, 100), Water, rgb(0, 0, 120), Sand}, rgb(0, 0, 110),
        " Three point area");
}

void TestColorDialogModels::courtElementByPixel()
{
    QFETCH(int, border);
    QFETCH(int, water);
    QFETCH(int, threepoint);
    QFETCH(int, bucket);
    QFETCH(int, pixel);
    QFETCH(QString, element);
    const CourtColors colors{border, water, threepoint, bucket};

    // The default colours dialog edits the settings' colours; it starts on
    // the border, and a press that chooses nothing leaves it there.
    Tables tables;
    DataModule data(tables);
    writeColorSettings(data, colors);
    DefaultColorsModel defaults(data);
    QCOMPARE(defaults.pressCourt(pixel), !element.isEmpty());
    QCOMPARE(defaults.elementName(), element.isEmpty() ? QStringLiteral(" Border") : element);

    // The court colour dialog edits the colours of the sketch's court.
    PlayOfCourts play({3}, {field(border), field(water), field(threepoint), field(bucket)});
    CourtColorModel court(play.book, 1);
    QCOMPARE(court.colors(), colors);
    QCOMPARE(court.pressPreview(pixel), !element.isEmpty());
    QCOMPARE(court.elementName(), element.isEmpty() ? QStringLiteral(" Border") : element);
}

// Presses on the pictures the two dialogs show, at the default colours.
void TestColorDialogModels::courtElementOnThePreviews_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("element"); // empty: nothing chosen

    QTest::newRow("border above the pool") << QPoint(3, 3) << " Border";
    QTest::newRow("border below the pool") << QPoint(90, 220) << " Border";
    QTest::newRow("water") << QPoint(90, 150) << " Water";
    QTest::newRow("left pool border strip") << QPoint(10, 120) << " Pool border";
    QTest::newRow("top pool border strip") << QPoint(150, 38) << " Pool border";
    QTest::newRow("red 2 m line") << QPoint(60, 65) << "";
    QTest::newRow("yellow 5 m line") << QPoint(60, 88) << "";
    QTest::newRow("black outline of the pool") << QPoint(7, 120) << "";
    QTest::newRow("white half-way line") << QPoint(60, 172) << " Three point area";
}

void TestColorDialogModels::courtElementOnThePreviews()
{
    QFETCH(QPoint, point);
    QFETCH(QString, element);

    Tables tables;
    DataModule data(tables);
    writeColorSettings(data);
    DefaultColorsModel defaults(data);
    // The court tab preview has the same size as the court colour dialog's preview, so one list of
    // points serves both dialogs.
    const QImage court = defaults.preview(DefaultColorsModel::Tab::Court, {});
    QCOMPARE(court.size(), QSize(185, 231));
    // Choosing the water first makes a press that chooses nothing visible: the name stays " Water"
    // rather than the starting " Border", which a border row would also give.
    defaults.pressCourt(Water);
    // fromQRgb turns the preview pixel into the int colour that pressCourt takes.
    QCOMPARE(defaults.pressCourt(fromQRgb(court.pixel(point))), !element.isEmpty());
    QCOMPARE(defaults.elementName(), element.isEmpty() ? QStringLiteral(" Water") : element);

    PlayOfCourts play({3});
    CourtColorModel model(play.book, 1);
    // The render context is built over the book's data; the preview draws the court from it.
    RenderContext context(play.book.data, {});
    const QImage preview = model.preview(context);
    QCOMPARE(preview.size(), QSize(185, 231));
    model.pressPreview(Water);
    QCOMPARE(model.pressPreview(fromQRgb(preview.pixel(point))), !element.isEmpty());
    QCOMPARE(model.elementName(), element.isEmpty() ? QStringLiteral(" Water") : element);
}

void TestColorDialogModels::playersTabChoosesTheSideUnderThePointer_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("fromOffense");
    QTest::addColumn<QString>("side");

    // The first triangle's box spans x 50 to 66 inclusive. (66,149) is its bottom right corner and
    // still picks the defense, while (67,149), one pixel past it, leaves the offense chosen.
    QTest::newRow("first triangle, top left") << QPoint(50, 133) << true << " Defense";
    QTest::newRow("first triangle, bottom right") << QPoint(66, 149) << true << " Defense";
    QTest::newRow("second triangle, top left") << QPoint(121, 107) << true << " Defense";
    QTest::newRow("second triangle, bottom right") << QPoint(137, 123) << true << " Defense";
    QTest::newRow("just past a triangle") << QPoint(67, 149) << true << " Offense";
    QTest::newRow("first offense marker") << box(DefaultColorsModel::OffenseMarkers, 0).center() << false
                                          << " Offense";
    QTest::newRow("second offense marker") << box(DefaultColorsModel::OffenseMarkers, 1).center() << false
                                           << " Offense";
    // A press on the water, outside every marker and triangle, keeps the side that was chosen
    // before.
    QTest::newRow("the water keeps the side") << QPoint(150, 150) << false << " Defense";
}

void TestColorDialogModels::playersTabChoosesTheSideUnderThePointer()
{
    QFETCH(QPoint, point);
    QFETCH(bool, fromOffense);
    QFETCH(QString, side);

    Tables tables;
    DataModule data(tables);
    writeColorSettings(data);
    DefaultColorsModel model(data);
    model.setTab(DefaultColorsModel::Tab::Players);
    // The players tab starts on the offense.
    QCOMPARE(model.elementName(), QStringLiteral(" Offense"));
    // For rows that start from the defense, this press picks the defense first, so that a press on
    // an offense marker has to switch back.
    if (!fromOffense)
        QVERIFY(model.pressPlayers(box(DefaultColorsModel::DefenseTriangles, 0).center()));
    model.pressPlayers(point);
    QCOMPARE(model.elementName(), side);
    // The side's colour comes from writeColorSettings: White for the offense, Blue for the
    // defense.
    QCOMPARE(model.elementColor(), side == QLatin1String(" Offense") ? White : Blue);
}

// The markers and triangles lie where the presses find them, in the side
// colours, and a hollow offense shows the water through its markers.
void TestColorDialogModels::playersPreviewShowsBothSides()
{
    Tables tables;
    DataModule data(tables);
    writeColorSettings(data);
    data.setparam(QStringLiteral("Offense"), QStringLiteral("3"), true, Orange);
    data.setparam(QStringLiteral("Defense"), QStringLiteral("8"), true, Green);
    DefaultColorsModel model(data);
    const QImage court = model.preview(DefaultColorsModel::Tab::Court, {});
    const QImage players = model.preview(DefaultColorsModel::Tab::Players, {});
    for (int k = 0; k < 2; ++k) {
        // The check point sits 3 pixels below the box centre, a point the preview paints in the
        // defense colour.
        const QPoint triangle = box(DefaultColorsModel::DefenseTriangles, k).center() + QPoint(0, 3);
        QCOMPARE(fromQRgb(players.pixel(triangle)), Green); // a triangle whatever the defense style
        const QPoint marker = box(DefaultColorsModel::OffenseMarkers, k).center();
        QCOMPARE(fromQRgb(players.pixel(marker)), Orange);
        // At the same point the court tab shows water, so the players tab's Orange comes from the
        // marker and not from the court.
        QCOMPARE(fromQRgb(court.pixel(marker)), Water);
    }

    // The offense goes back to style "0", unfilled. The model was built before this change and
    // reads it only through load().
    data.setparam(QStringLiteral("Offense"), QStringLiteral("0"), false, Orange);
    model.load();
    const QImage hollow = model.preview(DefaultColorsModel::Tab::Players, {});
    const QRect marker = box(DefaultColorsModel::OffenseMarkers, 0);
    QCOMPARE(fromQRgb(hollow.pixel(marker.center())), Water);
    // The left edge of the hollow marker is drawn Black, while its centre shows the water.
    QCOMPARE(fromQRgb(hollow.pixel(marker.left(), marker.center().y())), Black);
}

void TestColorDialogModels::courtColourTakenByAnotherElementIsRefused()
{
    Tables tables;
    DataModule data(tables);
    writeColorSettings(data);
    DefaultColorsModel model(data);
    QVERIFY(model.pressCourt(Water));
    // notduplicate tells whether a colour is free of the other court elements; Navy is the
    // border's colour.
    QVERIFY(!model.notduplicate(Navy));
    // A refused colour leaves court() exactly as it was.
    QVERIFY(!model.chooseColor(Navy));
    QVERIFY(!model.chooseColor(White)); // the three point area's
    QCOMPARE(model.court(), DefaultCourt);
    QVERIFY(model.chooseColor(Green));
    QCOMPARE(model.court(), (CourtColors{Navy, Green, White, Sand}));
    // Its old colour is free again, for another element.
    QVERIFY(model.pressCourt(Sand));
    QVERIFY(model.chooseColor(Water));
    QCOMPARE(model.court(), (CourtColors{Navy, Green, White, Water}));

    // The sides may share a colour, and one of the court's.
    model.setTab(DefaultColorsModel::Tab::Players);
    // On the players tab there is no duplicate check. The offense and then the defense both take
    // Navy, the border's colour.
    QVERIFY(model.chooseColor(Navy));
    model.pressPlayers(box(DefaultColorsModel::DefenseTriangles, 1).center());
    QVERIFY(model.chooseColor(Navy));
    QCOMPARE(model.offense().color, Navy);
    QCOMPARE(model.defense().color, Navy);
}

void TestColorDialogModels::playerColourFillsBothSides()
{
    Tables tables;
    DataModule data(tables);
    writeColorSettings(data);
    // Styles "2" and "4" are stored unfilled, so the fill flags start false.
    data.setparam(QStringLiteral("Offense"), QStringLiteral("2"), false, White);
    data.setparam(QStringLiteral("Defense"), QStringLiteral("4"), false, Blue);
    DefaultColorsModel model(data);
    // A court colour leaves the fill flags alone.
    QVERIFY(model.chooseColor(Green));
    QVERIFY(!model.offense().filled);
    model.setTab(DefaultColorsModel::Tab::Players);
    // The defense is chosen before the colour, so Orange goes to the defense only. The offense
    // keeps White but becomes filled as well.
    model.pressPlayers(box(DefaultColorsModel::DefenseTriangles, 0).center());
    QVERIFY(model.chooseColor(Orange));
    QCOMPARE(model.defense(), (SideSetting{"4", true, Orange}));
    QCOMPARE(model.offense(), (SideSetting{"2", true, White}));
}

void TestColorDialogModels::defaultResetAndOk_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("water");
    QTest::addColumn<int>("offense");
    QTest::addColumn<bool>("filled");

    // Settings of offense style "3", unfilled in green; the dialog changes
    // the water to orange and the defense to navy, then:
    QTest::newRow("Default") << "Default" << Water << White << true;
    QTest::newRow("Reset") << "Reset" << Blue << Green << false;
    QTest::newRow("OK") << "OK" << Orange << Green << true;
}

void TestColorDialogModels::defaultResetAndOk()
{
    QFETCH(QString, button);
    QFETCH(int, water);
    QFETCH(int, offense);
    QFETCH(bool, filled);

    Tables tables;
    DataModule data(tables);
    writeColorSettings(data, {Navy, Blue, White, Sand});
    data.setparam(QStringLiteral("Offense"), QStringLiteral("3"), false, Green);
    data.setparam(QStringLiteral("Defense"), QStringLiteral("8"), false, Yellow);
    DefaultColorsModel model(data);
    // Blue is the water in these settings, so this press picks the water.
    model.pressCourt(Blue);
    QVERIFY(model.chooseColor(Orange));
    model.setTab(DefaultColorsModel::Tab::Players);
    model.pressPlayers(box(DefaultColorsModel::DefenseTriangles, 0).center());
    QVERIFY(model.chooseColor(Navy));

    if (button == QLatin1String("Default"))
        model.setDefaults();
    else if (button == QLatin1String("Reset"))
        model.reset();
    else
        model.ok();

    QCOMPARE(model.court().water, water);
    QCOMPARE(model.offense(), (SideSetting{"3", filled, offense}));
    QCOMPARE(model.defense().style, QStringLiteral("8"));
    QCOMPARE(model.defense().filled, filled);
    // Only OK reaches the settings.
    const bool written = button == QLatin1String("OK");
    // "Court" is the water's key, and "Defense" holds the colour just given to the defense.
    QCOMPARE(setting(data, "Court").number, written ? Orange : Blue);
    QCOMPARE(setting(data, "Defense").number, written ? Navy : Yellow);
}

void TestColorDialogModels::okWritesEverySettingAndTheCourtsFollow()
{
    // Two courts, layouts 3 and 0, built without colours of their own so that they take the
    // settings'.
    PlayOfCourts play({3, 0});
    DataModule &data = play.book.data;
    // The border parameter gets a text and an unfilled flag, which OK overwrites. This shows that
    // OK writes every key whole and not only the keys that changed.
    data.setparam(QStringLiteral("Border"), QStringLiteral("kept?"), false, Navy);
    DefaultColorsModel model(data);
    // Default comes first, so the expected values below are the defaults plus the one bucket
    // change.
    model.setDefaults();
    QVERIFY(model.pressCourt(Sand));
    QVERIFY(model.chooseColor(Green));
    model.ok();

    const auto check = [&](const char *key, const QString &text, bool filled, int number) {
        const ParamValue value = setting(data, key);
        QCOMPARE(value.text, text);
        QCOMPARE(value.filled, filled);
        QCOMPARE(value.number, number);
    };
    check("Border", {}, true, Navy);
    check("Court", {}, true, Water);
    check("Threepoi", {}, true, White);
    check("Bucket", {}, true, Green);
    check("Offense", QStringLiteral("0"), true, White);
    check("Defense", QStringLiteral("1"), true, Blue);
    // A court whose colours are the settings' shows the new ones, in the
    // court colour dialog as on the sketch.
    QCOMPARE(data.getcourtcolors(11).bucket, Green);
    RenderContext context(data, {});
    QCOMPARE(court_colors(11, context).bucket, Green);
}

void TestColorDialogModels::cancelWritesNothing()
{
    PlayOfCourts play({3});
    DataModule &data = play.book.data;
    // A snapshot of the parameter rows, compared field by field after Reset.
    const QList<ParamRow> before = data.tables().params;
    const CourtColors defaults = data.courtDefaults;
    DefaultColorsModel model(data);
    QVERIFY(model.pressCourt(Water));
    QVERIFY(model.chooseColor(Green));
    model.setTab(DefaultColorsModel::Tab::Players);
    QVERIFY(model.chooseColor(Orange));
    // Default and a drawn preview run before Reset, to show that neither one writes to the
    // settings.
    model.setDefaults();
    model.preview(DefaultColorsModel::Tab::Players, {});
    // Cancel is Reset and closing.
    model.reset();
    QCOMPARE(model.court(), DefaultCourt);
    QCOMPARE(model.offense(), (SideSetting{"0", true, White}));
    QCOMPARE(data.tables().params.size(), before.size());
    for (qsizetype k = 0; k < before.size(); ++k) {
        QCOMPARE(data.tables().params[k].Type, before[k].Type);
        QCOMPARE(data.tables().params[k].Htext, before[k].Htext);
        QCOMPARE(data.tables().params[k].Filled, before[k].Filled);
        QCOMPARE(data.tables().params[k].Color, before[k].Color);
    }
    QCOMPARE(data.courtDefaults, defaults);

    ChangeSymbolsModel symbols(data);
    // ChangeSymbolsModel keeps to the same rule: choose, Default and Reset leave the "Offense"
    // text at "0".
    symbols.choose(true, QStringLiteral("7"));
    symbols.setDefaults();
    symbols.reset();
    QCOMPARE(setting(data, "Offense").text, QStringLiteral("0"));
    QCOMPARE(symbols.side(true).style, QStringLiteral("0"));
}

void TestColorDialogModels::styleCodesGiveThePaletteKinds_data()
{
    QTest::addColumn<bool>("offense");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("kind");

    // The kinds are listed in the order of styleCodes, six for each side.
    const QStringList offenseKinds{"Circle", "Ocross", "Osquare", "Otriangl", "Ochair", "Opop"};
    const QStringList defenseKinds{"Dcircle", "Ncross", "Dsquare", "Triangle", "Dchair", "Dpop"};
    for (int k = 0; k < 6; ++k) {
        const QString offenseCode = ChangeSymbolsModel::styleCodes(true).at(k);
        const QString defenseCode = ChangeSymbolsModel::styleCodes(false).at(k);
        QTest::addRow("offense %s", qPrintable(offenseCode)) << true << offenseCode << offenseKinds.at(k);
        QTest::addRow("defense %s", qPrintable(defenseCode)) << false << defenseCode << defenseKinds.at(k);
    }
    // These codes give the first offense kind, Circle, and the fourth defense kind, Triangle.
    QTest::newRow("offense, unknown code") << true << "4" << "Circle";
    QTest::newRow("defense, unknown code") << false << "3" << "Triangle";
    QTest::newRow("defense, empty code") << false << "" << "Triangle";
}

void TestColorDialogModels::styleCodesGiveThePaletteKinds()
{
    QFETCH(bool, offense);
    QFETCH(QString, code);
    QFETCH(QString, kind);
    Tables tables;
    DataModule data(tables);
    writeColorSettings(data);
    ChangeSymbolsModel model(data);
    model.choose(offense, code);
    QCOMPARE(model.paletteKind(offense), kind);
    // OK writes the chosen code as the side's text, even when the palette kind came from the
    // fallback.
    model.ok();
    QCOMPARE(setting(data, offense ? "Offense" : "Defense").text, code);
}

void TestColorDialogModels::symbolsDefaultResetAndOk()
{
    Tables tables;
    DataModule data(tables);
    writeColorSettings(data);
    data.setparam(QStringLiteral("Offense"), QStringLiteral("5"), false, Orange);
    data.setparam(QStringLiteral("Defense"), QStringLiteral("6"), true, Green);
    ChangeSymbolsModel model(data);
    QCOMPARE(model.side(true), (SideSetting{"5", false, Orange}));

    model.choose(true, QStringLiteral("3"));
    model.choose(false, QStringLiteral("8"));
    model.reset();
    QCOMPARE(model.side(true), (SideSetting{"5", false, Orange}));
    QCOMPARE(model.side(false), (SideSetting{"6", true, Green}));

    // Default: the styles and fill flags, the colours stay.
    model.setDefaults();
    QCOMPARE(model.side(true), (SideSetting{"0", true, Orange}));
    QCOMPARE(model.side(false), (SideSetting{"1", true, Green}));
    QCOMPARE(setting(data, "Offense").text, QStringLiteral("5"));

    // Only the defense changes after Default, yet OK also writes the offense's default style "0"
    // and its filled flag.
    model.choose(false, QStringLiteral("4"));
    model.ok();
    QCOMPARE(setting(data, "Offense").text, QStringLiteral("0"));
    QVERIFY(setting(data, "Offense").filled);
    QCOMPARE(setting(data, "Offense").number, Orange);
    QCOMPARE(setting(data, "Defense").text, QStringLiteral("4"));
    QCOMPARE(setting(data, "Defense").number, Green);
}

void TestColorDialogModels::symbolPictures_data()
{
    QTest::addColumn<bool>("grey");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("tile");
    QTest::addColumn<int>("fill");

    // The frame is Black around the selected style and rgb(128,128,128) otherwise. In a grey
    // sketch, the tile and the fill turn White.
    QTest::newRow("selected") << false << true << Black << Water << Orange;
    QTest::newRow("not selected") << false << false << rgb(128, 128, 128) << Water << Orange;
    QTest::newRow("grey sketch") << true << true << Black << White << White;
}

void TestColorDialogModels::symbolPictures()
{
    QFETCH(bool, grey);
    QFETCH(bool, selected);
    QFETCH(int, frame);
    QFETCH(int, tile);
    QFETCH(int, fill);

    Tables tables;
    DataModule data(tables);
    writeColorSettings(data);
    // The offense style "5" is the one drawn below, so it counts as selected only when the setting
    // holds "5".
    data.setparam(QStringLiteral("Offense"), selected ? QStringLiteral("5") : QStringLiteral("0"), true, Orange);
    ChangeSymbolsModel model(data);
    const QImage picture = model.picture(true, QStringLiteral("5"), grey);
    // A 39 by 33 tile. The corners and the left column at (1,20) belong to the frame, (2,2) is the
    // tile background, and the centre is the symbol's fill.
    QCOMPARE(picture.size(), QSize(39, 33));
    QCOMPARE(fromQRgb(picture.pixel(0, 0)), frame);
    QCOMPARE(fromQRgb(picture.pixel(1, 20)), frame);
    QCOMPARE(fromQRgb(picture.pixel(38, 32)), frame);
    QCOMPARE(fromQRgb(picture.pixel(2, 2)), tile);
    QCOMPARE(fromQRgb(picture.pixel(19, 16)), fill); // inside the square
    // A sketch in grey shows its symbols in grey (black and white) too.
    bool coloured = false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int color = fromQRgb(picture.pixel(x, y));
            // The :: qualifier reaches the grey function and not the local bool grey, which would
            // otherwise hide it.
            coloured = coloured || color != ::grey(color);
        }
    }
    QCOMPARE(coloured, !grey);
}

// --- court colour ---------------------------------------------------------------

void TestColorDialogModels::optionsOnShow_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("colour"); // all four colours of the court part; 0: the settings'
    QTest::addColumn<bool>("bwCourt");
    QTest::addColumn<bool>("bwPlayers");

    // Layouts 3 and 4 are colour courts, and 0, 1 and 7 are black and white. A colour layout whose
    // four colours are all White counts as a black and white court. A black and white layout sets
    // the players option even when all its colours are white.
    QTest::newRow("colour court") << 3 << 0 << false << false;
    QTest::newRow("black and white court") << 0 << 0 << false << true;
    QTest::newRow("close-up in black and white") << 7 << 0 << false << true;
    QTest::newRow("colour court all white") << 4 << int(White) << true << false;
    QTest::newRow("black and white court all white") << 1 << int(White) << false << true;
}

void TestColorDialogModels::optionsOnShow()
{
    QFETCH(int, layout);
    QFETCH(int, colour);
    QFETCH(bool, bwCourt);
    QFETCH(bool, bwPlayers);
    PlayOfCourts play({layout}, {colour, colour, colour, colour});
    CourtColorModel model(play.book, 1);
    QCOMPARE(model.blackAndWhiteCourt(), bwCourt);
    QCOMPARE(model.blackAndWhitePlayers(), bwPlayers);
    QCOMPARE(model.elementsEnabled(), !bwCourt && !bwPlayers);
    // A colour of 0 means the settings', so the model shows DefaultCourt.
    QCOMPARE(model.colors(), (colour ? CourtColors{colour, colour, colour, colour} : DefaultCourt));
}

void TestColorDialogModels::blackAndWhiteOptions()
{
    const CourtColors own{Green, Blue, White, Orange};
    PlayOfCourts play({3}, own);
    CourtColorModel model(play.book, 1);

    // "Black&&white court" puts the colours aside and makes them white.
    model.setBlackAndWhiteCourt(true);
    QCOMPARE(model.colors(), (CourtColors{White, White, White, White}));
    QVERIFY(!model.elementsEnabled());
    QVERIFY(!model.chooseColor(Yellow));
    QVERIFY(!model.pressPreview(White));
    model.setBlackAndWhiteCourt(false);
    QCOMPARE(model.colors(), own);
    QVERIFY(model.elementsEnabled());

    // The two options exclude each other; leaving the first brings the
    // colours back.
    model.setBlackAndWhiteCourt(true);
    model.setBlackAndWhitePlayers(true);
    QVERIFY(!model.blackAndWhiteCourt());
    QVERIFY(model.blackAndWhitePlayers());
    QCOMPARE(model.colors(), own);
    QVERIFY(!model.elementsEnabled());
    model.setBlackAndWhiteCourt(true);
    QVERIFY(!model.blackAndWhitePlayers());
    QCOMPARE(model.colors(), (CourtColors{White, White, White, White}));
    model.setBlackAndWhitePlayers(false);
    QVERIFY(model.blackAndWhiteCourt());

    // A court that was all white takes the settings' colours when the
    // option is left.
    PlayOfCourts white({4}, {White, White, White, White});
    CourtColorModel whiteModel(white.book, 1);
    QVERIFY(whiteModel.blackAndWhiteCourt());
    whiteModel.setBlackAndWhiteCourt(false);
    QCOMPARE(whiteModel.colors(), DefaultCourt);
    PlayOfCourts greyWhite({0}, {White, White, White, White});
    CourtColorModel greyModel(greyWhite.book, 1);
    greyModel.setBlackAndWhitePlayers(false);
    QCOMPARE(greyModel.colors(), DefaultCourt);

    // The preview: the black and white half pool for the players option.
    RenderContext context(play.book.data, {});
    // A new model on the unchanged play, because model above was left with the court option on.
    CourtColorModel fresh(play.book, 1);
    // (90,150) is water, Blue in own colours, and (3,3) is border. Under the players option both
    // show White.
    QCOMPARE(colorAt(fresh.preview(context), 90, 150), Blue);
    fresh.setBlackAndWhitePlayers(true);
    QCOMPARE(colorAt(fresh.preview(context), 90, 150), White);
    QCOMPARE(colorAt(fresh.preview(context), 3, 3), White);
}

void TestColorDialogModels::courtColourDefaultAndReset()
{
    const CourtColors own{Green, Blue, White, Orange};
    PlayOfCourts play({3}, own);
    CourtColorModel model(play.book, 1);
    QVERIFY(model.pressPreview(Blue));
    QVERIFY(!model.chooseColor(Green)); // the border's
    QVERIFY(model.chooseColor(Yellow));
    model.setBlackAndWhitePlayers(true);
    // Default clears both options and puts DefaultCourt in the dialog; Reset brings back the
    // court's own colours and options.
    model.setDefaults();
    QVERIFY(!model.blackAndWhitePlayers());
    QVERIFY(!model.blackAndWhiteCourt());
    QCOMPARE(model.colors(), DefaultCourt);
    model.reset();
    QCOMPARE(model.colors(), own);
    QVERIFY(!model.blackAndWhitePlayers());

    // A black and white court stays one.
    PlayOfCourts white({3}, {White, White, White, White});
    CourtColorModel whiteModel(white.book, 1);
    // An all-white court keeps the black and white court option through Default. Leaving the
    // option afterwards gives DefaultCourt.
    whiteModel.setDefaults();
    QVERIFY(whiteModel.blackAndWhiteCourt());
    QCOMPARE(whiteModel.colors(), (CourtColors{White, White, White, White}));
    whiteModel.setBlackAndWhiteCourt(false);
    QCOMPARE(whiteModel.colors(), DefaultCourt);

    // Reset brings back the options of show time too.
    PlayOfCourts grey({0});
    CourtColorModel greyModel(grey.book, 1);
    greyModel.setBlackAndWhitePlayers(false);
    greyModel.setBlackAndWhiteCourt(true);
    greyModel.reset();
    QVERIFY(greyModel.blackAndWhitePlayers());
    QVERIFY(!greyModel.blackAndWhiteCourt());
    QCOMPARE(greyModel.colors(), DefaultCourt);
}

// What OK followed by the menu handler leaves in the court parts of a play
// of three sequences (courts 3, 0 and 10), the dialog opened on the first.
void TestColorDialogModels::applyingTheCourtColours_data()
{
    QTest::addColumn<bool>("wholePlay");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("layouts");
    QTest::addColumn<QList<int>>("waters"); // the water field of each court
    QTest::addColumn<QString>("command");   // of the undo step, empty: none

    const QList<int> unchanged{3, 0, 10};
    const QList<int> noColours{0, 0, 0};
    // With sequence scope only court 1 changes: it keeps layout 3 and takes Yellow water, while
    // the others keep 0.
    QTest::newRow("sequence, new water") << false << "water" << QList<int>{3, 0, 10} << QList<int>{Yellow, 0, 0}
                                         << "Change court colors";
    // The grey option on one sequence turns colour layout 3 into its black and white layout 0.
    QTest::newRow("sequence, grey") << false << "grey" << QList<int>{0, 0, 10} << noColours << "Change court colors";
    QTest::newRow("sequence, all white") << false << "white" << unchanged << QList<int>{int(White), 0, 0}
                                         << "Change court colors";
    QTest::newRow("sequence, nothing") << false << "" << unchanged << noColours << "";
    // With the whole play, the black and white layout 0 becomes colour layout 3, and every court
    // gets the dialog's water.
    QTest::newRow("whole play, new water")
        << true << "water" << QList<int>{3, 3, 10} << QList<int>{Yellow, Yellow, Yellow} << "Change all courts colors";
    // The whole play in grey maps 3 to 0 and 10 to 7, and leaves 0 as it is.
    QTest::newRow("whole play, grey") << true << "grey" << QList<int>{0, 0, 7} << noColours
                                      << "Change all courts colors";
    // Even without any change, whole-play scope writes the dialog's state into every court. Layout
    // 0 becomes 3, the water becomes Water instead of 0, and a step is recorded.
    QTest::newRow("whole play, nothing")
        << true << "" << QList<int>{3, 3, 10} << QList<int>{Water, Water, Water} << "Change all courts colors";
}

void TestColorDialogModels::applyingTheCourtColours()
{
    QFETCH(bool, wholePlay);
    QFETCH(QString, change);
    QFETCH(QList<int>, layouts);
    QFETCH(QList<int>, waters);
    QFETCH(QString, command);

    PlayOfCourts play({3, 0, 10});
    CourtColorModel model(play.book, 1);
    model.setScope(wholePlay ? CourtColorModel::Scope::WholePlay : CourtColorModel::Scope::Sequence);
    if (change == QLatin1String("water")) {
        QVERIFY(model.pressPreview(Water));
        QVERIFY(model.chooseColor(Yellow));
    } else if (change == QLatin1String("grey")) {
        model.setBlackAndWhitePlayers(true);
    } else if (change == QLatin1String("white")) {
        model.setBlackAndWhiteCourt(true);
    }
    // apply() reports whether it changed anything, and PlayModified follows that result.
    QCOMPARE(model.apply(), !command.isEmpty());
    QCOMPARE(play.book.PlayModified, !command.isEmpty());
    for (int s = 1; s <= 3; ++s) {
        QCOMPARE(play.court(s).Graphicnr, layouts.at(s - 1));
        QCOMPARE(play.court(s).rotation, waters.at(s - 1));
    }
    // One undo step is recorded under sequence 1, whatever the scope.
    if (command.isEmpty()) {
        QCOMPARE(play.steps(1), 0);
    } else {
        QCOMPARE(play.steps(1), 1);
        QVERIFY2(play.history(1).first().endsWith(command), qPrintable(play.history(1).first()));
    }
}

void TestColorDialogModels::blackAndWhitePlayersOverTheWholePlayKeepsTheColours()
{
    const CourtColors own{Green, Blue, White, Orange};
    // Layout 1 is already black and white, so it stays 1. The others map to their black and white
    // versions: 3 to 0, 4 to 1, 5 to 2, 9 to 6, 10 to 7, 11 to 8 and 13 to 12.
    PlayOfCourts play({3, 4, 5, 9, 10, 11, 13, 1}, own);
    // The dialog is opened on sequence 2, so the single undo step goes under sequence 2 and none
    // under sequence 1.
    CourtColorModel model(play.book, 2);
    model.setBlackAndWhitePlayers(true);
    model.setScope(CourtColorModel::Scope::WholePlay);
    QVERIFY(model.apply());
    const QList<int> blackAndWhite{0, 1, 2, 6, 7, 8, 12, 1};
    for (int s = 1; s <= 8; ++s) {
        const PartFields court = play.court(s);
        QCOMPARE(court.Graphicnr, blackAndWhite.at(s - 1));
        QCOMPARE(court.thickness, own.border);
        QCOMPARE(court.rotation, own.water);
        QCOMPARE(court.arrow, own.threepoint);
        QCOMPARE(court.color, own.bucket);
    }
    QCOMPARE(play.steps(2), 1);
    QCOMPARE(play.steps(1), 0);

    // The other way: colour versions, each with the dialog's colours.
    CourtColorModel back(play.book, 1);
    QVERIFY(back.blackAndWhitePlayers());
    back.setBlackAndWhitePlayers(false);
    back.setScope(CourtColorModel::Scope::WholePlay);
    QVERIFY(back.apply());
    // On the way back each black and white layout returns to its colour version. Layout 1 becomes
    // 4, the colour layout that maps to it.
    const QList<int> colour{3, 4, 5, 9, 10, 11, 13, 4};
    for (int s = 1; s <= 8; ++s)
        QCOMPARE(play.court(s).Graphicnr, colour.at(s - 1));
}

void TestColorDialogModels::sequenceWithoutChangeRecordsNothing()
{
    // Neither a colour court whose colour went back and forth, nor a black
    // and white one left as it was.
    for (const int layout : {3, 0}) {
        PlayOfCourts play({layout});
        const PartFields before = play.court(1);
        CourtColorModel model(play.book, 1);
        model.setScope(CourtColorModel::Scope::Sequence);
        if (layout == 3) {
            // Navy picks the border; Green and then Navy again put it back, so apply() finds no
            // change.
            QVERIFY(model.pressPreview(Navy));
            QVERIFY(model.chooseColor(Green));
            QVERIFY(model.chooseColor(Navy));
        }
        QVERIFY(!model.apply());
        QCOMPARE(play.court(1), before);
        QCOMPARE(play.steps(1), 0);
        QVERIFY(!play.book.PlayModified);
    }
    // A black and white court whose players option is taken off turns coloured.
    PlayOfCourts play({0});
    CourtColorModel model(play.book, 1);
    model.setScope(CourtColorModel::Scope::Sequence);
    model.setBlackAndWhitePlayers(false);
    QVERIFY(model.apply());
    // Layout 0 turns into 3, and the settings' water is written into the part.
    QCOMPARE(play.court(1).Graphicnr, 3);
    QCOMPARE(play.court(1).rotation, Water);
}

// A court part's 0 stands for the setting: black is stored so that it stays black.
void TestColorDialogModels::blackIsKeptAsAColour()
{
    PlayOfCourts play({3});
    CourtColorModel model(play.book, 1);
    model.setScope(CourtColorModel::Scope::Sequence);
    QVERIFY(model.pressPreview(Navy));
    QVERIFY(model.chooseColor(Black));
    QVERIFY(model.apply());
    // Black reads back as Black from the data, from the renderer and from a new model alike, and
    // not as the setting's Navy.
    QCOMPARE(play.book.data.getcourtcolors(11).border, Black);
    RenderContext context(play.book.data, {});
    QCOMPARE(court_colors(11, context).border, Black);
    CourtColorModel again(play.book, 1);
    QCOMPARE(again.colors().border, Black);
}

void TestColorDialogModels::undoBringsTheCourtsBack()
{
    PlayOfCourts play({3, 4});
    const PartFields first = play.court(1);
    const PartFields second = play.court(2);
    // No scope is set here, yet the Orange water also reaches court 2, so this model's apply()
    // covers both sequences.
    CourtColorModel model(play.book, 1);
    QVERIFY(model.pressPreview(Water));
    QVERIFY(model.chooseColor(Orange));
    QVERIFY(model.apply());
    QCOMPARE(play.court(2).rotation, Orange);
    // Undoing on sequence 1 puts both courts back, so the change made over both sequences is
    // undone as one step.
    play.book.undo.undosteps(play.book.loadedCategory, play.book.loadedName, 1, 1, 1);
    QCOMPARE(play.court(1), first);
    QCOMPARE(play.court(2), second);
}

// QTEST_GUILESS_MAIN runs the suite under a QCoreApplication; the previews are only ever read as
// QImage pixels.
QTEST_GUILESS_MAIN(TestColorDialogModels)
#include "tst_colordialogmodels.moc"
