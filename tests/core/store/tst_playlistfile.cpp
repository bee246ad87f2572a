/*
 * Tests for reading and writing play list files: the short form, which lists "category<TAB>name"
 * lines between a header and a play count, and the complete form, chosen by a lowercase .clt
 * extension, which also carries the plays themselves. Writing goes through PlayListExporter into a
 * buffer or through saveListFile into a real file. Reading goes through PlayListFormat::read, or
 * through openListFile, which also looks plays up in the playbook, prompts, and imports carried
 * plays. Each test slot gets a fresh PlaybookFolder from init, with its temp folder pointed inside
 * the folder's own directory. LastList keeps the current list between runs.
 */
#include "loadedplay.h"
#include "playbookfolder.h"
#include "store/backuprestore.h"
#include "store/playlistfile.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {

// Writes the list into an in-memory buffer. As shortListBytes shows, this writer produces the
// short form; an empty array means the write failed.
QByteArray written(const QString &title, const QList<PlayListEntry> &entries)
{
    PlayListExporter exporter(title, entries, false);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NoProgress progress;
    if (exporter.write(buffer, progress).failed())
        return {};
    return buffer.data();
}

// Parses bytes from a read-only in-memory buffer, with no playbook lookup or prompting.
PlayListFormat::Read readBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return PlayListFormat::read(buffer);
}

QStringList keys(const QList<PlayListEntry> &entries)
{
    QStringList shown;
    for (const PlayListEntry &entry : entries)
        shown.append(entry.category + u'/' + entry.name);
    return shown;
}

// Builds a short list around the given entry lines. The count line defaults to the number of entry
// lines, and passing count overrides it so that mismatches can be tested.
QStringList shortList(const QStringList &entryLines, const QString &count = {})
{
    QStringList lines{"Version  = Quorvane 0.7", "Type     = Short", "List name= Friday"};
    lines += entryLines;
    lines += "Nr plays = " + (count.isNull() ? QString::number(entryLines.size()) : count);
    return lines;
}

} // namespace

class TestPlayListFile : public QObject {
    Q_OBJECT

    std::unique_ptr<PlaybookFolder> book;

    // A play of the playbook, written by hand.
    void addPlay(PlaybookFolder &folder, const QString &category, const QString &name, int sequences = 1)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        // The play's data file is placed at category/name.dat under the playbook's data folder.
        QVERIFY(writeFile(folder.data() + category + u'/' + name + QStringLiteral(".dat"), play.bytes()));
    }

    // Paths under the test folder's own directory, which init creates anew for each test slot.
    QString listPath(const QString &name) const { return book->dir.path() + u'/' + name; }

    // A complete list of Attack/One (2 sequences) and Drills/Two, written
    // from a playbook of its own.
    QByteArray completeList()
    {
        // A separate playbook is used, so the receiving book starts without these plays.
        PlaybookFolder source;
        addPlay(source, "Attack", "One", 2);
        addPlay(source, "Drills", "Two");
        // The plays must be loaded into the store before saving, or the complete list cannot find
        // their data.
        source.store.FillPlayDataset();
        PlayList list;
        list.setTitle("Carried");
        // Drills/Two is added before Attack/One, so readers of this list can check that order
        // survives.
        list.AddToGrid("Drills", "Two");
        list.AddToGrid("Attack", "One");
        const QString path = source.dir.path() + QStringLiteral("/carried.clt");
        NoProgress progress;
        // The .clt extension makes this a complete list. The bytes are returned, or empty if the
        // save failed.
        if (saveListFile(path, list, source.session, source.store, progress).failed())
            return {};
        return readFile(path);
    }

private Q_SLOTS:
    void init()
    {
        book = std::make_unique<PlaybookFolder>();
        // The trailing slash lets code that appends file names to this folder path work directly.
        book->session.folders.temp = book->dir.path() + u'/';
    }
    void cleanup() { book.reset(); }

    // --- writing ----------------------------------------------------------------
    void shortListBytes()
    {
        // Each line ends in CRLF, and each entry is category, a tab, then name.
        QCOMPARE(written("Friday", {{"Attack", "Press"}, {"Drills", "Swim"}}),
                 crlf({"Version  = Quorvane 0.7", "Type     = Short", "List name= Friday", "Attack\tPress",
                       "Drills\tSwim", "Nr plays = 2"}));
    }

    void anEmptyListKeepsOneEmptyLine()
    {
        const QByteArray bytes = written("Nothing yet", {});
        // An empty list is still written with one line holding only a tab, and the count is 1 to
        // match that line.
        QCOMPARE(bytes, crlf({"Version  = Quorvane 0.7", "Type     = Short", "List name= Nothing yet", "\t",
                              "Nr plays = 1"}));
        const PlayListFormat::Read read = readBytes(bytes);
        QVERIFY(read.ok);
        QCOMPARE(read.contents.title, QStringLiteral("Nothing yet"));
        // When read back, that tab-only line counts as a line but adds no entry.
        QVERIFY(read.contents.entries().isEmpty());
    }

    void completeByItsExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("complete");
        QTest::newRow(".clt") << "/a/list.clt" << true;
        // Only the exact lowercase ".clt" at the end counts, so LIST.CLT and list.clt.lst are
        // short lists.
        QTest::newRow(".CLT in capitals") << "/a/LIST.CLT" << false;
        QTest::newRow(".lst") << "/a/list.lst" << false;
        QTest::newRow("no extension") << "/a/clt" << false;
        QTest::newRow(".clt.lst") << "/a/list.clt.lst" << false;
    }

    void completeByItsExtension()
    {
        QFETCH(QString, path);
        QTEST(PlayListFormat::isComplete(path), "complete");
    }

    void aCapitalCltFileIsWrittenShort()
    {
        addPlay(*book, "Attack", "One");
        book->store.FillPlayDataset();
        PlayList list;
        list.AddToGrid("Attack", "One");
        NoProgress progress;
        QVERIFY(!saveListFile(listPath("LIST.CLT"), list, book->session, book->store, progress).failed());
        // The lines end in CRLF, so after splitting at '\r' the second piece starts with the '\n'
        // left over from the first line.
        QCOMPARE(readFile(listPath("LIST.CLT")).split('\r').at(1), QByteArray("\nType     = Short"));
        // A successful save records the path in the list.
        QCOMPARE(list.CurrentListFile, listPath("LIST.CLT"));
    }

    void aCompleteListOfAnUnreadablePlayIsNotWritten()
    {
        PlayList list;
        list.AddToGrid("Attack", "Gone");
        QVERIFY(writeFile(listPath("keep.clt"), "old"));
        NoProgress progress;
        const ExportError error = saveListFile(listPath("keep.clt"), list, book->session, book->store, progress);
        // Attack/Gone has no data in the playbook, so the complete save fails.
        QCOMPARE(error.kind, ExportError::Kind::Failed);
        // The existing file keeps its old contents, and the list records no path.
        QCOMPARE(readFile(listPath("keep.clt")), QByteArray("old"));
        QVERIFY(list.CurrentListFile.isEmpty());
    }

    // --- reading ----------------------------------------------------------------
    void corruptLists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        // The version line must match exactly, so 0.6 is refused.
        QTest::newRow("another version") << crlf(QStringList(shortList({"A\tB"})).replaceInStrings("0.7", "0.6"));
        // A trailing blank on the version line also fails the match.
        QTest::newRow("version with a blank after it") << crlf(QStringList{"Version  = Quorvane 0.7 "} + shortList({"A\tB"}).mid(1));
        QTest::newRow("no type line") << crlf({"Version  = Quorvane 0.7", "List name= Friday", "A\tB", "Nr plays = 1"});
        QTest::newRow("no list name") << crlf({"Version  = Quorvane 0.7", "Type     = Short", "A\tB", "Nr plays = 1"});
        // The count line must equal the number of entry lines exactly; too high, too low and zero
        // are all refused.
        QTest::newRow("count too high") << crlf(shortList({"A\tB"}, "2"));
        QTest::newRow("count too low") << crlf(shortList({"A\tB", "A\tC"}, "1"));
        QTest::newRow("count zero") << crlf(shortList({}, "0"));
        QTest::newRow("count not a number") << crlf(shortList({"A\tB"}, "one"));
        QTest::newRow("no count line") << crlf(shortList({"A\tB"}).mid(0, 4));
        QTest::newRow("ends after the title") << crlf(shortList({}).mid(0, 3));
        // The header is fine, but it is followed by 9 MiB without any line end.
        QTest::newRow("a line without end") << QByteArray("Version  = Quorvane 0.7\r\nType     = Short\r\nList name= x\r\n")
                                                   + QByteArray(9 * 1024 * 1024, 'a');
        // The header says Long, but nothing follows the count line.
        QTest::newRow("complete list without its plays")
            << crlf({"Version  = Quorvane 0.7", "Type     = Long", "List name= x", "A\tB", "Nr plays = 1"});
    }

    void corruptLists()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readBytes(bytes).ok);

        // Opening it reports it and leaves the list as it was.
        QVERIFY(writeFile(listPath("bad.lst"), bytes));
        PlayList list;
        list.AddToGrid("Keep", "Me");
        list.CurrentListFile = "/before.lst";
        QVERIFY(!openListFile(listPath("bad.lst"), list, book->session, book->store));
        // Opening prints one "corrupt" message naming the file, and the list, including
        // CurrentListFile, is left exactly as it was.
        QCOMPARE(book->prompter.messages, QStringList{"Importfile " + listPath("bad.lst") + " is corrupt"});
        QCOMPARE(keys(list.entries()), QStringList{"Keep/Me"});
        QCOMPARE(list.CurrentListFile, QStringLiteral("/before.lst"));
    }

    void tooManyLinesAreCorrupt()
    {
        QStringList lines;
        // The loop runs up to and including MaxLines, which gives MaxLines + 1 entry lines: one
        // too many. Dropping the last one leaves exactly MaxLines, which reads fine.
        for (int i = 0; i <= PlayListFormat::MaxLines; ++i)
            lines << "A\tP" + QString::number(i);
        QVERIFY(!readBytes(crlf(shortList(lines))).ok);
        lines.removeLast();
        QVERIFY(readBytes(crlf(shortList(lines))).ok);
    }

    void entryLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("entries");
        // Blanks are trimmed from both parts, around the tab as well as at the ends.
        QTest::newRow("trimmed") << QStringList{"  Attack \t Press  "} << QStringList{"Attack/Press"};
        // Only the first tab splits the line; any later tab stays in the name.
        QTest::newRow("split at the first tab") << QStringList{"A\tB\tC"} << QStringList{"A/B\tC"};
        // Every line counts toward the play count, but a line with no tab gives no entry.
        QTest::newRow("a line without tab counts, adds nothing") << QStringList{"Attack Press", "A\tB"}
                                                                 << QStringList{"A/B"};
        // A line with an empty category or an empty name gives no entry.
        QTest::newRow("no category") << QStringList{"\tPress"} << QStringList{};
        QTest::newRow("no play name") << QStringList{"Attack\t"} << QStringList{};
        // A duplicate is listed once, and the match is exact, so A/b is a separate entry.
        QTest::newRow("twice, once listed") << QStringList{"A\tB", "A\tB", "A\tb"} << QStringList{"A/B", "A/b"};
    }

    void entryLines()
    {
        QFETCH(QStringList, lines);
        const PlayListFormat::Read read = readBytes(crlf(shortList(lines)));
        QVERIFY(read.ok);
        // The stored lines match the input one for one, including those that gave no entry.
        QCOMPARE(read.contents.lines.size(), lines.size());
        QTEST(keys(read.contents.entries()), "entries");
    }

    void openingAShortList()
    {
        addPlay(*book, "Attack", "Press");
        addPlay(*book, "Drills", "Swim");
        book->store.FillPlayDataset();
        // The play index is looked up without regard to case.
        QVERIFY(writeFile(listPath("friday.lst"), crlf(shortList({"Drills\tSwim", "attack\tpress", "\t"}))));
        PlayList list;
        QVERIFY(openListFile(listPath("friday.lst"), list, book->session, book->store));
        QVERIFY(book->prompter.messages.isEmpty());
        // The lookup ignores case, but the entries keep the file's spelling, and the tab-only line
        // is dropped.
        QCOMPARE(keys(list.entries()), (QStringList{"Drills/Swim", "attack/press"}));
        QCOMPARE(list.title(), QStringLiteral("Friday"));
        QCOMPARE(list.CurrentListFile, listPath("friday.lst"));
        // A list that was just opened counts as unmodified.
        QVERIFY(!list.ListModified);
    }

    void aMissingPlayIsOffered_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("continue") << true;
        QTest::newRow("stop") << false;
    }

    void aMissingPlayIsOffered()
    {
        QFETCH(bool, goOn);
        addPlay(*book, "Attack", "Press");
        book->store.FillPlayDataset();
        QVERIFY(writeFile(listPath("f.lst"), crlf(shortList({"Gone\tAway", "Attack\tPress"}))));
        // A single answer is queued for the question about the missing play.
        book->prompter.answers = {goOn ? Prompter::Yes : Prompter::No};
        PlayList list;
        list.AddToGrid("Keep", "Me");
        // Yes goes on with the plays that were found and replaces the old list with them; No
        // returns false and keeps the old list.
        QCOMPARE(openListFile(listPath("f.lst"), list, book->session, book->store), goOn);
        QCOMPARE(book->prompter.messages,
                 QStringList{"The play Gone - Away is not part of your database.\rContinue anyway?"});
        QCOMPARE(keys(list.entries()), goOn ? QStringList{"Attack/Press"} : QStringList{"Keep/Me"});
    }

    void aCompleteListCarriesItsPlays()
    {
        const QByteArray bytes = completeList();
        // The complete form is marked Long, and after the count line comes the carried data,
        // starting with an Intro line.
        QVERIFY(bytes.contains("Type     = Long\r\n"));
        QVERIFY(bytes.contains("Nr plays = 2\r\nIntro    = "));
        QVERIFY(writeFile(listPath("carried.clt"), bytes));
        PlayList list;
        QVERIFY(openListFile(listPath("carried.clt"), list, book->session, book->store));
        QCOMPARE(keys(list.entries()), (QStringList{"Drills/Two", "Attack/One"}));
        QCOMPARE(list.title(), QStringLiteral("Carried"));
        // Opening the list imports both carried plays into the receiving book, which started
        // empty.
        QCOMPARE(book->session.tables.plays.size(), 2);
        QVERIFY(book->store.FillSequenceDataset("Attack", "One"));
        // Attack/One arrives with its 2 sequences.
        QCOMPARE(book->session.data.sequencecount(), 2);
        // The temporary backup in the temp folder set by init is gone after the import.
        QVERIFY(!QFileInfo::exists(book->dir.path() + QStringLiteral("/playtemp.bak")));
    }

    // A complete list that breaks off is refused before any play is taken in.
    void aBrokenCompleteListImportsNothing_data()
    {
        QTest::addColumn<int>("cut");
        // cut is the number of lines dropped from the end; -1 instead keeps only the first 30
        // lines.
        QTest::newRow("inside the last play") << 40;
        QTest::newRow("inside the first play") << -1;
        QTest::newRow("last line only") << 3;
    }

    void aBrokenCompleteListImportsNothing()
    {
        QFETCH(int, cut);
        // The file is split at '\n' and joined again the same way, so each line keeps its '\r'.
        QList<QByteArray> lines = completeList().split('\n');
        // The file must be long enough for every cut to leave a partial file.
        QVERIFY(lines.size() > 60);
        if (cut < 0)
            lines = lines.mid(0, 30);
        else
            lines = lines.mid(0, lines.size() - cut);
        QVERIFY(writeFile(listPath("broken.clt"), lines.join('\n')));
        PlayList list;
        QVERIFY(!openListFile(listPath("broken.clt"), list, book->session, book->store));
        QCOMPARE(book->prompter.messages, QStringList{"Importfile " + listPath("broken.clt") + " is corrupt"});
        book->store.FillPlayDataset();
        // The plays are reloaded from disk to show that none of them was imported.
        QVERIFY(book->session.tables.plays.isEmpty());
        QVERIFY(list.isEmpty());
    }

    void anImportedPlayAlreadyHeldIsNeverRenamed()
    {
        // The receiving book already holds Attack/One, with 1 sequence.
        addPlay(*book, "Attack", "One");
        book->store.FillPlayDataset();
        QVERIFY(writeFile(listPath("carried.clt"), completeList()));
        struct Renamer : RestoreHost {
            RestoreConflict resolveConflict(const QString &, const QString &) override
            {
                ++asked;
                // Asks to rename the incoming play to Attack/Other. The test expects this answer
                // to be ignored.
                return {RestoreConflict::Answer::NewKey, "Attack", "Other"};
            }
            int asked = 0;
        } host;
        PlayList list;
        QVERIFY(openListFile(listPath("carried.clt"), list, book->session, book->store, &host));
        // The conflict is raised once, for Attack/One only.
        QCOMPARE(host.asked, 1);
        book->store.FillPlayDataset();
        // Attack/One is kept and Drills/Two is added; no Attack/Other appears.
        QCOMPARE(book->session.tables.plays.size(), 2); // Attack/One kept, Drills/Two added
        QVERIFY(book->store.FillSequenceDataset("Attack", "One"));
        // The existing Attack/One keeps its 1 sequence, rather than taking the 2 carried in the
        // file.
        QCOMPARE(book->session.data.sequencecount(), 1);
        QCOMPARE(keys(list.entries()), (QStringList{"Drills/Two", "Attack/One"}));
    }

    // --- the list kept between runs --------------------------------------------
    void theLastListIsReopenedWithoutAFileOfItsOwn()
    {
        addPlay(*book, "Attack", "Press");
        book->store.FillPlayDataset();
        PlayList list;
        // Nothing has been kept yet, so reopen fails and leaves the list unmodified.
        QVERIFY(!LastList::reopen(list, book->session, book->store));
        QVERIFY(!list.ListModified);

        list.AddToGrid("Attack", "Press");
        list.setTitle("Kept");
        QVERIFY(LastList::keep(list, book->session));
        PlayList next;
        QVERIFY(LastList::reopen(next, book->session, book->store));
        QCOMPARE(keys(next.entries()), QStringList{"Attack/Press"});
        QCOMPARE(next.title(), QStringLiteral("Kept"));
        // A reopened list counts as modified and has no file of its own, so any later save has to
        // ask for a path.
        QVERIFY(next.ListModified);
        QVERIFY(next.CurrentListFile.isEmpty());

        // An empty list takes the file away.
        next.clear();
        // Keeping an empty list deletes the kept file.
        QVERIFY(LastList::keep(next, book->session));
        QVERIFY(!QFileInfo::exists(LastList::path(book->session)));
        // Keeping an empty list again, when there is no file to delete, still succeeds.
        QVERIFY(LastList::keep(next, book->session));
    }
};

// Runs the tests with a non-GUI application object. The generated moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPlayListFile)
#include "tst_playlistfile.moc"
