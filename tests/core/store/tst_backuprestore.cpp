/*
 * Drives the backup restore against a fresh playbook folder for each test, building backup files
 * by hand from line lists and checking the play index, the files on disk, the messages shown and
 * the conflict questions asked. record and record06 each produce one play record. backup wraps the
 * records with a version line and a count, and withLine patches one line to damage a file.
 * ScriptedHost acts as the restore's host: it hands out queued conflict answers and collects the
 * names announced as restored. Each test writes the backup, runs recover2 (twice in one case), and
 * then reads the folder back through index() and files().
 */
#include "loadedplay.h"
#include "playbookfolder.h"
#include "shell/session.h"
#include "store/backuprestore.h"
#include "store/playstore.h"

#include <QDirIterator>
#include <QTest>

#include <memory>

// Registers RestoreConflict with the meta-type system, so it can serve as a QTest column type,
// both alone and inside QList, and be read back with QFETCH.
Q_DECLARE_METATYPE(RestoreConflict)

namespace {

// One keyed play record of version 0.7, written by hand: every sequence has
// a court and one player.
QStringList record(const QString &category, const QString &name, int sequences)
{
    // The header has 19 lines, counting the blank second line. The category, name and sequence
    // count are the values the malformed-file rows later rewrite with withLine.
    QStringList lines{"Intro    = ", "",
                      "Type     = Drill",
                      "Category = " + category,
                      "Playname = " + name,
                      "Nr_seq   = " + QString::number(sequences),
                      "Quality  = 3", "Nrplayers= 6", "Nrballs  = 1", "Agegroup = 12", "Hide     = 0",
                      "Subcat1  = Sub", "Subcat2  = ", "Subcat3  = ", "Createdby= Coach",
                      "Credate  = ", "Moddate  = ", "Drilltime= ", "Extra1   = "};
    // Each sequence adds 7 text lines plus two parts of 18 lines each, so 43 lines.
    // record("Attack", "One", 2) therefore yields 19 + 2 * 43 = 105 lines.
    for (int s = 1; s <= sequences; ++s) {
        // The RTF text spans two lines, "{\rtf1 Sequence s\par" and "}". The "skip over a key in a
        // text" row swaps the first of these for a key-looking line, and a cut before "}\r\nFocus"
        // breaks a play inside its text.
        lines += {"Animation= No", "Text     = ", "{\\rtf1 Sequence " + QString::number(s) + "\\par", "}",
                  "Focus    = ", "Nr_parts = 2", "Extra2   = "};
        // Appends one part of 18 lines. x1 moves with the sequence (50 for sequence 1, 60 for
        // sequence 2), so parts of different sequences differ. The tag and level come from the
        // caller.
        const auto part = [&](const QString &type, int graphicnr, int tag, int level) {
            lines += {"Graphicnr= " + QString::number(graphicnr), "type     = " + type,
                      "x1       = " + QString::number(40 + 10 * s), "y1       = 100", "x2       = 0",
                      "y2       = 100", "thickness = 0", "rotation  = 0", "arrow    = 0", "color    = 0",
                      "color2   = -1", "playtext = ", "fontname = ", "tagnr    = " + QString::number(tag),
                      "level    = " + QString::number(level), "transpar = 0", "extra3   = ", "extra4   = "};
        };
        // Matches "Nr_parts = 2" above. The first part is a Court with tag 1, the second a Circle
        // with tag 2.
        part(QStringLiteral("Court"), 3, 1, 0);
        part(QStringLiteral("Circle"), 4, 2, 4000);
    }
    // Only the record's own lines are returned; the version and count lines come from backup().
    return lines;
}

// One record of version 0.6, which has no tag numbers: sequence 1 holds
// players 3 and 5 and a ball; sequence 2 the same players in another order,
// a second player 3 and the ball.
QStringList record06(const QString &category, const QString &name)
{
    // The 0.6 header stops at "Createdby" and the parts have no tagnr, level, color2 or extra
    // fields. Nr_seq is fixed at 2 to match the two sketches below.
    QStringList lines{"Intro    = ", "", "Type     = Drill", "Category = " + category, "Playname = " + name,
                      "Nr_seq   = 2", "Quality  = 3", "Nrplayers= 6", "Nrballs  = 1", "Agegroup = 12",
                      "Hide     = 0", "Subcat1  = ", "Subcat2  = ", "Subcat3  = ", "Createdby= Coach"};
    // Each inner list is one sequence's parts as (type, graphic number). The repeated {"Circle",
    // 3} in the second sketch is the second copy of player 3 that version06TagNumbers expects to
    // get a fresh tag.
    const QList<QList<std::pair<QString, int>>> sketches{
        {{"Circle", 3}, {"Circle", 5}, {"Ball", 1}},
        {{"Circle", 5}, {"Circle", 3}, {"Circle", 3}, {"Ball", 1}},
    };
    // Nr_parts follows the sketch size, so it is 3 for the first sequence and 4 for the second.
    for (const auto &sketch : sketches) {
        lines += {"Animation= No", "Text     = ", "{\\rtf1 text\\par}", "Focus    = ",
                  "Nr_parts = " + QString::number(sketch.size())};
        // Every part gets the same coordinates. Only type and graphic number tell the parts apart,
        // and those are what the computed tag numbers have to follow.
        for (const auto &[type, graphicnr] : sketch) {
            lines += {"Graphicnr= " + QString::number(graphicnr), "type     = " + type, "x1       = 50",
                      "y1       = 60", "x2       = 0", "y2       = 0", "thickness = 0", "rotation  = 0",
                      "arrow    = 0", "color    = 0", "playtext = ", "fontname = "};
        }
    }
    // There is no trailing line; backup() joins this record with the others.
    return lines;
}

// count defaults to -1, which means "the number of records". Passing a count lets the rows claim
// more or fewer plays than the file holds (5, 1 or 2147483647). version only changes the text
// after the product name on the first line.
QByteArray backup(const QList<QStringList> &records, int count = -1, const QString &version = "0.7")
{
    // For twoPlays() this gives "Backup   = 2". With count 5 the line claims five plays while only
    // two records follow.
    QStringList lines{"Version  = Quorvane " + version,
                      "Backup   = " + QString::number(count < 0 ? records.size() : count)};
    for (const QStringList &played : records)
        lines += played;
    // withLine searches for line + "\r\n", and the "lone line feeds" row replaces "\r\n", so the
    // bytes crlf returns here are expected to end their lines with CR LF.
    return crlf(lines);
}

// The two plays most cases restore: Attack/One with 2 sequences and
// Drills/Two with 3.
QByteArray twoPlays()
{
    // Most conflict rows depend on the sequence counts 2 and 3. They differ from the single
    // sequence of a play made by existing(), so the index shows whether a play was replaced.
    return backup({record("Attack", "One", 2), record("Drills", "Two", 3)});
}

// The bytes with the first line that reads line replaced.
QByteArray withLine(QByteArray bytes, const QByteArray &line, const QByteArray &replacement)
{
    // Searching for the line together with its line end matches a whole line only. "Nr_seq   = 3"
    // therefore finds Drills/Two's count and cannot hit a longer value such as "Nr_seq   = 30".
    // The first match wins, so "Nr_seq   = 2" always lands on Attack/One. The line must occur in
    // bytes.
    const qsizetype at = bytes.indexOf(QByteArray(line + "\r\n"));
    // Only line.size() bytes are replaced, so the CR LF after the line stays in place. A
    // replacement of a different length, such as "0.7 " for "0.7", simply shifts the rest of the
    // file.
    return bytes.replace(at, line.size(), replacement);
}

// Builds a conflict answer that carries no new key, for the Skip, Replace, Cancel and "all"
// answers.
RestoreConflict answer(RestoreConflict::Answer word)
{
    RestoreConflict conflict;
    conflict.answer = word;
    return conflict;
}

// Builds a NewKey answer whose category and name go through the restore's cleaning like any backup
// key. In the "new key" row, " Attack " and "One \"again\"" end up as Attack/One _again_.
RestoreConflict newKey(const QString &category, const QString &name)
{
    return {RestoreConflict::Answer::NewKey, category, name};
}

// Answers the conflict questions from a script (skip when it is used up) and
// keeps the names announced as restored.
struct ScriptedHost : RestoreHost {
    // Consumed from the front, one answer per conflict question.
    QList<RestoreConflict> answers;
    // Counts every call, including those made after the script ran out. The rows compare this
    // count to their "asked" column.
    int questions = 0;
    // The names, without category, in the order the restore announced them. restores() checks the
    // last one against the outcome.
    QStringList announced;

    // Both arguments are ignored. The answer depends only on how many questions came before.
    RestoreConflict resolveConflict(const QString &, const QString &) override
    {
        ++questions;
        return answers.isEmpty() ? RestoreConflict{} : answers.takeFirst();
    }
    void playRestored(const QString &name) override { announced << name; }
};

} // namespace

// Restoring a backup into a real data folder: what ends up in the play
// index and on disk, which messages the user sees, and how conflicts with
// plays already there are settled.
class TestBackupRestore : public QObject {
    Q_OBJECT

    std::unique_ptr<PlaybookFolder> book;

    // Used as a string prefix, as in data() + key + ".dat", so it is expected to end with a
    // separator.
    QString data() const { return book->data(); }
    // The backup sits in the folder's directory but not under data(): no files() expectation lists
    // plays.bak.
    QString backupPath() const { return book->dir.path() + QStringLiteral("/plays.bak"); }

    // A play already in the playbook: one sequence, so that a replaced one
    // shows.
    void existing(const QString &key)
    {
        // A default PlayFixture gives the play one sequence, while twoPlays restores 2 or 3, which
        // tells a kept play from a replaced one.
        PlayFixture play;
        // For "Attack/One" the category is "Attack". section(u'/', 1) takes everything after the
        // first slash, so a name that holds slashes keeps them.
        play.category = key.section(u'/', 0, 0);
        play.name = key.section(u'/', 1);
        // Only the file is written. Callers run FillPlayDataset afterwards when the play must also
        // appear in the session's index.
        QVERIFY(writeFile(data() + key + QStringLiteral(".dat"), play.bytes()));
    }

    // "Category/Name sequences" for every play of the index, each loaded
    // from its file.
    QStringList index()
    {
        // Builds "Category/Name count" rows such as "Drills/Two 3", or "Drills/Two unreadable"
        // when the play's file cannot be loaded.
        QStringList rows;
        // A local copy of the index. The loop walks this snapshot while FillSequenceDataset
        // reloads the session's tables.
        const QList<PlayRow> plays = book->session.tables.plays;
        for (const PlayRow &row : plays) {
            // Loads the play's sequences into session.data. This replaces whatever play was loaded
            // before, so tests check the loaded play before calling index().
            const bool loaded = book->store.FillSequenceDataset(row.Category, row.Drillname);
            rows << row.Category + u'/' + row.Drillname + u' '
                    + (loaded ? QString::number(book->session.data.sequencecount()) : QStringLiteral("unreadable"));
        }
        // Sorted, so the expectations need not follow the order of the index or of the restore.
        rows.sort();
        return rows;
    }

    QStringList files() const
    {
        // Lists every file below the data folder, as paths relative to it such as
        // "Attack/One.dat". Backup copies ending in ".~at" are included, which lets rows check
        // them.
        QStringList found;
        QDirIterator it(data(), QDir::Files, QDirIterator::Subdirectories);
        // mid(data().size()) strips the data-folder prefix, which is why data() must end with its
        // separator.
        while (it.hasNext())
            found << it.next().mid(data().size());
        found.sort();
        return found;
    }

private Q_SLOTS:
    // Qt runs init before each test function and each data row. Every case therefore starts with a
    // new, empty playbook, and the old one is released by unique_ptr.
    void init()
    {
        book = std::make_unique<PlaybookFolder>();
    }

    // Each row gives the backup bytes, the plays already stored, the scripted answers, the
    // messages expected, and the index and files afterwards. It also gives the key of the last
    // play restored ("" when none) and the number of conflict questions asked.
    void restores_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QList<RestoreConflict>>("answers");
        // restores() fills in %1 with backupPath() before comparing, since the path differs from
        // run to run.
        QTest::addColumn<QStringList>("messages"); // "%1" is the backup's path
        QTest::addColumn<QStringList>("playIndex");
        QTest::addColumn<QStringList>("dataFiles");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("asked");

        // An empty list serves for "no plays before", "no messages" and "nothing in the index or
        // on disk".
        const QStringList none;
        // Both plays of twoPlays(), restored whole with their sequence counts 2 and 3.
        const QStringList both{"Attack/One 2", "Drills/Two 3"};
        const QStringList bothFiles{"Attack/One.dat", "Drills/Two.dat"};
        using Answer = RestoreConflict::Answer;

        // The plain case: no conflicts and no messages. The last play restored, Drills/Two, is the
        // one left loaded.
        QTest::newRow("two plays") << twoPlays() << none << QList<RestoreConflict>() << none << both
                                   << bothFiles << "Drills/Two" << 0;
        // The category " Att\"ack " is trimmed and has its quote turned into "_". Quotes,
        // backticks and bars in the name also become "_". A 60-character name is cut to 50
        // characters in both the index and the file name.
        QTest::newRow("names cleaned and cut")
            << backup({record(" Att\"ack ", "One 'a' `b` |c|", 1), record("Drills", QString(60, u'x'), 1)})
            << none << QList<RestoreConflict>() << none
            << QStringList{"Att_ack/One _a_ _b_ _c_ 1", "Drills/" + QString(50, u'x') + " 1"}
            << QStringList{"Att_ack/One _a_ _b_ _c_.dat", "Drills/" + QString(50, u'x') + ".dat"}
            << "Drills/" + QString(50, u'x') << 0;
        // The same backup with LF line ends only must restore exactly as the CR LF one does.
        QTest::newRow("lone line feeds") << twoPlays().replace("\r\n", "\n") << none << QList<RestoreConflict>()
                                         << none << both << bothFiles << "Drills/Two" << 0;

        // Only a backup comes to the restore: a first line that is no version
        // line it takes means a damaged file, and the user hears of it.
        QTest::newRow("unknown version") << withLine(twoPlays(), "Version  = Quorvane 0.7", "Version  = Quorvane 0.8")
                                         << none << QList<RestoreConflict>() << QStringList{"Importfile %1 is corrupt"}
                                         << none << none << "" << 0;
        // Zero bytes give the same corrupt-file message as an unknown version, and nothing is
        // stored.
        QTest::newRow("empty file") << QByteArray() << none << QList<RestoreConflict>()
                                    << QStringList{"Importfile %1 is corrupt"} << none << none << "" << 0;
        // A trailing space after the version makes the first line unacceptable, so the restore
        // refuses the file before any conflict question. The play stored before it, Attack/One
        // with its one sequence, stays untouched.
        QTest::newRow("version line of a play file")
            << withLine(twoPlays(), "Version  = Quorvane 0.7", "Version  = Quorvane 0.7 ") << QStringList{"Attack/One"}
            << QList<RestoreConflict>() << QStringList{"Importfile %1 is corrupt"} << QStringList{"Attack/One 1"}
            << QStringList{"Attack/One.dat"} << "" << 0;
        // A version line followed directly by a record, with no "Backup" count line, is treated as
        // a damaged backup and restores nothing.
        QTest::newRow("exchange file") << crlf(QStringList{"Version  = Quorvane 0.7"} + record("Attack", "One", 1))
                                       << none << QList<RestoreConflict>() << QStringList{"Importfile %1 is corrupt"}
                                       << none << none << "" << 0;

        // A broken record stops the restore with its own message; the plays
        // before it stay.
        QTest::newRow("no Category") << withLine(twoPlays(), "Category = Drills", "Kategory = Drills") << none
                                     << QList<RestoreConflict>() << QStringList{"Importfile 7%1 is corrupt"}
                                     << QStringList{"Attack/One 2"} << QStringList{"Attack/One.dat"} << "Attack/One"
                                     << 0;
        // Here the message has no number before %1. A renamed Playname key in the second record
        // still leaves the first play restored.
        QTest::newRow("no Playname") << withLine(twoPlays(), "Playname = Two", "Name     = Two") << none
                                     << QList<RestoreConflict>() << QStringList{"Importfile %1 is corrupt"}
                                     << QStringList{"Attack/One 2"} << QStringList{"Attack/One.dat"} << "Attack/One"
                                     << 0;
        // The first Nr_seq is Attack/One's, so the very first record is broken and nothing is
        // stored.
        QTest::newRow("no Nr_seq") << withLine(twoPlays(), "Nr_seq   = 2", "Sequences= 2") << none
                                   << QList<RestoreConflict>() << QStringList{"Importfile 9%1 is corrupt"} << none
                                   << none << "" << 0;
        // The count claims 5 plays but only 2 records follow. Both are restored, and the missing
        // third is then reported.
        QTest::newRow("count above the records")
            << backup({record("Attack", "One", 2), record("Drills", "Two", 3)}, 5) << none << QList<RestoreConflict>()
            << QStringList{"Importfile 7%1 is corrupt"} << both << bothFiles << "Drills/Two" << 0;
        // A count of 1 stops the restore after Attack/One. The Drills/Two record that follows is
        // ignored without a message.
        QTest::newRow("count below the records")
            << backup({record("Attack", "One", 2), record("Drills", "Two", 3)}, 1) << none << QList<RestoreConflict>()
            << none << QStringList{"Attack/One 2"} << QStringList{"Attack/One.dat"} << "Attack/One" << 0;
        // A count at the 32-bit int maximum behaves like any count above the records: the single
        // play is restored and the missing next one is reported.
        QTest::newRow("huge count") << backup({record("Attack", "One", 2)}, 2147483647) << none
                                    << QList<RestoreConflict>() << QStringList{"Importfile 7%1 is corrupt"}
                                    << QStringList{"Attack/One 2"} << QStringList{"Attack/One.dat"} << "Attack/One"
                                    << 0;
        // A play without sequences is no play: the record is damaged.
        QTest::newRow("no sequences") << withLine(twoPlays(), "Nr_seq   = 3", "Nr_seq   = 0") << none
                                      << QList<RestoreConflict>() << QStringList{"Importfile 9%1 is corrupt"}
                                      << QStringList{"Attack/One 2"} << QStringList{"Attack/One.dat"} << "Attack/One"
                                      << 0;
        // The first Nr_seq belongs to Attack/One, so a negative count stops the restore before
        // anything is stored.
        QTest::newRow("negative sequence count")
            << withLine(twoPlays(), "Nr_seq   = 2", "Nr_seq   = -2") << none << QList<RestoreConflict>()
            << QStringList{"Importfile 9%1 is corrupt"} << none << none << "" << 0;
        // Drills/Two claims 40000 sequences but holds 3. The file runs out, and the play is not
        // stored.
        QTest::newRow("sequence count above the blocks")
            << withLine(twoPlays(), "Nr_seq   = 3", "Nr_seq   = 40000") << none << QList<RestoreConflict>()
            << QStringList{"Importfile %1 is corrupt"} << QStringList{"Attack/One 2"} << QStringList{"Attack/One.dat"}
            << "Attack/One" << 0;
        // The cut keeps everything up to the last "tagnr", so the final part of Drills/Two's last
        // sequence is incomplete.
        const QByteArray good = twoPlays();
        QTest::newRow("ends inside a part") << good.left(good.lastIndexOf("tagnr")) << none << QList<RestoreConflict>()
                                            << QStringList{"Importfile %1 is corrupt"} << QStringList{"Attack/One 2"}
                                            << QStringList{"Attack/One.dat"} << "Attack/One" << 0;

        // Conflicts with plays of the playbook.
        QTest::newRow("skip") << twoPlays() << QStringList{"Attack/One"}
                              << QList<RestoreConflict>{answer(Answer::Skip)} << none
                              << QStringList{"Attack/One 1", "Drills/Two 3"} << bothFiles << "Drills/Two" << 1;
        // The stored key "attack/one" differs only in letter case, yet it counts as the same play.
        // The replaced play keeps the stored spelling for its index row and file, and an
        // "attack/one.~at" copy is left beside it.
        QTest::newRow("replace") << twoPlays() << QStringList{"attack/one"}
                                 << QList<RestoreConflict>{answer(Answer::Replace)} << none
                                 << QStringList{"Drills/Two 3", "attack/one 2"}
                                 << QStringList{"Drills/Two.dat", "attack/one.dat", "attack/one.~at"} << "Drills/Two"
                                 << 1;
        // Cancel at the first conflict ends the restore. Nothing is restored, so the outcome key
        // is empty and the stored play keeps its one sequence.
        QTest::newRow("cancel") << twoPlays() << QStringList{"Attack/One"}
                                << QList<RestoreConflict>{answer(Answer::Cancel)} << none
                                << QStringList{"Attack/One 1"} << QStringList{"Attack/One.dat"} << "" << 1;
        // Attack/One is restored before the cancel at Drills/Two, so it is the last play restored
        // and the play left loaded.
        QTest::newRow("cancel at the second")
            << twoPlays() << QStringList{"Drills/Two"} << QList<RestoreConflict>{answer(Answer::Cancel)} << none
            << QStringList{"Attack/One 2", "Drills/Two 1"} << bothFiles << "Attack/One" << 1;
        // The new key is cleaned like a backup key. The play is stored as "Attack/One _again_"
        // next to the untouched Attack/One.
        QTest::newRow("new key") << twoPlays() << QStringList{"Attack/One"}
                                 << QList<RestoreConflict>{newKey(" Attack ", "One \"again\"")} << none
                                 << QStringList{"Attack/One 1", "Attack/One _again_ 2", "Drills/Two 3"}
                                 << QStringList{"Attack/One _again_.dat", "Attack/One.dat", "Drills/Two.dat"}
                                 << "Drills/Two" << 1;
        // The three questions are these: the new key Drills/Two clashes again and is asked about,
        // the answer Skip drops Attack/One, and Drills/Two then needs its own Skip. Neither play
        // is restored.
        QTest::newRow("new key taken too")
            << twoPlays() << QStringList{"Attack/One", "Drills/Two"}
            << QList<RestoreConflict>{newKey("Drills", "Two"), answer(Answer::Skip), answer(Answer::Skip)} << none
            << QStringList{"Attack/One 1", "Drills/Two 1"} << bothFiles << "" << 3;
        // A single SkipAll answers both conflicts, so the host is asked only once.
        QTest::newRow("skip all") << twoPlays() << QStringList{"Attack/One", "Drills/Two"}
                                  << QList<RestoreConflict>{answer(Answer::SkipAll)} << none
                                  << QStringList{"Attack/One 1", "Drills/Two 1"} << bothFiles << "" << 1;
        // One ReplaceAll covers both conflicts. Each replaced play leaves a ".~at" file next to
        // its ".dat".
        QTest::newRow("replace all")
            << twoPlays() << QStringList{"Attack/One", "Drills/Two"}
            << QList<RestoreConflict>{answer(Answer::ReplaceAll)} << none << both
            << QStringList{"Attack/One.dat", "Attack/One.~at", "Drills/Two.dat", "Drills/Two.~at"} << "Drills/Two"
            << 1;
        // A key that is not the same but names the same file is one play.
        QTest::newRow("same file name") << backup({record("Attack", "One:", 2)}) << QStringList{"Attack/One"}
                                        << QList<RestoreConflict>{answer(Answer::Replace)} << none
                                        << QStringList{"Attack/One 2"}
                                        << QStringList{"Attack/One.dat", "Attack/One.~at"} << "Attack/One" << 1;
        // A skipped play is read to its end: a text line that looks like a
        // key does not start the next play.
        QTest::newRow("skip over a key in a text")
            << withLine(twoPlays(), "{\\rtf1 Sequence 1\\par", "Category = Fake") << QStringList{"Attack/One"}
            << QList<RestoreConflict>{answer(Answer::Skip)} << none << QStringList{"Attack/One 1", "Drills/Two 3"}
            << bothFiles << "Drills/Two" << 1;
    }

    // Runs one row of restores_data.
    void restores()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, before);
        QFETCH(QList<RestoreConflict>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, playIndex);
        QFETCH(QStringList, dataFiles);
        QFETCH(QString, last);
        QFETCH(int, asked);

        // Writes the stored plays first. FillPlayDataset then loads them into the session's index,
        // so they are listed before the restore begins.
        for (const QString &key : std::as_const(before))
            existing(key);
        book->store.FillPlayDataset();
        QVERIFY(writeFile(backupPath(), file));

        // host lives on the stack and outlives the recover2 call. setHost receives its address.
        BackupRestore restore(book->session, book->store);
        ScriptedHost host;
        host.answers = answers;
        restore.setHost(&host);

        // All checks below look at the folder, the session and the host after this single call.
        const BackupRestore::Outcome outcome = restore.recover2(backupPath());
        const int questions = host.questions;
        const QStringList &announced = host.announced;

        // Substitutes the real backup path into each expected message, in place on the fetched
        // copy.
        for (QString &message : messages)
            message = message.arg(backupPath());
        QCOMPARE(book->prompter.messages, messages);
        QCOMPARE(questions, asked);
        // Joins the outcome's category and name with "/" only when a last play is expected, so an
        // outcome with no play compares as "".
        QCOMPARE(outcome.category + (last.isEmpty() ? QString() : QStringLiteral("/")) + outcome.name, last);
        // Every play counted as restored must also have been announced to the host.
        QCOMPARE(outcome.restored, announced.size());
        // The last play restored is the loaded one, stored and unchanged.
        if (!last.isEmpty()) {
            // Checked before index() runs, because index() loads every play's sequences into the
            // session in turn.
            QCOMPARE(book->session.loadedCategory + u'/' + book->session.loadedName, last);
            QVERIFY(!book->session.PlayModified);
            QCOMPARE(announced.last(), outcome.name);
        }
        // Compared after the loaded-play checks, listing the ".~at" copies as well as the plays.
        QCOMPARE(files(), dataFiles);
        QCOMPARE(index(), playIndex);
        // The index held in memory is the one the folder gives.
        book->store.FillPlayDataset();
        // Reloading the index from the folder and getting the same rows shows that the restore
        // kept the in-memory index in step with the files.
        QCOMPARE(index(), playIndex);
    }

    // A play whose key cannot be stored (a blank name, a name that gives no
    // file name) is reported and passed over, wherever it stands; it is not
    // announced, and the plays after it are restored.
    void refusedPlayIsPassedOver_data()
    {
        // "at" is the position, counting from 0, where the refused record goes among the two good
        // ones. The message numbers plays from 1, so at 1 gives "Play 2".
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("message");
        const QString noFileName = QStringLiteral("Play %1 of the backup, \"%2\" in category \"%3\", was not "
                                                  "restored: its name cannot be used as a file name");
        // An empty name with a valid category gets the "no play name" message, not the file-name
        // one.
        QTest::newRow("blank play name") << "Attack" << "" << 1
                                         << "Play 2 of the backup has no play name and was not restored";
        QTest::newRow("blank category") << "" << "Press" << 1
                                        << "Play 2 of the backup has no category and was not restored";
        // A category and name made only of blanks count as blank. The category is reported first,
        // here for the very first play.
        QTest::newRow("blanks only, first") << "   " << "  " << 0
                                            << "Play 1 of the backup has no category and was not restored";
        QTest::newRow("full stops") << "Attack" << ".." << 1 << noFileName.arg("2", "..", "Attack");
        // At position 2 the refused play comes after both good ones. The message then names play
        // 3, and Drills/Two is still the last play restored.
        QTest::newRow("slashes, last") << "Attack" << "///" << 2 << noFileName.arg("3", "///", "Attack");
        QTest::newRow("control characters") << "Attack" << "\x01\x02" << 1
                                            << noFileName.arg("2", "\x01\x02", "Attack");
        // The file-name message also covers a category that cannot be a folder name, and it still
        // quotes the name and category as they stand.
        QTest::newRow("category of full stops") << ".." << "Press" << 1 << noFileName.arg("2", "Press", "..");
    }

    // Runs one row: it builds two good records with the refused one inserted at "at", then
    // restores into the empty folder.
    void refusedPlayIsPassedOver()
    {
        QFETCH(QString, category);
        QFETCH(QString, name);
        QFETCH(int, at);
        QFETCH(QString, message);
        QList<QStringList> records{record("Attack", "One", 2), record("Drills", "Two", 3)};
        // QList::insert places the record before the item at "at", so at 0 puts it first and at 2
        // puts it last.
        records.insert(at, record(category, name, 1));
        QVERIFY(writeFile(backupPath(), backup(records)));

        BackupRestore restore(book->session, book->store);
        ScriptedHost host;
        restore.setHost(&host);
        const BackupRestore::Outcome outcome = restore.recover2(backupPath());

        // Exactly one message, of kind Information. The refusal is reported but does not end the
        // restore.
        QCOMPARE(book->prompter.messages, QStringList{message});
        QCOMPARE(book->prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Information});
        // The refused play is never announced. Only the two good plays are, in backup order, and
        // no conflict question is asked.
        QCOMPARE(host.announced, (QStringList{"One", "Two"}));
        QCOMPARE(host.questions, 0);
        QCOMPARE(outcome.restored, 2);
        QCOMPARE(outcome.name, QStringLiteral("Two"));
        QCOMPARE(files(), (QStringList{"Attack/One.dat", "Drills/Two.dat"}));
        QCOMPARE(index(), (QStringList{"Attack/One 2", "Drills/Two 3"}));
    }

    // Tag numbers a version 0.6 backup lacks are computed play by play:
    // each player keeps its number from sequence to sequence, a second copy
    // of one gets a number of its own, and every play starts afresh.
    void version06TagNumbers()
    {
        // Two identical 0.6 records under different names. The passes below compare both plays
        // against one list to show that numbering restarts with each play.
        QVERIFY(writeFile(backupPath(), backup({record06("Attack", "One"), record06("Attack", "Two")}, -1, "0.6")));
        // No host is set; with an empty folder the restore meets no conflicts.
        const BackupRestore::Outcome outcome = BackupRestore(book->session, book->store).recover2(backupPath());
        QCOMPARE(outcome.restored, 2);
        QVERIFY(book->prompter.messages.isEmpty());

        for (const QString name : {"One", "Two"}) {
            // Loads the play so that session.tables.parts holds its parts for both sequences.
            QVERIFY(book->store.FillSequenceDataset(QStringLiteral("Attack"), name));
            QStringList tags;
            // Each part becomes "drawing:TypeGraphicnr=tag", for example "2:Circle3=4".
            for (const PartRow &part : std::as_const(book->session.tables.parts))
                tags << QStringLiteral("%1:%2%3=%4").arg(part.Drawingnr).arg(part.Type).arg(part.Graphicnr).arg(part.tagnr);
            // Numbers follow first appearance in sequence 1 (player 3 gets 1, player 5 gets 2, the
            // ball 3). Sequence 2 reuses them whatever the order, and its second player 3 gets the
            // next free number, 4.
            QCOMPARE(tags, (QStringList{"1:Circle3=1", "1:Circle5=2", "1:Ball1=3",
                                        "2:Circle5=2", "2:Circle3=1", "2:Circle3=4", "2:Ball1=3"}));
        }
    }

    // The hand-made backups the restore is fuzzed from, restored with every
    // conflict skipped.
    void restoresTheFixtureBackups_data()
    {
        // Only the message count is checked, not the texts; the index rows pin down what was
        // restored.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("playIndex");
        QTest::addColumn<int>("messages");
        QTest::newRow("0.7") << "two-plays-v07.bak" << QStringList{"Attack/Press 2", "Drills/Sprint 1"} << 0;
        QTest::newRow("0.6") << "tags-v06.bak" << QStringList{"Attack/One 2", "Attack/Two 2"} << 0;
        // The name cleaning applies to old backups too: the row expects a category and name with
        // "_" in them.
        QTest::newRow("0.2") << "old-v02.bak" << QStringList{"Old _one_/Two_three 2"} << 0;
        QTest::newRow("two-line intro") << "two-line-intro-v05.bak" << QStringList{"Set/Intro 1"} << 0;
        // The same play twice, in other letter case and as "Press.", is
        // skipped; "..", a blank name and the category ".." are refused.
        QTest::newRow("conflicts and refusals") << "conflicts-v07.bak" << QStringList{"Attack/Press 1"} << 3;
    }

    // Restores a fixture file from the source tree with no host set.
    void restoresTheFixtureBackups()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, playIndex);
        QFETCH(int, messages);
        // QUORVANE_FIXTURES is a build-time string literal, so the folder path is joined to the
        // file name at compile time.
        const QString path = QStringLiteral(QUORVANE_FIXTURES "/backups/") + file;
        const BackupRestore::Outcome outcome = BackupRestore(book->session, book->store).recover2(path);
        QCOMPARE(book->prompter.messages.size(), messages);
        // The restored count must equal the rows in the index, one per play on disk.
        QCOMPARE(outcome.restored, playIndex.size());
        QCOMPARE(index(), playIndex);
    }

    // What refuses one play refuses the next: the first failure is reported
    // by the store and ends the restore, and the index lists what is on disk.
    void stopsWhenAPlayCannotBeStored()
    {
        // A plain file named "Drills" in the data folder takes the place where the Drills category
        // would be stored. Storing Drills/Two then fails.
        QVERIFY(writeFile(data() + QStringLiteral("Drills"), "not a folder"));
        // Drills/Three is in the same category. It is never tried, because the first failure ends
        // the restore.
        QVERIFY(writeFile(backupPath(), backup({record("Attack", "One", 2), record("Drills", "Two", 3),
                                                record("Drills", "Three", 1)})));

        const BackupRestore::Outcome outcome = BackupRestore(book->session, book->store).recover2(backupPath());

        QCOMPARE(book->prompter.messages.size(), 1);
        // The single message must mention the category that failed. The failing message is printed
        // if the check fails.
        QVERIFY2(book->prompter.messages.first().contains(QLatin1String("Drills")), qPrintable(book->prompter.messages.first()));
        QCOMPARE(outcome.restored, 1);
        QCOMPARE(outcome.name, QStringLiteral("One"));
        QCOMPARE(index(), QStringList{"Attack/One 2"});
        // No play is left loaded after the failure, even though Attack/One was restored.
        QVERIFY(book->session.loadedName.isEmpty());
    }

    // The changes of the play being edited are stored before the restore
    // takes over the tables.
    void storesTheEditedPlayFirst()
    {
        // The play to be edited starts with one sequence on disk.
        existing(QStringLiteral("Attack/Edited"));
        book->store.FillPlayDataset();
        QVERIFY(book->store.choosePlay(QStringLiteral("Attack"), QStringLiteral("Edited")));
        // Adds a second sequence in memory, with drawing number one above the highest in use, and
        // marks the play modified. Only storing it can make the file hold two sequences.
        book->session.data.addsequence(2, book->session.data.maxdrawingnr() + 1, false);
        book->session.PlayModified = true;
        QVERIFY(writeFile(backupPath(), twoPlays()));

        // The outcome is ignored; the test looks only at messages and at the index.
        BackupRestore(book->session, book->store).recover2(backupPath());

        QCOMPARE(book->prompter.messages, QStringList());
        // "Attack/Edited 2" shows that the edit was written to disk before the restore loaded its
        // own plays, and no message asked about it.
        QCOMPARE(index(), (QStringList{"Attack/Edited 2", "Attack/One 2", "Drills/Two 3"}));
    }

    // "Skip all" and "Replace all" hold to the end of the restore they were
    // given in; the next restore asks again.
    void answerForAllEndsWithItsRestore_data()
    {
        QTest::addColumn<RestoreConflict>("forAll");
        // After ReplaceAll both plays still exist, so the second restore meets the same two
        // conflicts as after SkipAll.
        QTest::newRow("replace all") << answer(RestoreConflict::Answer::ReplaceAll);
        QTest::newRow("skip all") << answer(RestoreConflict::Answer::SkipAll);
    }

    void answerForAllEndsWithItsRestore()
    {
        QFETCH(RestoreConflict, forAll);
        existing(QStringLiteral("Attack/One"));
        existing(QStringLiteral("Drills/Two"));
        book->store.FillPlayDataset();
        QVERIFY(writeFile(backupPath(), twoPlays()));
        // One BackupRestore object serves both restores. A "for all" answer must not carry over
        // through the object itself.
        BackupRestore restore(book->session, book->store);

        ScriptedHost first;
        first.answers = {forAll};
        restore.setHost(&first);
        // The single "for all" answer must settle both conflicts with one question.
        restore.recover2(backupPath());
        QCOMPARE(first.questions, 1);

        ScriptedHost second;
        second.answers = {answer(RestoreConflict::Answer::Skip), answer(RestoreConflict::Answer::Skip)};
        restore.setHost(&second);
        // The second host is asked about each play again, and with Skip twice nothing is restored.
        const BackupRestore::Outcome outcome = restore.recover2(backupPath());
        QCOMPARE(second.questions, 2);
        QCOMPARE(outcome.restored, 0);
    }

    // A backup that breaks off inside a play stores nothing of that play: a
    // play it would have replaced keeps its file (and gets no ".~at" copy),
    // the loaded play stays in the tables as it was, and the plays restored
    // before it stay.
    void brokenPlayLeavesTheStoreAsItWas_data()
    {
        // When true, a whole Drills/Two record comes before the broken Attack/One.
        QTest::addColumn<bool>("restoredBefore"); // Drills/Two comes first in the backup
        QTest::addColumn<QByteArray>("cutBefore");  // the file ends before the last of these
        QTest::addColumn<QString>("message");

        // Four cut points with and without a play before them, so eight rows. addRow writes the
        // prefix into each row name through %s.
        for (const bool before : {false, true}) {
            const char *prefix = before ? "after a restored play, " : "";
            QTest::addRow("%sin a part", prefix) << before << QByteArray("tagnr") << "Importfile %1 is corrupt";
            QTest::addRow("%sin a text", prefix) << before << QByteArray("}\r\nFocus") << "Importfile %1 is corrupt";
            QTest::addRow("%sin the header values", prefix)
                << before << QByteArray("Subcat2") << "Importfile %1 is corrupt";
            // Cutting before the last Nr_seq leaves Attack/One's header with no sequence count,
            // which gives the numbered message variant.
            QTest::addRow("%sbefore the sequence count", prefix)
                << before << QByteArray("Nr_seq") << "Importfile 9%1 is corrupt";
        }
    }

    // Attack/One is stored and loaded first. The backup then breaks inside its own Attack/One
    // record, with Replace queued in case a conflict question is asked.
    void brokenPlayLeavesTheStoreAsItWas()
    {
        QFETCH(bool, restoredBefore);
        QFETCH(QByteArray, cutBefore);
        QFETCH(QString, message);

        existing(QStringLiteral("Attack/One"));
        book->store.FillPlayDataset();
        QVERIFY(book->store.choosePlay(QStringLiteral("Attack"), QStringLiteral("One")));
        // A snapshot of the stored file and of the loaded tables, to compare after the failed
        // restore.
        const QByteArray fileBefore = readFile(data() + QStringLiteral("Attack/One.dat"));
        const QList<SequenceRow> sequencesBefore = book->session.tables.sequences;
        const QList<PartRow> partsBefore = book->session.tables.parts;

        const QByteArray whole = restoredBefore ? backup({record("Drills", "Two", 3), record("Attack", "One", 2)})
                                                : backup({record("Attack", "One", 2)});
        // lastIndexOf finds the cut point inside the final record, which is always Attack/One.
        const qsizetype cut = whole.lastIndexOf(cutBefore);
        // Makes sure the cut falls after Attack/One's name line, so the backup breaks inside that
        // play and not before it.
        QVERIFY(cut > whole.lastIndexOf("Playname = One"));
        QVERIFY(writeFile(backupPath(), whole.left(cut)));

        BackupRestore restore(book->session, book->store);
        ScriptedHost host;
        host.answers = {answer(RestoreConflict::Answer::Replace)};
        restore.setHost(&host);
        const BackupRestore::Outcome outcome = restore.recover2(backupPath());

        QCOMPARE(book->prompter.messages, QStringList{message.arg(backupPath())});
        // Byte-for-byte the same file, and no ".~at" copy. The replace never happened.
        QCOMPARE(readFile(data() + QStringLiteral("Attack/One.dat")), fileBefore);
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/One.~at")));
        QVERIFY(!book->session.PlayModified);
        // With Drills/Two restored first, it is the last play stored and the one left loaded, with
        // its 3 sequences.
        if (restoredBefore) {
            QCOMPARE(outcome.restored, 1);
            QCOMPARE(book->session.loadedName, QStringLiteral("Two"));
            QCOMPARE(book->session.data.sequencecount(), 3);
            QCOMPARE(index(), (QStringList{"Attack/One 1", "Drills/Two 3"}));
        } else {
            QCOMPARE(outcome.restored, 0);
            QCOMPARE(book->session.loadedCategory + u'/' + book->session.loadedName, QStringLiteral("Attack/One"));
            // Without a play restored, the tables still hold Attack/One as loaded before: the same
            // number of sequences, the same first text and equal parts.
            QCOMPARE(book->session.tables.sequences.size(), sequencesBefore.size());
            QCOMPARE(book->session.tables.sequences.first().Text, sequencesBefore.first().Text);
            QVERIFY(book->session.tables.parts == partsBefore);
            QCOMPARE(index(), QStringList{"Attack/One 1"});
        }
    }

    // The restore reads the file it is given, whatever lies in the working
    // directory (the sample plays live there).
    void restoresTheFileItIsGiven()
    {
        // A temporary working directory holding its own backup under a different name, with a
        // Samples play the restore must not pick up.
        QTemporaryDir working;
        QVERIFY(writeFile(working.filePath(QStringLiteral("initwplays.bak")),
                          backup({record("Samples", "Sample", 1)})));
        QVERIFY(writeFile(backupPath(), twoPlays()));
        const QString before = QDir::currentPath();
        // Switches the working directory only around the call and sets it back before any check,
        // so a failed check cannot leave it changed.
        QDir::setCurrent(working.path());
        const BackupRestore::Outcome outcome = BackupRestore(book->session, book->store).recover2(backupPath());
        QDir::setCurrent(before);
        QCOMPARE(outcome.restored, 2);
        // Only the two plays of the given file appear; Samples/Sample from the working directory
        // does not.
        QCOMPARE(index(), (QStringList{"Attack/One 2", "Drills/Two 3"}));
    }

    void missingFileIsReported()
    {
        // Nothing was written at backupPath(), so the file is missing.
        const BackupRestore::Outcome outcome = BackupRestore(book->session, book->store).recover2(backupPath());
        QCOMPARE(book->prompter.messages.size(), 1);
        // The single message must begin with the missing file's path.
        QVERIFY(book->prompter.messages.first().startsWith(backupPath()));
        QCOMPARE(outcome.restored, 0);
    }

    // The sample plays that ship with the program restore into an empty
    // playbook without a word, each play whole.
    void restoresTheSamplePlays()
    {
        BackupRestore restore(book->session, book->store);
        ScriptedHost host;
        restore.setHost(&host);
        // QUORVANE_SAMPLE_PLAYS is a build-time string literal naming the sample-plays backup.
        const BackupRestore::Outcome outcome = restore.recover2(QStringLiteral(QUORVANE_SAMPLE_PLAYS));
        const QStringList &announced = host.announced;

        QCOMPARE(book->prompter.messages, QStringList());
        QVERIFY(outcome.restored >= 3);
        // Every restored play must be in the index and announced, with no conflicts in an empty
        // folder.
        QCOMPARE(book->session.tables.plays.size(), outcome.restored);
        QCOMPARE(announced.size(), outcome.restored);
        const QList<PlayRow> plays = book->session.tables.plays;
        for (const PlayRow &play : plays) {
            QVERIFY2(book->store.FillSequenceDataset(play.Category, play.Drillname), qPrintable(play.Drillname));
            const int sequences = book->session.data.sequencecount();
            // Each sample play must load and hold 3 to 5 sequences; the play name is printed when
            // a check fails.
            QVERIFY2(sequences >= 3 && sequences <= 5, qPrintable(play.Drillname));
            QVERIFY(!play.Type.isEmpty());
            // Each symbol keeps its tag number from sequence to sequence, and
            // every sketch has its court.
            QHash<QString, int> tags;
            for (int s = 1; s <= sequences; ++s) {
                // Sequences are numbered from 1 and mapped to their drawing numbers, since parts
                // are matched by drawing.
                const int drawing = book->session.data.getdrawingnr(s);
                // Every sequence's drawing must have a court.
                QVERIFY2(book->session.data.getcourtnr(drawing) > 0, qPrintable(play.Drillname));
                QString text;
                book->session.data.getseqtext(s, text);
                QVERIFY(text.startsWith(QLatin1String("{\\rtf1")));
                for (const PartRow &part : std::as_const(book->session.tables.parts)) {
                    // Courts, types starting with "p" and "loop" parts are left out of the tag
                    // check.
                    if (part.Drawingnr != drawing || part.Type == QLatin1String("Court")
                        || part.Type.startsWith(u'p') || part.Type == QLatin1String("loop"))
                        continue;
                    const QString symbol = part.Type + QString::number(part.Graphicnr);
                    // The symbol's own tag is the default, so its first sighting always passes.
                    // Each later sighting in the play must carry the same tag.
                    QCOMPARE(tags.value(symbol, part.tagnr), part.tagnr);
                    tags.insert(symbol, part.tagnr);
                }
            }
        }
    }
};

// Builds a test main that needs no GUI application. The .moc include provides the meta-object code
// that the Q_OBJECT class in this file needs.
QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
