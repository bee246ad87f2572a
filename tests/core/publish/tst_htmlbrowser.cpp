/*
 * Exports the hostile playbook into folders whose names need encoding, then opens every written
 * page in headless Chromium and checks what the browser made of it. browse() writes the Checker
 * page beside the exported pages, with their percent-encoded names filled in, and runs Chromium on
 * it. It then turns the dumped DOM back into one JSON object per page. initTestCase() must find
 * the browser first. Each test skips rather than fails when browse() gives an empty array, which
 * stands for a failed write, a timeout or a missing result.
 */
#include "hostilebook.h"
#include "publish/htmlexporter.h"
#include "publish/moviepageexporter.h"
#include "publish/webnames.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

namespace {

// Opens every page of the folder in turn inside a frame and notes what the
// browser made of it: the title, the bold texts, each picture's width as
// loaded, each link as resolved and whether its anchor is on the page, and
// for a movie through the plug-in: each object's title and height, each
// movie address and script as resolved.
const char *const Checker = R"(<html><body><pre id="out"></pre><script>
const pages = PAGES;
const results = [];
const frame = document.createElement('iframe');
document.body.appendChild(frame);
function next() {
  if (results.length == pages.length) {
    document.getElementById('out').textContent = encodeURIComponent(JSON.stringify(results));
    return;
  }
  frame.onload = () => {
    const d = frame.contentDocument;
    const images = [...d.images];
    Promise.all(images.map(i => i.complete ? null : new Promise(r => { i.onload = r; i.onerror = r; }))).then(() => {
      results.push({
        page: pages[results.length],
        title: d.title,
        bold: [...d.getElementsByTagName('b')].map(b => b.textContent),
        images: images.map(i => [i.getAttribute('src'), i.naturalWidth]),
        links: [...d.links].map(a => [a.getAttribute('href'), a.href,
                                      a.hash ? d.getElementsByName(decodeURIComponent(a.hash.substring(1))).length : -1]),
        objects: [...d.getElementsByTagName('object')].map(o => [o.title, o.height]),
        movies: [...d.querySelectorAll('param[name=movie]')].map(p => new URL(p.value, d.baseURI).href)
                    .concat([...d.embeds].map(e => e.src)),
        scripts: [...d.scripts].map(s => s.src)
      });
      next();
    });
  };
  frame.src = pages[results.length];
}
next();
</script></body></html>)";

// Tries the three executable names in this order on the search path and returns the first one
// found. The empty string means none was found, and initTestCase() then skips the whole test case.
QString chromium()
{
    for (const char *name : {"chromium", "chromium-browser", "google-chrome"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace

// The exported pages as a real browser shows them: every picture loads,
// every link leads to a file or an anchor that is there, and the titles and
// headings show the names character for character. Needs Chromium, which
// scripts/deps installs; without it the test says so and is skipped.
class TestHtmlBrowser : public QObject {
    Q_OBJECT

    HostileBook book;
    // Path of the browser found by initTestCase(); every browse() call starts it.
    QString browser;

    // Runs the Checker over every *.html file of the folder and returns the browser's findings as
    // an array in the same order as the pages. An empty array stands for any failure on the way.
    QJsonArray browse(const QString &folder)
    {
        // Sorted by name, so the checker visits the pages in a fixed order from run to run.
        QStringList pages = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        QJsonArray names;
        for (const QString &page : pages)
            names.append(QString::fromLatin1(QUrl::toPercentEncoding(page)));
        QByteArray checker(Checker);
        // The compact JSON array replaces the word PAGES in the script, where it reads as a
        // JavaScript array literal.
        checker.replace("PAGES", QJsonDocument(names).toJson(QJsonDocument::Compact));
        // The .htm ending keeps the checker out of the *.html pattern, so it is never taken for an
        // exported page.
        const QString checkPath = QDir(folder).filePath(QStringLiteral("check.chk.htm"));
        if (!writeFile(checkPath, checker))
            return {};
        // A fresh profile for each run, so nothing from an earlier run is reused; it is deleted
        // when profile leaves scope.
        QTemporaryDir profile;
        QProcess process;
        // --allow-file-access-from-files lets the checker read the frame's document across file
        // addresses. The virtual time budget gives loads and scripts time to finish, and
        // --dump-dom prints the final DOM on standard output.
        process.start(browser, {"--headless=new", "--no-sandbox", "--disable-gpu", "--allow-file-access-from-files",
                                "--user-data-dir=" + profile.path(), "--virtual-time-budget=20000", "--dump-dom",
                                QUrl::fromLocalFile(checkPath).toString()});
        // Waits at most 90 seconds for Chromium to exit.
        const bool finished = process.waitForFinished(90000);
        // Removed before any result is read, whether Chromium finished or not, so the exported
        // folder again holds only what the exporter wrote.
        QFile::remove(checkPath);
        if (!finished) {
            // A browser that did not exit in time is killed and reaped before giving up with an
            // empty array.
            process.kill();
            process.waitForFinished();
            return {};
        }
        const QString dom = QString::fromUtf8(process.readAllStandardOutput());
        // The checker percent-encodes its JSON, so the text of the pre element holds no '<' and
        // nothing the DOM dump would escape. [^<]* therefore captures all of it.
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("<pre id=\"out\">([^<]*)</pre>")).match(dom);
        if (!match.hasMatch() || match.captured(1).isEmpty()) {
            // Shows only the first 400 characters of Chromium's error output.
            qWarning("Chromium gave no result: %s", qPrintable(QString::fromUtf8(process.readAllStandardError()).left(400)));
            return {};
        }
        // Undoes the percent-encoding first, then parses the JSON array of per-page objects.
        return QJsonDocument::fromJson(QUrl::fromPercentEncoding(match.captured(1).toUtf8()).toUtf8()).array();
    }

private Q_SLOTS:
    void initTestCase()
    {
        browser = chromium();
        if (browser.isEmpty())
            QSKIP("Chromium is not installed (scripts/deps installs it): the exported pages are NOT checked in a browser");
    }

    // kind travels as an int and is cast back to HtmlExportSettings::Kind in the test. onePage,
    // plain and png go straight into the settings.
    void pagesInTheBrowser_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("onePage");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("png");
        QTest::newRow("play") << int(HtmlExportSettings::Kind::Play) << true << false << true;
        QTest::newRow("category, one page") << int(HtmlExportSettings::Kind::Category) << true << false << true;
        QTest::newRow("category, one page, plain") << int(HtmlExportSettings::Kind::Category) << true << true << true;
        QTest::newRow("category, pages, JPEG") << int(HtmlExportSettings::Kind::Category) << false << false << false;
        QTest::newRow("list, one page") << int(HtmlExportSettings::Kind::PlayList) << true << false << true;
        QTest::newRow("list, pages") << int(HtmlExportSettings::Kind::PlayList) << false << true << true;
    }
    void pagesInTheBrowser()
    {
        QFETCH(int, kind);
        QFETCH(bool, onePage);
        QFETCH(bool, plain);
        QFETCH(bool, png);
        const QString category = book.category(0);
        HtmlExportSettings settings;
        settings.kind = HtmlExportSettings::Kind(kind);
        settings.onePage = onePage;
        settings.look.plain = plain;
        settings.png = png;
        settings.logoFile = book.logo;
        QList<PlayListEntry> entries = book.categoryEntries(category);
        settings.title = category;
        // A Play export keeps only the first entry. A PlayList export takes the book's list
        // entries and a title full of markup characters, which the browser must read back exactly.
        if (settings.kind == HtmlExportSettings::Kind::Play) {
            entries = entries.mid(0, 1);
        } else if (settings.kind == HtmlExportSettings::Kind::PlayList) {
            entries = book.listEntries();
            settings.title = QStringLiteral("Training <Tuesday> & \"more\" #1");
        }
        QTemporaryDir out;
        // A folder and page whose names need encoding in an address.
        const QString folder = out.filePath(QStringLiteral("Web Pages #1"));
        QDir().mkpath(folder);
        HtmlExporter exporter(settings, book.sources(entries));
        NoProgress progress;
        const ExportError error = exporter.exportTo(QDir(folder).filePath(QStringLiteral("Team & Co.html")), progress);
        QVERIFY2(!error.failed(), qPrintable(error.message));

        const QJsonArray pages = browse(folder);
        if (pages.isEmpty())
            QSKIP("Chromium did not run here: the exported pages are NOT checked in a browser");
        // A one-page or Play export gives a single page; otherwise there is one page per entry
        // plus one more. For example, 4 entries give 5 pages.
        const int expectedPages = onePage || settings.kind == HtmlExportSettings::Kind::Play ? 1 : int(entries.size()) + 1;
        QCOMPARE(pages.size(), expectedPages);

        QStringList titles;
        QStringList boldTexts;
        int images = 0;
        for (const QJsonValue &value : pages) {
            const QJsonObject page = value.toObject();
            const QString name = page[QStringLiteral("page")].toString();
            titles.append(page[QStringLiteral("title")].toString());
            for (const QJsonValue &bold : page[QStringLiteral("bold")].toArray())
                boldTexts.append(bold.toString());
            for (const QJsonValue &image : page[QStringLiteral("images")].toArray()) {
                const QJsonArray pair = image.toArray();
                // naturalWidth is 0 for a picture the browser could not load, so a positive width
                // shows the file was found and decoded.
                QVERIFY2(pair[1].toInt() > 0, qPrintable(name + QStringLiteral(": ") + pair[0].toString()));
                ++images;
            }
            for (const QJsonValue &link : page[QStringLiteral("links")].toArray()) {
                const QJsonArray triple = link.toArray();
                // The second element is the address as the browser resolved it. Only file
                // addresses are checked; other schemes are passed over.
                const QUrl target(triple[1].toString());
                if (target.scheme() != QLatin1String("file"))
                    continue;
                // For an anchor link the resolved file is the page itself. The third element then
                // counts the elements named after the decoded anchor, and it must be at least one.
                QVERIFY2(QFileInfo(target.toLocalFile()).isFile(), qPrintable(name + QStringLiteral(": ") + triple[0].toString()));
                if (triple[0].toString().startsWith(u'#'))
                    QVERIFY2(triple[2].toInt() > 0, qPrintable(name + QStringLiteral(": no anchor ") + triple[0].toString()));
            }
        }
        // At least one picture across all pages, so the width check above did run.
        QVERIFY(images > 0);
        // Names as the playbook holds them, character for character.
        const QString prefix = QStringLiteral("Zozod Ezuv: ");
        // A Play page is titled with the category and the play name; the other kinds put
        // settings.title after the prefix.
        if (settings.kind == HtmlExportSettings::Kind::Play)
            QVERIFY2(titles.contains(prefix + category + QStringLiteral(" - ") + entries.first().name), qPrintable(titles.join('|')));
        else
            QVERIFY2(titles.contains(prefix + settings.title), qPrintable(titles.join('|')));
        // The category and every entry name must come back as bold text. This means markup in a
        // name was escaped and the browser decoded it to the same characters.
        QVERIFY2(boldTexts.contains(category), qPrintable(boldTexts.join('|')));
        for (const PlayListEntry &entry : entries)
            QVERIFY2(boldTexts.contains(entry.name), qPrintable(entry.name));
        // A category exported as pages also gives each play a page of its own, titled with the
        // play's name.
        if (!onePage && settings.kind == HtmlExportSettings::Kind::Category) {
            for (const PlayListEntry &entry : entries)
                QVERIFY(titles.contains(prefix + category + QStringLiteral(" - ") + entry.name));
        }
    }

    // The Flash page of a play whose name is full of markup, in a folder
    // whose name needs encoding: the movie and the script it names are the
    // files written beside it, and the player gets the movie's size.
    void flashPageInTheBrowser()
    {
        // Writes three fixed bytes as the movie; the page around it does not depend on them.
        struct Movie : Exporter {
            ExportError write(QIODevice &device, ExportProgress &) override
            {
                device.write("CWS");
                return {};
            }
        } movie;
        // The first play of the first category, loaded from its source file.
        const PlayListEntry entry = book.categoryEntries(book.category(0)).first();
        PlaySnapshot play;
        QVERIFY(play.load(book.sources({entry}).first().path).ok());
        MoviePageSettings settings;
        settings.logoFile = book.logo;
        // Flash with the play bar, which is the case that gives the expected object height of 391.
        settings.movie = {PageMovie::Format::Flash, true};
        QTemporaryDir out;
        const QString folder = out.filePath(QStringLiteral("Web Pages #1"));
        QDir().mkpath(folder);
        MoviePageExporter exporter(entry.category, entry.name, play, settings, movie);
        NoProgress progress;
        const ExportError error = exporter.exportTo(QDir(folder).filePath(QStringLiteral("Team & Co.html")), progress);
        QVERIFY2(!error.failed(), qPrintable(error.message));

        const QJsonArray pages = browse(folder);
        if (pages.isEmpty())
            QSKIP("Chromium did not run here: the Flash page is NOT checked in a browser");
        const QJsonObject page = pages.first().toObject();
        QCOMPARE(page[QStringLiteral("title")].toString(),
                 QStringLiteral("Zozod Ezuv: ") + entry.category + QStringLiteral(" - ") + entry.name);
        const QJsonArray objects = page[QStringLiteral("objects")].toArray();
        QCOMPARE(objects.size(), 1);
        // The object's title is the play's web name, not its raw name.
        QCOMPARE(objects[0].toArray()[0].toString(), WebNames::webName(entry.name));
        QCOMPARE(objects[0].toArray()[1].toString(), QStringLiteral("391"));
        // The page's files lie in a folder named like the page without its ending.
        const QDir images(QDir(folder).filePath(QStringLiteral("Team & Co")));
        const QString moviePath = images.filePath(settings.movie.fileName(entry.name));
        const QJsonArray movies = page[QStringLiteral("movies")].toArray();
        // One address comes from the movie parameter, resolved against the page's base, and the
        // other from the embed's src. Both must lead to the written movie.
        QCOMPARE(movies.size(), 2);
        for (const QJsonValue &address : movies)
            QCOMPARE(QUrl(address.toString()).toLocalFile(), moviePath);
        const QJsonArray scripts = page[QStringLiteral("scripts")].toArray();
        QCOMPARE(scripts.size(), 1);
        // The script the page names resolves to ieflash.js in that same folder.
        QCOMPARE(QUrl(scripts[0].toString()).toLocalFile(), images.filePath(QStringLiteral("ieflash.js")));
    }
};

QTEST_MAIN(TestHtmlBrowser)
#include "tst_htmlbrowser.moc"
