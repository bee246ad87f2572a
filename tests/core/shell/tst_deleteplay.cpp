/*
 * Tests for deleting plays through PlayBrowser, over a PlaybookFolder made afresh for each test.
 * The scripted prompter answers each question in turn and keeps the messages and kinds it was
 * shown. A deleted play's file is kept beside it under the .~at suffix, and the browser then shows
 * the next play in the index. Deleting the last play calls the new-play window, which
 * ScriptedNewPlayWindow answers by making a play or aborting; aborting ends the program.
 */
#include "playbookfolder.h"
#include "shell/playbrowser.h"
#include "store/newplaymodel.h"

#include <QTest>

#include <memory>

namespace {

// The new-play window of an empty playbook, answered by the test: it makes
// a play when given a name, else the user presses Abort.
struct ScriptedNewPlayWindow : NewPlayWindow {
    // The window keeps references to the book and store, so it must not outlive them.
    ScriptedNewPlayWindow(Playbook &book, PlayStore &store) : book(book), store(store) {}
    Playbook &book;
    PlayStore &store;
    // An empty name takes the abort path.
    QString name;
    int shown = 0;
    bool wasEmpty = false;

    bool makeNewPlay() override
    {
        ++shown;
        NewPlayModel model(book, store);
        // Records whether the model saw an empty playbook with no categories when the window
        // opened.
        wasEmpty = model.emptyPlaybook() && model.categories().isEmpty();
        if (name.isEmpty()) {
            // Abort asks first; Cancel there leaves the window open.
            while (!model.confirmAbort()) {
            }
            return false;
        }
        // The category and name are given in lower case; the browser shows them as "Drills" and
        // "Warm up".
        return model.accept(QStringLiteral("drills"), name);
    }
};

} // namespace

// Deleting plays through the browser: the file set aside, the next play of
// the index shown (the first after the last), and the new-play window when
// the playbook runs empty.
class TestDeletePlay : public QObject {
    Q_OBJECT

    std::unique_ptr<PlaybookFolder> book;
    std::unique_ptr<PlayBrowser> browser;

    // Used as a prefix with no separator added before the category.
    QString data() const { return book->data(); }

    void put(const QString &category, const QString &name)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        // Each play is written as category/name.dat.
        QVERIFY(writeFile(data() + category + u'/' + name + QStringLiteral(".dat"), play.bytes()));
    }

private Q_SLOTS:
    void init()
    {
        book = std::make_unique<PlaybookFolder>();
        browser = std::make_unique<PlayBrowser>(book->session, book->store);
    }
    void cleanup()
    {
        // The browser is released first, since it was built on the book's session and store.
        browser.reset();
        book.reset();
    }

    void nextPlayShown_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("play");
        QTest::addColumn<QString>("shownCategory");
        QTest::addColumn<QString>("shownPlay");
        // The index holds Attack (Alpha, Beta) and then Defence (Press, Zone): Alpha is followed
        // by Beta, Beta by the first play of Defence, and Zone, the last play, by the first play
        // of all.
        QTest::newRow("first of a category") << "Attack" << "Alpha" << "Attack" << "Beta";
        QTest::newRow("last of a category") << "Attack" << "Beta" << "Defence" << "Press";
        QTest::newRow("last of the index") << "Defence" << "Zone" << "Attack" << "Alpha";
    }

    void nextPlayShown()
    {
        QFETCH(QString, category);
        QFETCH(QString, play);
        QFETCH(QString, shownCategory);
        QFETCH(QString, shownPlay);
        for (const char *name : {"Alpha", "Beta"})
            put(QStringLiteral("Attack"), QLatin1String(name));
        for (const char *name : {"Press", "Zone"})
            put(QStringLiteral("Defence"), QLatin1String(name));
        // The bytes are kept to compare with the set-aside copy.
        const QByteArray bytes = readFile(data() + category + u'/' + play + QStringLiteral(".dat"));
        browser->categorybox(true, category, play);
        QCOMPARE(book->session.loadedName, play);

        // Cancel leaves the play and its file where they were.
        book->prompter.answers = {Prompter::Cancel};
        QVERIFY(!browser->deletePlay());
        QVERIFY(QFileInfo::exists(data() + category + u'/' + play + QStringLiteral(".dat")));

        book->prompter.answers = {Prompter::Ok};
        QVERIFY(browser->deletePlay());
        QCOMPARE(book->prompter.messages.last(), QStringLiteral("Delete Play\n\nNo restore possible, continue ?"));
        QCOMPARE(book->prompter.kinds.last(), Prompter::Kind::Warning);
        QVERIFY(!QFileInfo::exists(data() + category + u'/' + play + QStringLiteral(".dat")));
        // The file is renamed to the .~at suffix with its bytes unchanged.
        QCOMPARE(readFile(data() + category + u'/' + play + QStringLiteral(".~at")), bytes);
        QCOMPARE(browser->category(), shownCategory);
        QCOMPARE(browser->play(), shownPlay);
        QCOMPARE(book->session.loadedName, shownPlay);
        QVERIFY(!book->session.data.playexists(category, play));
        QVERIFY(!browser->programEnds());
    }

    // The last play gone, the new-play window opens as at a first start; a
    // play made there is stored and shown.
    void lastPlayDeletedAndANewOneMade()
    {
        put(QStringLiteral("Attack"), QStringLiteral("Alpha"));
        ScriptedNewPlayWindow window(book->session, book->store);
        window.name = QStringLiteral("warm up");
        // The browser is given a pointer; the window on the stack outlives every call that uses
        // it.
        browser->setNewPlayWindow(&window);
        // With no names given, the sole play is loaded.
        browser->categorybox(true);
        book->prompter.answers = {Prompter::Ok};
        QVERIFY(browser->deletePlay());
        QCOMPARE(window.shown, 1);
        QVERIFY(window.wasEmpty);
        QCOMPARE(browser->categories(), QStringList{"Drills"});
        QCOMPARE(browser->play(), QStringLiteral("Warm up"));
        QCOMPARE(book->session.loadedName, QStringLiteral("Warm up"));
        QVERIFY(browser->hasSequence());
        QVERIFY(QFileInfo::exists(data() + QStringLiteral("Drills/Warm up.dat")));
        QVERIFY(!browser->programEnds());
    }

    // Abort asks "This will end the Program!"; answered OK, the program ends.
    void lastPlayDeletedAndAborted()
    {
        put(QStringLiteral("Attack"), QStringLiteral("Alpha"));
        ScriptedNewPlayWindow window(book->session, book->store);
        browser->setNewPlayWindow(&window);
        browser->categorybox(true);
        // Answers in order: Ok to delete, Cancel at the first abort question, Ok at the second.
        book->prompter.answers = {Prompter::Ok, Prompter::Cancel, Prompter::Ok};
        QVERIFY(browser->deletePlay());
        QCOMPARE(book->prompter.messages,
                 (QStringList{"Delete Play\n\nNo restore possible, continue ?", "This will end the Program!",
                              "This will end the Program!"}));
        QVERIFY(browser->programEnds());
        // Once the program ends, the browser has no categories, no sequence and no loaded play.
        QVERIFY(browser->categories().isEmpty());
        QVERIFY(!browser->hasSequence());
        QVERIFY(book->session.loadedName.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDeletePlay)
#include "tst_deleteplay.moc"
