/*
 * Unit tests, run by QTEST_MAIN, for how PrintChoices reads its stored choices from a
 * PlaySnapshot's DataModule, writes them back and turns them into ReportSettings. They also cover
 * the helpers columnFieldValue and ResizeFont, the older print's OlderPrintTable and its preset
 * font sizes. Each test builds its own PlaySnapshot, so no stored value carries from one test to
 * the next. The bool given to read picks the list window's set of keys over the play window's. The
 * last argument is the largest column count the paper allows.
 */
#include "print/olderprint.h"
#include "print/printchoices.h"
#include "store/datamodule.h"
#include "store/playsnapshot.h"

#include <QtTest>

// The print windows' stored choices, the older print's font scaling and
// its work table.
class PrintChoicesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultsOfBothWindows()
    {
        PlaySnapshot holder; // the default settings
        // false reads the play window's set of choices. The 4 is the paper's column maximum, which
        // only matters when a stored count lies above it.
        const PrintChoices play = PrintChoices::read(holder.data, false, 4);
        QVERIFY(play.header);
        QVERIFY(!play.contents);
        QVERIFY(!play.columns);
        QCOMPARE(play.columnCount, 2);
        QCOMPARE(play.imageQuality, 2);
        QCOMPARE(play.headingText, QStringLiteral("Playbook"));
        // true reads the list window's set, whose defaults differ: contents and a new page per
        // category are on, and there is no heading text.
        const PrintChoices list = PrintChoices::read(holder.data, true, 4);
        QVERIFY(list.contents);
        QVERIFY(list.categoryNewPage);
        QVERIFY(list.headingText.isEmpty());
    }

    // A stored count of 0 would divide the page by nothing; one above the
    // paper's maximum does not fit.
    void storedColumnCountIsClamped_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("read");
        // A stored value below 1 reads as 1, and one above the maximum reads as the maximum: 12
        // with a maximum of 3 reads as 3.
        QTest::newRow("zero") << 0 << 4 << 1;
        QTest::newRow("negative") << -5 << 4 << 1;
        QTest::newRow("too many") << 12 << 3 << 3;
        QTest::newRow("fits") << 3 << 4 << 3;
    }
    void storedColumnCountIsClamped()
    {
        QFETCH(int, stored);
        QFETCH(int, maximum);
        QFETCH(int, read);
        PlaySnapshot holder;
        // The list window keeps its column count under Pqcolpri, and setparam's fourth argument
        // carries the number.
        holder.data.setparam(QStringLiteral("Pqcolpri"), QString(), true, stored);
        QCOMPARE(PrintChoices::read(holder.data, true, maximum).columnCount, read);
        // The clamp also reaches the ReportSettings built from the choices, so the report itself
        // never gets 0 or more columns than fit.
        QCOMPARE(PrintChoices::read(holder.data, true, maximum).report(QString()).columns, read);
    }

    void choicesGoBackWhereTheyCameFrom()
    {
        PlaySnapshot holder;
        // Each field changed below is one the play window stores, so a write followed by a read
        // must return every one of them.
        PrintChoices choices = PrintChoices::read(holder.data, false, 4);
        choices.contents = true;
        choices.columns = true;
        choices.newspaper = true;
        choices.columnCount = 3;
        choices.imageQuality = 4;
        choices.hidePlayName = true;
        choices.headingText = QStringLiteral("  Summer  ");
        // write stores under the keys of the set the choices were read from, here the play
        // window's.
        choices.write(holder.data);
        const PrintChoices back = PrintChoices::read(holder.data, false, 4);
        QVERIFY(back.contents && back.columns && back.newspaper && back.hidePlayName);
        QCOMPARE(back.columnCount, 3);
        QCOMPARE(back.imageQuality, 4);
        // The heading comes back trimmed of its surrounding spaces, so "  Summer  " reads as
        // "Summer".
        QCOMPARE(back.headingText, QStringLiteral("Summer"));
        // The list's keys are untouched.
        QVERIFY(!PrintChoices::read(holder.data, true, 4).columns);
        // report turns newspaper into the Newspaper layout and takes the category from its
        // argument.
        const ReportSettings report = back.report(QStringLiteral("Attack"));
        QCOMPARE(report.layout, ReportSettings::Layout::Newspaper);
        QCOMPARE(report.category, QStringLiteral("Attack"));
        // One play has no other play to start a page for.
        choices.playNewPage = true;
        // Under the default scope, report drops playNewPage even when it is set; with a Category
        // scope it keeps it.
        QVERIFY(!choices.report(QString()).playNewPage);
        choices.scope = PrintChoices::Scope::Category;
        QVERIFY(choices.report(QString()).playNewPage);
    }

    void columnField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // With a maximum of 4, text that is no number (empty or ".") gives 2, "2.9" gives 2, "0"
        // rises to 1 and "44" falls to 4.
        QTest::newRow("number") << "3" << 3;
        QTest::newRow("empty") << "" << 2;
        QTest::newRow("dot") << "." << 2;
        QTest::newRow("fraction") << "2.9" << 2;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("above") << "44" << 4;
    }
    void columnField()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(columnFieldValue(text, 4), value);
    }

    void resizeFont_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("resized");
        // 10 pt at size 9: 9 points, written as 2 * 9 + 2 half-points.
        QTest::newRow("ten at nine") << "\\fs20 a" << 9 << "\\fs20 a";
        // 24 half-points are 12 pt, and 12 * 0.8 = 9.6 rounds to 10 pt, which is written as 2 * 10
        // + 2 = 22.
        QTest::newRow("twelve at eight") << "\\fs24 b" << 8 << "\\fs22 b"; // 9.6 -> 10
        QTest::newRow("half to even") << "\\fs10 c" << 7 << "\\fs10 c";    // 3.5 -> 4
        // 21 half-points count as 10 whole points with the half dropped; 10 * 1.4 = 14, written as
        // 2 * 14 + 2 = 30.
        QTest::newRow("odd half-points") << "\\fs21 d" << 14 << "\\fs30 d"; // 10 pt: 14
        // \fs0 and \fs1 are both 0 whole points, and they stay as written instead of becoming 2 *
        // 0 + 2.
        QTest::newRow("zero stays") << "\\fs0\\fs1 e" << 12 << "\\fs0\\fs1 e";
        // Each \fs is scaled on its own: 8 pt * 1.2 = 9.6 rounds to 10 (written 22), and 16 pt *
        // 1.2 = 19.2 rounds to 19 (written 40).
        QTest::newRow("every size") << "{\\fs16 x}{\\fs32 y}" << 12 << "{\\fs22 x}{\\fs40 y}";
    }
    void resizeFont()
    {
        QFETCH(QString, rtf);
        QFETCH(int, size);
        QFETCH(QString, resized);
        QCOMPARE(ResizeFont(rtf, size), resized);
    }

    // Names that share their first 30 characters are two plays: each keeps
    // its rows.
    void workTableKeysAreWhole()
    {
        // add returns false for a row whose category and name are already in the table, so the
        // last add below is refused and four rows remain.
        OlderPrintTable table;
        // stem is 31 characters, so "ng one" and "ng two" only differ past the 30th. The two
        // category names below are 24 and 25 characters long and differ only in their last one.
        const QString stem = QStringLiteral("Counter attack from the left wi");
        QVERIFY(table.add({QStringLiteral("Attack"), stem + QStringLiteral("ng one"), 1, 1, 1, QString(), QImage()}));
        QVERIFY(table.add({QStringLiteral("Attack"), stem + QStringLiteral("ng two"), 1, 1, 2, QString(), QImage()}));
        QVERIFY(table.add({QStringLiteral("Attack plays for the lef"), stem, 1, 1, 3, QString(), QImage()}));
        QVERIFY(table.add({QStringLiteral("Attack plays for the left"), stem, 1, 1, 4, QString(), QImage()}));
        QVERIFY(!table.add({QStringLiteral("Attack"), stem + QStringLiteral("ng one"), 1, 2, 5, QString(), QImage()}));
        QCOMPARE(table.rows().size(), 4);
    }

    void presetFontSizes()
    {
        using L = OlderPrintSettings::Layout;
        // The preset size depends on both the layout and the bool: Rows gives 9 or 8, Columns with
        // true gives 10, and FullPage with false gives 8.
        QCOMPARE(OlderPrintSettings::presetFontSize(L::Rows, true), 9);
        QCOMPARE(OlderPrintSettings::presetFontSize(L::Rows, false), 8);
        QCOMPARE(OlderPrintSettings::presetFontSize(L::Columns, true), 10);
        QCOMPARE(OlderPrintSettings::presetFontSize(L::FullPage, false), 8);
    }
};

QTEST_MAIN(PrintChoicesTest)
#include "tst_printchoices.moc"
