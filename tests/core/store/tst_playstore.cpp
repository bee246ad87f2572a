/*
 * Drives PlayStore over a real temporary playbook folder. init gives every test a fresh
 * PlaybookFolder and Observer. Play files are written with put from PlayFixture bytes, and then
 * the store scans (FillPlayDataset, nodrill), loads (choosePlay), stores (storeLoadedPlay,
 * DBUpdate, alone or inside a PlayStore::Batch), renames (updateName) and deletes (DeletePlay).
 * Outcomes are checked in four places: the files on disk, the index of session.tables.plays as
 * rendered by index(), the messages and kinds the prompter recorded, and the observer's calls. The
 * folder's clock supplies nowText, which appears as the creation or modification date.
 */
#include "playbookfolder.h"
#include "shell/session.h"
#include "store/playfolder.h"
#include "store/playstore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// The play store over a real data folder: the scan, loading with its three
// corrupt messages and "not found", storing with the ".~at" copy, renaming
// and setting aside, and what happens when the disk refuses.
class TestPlayStore : public QObject {
    Q_OBJECT

    // What the play store told the play list and the selectors.
    struct Observer : PlayStoreObserver {
        // Receives one "category/name" entry for each play the store takes out of the play list.
        QStringList removedFromList;
        // Counts how often the store reports that it rebuilt the index.
        int rebuilds = 0;
        void removeFromPlayList(const QString &category, const QString &name) override
        {
            removedFromList << category + u'/' + name;
        }
        void indexRebuilt() override { ++rebuilds; }
    };

    // Rebuilt by init for each test, so no files or session state carry from one test to the next.
    std::unique_ptr<PlaybookFolder> book;
    // The store receives only told.get(), so ownership of the observer stays here.
    std::unique_ptr<Observer> told;

    // The data folder path ends in a separator, because relative paths such as "Attack/Press.dat"
    // are appended to it directly.
    QString data() const { return book->data(); }

    // A fixture keyed by category and name with its other fields at their defaults. Tests adjust
    // version, intro, type or sequences before calling bytes().
    static PlayFixture play(const QString &category, const QString &name)
    {
        PlayFixture fixture;
        fixture.category = category;
        fixture.name = name;
        return fixture;
    }

    // A row of the index as the play info dialog or a new play makes it.
    static PlayRow indexRow(const QString &category, const QString &name)
    {
        PlayRow row;
        row.Category = category;
        row.Drillname = name;
        return row;
    }

    // Because put returns void, a failed QVERIFY inside it ends only put; the calling test goes on
    // after the failure is recorded.
    void put(const QString &relative, const QByteArray &bytes) { QVERIFY(writeFile(data() + relative, bytes)); }

    // "Category/Drillname <- path below data/" for every row of the index.
    QStringList index() const
    {
        QStringList rows;
        for (const PlayRow &row : std::as_const(book->session.tables.plays))
            rows << row.Category + u'/' + row.Drillname + QStringLiteral(" <- ") + row.filePath.mid(data().size());
        return rows;
    }

    // Returns a pointer into the plays table, or nullptr when no row has that name. The pointer
    // goes stale once the index is refilled.
    const PlayRow *row(const QString &name) const
    {
        for (const PlayRow &row : std::as_const(book->session.tables.plays)) {
            if (row.Drillname == name)
                return &row;
        }
        return nullptr;
    }

    // Loads a play and marks it changed, as an edit would.
    void loadAndChange(const QString &category, const QString &name)
    {
        QVERIFY(book->store.choosePlay(category, name));
        change();
    }

    void change()
    {
        PartFields fields;
        fields.Type = QStringLiteral("Ball");
        // x1 is set to the current part count, so every call adds a different ball and a second
        // store writes bytes that differ from the first.
        fields.x1 = qint16(book->session.tables.parts.size());
        book->session.data.addpart(book->session.data.getdrawingnr(1), fields);
        book->session.PlayModified = true;
    }

private Q_SLOTS:
    void init()
    {
        // The observer is registered straight after the store is created, so every test sees every
        // call.
        book = std::make_unique<PlaybookFolder>();
        told = std::make_unique<Observer>();
        book->store.setObserver(told.get());
    }

    // Lays out playable files, files the scan must skip, and a link, then checks the index the
    // first scan builds.
    void scanTree()
    {
        put(QStringLiteral("Attack/Upper.DAT"), play("Attack", "Upper").bytes());
        put(QStringLiteral("Attack/ab.dat"), play("Attack", "a/b").bytes());
        put(QStringLiteral("Elsewhere/Counter.dat"), play("Defence", "Counter").bytes());
        for (const QStringList &intro : {QStringList{"One"}, QStringList{"One", "Two"},
                                         QStringList{"One", "Two", "Three"}}) {
            PlayFixture fixture = play("Attack", QStringLiteral("Intro %1").arg(intro.size()));
            fixture.intro = intro;
            put(QStringLiteral("Attack/") + fixture.name + QStringLiteral(".dat"), fixture.bytes());
        }
        PlayFixture older = play("Attack", "Six");
        older.version = QStringLiteral("0.6");
        older.sequences = 0;
        put(QStringLiteral("Attack/Six.dat"), older.bytes());

        // A play is listed under its header's key whatever the file's name.
        put(QStringLiteral("Attack/Other name.dat"), play("Attack", "Something").bytes());

        // Left out: another version, a hidden folder, another extension, a
        // folder named like a play file, a file outside any category folder,
        // a link.
        PlayFixture ancient = play("Attack", "Old");
        ancient.version = QStringLiteral("0.4");
        put(QStringLiteral("Attack/Old.dat"), ancient.bytes());
        put(QStringLiteral(".Attic/Pass.dat"), play("Attic", "Pass").bytes());
        put(QStringLiteral("Attack/Notes.txt"), play("Attack", "Notes").bytes());
        // A directory whose name ends in .dat.
        QVERIFY(QDir().mkpath(data() + QStringLiteral("Attack/Folder.dat")));
        put(QStringLiteral("Loose.dat"), play("Loose", "Loose").bytes());
        // The link target lies outside the data folder.
        QVERIFY(writeFile(book->dir.path() + QStringLiteral("/outside/Link.dat"), play("Attack", "Link").bytes()));
        QVERIFY(QFile::link(book->dir.path() + QStringLiteral("/outside/Link.dat"), data() + QStringLiteral("Attack/Link.dat")));

        // nodrill is false once at least one play has been found.
        QVERIFY(!book->store.nodrill());
        // Rows come out in key order regardless of letter case ("a/b" before "Intro 1"). An
        // upper-case .DAT is accepted, and "a/b" is read from ab.dat.
        QCOMPARE(index(), (QStringList{"Attack/a/b <- Attack/ab.dat",
                                       "Attack/Intro 1 <- Attack/Intro 1.dat",
                                       "Attack/Intro 2 <- Attack/Intro 2.dat",
                                       "Attack/Intro 3 <- Attack/Intro 3.dat",
                                       "Attack/Six <- Attack/Six.dat",
                                       "Attack/Something <- Attack/Other name.dat",
                                       "Attack/Upper <- Attack/Upper.DAT",
                                       "Defence/Counter <- Elsewhere/Counter.dat"}));

        // Each intro line comes back ending in CR LF.
        QCOMPARE(row("Intro 1")->Intro, QStringLiteral("One\r\n"));
        QCOMPARE(row("Intro 2")->Intro, QStringLiteral("One\r\nTwo\r\n"));
        QCOMPARE(row("Intro 3")->Intro, QStringLiteral("One\r\nTwo\r\nThree\r\n"));

        const PlayRow &upper = *row("Upper");
        QCOMPARE(upper.Type, QStringLiteral("Drill"));
        QCOMPARE((QList<int>{upper.Quality, upper.Nrplayers, upper.Nrballs, upper.Agegroup, upper.Hide}),
                 (QList<int>{3, 6, 1, 12, 0}));
        QCOMPARE((QStringList{upper.Subcat1, upper.Subcat2, upper.Subcat3, upper.Createdby,
                              upper.Credate, upper.Moddate, upper.Drilltime, upper.Extra1}),
                 (QStringList{"Sub one", "Sub two", "Sub three", "Coach", "1-2-2020 10:00:00",
                              "2-2-2020 11:00:00", "45", "spare"}));

        // A file older than 0.7 has no dates: it was made now.
        const PlayRow &six = *row("Six");
        // Example: the 0.6 file has no Credate, so the scan sets it to the clock's current text
        // and leaves the other dates, the drill time and Extra1 empty.
        QCOMPARE(six.Credate, book->clock.nowText());
        QVERIFY(six.Moddate.isEmpty() && six.Drilltime.isEmpty() && six.Extra1.isEmpty());
    }

    // Two files naming one play in any letter case give one row, and it
    // belongs to the file it was read from.
    void oneRowPerPlay_data()
    {
        QTest::addColumn<QString>("otherFile");
        QTest::addColumn<QString>("otherCategory");
        QTest::addColumn<QString>("otherName");
        // Each row puts a second file whose key differs only in case, or only in the characters a
        // key drops, from the "Attack/Press" of Attack/Press.dat.
        QTest::newRow("same folder, other case") << "Attack/PRESS.dat" << "ATTACK" << "PRESS";
        QTest::newRow("other folder") << "attack/press.dat" << "attack" << "press";
        QTest::newRow("other file name") << "Attack/Press 2.dat" << "Attack" << "press";
    }

    void oneRowPerPlay()
    {
        QFETCH(QString, otherFile);
        QFETCH(QString, otherCategory);
        QFETCH(QString, otherName);
        PlayFixture first = play("Attack", "Press");
        first.type = QStringLiteral("First");
        put(QStringLiteral("Attack/Press.dat"), first.bytes());
        PlayFixture second = play(otherCategory, otherName);
        second.type = QStringLiteral("Second");
        put(otherFile, second.bytes());

        book->store.FillPlayDataset();
        // Only one of the two files makes it into the index.
        QCOMPARE(book->session.tables.plays.size(), 1);
        const PlayRow &found = book->session.tables.plays.first();
        // Whichever file won, the row's Type must come from that same file.
        QCOMPARE(found.Type, found.filePath.endsWith(QStringLiteral("Attack/Press.dat")) ? "First" : "Second");
        // keyTaken ignores case and drops "/" as the scan does, so "Pre/ss" matches "Press" while
        // "Pres" does not.
        QVERIFY(book->store.keyTaken(QStringLiteral("attack"), QStringLiteral("press")));
        QVERIFY(book->store.keyTaken(QStringLiteral("Attack"), QStringLiteral("Pre/ss")));
        QVERIFY(!book->store.keyTaken(QStringLiteral("Attack"), QStringLiteral("Pres")));
    }

    // Plays of older playbooks, whose files were named by other rules, are
    // listed under their header's key and are loaded, stored and set aside
    // through their own files; nothing else is written.
    void listedUnderTheHeaderKey_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("backup");
        // The backup column is the play's own file name with .dat replaced by .~at.
        QTest::newRow("trailing full stop") << "Attack/Press..dat" << "Attack" << "Press." << "Attack/Press..~at";
        QTest::newRow("other name") << "Attack/Press 2.dat" << "Attack" << "Zone" << "Attack/Press 2.~at";
        // A control character as the name, which the fixture writes into both the file name and
        // the header.
        QTest::newRow("no file name today") << "Attack/\x01.dat" << "Attack" << "\x01" << "Attack/\x01.~at";
        QTest::newRow("category folder with a full stop") << "Attack./Press.dat" << "Attack." << "Press"
                                                          << "Attack./Press.~at";
    }

    void listedUnderTheHeaderKey()
    {
        QFETCH(QString, file);
        QFETCH(QString, category);
        QFETCH(QString, name);
        QFETCH(QString, backup);
        // The same key by today's rule sits beside it as a play of its own.
        put(QStringLiteral("Attack/Press.dat"), play("Attack", "Press").bytes());
        put(file, play(category, name).bytes());
        const QString other = QStringLiteral("Attack/Press <- Attack/Press.dat");
        book->store.FillPlayDataset();
        QStringList expected{other, category + u'/' + name + QStringLiteral(" <- ") + file};
        expected.sort();
        QStringList listed = index();
        listed.sort();
        QCOMPARE(listed, expected);
        // The key is found even when given in upper case.
        QVERIFY(book->store.keyTaken(category.toUpper(), name.toUpper()));

        const QByteArray before = readFile(data() + file);
        loadAndChange(category, name);
        // Storing writes through the play's own file: its old bytes move to the backup beside it
        // and the file gets the new ones.
        QVERIFY(book->store.storeLoadedPlay());
        QCOMPARE(readFile(data() + backup), before);
        QVERIFY(readFile(data() + file) != before);
        book->store.FillPlayDataset();
        listed = index();
        listed.sort();
        QCOMPARE(listed, expected);

        // Deleting the listed play removes only its own file; Attack/Press.dat keeps its original
        // bytes and no message is shown.
        QVERIFY(book->store.DeletePlay(category, name));
        QVERIFY(!QFileInfo::exists(data() + file));
        QCOMPARE(readFile(data() + QStringLiteral("Attack/Press.dat")), play("Attack", "Press").bytes());
        book->store.FillPlayDataset();
        QCOMPARE(index(), QStringList{other});
        QVERIFY(book->prompter.messages.isEmpty());
    }

    // A file the scan cannot read (a newer version, a damaged file) is never
    // written over by a new play of the same key: the play takes the next
    // free numbered name and is found there by its header.
    void newPlayLeavesUnreadFilesAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("inTheWay");
        QTest::addColumn<QString>("stored");
        // Only the version in the header is changed, so the file cannot be read but still names
        // Attack/Press.
        const QByteArray newer = play("Attack", "Press").bytes().replace("Quorvane 0.7", "Quorvane 0.8");
        QTest::newRow("newer version") << newer << QStringList{"Press.dat"} << "Press (2).dat";
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + play("Attack", "Press").bytes()
                                         << QStringList{"Press.dat"} << "Press (2).dat";
        // With "notes" both in Press.dat and in Press (2).dat, the new play must take Press
        // (3).dat.
        QTest::newRow("not a play") << QByteArray("notes") << QStringList{"Press.dat", "Press (2).dat"}
                                    << "Press (3).dat";
    }

    void newPlayLeavesUnreadFilesAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, inTheWay);
        QFETCH(QString, stored);
        for (const QString &file : std::as_const(inTheWay))
            put(QStringLiteral("Attack/") + file, content);
        // Nothing readable is present, so nodrill reports that there are no plays.
        QVERIFY(book->store.nodrill());

        // The new play is set up directly in the index and in the session, as the dialog would
        // leave it, with one sequence.
        book->session.tables.plays = {indexRow("Attack", "Press")};
        book->session.loadedCategory = QStringLiteral("Attack");
        book->session.loadedName = QStringLiteral("Press");
        book->session.data.addsequence(1, 1, false);
        QVERIFY(book->store.storeLoadedPlay());
        book->store.FillPlayDataset();
        QCOMPARE(index(), QStringList{"Attack/Press <- Attack/" + stored});

        // Stored again, it stays in its own file.
        loadAndChange(QStringLiteral("Attack"), QStringLiteral("Press"));
        QVERIFY(book->store.storeLoadedPlay());
        for (const QString &file : std::as_const(inTheWay))
            QCOMPARE(readFile(data() + QStringLiteral("Attack/") + file), content);
        QStringList files = inTheWay;
        // The folder must hold exactly the unread files, the stored file and its backup copy.
        files << stored << PlayFolder::backupPath(stored);
        files.sort();
        QCOMPARE(QDir(data() + QStringLiteral("Attack")).entryList(QDir::Files, QDir::Name), files);
        QVERIFY(book->prompter.messages.isEmpty());
    }

    // The index keeps the file's real place: a play whose header names
    // another category than its folder is loaded and stored where it is.
    void loadAndStoreThroughRealPath()
    {
        // The header says Defence, but the file sits in Elsewhere.
        put(QStringLiteral("Elsewhere/Counter.dat"), play("Defence", "Counter").bytes());
        book->store.FillPlayDataset();
        // An undo row that loading has to clear.
        book->session.tables.undo.append(UndoRow());

        // The key is given in lower case; the loaded names must take the index's spelling.
        loadAndChange(QStringLiteral("defence"), QStringLiteral("counter"));
        QCOMPARE(book->session.loadedCategory, QStringLiteral("Defence"));
        QCOMPARE(book->session.loadedName, QStringLiteral("Counter"));
        QCOMPARE(book->session.tables.sequences.size(), 1);
        QVERIFY(book->session.tables.undo.isEmpty());
        const QByteArray before = readFile(data() + QStringLiteral("Elsewhere/Counter.dat"));

        QVERIFY(book->store.storeLoadedPlay());
        QVERIFY(!book->session.PlayModified);
        QCOMPARE(readFile(data() + QStringLiteral("Elsewhere/Counter.~at")), before);
        // Storing writes through the file's real path and does not create a folder named after the
        // header's category.
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Defence")));
        QVERIFY(book->prompter.messages.isEmpty());
    }

    // Within a batch (a restore) the files are flushed once at its end; what
    // lands on disk is the same.
    void storeTwiceKeepsSecondToLast_data()
    {
        QTest::addColumn<bool>("batched");
        QTest::newRow("each file flushed") << false;
        QTest::newRow("in a batch") << true;
    }

    void storeTwiceKeepsSecondToLast()
    {
        QFETCH(bool, batched);
        // The optional holds the batch open for the whole test when the row asks for one; reset
        // ends it.
        std::optional<PlayStore::Batch> batch;
        if (batched)
            batch.emplace(book->store);
        PlayFixture original = play("Attack", "Press");
        original.intro = QStringList{"Keep this"};
        put(QStringLiteral("Attack/Press.dat"), original.bytes());
        book->store.FillPlayDataset();
        const QString path = data() + QStringLiteral("Attack/Press.dat");
        const QString backup = data() + QStringLiteral("Attack/Press.~at");

        loadAndChange(QStringLiteral("Attack"), QStringLiteral("Press"));
        QVERIFY(book->store.DBUpdate(QStringLiteral("Attack"), QStringLiteral("Press")));
        // After the first store the backup holds the original bytes and the play file holds the
        // changed play.
        const QByteArray first = readFile(path);
        QCOMPARE(readFile(backup), original.bytes());
        QVERIFY(first != original.bytes());

        change();
        QVERIFY(book->store.DBUpdate(QStringLiteral("Attack"), QStringLiteral("Press")));
        // The second store moves the first store's bytes into the backup, so the backup always
        // holds the version before the latest.
        QCOMPARE(readFile(backup), first);
        QVERIFY(readFile(path) != first);
        // Only Press.dat and Press.~at remain; no other file is left in the folder.
        QCOMPARE(QDir(data() + QStringLiteral("Attack")).entryList(QDir::Files).size(), 2);

        // The header keeps what the play had; only the modification date is new.
        book->store.FillPlayDataset();
        const PlayRow &stored = *row("Press");
        QCOMPARE(stored.Intro, QStringLiteral("Keep this\r\n"));
        // The creation date comes from the fixture's header, while the modification date is the
        // clock's current text.
        QCOMPARE(stored.Credate, QStringLiteral("1-2-2020 10:00:00"));
        QCOMPARE(stored.Moddate, book->clock.nowText());
        QCOMPARE(stored.Subcat1, QStringLiteral("Sub one"));
        // The batch ends here, before the check that no message was shown.
        batch.reset();
        QVERIFY(book->prompter.messages.isEmpty());
    }

    // A batch writes beside the play file first. What an earlier crash left
    // there is cleared away, and a link there is never followed.
    void batchClearsWhatIsInItsWay_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("stale file") << false;
        QTest::newRow("link to a file elsewhere") << true;
    }

    void batchClearsWhatIsInItsWay()
    {
        QFETCH(bool, link);
        put(QStringLiteral("Attack/Press.dat"), play("Attack", "Press").bytes());
        book->store.FillPlayDataset();
        // The name the batch writes to beside the play file.
        const QString inTheWay = data() + QStringLiteral("Attack/Press.dat.new");
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("victim"));
        QVERIFY(writeFile(outside, "keep me"));
        // Either a link pointing out of the data folder or a plain leftover file takes that name.
        if (link)
            QVERIFY(QFile::link(outside, inTheWay));
        else
            put(QStringLiteral("Attack/Press.dat.new"), "half a play");

        loadAndChange(QStringLiteral("Attack"), QStringLiteral("Press"));
        {
            PlayStore::Batch batch(book->store);
            QVERIFY(book->store.DBUpdate(QStringLiteral("Attack"), QStringLiteral("Press")));
        }
        // The link's target keeps its bytes, so the batch did not write through the link.
        QCOMPARE(readFile(outside), QByteArray("keep me"));
        QVERIFY(!PlayFolder::taken(inTheWay));
        // QDir::System also lists broken links, so this check proves no link or temporary file is
        // left behind.
        QCOMPARE(QDir(data() + QStringLiteral("Attack")).entryList(QDir::Files | QDir::System),
                 (QStringList{"Press.dat", "Press.~at"}));
        // The stored file can be loaded again.
        QVERIFY(book->store.choosePlay(QStringLiteral("Attack"), QStringLiteral("Press")));
        QVERIFY(book->prompter.messages.isEmpty());
    }

    void corruptFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("olderBackup");
        const QByteArray good = play("Attack", "Broken").bytes();
        // Makes a copy of the good bytes with every occurrence of from replaced by to.
        const auto with = [&](const char *from, const char *to) {
            QByteArray changed = good;
            return changed.replace(from, to);
        };
        const QString removed = QStringLiteral("The data of play Broken is corrupt and will be removed from the database");
        // Example: changing the version to 0.4 makes the file unreadable, and the first message is
        // the one expected.
        QTest::newRow("version") << with("Quorvane 0.7", "Quorvane 0.4") << removed << false;
        QTest::newRow("no type") << with("Type     =", "Tipe     =") << removed << true;
        QTest::newRow("no category") << with("Category =", "Categori =") << removed << false;
        // The name and sequence-count failures each have their own message wording; the other
        // failures share removed.
        QTest::newRow("no play name") << with("Playname =", "Play     =")
                                      << "The data of play Broken is corrupt and the play be removed from the database"
                                      << true;
        QTest::newRow("no sequence count") << with("Nr_seq   =", "Nr_sequ  =")
                                           << "The data of play Broken is corrupt the play will be removed from the database"
                                           << false;
        // The file is cut just before the Focus key of its sequence.
        QTest::newRow("ends inside a sequence") << good.left(good.indexOf("Focus    =")) << removed << true;
    }

    // The message, the play taken out of the list and the index, and the
    // file set aside without losing an older backup copy.
    void corruptFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(bool, olderBackup);
        const QString path = data() + QStringLiteral("Attack/Broken.dat");
        const QString backup = data() + QStringLiteral("Attack/Broken.~at");
        const QByteArray good = play("Attack", "Broken").bytes();
        put(QStringLiteral("Attack/Broken.dat"), content);
        if (olderBackup)
            put(QStringLiteral("Attack/Broken.~at"), good);
        put(QStringLiteral("Attack/Other.dat"), play("Attack", "Other").bytes());
        // The index lists only Broken, although Other.dat sits beside it on disk.
        book->session.tables.plays = {indexRow("Attack", "Broken")};

        QVERIFY(!book->store.choosePlay(QStringLiteral("Attack"), QStringLiteral("Broken")));
        QCOMPARE(book->prompter.messages, QStringList{message});
        QCOMPARE(book->prompter.kinds.first(), Prompter::Kind::Information);
        QCOMPARE(told->removedFromList, QStringList{"Attack/Broken"});
        // A single rebuild finds Other and leaves out the set-aside Broken.
        QCOMPARE(told->rebuilds, 1);
        QCOMPARE(index(), QStringList{"Attack/Other <- Attack/Other.dat"});
        QVERIFY(book->session.loadedName.isEmpty());
        QVERIFY(book->session.tables.sequences.isEmpty() && book->session.tables.parts.isEmpty());

        QVERIFY(!QFileInfo::exists(path));
        // With an older backup present, the damaged file goes to .damaged and the backup stays;
        // otherwise the damaged file becomes the backup.
        if (olderBackup) {
            QCOMPARE(readFile(backup), good);
            QCOMPARE(readFile(path + QStringLiteral(".damaged")), content);
        } else {
            QCOMPARE(readFile(backup), content);
        }
    }

    void missingFile()
    {
        put(QStringLiteral("Attack/Here.dat"), play("Attack", "Here").bytes());
        book->session.tables.plays = {indexRow("Attack", "Gone")};

        // The index names a play with no file behind it.
        QVERIFY(!book->store.choosePlay(QStringLiteral("Attack"), QStringLiteral("Gone")));
        QCOMPARE(book->prompter.messages,
                 QStringList{"Play path = " + data() + "Attack/Gone.dat\nPlay not found, play list will be refreshed"});
        // A missing file is not reported as removed from the list, but the index is still rebuilt
        // once.
        QVERIFY(told->removedFromList.isEmpty());
        QCOMPARE(told->rebuilds, 1);
        QCOMPARE(index(), QStringList{"Attack/Here <- Attack/Here.dat"});
        QCOMPARE(QDir(data() + QStringLiteral("Attack")).entryList(QDir::Files), QStringList{"Here.dat"});
    }

    // After a failed load nothing is loaded, so nothing can be stored over
    // the play that failed; the play before it was stored first.
    void failedLoadLeavesNothingLoaded()
    {
        put(QStringLiteral("Attack/Good.dat"), play("Attack", "Good").bytes());
        // Bad.dat stops right after its intro.
        put(QStringLiteral("Attack/Bad.dat"), "Version  = Quorvane 0.7\r\nIntro    = \r\n");
        book->store.FillPlayDataset();
        loadAndChange(QStringLiteral("Attack"), QStringLiteral("Good"));

        QVERIFY(!book->store.choosePlay(QStringLiteral("Attack"), QStringLiteral("Bad")));
        // Good was changed, and choosing another play stored it first, which left Good.~at behind.
        QVERIFY(QFileInfo::exists(data() + QStringLiteral("Attack/Good.~at")));
        QVERIFY(book->session.loadedCategory.isEmpty() && book->session.loadedName.isEmpty());
        QVERIFY(!book->session.PlayModified);
        const QByteArray good = readFile(data() + QStringLiteral("Attack/Good.dat"));

        // With nothing loaded, both stores report success without writing: Bad.dat, already set
        // aside, is not recreated and Good.dat keeps its bytes.
        QVERIFY(book->store.storeLoadedPlay());
        QVERIFY(book->store.DBUpdate(QStringLiteral("Attack"), QStringLiteral("Bad")));
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/Bad.dat")));
        QCOMPARE(readFile(data() + QStringLiteral("Attack/Good.dat")), good);
    }

    void storingWithNothingLoadedWritesNothing()
    {
        // The index has a row, but nothing is loaded in the session.
        book->session.tables.plays = {indexRow("Attack", "Press")};
        QVERIFY(book->store.DBUpdate(QStringLiteral("Attack"), QStringLiteral("Press")));
        QVERIFY(book->store.updateName(QStringLiteral("Attack"), QStringLiteral("Press"),
                                  QStringLiteral("Attack"), QStringLiteral("Zone")));
        // Not even the data folder is created.
        QVERIFY(!QFileInfo::exists(data()));
        QVERIFY(book->prompter.messages.isEmpty());
    }

    // A new play goes where its key puts it; a/b is stored as ab.dat, comes
    // back under its own name, and takes ab's place.
    void newPlayStoredUnderItsFileName()
    {
        // A new play whose name contains a character that a file name drops.
        book->session.tables.plays = {indexRow("Attack", "a/b")};
        book->session.loadedCategory = QStringLiteral("Attack");
        book->session.loadedName = QStringLiteral("a/b");
        book->session.data.addsequence(1, 1, false);

        QVERIFY(book->store.storeLoadedPlay());
        book->store.FillPlayDataset();
        QCOMPARE(index(), QStringList{"Attack/a/b <- Attack/ab.dat"});
        // A new play is given the clock's current text as its creation date.
        QCOMPARE(row("a/b")->Credate, book->clock.nowText());
        // "ab" in any case is now a taken key, because it maps to the same file.
        QVERIFY(book->store.keyTaken(QStringLiteral("ATTACK"), QStringLiteral("ab")));
    }

    void unusableNameIsRefused()
    {
        // ".." cannot serve as a category folder, so the store gives one error and returns false.
        book->session.loadedCategory = QStringLiteral("..");
        book->session.loadedName = QStringLiteral("Press");
        QVERIFY(!book->store.storeLoadedPlay());
        QCOMPARE(book->prompter.messages.size(), 1);
        QCOMPARE(book->prompter.kinds.first(), Prompter::Kind::Error);
        QVERIFY(!QFileInfo::exists(data()));
        // Nothing at all is created under the playbook folder.
        QVERIFY(QDir(book->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // The backup copy cannot replace the folder in its place: the store
    // fails, says so, and the play file and the changes are kept.
    void failedStoreKeepsOldFile_data()
    {
        QTest::addColumn<bool>("batched");
        QTest::newRow("each file flushed") << false;
        QTest::newRow("in a batch") << true;
    }

    void failedStoreKeepsOldFile()
    {
        QFETCH(bool, batched);
        std::optional<PlayStore::Batch> batch;
        if (batched)
            batch.emplace(book->store);
        put(QStringLiteral("Attack/Press.dat"), play("Attack", "Press").bytes());
        put(QStringLiteral("Attack/Other.dat"), play("Attack", "Other").bytes());
        // A directory already takes the backup's name, so the old play file cannot be moved aside.
        put(QStringLiteral("Attack/Press.~at/keep"), "in the way");
        book->store.FillPlayDataset();
        loadAndChange(QStringLiteral("Attack"), QStringLiteral("Press"));
        const QByteArray before = readFile(data() + QStringLiteral("Attack/Press.dat"));
        const int parts = int(book->session.tables.parts.size());

        // The store fails, shows one error starting with the play's name, and leaves Press.dat and
        // the modified flag as they were.
        QVERIFY(!book->store.DBUpdate(QStringLiteral("Attack"), QStringLiteral("Press")));
        QCOMPARE(book->prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
        QVERIFY(book->prompter.messages.first().startsWith(QStringLiteral("The play Press could not be stored.")));
        QCOMPARE(readFile(data() + QStringLiteral("Attack/Press.dat")), before);
        QVERIFY(book->session.PlayModified);
        // No temporary or half-written entry is left; QDir::System would show even a broken link.
        QCOMPARE(QDir(data() + QStringLiteral("Attack")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{"Other.dat", "Press.dat", "Press.~at"}));

        // Choosing another play keeps the changed one loaded rather than
        // dropping its changes.
        QVERIFY(!book->store.choosePlay(QStringLiteral("Attack"), QStringLiteral("Other")));
        // The changed play stays loaded with all its parts.
        QCOMPARE(book->session.loadedName, QStringLiteral("Press"));
        QCOMPARE(book->session.tables.parts.size(), parts);
    }

    void renameIntoBlockedCategoryKeepsOldFile()
    {
        put(QStringLiteral("Attack/Press.dat"), play("Attack", "Press").bytes());
        // A plain file takes the place of the target category folder.
        QVERIFY(writeFile(data() + QStringLiteral("Defence"), "a file where the folder belongs"));
        book->store.FillPlayDataset();
        loadAndChange(QStringLiteral("Attack"), QStringLiteral("Press"));
        const QByteArray before = readFile(data() + QStringLiteral("Attack/Press.dat"));

        // The rename fails before anything is set aside: Press.dat keeps its bytes, no backup is
        // made, and the play stays modified.
        QVERIFY(!book->store.updateName(QStringLiteral("Attack"), QStringLiteral("Press"),
                                   QStringLiteral("Defence"), QStringLiteral("Press")));
        QCOMPARE(book->prompter.messages, QStringList{"Cannot create " + data() + "Defence/"});
        QCOMPARE(readFile(data() + QStringLiteral("Attack/Press.dat")), before);
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/Press.~at")));
        QVERIFY(book->session.PlayModified);
    }

    void renameSetsOldFileAside()
    {
        put(QStringLiteral("Attack/Press.dat"), play("Attack", "Press").bytes());
        book->store.FillPlayDataset();
        loadAndChange(QStringLiteral("Attack"), QStringLiteral("Press"));
        const QByteArray before = readFile(data() + QStringLiteral("Attack/Press.dat"));

        // Renaming into another category writes Defence/Zone.dat and moves the old file to
        // Attack/Press.~at.
        QVERIFY(book->store.updateName(QStringLiteral("Attack"), QStringLiteral("Press"),
                                  QStringLiteral("Defence"), QStringLiteral("Zone")));
        QCOMPARE(readFile(data() + QStringLiteral("Attack/Press.~at")), before);
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/Press.dat")));
        book->store.FillPlayDataset();
        QCOMPARE(index(), QStringList{"Defence/Zone <- Defence/Zone.dat"});
        // The creation date carries over from the fixture header.
        QCOMPARE(row("Zone")->Credate, QStringLiteral("1-2-2020 10:00:00"));
    }

    // a/b and ab are one file: renaming one into the other rewrites it in
    // place, its previous content becoming the backup copy.
    void renameToTheSameFile()
    {
        // The play "a/b" lives in ab.dat.
        put(QStringLiteral("Attack/ab.dat"), play("Attack", "a/b").bytes());
        book->store.FillPlayDataset();
        loadAndChange(QStringLiteral("Attack"), QStringLiteral("a/b"));
        const QByteArray before = readFile(data() + QStringLiteral("Attack/ab.dat"));

        QVERIFY(book->store.updateName(QStringLiteral("Attack"), QStringLiteral("a/b"),
                                  QStringLiteral("Attack"), QStringLiteral("ab")));
        // Renaming to "ab" gives the same file, so the old bytes become ab.~at and ab.dat is
        // rewritten under the new key.
        QCOMPARE(readFile(data() + QStringLiteral("Attack/ab.~at")), before);
        book->store.FillPlayDataset();
        QCOMPARE(index(), QStringList{"Attack/ab <- Attack/ab.dat"});
    }

    void deleteReplacesOlderBackup()
    {
        put(QStringLiteral("Attack/Press.dat"), play("Attack", "Press").bytes());
        // An earlier backup that deleting must replace.
        put(QStringLiteral("Attack/Press.~at"), "older");
        book->store.FillPlayDataset();

        // Deleting moves the play file into the backup slot, replacing "older".
        QVERIFY(book->store.DeletePlay(QStringLiteral("Attack"), QStringLiteral("Press")));
        QCOMPARE(readFile(data() + QStringLiteral("Attack/Press.~at")), play("Attack", "Press").bytes());
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("Attack/Press.dat")));
        // Deleting the same key again still returns true and shows no message.
        QVERIFY(book->store.DeletePlay(QStringLiteral("Attack"), QStringLiteral("Press")));
        QVERIFY(book->prompter.messages.isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication.
QTEST_GUILESS_MAIN(TestPlayStore)
#include "tst_playstore.moc"
