/*
 * Tests the name checks used by the new-play, copy and rename windows, and checks what those
 * operations leave on disk and in the session. init gives every test function its own
 * PlaybookFolder with three plays written straight to files, and fills the index. Tests then load
 * a play with FillPlayDataset and choosePlay, drive a NewPlayModel or CopyPlayModel, and check the
 * session tables, the prompter's messages and kinds, and the files. Written files are read back
 * apart from the session through FilePlay, and both sides are compared as text through content().
 * Failure cases put a plain file where a category folder would be made, using blockFolder.
 */
#include "playbookfolder.h"
#include "store/copyplaymodel.h"
#include "store/newplaymodel.h"
#include "store/playfile/playfile.h"
#include "store/playnamerules.h"

#include <QBuffer>
#include <QTest>

#include <memory>

// QTest::addColumn and QFETCH can only carry types known to the meta-type system, so the Field
// enum must be declared before nameRules_data uses it as a column.
Q_DECLARE_METATYPE(PlayNameRules::Field)

namespace {

// put splits this on CRLF and skips empty parts, so the fixture gets a single intro line. The copy
// and rename tests compare the written header's Intro with the whole string, including its
// trailing CRLF.
const QString Intro = QStringLiteral("Keep the ball\r\n");

// A play as its file holds it, read apart from the session.
struct FilePlay {
    // Declared before data on purpose: members are built in declaration order, and data is built
    // from tables, so tables must already exist.
    Tables tables;
    DataModule data{tables};
    // Filled by PlayFile::read from the file's header; it is only meaningful after read returned
    // true.
    PlayRow header;
    bool read(const QString &path)
    {
        QFile file(path);
        // The && stops at a failed open, so PlayFile::read never sees an unopened file. Any read
        // result other than None also makes read return false.
        return file.open(QIODevice::ReadOnly) && PlayFile::read(file, data, header) == PlayReadError::None;
    }
};

// Sequences and parts in one comparable list, without drawing numbers.
QStringList content(const Tables &tables, bool partNumbers = true)
{
    QStringList lines;
    for (const SequenceRow &sequence : tables.sequences) {
        // The two-string arg overload fills %3 with Text and %4 with Focus in one call.
        lines << QStringLiteral("seq %1 %2 %3 %4").arg(sequence.Sequence).arg(sequence.Animationonly)
                     .arg(sequence.Text, sequence.Focus);
        for (const PartRow &part : tables.parts) {
            if (part.Drawingnr == sequence.Drawingnr)
                lines << QStringLiteral("  part %1 %2 %3 %4,%5 %6 %7").arg(partNumbers ? part.Partnr : 0).arg(part.Type)
                             .arg(part.Graphicnr).arg(part.x1).arg(part.y1).arg(part.tekst).arg(part.tagnr);
        }
    }
    return lines;
}

} // namespace

// The name rules of the new-play, copy and rename windows, and the three
// operations on a playbook on disk: what is written, what is kept, and that
// a play that cannot be written leaves everything as it was.
class TestNewCopyRename : public QObject {
    Q_OBJECT

    std::unique_ptr<PlaybookFolder> book;

    QString data() const { return book->data(); }
    Session &session() { return book->session; }

    // Writes the play as a .dat file under the category's folder, bypassing the store. Texts are
    // set for sequences 1 and 3, and the animation-only flag for sequence 2. A failed write ends
    // only this helper through QVERIFY, but the failure is still recorded against the running
    // test.
    void put(const QString &category, const QString &name, int sequences = 1)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        play.intro = Intro.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        play.texts = {{1, QStringLiteral("First words")}, {3, QStringLiteral("Third words")}};
        play.animationOnly = {2};
        QVERIFY(writeFile(data() + category + u'/' + name + QStringLiteral(".dat"), play.bytes()));
    }

    void load(const QString &category, const QString &name)
    {
        // Refreshes the index before choosing, so plays written or renamed since the last fill can
        // be found.
        book->store.FillPlayDataset();
        QVERIFY(book->store.choosePlay(category, name));
    }

    // A file where the category's folder would go: the folder cannot be made.
    void blockFolder(const QString &category) { QVERIFY(writeFile(data() + category, "in the way")); }

private Q_SLOTS:
    // QTest runs this before every test function, so no test sees another test's files. Drive has
    // three sequences. The third category is longer than the 15 characters a typed category may
    // have, and its play name contains a capital letter, which unchangedAndExistingNames relies
    // on.
    void init()
    {
        book = std::make_unique<PlaybookFolder>();
        put(QStringLiteral("Attack"), QStringLiteral("Drive"), 3);
        put(QStringLiteral("Defence"), QStringLiteral("Press"));
        put(QStringLiteral("Under twelve warm up"), QStringLiteral("Long Category"));
        // nameRules builds its rules from this index, so the existing keys must be in it before
        // any row is checked.
        book->store.FillPlayDataset();
    }
    void cleanup() { book.reset(); }

    void nameRules_data();
    void nameRules();
    void newPlayIsStoredWithItsCourt();
    void newPlayThatCannotBeStoredChangesNothing();
    void newPlayInEmptyPlaybook();
    void copyKeepsSourceTextsAndParts();
    void copyThatCannotBeStoredRestoresTheSource();
    void renameSetsTheOldFileAside();
    void renameThatCannotBeWrittenKeepsTheOldPlay();
    void unchangedAndExistingNames();
};

// Each row gives the typed names, the key they normalize to, and the message and field expected.
// Blanks are trimmed, trailing stops are dropped, and the first letter is capitalized with the
// rest lowered: "  zone press.." becomes "Zone press".
void TestNewCopyRename::nameRules_data()
{
    QTest::addColumn<bool>("copyWindow");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("storedCategory");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("message"); // empty: the names pass
    QTest::addColumn<PlayNameRules::Field>("field");

    using F = PlayNameRules::Field;
    // An empty message marks a row whose names pass.
    const QString none;
    const QString notAllowedPlay = QStringLiteral("Play name contains characters which are not allowed");
    const QString notAllowedCategory = QStringLiteral("Category name contains characters which are not allowed");
    const QString fill = QStringLiteral("Please fill in the new play name");
    const QString exists = QStringLiteral("Play name in this category already exists please modify");
    const QString noFile = QStringLiteral("Play name cannot be used as a file name please modify");
    const QString noFolder = QStringLiteral("Category name cannot be used as a folder name please modify");
    // The order of the stream must match the order of the addColumn calls above.
    const auto row = [](const char *tag, bool copy, const QString &category, const QString &name,
                        const QString &storedCategory, const QString &storedName, const QString &message,
                        F field) {
        QTest::newRow(tag) << copy << category << name << storedCategory << storedName << message << field;
    };

    row("blanks, lower case, trailing stops", false, "Attack", "  zone press..", "Attack", "Zone press", none, F::None);
    row("category in capitals", false, "  SHOOTING ", "Lob", "Shooting", "Lob", none, F::None);
    row("blank left by the stops", false, "Attack", "Turn .", "Attack", "Turn", none, F::None);
    // The category is matched against the index without regard to case, and the stored spelling is
    // kept.
    row("existing category in other case keeps its spelling", false, "UNDER TWELVE warm up", "Jog", "Under twelve warm up", "Jog", none, F::None);
    row("slash dropped from the file name only", false, "Attack", "a/b", "Attack", "A/b", none, F::None);
    row("Latin-1 letters", false, "Équipe", "Café crème", "Équipe", "Café crème", none, F::None);
    row("question mark", false, "Attack", "Why?", "Attack", "Why?", none, F::None);
    row("only blanks", false, "Attack", "   ", "Attack", "", fill, F::PlayName);
    row("empty", false, "Attack", "", "Attack", "", fill, F::PlayName);
    row("a full stop", false, "Attack", ".", "Attack", "", fill, F::PlayName);
    row("two full stops", false, "Attack", "..", "Attack", "", fill, F::PlayName);
    row("only slashes", false, "Attack", "//", "Attack", "//", noFile, F::PlayName);
    // Trailing stops are stripped from "./..", leaving "./". That is not empty, so the no-file
    // message is given instead of the fill-in message.
    row("stops and slashes", false, "Attack", "./..", "Attack", "./", noFile, F::PlayName);
    row("backquote", false, "Attack", "a`b", "Attack", "A`b", notAllowedPlay, F::PlayName);
    row("double quote", false, "Attack", "\"x\"", "Attack", "\"x\"", notAllowedPlay, F::PlayName);
    row("single quote", false, "Attack", "it's", "Attack", "It's", notAllowedPlay, F::PlayName);
    row("vertical bar", false, "Attack", "a|b", "Attack", "A|b", notAllowedPlay, F::PlayName);
    row("control character", false, "Attack", QStringLiteral("a\u0001b"), "Attack", QStringLiteral("A\u0001b"), notAllowedPlay, F::PlayName);
    row("line break inside", false, "Attack", "a\nb", "Attack", "A\nb", notAllowedPlay, F::PlayName);
    row("non-Latin letters", false, "Attack", "Ζώνη", "Attack", "Ζώνη", notAllowedPlay, F::PlayName);
    row("quote in the category", false, "O'Neil", "Lob", "O'neil", "Lob", notAllowedCategory, F::Category);
    row("bar in the category", false, "a|b", "Lob", "A|b", "Lob", notAllowedCategory, F::Category);
    // The two windows differ only in the case of "Category" in this message; the copy row below
    // checks the other spelling.
    row("empty category, new-play window", false, "  ", "Lob", "", "Lob", "Please select or fill the category", F::Category);
    row("empty category, copy window", true, "", "Lob", "", "Lob", "Please select or fill the Category", F::Category);
    row("category of dots", false, "..", "Lob", "..", "Lob", noFolder, F::Category);
    row("category of slashes", false, "/", "Lob", "/", "Lob", noFolder, F::Category);
    // The limits are measured on the normalized name: 30 characters pass, 31 are refused, and the
    // normalized key is still returned.
    row("play name of 30", false, "Attack", QString(30, u'a'), "Attack", QStringLiteral("A") + QString(29, u'a'), none, F::None);
    row("play name of 31", false, "Attack", QString(31, u'a'), "Attack", QStringLiteral("A") + QString(30, u'a'),
        "Play name may not be longer than 30 characters", F::PlayName);
    row("category of 15", false, QString(15, u'c'), "Lob", QStringLiteral("C") + QString(14, u'c'), "Lob", none, F::None);
    row("category of 16", false, QString(16, u'c'), "Lob", QStringLiteral("C") + QString(15, u'c'), "Lob",
        "Category name may not be longer than 15 characters", F::Category);
    // Matches the stored Defence/Press without regard to case, so the key already exists.
    row("existing key in other case", false, "DEFENCE", "press", "Defence", "Press", exists, F::PlayName);
    // Differs from "Press" as typed but gives the same file, and is refused like an existing key.
    row("same file as an existing play", false, "Defence", "Pr*ess", "Defence", "Pr*ess", exists, F::PlayName);
}

void TestNewCopyRename::nameRules()
{
    QFETCH(bool, copyWindow);
    QFETCH(QString, category);
    QFETCH(QString, name);
    QFETCH(QString, storedCategory);
    QFETCH(QString, storedName);
    QFETCH(QString, message);
    QFETCH(PlayNameRules::Field, field);

    // The window only picks which empty-category message is given.
    const PlayNameRules rules(book->store, session().data,
                              copyWindow ? PlayNameRules::Window::CopyPlay : PlayNameRules::Window::NewPlay);
    const PlayNameRules::Verdict verdict = rules.check(category, name);
    QCOMPARE(verdict.key.category, storedCategory);
    QCOMPARE(verdict.key.name, storedName);
    QCOMPARE(verdict.message, message);
    QCOMPARE(verdict.field, field);
    // Only the existing-name message is a Warning; every other row, including the passing ones,
    // expects Information.
    QCOMPARE(verdict.kind, message.startsWith(QLatin1String("Play name in this")) ? Prompter::Kind::Warning
                                                                                   : Prompter::Kind::Information);

    // The new-play window shows the same message, and makes nothing on refusal.
    if (copyWindow)
        return;
    NewPlayModel model(session(), book->store);
    // accept must succeed exactly when the rules give no message, and the prompter must show that
    // one message or none.
    QCOMPARE(model.accept(category, name), message.isEmpty());
    QCOMPARE(book->prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(model.focus(), field);
    if (message.isEmpty())
        QVERIFY(QFileInfo::exists(book->store.playPath(storedCategory, storedName)));
}

// Sequence 1 with a drawing above the loaded play's highest, one court part
// with the layout chosen and the plug-in's name, stored and loaded.
void TestNewCopyRename::newPlayIsStoredWithItsCourt()
{
    // The court part below is expected to carry "Lake2" as its tekst, which ties it to this
    // parameter.
    session().data.addparam(QStringLiteral("Plugin"), QStringLiteral("Lake"), true, 2);
    load(QStringLiteral("Attack"), QStringLiteral("Drive"));
    const int highest = session().data.maxdrawingnr();
    // Drive has sequences 1 to 3, so the new play's first drawing must be 4.
    QCOMPARE(highest, 3);

    NewPlayModel model(session(), book->store);
    QVERIFY(!model.emptyPlaybook());
    QCOMPARE(model.categories(), (QStringList{"Attack", "Defence", "Under twelve warm up"}));
    // The lookup ignores case: "attack" still finds Drive.
    QCOMPARE(model.playsOf(QStringLiteral("attack")), QStringList{"Drive"});
    // Layout 9 and the type "Court" reappear as Graphicnr and Type of the single court part.
    model.setCourt(9, QStringLiteral("Court"));
    QVERIFY(model.accept(QStringLiteral(" set plays"), QStringLiteral("  corner throw..")));
    QCOMPARE(model.made(), (PlayKey{"Set plays", "Corner throw"}));
    QCOMPARE(session().loadedCategory, QStringLiteral("Set plays"));
    QCOMPARE(session().loadedName, QStringLiteral("Corner throw"));
    // The play was just stored, so it is not marked as changed.
    QVERIFY(!session().PlayModified);

    QCOMPARE(session().tables.sequences.size(), 1);
    const SequenceRow &first = session().tables.sequences.first();
    QCOMPARE(first.Sequence, 1);
    QCOMPARE(first.Drawingnr, highest + 1);
    QVERIFY(!first.Animationonly);
    QCOMPARE(session().tables.parts.size(), 1);
    PartFields court;
    court.Type = QStringLiteral("Court");
    court.Graphicnr = 9;
    court.tekst = QStringLiteral("Lake2");
    // Every field not set here keeps PartFields' default, so any other field the model sets makes
    // the comparison fail.
    court.color2 = -1;
    // The cast compares only the PartFields portion of the row, leaving the rest of PartRow out.
    QCOMPARE(static_cast<const PartFields &>(session().tables.parts.first()), court);

    FilePlay stored;
    QVERIFY(stored.read(data() + QStringLiteral("Set plays/Corner throw.dat")));
    QCOMPARE(stored.header.Category, QStringLiteral("Set plays"));
    QCOMPARE(stored.header.Drillname, QStringLiteral("Corner throw"));
    // The stored file and the session must hold the same sequences and parts.
    QCOMPARE(content(stored.tables), content(session().tables));
    book->store.FillPlayDataset();
    // Only a refilled index shows the new key.
    QVERIFY(session().data.playexists(QStringLiteral("Set plays"), QStringLiteral("Corner throw")));
}

void TestNewCopyRename::newPlayThatCannotBeStoredChangesNothing()
{
    load(QStringLiteral("Attack"), QStringLiteral("Drive"));
    const QStringList before = content(session().tables);
    const int plays = int(session().tables.plays.size());
    // "Blocked" now exists as a file, so the category's folder cannot be created.
    blockFolder(QStringLiteral("Blocked"));

    NewPlayModel model(session(), book->store);
    QVERIFY(!model.accept(QStringLiteral("Blocked"), QStringLiteral("Lob")));
    // The names passed the rules, so no field takes the focus; the failure comes from storing.
    QCOMPARE(model.focus(), PlayNameRules::Field::None);
    QCOMPARE(book->prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
    QVERIFY(book->prompter.messages.first().startsWith(QLatin1String("Cannot create ")));
    // A failed store must leave the loaded play, its tables and the play list exactly as they
    // were.
    QCOMPARE(content(session().tables), before);
    QCOMPARE(session().tables.plays.size(), plays);
    QCOMPARE(session().loadedName, QStringLiteral("Drive"));
}

// Nothing loaded and nothing in the index: the first drawing is 1, and
// Abort asks before the program ends.
void TestNewCopyRename::newPlayInEmptyPlaybook()
{
    // A separate folder with no plays, so the index is empty and nothing is loaded.
    PlaybookFolder empty;
    empty.store.FillPlayDataset();
    NewPlayModel model(empty.session, empty.store);
    QVERIFY(model.emptyPlaybook());
    QVERIFY(model.categories().isEmpty());

    // Answers are used in order: Cancel makes the first confirmAbort return false, and Ok makes
    // the second return true.
    empty.prompter.answers = {Prompter::Cancel, Prompter::Ok};
    QVERIFY(!model.confirmAbort());
    QVERIFY(model.confirmAbort());
    QCOMPARE(empty.prompter.messages, QStringList(2, QStringLiteral("This will end the Program!")));
    QCOMPARE(empty.prompter.kinds.first(), Prompter::Kind::Warning);

    QVERIFY(model.accept(QStringLiteral("drills"), QStringLiteral("first")));
    // With no drawings anywhere, numbering starts at 1.
    QCOMPARE(empty.session.tables.sequences.first().Drawingnr, 1);
    // The typed "drills" and "first" are normalized before being used as folder and file names.
    QVERIFY(QFileInfo::exists(empty.data() + QStringLiteral("Drills/First.dat")));
}

// A copy of a play of three sequences carries every sequence's flag and
// text and every part with its number; the copied play's file is left as
// it was, and the copy keeps the header with its intro.
void TestNewCopyRename::copyKeepsSourceTextsAndParts()
{
    load(QStringLiteral("Attack"), QStringLiteral("Drive"));
    const QString source = data() + QStringLiteral("Attack/Drive.dat");
    const QByteArray sourceBytes = readFile(source);
    // A part deleted earlier leaves a gap the copy must keep.
    session().data.deletepart(session().data.getdrawingnr(2), 1);
    session().PlayModified = false;
    const QStringList before = content(session().tables);

    CopyPlayModel model(session(), book->store, CopyPlayModel::Mode::Copy, {"Attack", "Drive"});
    QCOMPARE(model.caption(), QStringLiteral("Copy play"));
    QCOMPARE(model.helpTopic(), QStringLiteral("copyplay"));
    QList<int> steps;
    QCOMPARE(model.accept(QStringLiteral("defence"), QStringLiteral("drive copy"),
                          [&steps](int done, int total) { steps << done << total; }),
             CopyPlayModel::Outcome::Done);
    // The progress callback is called once per sequence as (done, total): 1 of 3, 2 of 3, 3 of 3.
    QCOMPARE(steps, (QList<int>{1, 3, 2, 3, 3, 3}));
    QCOMPARE(model.chosen(), (PlayKey{"Defence", "Drive copy"}));
    QCOMPARE(session().loadedName, QStringLiteral("Drive copy"));
    // After the copy, the session holds the copy with the same tables, part numbers included, and
    // sequence 3 keeps drawing 3.
    QCOMPARE(content(session().tables), before);
    QCOMPARE(session().data.getdrawingnr(3), 3);

    // The source file is byte for byte the same.
    QCOMPARE(readFile(source), sourceBytes);
    FilePlay copy;
    QVERIFY(copy.read(data() + QStringLiteral("Defence/Drive copy.dat")));
    // A file numbers its parts anew when read.
    QCOMPARE(content(copy.tables, false), content(session().tables, false));
    QCOMPARE(copy.header.Intro, Intro);
    // Created-by and drill time come over unchanged from the source header.
    QCOMPARE(copy.header.Createdby, QStringLiteral("Coach"));
    QCOMPARE(copy.header.Drilltime, QStringLiteral("45"));
}

void TestNewCopyRename::copyThatCannotBeStoredRestoresTheSource()
{
    load(QStringLiteral("Attack"), QStringLiteral("Drive"));
    const QList<SequenceRow> sequences = session().tables.sequences;
    const QStringList before = content(session().tables);
    const int plays = int(session().tables.plays.size());
    blockFolder(QStringLiteral("Blocked"));

    CopyPlayModel model(session(), book->store, CopyPlayModel::Mode::Copy, {"Attack", "Drive"});
    // Restores everything: the tables, the first drawing number, the play list and the loaded key.
    // chosen falls back to the source key.
    QCOMPARE(model.accept(QStringLiteral("Blocked"), QStringLiteral("Drive")), CopyPlayModel::Outcome::Failed);
    QCOMPARE(content(session().tables), before);
    QCOMPARE(session().tables.sequences.first().Drawingnr, sequences.first().Drawingnr);
    QCOMPARE(session().tables.plays.size(), plays);
    QCOMPARE(session().loadedCategory, QStringLiteral("Attack"));
    QCOMPARE(session().loadedName, QStringLiteral("Drive"));
    QCOMPARE(model.chosen(), (PlayKey{"Attack", "Drive"}));
}

// The loaded play (changes included) goes to the new key; the old file
// becomes its ".~at" copy; the header goes along whole.
void TestNewCopyRename::renameSetsTheOldFileAside()
{
    load(QStringLiteral("Attack"), QStringLiteral("Drive"));
    // An unsaved change, to show that rename writes what is in the session rather than what is on
    // disk.
    session().data.setseqtext(1, QStringLiteral("Changed"));
    session().PlayModified = true;
    // Read before the rename, so these are the old bytes without "Changed".
    const QByteArray old = readFile(data() + QStringLiteral("Attack/Drive.dat"));

    CopyPlayModel model(session(), book->store, CopyPlayModel::Mode::Rename, {"Attack", "Drive"});
    QCOMPARE(model.caption(), QStringLiteral("Rename play"));
    QCOMPARE(model.helpTopic(), QStringLiteral("renameplay"));
    int end = 0;
    QCOMPARE(model.accept(QStringLiteral("Attack"), QStringLiteral("Drive and shoot"),
                          [&end](int done, int total) { end = done == total ? total : -1; }),
             CopyPlayModel::Outcome::Done);
    // One step per sequence of Drive, so the final call reports 3 of 3.
    QCOMPARE(end, 3);
    QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/Drive.dat")));
    // The set-aside file holds the old bytes unchanged, while the new file holds the change.
    QCOMPARE(readFile(data() + QStringLiteral("Attack/Drive.~at")), old);
    FilePlay renamed;
    QVERIFY(renamed.read(data() + QStringLiteral("Attack/Drive and shoot.dat")));
    QCOMPARE(renamed.header.Drillname, QStringLiteral("Drive and shoot"));
    QCOMPARE(renamed.header.Intro, Intro);
    // The creation date comes from the old header, not from the time of the rename.
    QCOMPARE(renamed.header.Credate, QStringLiteral("1-2-2020 10:00:00"));
    QString text;
    renamed.data.getseqtext(1, text);
    // Trimmed, so padding around the stored text does not matter.
    QCOMPARE(text.trimmed(), QStringLiteral("Changed"));
    QCOMPARE(session().loadedName, QStringLiteral("Drive and shoot"));
    QVERIFY(!session().PlayModified);

    // Into another category, which gets its folder.
    CopyPlayModel again(session(), book->store, CopyPlayModel::Mode::Rename, {"Attack", "Drive and shoot"});
    // The typed "counter" becomes the Counter folder, which did not exist before.
    QCOMPARE(again.accept(QStringLiteral("counter"), QStringLiteral("Drive and shoot")),
             CopyPlayModel::Outcome::Done);
    QVERIFY(QFileInfo::exists(data() + QStringLiteral("Counter/Drive and shoot.dat")));
    QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/Drive and shoot.dat")));
    book->store.FillPlayDataset();
    // After a refill, the index lists the play only under its new category.
    QCOMPARE(session().data.getplaynames(QStringLiteral("Counter")), QStringList{"Drive and shoot"});
    QVERIFY(session().data.getplaynames(QStringLiteral("Attack")).isEmpty());
}

void TestNewCopyRename::renameThatCannotBeWrittenKeepsTheOldPlay()
{
    load(QStringLiteral("Attack"), QStringLiteral("Drive"));
    session().data.setseqtext(1, QStringLiteral("Changed"));
    session().PlayModified = true;
    const QByteArray old = readFile(data() + QStringLiteral("Attack/Drive.dat"));
    const int plays = int(session().tables.plays.size());
    blockFolder(QStringLiteral("Blocked"));

    CopyPlayModel model(session(), book->store, CopyPlayModel::Mode::Rename, {"Attack", "Drive"});
    // Renaming into the blocked category must fail before anything is touched.
    QCOMPARE(model.accept(QStringLiteral("Blocked"), QStringLiteral("Drive")), CopyPlayModel::Outcome::Failed);
    QCOMPARE(readFile(data() + QStringLiteral("Attack/Drive.dat")), old);
    // No set-aside copy exists, so the old file was neither moved nor copied.
    QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/Drive.~at")));
    QCOMPARE(session().tables.plays.size(), plays);
    QCOMPARE(session().loadedName, QStringLiteral("Drive"));
    // The change is still there to be stored.
    QVERIFY(session().PlayModified);
    QString text;
    session().data.getseqtext(1, text);
    // The unsaved text is still in the session tables.
    QCOMPARE(text, QStringLiteral("Changed"));
}

// The names as they were: nothing done, as if OK. A name that differs in
// letter case only is a key the index has already (the unchanged test
// looks at letter case, the index does not), and so is refused.
void TestNewCopyRename::unchangedAndExistingNames()
{
    // Both modes must behave alike. load at the top of each pass puts the session back on
    // Defence/Press.
    for (const auto mode : {CopyPlayModel::Mode::Copy, CopyPlayModel::Mode::Rename}) {
        load(QStringLiteral("Defence"), QStringLiteral("Press"));
        const QStringList files = QDir(data() + QStringLiteral("Defence")).entryList(QDir::Files);
        book->prompter.messages.clear();
        CopyPlayModel model(session(), book->store, mode, {"Defence", "Press"});
        // " Defence " and "Press." normalize to the preset key, so accept reports Unchanged.
        QCOMPARE(model.accept(QStringLiteral(" Defence "), QStringLiteral("Press.")),
                 CopyPlayModel::Outcome::Unchanged);
        QCOMPARE(book->prompter.messages,
                 QStringList{"The Category and Play name have not changed no modifications will be made"});
        QCOMPARE(model.chosen(), (PlayKey{"Defence", "Press"}));
        // Nothing in the folder was added, removed or renamed.
        QCOMPARE(QDir(data() + QStringLiteral("Defence")).entryList(QDir::Files), files);

        book->prompter.messages.clear();
        // These normalize to "Under twelve warm up" and "Long category", which differs from the
        // stored "Long Category" only in letter case, so the key exists.
        QCOMPARE(model.accept(QStringLiteral("under twelve WARM UP"), QStringLiteral("long category")),
                 CopyPlayModel::Outcome::Refused);
        QCOMPARE(book->prompter.messages, QStringList{"Play name in this category already exists please modify"});

        // The preset names of a play whose name has capitals: the category
        // longer than a typed one may be is taken, the name is refused.
        load(QStringLiteral("Under twelve warm up"), QStringLiteral("Long Category"));
        CopyPlayModel capitals(session(), book->store, mode, {"Under twelve warm up", "Long Category"});
        book->prompter.messages.clear();
        QCOMPARE(capitals.accept(QStringLiteral("Under twelve warm up"), QStringLiteral("Long Category")),
                 CopyPlayModel::Outcome::Refused);
        QCOMPARE(book->prompter.messages, QStringList{"Play name in this category already exists please modify"});
        // kinds is never cleared, so only its last entry belongs to this accept.
        QCOMPARE(book->prompter.kinds.last(), Prompter::Kind::Warning);
        // The refusal points the user back at the play name.
        QCOMPARE(capitals.focus(), PlayNameRules::Field::PlayName);
    }
}

// Supplies main without a GUI application object and runs every private slot of TestNewCopyRename.
QTEST_GUILESS_MAIN(TestNewCopyRename)
#include "tst_newcopyrename.moc"
