/*
 * Drives the play list page through its click handlers against a small playbook of four play
 * files, and checks the status lines returned, the prompter's messages, the list's entries and the
 * session's loaded play. Each test builds a fresh folder, a browser over its session and store,
 * and a page over the session and browser. Each test starts with Attack/Beta chosen in the browser
 * and start-up marked done. Cleanup destroys the three in the reverse order of construction,
 * because the page is built over the browser and both use the folder's session.
 */
#include "playbookfolder.h"
#include "shell/playbrowser.h"
#include "shell/playlistpage.h"

#include <QTest>

#include <memory>

// The Play List page over a small playbook: adding the chosen play and
// category, deleting, and opening the play of the selected entry only
// while the page is shown and the start-up is done.
class TestPlayListPage : public QObject {
    Q_OBJECT

    std::unique_ptr<PlaybookFolder> book;
    std::unique_ptr<PlayBrowser> browser;
    std::unique_ptr<PlayListPage> page;

    // Writes one play file at data/category/name.dat; since QVERIFY only returns from this helper,
    // a failed write does not stop the calling test by itself.
    void put(const QString &category, const QString &name)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        QVERIFY(writeFile(book->data() + category + u'/' + name + QStringLiteral(".dat"), play.bytes()));
    }

    // Joins the session's loaded category and name into one string, e.g. "Attack/Beta", so each
    // test can check the loaded play with a single comparison.
    QString loaded() const { return book->session.loadedCategory + u'/' + book->session.loadedName; }

private Q_SLOTS:
    void init()
    {
        book = std::make_unique<PlaybookFolder>();
        put("Attack", "Alpha");
        put("Attack", "Beta");
        put("Attack", "Gamma");
        put("Drills", "Swim");
        browser = std::make_unique<PlayBrowser>(book->session, book->store);
        page = std::make_unique<PlayListPage>(book->session, *browser);
        // Attack/Beta chosen here is what Add1Click adds, and it is the play that stays loaded
        // whenever a selection does not open another.
        browser->categorybox(true, "Attack", "Beta");
        // Set after the browser's choice; selectingOpensThePlay overrides it per row to check that
        // no play opens during start-up.
        book->session.startupDone = true;
    }

    void cleanup()
    {
        // The page goes first and the folder last, the reverse of how init builds them.
        page.reset();
        browser.reset();
        book.reset();
    }

    void addingTheChosenPlay()
    {
        QCOMPARE(page->Add1Click(), (QStringList{"Play: Beta", "Added to play list"}));
        // Adding the same play again returns no status lines, tells the user through the prompter
        // and leaves the list at one entry.
        QVERIFY(page->Add1Click().isEmpty());
        QCOMPARE(book->prompter.messages, QStringList{"Play is already in the play list"});
        QCOMPARE(page->list().size(), 1);
    }

    void addingTheChosenCategory()
    {
        page->Add1Click();
        // With Beta already listed, the category adds only Alpha and Gamma and names the skipped
        // Beta, giving three entries with Alpha right after Beta.
        QCOMPARE(page->AddCategorytoPlayList1Click(), (QStringList{"Category: Attack", "Added to play list"}));
        QCOMPARE(book->prompter.messages, QStringList{"The play Beta is already in the play list"});
        QCOMPARE(page->list().size(), 3);
        QCOMPARE(page->list().entries().at(1), (PlayListEntry{"Attack", "Alpha"}));
        // Every Attack play is listed by now, so a second category add returns nothing.
        QVERIFY(page->AddCategorytoPlayList1Click().isEmpty());
    }

    void selectingOpensThePlay_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("startupDone");
        QTest::addColumn<QString>("expected");
        // Only the row that has both the page shown and start-up done opens Drills/Swim; the other
        // two leave Attack/Beta from init loaded.
        QTest::newRow("page shown") << true << true << "Drills/Swim";
        QTest::newRow("another page") << false << true << "Attack/Beta";
        QTest::newRow("during start-up") << true << false << "Attack/Beta";
    }

    void selectingOpensThePlay()
    {
        QFETCH(bool, shown);
        QFETCH(bool, startupDone);
        page->list().AddToGrid("Attack", "Beta");
        page->list().AddToGrid("Drills", "Swim");
        page->setActive(shown);
        book->session.startupDone = startupDone;
        // Entries are Beta at 0 and Swim at 1, so the expected Drills/Swim in the first row shows
        // that the click picks the second entry.
        page->drop(1, 1); // a click on the entry
        QTEST(loaded(), "expected");
    }

    void anEntryInOtherLettersOpensThePlayAsStored()
    {
        // The entry is spelled in other letter case; opening it loads the play under the stored
        // spelling Drills/Swim and moves the browser's category to Drills.
        page->list().AddToGrid("drills", "SWIM");
        page->setActive(true);
        QVERIFY(page->ShowPlayinfo());
        QCOMPARE(loaded(), QStringLiteral("Drills/Swim"));
        QCOMPARE(browser->category(), QStringLiteral("Drills"));
    }

    void anEntryWithoutItsPlayLeavesTheLoadedPlay()
    {
        // No play file exists for Gone/Away, so ShowPlayinfo reports false and the loaded play
        // stays Attack/Beta.
        page->list().AddToGrid("Gone", "Away");
        page->setActive(true);
        QVERIFY(!page->ShowPlayinfo());
        QCOMPARE(loaded(), QStringLiteral("Attack/Beta"));
    }

    void deletingTheSelectedEntry()
    {
        page->list().AddToGrid("Attack", "Alpha");
        page->list().AddToGrid("Drills", "Swim");
        page->setActive(true);
        // Selects Drills/Swim; deleting it leaves Alpha, which then becomes the loaded play, and
        // marks the list modified.
        page->list().setCurrent(1);
        page->Bitbtn9Click();
        QCOMPARE(page->list().entries(), (QList<PlayListEntry>{{"Attack", "Alpha"}}));
        QCOMPARE(loaded(), QStringLiteral("Attack/Alpha"));
        QVERIFY(page->list().ListModified);
        // Deleting the last entry empties the list, and the list then reads as not modified.
        page->Bitbtn9Click();
        QVERIFY(page->list().isEmpty());
        QVERIFY(!page->list().ListModified);
        page->Bitbtn9Click(); // nothing left: nothing happens
        QVERIFY(page->list().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPlayListPage)
#include "tst_playlistpage.moc"
