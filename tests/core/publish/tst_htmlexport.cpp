/*
 * Exports the hostile playbook in six shapes and checks the written files directly. The pages are
 * compared byte for byte against golden files, every address is checked against the disk, and the
 * tests cover escaping, one file per sketch, and Cancel or failure removing all the export wrote.
 * settingsFor() and playsFor() turn a Variant into the exporter's settings and plays.
 * addVariants() gives each data-driven test the same six rows, with the name used for golden
 * folders and page files. CancelAt, CancelLater and FakeMovie drive the exporter's progress and
 * movie callbacks, and filesBelow() takes a snapshot of a folder to compare after an export.
 */
#include "golden.h"
#include "hostilebook.h"
#include "animation/gifanimation.h"
#include "publish/moviepageexporter.h"
#include "publish/htmlexporter.h"
#include "publish/mailhtml.h"
#include "publish/webnames.h"
#include "store/playsnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace {

// Stops the export at its n-th look at Cancel.
struct CancelAt : ExportProgress {
    // Number of the cancelled() call from which Cancel is reported.
    int at;
    int asked = 0;
    explicit CancelAt(int at) : at(at) {}
    void advance(int, int) override {}
    // Counts each call. For example, with at = 3 the first two calls answer no, and the third and
    // every later call answer yes.
    bool cancelled() override { return ++asked >= at; }
};

// Lists every file and folder below folder, hidden ones too, as sorted relative paths such as
// "page" and "page/logo.png". An empty folder gives an empty list. The sorting makes comparisons
// independent of the order the file system lists in.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// The src and href values of a page, as written.
QStringList attributes(const QString &html, const char *name)
{
    QStringList values;
    // Captures only double-quoted values; each match yields the text between the quotes.
    const QRegularExpression pattern(QLatin1String(name) + QStringLiteral("=\"([^\"]*)\""));
    for (const QRegularExpressionMatch &match : pattern.globalMatch(html))
        values.append(match.captured(1));
    return values;
}

// A movie writer that writes a few bytes, or fails: the page around the
// movie does not depend on what the movie holds.
struct FakeMovie : Exporter {
    // When set, write() fails with a fixed message, and flashFailureLeavesNothing expects that
    // message to reach the caller.
    bool fails = false;
    ExportError write(QIODevice &device, ExportProgress &) override
    {
        if (fails)
            return {ExportError::Kind::Failed, QStringLiteral("No movie today")};
        // Five fixed bytes that the tests read back from the movie file.
        device.write("MOVIE");
        return {};
    }
};

// The six export shapes the data-driven tests run through; settingsFor() and playsFor() map each
// one to settings and plays.
enum class Variant { Play, CategoryOnePage, CategoryOnePagePlain, CategoryPages, ListOnePage, ListPages };

} // namespace

// Registers Variant with the meta-type system so QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Variant)

// The pages of every export as files: golden pages on a playbook whose
// names try to break them, addresses that lead to files, escaping, unique
// image names, Cancel and failures that leave nothing behind, the mail and
// GIF variants.
class TestHtmlExport : public QObject {
    Q_OBJECT

    HostileBook book;

    // Builds the settings for one variant. The kind comes from the variant, and every variant is
    // one page except the two split into pages. Contents appear only on one page, and the plain
    // look at width 500 applies only to CategoryOnePagePlain.
    HtmlExportSettings settingsFor(Variant variant) const
    {
        HtmlExportSettings settings;
        settings.logoFile = book.logo;
        switch (variant) {
        case Variant::Play: settings.kind = HtmlExportSettings::Kind::Play; break;
        case Variant::CategoryOnePage:
        case Variant::CategoryOnePagePlain:
        case Variant::CategoryPages: settings.kind = HtmlExportSettings::Kind::Category; break;
        case Variant::ListOnePage:
        case Variant::ListPages: settings.kind = HtmlExportSettings::Kind::PlayList; break;
        }
        settings.onePage = variant != Variant::CategoryPages && variant != Variant::ListPages;
        settings.look.contents = settings.onePage;
        if (variant == Variant::CategoryOnePagePlain) {
            settings.look.plain = true;
            settings.look.width = 500;
        }
        // A list export gets a title full of markup characters to test escaping; the other
        // variants use the first category's name.
        settings.title = settings.kind == HtmlExportSettings::Kind::PlayList ? QStringLiteral("Training <Tuesday> & \"more\"")
                                                                             : book.category(0);
        return settings;
    }

    // Gives the first play of the first category for Play and the book's list entries for both
    // list variants. Every category variant gets the whole first category.
    QList<HtmlExportPlay> playsFor(Variant variant) const
    {
        switch (variant) {
        case Variant::Play: return book.sources({{book.category(0), book.plays(book.category(0)).first()}});
        case Variant::ListOnePage:
        case Variant::ListPages: return book.sources(book.listEntries());
        default: break;
        }
        return book.sources(book.categoryEntries(book.category(0)));
    }

    // Shared by the data functions so every variant-driven test runs the same six rows. name is
    // both the golden folder under html/ and the base name of the exported page.
    static void addVariants()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QString>("name");
        QTest::newRow("play") << Variant::Play << "play";
        QTest::newRow("category on one page") << Variant::CategoryOnePage << "category";
        QTest::newRow("category plain, narrow") << Variant::CategoryOnePagePlain << "categoryplain";
        QTest::newRow("category as pages") << Variant::CategoryPages << "categorypages";
        QTest::newRow("list on one page") << Variant::ListOnePage << "list";
        QTest::newRow("list as pages") << Variant::ListPages << "listpages";
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Preconditions the other tests rely on, such as the image count in
        // collidingNamesGetTheirOwnImages: two categories, and four plays in the first.
        QCOMPARE(book.data.getcategories().size(), 2);
        QCOMPARE(book.plays(book.category(0)).size(), 4);
    }

    void pagesMatchGolden_data() { addVariants(); }
    // Every page of every variant, byte for byte.
    void pagesMatchGolden()
    {
        QFETCH(Variant, variant);
        QFETCH(QString, name);
        QTemporaryDir out;
        HtmlExporter exporter(settingsFor(variant), playsFor(variant));
        NoProgress progress;
        // The page is named after the row, for example listpages.html, so the golden files keep
        // stable names.
        const ExportError error = exporter.exportTo(out.filePath(name + QStringLiteral(".html")), progress);
        QVERIFY2(!error.failed(), qPrintable(error.message));
        QDir folder(out.path());
        // Only *.html files are compared; the exported pictures are not.
        const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        QVERIFY(!pages.isEmpty());
        for (const QString &page : pages) {
            QString message;
            // Each page goes through book.textsMarked, with the flag set only for the plain
            // variant. The result must equal the golden file at html/<name>/<page>.
            QVERIFY2(matchesGoldenText(book.textsMarked(readFile(folder.filePath(page)),
                                                        variant == Variant::CategoryOnePagePlain),
                                       QStringLiteral("html/%1/%2").arg(name, page), &message),
                     qPrintable(message));
        }
    }

    void addressesLeadToFiles_data() { addVariants(); }
    // Every src and href of every page leads to a file the export wrote or
    // to an anchor of the page; every picture is a file of its own; no data
    // text stands unescaped.
    void addressesLeadToFiles()
    {
        QFETCH(Variant, variant);
        QFETCH(QString, name);
        QTemporaryDir out;
        // Capitals in the folder and the page: only the image file names are
        // lower-cased, never the path they lie on.
        const QString pagePath = out.filePath(QStringLiteral("Out Folder/My ") + name + QStringLiteral(".html"));
        // Creates the Out Folder level that the page lies in.
        QVERIFY(QDir().mkpath(QFileInfo(pagePath).path()));
        HtmlExporter exporter(settingsFor(variant), playsFor(variant));
        NoProgress progress;
        const ExportError error = exporter.exportTo(pagePath, progress);
        QVERIFY2(!error.failed(), qPrintable(error.message));

        const QDir pageFolder = QFileInfo(pagePath).dir();
        QSet<QString> sketches;
        // sketchImages counts each sketch reference, while sketches collects the distinct files
        // they lead to.
        int sketchImages = 0;
        for (const QString &page : pageFolder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            const QString html = QString::fromUtf8(readFile(pageFolder.filePath(page)));
            // Every page declares UTF-8, so names outside ASCII show as they are written.
            QVERIFY(html.contains(QLatin1String("charset=utf-8")));
            // Raw fragments of the hostile names and the list title must not appear anywhere; each
            // of them has to be escaped.
            QVERIFY2(!html.contains(QLatin1String("A<b>")) && !html.contains(QLatin1String("&\"c"))
                         && !html.contains(QLatin1String("<Tuesday>")),
                     qPrintable(page));
            for (const QString &address : attributes(html, "src") + attributes(html, "href")) {
                // An anchor address is percent-decoded and then HTML-escaped, and the page must
                // hold an <a name> with exactly that text.
                if (address.startsWith(u'#')) {
                    const QString anchor = QUrl::fromPercentEncoding(address.mid(1).toUtf8());
                    QVERIFY2(html.contains(QStringLiteral("<a name=\"") + WebNames::escapeHtml(anchor) + u'"'),
                             qPrintable(address));
                    continue;
                }
                // Addresses on https lie outside the export and are not checked.
                if (address.startsWith(QLatin1String("https:")))
                    continue;
                // A raw space or quote would mean the address was not percent-encoded.
                QVERIFY2(!address.contains(u' ') && !address.contains(u'"'), qPrintable(address));
                // A relative address resolves against the page's folder after percent-decoding.
                const QString path = pageFolder.filePath(QUrl::fromPercentEncoding(address.toUtf8()));
                QVERIFY2(QFileInfo(path).isFile(), qPrintable(page + QStringLiteral(": ") + address));
                // Every src other than the logo and the rule counts as a sketch. Its real path
                // goes into the set lower-cased, so names that differ only in letter case count as
                // one file.
                if (attributes(html, "src").contains(address) && !address.contains(QLatin1String("/logo."))
                    && !address.contains(QLatin1String("/black."))) {
                    ++sketchImages;
                    sketches.insert(QFileInfo(path).canonicalFilePath().toLower());
                }
            }
        }
        // The images stay in the folder named like the page, in its own
        // letter case; only their file names are lower-case.
        const QString imageFolder = QFileInfo(pagePath).dir().filePath(QStringLiteral("My ") + name);
        // The image folder keeps the page's capitals, for example "My list" for the list on one
        // page.
        QVERIFY(QFileInfo(imageFolder).isDir());
        for (const QString &file : QDir(imageFolder).entryList(QDir::Files))
            QCOMPARE(file, file.toLower());
        // One file per sketch shown, even where names collide.
        QCOMPARE(sketches.size(), sketchImages);
    }

    // "Set 1" sequence 12 and "Set 11" sequence 2 must not share a picture;
    // nor may "A<b>&"c" and "Ab"c", whose web names are the same.
    void collidingNamesGetTheirOwnImages()
    {
        QTemporaryDir out;
        // The pictures of c.html go into the folder c beside it.
        HtmlExporter exporter(settingsFor(Variant::CategoryOnePage), playsFor(Variant::CategoryOnePage));
        NoProgress progress;
        QVERIFY(!exporter.exportTo(out.filePath(QStringLiteral("c.html")), progress).failed());
        const QStringList images = QDir(out.filePath(QStringLiteral("c"))).entryList(QDir::Files);
        // 2 (A<b>&"c, one for animation only) + 1 + 12 + 2, logo and rule.
        QCOMPARE(images.size(), 2 + 1 + 12 + 2 + 2);
        QCOMPARE(QSet<QString>(images.cbegin(), images.cend()).size(), images.size());
    }

    // A play shown only in the animation has its
    // title and no pictures; a missing logo leaves its cell empty under a
    // heading and rule all the same; an image folder that cannot be made
    // leaves the pictures beside the page.
    void cornerCases()
    {
        QTemporaryDir out;
        // A play of two sequences, both shown only in the animation.
        PlayFixture play;
        play.category = QStringLiteral("Drills");
        play.name = QStringLiteral("Only moving");
        play.sequences = 2;
        play.animationOnly = {1, 2};
        QVERIFY(writeFile(out.filePath(QStringLiteral("only.dat")), play.bytes()));
        HtmlExportSettings settings;
        // No file exists at this logo path.
        settings.logoFile = out.filePath(QStringLiteral("no logo.bmp"));
        // A file where the image folder would go.
        QVERIFY(writeFile(out.filePath(QStringLiteral("site/page")), "in the way"));
        HtmlExporter exporter(settings, {{play.category, play.name, out.filePath(QStringLiteral("only.dat")), nullptr}});
        NoProgress progress;
        // The export still succeeds despite the missing logo and the blocked folder.
        QVERIFY(!exporter.exportTo(out.filePath(QStringLiteral("site/page.html")), progress).failed());
        const QString html = QString::fromUtf8(readFile(out.filePath(QStringLiteral("site/page.html"))));
        // The category and the play name still show as bold headings.
        QVERIFY(html.contains(QLatin1String("<b>Only moving</b>")));
        QVERIFY(html.contains(QLatin1String("<b>Drills</b>")));
        // The page holds no 260-pixel-wide sketch and no logo image.
        QVERIFY(!html.contains(QLatin1String("width=260")));
        QVERIFY(!html.contains(QLatin1String("alt=\"Logo\"")));
        // The rule still appears, addressed beside the page because the image folder could not be
        // made.
        QVERIFY(html.contains(QLatin1String("<img src=\"black.png\" width=\"776\" height=\"2\"")));
        // Only the rule, the blocking file and the page remain below site: no sketches and no
        // logo.
        QCOMPARE(filesBelow(out.filePath(QStringLiteral("site"))),
                 (QStringList{"black.png", "page", "page.html"}));
    }

    // Cancel at any point of the export, while drawing or while writing,
    // leaves the folder as it was.
    void cancelLeavesNothing_data()
    {
        QTest::addColumn<int>("at");
        // Stops at a spread of points from the 1st to the 21st look at Cancel, so some rows stop
        // early in the export and some late.
        for (int at : {1, 2, 3, 5, 8, 13, 21})
            QTest::newRow(qPrintable(QString::number(at))) << at;
    }
    void cancelLeavesNothing()
    {
        QFETCH(int, at);
        QTemporaryDir out;
        // A file present before the export must survive the rollback.
        writeFile(out.filePath(QStringLiteral("keep.txt")), "kept");
        CancelAt progress(at);
        HtmlExporter exporter(settingsFor(Variant::CategoryPages), playsFor(Variant::CategoryPages));
        const ExportError error = exporter.exportTo(out.filePath(QStringLiteral("pages.html")), progress);
        // When at lies past the export's last look at Cancel, the export completes, and the row is
        // skipped rather than failed.
        if (error.kind == ExportError::Kind::None)
            QSKIP("the export ended before it was asked to stop");
        QCOMPARE(error.kind, ExportError::Kind::Cancelled);
        QCOMPARE(filesBelow(out.path()), QStringList{QStringLiteral("keep.txt")});
        // The exporter's list of written files is emptied along with the files themselves.
        QVERIFY(exporter.written().isEmpty());
    }

    // A large export stops within a second of Cancel, however slow its
    // sketches are to draw.
    void cancelIsPrompt()
    {
        QList<HtmlExportPlay> plays;
        // Forty copies of the first category make an export long enough for Cancel to arrive in
        // the middle of it.
        for (int i = 0; i < 40; ++i)
            plays += playsFor(Variant::CategoryOnePage);
        HtmlExportSettings settings = settingsFor(Variant::CategoryOnePage);
        settings.smoothing = 8;
        struct CancelLater : ExportProgress {
            QElapsedTimer clock;
            qint64 askedAt = -1;
            void advance(int, int) override {}
            bool cancelled() override
            {
                // Answers no for the first 300 ms, then yes on every call, keeping the time of the
                // first yes.
                if (clock.elapsed() < 300)
                    return false;
                if (askedAt < 0)
                    askedAt = clock.elapsed();
                return true;
            }
        } progress;
        progress.clock.start();
        QTemporaryDir out;
        HtmlExporter exporter(settings, plays);
        const ExportError error = exporter.exportTo(out.filePath(QStringLiteral("big.html")), progress);
        QCOMPARE(error.kind, ExportError::Kind::Cancelled);
        // Measured from the first yes, not from the start, so the drawing done before Cancel does
        // not count.
        QVERIFY2(progress.clock.elapsed() - progress.askedAt < 1000,
                 qPrintable(QStringLiteral("stopped %1 ms after Cancel").arg(progress.clock.elapsed() - progress.askedAt)));
        // Even the files the export had written before Cancel are gone.
        QVERIFY(filesBelow(out.path()).isEmpty());
    }

    // A page that cannot be written takes the pictures already written with
    // it, and says why.
    void failedWriteLeavesNothing()
    {
        QTemporaryDir out;
        // A first export, into another folder, gives the page names the second export will write.
        HtmlExporter probe(settingsFor(Variant::CategoryPages), playsFor(Variant::CategoryPages));
        NoProgress progress;
        QVERIFY(!probe.exportTo(out.filePath(QStringLiteral("pages.html")), progress).failed());
        // The file before the last in written() is taken as a play's page name.
        const QString playPage = QFileInfo(probe.written().at(probe.written().size() - 2)).fileName();
        QTemporaryDir again;
        // A folder where a play's page is to go.
        QVERIFY(QDir(again.path()).mkdir(playPage));
        HtmlExporter exporter(settingsFor(Variant::CategoryPages), playsFor(Variant::CategoryPages));
        const ExportError error = exporter.exportTo(again.filePath(QStringLiteral("pages.html")), progress);
        // The message holds the page's file name.
        QCOMPARE(error.kind, ExportError::Kind::CannotWrite);
        QVERIFY2(error.message.contains(playPage), qPrintable(error.message));
        // filesBelow lists the blocking folder itself; any other entry would be something the
        // export left behind.
        QCOMPARE(filesBelow(again.path()), QStringList{playPage});
    }

    // A play that cannot be read stops the export: nothing is published
    // without it.
    void unreadablePlayIsReported()
    {
        QTemporaryDir out;
        QList<HtmlExportPlay> plays = playsFor(Variant::CategoryOnePage);
        // The second play points at a file that does not exist.
        plays[1].path = out.filePath(QStringLiteral("missing.dat"));
        HtmlExporter exporter(settingsFor(Variant::CategoryOnePage), plays);
        NoProgress progress;
        const ExportError error = exporter.exportTo(out.filePath(QStringLiteral("c.html")), progress);
        QCOMPARE(error.kind, ExportError::Kind::Failed);
        QVERIFY(filesBelow(out.path()).isEmpty());
    }

    // The level that drew the sketches is what the caller stores; drawing
    // in parallel gives the same pictures as drawing on one core.
    void smoothingAndThreads()
    {
        QByteArray pictures[2];
        // Runs the same export with one and with four drawing threads. Each run concatenates the
        // bytes of every file in written() order.
        for (int threads : {1, 4}) {
            QTemporaryDir out;
            HtmlExportSettings settings = settingsFor(Variant::CategoryOnePage);
            settings.smoothing = 2;
            settings.threads = threads;
            HtmlExporter category(settings, playsFor(Variant::CategoryOnePage));
            NoProgress progress;
            QVERIFY(!category.exportTo(out.filePath(QStringLiteral("c.html")), progress).failed());
            // smoothingReached() reports the level the sketches were drawn at, here the level
            // asked for, and smoothingWorked() is true.
            QCOMPARE(category.smoothingReached(), 2);
            QVERIFY(category.smoothingWorked());
            for (const QString &file : category.written())
                pictures[threads == 1 ? 0 : 1] += readFile(file);
        }
        // Equal bytes mean the same files, in the same order, with the same contents.
        QCOMPARE(pictures[0], pictures[1]);
    }

    void sketchFallsBackPlainly()
    {
        PlaySnapshot play;
        QVERIFY(play.load(playsFor(Variant::Play).first().path).ok());
        int level = 0;
        // Sketch 1 is drawn with an empty string as the last argument. The level is passed by
        // reference and read back after the call.
        const QImage plain = exportSketch(play, 1, level, QString());
        // The sketch is 260 by 325 at level 0, and the level stays 0. Asked for level 8, the size
        // is the same and the level stays 8.
        QCOMPARE(plain.size(), QSize(260, 325));
        QCOMPARE(level, 0);
        level = 8;
        QCOMPARE(exportSketch(play, 1, level, QString()).size(), QSize(260, 325));
        QCOMPARE(level, 8);
    }

    void halvedLogoRoundsToEven_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("half");
        QTest::newRow("even") << QSize(8, 6) << QSize(4, 3);
        QTest::newRow("odd, halves down") << QSize(5, 5) << QSize(2, 2);
        QTest::newRow("odd, halves up") << QSize(7, 3) << QSize(4, 2);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(1, 1);
    }
    void halvedLogoRoundsToEven()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, half);
        QTemporaryDir dir;
        // A plain white RGB32 image saved as BMP, so only its size matters.
        QImage logo(size, QImage::Format_RGB32);
        logo.fill(Qt::white);
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.bmp")), "BMP"));
        QCOMPARE(halvedLogo(dir.filePath(QStringLiteral("logo.bmp"))).size(), half);
        // A logo file that does not exist gives a null image.
        QVERIFY(halvedLogo(dir.filePath(QStringLiteral("none.bmp"))).isNull());
    }

    // The mail's body: pictures by content id, saved under those names.
    void mailPage()
    {
        QTemporaryDir out;
        PlaySnapshot play;
        const HtmlExportPlay source = playsFor(Variant::Play).first();
        QVERIFY(play.load(source.path).ok());
        MailHtmlRequest request;
        request.file = out.filePath(QStringLiteral("mail.html"));
        request.message = HostileBook::mailMessage();
        // Pictures go to the fig folder with the base name sketch, so the sketches are named
        // sketch1.png, sketch2.png and so on.
        request.imageFolder = out.filePath(QStringLiteral("fig"));
        request.imageBase = QStringLiteral("sketch");
        request.logoFile = book.logo;
        NoProgress progress;
        const ExportError error = CreateHTML(request, source.category, source.name, play, progress);
        QVERIFY2(!error.failed(), qPrintable(error.message));
        // Exactly the rule, the logo and the two sketches of the play are saved.
        QCOMPARE(QDir(request.imageFolder).entryList(QDir::Files),
                 (QStringList{"black.png", "logo.png", "sketch1.png", "sketch2.png"}));
        const QByteArray html = readFile(request.file);
        QString message;
        QVERIFY2(matchesGoldenText(book.textsMarked(html), QStringLiteral("html/mail/mail.html"), &message), qPrintable(message));
        const QString text = QString::fromUtf8(html);
        for (const QString &address : attributes(text, "src"))
            QVERIFY2(address.startsWith(QLatin1String("cid:"))
                         && QFileInfo::exists(QDir(request.imageFolder).filePath(address.mid(4))),
                     qPrintable(address));
        // No link in the mail body carries a target attribute.
        QVERIFY(!text.contains(QLatin1String("target=")));
    }

    void mailWithoutImageFolder()
    {
        QTemporaryDir out;
        // A file named fig stands where the image folder should go.
        writeFile(out.filePath(QStringLiteral("fig")), "a file");
        PlaySnapshot play;
        QVERIFY(play.load(playsFor(Variant::Play).first().path).ok());
        MailHtmlRequest request;
        request.file = out.filePath(QStringLiteral("mail.html"));
        request.imageFolder = out.filePath(QStringLiteral("fig"));
        NoProgress progress;
        const ExportError error = CreateHTML(request, QStringLiteral("C"), QStringLiteral("P"), play, progress);
        // The message names the folder that could not be made, and no mail body is written.
        QCOMPARE(error.message, QStringLiteral("Cannot create fig directory ") + request.imageFolder);
        QVERIFY(!QFileInfo::exists(request.file));
    }

    // The GIF page itself, apart from the movie.
    void gifPage()
    {
        HtmlLook look;
        HtmlHeaderImages header;
        header.logoAddress = QStringLiteral("a b/logo.png");
        header.logoSize = QSize(4, 3);
        header.ruleAddress = QStringLiteral("a b/black.png");
        // pageHtml builds the page text alone, from the header addresses given under "a b/", and
        // the result is compared with html/gif/gif.html.
        const QString html = MoviePageExporter::pageHtml(book.category(0), QStringLiteral("A<b>&\"c"),
                                                         {QStringLiteral("one"), QStringLiteral("two")}, look, header,
                                                         PageMovie(), QStringLiteral("a b/"));
        QString message;
        QVERIFY2(matchesGoldenText(html.toUtf8(), QStringLiteral("html/gif/gif.html"), &message), qPrintable(message));
    }

    // The Flash page: the movie through the player plug-in, 30 pixels
    // higher with the play bar, and the script that starts it.
    void flashPage()
    {
        HtmlLook look;
        HtmlHeaderImages header;
        header.logoAddress = QStringLiteral("a b/logo.png");
        header.logoSize = QSize(4, 3);
        header.ruleAddress = QStringLiteral("a b/black.png");
        // Builds the page with or without the play bar; every other argument is the same.
        const auto page = [&](bool playBar) {
            return MoviePageExporter::pageHtml(book.category(0), QStringLiteral("A<b>&\"c"),
                                               {QStringLiteral("one"), QStringLiteral("two")}, look, header,
                                               {PageMovie::Format::Flash, playBar}, QStringLiteral("a b/"));
        };
        QString message;
        QVERIFY2(matchesGoldenText(page(true).toUtf8(), QStringLiteral("html/flash/flash.html"), &message),
                 qPrintable(message));
        QString withoutBar = page(true);
        // Replacing the heights of 391 with 361 in the page with the bar must give the page
        // without it, so the bar changes nothing but the height.
        QCOMPARE(withoutBar.replace(QLatin1String("height=\"391\""), QLatin1String("height=\"361\"")), page(false));
    }

    // Whatever the play is called, the Flash page's addresses lead to the
    // files written beside it, and nothing escapes the page's folder.
    void flashPageFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("movie");
        // Each row pairs a play name with the movie file it must map to. Markup characters are
        // dropped ("A<b>&\"c" gives ab"c.swf), and slashes go while spaces become underscores and
        // letters lower case ("../../Evil one" gives ....evil_one.swf). A name left empty falls
        // back to play.swf.
        QTest::newRow("markup and quotes") << "A<b>&\"c" << "ab\"c.swf";
        QTest::newRow("a path") << "../../Evil one" << "....evil_one.swf";
        QTest::newRow("nothing left") << "<&>" << "play.swf";
    }
    void flashPageFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, movie);
        QTemporaryDir out;
        PlaySnapshot play;
        QVERIFY(play.load(playsFor(Variant::Play).first().path).ok());
        MoviePageSettings settings;
        settings.logoFile = book.logo;
        settings.movie = {PageMovie::Format::Flash, true};
        FakeMovie writer;
        MoviePageExporter exporter(book.category(0), name, play, settings, writer);
        NoProgress progress;
        const ExportError error = exporter.exportTo(out.filePath(QStringLiteral("page.html")), progress);
        QVERIFY2(!error.failed(), qPrintable(error.message));
        // The page and its folder named like it, holding the rule, the script, the logo and the
        // movie.
        QStringList expected{"page", "page.html", "page/black.png",
                             "page/ieflash.js", "page/logo.png", "page/" + movie};
        expected.sort();
        QCOMPARE(filesBelow(out.path()), expected);
        QCOMPARE(readFile(out.filePath("page/" + movie)), QByteArray("MOVIE"));
        // The script is written byte for byte, with CRLF line ends.
        QCOMPARE(readFile(out.filePath(QStringLiteral("page/ieflash.js"))),
                 QByteArray("theObjects = document.getElementsByTagName(\"object\");\r\n"
                            "for (var i = 0; i < theObjects.length; i++) {\r\n"
                            "theObjects[i].outerHTML = theObjects[i].outerHTML;\r\n"
                            "}\r\n"));
        const QString html = QString::fromUtf8(readFile(out.filePath(QStringLiteral("page.html"))));
        QStringList addresses = attributes(html, "src") + attributes(html, "value");
        // The values "high" and "false" are player parameters, not addresses.
        addresses.removeAll(QStringLiteral("high"));
        addresses.removeAll(QStringLiteral("false"));
        QCOMPARE(addresses.size(), 5); // logo, rule, the movie twice, the script
        // Each remaining address, percent-decoded, must name a file under out, so none of them
        // leads outside it.
        for (const QString &address : std::as_const(addresses))
            QVERIFY2(QFileInfo::exists(out.filePath(QUrl::fromPercentEncoding(address.toUtf8()))), qPrintable(address));
        // The height of 391 appears in two attributes of the page.
        QCOMPARE(html.count(QLatin1String("height=\"391\"")), 2);
        // written() holds the five files but not the folder.
        QCOMPARE(exporter.written().size(), 5);
    }

    // A movie that cannot be made leaves nothing behind: no page, no
    // script, no image folder.
    void flashFailureLeavesNothing()
    {
        QTemporaryDir out;
        PlaySnapshot play;
        QVERIFY(play.load(playsFor(Variant::Play).first().path).ok());
        MoviePageSettings settings;
        settings.logoFile = book.logo;
        settings.movie = {PageMovie::Format::Flash, true};
        FakeMovie writer;
        writer.fails = true;
        MoviePageExporter exporter(book.category(0), QStringLiteral("Play"), play, settings, writer);
        NoProgress progress;
        const ExportError error = exporter.exportTo(out.filePath(QStringLiteral("page.html")), progress);
        // The writer's own message reaches the caller unchanged.
        QCOMPARE(error.message, QStringLiteral("No movie today"));
        QVERIFY(filesBelow(out.path()).isEmpty());
        QVERIFY(exporter.written().isEmpty());
    }

    // Without "Within html page" the chosen file is the movie alone.
    void movieAlone()
    {
        QTemporaryDir out;
        PlaySnapshot play;
        QVERIFY(play.load(playsFor(Variant::Play).first().path).ok());
        MoviePageSettings settings;
        // Without the page, the movie goes straight into the chosen file.
        settings.withinPage = false;
        settings.movie = {PageMovie::Format::Flash, true};
        FakeMovie writer;
        MoviePageExporter exporter(book.category(0), QStringLiteral("Play"), play, settings, writer);
        NoProgress progress;
        const QString chosen = out.filePath(QStringLiteral("chosen.swf"));
        QVERIFY(!exporter.exportTo(chosen, progress).failed());
        QCOMPARE(filesBelow(out.path()), QStringList{"chosen.swf"});
        QCOMPARE(readFile(chosen), QByteArray("MOVIE"));
        // written() lists just that one file.
        QCOMPARE(exporter.written(), QStringList{chosen});
    }

    // A movie that cannot be written stops the GIF export before any page
    // is written, and the failure is told.
    void gifFailureStopsThePage()
    {
        QTemporaryDir out;
        PlaySnapshot play;
        const HtmlExportPlay source = playsFor(Variant::Play).first();
        QVERIFY(play.load(source.path).ok());
        // A folder where the movie is to go.
        const QString movie = out.filePath(QStringLiteral("page/") + WebNames::webName(source.name) + QStringLiteral(".gif"));
        QVERIFY(QDir().mkpath(movie));
        MoviePageSettings settings;
        settings.logoFile = book.logo;
        GifAnimationExporter gif(play, {});
        MoviePageExporter exporter(source.category, source.name, play, settings, gif);
        NoProgress progress;
        const ExportError error = exporter.exportTo(out.filePath(QStringLiteral("page.html")), progress);
        // The export fails with a message, and page.html is never written.
        QVERIFY(error.failed());
        QVERIFY(!error.message.isEmpty());
        QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("page.html"))));
        // Only the page folder and the blocking folder remain.
        QCOMPARE(filesBelow(out.path()), (QStringList{"page", "page/" + WebNames::webName(source.name) + ".gif"}));
        QVERIFY(exporter.written().isEmpty());
    }

    // Whatever the movie writer does, the page is written only with its
    // movie.
    void gifPageOnlyWithItsMovie()
    {
        QTemporaryDir out;
        PlaySnapshot play;
        const HtmlExportPlay source = playsFor(Variant::Play).first();
        QVERIFY(play.load(source.path).ok());
        GifAnimationExporter gif(play, {});
        MoviePageExporter exporter(source.category, source.name, play, MoviePageSettings(), gif);
        NoProgress progress;
        const ExportError error = exporter.exportTo(out.filePath(QStringLiteral("page.html")), progress);
        const QString movie = out.filePath(QStringLiteral("page/") + WebNames::webName(source.name) + QStringLiteral(".gif"));
        // Either outcome is accepted. A failure must leave nothing below out, and a success must
        // leave a non-empty movie together with the page.
        if (error.failed()) {
            QVERIFY(filesBelow(out.path()).isEmpty());
        } else {
            QVERIFY(QFileInfo(movie).size() > 0);
            QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("page.html"))));
        }
    }
};

QTEST_MAIN(TestHtmlExport)
#include "tst_htmlexport.moc"
