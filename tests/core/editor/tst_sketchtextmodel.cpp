/*
 * Tests SketchTextModel against a DataModule that holds a fixed set of text font settings. show
 * loads a text part into the model and ok writes it back into a PartFields. Between those two
 * calls the tests change the model's public fields and check its helpers for text length, size
 * lists, font names, border and background colours, reset, defaults and colour swatches. Each test
 * builds its own Settings, so no parameters carry over. Some static helpers are checked without a
 * model.
 */
#include "editor/sketchtextmodel.h"

#include "model/color.h"
#include "store/datamodule.h"

#include <QtTest>

// Registering the types lets data tables carry PartFields and SketchTextFont through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(PartFields)
Q_DECLARE_METATYPE(SketchTextFont)

namespace {

// The default text font of the settings in these tests.
SketchTextFont settingsFont()
{
    SketchTextFont font;
    font.name = QStringLiteral("Liberation Serif");
    font.size = 13;
    font.italic = true;
    font.strike = true;
    font.color = rgb(0, 0, 128);
    return font;
}

// tables is declared before data, so it is built first and DataModule is handed a finished object.
struct Settings {
    Tables tables;
    DataModule data{tables};

    Settings()
    {
        const SketchTextFont font = settingsFont();
        // In these calls, text values go in the second argument, flags in the third and numbers in
        // the fourth.
        data.addparam(QStringLiteral("Fname1"), font.name, false, 0);
        data.addparam(QStringLiteral("Fsize"), QString(), false, font.size);
        data.addparam(QStringLiteral("Fbold"), QString(), font.bold, 0);
        data.addparam(QStringLiteral("Fitalic"), QString(), font.italic, 0);
        data.addparam(QStringLiteral("Funder"), QString(), font.underline, 0);
        data.addparam(QStringLiteral("Fstrike"), QString(), font.strike, 0);
        data.addparam(QStringLiteral("Fcolor"), QString(), false, font.color);
    }
};

// A text part as it stands on a sketch.
PartFields storedText()
{
    // Per showingTakesTheFont, fontname, thickness, arrow and color are read as this text's font,
    // with thickness 16 as the size. "\r\n" is the stored line break.
    PartFields text;
    text.Type = QStringLiteral("Text");
    text.x1 = 40;
    text.y1 = 50;
    text.level = 2000;
    text.tekst = QStringLiteral("Two\r\nlines");
    text.fontname = QStringLiteral("Liberation Sans");
    text.thickness = 16;
    text.arrow = 1 + 4;
    text.color = rgb(200, 0, 0);
    text.color2 = rgb(0, 90, 0);
    text.transparent = 0;
    text.extra3 = QStringLiteral("1");
    text.extra4 = QString::number(rgb(255, 255, 160));
    return text;
}

// What the text tool hands a new text before anything was typed.
PartFields newText()
{
    PartFields text;
    // Per showingTakesTheFont, the font fields below are ignored while fontname is empty, and the
    // settings' font is shown instead.
    text.Type = QStringLiteral("Text");
    text.color2 = -1;
    text.transparent = 1;
    text.extra3 = QStringLiteral("1");
    text.thickness = 30; // no font name: none of these count
    text.arrow = 15;
    text.color = 77;
    return text;
}

} // namespace

class TestSketchTextModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showingTakesTheFont_data();
    void showingTakesTheFont();
    void okHandsBackWhatWasShown();
    void okCleansTheEndOnly_data();
    void okCleansTheEndOnly();
    void textIsHeldTo255Characters_data();
    void textIsHeldTo255Characters();
    void sizeLists_data();
    void sizeLists();
    void sizeSelection_data();
    void sizeSelection();
    void fontNames();
    void borderKeepsItsColour_data();
    void borderKeepsItsColour();
    void resetRestoresOnlyTheFont();
    void defaultsLeaveTheText();
    void backgroundColours();
    void swatchesCarryTheTextsColours_data();
    void swatchesCarryTheTextsColours();
};

void TestSketchTextModel::showingTakesTheFont_data()
{
    QTest::addColumn<PartFields>("part");
    QTest::addColumn<SketchTextFont>("font");

    // The expectations read arrow's bits as 1 bold, 2 italic, 4 underline and 8 strike, so 1 + 4
    // gives bold and underline.
    SketchTextFont own;
    own.name = QStringLiteral("Liberation Sans");
    own.size = 16;
    own.bold = true;
    own.underline = true;
    own.color = rgb(200, 0, 0);
    QTest::newRow("text on the sketch: its own font") << storedText() << own;
    QTest::newRow("first new text: the settings' font") << newText() << settingsFont();

    // Once a font name is set, the new text's own fields are used: 2 + 8 gives italic and strike,
    // and color 0 stays black.
    PartFields kept = newText();
    kept.fontname = QStringLiteral("Liberation Mono");
    kept.thickness = 9;
    kept.arrow = 2 + 8;
    kept.color = 0;
    SketchTextFont last;
    last.name = QStringLiteral("Liberation Mono");
    last.size = 9;
    last.italic = true;
    last.strike = true;
    QTest::newRow("later new text: the font kept from the last") << kept << last;
}

void TestSketchTextModel::showingTakesTheFont()
{
    QFETCH(PartFields, part);
    QFETCH(SketchTextFont, font);
    Settings s;
    SketchTextModel model(s.data);
    model.show(part);
    QCOMPARE(model.font, font);
    // Frame colour, transparency and extra4 must come across from the part unchanged.
    QCOMPARE(model.frameColor, part.color2);
    QCOMPARE(model.backgroundOff, part.transparent);
    QCOMPARE(model.extra4, part.extra4);
}

// A text left with "OK" untouched comes back as it was, line breaks and
// all, and nothing but the text's own fields is touched.
void TestSketchTextModel::okHandsBackWhatWasShown()
{
    Settings s;
    SketchTextModel model(s.data);
    const PartFields stored = storedText();
    model.show(stored);
    // show turns each stored "\r\n" into "\n" for editing.
    QCOMPARE(model.text, QStringLiteral("Two\nlines"));
    PartFields back = stored;
    // The three fields ok writes are cleared first, so equality shows that ok rebuilds them,
    // "\r\n" included, and leaves every other field alone.
    back.tekst.clear();
    back.fontname.clear();
    back.arrow = 0;
    model.ok(back);
    QCOMPARE(back, stored);
}

void TestSketchTextModel::okCleansTheEndOnly_data()
{
    QTest::addColumn<QString>("typed"); // as the editor holds it
    QTest::addColumn<QString>("stored");

    // Only trailing blanks and line breaks are trimmed, in any mix, while inner "\n" become
    // "\r\n".
    QTest::newRow("blanks and line breaks") << "Hello  \n\n" << "Hello";
    QTest::newRow("mixed rounds") << "Hello \n \n " << "Hello";
    QTest::newRow("CR LF pairs") << "Hello  \r\n\r\n" << "Hello";
    QTest::newRow("inner lines kept") << "One\n\nTwo\n" << "One\r\n\r\nTwo";
    QTest::newRow("leading blanks kept") << "  Hello" << "  Hello";
    // A tab at the end is not trimmed, and neither is a blank before a closing brace.
    QTest::newRow("tab kept") << "Hello\t" << "Hello\t";
    QTest::newRow("blank before brace kept") << "a }" << "a }";
    QTest::newRow("par before brace kept") << "x\n\\par }" << "x\r\n\\par }";
    // Text of blanks and line breaks only is stored empty.
    QTest::newRow("only blanks") << "  \n \n" << "";
}

void TestSketchTextModel::okCleansTheEndOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Settings s;
    SketchTextModel model(s.data);
    model.show(newText());
    model.text = typed;
    PartFields part;
    model.ok(part);
    QCOMPARE(part.tekst, stored);
}

void TestSketchTextModel::textIsHeldTo255Characters_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("cursor"); // after the edit
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");

    // Each line below gives the text after an edit and the cursor, then what must be kept and
    // where the cursor ends up.
    const QString full(255, u'a');
    QTest::newRow("fits") << full << 255 << full << 255;
    QTest::newRow("one typed at the end") << full + u'b' << 256 << full << 255;
    QTest::newRow("one typed in front") << QStringLiteral("b") + full << 1 << full << 0;
    // 100 + 10 + 150 is 260, five too many. The five characters just before the cursor at 110 are
    // removed, and the cursor moves to 105.
    QTest::newRow("paste in the middle is cut")
        << QString(100, u'a') + QString(10, u'X') + QString(150, u'a') << 110
        << QString(100, u'a') + QString(5, u'X') + QString(150, u'a') << 105;
    // A line break takes two characters in the part.
    QTest::newRow("line break at the end") << QString(254, u'a') + u'\n' << 255 << QString(254, u'a') << 254;
    // 126 + 1 + 128 is 255 characters but 256 stored. One 'a' before the cursor goes, and the
    // cursor moves to 254.
    QTest::newRow("line breaks count twice")
        << QString(126, u'a') + u'\n' + QString(128, u'a') << 255
        << QString(126, u'a') + u'\n' + QString(127, u'a') << 254;
}

void TestSketchTextModel::textIsHeldTo255Characters()
{
    QFETCH(QString, edited);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);

    QString text = edited;
    // limitedText is called only when the stored length is over the limit.
    if (SketchTextModel::storedLength(text) > SketchTextModel::MaxTextLength)
        text = SketchTextModel::limitedText(text, cursor);
    QCOMPARE(text, kept);
    QCOMPARE(cursor, keptCursor);
    // partText must be exactly storedLength long and never longer than 255.
    QCOMPARE(SketchTextModel::partText(text).size(), SketchTextModel::storedLength(text));
    QVERIFY(SketchTextModel::partText(text).size() <= 255);
}

void TestSketchTextModel::sizeLists_data()
{
    QTest::addColumn<bool>("scalable");
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<QStringList>("sizes");

    // A scalable font ignores the heights and gets the fixed list, with single digits padded by
    // two blanks.
    QTest::newRow("scalable")
        << true << QList<int>{7}
        << QStringList{"  8", "  9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28",
                       "36", "48", "60"};
    // A bitmap font offers its own heights, in first-seen order, with the repeated 12 dropped.
    QTest::newRow("bitmap font: its heights, each once")
        << false << QList<int>{12, 7, 12, 10} << QStringList{"12", "  7", "10"};
    // A font with no heights gets the scalable list.
    QTest::newRow("font not installed: as scalable")
        << false << QList<int>{} << SketchTextModel::sizeList(true, {});
}

void TestSketchTextModel::sizeLists()
{
    QFETCH(bool, scalable);
    QFETCH(QList<int>, heights);
    QFETCH(QStringList, sizes);
    QCOMPARE(SketchTextModel::sizeList(scalable, heights), sizes);
}

void TestSketchTextModel::sizeSelection_data()
{
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("chosen");

    const QStringList scalable = SketchTextModel::sizeList(true, {});
    // chooseSize returns the index of the first entry not smaller than the size and sets the font
    // size to that entry, so 13 goes to "14" at index 5.
    QTest::newRow("13 is not offered: 14") << scalable << 13 << 5 << 14;
    QTest::newRow("offered") << scalable << 12 << 4 << 12;
    QTest::newRow("smaller than all") << scalable << 0 << 0 << 8;
    // A size above every entry takes index 0 and its size.
    QTest::newRow("larger than all: the first") << scalable << 72 << 0 << 8;
    QTest::newRow("heights in their own order") << QStringList{"12", "  7", "10"} << 8 << 0 << 12;
    // An entry that is not a number counts as 10, which is not below 9. An empty list gives -1 and
    // size 10.
    QTest::newRow("entry that is no number counts as 10") << QStringList{"big", "20"} << 9 << 0 << 10;
    QTest::newRow("no sizes") << QStringList{} << 13 << -1 << 10;
}

void TestSketchTextModel::sizeSelection()
{
    QFETCH(QStringList, sizes);
    QFETCH(int, size);
    QFETCH(int, index);
    QFETCH(int, chosen);
    Settings s;
    SketchTextModel model(s.data);
    model.font.size = size;
    QCOMPARE(model.chooseSize(sizes), index);
    QCOMPARE(model.font.size, chosen);
}

void TestSketchTextModel::fontNames()
{
    Settings s;
    SketchTextModel model(s.data);
    model.font.name = QStringLiteral("Arial");
    // The expected list trims " Courier" and sorts ignoring case. It drops "Tahoma Bold", which
    // has "Tahoma" beside it, but keeps "Franklin Gothic Bold".
    const QStringList families{"Verdana", "Tahoma Bold", "Tahoma", "Franklin Gothic Bold", " Courier",
                               "arial black", "Gill Sans"};
    // "Arial" is not installed but the text uses it: it stays on offer.
    QCOMPARE(model.fontNames(families),
             (QStringList{"Arial", "arial black", "Courier", "Franklin Gothic Bold", "Gill Sans", "Tahoma",
                          "Verdana"}));
}

void TestSketchTextModel::borderKeepsItsColour_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<QList<bool>>("clicks");
    QTest::addColumn<QList<int>>("frames"); // after each click

    // Switching the border off negates the frame colour, and switching it on restores it. Black 0
    // cannot be negated, so it becomes 1 or -1, and no frame at -1 comes on as 1.
    QTest::newRow("off and on again") << 255 << QList<bool>{false, true} << QList<int>{-255, 255};
    QTest::newRow("black frame: 0 becomes 1") << 0 << QList<bool>{true, false, true} << QList<int>{1, -1, 1};
    QTest::newRow("black frame switched off") << 0 << QList<bool>{false} << QList<int>{-1};
    QTest::newRow("no frame yet") << -1 << QList<bool>{true} << QList<int>{1};
    QTest::newRow("frame switched off earlier") << -4000 << QList<bool>{true} << QList<int>{4000};
}

void TestSketchTextModel::borderKeepsItsColour()
{
    QFETCH(int, frame);
    QFETCH(QList<bool>, clicks);
    QFETCH(QList<int>, frames);
    Settings s;
    SketchTextModel model(s.data);
    PartFields text = storedText();
    text.color2 = frame;
    model.show(text);
    for (int i = 0; i < clicks.size(); ++i) {
        model.setBorder(clicks[i]);
        QCOMPARE(model.frameColor, frames[i]);
        QCOMPARE(model.border(), clicks[i]);
    }
}

void TestSketchTextModel::resetRestoresOnlyTheFont()
{
    Settings s;
    SketchTextModel model(s.data);
    const PartFields stored = storedText();
    model.show(stored);
    // shown is the stored text's own font, which reset must bring back.
    const SketchTextFont shown = model.font;

    model.font = settingsFont();
    model.font.size = 48;
    model.font.bold = true;
    model.text = QStringLiteral("edited");
    model.setBackground(false);
    model.setBorder(false);
    model.extra4 = QStringLiteral("123");
    model.reset();

    // Only the font is restored. The edited text, the background switched off, the negated frame
    // and extra4 all stay.
    QCOMPARE(model.font, shown);
    QCOMPARE(model.text, QStringLiteral("edited"));
    QVERIFY(!model.background());
    QCOMPARE(model.frameColor, -stored.color2);
    QCOMPARE(model.extra4, QStringLiteral("123"));
}

void TestSketchTextModel::defaultsLeaveTheText()
{
    Settings s;
    SketchTextModel model(s.data);
    PartFields stored = storedText();
    // extra3 is set away from "1" so that defaults can be seen to reset it.
    stored.extra3 = QStringLiteral("3");
    model.show(stored);
    model.text = QStringLiteral("kept");
    model.defaults();
    // defaults puts back the settings font, background off, no frame, extra3 "1" and an empty
    // extra4, but keeps the text.
    QCOMPARE(model.font, settingsFont());
    QCOMPARE(model.text, QStringLiteral("kept"));
    QCOMPARE(model.backgroundOff, 1);
    QCOMPARE(model.frameColor, -1);
    QCOMPARE(model.extra3, QStringLiteral("1"));
    QVERIFY(model.extra4.isEmpty());
    // "Reset" still goes back to the text's own font.
    model.reset();
    QCOMPARE(model.font.name, stored.fontname);
}

void TestSketchTextModel::backgroundColours()
{
    Settings s;
    SketchTextModel model(s.data);
    model.show(storedText());
    // extra4 holds the background colour as a number, and it is used by both the shown colour and
    // the chooser.
    QCOMPARE(model.backgroundColor(), rgb(255, 255, 160));
    QCOMPARE(model.shownBackground(), rgb(255, 255, 160));
    QCOMPARE(model.backgroundChooserStart(), rgb(255, 255, 160));

    // A fill that is no number gives White, and the chooser starts at grey.
    model.extra4 = QStringLiteral("yellow");
    QCOMPARE(model.backgroundColor(), White);
    QCOMPARE(model.backgroundChooserStart(), rgb(128, 128, 128));

    model.setBackgroundColor(rgb(1, 2, 3));
    model.setBackground(false);
    // Switching the background off shows White but keeps the chosen colour in extra4.
    QCOMPARE(model.backgroundOff, 1);
    QCOMPARE(model.shownBackground(), White);
    QCOMPARE(model.extra4, QString::number(rgb(1, 2, 3)));
}

void TestSketchTextModel::swatchesCarryTheTextsColours_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QList<int>>("appended");

    // colorList is the data module's list followed by the text colour, frame and fill. A zero
    // colour, a negative frame and a non-numeric fill are not added.
    const int a = rgb(11, 22, 33), b = rgb(44, 55, 66), c = rgb(77, 88, 99);
    QTest::newRow("all three") << a << b << QString::number(c) << QList<int>{a, b, c};
    QTest::newRow("black text, no frame, no fill") << 0 << -1 << QString() << QList<int>{};
    QTest::newRow("frame switched off, fill no number") << a << -b << QStringLiteral("x") << QList<int>{a};
}

void TestSketchTextModel::swatchesCarryTheTextsColours()
{
    QFETCH(int, color);
    QFETCH(int, frame);
    QFETCH(QString, fill);
    QFETCH(QList<int>, appended);
    Settings s;
    QStringList expected;
    s.data.getcolorlist(expected, 2);
    for (const int extra : appended)
        expected.append(QString::number(extra));

    SketchTextModel model(s.data);
    model.show(storedText());
    model.font.color = color;
    model.frameColor = frame;
    model.extra4 = fill;
    QCOMPARE(model.colorList(), expected);
}

QTEST_GUILESS_MAIN(TestSketchTextModel)
#include "tst_sketchtextmodel.moc"
