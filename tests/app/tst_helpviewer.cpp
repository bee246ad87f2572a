/*
 * Checks the help viewer: that every topic the program's sources open has a page, how unknown
 * topics are met, that the pages are whole and link only to each other, and the search, history,
 * contents tree and open-in-browser features. TopicScan reads a source tree with regular
 * expressions and collects the quoted names wherever a topic is named. The first test runs the
 * scan on a written sample, so that the second can rely on it over the real sources. The other
 * tests drive a HelpViewer and reach its window's widgets by object name.
 */
#include "helpindex.h"
#include "helpviewer.h"
#include "helpwindow.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {
// The topic names a source tree opens, found where this program names them:
// in a showTopic(...) call, in the body of a helpTopic(...) function, and in
// a HelpTopic constant or a helpTopics table.
struct TopicScan {
    // Reads every .cpp and .h under folder and its subfolders, passing over any file that fails to
    // open. Each file is named relative to folder, as deep/er/dialog.cpp in the first test.
    explicit TopicScan(const QString &folder)
    {
        QDirIterator files(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                scan(QString::fromUtf8(file.readAll()), QDir(folder).relativeFilePath(path));
        }
    }

    // Keyed by topic, so a topic named twice is kept once, with the last file in scan order that
    // named it.
    QMap<QString, QString> topics; // each with the file that names it
    QStringList unread;            // showTopic calls naming neither a topic nor where one comes from

private:
    // Three passes over one file's text: showTopic calls, helpTopic bodies and topic constants,
    // each feeding take().
    void scan(const QString &source, const QString &file)
    {
        static const QRegularExpression call(QStringLiteral("\\bshowTopic\\s*\\("));
        // Matches a helpTopic definition up to its opening brace: a parameter list with no inner
        // brackets, then an optional const. A call such as model.helpTopic() has no brace after
        // it, so it is not matched.
        static const QRegularExpression function(QStringLiteral("\\bhelpTopic\\s*\\([^()]*\\)\\s*(const\\s*)?\\{"));
        // Matches a name ending in helpTopic, HelpTopic or their plurals, an optional [], then =
        // and either a braced list or one string literal. Capture 2 is that value.
        static const QRegularExpression constant(
            QStringLiteral("\\b\\w*[Hh]elpTopics?\\s*(\\[\\s*\\])?\\s*=\\s*(\\{[^}]*\\}|\"[^\"]*\")"));
        static const QRegularExpression namesTopic(QStringLiteral("[Tt]opic"));
        for (const auto &match : call.globalMatch(source)) {
            // capturedEnd() - 1 is the bracket the pattern ended on, the one enclosed() starts
            // from.
            const QString argument = enclosed(source, match.capturedEnd() - 1);
            // An argument with no quoted name still passes if it mentions topic or Topic, as
            // model.helpTopic() does. Anything else, such as showTopic(name), goes to unread.
            if (!take(argument, file) && !argument.contains(namesTopic))
                unread.append(file + QStringLiteral(": showTopic(") + argument + u')');
        }
        for (const auto &match : function.globalMatch(source))
            take(enclosed(source, match.capturedEnd() - 1), file);
        for (const auto &match : constant.globalMatch(source))
            take(match.captured(2), file);
    }

    // The text between the bracket at open and the one that closes it.
    static QString enclosed(const QString &source, qsizetype open)
    {
        const QChar opening = source.at(open);
        // Only ( and { are passed in, so anything other than ( is paired with }.
        const QChar closing = opening == u'(' ? u')' : u'}';
        int depth = 0;
        for (qsizetype i = open; i < source.size(); ++i) {
            // Counting depth keeps an inner pair, as in QStringLiteral("literal"), from ending the
            // text early.
            depth += source.at(i) == opening ? 1 : source.at(i) == closing ? -1 : 0;
            if (depth == 0)
                return source.mid(open + 1, i - open - 1);
        }
        // With no closing bracket, everything after the opening one is returned.
        return source.mid(open + 1);
    }

    // Takes every double-quoted literal in code as a topic and reports whether there was any. The
    // pattern allows no quote or backslash inside, so a literal holding an escape is not taken.
    bool take(const QString &code, const QString &file)
    {
        static const QRegularExpression literal(QStringLiteral("\"([^\"\\\\]*)\""));
        bool any = false;
        for (const auto &match : literal.globalMatch(code)) {
            topics.insert(match.captured(1), file);
            any = true;
        }
        return any;
    }
};

// Reads a resource or a local file as UTF-8; a file that fails to open gives QString().
QString readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Calls HelpIndex::loadPages() before listing the help pages by name; the list includes
// index.html, which the other tests set apart as the contents.
QStringList helpFiles()
{
    HelpIndex::loadPages();
    return QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files);
}

QStringList texts(const QListWidget *list)
{
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown.append(list->item(row)->text());
    return shown;
}

// The URL currentPage() is compared against for a given help file.
QUrl helpPage(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/help/") + file);
}
}

// Records the pages handed to the system's web browser.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Called by name through QDesktopServices::setUrlHandler, so it has to stay a slot taking a
    // const QUrl &.
    void open(const QUrl &url) { opened.append(url); }
};

// Each private slot is one test; a slot ending in _data supplies the rows for the test of the same
// name.
class TestHelpViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theScanFindsTopicsNamedTheUsualWays();
    void everyTopicTheProgramOpensHasAPage();
    void unknownTopicsOpenTheContentsWithANote_data();
    void unknownTopicsOpenTheContentsWithANote();
    void pagesAreWholeAndLinked();
    void searchFindsPagesHoldingEveryWord_data();
    void searchFindsPagesHoldingEveryWord();
    void backAndForwardWalkTheHistory();
    void theContentsListOpensItsPages();
    void aPageOpensInTheWebBrowserWithItsLinks();
};

// Writes a sample source under nested folders with each way a topic is named, then checks that the
// scan takes exactly the expected names and flags only the call on a bare variable.
void TestHelpViewer::theScanFindsTopicsNamedTheUsualWays()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("deep/er")));
    QFile source(folder.filePath(QStringLiteral("deep/er/dialog.cpp")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(R"(
        auto a = [&] { help.showTopic(QStringLiteral("literal")); };
        help.showTopic(first ? QStringLiteral("Either")
                             : QLatin1String("or"));
        QString Model::helpTopic(Tab tab) const
        {
            switch (tab) { case Tab::One: return QStringLiteral("fromswitch"); }
            return QStringLiteral("fallback");
        }
        static QString helpTopic() { return QStringLiteral("inline"); }
        static constexpr const char *HelpTopic = "constant";
        constexpr const char *helpTopics[] = {"table1", "table2"};
        help.showTopic(model.helpTopic());
        help.showTopic(name);
        QString other() { return QStringLiteral("nottopic"); }
    )");
    source.close();

    const TopicScan scan(folder.path());
    // QMap keeps the keys sorted with capitals first, hence Either leads. The ternary gives both
    // Either and or, and nottopic is absent because other() is no helpTopic function.
    QCOMPARE(scan.topics.keys(), QStringList({"Either", "constant", "fallback", "fromswitch", "inline", "literal",
                                              "or", "table1", "table2"}));
    // model.helpTopic() mentions Topic and is let pass; only showTopic(name) is flagged.
    QCOMPARE(scan.unread, QStringList{"deep/er/dialog.cpp: showTopic(name)"});
}

void TestHelpViewer::everyTopicTheProgramOpensHasAPage()
{
    // The fixtures sit in tests/, beside the sources' src/.
    const TopicScan scan(QStringLiteral(QUORVANE_FIXTURES "/../../src"));
    QVERIFY2(scan.unread.isEmpty(), qPrintable(scan.unread.join(u'\n')));
    // The program opens well over forty topics: fewer means the scan has lost its way.
    QVERIFY2(scan.topics.size() >= 40, qPrintable(QString::number(scan.topics.size())));
    // One viewer for every topic, so each showTopic call replaces the page opened by the one
    // before.
    HelpViewer viewer;
    for (auto it = scan.topics.cbegin(); it != scan.topics.cend(); ++it) {
        const QUrl page = HelpViewer::pageOf(it.key());
        // The failure message names the topic and the file that named it.
        QVERIFY2(!page.isEmpty(),
                 qPrintable(QStringLiteral("no page for \"%1\", named in %2").arg(it.key(), it.value())));
        viewer.showTopic(it.key());
        QCOMPARE(viewer.currentPage(), page);
    }
}

// Topics with no page: unknown, differing only in case, a path leading out of the help, and
// markup.
void TestHelpViewer::unknownTopicsOpenTheContentsWithANote_data()
{
    QTest::addColumn<QString>("topic");
    QTest::newRow("unknown") << QStringLiteral("nosuchtopic");
    QTest::newRow("wrong case") << QStringLiteral("Overview");
    QTest::newRow("outside the help") << QStringLiteral("../resources");
    QTest::newRow("markup") << QStringLiteral("<b>bold</b>");
}

void TestHelpViewer::unknownTopicsOpenTheContentsWithANote()
{
    QFETCH(QString, topic);
    HelpViewer viewer;
    viewer.showTopic(topic);
    QCOMPARE(viewer.currentPage(), HelpIndex::contentsPage());
    auto *note = viewer.window()->findChild<QLabel *>(QStringLiteral("NoteLabel"));
    QVERIFY(note->isVisible());
    // The note quotes the topic as plain text, so the markup row shows its tags as written.
    QVERIFY(note->text().contains(u'"' + topic + u'"'));
    QCOMPARE(note->textFormat(), Qt::PlainText);
    // The contents page is loaded behind the note.
    QVERIFY(!viewer.window()->findChild<QTextBrowser *>()->toPlainText().isEmpty());

    // A known topic hides the note, and it stays hidden when showContents follows.
    viewer.showTopic(QStringLiteral("overview"));
    QVERIFY(note->isHidden());
    viewer.showContents();
    QCOMPARE(viewer.currentPage(), HelpIndex::contentsPage());
    QVERIFY(note->isHidden());
}

// Each page needs a title, no script and no "://", and may link only to other help pages. Each
// page other than index.html must also link somewhere, hold a How to heading and be linked from
// index.html.
void TestHelpViewer::pagesAreWholeAndLinked()
{
    const QStringList files = helpFiles();
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));
    QStringList listed;
    for (const QString &file : files) {
        const QString html = readResource(QStringLiteral(":/help/") + file);
        QVERIFY2(html.contains(title), qPrintable(file));
        // Any "://" counts as reaching outside, even when it appears only in the text.
        const bool closed = !html.contains(QStringLiteral("<script"), Qt::CaseInsensitive)
            && !html.contains(QStringLiteral("://"));
        QVERIFY2(closed, qPrintable(file + QStringLiteral(" reaches outside the help")));
        QStringList targets;
        for (const auto &match : link.globalMatch(html))
            targets.append(match.captured(1));
        // A target must be a bare file name from the list, so a link with a folder or a fragment
        // fails.
        for (const QString &target : targets)
            QVERIFY2(files.contains(target), qPrintable(file + QStringLiteral(" -> ") + target));
        // The contents page's links are kept for the last check, and the contents page is spared
        // the rules that follow.
        if (file == QStringLiteral("index.html")) {
            listed = targets;
            continue;
        }
        QVERIFY2(!targets.isEmpty(), qPrintable(file + QStringLiteral(" leads nowhere")));
        QVERIFY2(html.contains(QStringLiteral("<h3>How to</h3>")),
                 qPrintable(file + QStringLiteral(" shows no how-to")));
    }
    for (const QString &file : files)
        QVERIFY2(file == QStringLiteral("index.html") || listed.contains(file),
                 qPrintable(file + QStringLiteral(" is missing from the contents")));
}

// Rows of a query and the titles of the pages it should list, in the order they are listed.
void TestHelpViewer::searchFindsPagesHoldingEveryWord_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("a word only one page has") << "587" << QStringList{"Mail Server"};
    QTest::newRow("whatever its case") << "GOALKEEPERS" << QStringList{"E-mail Groups"};
    QTest::newRow("every word, anywhere in the page")
        << "  booklet   category  " << QStringList{"Printing Plays", "Publishing a Category as PDF"};
    // Each word has a page of its own, but no page has both, so nothing is listed.
    QTest::newRow("words no page holds together") << "587 goalkeepers" << QStringList{};
    QTest::newRow("no such word") << "zzyzzx" << QStringList{};
}

void TestHelpViewer::searchFindsPagesHoldingEveryWord()
{
    QFETCH(QString, query);
    QFETCH(QStringList, titles);
    HelpViewer viewer;
    viewer.showContents();
    QWidget *window = viewer.window();
    auto *box = window->findChild<QLineEdit *>(QStringLiteral("SearchBox"));
    auto *results = window->findChild<QListWidget *>(QStringLiteral("SearchResults"));
    auto *nothing = window->findChild<QLabel *>(QStringLiteral("NoResultsLabel"));
    // Typing alone fills the list, with no Return pressed; the no-results label shows only when
    // nothing matches.
    QTest::keyClicks(box, query);
    QCOMPARE(texts(results), titles);
    QCOMPARE(nothing->isHidden(), !titles.isEmpty());

    // Clearing the box empties the list and hides the label again.
    box->clear();
    QCOMPARE(results->count(), 0);
    QVERIFY(nothing->isHidden());
    if (titles.isEmpty())
        return;
    QTest::keyClicks(box, query);
    // Clicking the first result opens its page, whose document title is the first expected title.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
    QCOMPARE(viewer.window()->findChild<QTextBrowser *>()->documentTitle(), titles.first());
}

void TestHelpViewer::backAndForwardWalkTheHistory()
{
    HelpViewer viewer;
    viewer.showTopic(QStringLiteral("overview"));
    HelpWindow *window = viewer.window();
    // Waits for the window to be active so that the key sequences reach it.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *back = window->findChild<QAbstractButton *>(QStringLiteral("BackButton"));
    auto *forward = window->findChild<QAbstractButton *>(QStringLiteral("ForwardButton"));
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());
    viewer.showTopic(QStringLiteral("edit"));
    viewer.showTopic(QStringLiteral("text"));
    // showTopic reuses the window that is already open.
    QCOMPARE(viewer.window(), window);

    back->click();
    QCOMPARE(viewer.currentPage(), helpPage("edit.html"));
    // The platform's Back shortcut does what the button does.
    QTest::keySequence(window, QKeySequence(QKeySequence::Back));
    QCOMPARE(viewer.currentPage(), helpPage("overview.html"));
    QVERIFY(!back->isEnabled());
    forward->click();
    QCOMPARE(viewer.currentPage(), helpPage("edit.html"));
    QTest::keySequence(window, QKeySequence(QKeySequence::Forward));
    QCOMPARE(viewer.currentPage(), helpPage("text.html"));
    QVERIFY(!forward->isEnabled());

    // A new page after going back cuts off the pages ahead.
    back->click();
    // The history was overview, edit, text; going back to edit and then opening playlist drops
    // text, so forward is off and back from playlist returns to edit.
    viewer.showTopic(QStringLiteral("playlist"));
    QVERIFY(!forward->isEnabled());
    back->click();
    QCOMPARE(viewer.currentPage(), helpPage("edit.html"));
}

void TestHelpViewer::theContentsListOpensItsPages()
{
    HelpViewer viewer;
    viewer.showContents();
    auto *tree = viewer.window()->findChild<QTreeWidget *>(QStringLiteral("ContentsTree"));
    // At least four headings, each with a caption; the entries beneath them carry their page in
    // Qt::UserRole.
    QVERIFY(tree->topLevelItemCount() >= 4);
    int entries = 0;
    QTreeWidgetItem *sendMail = nullptr;
    for (int group = 0; group < tree->topLevelItemCount(); ++group) {
        QTreeWidgetItem *heading = tree->topLevelItem(group);
        QVERIFY(!heading->text(0).isEmpty());
        for (int row = 0; row < heading->childCount(); ++row, ++entries)
            if (heading->child(row)->data(0, Qt::UserRole).toUrl() == helpPage("sendmail.html"))
                sendMail = heading->child(row);
    }
    // One entry for each help file except index.html.
    QCOMPARE(entries, helpFiles().size() - 1);
    QVERIFY(sendMail);
    // Scrolled into view first, as the click lands on the item's rectangle within the viewport.
    tree->scrollToItem(sendMail);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(sendMail).center());
    QCOMPARE(viewer.currentPage(), helpPage("sendmail.html"));
}

void TestHelpViewer::aPageOpensInTheWebBrowserWithItsLinks()
{
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
    HelpViewer viewer;
    viewer.showTopic(QStringLiteral("exportplaygif"));
    viewer.window()->findChild<QAbstractButton *>(QStringLiteral("OpenInBrowserButton"))->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(browser.opened.size(), 1);
    const QString copy = browser.opened.first().toLocalFile();
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("exportplaygif.html"));
    const QString html = readResource(copy);
    // The copy holds the same text as the resource.
    QCOMPARE(html, readResource(QStringLiteral(":/help/exportplaygif.html")));
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    const QString target = link.match(html).captured(1);
    QVERIFY(!target.isEmpty());
    // The first link's target exists beside the copy, so the page's links still work outside the
    // resources.
    QVERIFY(QFileInfo::exists(QFileInfo(copy).dir().filePath(target)));
}

// Runs each private slot of TestHelpViewer, with the rows of its _data slot, under a QApplication.
QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
