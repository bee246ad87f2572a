/*
 * Tests for PlayInfoModel, the model behind a play's info dialog, run against an in-memory play
 * index of three rows. Each test builds a fresh PlayIndex, edits the first row, then opens a model
 * on a category and play name. It checks what the model shows (type, subcategory lists, numbers
 * held to 0–100) and what ok() writes back: the matching row in place, or a new row when none
 * matches.
 */
#include "editor/playinfomodel.h"

#include "store/datamodule.h"

#include <QtTest>

namespace {

// A play index of three plays in the categories "Attack" and "Defence".
struct PlayIndex {
    Tables tables;
    // Members are built in declaration order, so tables must stay declared before data, which is
    // handed the tables.
    DataModule data{tables};

    PlayIndex()
    {
        add(QStringLiteral("Attack"), QStringLiteral("Drive"));
        add(QStringLiteral("Defence"), QStringLiteral("Press"));
        // Drive must stay first because drive() returns the first row. Attack appears twice, yet
        // the subcategory lists below show it once.
        add(QStringLiteral("Attack"), QStringLiteral("Centre"));
    }

    PlayRow &add(const QString &category, const QString &name)
    {
        PlayRow row;
        row.Category = category;
        row.Drillname = name;
        row.Type = QStringLiteral("Drill");
        row.Intro = QStringLiteral("intro");
        row.Quality = 3;
        row.Nrplayers = 6;
        row.Nrballs = 1;
        row.Agegroup = 12;
        // Hide, Createdby and Credate are not shown by the dialog; okWritesTheIndexRow checks that
        // ok() leaves them as they were.
        row.Hide = 1;
        row.Createdby = QStringLiteral("Coach");
        row.Credate = QStringLiteral("1-2-2020");
        tables.plays.append(row);
        // Returns the row stored in the table, not the local copy, so edits through it are what
        // the model reads.
        return tables.plays.last();
    }

    // The model opened on Attack/Drive reads and writes this row.
    PlayRow &drive() { return tables.plays.first(); }
};

} // namespace

class TestPlayInfoModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typeShown_data();
    void typeShown();
    void subcategoriesShown_data();
    void subcategoriesShown();
    void numbersHeldOnShow();
    void numberFields_data();
    void numberFields();
    void okWritesTheIndexRow();
    void qualityUnchangedWithoutATick();
    void playNotInTheIndexIsAddedByOk();
};

void TestPlayInfoModel::typeShown_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("same") << "Template" << "Template";
    // The stored type is matched against types() ignoring letter case, and the canonical spelling
    // is shown. Anything unmatched, including an empty type, shows as Unknown.
    QTest::newRow("letter case ignored") << "pLAY" << "Play";
    QTest::newRow("unknown word") << "Match" << "Unknown";
    QTest::newRow("empty") << "" << "Unknown";
}

void TestPlayInfoModel::typeShown()
{
    QFETCH(QString, type);
    QFETCH(QString, shown);
    PlayIndex index;
    index.drive().Type = type;
    PlayInfoModel model(index.data, QStringLiteral("Attack"), QStringLiteral("Drive"));
    // model.type is an index into the types() list.
    QCOMPARE(PlayInfoModel::types().value(model.type), shown);
}

void TestPlayInfoModel::subcategoriesShown_data()
{
    QTest::addColumn<QString>("subcategory");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("chosen");

    // Items are the index's categories, each once, followed by None. A stored value missing from
    // the index is inserted just before None. Matching is case-exact, so "attack" is added beside
    // "Attack", while blanks or padded "None" mean None.
    QTest::newRow("a category of the index") << "Defence" << QStringList{"Attack", "Defence", "None"} << "Defence";
    QTest::newRow("not in the index: shown, then None")
        << "Zone" << QStringList{"Attack", "Defence", "Zone", "None"} << "Zone";
    QTest::newRow("compared exactly") << "attack" << QStringList{"Attack", "Defence", "attack", "None"} << "attack";
    QTest::newRow("None") << "None" << QStringList{"Attack", "Defence", "None"} << "None";
    QTest::newRow("None with blanks") << " None " << QStringList{"Attack", "Defence", "None"} << "None";
    QTest::newRow("empty") << "" << QStringList{"Attack", "Defence", "None"} << "None";
    QTest::newRow("blanks") << "  " << QStringList{"Attack", "Defence", "None"} << "None";
}

void TestPlayInfoModel::subcategoriesShown()
{
    QFETCH(QString, subcategory);
    QFETCH(QStringList, items);
    QFETCH(QString, chosen);
    PlayIndex index;
    index.drive().Subcat2 = subcategory;
    PlayInfoModel model(index.data, QStringLiteral("Attack"), QStringLiteral("Drive"));
    // Only Subcat2 is set, so slot 1 is checked here; the empty slots 0 and 2 show None.
    QCOMPARE(model.subcategories[1].items, items);
    QCOMPARE(model.subcategories[1].text(), chosen);
    // The other two name nothing.
    QCOMPARE(model.subcategories[0].text(), QStringLiteral("None"));
    QCOMPARE(model.subcategories[2].items, (QStringList{"Attack", "Defence", "None"}));
}

// The fields can show only 0 to 100: what the file holds beyond is held in.
void TestPlayInfoModel::numbersHeldOnShow()
{
    PlayIndex index;
    // 250 is held to 100, -3 to 0, and 100 sits exactly on the limit and is kept.
    index.drive().Nrplayers = 250;
    index.drive().Nrballs = -3;
    index.drive().Agegroup = 100;
    PlayInfoModel model(index.data, QStringLiteral("Attack"), QStringLiteral("Drive"));
    QCOMPARE(model.players, 100);
    QCOMPARE(model.balls, 0);
    QCOMPARE(model.age, 100);
}

void TestPlayInfoModel::numberFields_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number");
    QTest::newRow("in range") << "14" << 14;
    QTest::newRow("above") << "250" << 100;
    QTest::newRow("limit") << "100" << 100;
    // "0101" reads as 101 and is held to 100. An overlong run of digits also gives 100, while text
    // or a decimal point gives 0.
    QTest::newRow("leading zero") << "0101" << 100;
    QTest::newRow("too many digits") << "99999999999999999999999" << 100;
    QTest::newRow("below") << "-5" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("decimal point") << "1.5" << 0;
}

void TestPlayInfoModel::numberFields()
{
    QFETCH(QString, typed);
    QFETCH(int, number);
    QCOMPARE(PlayInfoModel::number(typed), number);
}

void TestPlayInfoModel::okWritesTheIndexRow()
{
    PlayIndex index;
    index.drive().Subcat2 = QStringLiteral("Zone");
    const PlayRow before = index.drive();
    // The name and category are given in other letter cases than those stored, yet the Drive row
    // is found and written.
    PlayInfoModel model(index.data, QStringLiteral("ATTACK"), QStringLiteral("drive"));
    // Index 2 of types() is Template, as checked below.
    model.type = 2;
    model.quality = 5;
    model.players = 250; // held in, however it got there
    model.balls = 4;
    model.age = 16;
    // Item 1 of {Attack, Defence, None} is Defence.
    model.subcategories[0].selected = 1;
    model.ok();

    const PlayRow &after = index.drive();
    QCOMPARE(after.Type, QStringLiteral("Template"));
    QCOMPARE(after.Quality, 5);
    QCOMPARE(after.Nrplayers, 100);
    QCOMPARE(after.Nrballs, 4);
    QCOMPARE(after.Agegroup, 16);
    QCOMPARE(after.Subcat1, QStringLiteral("Defence"));
    QCOMPARE(after.Subcat2, QStringLiteral("Zone")); // not in the index, stored again
    QCOMPARE(after.Subcat3, QStringLiteral("None"));
    // The fields the dialog does not show are left as they were.
    QCOMPARE(after.Category, before.Category);
    QCOMPARE(after.Drillname, before.Drillname);
    QCOMPARE(after.Intro, before.Intro);
    QCOMPARE(after.Hide, before.Hide);
    QCOMPARE(after.Createdby, before.Createdby);
    QCOMPARE(after.Credate, before.Credate);
    // ok() rewrote the existing row; no row was added.
    QCOMPARE(index.tables.plays.size(), 3);
    // The other plays are untouched.
    QCOMPARE(index.tables.plays[1].Type, QStringLiteral("Drill"));
    QCOMPARE(index.tables.plays[2].Nrplayers, 6);
}

void TestPlayInfoModel::qualityUnchangedWithoutATick()
{
    PlayIndex index;
    index.drive().Quality = 7;
    PlayInfoModel model(index.data, QStringLiteral("Attack"), QStringLiteral("Drive"));
    QCOMPARE(model.quality, 7);
    // With quality left as it was read, ok() writes the same 7 back.
    model.ok();
    QCOMPARE(index.drive().Quality, 7);
}

void TestPlayInfoModel::playNotInTheIndexIsAddedByOk()
{
    PlayIndex index;
    // No row matches Drills/New, so the type shows Unknown and ok() must append a row.
    PlayInfoModel model(index.data, QStringLiteral("Drills"), QStringLiteral("New"));
    QCOMPARE(PlayInfoModel::types().value(model.type), QStringLiteral("Unknown"));
    QCOMPARE(index.tables.plays.size(), 3);
    // Index 0 of types() is Drill.
    model.type = 0;
    model.ok();
    QCOMPARE(index.tables.plays.size(), 4);
    QCOMPARE(index.tables.plays.last().Category, QStringLiteral("Drills"));
    QCOMPARE(index.tables.plays.last().Type, QStringLiteral("Drill"));
}

QTEST_GUILESS_MAIN(TestPlayInfoModel)
#include "tst_playinfomodel.moc"
