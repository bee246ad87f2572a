/*
 * Tests the play exchange path end to end: a play written to an exchange file from one hand-built
 * playbook (Book) is imported into another. A RestoreHost answers name conflicts, either from a
 * script (ScriptedHost) or through the conflict window's model (TypingHost). Each test builds its
 * playbook in temporary folders and snapshots every file with contents() before the step under
 * test. A refused, cancelled or damaged import must then leave the store byte for byte as it was.
 * Later tests cover older record versions, backups and other files, the save dialog and its
 * permission fallback, name cleaning, and court plug-in discovery with its window model.
 */
#include "scripteddialogs.h"
#include "loadedplay.h"
#include "playbookfolder.h"
#include "platform/filedialogs.h"
#include "store/backuprestore.h"
#include "store/conflictwindowmodel.h"
#include "store/courtplugins.h"
#include "store/exchange.h"
#include "store/playnames.h"
#include "store/pluginwindowmodel.h"
#include "text/cp1252.h"
#include "text/textroutines.h"

#include <QDirIterator>
#include <QTest>

// These declarations let QTest::addColumn and QFETCH carry RestoreConflict lists and outcome kinds
// in the data-driven rows below.
Q_DECLARE_METATYPE(RestoreConflict)
Q_DECLARE_METATYPE(ExchangeImport::Outcome::Kind)

namespace {

using Kind = ExchangeImport::Outcome::Kind;
using Answer = RestoreConflict::Answer;

// The fixtures macro must expand to a string literal, because it is joined to "/plays/" by
// adjacent-literal concatenation inside QStringLiteral.
QString fixturePath(const QString &name)
{
    return QStringLiteral(QUORVANE_FIXTURES "/plays/") + name;
}

// Answers conflicts from a script and records each question.
struct ScriptedHost : RestoreHost {
    // Answers are consumed front to back, one per question. Once the list is empty, every further
    // question gets Cancel for the category and name asked.
    QList<RestoreConflict> answers;
    // Keeps the order of the questions, so tests can check both how many were asked and which key
    // came first.
    QStringList asked; // "category/name"
    RestoreConflict resolveConflict(const QString &category, const QString &name) override
    {
        asked.append(category + u'/' + name);
        return answers.isEmpty() ? RestoreConflict{Answer::Cancel, category, name} : answers.takeFirst();
    }
};

// The conflict window's model with the names typed into it in turn, as the
// window would use it when "OK" is pressed.
struct TypingHost : RestoreHost {
    // Only references are held, so the data module and prompter must outlive the host.
    TypingHost(const DataModule &data, Prompter &prompter) : data(data), prompter(prompter) {}
    const DataModule &data;
    Prompter &prompter;
    QStringList typed;
    int asked = 0;
    RestoreConflict resolveConflict(const QString &category, const QString &name) override
    {
        ++asked;
        // A fresh model is built for each question with the flag that asks for a new name. A typed
        // name that cleans to nothing makes ok() warn through the prompter, and the import then
        // asks again.
        ConflictWindowModel model(data, prompter, category, name, true);
        // Once the typed names run out, the host cancels, which ends an import that keeps asking.
        if (typed.isEmpty())
            return model.answer(Answer::Cancel);
        return model.ok(typed.takeFirst());
    }
};

// Every file below a folder with its bytes: what "the store as it was" means.
QMap<QString, QByteArray> contents(const QString &folder)
{
    // Keys are paths relative to the folder, so two snapshots compare equal wherever they were
    // taken. Hidden files count too, so a stray dot file or a ".~at" copy shows up as an extra
    // key.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

// A playbook with plays written by hand; the first one is loaded.
struct Book : PlaybookFolder {
    // Writes the play straight to disk under data(), with both category and name passed through
    // diskName. The index does not see it until scan() runs. QVERIFY returns from this void
    // function on failure.
    void add(const QString &category, const QString &name, int sequences = 2)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        QVERIFY(writeFile(data() + PlayNames::diskName(category) + u'/' + PlayNames::diskName(name) + ".dat",
                          play.bytes()));
    }
    // Rebuilds the play index from the files on disk. Tests call it after add() and again after an
    // import before looking a play up through the index.
    void scan() { store.FillPlayDataset(); }
    // A new ExchangeImport is made on each call, so nothing kept inside an importer reaches the
    // next import. Without a host, no conflict question can be answered.
    ExchangeImport::Outcome import(const QString &path, RestoreHost *host = nullptr)
    {
        ExchangeImport importer(session, store);
        importer.setHost(host);
        return importer.importFile(path);
    }
};

// Writes the exchange file of a play made by hand: categories Attack/One
// with three sequences.
QString exchangeFile(const QTemporaryDir &dir, const QString &category = QStringLiteral("Attack"),
                     const QString &name = QStringLiteral("One"), int sequences = 3)
{
    // Uses a separate source playbook, so the target playbook under test never holds this play.
    // Either failure returns an empty path, which callers check.
    Book source;
    source.add(category, name, sequences);
    source.scan();
    // The play is chosen first because it is written from the session as loaded.
    if (!source.store.choosePlay(category, name))
        return {};
    // The file name is fixed, so a second call with the same folder overwrites the earlier file.
    const QString path = dir.filePath(QStringLiteral("play.qvb"));
    if (Exchange::writeLoadedPlay(source.session, category, name, path).failed())
        return {};
    return path;
}

} // namespace

// QtTest runs each private slot in declaration order. A slot ending in _data supplies the rows for
// the slot of the same name.
class TestExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripIntoAnotherPlaybook();
    void conflictAnswers_data();
    void conflictAnswers();
    void emptyNewNameAsksAgain();
    void earlierRestoreAnswerDoesNotCarryOver();
    void damagedFilesChangeNothing_data();
    void damagedFilesChangeNothing();
    void hostileNamesStayInDataFolder_data();
    void hostileNamesStayInDataFolder();
    void oldVersions();
    void backupAndOtherFilesAreHandedOn();
    void otherFileRules_data();
    void otherFileRules();
    void saveDialog();
    void saveWithoutPermission();
    void conflictWindowTexts();
    void namesFromOutside_data();
    void namesFromOutside();
    void splitAndMerge_data();
    void splitAndMerge();
    void pluginDiscovery();
    void pluginWindowSetting_data();
    void pluginWindowSetting();
};

// A full fixture is written out from one playbook and imported into another that has a different
// play loaded. Every stored field is then compared with the source.
void TestExchange::roundTripIntoAnotherPlaybook()
{
    Book source;
    QVERIFY(writeFile(source.data() + "Attack/Full seven.dat", fixture("v07_full.dat")));
    source.scan();
    QVERIFY(source.store.choosePlay("Attack", "Full seven"));
    QTemporaryDir dir;
    const QString path = dir.filePath("full.qvb");
    QVERIFY(!Exchange::writeLoadedPlay(source.session, "Attack", "Full seven", path).failed());

    // Because the target has another play loaded, the import must switch the loaded play to the
    // imported one.
    Book target;
    target.add("Defence", "Other");
    target.scan();
    QVERIFY(target.store.choosePlay("Defence", "Other"));
    const ExchangeImport::Outcome outcome = target.import(path);
    QCOMPARE(outcome.kind, Kind::Imported);
    QCOMPARE(outcome.category, QString("Attack"));
    QCOMPARE(outcome.name, QString("Full seven"));
    // A clean import reports nothing and leaves the imported play stored, not pending.
    QVERIFY(target.prompter.messages.isEmpty());
    QCOMPARE(target.session.loadedName, QString("Full seven"));
    QVERIFY(!target.session.PlayModified);

    // What the target stored reads back as the source holds it.
    target.scan();
    // Switching away and back makes the tables come from the stored file, not from what the import
    // left in memory.
    QVERIFY(target.store.choosePlay("Defence", "Other"));
    QVERIFY(target.store.choosePlay("Attack", "Full seven"));
    const Tables &from = source.session.tables;
    const Tables &to = target.session.tables;
    QCOMPARE(to.sequences.size(), from.sequences.size());
    for (qsizetype i = 0; i < from.sequences.size(); ++i) {
        QCOMPARE(to.sequences[i].Sequence, from.sequences[i].Sequence);
        QCOMPARE(to.sequences[i].Animationonly, from.sequences[i].Animationonly);
        // Texts travel without their trailing empty lines.
        QCOMPARE(remove_enter(to.sequences[i].Text), remove_enter(from.sequences[i].Text));
        QCOMPARE(remove_enter(to.sequences[i].Focus), remove_enter(from.sequences[i].Focus));
        // remove_enter makes a text of only line ends equal to an empty one. This check catches a
        // non-empty text that was lost on the way.
        QVERIFY(!to.sequences[i].Text.isEmpty() || from.sequences[i].Text.isEmpty());
        QCOMPARE(to.sequences[i].Extra2, from.sequences[i].Extra2);
    }
    QCOMPARE(to.parts.size(), from.parts.size());
    for (qsizetype i = 0; i < from.parts.size(); ++i) {
        // The shared fields are compared through the PartFields base, and the part number besides.
        QCOMPARE(static_cast<const PartFields &>(to.parts[i]), static_cast<const PartFields &>(from.parts[i]));
        QCOMPARE(to.parts[i].Partnr, from.parts[i].Partnr);
    }
    PlayRow was, is;
    source.session.data.getplayinfo("Attack", "Full seven", was);
    target.session.data.getplayinfo("Attack", "Full seven", is);
    // Each pair is (source, target), so a failure reports the target value first.
    for (const auto &[a, b] : {std::pair{was.Type, is.Type}, {was.Subcat1, is.Subcat1}, {was.Subcat2, is.Subcat2},
                               {was.Subcat3, is.Subcat3}, {was.Createdby, is.Createdby}})
        QCOMPARE(b, a);
    QCOMPARE(QList<int>({is.Quality, is.Nrplayers, is.Nrballs, is.Agegroup, is.Hide}),
             QList<int>({was.Quality, was.Nrplayers, was.Nrballs, was.Agegroup, was.Hide}));
    // The written record carries Credate, Moddate, Drilltime and Extra1 as empty values, each line
    // ending in CR LF.
    QVERIFY(readFile(path).contains("Credate  = \r\nModdate  = \r\nDrilltime= \r\nExtra1   = \r\n"));
    // The intro travels with the play.
    QCOMPARE(target.session.data.getplayintro("Attack", "Full seven").trimmed(), QString("A short intro"));
    QVERIFY(is.Drilltime.isEmpty());
    QVERIFY(is.Extra1.isEmpty());
    PlaySnapshot stored;
    QVERIFY(stored.load(target.store.playPath("Attack", "Full seven")).ok());
    // Both dates are stamped from the target's clock at import, not taken from the file.
    QCOMPARE(stored.header.Credate, target.clock.nowText());
    QCOMPARE(stored.header.Moddate, target.clock.nowText());
    QVERIFY(stored.header.Drilltime.isEmpty());
}

// Each row is an answer script, the outcome expected, the number of questions expected, and the
// key stored, or an empty string when nothing may be written.
void TestExchange::conflictAnswers_data()
{
    QTest::addColumn<QList<RestoreConflict>>("answers");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("storedAs"); // empty: nothing stored

    // Cancel and the two skips ask once and store nothing.
    QTest::newRow("cancel") << QList<RestoreConflict>{{Answer::Cancel, {}, {}}} << Kind::Cancelled << 1 << QString();
    QTest::newRow("skip") << QList<RestoreConflict>{{Answer::Skip, {}, {}}} << Kind::Skipped << 1 << QString();
    QTest::newRow("skip all") << QList<RestoreConflict>{{Answer::SkipAll, {}, {}}} << Kind::Skipped << 1
                              << QString();
    // Replace and Replace all store the play under its own key, Attack/One, after one question.
    QTest::newRow("replace") << QList<RestoreConflict>{{Answer::Replace, {}, {}}} << Kind::Replaced << 1
                             << QString("Attack/One");
    QTest::newRow("replace all") << QList<RestoreConflict>{{Answer::ReplaceAll, {}, {}}} << Kind::Replaced << 1
                                 << QString("Attack/One");
    QTest::newRow("new name") << QList<RestoreConflict>{{Answer::NewKey, "Attack", "Fresh"}} << Kind::Renamed << 1
                              << QString("Attack/Fresh");
    // "two" collides with the existing "Two", so the name check ignores case. The import asks
    // again, and the second answer "Three" is free: two questions, stored as Attack/Three.
    QTest::newRow("new name taken, then free")
        << QList<RestoreConflict>{{Answer::NewKey, "Attack", "two"}, {Answer::NewKey, "Attack", "Three"}}
        << Kind::Renamed << 2 << QString("Attack/Three");
    // Cleaning trims blanks, turns the double quotes into underscores and drops the control
    // character: " Say \"hi\"\x01 " becomes "Say _hi_", and " Attack " becomes "Attack".
    QTest::newRow("new name cleaned")
        << QList<RestoreConflict>{{Answer::NewKey, " Attack ", " Say \"hi\"\x01 "}} << Kind::Renamed << 1
        << QString("Attack/Say _hi_");
}

void TestExchange::conflictAnswers()
{
    QFETCH(QList<RestoreConflict>, answers);
    QFETCH(Kind, kind);
    QFETCH(int, asked);
    QFETCH(QString, storedAs);

    QTemporaryDir dir;
    // The file holds Attack/One with three sequences. The book's own One and Two have one each, so
    // the count shows which copy was stored.
    const QString path = exchangeFile(dir, "Attack", "One", 3);
    QVERIFY(!path.isEmpty());
    Book book;
    book.add("Attack", "One", 1);
    book.add("Attack", "Two", 1);
    book.scan();
    QVERIFY(book.store.choosePlay("Attack", "Two"));
    // Snapshot taken before the import, for the rows where the store must not change.
    const QMap<QString, QByteArray> before = contents(book.data());

    ScriptedHost host;
    host.answers = answers;
    const ExchangeImport::Outcome outcome = book.import(path, &host);
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(host.asked.size(), asked);
    // The first question always names the key read from the file, whatever the later answers.
    QCOMPARE(host.asked.first(), QString("Attack/One"));
    QVERIFY(book.prompter.messages.isEmpty());

    // Nothing stored means every file is unchanged and Two is still loaded with its single
    // sequence.
    if (storedAs.isEmpty()) {
        QCOMPARE(contents(book.data()), before);
        QCOMPARE(book.session.loadedName, QString("Two"));
        QCOMPARE(book.session.tables.sequences.size(), 1);
        return;
    }
    QCOMPARE(outcome.category + u'/' + outcome.name, storedAs);
    QCOMPARE(book.session.loadedCategory + u'/' + book.session.loadedName, storedAs);
    // The play stored is the imported one with its three sequences.
    PlaySnapshot stored;
    QVERIFY(stored.load(book.store.playPath(outcome.category, outcome.name)).ok());
    QCOMPARE(stored.tables.sequences.size(), 3);
    // The header name follows the key stored, so a renamed play carries its new name inside its
    // file too.
    QCOMPARE(stored.header.Drillname, outcome.name);
    // Replace keeps the old play beside the new one as "One.~at", still readable and still with
    // its one sequence.
    if (kind == Kind::Replaced) {
        QVERIFY(QFileInfo::exists(book.data() + "Attack/One.~at"));
        PlaySnapshot aside;
        QVERIFY(aside.load(book.data() + "Attack/One.~at").error == PlayReadError::None);
        QCOMPARE(aside.tables.sequences.size(), 1);
    } else {
        // Otherwise the existing One.dat is byte for byte as before, and the renamed play is in
        // the index.
        QCOMPARE(readFile(book.data() + "Attack/One.dat"), before.value("Attack/One.dat"));
        QVERIFY(book.session.data.playexists(outcome.category, outcome.name));
    }
}

void TestExchange::emptyNewNameAsksAgain()
{
    QTemporaryDir dir;
    const QString path = exchangeFile(dir);
    Book book;
    book.add("Attack", "One", 1);
    book.scan();
    TypingHost host(book.session.data, book.prompter);
    // "   " and "..." both clean to nothing, so each one warns and the import asks again. "  new
    // PLAY.. " is trimmed, loses its trailing dots and gets one capital letter: "New play". That
    // makes three questions and two warnings.
    host.typed = {"   ", "...", "  new PLAY.. "};
    const ExchangeImport::Outcome outcome = book.import(path, &host);
    QCOMPARE(host.asked, 3);
    QCOMPARE(book.prompter.messages,
             QStringList({"Please fill in a new Playname", "Please fill in a new Playname"}));
    QCOMPARE(outcome.kind, Kind::Renamed);
    QCOMPARE(outcome.name, QString("New play"));
    QVERIFY(QFileInfo::exists(book.data() + "Attack/New play.dat"));
}

// The restore keeps "Skip all" for the rest of its own file; an import
// after it asks again.
void TestExchange::earlierRestoreAnswerDoesNotCarryOver()
{
    Book book;
    book.add("Attack", "One", 1);
    book.scan();
    QTemporaryDir dir;
    const QString qvb = exchangeFile(dir);
    // The record loses its first (version) line. A backup header with a count of 2 is put in
    // front, followed by the body twice, so both entries conflict with Attack/One.
    QByteArray record = readFile(qvb);
    const QByteArray body = record.mid(record.indexOf("\r\n") + 2);
    const QString bak = dir.filePath("plays.bak");
    QVERIFY(writeFile(bak, "Version  = Quorvane 0.7\r\nBackup   = 2\r\n" + body + body));

    ScriptedHost host;
    host.answers = {{Answer::SkipAll, {}, {}}};
    BackupRestore restore(book.session, book.store);
    restore.setHost(&host);
    // Skip all given at the first question also covers the second entry: nothing is restored and
    // only one question is asked.
    QCOMPARE(restore.recover2(bak).restored, 0);
    QCOMPARE(host.asked.size(), 1);

    // The import that follows asks again rather than reusing Skip all, so the count goes to 2.
    host.answers = {{Answer::Replace, {}, {}}};
    QCOMPARE(book.import(qvb, &host).kind, Kind::Replaced);
    QCOMPARE(host.asked.size(), 2);
}

void TestExchange::damagedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The temporary folder is removed when the lambda returns, but the bytes have already been
    // read.
    const QByteArray good = [] {
        QTemporaryDir dir;
        return readFile(exchangeFile(dir, "Attack", "New", 2));
    }();
    // Guards the truncation rows, which assume a record long enough to cut 40 bytes off and still
    // end inside a part.
    QVERIFY(good.size() > 400);
    // The lambda's return type is deduced as a value, so each row gets its own edited copy of the
    // good record.
    const auto replaced = [&](const char *from, const char *to) {
        QByteArray b = good;
        return b.replace(from, to);
    };
    // Rows cover records cut off at three points, counts out of range, missing required keys, and
    // files that hold no record after the version line.
    QTest::newRow("ends inside a part") << good.left(good.size() - 40);
    QTest::newRow("ends inside the header") << good.left(good.indexOf("Nrplayers="));
    QTest::newRow("ends after the key") << good.left(good.indexOf("Nr_seq"));
    QTest::newRow("Nr_seq 0") << replaced("Nr_seq   = 2", "Nr_seq   = 0");
    QTest::newRow("Nr_seq negative") << replaced("Nr_seq   = 2", "Nr_seq   = -4");
    QTest::newRow("Nr_seq above the sequences") << replaced("Nr_seq   = 2", "Nr_seq   = 2000000000");
    QTest::newRow("parts above the file") << replaced("Nr_parts = 2", "Nr_parts = 99999");
    QTest::newRow("no category") << replaced("Category =", "Kategory =");
    QTest::newRow("no play name") << replaced("Playname =", "Name     =");
    QTest::newRow("no Nr_seq") << replaced("Nr_seq   =", "Nr_sex   =");
    QTest::newRow("version line only") << QByteArray("Version  = Quorvane 0.7\r\n");
    QTest::newRow("binary after the version")
        << QByteArray("Version  = Quorvane 0.5\r\n") + QByteArray(3000, '\0');
}

void TestExchange::damagedFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    Book book;
    // A valid file here would conflict with Attack/New, and the host would answer Replace. The
    // empty question list proves the import stopped before any conflict check.
    book.add("Attack", "One", 2);
    book.add("Attack", "New", 1);
    book.scan();
    QVERIFY(book.store.choosePlay("Attack", "One"));
    // An edit not yet stored is stored first, as the import does, and kept.
    book.session.data.setseqtext(1, "edited");
    book.session.PlayModified = true;
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.qvb");
    QVERIFY(writeFile(path, bytes));

    ScriptedHost host;
    host.answers = {{Answer::Replace, {}, {}}};
    const QList<SequenceRow> sequences = [&] {
        // Storing before the snapshot means the snapshot already holds the edit. The import
        // storing it again must leave every byte equal.
        book.store.storeLoadedPlay();
        return book.session.tables.sequences;
    }();
    const QMap<QString, QByteArray> before = contents(book.data());
    const QList<PlayRow> index = book.session.tables.plays;

    // A damaged file gives exactly one message naming the path. Files, index size, loaded play and
    // the pending edit all stay as they were.
    QCOMPARE(book.import(path, &host).kind, Kind::Corrupt);
    QCOMPARE(book.prompter.messages, QStringList("Importfile " + path + " is corrupt"));
    QVERIFY(host.asked.isEmpty());
    QCOMPARE(contents(book.data()), before);
    QCOMPARE(book.session.tables.plays.size(), index.size());
    QCOMPARE(book.session.loadedName, QString("One"));
    QCOMPARE(book.session.tables.sequences.size(), sequences.size());
    QCOMPARE(book.session.tables.sequences.first().Text, QString("edited"));
}

void TestExchange::hostileNamesStayInDataFolder_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file"); // below data/; empty: refused
    // Dots and separators are dropped from each name, so "../../outside" / "../../../evil" lands
    // at "outside/evil.dat" inside data/.
    QTest::newRow("parent folders") << "../../outside" << "../../../evil" << "outside/evil.dat";
    QTest::newRow("slashes") << "a/b\\c" << "x/y:z" << "abc/xyz.dat";
    QTest::newRow("control characters") << QString("Cat\x01") << QString("Pl\x1f" "ay\x7f") << "Cat/Play.dat";
    // Quotes, bars and backticks become underscores: "It's" becomes "It_s", and "\"A\"|`B`"
    // becomes "_A___B_".
    QTest::newRow("quotes and bars") << "It's" << "\"A\"|`B`" << "It_s/_A___B_.dat";
    QTest::newRow("accented letters") << QString::fromUtf8("Café") << QString::fromUtf8("Ñandú")
                                      << QString::fromUtf8("Café/Ñandú.dat");
    // Names made only of dots or separators clean to nothing and are refused, so only the existing
    // play remains.
    QTest::newRow("dots only") << ".." << "..." << "";
    QTest::newRow("separators only") << "Attack" << "//\\\\" << "";
}

void TestExchange::hostileNamesStayInDataFolder()
{
    QFETCH(QString, category);
    QFETCH(QString, name);
    QFETCH(QString, file);
    // The playbook sits one level down in a folder of its own, so that
    // anything written beside it or above its data folder shows.
    QTemporaryDir root;
    Book book;
    // With the data folder set to book/ below the temporary root, the play files live in
    // book/data/.
    book.session.folders.data = root.path() + "/book/";
    const QString data = root.path() + "/book/data/";
    QVERIFY(writeFile(data + "Attack/One.dat", [] {
        PlayFixture play;
        play.category = "Attack";
        play.name = "One";
        return play.bytes();
    }()));
    book.scan();
    QTemporaryDir dir;
    const QString good = exchangeFile(dir, "Cat", "Name", 1);
    QByteArray bytes = readFile(good);
    // The names are put into the record bytes encoded as cp1252, the encoding the test reads
    // exchange files in.
    bytes.replace(QByteArray("Category = Cat"), QByteArray(QByteArray("Category = ") + Cp1252::encode(category)));
    bytes.replace(QByteArray("Playname = Name"), QByteArray(QByteArray("Playname = ") + Cp1252::encode(name)));
    const QString path = dir.filePath("hostile.qvb");
    QVERIFY(writeFile(path, bytes));

    const ExchangeImport::Outcome outcome = book.import(path);
    // The whole root is listed, so a file written anywhere, even beside or above book/, makes the
    // key lists differ.
    QStringList expected{"book/data/Attack/One.dat"};
    if (file.isEmpty()) {
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(book.prompter.messages.size(), 1);
        QVERIFY(book.prompter.messages.first().contains("cannot be used as a file name"));
    } else {
        QCOMPARE(outcome.kind, Kind::Imported);
        expected.append("book/data/" + file);
        book.scan();
        QVERIFY(book.session.data.playexists(outcome.category, outcome.name));
    }
    // QMap keys come back sorted, so the expected list is sorted before comparing.
    expected.sort();
    QCOMPARE(contents(root.path()).keys(), expected);
}

void TestExchange::oldVersions()
{
    Book book;
    book.scan();
    // Imports without a host, into an empty playbook, so no conflict can arise.
    QCOMPARE(book.import(fixturePath("record_v04.qvb")).kind, Kind::Imported);
    QVERIFY(book.store.choosePlay("Old", "Four"));
    const Tables &t = book.session.tables;
    QCOMPARE(t.sequences.size(), 2);
    QVERIFY(t.sequences[0].Animationonly);
    QCOMPARE(part(t, 1, 2).tekst, QString("7"));
    QCOMPARE(part(t, 1, 4).tekst, QString("a|b")); // 0.4 keeps the bar
    QCOMPARE(part(t, 1, 4).Type, QString("pshot"));
    QCOMPARE(part(t, 1, 2).fontname, QString());
    QCOMPARE(part(t, 1, 2).color, 255);
    QCOMPARE(part(t, 1, 3).x1, qint16(50)); // the ball moved 7 up and left
    QCOMPARE(part(t, 1, 3).y1, qint16(50));
    QCOMPARE(part(t, 2, 1).tagnr, part(t, 1, 2).tagnr); // the same player carried on
    QCOMPARE(part(t, 2, 2).extra3, QString("1"));

    // The stored key of this older record differs from plain text. After a rescan the play is
    // found as "Old _one_" / "Two_three".
    QCOMPARE(book.import(fixturePath("record_v02.qvb")).kind, Kind::Imported);
    book.scan();
    QVERIFY(book.session.data.playexists("Old _one_", "Two_three"));
    QVERIFY(book.store.choosePlay("Old _one_", "Two_three"));
    // t refers to the session tables, which now hold the second play.
    QVERIFY(t.sequences[0].Animationonly); // a part with x2 999
    QVERIFY(!t.sequences[1].Animationonly);
    // The sequence text is stored as rich text that still contains the plain line.
    QVERIFY(t.sequences[0].Text.startsWith("{\\rtf"));
    QVERIFY(t.sequences[0].Text.contains("Plain line one"));
}

void TestExchange::backupAndOtherFilesAreHandedOn()
{
    Book book;
    book.scan();
    QTemporaryDir dir;
    const QString bak = dir.filePath("plays.bak");
    QVERIFY(writeFile(bak, "Version  = Quorvane 0.6\r\nBackup   = 0\r\n"));
    // A file with a backup header is reported as Backup rather than imported.
    QCOMPARE(book.import(bak).kind, Kind::Backup);
    const QString text = dir.filePath("notes.txt");
    QVERIFY(writeFile(text, "Some notes\r\nmore\r\n"));
    const ExchangeImport::Outcome other = book.import(text);
    QCOMPARE(other.kind, Kind::NotExchange);
    // A file that is not an exchange file reports its first line, which notSupportedMessage wraps
    // into the user's message.
    QCOMPARE(other.firstLine, QString("Some notes"));
    QCOMPARE(ExchangeFile::notSupportedMessage(other.firstLine), QString("Importfile Some notes is not supported"));
    // A version line of a later program is no exchange file either.
    QVERIFY(writeFile(text, "Version  = Quorvane 0.8\r\n"));
    QCOMPARE(book.import(text).kind, Kind::NotExchange);
    // A missing file fails.
    QCOMPARE(book.import(dir.filePath("missing.qvb")).kind, Kind::Failed);
    // Only that failure produced a message. Backup and NotExchange outcomes prompt nothing
    // themselves.
    QCOMPARE(book.prompter.messages.size(), 1);
    // Nothing was written: the data folder is either not set or holds no files.
    QVERIFY(book.data().isEmpty() || contents(book.data()).isEmpty());
}

void TestExchange::otherFileRules_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("rich");

    QTest::newRow("two lines") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << false << false;
    QTest::newRow("no final line end") << QByteArray("a\nb") << QStringList{"a", "b"} << false << false;
    // A last empty line is dropped, and so is a last line that is only a NUL byte.
    QTest::newRow("last line empty") << QByteArray("a\r\n\r\n") << QStringList{"a"} << false << false;
    QTest::newRow("last line NUL") << QByteArray("a\r\n\0", 4) << QStringList{"a"} << false << false;
    // An empty line inside the text is kept as an empty paragraph.
    QTest::newRow("inner empty line kept") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"} << false
                                           << false;
    // Bytes are decoded as Windows-1252: 0xE9 gives é and 0x80 gives €.
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80") << QStringList{QString::fromUtf8("café €")}
                                  << false << false;
    // Rich text at the start sets both replace and rich, and no paragraphs are split out.
    QTest::newRow("rich text") << QByteArray("{\\rtf1\\ansi hello\\par\r\n}") << QStringList() << true << true;
    // Rich text on a later line still sets replace, but not rich.
    QTest::newRow("rich text later") << QByteArray("plain\r\n{\\rtf1 x}\r\n") << QStringList() << true << false;
    // An empty file gives no paragraphs and no error.
    QTest::newRow("empty file") << QByteArray() << QStringList() << false << false;
}

void TestExchange::otherFileRules()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, paragraphs);
    QFETCH(bool, replace);
    QFETCH(bool, rich);
    QTemporaryDir dir;
    const QString path = dir.filePath("file.txt");
    QVERIFY(writeFile(path, bytes));
    const OtherFile file = OtherFile::read(path);
    QVERIFY(file.error.isEmpty());
    QCOMPARE(file.paragraphs, paragraphs);
    QCOMPARE(file.replace, replace);
    QCOMPARE(file.rich, rich);
    if (replace)
        QCOMPARE(file.whole.size(), bytes.size());
    QVERIFY(!OtherFile::read(dir.filePath("gone.txt")).error.isEmpty());
}

void TestExchange::saveDialog()
{
    Book book;
    // The play name holds characters not allowed in file names, so the test takes the stored name
    // back from the index.
    book.add("Attack", "A/B:C*", 2);
    book.scan();
    const QString name = book.session.tables.plays.first().Drillname;
    QVERIFY(book.store.choosePlay("Attack", name));
    QTemporaryDir documents;
    QTemporaryDir target;
    book.session.folders.documents = documents.path() + u'/';
    ScriptedDialogs dialogs;

    // Cancelled: nothing written, nothing remembered.
    QCOMPARE(Exchange::save(book.session, dialogs, "Attack", name), QString());
    QCOMPARE(dialogs.requests.size(), 1);
    const FileDialogRequest first = dialogs.requests.first();
    // The suggested file name drops the characters not allowed in file names: "A/B:C*" offers
    // "ABC".
    QCOMPARE(first.fileName, QString("ABC"));
    QCOMPARE(first.filter, QString("Quorvane (*.qvb)|*.qvb|Any file (*.*)|*.*"));
    QCOMPARE(first.defaultExtension, QString("qvb"));
    QCOMPARE(first.folder, book.session.folders.documents);
    // A cancelled dialog leaves the Saveinit parameter unset.
    QVERIFY(book.session.data.getparam("Saveinit").text.isEmpty());

    const QString path = target.filePath("out.qvb");
    dialogs.paths = {path};
    QCOMPARE(Exchange::save(book.session, dialogs, "Attack", name), path);
    // After a save, Saveinit remembers the target folder with a trailing slash and is marked
    // filled.
    QCOMPARE(book.session.data.getparam("Saveinit").text, target.path() + u'/');
    QVERIFY(book.session.data.getparam("Saveinit").filled);
    Loaded written;
    loadExchangeFile(readFile(path), written);
    QCOMPARE(written.error, PlayReadError::None);
    QCOMPARE(written.tables.sequences.size(), 2);
    QCOMPARE(written.header.Drillname, name);
    QVERIFY(book.prompter.messages.isEmpty());

    // An existing file: No keeps it, Yes replaces it; the next dialog opens
    // in the folder remembered.
    QVERIFY(writeFile(path, "old"));
    dialogs.paths = {path};
    // Answering No to the overwrite question returns an empty path and keeps the old bytes.
    book.prompter.answers = {Prompter::No};
    QCOMPARE(Exchange::save(book.session, dialogs, "Attack", name), QString());
    QCOMPARE(book.prompter.messages.last(), QString("OK to overwrite out.qvb?"));
    QCOMPARE(readFile(path), QByteArray("old"));
    // The next dialog opens in the folder remembered from the earlier save.
    QCOMPARE(dialogs.requests.last().folder, target.path() + u'/');
    dialogs.paths = {path};
    book.prompter.answers = {Prompter::Yes};
    QCOMPARE(Exchange::save(book.session, dialogs, "Attack", name), path);
    QVERIFY(readFile(path).startsWith("Version  = Quorvane 0.7\r\n"));
}

void TestExchange::saveWithoutPermission()
{
    Book book;
    book.add("Attack", "One", 1);
    book.scan();
    QVERIFY(book.store.choosePlay("Attack", "One"));
    QTemporaryDir documents;
    // The folder in this path does not exist, so writing there fails and is reported as missing
    // permission.
    const QString blocked = documents.filePath("no such folder/One.qvb");
    ScriptedDialogs dialogs;

    // With a documents folder: Yes offers it, and the file is written there.
    book.session.folders.documents = documents.path() + u'/';
    // The first path fails. After Yes, the dialog opens again in the documents folder with the
    // same file name, and the second path succeeds.
    dialogs.paths = {blocked, documents.filePath("One.qvb")};
    book.prompter.answers = {Prompter::Yes};
    QCOMPARE(Exchange::save(book.session, dialogs, "Attack", "One"), documents.filePath("One.qvb"));
    QCOMPARE(book.prompter.messages,
             QStringList("One.qvb\nYou do not have permission to save in this directory.\nSee the administrator "
                         "to obtain permission\n\nWould you like to save in the My Documents folder instead?"));
    QCOMPARE(dialogs.requests.size(), 2);
    QCOMPARE(dialogs.requests.at(1).folder, book.session.folders.documents);
    QCOMPARE(dialogs.requests.at(1).fileName, QString("One.qvb"));

    // Without one: the other warning, and the dialog again until cancelled.
    book.prompter.messages.clear();
    book.session.folders.documents.clear();
    dialogs.requests.clear();
    // Without a documents folder, each failure warns and reopens the dialog. Two failed paths and
    // a cancel give three dialogs and two warnings.
    dialogs.paths = {blocked, blocked};
    QCOMPARE(Exchange::save(book.session, dialogs, "Attack", "One"), QString());
    QCOMPARE(dialogs.requests.size(), 3);
    QCOMPARE(book.prompter.messages.size(), 2);
    QCOMPARE(book.prompter.messages.first(),
             QString("One.qvb\nYou do not have permission to save in this directory.\nPlease change to another "
                     "folder or see the administrator to obtain permission"));
    QVERIFY(!QFileInfo::exists(blocked));
}

void TestExchange::conflictWindowTexts()
{
    Book book;
    book.add("Attack", "One", 1);
    book.add("Attack", "Two", 1);
    book.scan();
    // The last argument chooses the new-name form of the window, and false chooses the
    // skip/replace form, as the two sets of texts show.
    ConflictWindowModel withName(book.session.data, book.prompter, "Attack", "One", true);
    QCOMPARE(withName.firstLine(),
             QString("The play: \"One\" in category: \"Attack\" is already part of your playbook."));
    QCOMPARE(withName.secondLine(), QString("Please enter a new name or Cancel the import of this play."));
    QCOMPARE(withName.caption(), QString("Please enter a new play name"));
    QCOMPARE(withName.helpTopic(), QString("newplayname"));
    QCOMPARE(withName.existingPlays(), QStringList({"One", "Two"}));
    QCOMPARE(withName.initialName(), QString("One"));
    ConflictWindowModel without(book.session.data, book.prompter, "Attack", "One", false);
    QCOMPARE(without.secondLine(), QString("Please skip loading or replace the current play or drill"));
    QCOMPARE(without.caption(), QString("Skip replace play"));
    QCOMPARE(without.helpTopic(), QString("skipreplaceplaywindow"));

    // newName trims blanks, drops trailing dots and capitalizes only the first letter: "  zONE
    // attack... " becomes "Zone attack". It also handles accented letters.
    QCOMPARE(ConflictWindowModel::newName("  zONE attack... "), QString("Zone attack"));
    QCOMPARE(ConflictWindowModel::newName(QString::fromUtf8("éLAN")), QString::fromUtf8("Élan"));
    // ok() cleans the typed name and keeps the model's category. " x. " gives NewKey "X", with no
    // warning since the name is not empty.
    const RestoreConflict typed = withName.ok(" x. ");
    QCOMPARE(typed.answer, Answer::NewKey);
    QCOMPARE(typed.name, QString("X"));
    QCOMPARE(typed.category, QString("Attack"));
    QVERIFY(book.prompter.messages.isEmpty());
}

void TestExchange::namesFromOutside_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << "Zone press" << "Zone press";
    QTest::newRow("blanks around") << "  Zone  " << "Zone";
    // Quotes, bar and backticks become underscores, and blanks inside are kept.
    QTest::newRow("quotes and bar") << "It's \"A\" `b`|c" << "It_s _A_ _b__c";
    // Control characters, including tab, DEL, CR and the line separator U+2028, are removed.
    QTest::newRow("control characters") << QString("A\x01" "B\tC\x7f\r") << "ABC";
    QTest::newRow("line separator") << QString("A") + QChar(0x2028) + "B" << "AB";
    // Path characters pass through here and are dealt with later by diskName.
    QTest::newRow("path kept for diskName") << "../x" << "../x";
    QTest::newRow("only blanks and controls") << QString(" \x02 ") << "";
}

void TestExchange::namesFromOutside()
{
    QFETCH(QString, read);
    QFETCH(QString, kept);
    QCOMPARE(PlayNames::fromOutside(read), kept);
}

void TestExchange::splitAndMerge_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("merged"); // merge of the list entry made from text
    // split takes only the trailing run of digits as the number, so "Pool4x12" gives "Pool4x" and
    // "12". merge joins an entry of the form "name - number" back together, and either side may be
    // empty.
    QTest::newRow("plain") << "Lake2" << "Lake" << "2" << "Lake2";
    QTest::newRow("several digits") << "Sea105" << "Sea" << "105" << "Sea105";
    QTest::newRow("digits inside") << "Pool4x12" << "Pool4x" << "12" << "Pool4x12";
    QTest::newRow("no digits") << "Lake" << "Lake" << "" << "Lake";
    QTest::newRow("only digits") << "42" << "" << "42" << "42";
    QTest::newRow("empty") << "" << "" << "" << "";
    QTest::newRow("blank in name") << "Deep end7" << "Deep end" << "7" << "Deep end7";
    QTest::newRow("non-Latin") << QString::fromUtf8("Озеро3") << QString::fromUtf8("Озеро") << "3"
                               << QString::fromUtf8("Озеро3");
}

void TestExchange::splitAndMerge()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, merged);
    const CourtPlugins::Split parts = CourtPlugins::split(text);
    QCOMPARE(parts.name, name);
    QCOMPARE(parts.number, number);
    QCOMPARE(CourtPlugins::merge(name + " - " + number), merged);
}

void TestExchange::pluginDiscovery()
{
    QTemporaryDir program;
    const QDir folder(program.path());
    // QVERIFY inside the lambda returns from the lambda only, not from the test.
    const auto description = [&](const QString &file, const QByteArray &bytes) {
        QVERIFY(writeFile(folder.filePath(file), bytes));
    };
    description("Lake2.plg", "Court set\r\nLake2\r\nThe lake at home\r\nwith two goals\r\n");
    QVERIFY(folder.mkdir("Lake2"));
    // Sea1 has a description but no folder, and Bare4 has a folder but no description. Neither
    // counts, which leaves three plug-ins.
    description("Sea1.plg", "Court set\r\nSea1\r\nNo pictures\r\n");
    description("Short5.plg", "Court set\r\nShort5\r\n");
    QVERIFY(folder.mkdir("Short5"));
    // Line 2 naming a folder elsewhere changes nothing: the plug-in is its own.
    description("Trick3.plg", "Court set\r\n../Trick3\r\nx\r\n");
    QVERIFY(folder.mkdir("Trick3"));
    QVERIFY(folder.mkdir("Bare4"));

    const QList<CourtPlugins::Plugin> plugins = CourtPlugins::installed(program.path() + u'/');
    QCOMPARE(plugins.size(), 3);
    QCOMPARE(plugins[0].entry, QString("Lake - 2"));
    QCOMPARE(plugins[0].baseName, QString("Lake2"));
    // Lines after the second are joined with "\n". With none, the description is the last line
    // read, the name itself.
    QCOMPARE(plugins[0].description, QString("The lake at home\nwith two goals"));
    QCOMPARE(plugins[1].entry, QString("Short - 5"));
    QCOMPARE(plugins[1].description, QString("Short5")); // the last line read
    // The base name comes from the description file's name, not from its second line.
    QCOMPARE(plugins[2].baseName, QString("Trick3"));
    QCOMPARE(CourtPlugins::merge(plugins[2].entry), QString("Trick3"));
    QVERIFY(CourtPlugins::isInstalled(program.path(), "Lake2"));
    QVERIFY(!CourtPlugins::isInstalled(program.path(), "Sea1"));
    QVERIFY(!CourtPlugins::isInstalled(program.path(), "Bare4"));
    // isInstalled refuses a name that carries a path.
    QVERIFY(!CourtPlugins::isInstalled(program.path(), "../Lake2"));
    QVERIFY(CourtPlugins::installed(QString()).isEmpty());
}

void TestExchange::pluginWindowSetting_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("chosen");
    // "switched on" is the filled flag. A setting that is switched off still selects its entry,
    // and an unknown name selects entry 0.
    QTest::newRow("switched off") << true << "Sea" << false << 1 << 1;
    QTest::newRow("switched on") << true << "Sea" << true << 1 << 1;
    QTest::newRow("unknown plug-in") << true << "Gone" << true << 9 << 0;
    QTest::newRow("no setting") << false << "" << false << 0 << 0;
}

void TestExchange::pluginWindowSetting()
{
    QFETCH(bool, present);
    QFETCH(QString, text);
    QFETCH(bool, filled);
    QFETCH(int, number);
    QFETCH(int, chosen);
    QTemporaryDir program;
    const QDir folder(program.path());
    for (const char *name : {"Lake2", "Sea1"}) {
        // Each plug-in gets both a description file and a folder, so both count as installed.
        QVERIFY(writeFile(folder.filePath(QString(name) + ".plg"), "x\r\n" + QByteArray(name) + "\r\nabout\r\n"));
        QVERIFY(folder.mkdir(name));
    }
    Tables tables;
    DataModule data(tables);
    if (present)
        data.setparam("Plugin", text, filled, number);
    const QList<ParamRow> before = tables.params;

    // Each call makes and opens a fresh model. Reassigning the unique_ptr destroys the previous
    // one.
    const auto open = [&] {
        auto model = std::make_unique<PluginWindowModel>(data, program.path() + u'/');
        model->open();
        return model;
    };
    auto model = open();
    QCOMPARE(model->entries(), QStringList({"Lake - 2", "Sea - 1"}));
    QCOMPARE(model->chosen(), chosen);
    QCOMPARE(model->activeAtOpen(), filled);
    // While open, the courts follow the entry chosen, switched on.
    QCOMPARE(data.getplugin().name, chosen == 1 ? QString("Sea") : QString("Lake"));
    model->choose(0);
    QCOMPARE(data.getplugin().name, QString("Lake"));
    QCOMPARE(data.getplugin().number, 2);
    // Cancel puts the parameters back: same count, and the earlier Plugin values if there were
    // any.
    model->cancel();
    QCOMPARE(tables.params.size(), before.size());
    if (present) {
        const ParamValue value = data.getparam("Plugin");
        QCOMPARE(value.text, text);
        QCOMPARE(value.filled, filled);
        QCOMPARE(value.number, number);
    }

    model = open();
    model->choose(1);
    // accept(false) stores Sea, number 1, switched off, so getplugin then reports no court set.
    model->accept(false);
    QCOMPARE(data.getparam("Plugin").text, QString("Sea"));
    QCOMPARE(data.getparam("Plugin").number, 1);
    QVERIFY(!data.getparam("Plugin").filled);
    QVERIFY(data.getplugin().name.isEmpty());
    model = open();
    // The reopened window starts on the stored Sea, and accept(true) switches it on.
    model->accept(true);
    QCOMPARE(data.getplugin().name, QString("Sea"));
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
