/*
 * Unit tests for the in-memory play list: adding single plays and whole categories, titles and the
 * file names offered for them, removing, renaming, sorting, moving, and clearing with a save
 * prompt. Each test builds a PlayList directly, usually through listOf, which fills it with
 * AddToGrid, and records prompts with a RecordingPrompter. A RecordingPrompter keeps every message
 * it shows and replays the answers queued in it. keys flattens the list into "category/name"
 * strings so that both order and content can be checked in one comparison. The table-driven tests
 * pair each _data slot with the slot of the same name.
 */
#include "recordingprompter.h"
#include "store/playlist.h"

#include <QTest>

namespace {

// Fills the list through AddToGrid in the given order, with no prompter, so duplicate reports and
// add notices never come into play.
PlayList listOf(const QList<PlayListEntry> &entries)
{
    PlayList list;
    for (const PlayListEntry &entry : entries)
        list.AddToGrid(entry.category, entry.name);
    return list;
}

// Renders each entry as category, a slash, then name, in list order, so one QStringList comparison
// checks both content and order.
QStringList keys(const PlayList &list)
{
    QStringList shown;
    for (const PlayListEntry &entry : list.entries())
        shown.append(entry.category + u'/' + entry.name);
    return shown;
}

} // namespace

class TestPlayList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- adding ----------------------------------------------------------------
    void startsEmptyWithItsTitle()
    {
        PlayList list;
        QVERIFY(list.isEmpty());
        // -1 means no entry is selected.
        QCOMPARE(list.current(), -1);
        QCOMPARE(list.title(), QStringLiteral("Play list"));
        QVERIFY(!list.ListModified);
    }

    void addingAPlayTwiceIsReportedAndChangesNothing()
    {
        RecordingPrompter prompter;
        PlayList list;
        QVERIFY(list.addPlay("Attack", "Press", prompter));
        QVERIFY(list.ListModified);
        QCOMPARE(list.current(), 0);
        // Cleared by hand so the refused second add can be shown to leave the flag alone.
        list.ListModified = false;
        QVERIFY(!list.addPlay("Attack", "Press", prompter));
        // A refused add shows exactly one message and returns false; neither the size nor
        // ListModified changes.
        QCOMPARE(prompter.messages, QStringList{"Play is already in the play list"});
        QCOMPARE(list.size(), 1);
        QVERIFY(!list.ListModified);
        // The test is exact: another letter case is another entry.
        QVERIFY(list.addPlay("attack", "Press", prompter));
        QCOMPARE(list.size(), 2);
    }

    void addingACategoryReportsEachListedPlay()
    {
        RecordingPrompter prompter;
        PlayList list = listOf({{"Attack", "B"}, {"Attack", "D"}});
        // The return value counts only the plays actually added: of A to D, B and D are listed
        // already, so 4 - 2 = 2.
        QCOMPARE(list.addCategory("Attack", {"A", "B", "C", "D"}, prompter), 2);
        QCOMPARE(prompter.messages, (QStringList{"The play B is already in the play list",
                                                 "The play D is already in the play list"}));
        // New plays go after the existing ones in the order given, so A and C follow B and D.
        QCOMPARE(keys(list), (QStringList{"Attack/B", "Attack/D", "Attack/A", "Attack/C"}));
        QVERIFY(list.ListModified);
        // The selection moves to the last play added, Attack/C at index 3.
        QCOMPARE(list.current(), 3);
    }

    void aCategoryWithNothingNewLeavesTheListUnmodified()
    {
        RecordingPrompter prompter;
        PlayList list = listOf({{"Attack", "A"}});
        QCOMPARE(list.addCategory("Attack", {"A"}, prompter), 0);
        // An empty category adds nothing, asks nothing and returns 0.
        QCOMPARE(list.addCategory("Empty", {}, prompter), 0);
        QVERIFY(!list.ListModified);
    }

    void noticesAfterAdding()
    {
        QCOMPARE(PlayList::playAddedNotice("Press"), (QStringList{"Play: Press", "Added to play list"}));
        QCOMPARE(PlayList::categoryAddedNotice("Attack"), (QStringList{"Category: Attack", "Added to play list"}));
    }

    void titleIsCutToItsField()
    {
        PlayList list;
        list.setTitle(QString(200, u'x'));
        // 200 characters go in, and only the first MaxTitle are kept.
        QCOMPARE(list.title().size(), PlayList::MaxTitle);
    }

    void titleKeys_data()
    {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("capital") << QChar(u'Q') << true;
        QTest::newRow("small") << QChar(u'z') << true;
        QTest::newRow("digit") << QChar(u'7') << true;
        QTest::newRow("space") << QChar(u' ') << true;
        // Each of these four punctuation keys gets its own row, named after the character itself.
        for (const char16_t c : {u'#', u'.', u'/', u'\\'})
            QTest::addRow("%c", char(c)) << QChar(c) << true;
        // Backspace and tab are editing keys and are let through; enter is not.
        QTest::newRow("backspace") << QChar(u'\b') << true;
        QTest::newRow("tab") << QChar(u'\t') << true;
        QTest::newRow("enter") << QChar(u'\r') << false;
        QTest::newRow("accented") << QChar(u'\u00e9') << false;
        QTest::newRow("quote") << QChar(u'"') << false;
        QTest::newRow("minus") << QChar(u'-') << false;
        QTest::newRow("at") << QChar(u'@') << false;
    }

    void titleKeys()
    {
        QFETCH(QChar, key);
        QTEST(PlayList::titleKeyAccepted(key), "accepted");
    }

    void offeredFileName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("offered");
        QTest::newRow("plain") << "Friday Drills" << "friday drills";
        // Every character in this run is dropped, which leaves only the outer a and b.
        QTest::newRow("every dropped character") << "a!#$%&()*,/:<>\\^|@b" << "ab";
        // Hyphen, semicolon, dot and digits are kept, and the whole title is lowercased.
        QTest::newRow("kept punctuation") << "Set-up; v2.1" << "set-up; v2.1";
        // A title made only of dropped characters offers an empty name.
        QTest::newRow("nothing left") << "@@" << "";
    }

    void offeredFileName()
    {
        QFETCH(QString, title);
        PlayList list;
        list.setTitle(title);
        QTEST(list.offeredFileName(), "offered");
    }

    // --- removing and renaming ------------------------------------------------
    void removing_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("current");
        // Removing the last entry leaves nothing selected and ListModified false.
        QTest::newRow("the only entry") << 1 << 0 << QStringList{} << false << -1;
        // Entries C/0..C/2 start with the last one selected (row 2). Removing row 0 shifts it up,
        // so the selection follows it to row 1.
        QTest::newRow("the first of three") << 3 << 0 << QStringList{"C/1", "C/2"} << true << 1;
        // Removing the selected last row puts the selection on the new last row, 1.
        QTest::newRow("the last of three") << 3 << 2 << QStringList{"C/0", "C/1"} << true << 1;
        // A row past the end removes nothing.
        QTest::newRow("no such row") << 2 << 5 << QStringList{"C/0", "C/1"} << true << 1;
        QTest::newRow("from an empty list") << 0 << 0 << QStringList{} << false << -1;
    }

    void removing()
    {
        QFETCH(int, start);
        QFETCH(int, row);
        QFETCH(QStringList, expected);
        // Entries are named C/0, C/1 and so on, so the expected keys show which index went where.
        QList<PlayListEntry> entries;
        for (int i = 0; i < start; ++i)
            entries.append({"C", QString::number(i)});
        PlayList list = listOf(entries);
        list.removeAt(row);
        QCOMPARE(keys(list), expected);
        QTEST(list.ListModified, "modified");
        QTEST(list.current(), "current");
    }

    void aDeletedPlayLeavesTheList()
    {
        PlayList list = listOf({{"A", "One"}, {"A", "Two"}});
        // Matching is exact, so "one" does not match "One" and nothing is removed.
        list.RemoveFromQuickList("A", "one"); // exact: no match
        QCOMPARE(list.size(), 2);
        QVERIFY(list.ListModified);
        list.RemoveFromQuickList("A", "One");
        QCOMPARE(keys(list), QStringList{"A/Two"});
        list.RemoveFromQuickList("A", "Two");
        QVERIFY(list.isEmpty());
        // Once the last entry is gone, ListModified is false.
        QVERIFY(!list.ListModified);
    }

    void aRenamedPlayIsFollowed()
    {
        PlayList list = listOf({{"A", "One"}, {"B", "Two"}});
        // The old key A/Nine is not listed, so nothing changes.
        list.RenameQuickList("A", "Nine", "A", "Ten");
        QVERIFY(list.ListModified);
        QCOMPARE(keys(list), (QStringList{"A/One", "B/Two"}));
        // A rename can change the category as well as the name, and the entry keeps its position.
        list.RenameQuickList("A", "One", "C", "Uno");
        QCOMPARE(keys(list), (QStringList{"C/Uno", "B/Two"}));
    }

    void renamingOntoAListedPlayKeepsItOnce()
    {
        PlayList list = listOf({{"A", "One"}, {"A", "Two"}, {"A", "Three"}});
        list.setCurrent(2);
        // Two is renamed to One, which is already listed, so only the first One stays. Three, the
        // selected row, moves from 2 to 1 and stays selected.
        list.RenameQuickList("A", "Two", "A", "One");
        QCOMPARE(keys(list), (QStringList{"A/One", "A/Three"}));
        QCOMPARE(list.current(), 1);
    }

    // --- order ------------------------------------------------------------------
    void sorting_data()
    {
        QTest::addColumn<QList<PlayListEntry>>("entries");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("expected");
        // The sort is stable: B/first and B/second keep their relative order.
        QTest::newRow("equal categories keep their order")
            << QList<PlayListEntry>{{"B", "first"}, {"B", "second"}, {"A", "x"}} << int(PlayList::Column::Category)
            << QStringList{"A/x", "B/first", "B/second"};
        // Compared without regard to case: A < b < C.
        QTest::newRow("category without regard to case")
            << QList<PlayListEntry>{{"b", "1"}, {"C", "2"}, {"A", "3"}} << int(PlayList::Column::Category)
            << QStringList{"A/3", "b/1", "C/2"};
        // Sorting by name ignores the category and compares case-insensitively: Alpha < beta <
        // zeta.
        QTest::newRow("by name")
            << QList<PlayListEntry>{{"A", "zeta"}, {"B", "Alpha"}, {"C", "beta"}} << int(PlayList::Column::Name)
            << QStringList{"B/Alpha", "C/beta", "A/zeta"};
        // Asking for the Number column keeps the current order.
        QTest::newRow("the number column leaves it")
            << QList<PlayListEntry>{{"B", "1"}, {"A", "2"}} << int(PlayList::Column::Number)
            << QStringList{"B/1", "A/2"};
        QTest::newRow("empty") << QList<PlayListEntry>{} << int(PlayList::Column::Name) << QStringList{};
    }

    void sorting()
    {
        QFETCH(QList<PlayListEntry>, entries);
        QFETCH(int, column);
        PlayList list = listOf(entries);
        // Cleared so the test can show that sorting never sets it.
        list.ListModified = false;
        list.sortBy(PlayList::Column(column));
        QTEST(keys(list), "expected");
        QVERIFY(!list.ListModified);
    }

    void sortingKeepsTheSelectedEntry()
    {
        PlayList list = listOf({{"C", "1"}, {"A", "2"}, {"B", "3"}});
        list.setCurrent(0);
        list.sortBy(PlayList::Column::Category);
        // C/1 was selected at row 0; after sorting A, B, C it sits at row 2, and the selection
        // goes with it.
        QCOMPARE(list.current(), 2);
    }

    void moving_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("current");
        // The moved entry lands on the target row, and the others close up around it: C/0 moved
        // from 0 to 2 gives 1, 2, 0, 3.
        QTest::newRow("down") << 0 << 2 << QStringList{"C/1", "C/2", "C/0", "C/3"} << 2;
        QTest::newRow("up") << 3 << 1 << QStringList{"C/0", "C/3", "C/1", "C/2"} << 1;
        // A target past the end moves the entry to the last row.
        QTest::newRow("below the last row") << 1 << 99 << QStringList{"C/0", "C/2", "C/3", "C/1"} << 3;
        // A target of -1 moves the entry to the front.
        QTest::newRow("on the header") << 2 << -1 << QStringList{"C/2", "C/0", "C/1", "C/3"} << 0;
        // A move onto its own row changes nothing, but it selects that row.
        QTest::newRow("onto itself: a click") << 2 << 2 << QStringList{"C/0", "C/1", "C/2", "C/3"} << 2;
        // A source that does not exist changes nothing, and the selection stays on the last row,
        // where listOf left it.
        QTest::newRow("no such source") << 7 << 0 << QStringList{"C/0", "C/1", "C/2", "C/3"} << 3;
    }

    void moving()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        PlayList list = listOf({{"C", "0"}, {"C", "1"}, {"C", "2"}, {"C", "3"}});
        list.ListModified = false;
        list.move(from, to);
        QTEST(keys(list), "expected");
        QTEST(list.current(), "current");
        // No move, not even a real one, sets ListModified.
        QVERIFY(!list.ListModified);
    }

    // --- clearing ---------------------------------------------------------------
    void clearing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<int>("saveCalls");
        // Columns: the button answered, what the save callback returns, whether the list ends up
        // cleared, and how often the callback runs.
        QTest::newRow("cancel") << int(Prompter::Cancel) << true << false << 0;
        QTest::newRow("no") << int(Prompter::No) << true << true << 0;
        QTest::newRow("yes, saved") << int(Prompter::Yes) << true << true << 1;
        // The user chose to save, but the save did not complete, so the list is kept.
        QTest::newRow("yes, save cancelled") << int(Prompter::Yes) << false << false << 1;
    }

    void clearing()
    {
        QFETCH(int, answer);
        QFETCH(bool, saves);
        QFETCH(bool, cleared);
        RecordingPrompter prompter;
        prompter.answers = {Prompter::Button(answer)};
        PlayList list = listOf({{"A", "One"}});
        list.setTitle("Friday");
        list.CurrentListFile = "/lists/friday.lst";
        // Asked whatever ListModified says.
        list.ListModified = false;
        int calls = 0;
        // The callback counts its calls and returns the row's result, so each answer shows whether
        // the save was attempted.
        QCOMPARE(list.clearAsking(prompter, [&] { ++calls; return saves; }), cleared);
        QCOMPARE(prompter.messages,
                 QStringList{"The play list \"Friday\" has been modified\rDo you want to save your changes?"});
        QTEST(calls, "saveCalls");
        QCOMPARE(list.isEmpty(), cleared);
        // After a clear, the title and CurrentListFile are both reset; otherwise both are kept.
        QCOMPARE(list.title(), cleared ? QStringLiteral("Play List") : QStringLiteral("Friday"));
        QCOMPARE(list.CurrentListFile.isEmpty(), cleared);
    }

    void clearingAnEmptyListAsksNothing()
    {
        RecordingPrompter prompter;
        PlayList list;
        // An empty list returns false without asking anything and keeps its default title.
        QVERIFY(!list.clearAsking(prompter, [] { return true; }));
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(list.title(), QStringLiteral("Play list"));
    }

    void discardingAsksOnlyWhenModified()
    {
        RecordingPrompter prompter;
        PlayList list = listOf({{"A", "One"}});
        // An unmodified list may be discarded without a question; the empty callback is never
        // needed.
        QVERIFY(list.mayDiscard(prompter, {}));
        QVERIFY(prompter.messages.isEmpty());
        list.ListModified = true;
        // The queued answers are used one per call: Cancel refuses the discard, then No allows it
        // without saving.
        prompter.answers = {Prompter::Cancel, Prompter::No};
        QVERIFY(!list.mayDiscard(prompter, {}));
        QVERIFY(list.mayDiscard(prompter, {}));
        QCOMPARE(prompter.messages.size(), 2);
    }
};

// Runs the tests with a non-GUI application object. The generated moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPlayList)
#include "tst_playlist.moc"
