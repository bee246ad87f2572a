/*
 * Tests for ExportWindowModel, driven without a real window. ScriptedSave answers each save
 * request from a queue and records it, and the PlaybookFolder's prompter answers questions the
 * same way and records their messages and kinds. init builds a fresh playbook before every test:
 * the settings a new playbook starts with, a documents folder inside a temporary directory, and
 * two plays in "Attack Plays", which are then filled into the dataset. A test sets the model's
 * choice fields, calls ok with a tab, the dialog and a progress, then checks the Outcome, the
 * files written and the parameters stored in the session's DataModule.
 */
#include "playbookfolder.h"
#include "publish/exportwindowmodel.h"
#include "store/playlist.h"
#include "store/playsnapshot.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// Stands in for the save dialog. Each call records the request, then returns the next queued
// answer, or an empty string once the queue is used up, which ok treats as Cancel.
struct ScriptedSave : SaveFileDialog {
    QStringList answers;
    QList<Request> requests;
    QString chooseSaveFile(const Request &request) override
    {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

using Tab = ExportWindowModel::Tab;

} // namespace

// Lets Tab be a column type in the QTest data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(ExportWindowModel::Tab)

// The export windows' choices, the save dialog's loop and what OK stores.
class TestExportWindowModel : public QObject {
    Q_OBJECT

    std::unique_ptr<PlaybookFolder> book;
    // Holds the documents folder and every file the tests save. init replaces it, so each test
    // starts empty.
    std::unique_ptr<QTemporaryDir> out;

    // Writes a play with two sequences to category/name.dat under the book's data folder. A failed
    // QVERIFY only returns from this helper, so the calling test goes on after it.
    void addPlay(const QString &category, const QString &name)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = 2;
        QVERIFY(writeFile(book->data() + category + u'/' + name + QStringLiteral(".dat"), play.bytes()));
    }

    // A category window over "Attack Plays" with both of its plays.
    std::unique_ptr<ExportWindowModel> categoryWindow()
    {
        return std::make_unique<ExportWindowModel>(book->session, ExportWindowModel::Mode::Category,
                                                   QStringLiteral("Attack Plays"),
                                                   QStringList{QStringLiteral("Fast break"), QStringLiteral("Zone")});
    }

    // A list window with the single entry Zone. Its title is what the offered file names are made
    // from.
    std::unique_ptr<ExportWindowModel> listWindow()
    {
        PlayList list;
        list.setTitle(QStringLiteral("Tuesday Session"));
        list.AddToGrid(QStringLiteral("Attack Plays"), QStringLiteral("Zone"));
        return std::make_unique<ExportWindowModel>(book->session, list);
    }

private Q_SLOTS:
    void init()
    {
        book = std::make_unique<PlaybookFolder>();
        // The settings a new playbook starts with.
        book->session.tables.params = PlaySnapshot().tables.params;
        out = std::make_unique<QTemporaryDir>();
        book->session.folders.documents = out->path() + QStringLiteral("/docs/");
        QDir().mkpath(book->session.folders.documents);
        addPlay(QStringLiteral("Attack Plays"), QStringLiteral("Fast break"));
        addPlay(QStringLiteral("Attack Plays"), QStringLiteral("Zone"));
        // Must come after the addPlay calls, so the dataset lists the plays the windows are built
        // on.
        book->store.FillPlayDataset();
    }

    void saveRequests_data()
    {
        QTest::addColumn<int>("window"); // 0 play, 1 category, 2 list
        QTest::addColumn<Tab>("tab");     // GIF and FLASH: the movie alone
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("topic");
        // The offered name is the title lowercased, with spaces turned into underscores and the
        // tab's extension added: "Tuesday Session" becomes tuesday_session.html.
        QTest::newRow("play") << 0 << Tab::Html << "Export Play" << "fast_break.html" << "HTML files (*.html)"
                              << "exportplayhtml";
        QTest::newRow("category") << 1 << Tab::Html << "Export Category" << "attack_plays.html"
                                  << "HTML files (*.html)" << "exportcategoryhtml";
        QTest::newRow("list") << 2 << Tab::Html << "Export Play List" << "tuesday_session.html"
                              << "HTML files (*.html)" << "exportlisthtml";
        QTest::newRow("gif alone") << 0 << Tab::Gif << "Export Play" << "fast_break.gif" << "Animated gif (*.gif)"
                                   << "exportplaygif";
        QTest::newRow("flash alone") << 0 << Tab::Flash << "Export Play" << "fast_break.swf"
                                     << "Macromedia flash (*.swf)" << "exportplayflash";
    }
    void saveRequests()
    {
        QFETCH(int, window);
        QFETCH(Tab, tab);
        QFETCH(QString, caption);
        QFETCH(QString, fileName);
        QFETCH(QString, filter);
        QFETCH(QString, topic);
        std::unique_ptr<ExportWindowModel> model;
        if (window == 0)
            model = std::make_unique<ExportWindowModel>(book->session, ExportWindowModel::Mode::Play,
                                                        QStringLiteral("Attack Plays"), QStringList{"Fast break"});
        else
            model = window == 1 ? categoryWindow() : listWindow();
        // With withinPage off, the GIF and FLASH requests are for the movie file itself rather
        // than for a page that holds it.
        model->gif.withinPage = false;
        model->flash.withinPage = false;
        QCOMPARE(model->caption(), caption);
        const SaveFileDialog::Request request = model->saveRequest(tab);
        QCOMPARE(request.fileName, fileName);
        QCOMPARE(request.filter, filter);
        QCOMPARE(request.folder, book->session.folders.documents);
        QCOMPARE(model->helpTopic(tab), topic);
        // The play window shows four tabs, and the category and list windows show two.
        QCOMPARE(model->tabs().size(), window == 0 ? 4 : 2);
        // tabEnabled is static and does not depend on the window; every tab in these rows is
        // enabled.
        QVERIFY(ExportWindowModel::tabEnabled(tab));
    }

    // Cancel in the save dialog closes the window; No to the overwrite
    // question keeps it open. Neither writes anything.
    void cancelAndOverwrite()
    {
        auto model = categoryWindow();
        ScriptedSave dialog;
        NoProgress progress;
        // No queued answer means the dialog returns empty, which ok takes as Cancel and answers
        // with Closed.
        QCOMPARE(model->ok(ExportWindowModel::Tab::Html, dialog, progress), ExportWindowModel::Outcome::Closed);
        const QString existing = out->filePath(QStringLiteral("page.html"));
        QVERIFY(writeFile(existing, "old"));
        dialog.answers = {existing};
        book->prompter.answers = {Prompter::No};
        // No to the overwrite question gives Stay, so the user can choose another name. The old
        // file keeps its content, no picture folder named after the page is made and no folder is
        // stored.
        QCOMPARE(model->ok(ExportWindowModel::Tab::Html, dialog, progress), ExportWindowModel::Outcome::Stay);
        QCOMPARE(book->prompter.messages, QStringList{QStringLiteral("OK to overwrite page.html?")});
        QCOMPARE(readFile(existing), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(out->filePath(QStringLiteral("page"))));
        QVERIFY(book->session.data.getparam(QStringLiteral("Expcahtm")).text.isEmpty());
    }

    // A folder that takes no file: the warning, then the dialog again, in
    // the documents folder when the user takes that offer.
    void permissionLoop_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QString>("warning");
        // %1 is filled with the refused path. The rest of the message depends on the window and on
        // whether a documents folder is set: only the category text mentions a file in use, and
        // only a set documents folder brings the offer to save there.
        const QString denied = QStringLiteral("%1\nYou do not have permission to save in this directory.\n");
        QTest::newRow("category, documents") << false << true
                                             << denied + "See the administrator to obtain permission\n\n"
                                                         "Or the file is in use by another process\n\n"
                                                         "Would you like to save in the My Documents folder instead?";
        QTest::newRow("list, documents") << true << true
                                         << denied + "See the administrator to obtain permission\n\n"
                                                     "Would you like to save in the My Documents folder instead?";
        QTest::newRow("category, no documents")
            << false << false
            << denied + "Or the file is in use by another process\n"
                        "Please change to another folder or see the administrator to obtain permission";
        QTest::newRow("list, no documents")
            << true << false
            << denied + "Please change to another folder or see the administrator to obtain permission";
    }
    void permissionLoop()
    {
        QFETCH(bool, list);
        QFETCH(bool, documents);
        QFETCH(QString, warning);
        if (!documents)
            book->session.folders.documents.clear();
        auto model = list ? listWindow() : categoryWindow();
        // Saving into a folder that does not exist fails the way a folder without permission does.
        // The second answer is a folder that takes the file.
        const QString denied = out->filePath(QStringLiteral("no such folder/page.html"));
        const QString fine = out->filePath(QStringLiteral("page.html"));
        ScriptedSave dialog;
        dialog.answers = {denied, fine};
        // When a documents folder is set, Yes accepts the offer to save there.
        book->prompter.answers = {Prompter::Yes};
        NoProgress progress;
        QCOMPARE(model->ok(ExportWindowModel::Tab::Html, dialog, progress), ExportWindowModel::Outcome::Written);
        QCOMPARE(book->prompter.messages, QStringList{warning.arg(denied)});
        QCOMPARE(book->prompter.kinds.value(0), Prompter::Kind::Warning);
        // One request is for the refused path and one comes after the warning.
        QCOMPARE(dialog.requests.size(), 2);
        if (documents) {
            QCOMPARE(dialog.requests[1].folder, book->session.folders.documents);
            // After Yes, the second dialog opens in the documents folder with only the refused
            // file's name inside it. Without a documents folder it reopens in the refused path's
            // own folder.
            QCOMPARE(dialog.requests[1].fileName, QDir(book->session.folders.documents).filePath("page.html"));
        } else {
            QCOMPARE(dialog.requests[1].folder, out->filePath(QStringLiteral("no such folder")));
        }
        QVERIFY(QFileInfo(fine).size() > 0);
    }

    // OK stores the tab's boxes, its width and its folder, and the
    // smoothing level that drew the sketches.
    void okStoresTheChoices_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QStringList>("keys"); // one page, contents, header, plain, width, folder
        QTest::newRow("category") << false
                                  << QStringList{"Htmcaone", "Htmcacon", "Htmcahea", "Htmcapla", "Htmcawid", "Expcahtm"};
        QTest::newRow("list") << true
                              << QStringList{"Htmquone", "Htmqucon", "Htmquhea", "Htmqupla", "Htmquwid", "Expquhtm"};
    }
    void okStoresTheChoices()
    {
        QFETCH(bool, list);
        QFETCH(QStringList, keys);
        DataModule &data = book->session.data;
        // Antiexp2 is stored here as 4 with its flag off. After OK it reads 4 with the flag on, so
        // OK stores the smoothing level again.
        data.setparam(QStringLiteral("Antiexp2"), QString(), false, 4);
        auto model = list ? listWindow() : categoryWindow();
        model->html.onePage = false;
        model->html.contents = true;
        model->html.header = false;
        model->html.plain = true;
        // 2500 is above the largest width allowed, so it is stored as 2000 and the next window
        // shows 2000.
        model->html.width = QStringLiteral("2500");
        ScriptedSave dialog;
        // The page goes in a pages folder, which has to exist before OK.
        const QString page = out->filePath(QStringLiteral("pages/Index.html"));
        QDir().mkpath(out->filePath(QStringLiteral("pages")));
        dialog.answers = {page};
        NoProgress progress;
        QCOMPARE(model->ok(ExportWindowModel::Tab::Html, dialog, progress), ExportWindowModel::Outcome::Written);
        QCOMPARE(model->writtenPath(), page);
        QCOMPARE(data.getparam(keys[0]).filled, false);
        QCOMPARE(data.getparam(keys[1]).filled, true);
        QCOMPARE(data.getparam(keys[2]).filled, false);
        QCOMPARE(data.getparam(keys[3]).filled, true);
        QCOMPARE(data.getparam(keys[4]).number, 2000);
        QCOMPARE(data.getparam(keys[5]).text, out->filePath(QStringLiteral("pages")));
        QCOMPARE(data.getparam(QStringLiteral("Antiexp2")).number, 4);
        QCOMPARE(data.getparam(QStringLiteral("Antiexp2")).filled, true);
        // Several pages: the index and one per play, the pictures beside.
        const QStringList pages = QDir(out->filePath(QStringLiteral("pages"))).entryList({"*.html"}, QDir::Files);
        // With onePage off, the category writes an index plus one page per play, three files for
        // its two plays. The list holds only Zone and writes two.
        QCOMPARE(pages.size(), list ? 2 : 3);
        // A page's pictures go into a folder named after the page, beside it.
        QVERIFY(QFileInfo(out->filePath(QStringLiteral("pages/Index"))).isDir());
        // The next window starts where this one wrote.
        auto next = list ? listWindow() : categoryWindow();
        // The stored folder is the folder of the written page, not the page's path.
        QCOMPARE(next->saveRequest(ExportWindowModel::Tab::Html).folder, out->filePath(QStringLiteral("pages")));
        QCOMPARE(next->html.width, QStringLiteral("2000"));
        QCOMPARE(next->html.onePage, false);
    }

    // The GIF tab stores its own keys and writes the page with its movie.
    void gifTab()
    {
        auto model = std::make_unique<ExportWindowModel>(book->session, ExportWindowModel::Mode::Play,
                                                         QStringLiteral("Attack Plays"), QStringList{"Fast break"});
        QCOMPARE(model->gif.loop, true);
        QCOMPARE(model->gif.firstDelay, 500);
        model->gif.loop = false;
        // After OK, Gifloop holds its flag off and the number 1, although "0" was typed into
        // times.
        model->gif.times = QStringLiteral("0");
        // 9999 is stored as 2000, the same upper limit as the HTML width.
        model->gif.width = QStringLiteral("9999");
        model->gif.sketchDelay = 250;
        ScriptedSave dialog;
        dialog.answers = {out->filePath(QStringLiteral("movie.html"))};
        NoProgress progress;
        QCOMPARE(model->ok(ExportWindowModel::Tab::Gif, dialog, progress), ExportWindowModel::Outcome::Written);
        DataModule &data = book->session.data;
        QCOMPARE(data.getparam(QStringLiteral("Gifloop")).filled, false);
        QCOMPARE(data.getparam(QStringLiteral("Gifloop")).number, 1);
        QCOMPARE(data.getparam(QStringLiteral("Gifwidth")).number, 2000);
        QCOMPARE(data.getparam(QStringLiteral("Gifsketc")).number, 250);
        // The movie is written into a folder named after the page (movie/) and is named after the
        // play. GIF89a is the GIF file header.
        QVERIFY(readFile(out->filePath(QStringLiteral("movie/fast_break.gif"))).startsWith("GIF89a"));
        QVERIFY(QFileInfo::exists(out->filePath(QStringLiteral("movie.html"))));
    }

    // The FLASH tab starts with its stored choices; "Try using anti-alias"
    // always starts off.
    void flashTabLoads()
    {
        const auto play = [this] {
            return std::make_unique<ExportWindowModel>(book->session, ExportWindowModel::Mode::Play,
                                                       QStringLiteral("Attack Plays"), QStringList{"Fast break"});
        };
        const ExportWindowModel::MovieChoices fresh = play()->flash;
        QVERIFY(fresh.withinPage && fresh.header && !fresh.plain && fresh.buttons && !fresh.smoothing);
        QCOMPARE(fresh.width, QStringLiteral("776"));
        QCOMPARE(fresh.buttonColor, rgb(24, 173, 247));
        QCOMPARE((QList<int>{fresh.firstDelay, fresh.normalDelay, fresh.sketchDelay, fresh.lastDelay}),
                 (QList<int>{500, 10, 300, 500}));

        DataModule &data = book->session.data;
        // Swfhtml and Swfhead stored with the flag off turn withinPage and header off, and
        // Swfplain stored with the flag on turns plain on.
        for (const char *key : {"Swfhtml", "Swfhead"})
            data.setparam(QLatin1String(key), QString(), false, 0);
        data.setparam(QStringLiteral("Swfplain"), QString(), true, 0);
        data.setparam(QStringLiteral("Swfwidth"), QString(), false, 2500);
        data.setparam(QStringLiteral("Swfbutto"), QString(), false, rgb(1, 2, 3));
        data.setparam(QStringLiteral("Swffirst"), QString(), false, 0);
        data.setparam(QStringLiteral("Swfnorma"), QString(), false, 20);
        data.setparam(QStringLiteral("Swfsketc"), QString(), false, 30);
        data.setparam(QStringLiteral("Swflast"), QString(), false, 5000);
        // Stored values are clamped on read: a width of 2500 becomes 2000, a first delay of 0
        // becomes 1 and a last delay of 5000 becomes 1000, while 20 and 30 pass. smoothing stays
        // off, since no key is set for it.
        const ExportWindowModel::MovieChoices stored = play()->flash;
        QVERIFY(!stored.withinPage && !stored.header && stored.plain && !stored.buttons && !stored.smoothing);
        QCOMPARE(stored.width, QStringLiteral("2000"));
        QCOMPARE(stored.buttonColor, rgb(1, 2, 3));
        QCOMPARE((QList<int>{stored.firstDelay, stored.normalDelay, stored.sketchDelay, stored.lastDelay}),
                 (QList<int>{1, 20, 30, 1000}));
        // The GIF tab's keys are its own.
        QCOMPARE(play()->gif.width, QStringLiteral("776"));
    }

    // OK on the FLASH tab writes the page with its movie and the script
    // beside it, and stores the tab's choices, which the next window starts
    // with.
    void flashTabWritesAndStores()
    {
        NoProgress progress;
        const auto play = [this] {
            return std::make_unique<ExportWindowModel>(book->session, ExportWindowModel::Mode::Play,
                                                       QStringLiteral("Attack Plays"), QStringList{"Fast break"});
        };
        auto model = play();
        model->flash.header = false;
        model->flash.width = QStringLiteral("100");
        model->flash.buttons = false;
        model->flash.buttonColor = rgb(200, 10, 10);
        // smoothing is set here, yet the next window still starts with it off.
        model->flash.smoothing = true;
        model->flash.firstDelay = 40;
        ScriptedSave dialog;
        dialog.answers = {out->filePath(QStringLiteral("movie.html"))};
        // The answer is movie.html, so the movie and the script are written into movie/ beside it.
        QCOMPARE(model->ok(Tab::Flash, dialog, progress), ExportWindowModel::Outcome::Written);
        const QByteArray movie = readFile(out->filePath(QStringLiteral("movie/fast_break.swf")));
        // CWS is the signature of a compressed SWF file.
        QVERIFY(movie.startsWith("CWS"));
        QVERIFY(QFileInfo::exists(out->filePath(QStringLiteral("movie/ieflash.js"))));
        const QByteArray page = readFile(out->filePath(QStringLiteral("movie.html")));
        QVERIFY(page.contains("<param name=\"movie\" value=\"movie/fast_break.swf\" />"));
        QVERIFY(page.contains("height=\"361\""));
        // The page loads the script by a path relative to itself, through the movie folder.
        QVERIFY(page.contains("<script type=\"text/javascript\" src=\"movie/ieflash.js\"></script>"));

        const ExportWindowModel::MovieChoices next = play()->flash;
        QVERIFY(!next.header && !next.buttons && !next.smoothing);
        // A width of 100 is below the smallest allowed and is stored as 350.
        QCOMPARE(next.width, QStringLiteral("350"));
        QCOMPARE(next.buttonColor, rgb(200, 10, 10));
        QCOMPARE(next.firstDelay, 40);
        // The folder of movie.html is stored under the category window's Expcaswf key.
        QCOMPARE(book->session.data.getparam(QStringLiteral("Expcaswf")).text, out->path());
    }

    // The PDF tab offers the name with its spaces, writes the PDF (read
    // back by poppler) and only then stores its choices under its window's
    // keys; a PDF stopped half-way stores nothing and leaves no file.
    void pdfTab_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QStringList>("keys"); // header, plain, quality, folder
        QTest::newRow("category") << false << "attack plays.pdf"
                                  << QStringList{"Pdfcahea", "Pdfcapla", "Pdfcaimg", "Expcapdf"};
        QTest::newRow("list") << true << "tuesday session.pdf"
                              << QStringList{"Pdfquhea", "Pdfqupla", "Pdfquimg", "Expqupdf"};
    }

    void pdfTab()
    {
        QFETCH(bool, list);
        QFETCH(QString, offered);
        QFETCH(QStringList, keys);
        DataModule &data = book->session.data;
        auto model = list ? listWindow() : categoryWindow();
        QVERIFY(ExportWindowModel::tabEnabled(ExportWindowModel::Tab::Pdf));
        // Unlike the HTML name, the offered PDF name keeps the title's spaces and is only
        // lowercased.
        QCOMPARE(model->saveRequest(ExportWindowModel::Tab::Pdf).fileName, offered);
        model->pdf.header = false;
        model->pdf.plain = true;
        model->pdf.imageQuality = 40;
        const QString pdf = out->filePath(QStringLiteral("handout.pdf"));

        // A progress that reports cancelled at every check, so the PDF stops at its first check.
        struct StopAtOnce : ExportProgress {
            void advance(int, int) override {}
            bool cancelled() override { return true; }
        } stop;
        ScriptedSave dialog;
        // One answer for the cancelled run and one for the run that writes.
        dialog.answers = {pdf, pdf};
        // Cancelled leaves no file and stores nothing: the header key keeps its flag on and no
        // folder is stored.
        QCOMPARE(model->ok(ExportWindowModel::Tab::Pdf, dialog, stop), ExportWindowModel::Outcome::Cancelled);
        QVERIFY(!QFileInfo::exists(pdf));
        QCOMPARE(data.getparam(keys[0]).filled, true);
        QVERIFY(data.getparam(keys[3]).text.isEmpty());

        NoProgress progress;
        QCOMPARE(model->ok(ExportWindowModel::Tab::Pdf, dialog, progress), ExportWindowModel::Outcome::Written);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo is an outside program. If it does not finish normally within 30 seconds, the
        // test is skipped rather than failed.
        if (!info.waitForFinished(30000) || info.exitStatus() != QProcess::NormalExit)
            QSKIP("pdfinfo (poppler-utils) did not run");
        const QString told = QString::fromUtf8(info.readAllStandardOutput());
        // The PDF must report at least one page; on failure, pdfinfo's output is printed.
        QVERIFY2(told.contains(QRegularExpression(QStringLiteral("Pages:\\s+[1-9]"))), qPrintable(told));
        QCOMPARE(data.getparam(keys[0]).filled, false);
        QCOMPARE(data.getparam(keys[1]).filled, true);
        QCOMPARE(data.getparam(keys[2]).number, 40);
        // The folder is stored only after a successful write, and it is the folder of handout.pdf.
        QCOMPARE(data.getparam(keys[3]).text, out->path());
    }
};

QTEST_MAIN(TestExportWindowModel)
#include "tst_exportwindowmodel.moc"
