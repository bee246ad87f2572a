/*
 * Drives the export windows of the main window through its File menu and checks what they show,
 * what they write and what they store. Desk builds a main window over a temporary playbook of
 * three plays, with a second temporary folder for output. ScriptedSave takes the place of the save
 * dialog: it records each request and gives each answer from a list. Each test sets the answers
 * first, hands whenModal the checks to run on the export window, then takes the menu item with
 * file(). After file() returns, the test checks the save requests, the written files and the
 * session params.
 */
#include "animation/playbar.h"
#include "browsercontroller.h"
#include "desktopparts.h"
#include "exportcontroller.h"
#include "mainwindow.h"
#include "model/color.h"
#include "modaldialogs.h"
#include "pressablepicture.h"
#include "store/playsnapshot.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records each request and answers it with the next path from answers. Once answers runs out it
// returns QString(), which the play window test takes as Cancel in the save dialog.
struct ScriptedSave : SaveFileDialog {
    QStringList answers;
    QList<Request> requests;
    QString chooseSaveFile(const Request &request) override
    {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// The main window over a playbook of its own, its export items wired as the
// program wires them, the save dialog scripted.
struct Desk : DesktopParts {
    // The playbook's data folder; the play files are written under its data/ subfolder, one folder
    // per category.
    QTemporaryDir dir;
    // Where the exports go: it becomes the documents folder, which each save request is expected
    // to start in.
    QTemporaryDir out;
    // Members are built in declaration order, so the DesktopParts members exist here, and saves
    // exists before exports takes its address.
    MainWindow window{session, help, browser};
    ScriptedSave saves;
    ExportController exports{session, store, browser, help, window, &saves};

    // Points the session at both temporary folders, writes the play files, loads them into the
    // store, fills the browser's selectors, wires the export items and shows the window, in that
    // order.
    Desk()
    {
        session.folders.data = dir.path() + u'/';
        session.folders.documents = out.path() + u'/';
        session.startupDone = true;
        // The settings a new playbook starts with.
        session.tables.params = PlaySnapshot().tables.params;
        // Two plays in Attack Plays and one in Defence, saved as p<sequences>.dat, so the distinct
        // sequence counts 2, 3 and 1 keep the file names apart. The second name carries &, < and >
        // for the escaping check in the HTML test.
        for (const auto &[category, name, sequences] :
             {std::tuple{"Attack Plays", "One", 2}, {"Attack Plays", "Two & <more>", 3}, {"Defence", "Three", 1}}) {
            PlayFixture play;
            play.category = QLatin1String(category);
            play.name = QLatin1String(name);
            play.sequences = sequences;
            writeFile(dir.path() + "/data/" + play.category + "/p" + QString::number(sequences) + ".dat", play.bytes());
        }
        store.FillPlayDataset();
        window.browserView().fillSelectors();
        exports.connectMenus();
        window.show();
    }
    // Finds a menu action by its object name among the window's children.
    QAction *item(const char *name) const { return window.findChild<QAction *>(QLatin1String(name)); }
    // Opens the File menu and takes one of its items, as the user does.
    void file(const char *name)
    {
        // Emitting aboutToShow refreshes which items are enabled, as itemsByPage shows, before the
        // item is checked.
        Q_EMIT window.findChild<QMenu *>("File1")->aboutToShow();
        // On failure QVERIFY2 returns from file(), so a disabled item is never triggered; the
        // item's name is the failure message.
        QVERIFY2(item(name)->isEnabled(), name);
        item(name)->trigger();
    }
};

// Tab captions in order, with " (off)" on each disabled tab, so that one compare checks both which
// tabs there are and which can be used.
QStringList tabCaptions(QDialog *dialog)
{
    auto *tabs = child<QTabWidget>(dialog, "Tabs");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i) + (tabs->isTabEnabled(i) ? QString() : QStringLiteral(" (off)"));
    return captions;
}

} // namespace

// The export windows opened from the main window offscreen: their tabs and
// boxes, the save dialog, and the pages they write.
class TestExportWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Exports the Attack Plays category as HTML into Site and checks the window's boxes, its width
    // field and its help topic, then the save request, the pages written and the params stored.
    void categoryWindowWritesPages()
    {
        Desk d;
        // The only save answer. Site is made here so that the answer names a file in a folder that
        // exists.
        d.saves.answers = {d.out.filePath("Site/Attack.html")};
        QDir().mkpath(d.out.filePath("Site"));
        // Set inside the window's checks, so the test can tell the window was shown at all.
        bool shown = false;
        whenModal([&](QDialog *dialog) {
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Export Category"));
            QCOMPARE(tabCaptions(dialog), (QStringList{"HTML", "PDF"}));
            auto *onePage = child<QCheckBox>(dialog, "OnePageBox");
            auto *contents = child<QCheckBox>(dialog, "ShowContentsBox");
            QVERIFY(onePage->isVisible() && onePage->isChecked());
            QVERIFY(contents->isEnabled());
            // Unticking the one-page box turns off the contents box.
            click(dialog, "OnePageBox");
            QVERIFY(!contents->isEnabled());
            // Width: a letter is swallowed, the value is fixed on leaving.
            auto *width = child<QLineEdit>(dialog, "PageWidthEdit");
            width->setFocus();
            width->selectAll();
            QTest::keyClicks(width, "1x00");
            QCOMPARE(width->text(), QStringLiteral("100"));
            child<QCheckBox>(dialog, "ShowHeaderBox")->setFocus();
            // Leaving the field turns the typed 100 into 350, the value later found in Htmcawid.
            QCOMPARE(width->text(), QStringLiteral("350"));
            QTest::keyClick(dialog, Qt::Key_F1);
            // F1 with the HTML tab current asks help for this window's HTML topic.
            QCOMPARE(d.help.topics.value(0), QStringLiteral("exportcategoryhtml"));
            child<QPushButton>(dialog, "OKButton")->click();
            QVERIFY(!dialog->isVisible());
        });
        d.file("ExportCategory1");
        QVERIFY(shown);
        QCOMPARE(d.saves.requests.size(), 1);
        // The suggested name is the category lower-cased with an underscore for the space, so
        // "Attack Plays" gives attack_plays.html. The PDF test shows the PDF name keeps the space.
        QCOMPARE(d.saves.requests[0].fileName, QStringLiteral("attack_plays.html"));
        QCOMPARE(d.saves.requests[0].folder, d.session.folders.documents);
        // The index and a page per play, the pictures in the page's folder.
        const QStringList pages = QDir(d.out.filePath("Site")).entryList({"*.html"}, QDir::Files, QDir::Name);
        QCOMPARE(pages.size(), 3);
        // At least five pictures, since the two plays have 2 and 3 sequences and the play test
        // shows one picture per sequence.
        QVERIFY(QDir(d.out.filePath("Site/Attack")).entryList({"*.png"}, QDir::Files).size() >= 5);
        QVERIFY(readFile(d.out.filePath("Site/Attack.html")).contains("Two &amp; &lt;more&gt;"));
        QCOMPARE(d.session.data.getparam("Htmcawid").number, 350);
        // The one-page box was unticked, so its param is stored unfilled. Expcahtm holds the
        // folder of the chosen file.
        QCOMPARE(d.session.data.getparam("Htmcaone").filled, false);
        QCOMPARE(d.session.data.getparam("Expcahtm").text, d.out.filePath("Site"));
    }

    // Opens the window for the first play: four tabs, no category boxes, the GIF tab's controls,
    // then an OK that meets Cancel in the save dialog.
    void playWindowHidesTheCategoryBoxes()
    {
        Desk d;
        whenModal([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Export Play"));
            QCOMPARE(tabCaptions(dialog), (QStringList{"HTML", "PDF", "GIF", "FLASH"}));
            QVERIFY(!child<QCheckBox>(dialog, "OnePageBox")->isVisible());
            QVERIFY(!child<QCheckBox>(dialog, "ShowContentsBox")->isVisible());
            // Index 2 is GIF, the third of the captions above.
            child<QTabWidget>(dialog, "Tabs")->setCurrentIndex(2);
            auto *times = child<QLineEdit>(dialog, "GifTimesEdit");
            QVERIFY(!times->isEnabled());
            child<QRadioButton>(dialog, "GifTimesButton")->click();
            QVERIFY(times->isEnabled());
            child<QCheckBox>(dialog, "GifWithinBox")->click();
            QVERIFY(!child<QGroupBox>(dialog, "GifPageGroup")->isEnabled());
            QTest::keyClick(dialog, Qt::Key_F1);
            QCOMPARE(d.help.topics.value(0), QStringLiteral("exportplaygif"));
            // Cancel in the save dialog closes the window.
            child<QPushButton>(dialog, "OKButton")->click();
            QVERIFY(!dialog->isVisible());
        });
        d.file("ExportPlay1");
        QCOMPARE(d.saves.requests.size(), 1);
        // The first play, One, is offered as one.gif under the GIF filter, the format of the tab
        // that was current.
        QCOMPARE(d.saves.requests[0].fileName, QStringLiteral("one.gif"));
        QCOMPARE(d.saves.requests[0].filter, QStringLiteral("Animated gif (*.gif)"));
        // The save was cancelled, so nothing at all was written to the output folder.
        QVERIFY(QDir(d.out.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // The FLASH tab's play bar preview: the bar in its colour, repainted
    // when another colour is chosen; silver and disabled with the colour
    // button while "Show buttons" is unticked.
    void flashTabPreviewsThePlayBar()
    {
        Desk d;
        // Stores green as the bar colour before the window opens, so that both the preview and the
        // colour dialog start from it.
        d.session.data.setparam(QStringLiteral("Swfbutto"), QString(), true, rgb(0, 128, 0));
        QColor started;
        QList<QColor> custom;
        whenModal([&](QDialog *dialog) {
            child<QTabWidget>(dialog, "Tabs")->setCurrentIndex(3);
            auto *preview = child<PressablePicture>(dialog, "SwfBarPreview");
            auto *color = child<QPushButton>(dialog, "SwfColorButton");
            QVERIFY(preview->isEnabled() && color->isEnabled());
            QCOMPARE(preview->picture(), paint_play_bar(rgb(0, 128, 0)).bar);
            QVERIFY(!child<QCheckBox>(dialog, "SwfAntiAliasBox")->isChecked());

            // The colour dialog is modal and blocks inside click(), so its checks are queued on a
            // zero timer and run from the dialog's own event loop.
            QTimer::singleShot(0, dialog, [&] {
                auto *colors = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
                QVERIFY(colors);
                started = colors->currentColor();
                // Keeps the sixteen custom colours the dialog showed, to be compared with the
                // session's colour list after the window closes.
                for (int k = 0; k < 16; ++k)
                    custom.append(QColorDialog::customColor(k));
                colors->setCurrentColor(QColor(200, 20, 20));
                colors->accept();
            });
            color->click();
            QCOMPARE(preview->picture(), paint_play_bar(rgb(200, 20, 20)).bar);

            // A press on the preview asks too; Cancel keeps the colour.
            bool asked = false;
            QTimer::singleShot(0, dialog, [&] {
                auto *colors = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
                QVERIFY(colors);
                asked = colors->currentColor() == QColor(200, 20, 20);
                colors->setCurrentColor(QColor(0, 0, 0));
                colors->reject();
            });
            // A point inside the 289 by 30 preview.
            QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(150, 15));
            QVERIFY(asked);
            QCOMPARE(preview->picture(), paint_play_bar(rgb(200, 20, 20)).bar);

            click(dialog, "SwfButtonsBox");
            QVERIFY(!preview->isEnabled() && !color->isEnabled());
            // With the box unticked, the preview is a plain 289 by 30 image, 192 on every channel.
            QImage silver(289, 30, QImage::Format_RGB32);
            silver.fill(qRgb(192, 192, 192));
            QCOMPARE(preview->picture(), silver);
            // Ticking the box again brings back the red bar, so the chosen colour outlives the
            // unticking.
            click(dialog, "SwfButtonsBox");
            QCOMPARE(preview->picture(), paint_play_bar(rgb(200, 20, 20)).bar);
            // Rejecting the export window keeps the red choice out of the session, as the last
            // check shows.
            dialog->reject();
        });
        d.file("ExportPlay1");
        QCOMPARE(started, QColor(0, 128, 0));
        QStringList colorList;
        d.session.data.getcolorlist(colorList, 2);
        // The dialog's first custom colour equals the first entry of the session's colour list,
        // passed through toQRgb.
        QCOMPARE(custom.first(), QColor::fromRgb(toQRgb(colorList.first().toInt())));
        // Cancelled: the colour is not stored.
        QCOMPARE(d.session.data.getparam(QStringLiteral("Swfbutto")).number, rgb(0, 128, 0));
    }

    // Writes the first play as HTML with the window's defaults: one.html, and a folder named one
    // with a picture per sequence, one_1 and one_2 for its two.
    void playWindowWritesThePlay()
    {
        Desk d;
        d.saves.answers = {d.out.filePath("one.html")};
        whenModal([&](QDialog *dialog) { child<QPushButton>(dialog, "OKButton")->click(); });
        d.file("ExportPlay1");
        const QByteArray page = readFile(d.out.filePath("one.html"));
        // The title ends with the play's category and name.
        QVERIFY(page.contains("<title>Zozod Ezuv: Attack Plays - One</title>"));
        QCOMPARE(QDir(d.out.filePath("one")).entryList({"one_*.png"}, QDir::Files),
                 (QStringList{"one_1.png", "one_2.png"}));
    }

    // An existing file and No: the window stays, its controls usable again.
    void overwriteDeclinedKeepsTheWindow()
    {
        Desk d;
        writeFile(d.out.filePath("list.html"), "old");
        // One play in the list, so the list item is enabled.
        d.session.playList.AddToGrid("Defence", "Three");
        d.session.playList.setTitle("Friday");
        d.window.showPage(MainPage::PlayList);
        d.saves.answers = {d.out.filePath("list.html")};
        // The answer to the overwrite question.
        d.prompter.answers = {Prompter::No};
        bool stayed = false;
        whenModal([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Export Play List"));
            QCOMPARE(tabCaptions(dialog), (QStringList{"HTML", "PDF"}));
            child<QPushButton>(dialog, "OKButton")->click();
            // Read right after the click: the declined overwrite leaves the window open with OK
            // enabled again.
            stayed = dialog->isVisible() && child<QPushButton>(dialog, "OKButton")->isEnabled();
            QTest::keyClick(dialog, Qt::Key_F1);
            QCOMPARE(d.help.topics.value(0), QStringLiteral("exportlisthtml"));
            child<QPushButton>(dialog, "CancelButton")->click();
        });
        d.file("ExportList1");
        QVERIFY(stayed);
        QCOMPARE(d.prompter.messages, QStringList{"OK to overwrite list.html?"});
        // The old file is left as it was.
        QCOMPARE(readFile(d.out.filePath("list.html")), QByteArray("old"));
    }

    // The PDF tab of the category window: its name keeps the spaces, its
    // boxes reach the PDF, and the choices are stored once it is written.
    void categoryWindowWritesPdf()
    {
        Desk d;
        d.saves.answers = {d.out.filePath("attack plays.pdf")};
        whenModal([&](QDialog *dialog) {
            // Index 1 is the PDF tab.
            child<QTabWidget>(dialog, "Tabs")->setCurrentIndex(1);
            QVERIFY(child<QCheckBox>(dialog, "PdfContentsBox")->isVisible());
            click(dialog, "PdfContentsBox");
            child<QPushButton>(dialog, "OKButton")->click();
            QVERIFY(!dialog->isVisible());
        });
        d.file("ExportCategory1");
        QCOMPARE(d.saves.requests.size(), 1);
        // Unlike the HTML name, the PDF name keeps the category's space and is not joined with an
        // underscore.
        QCOMPARE(d.saves.requests[0].fileName, QStringLiteral("attack plays.pdf"));
        QCOMPARE(d.saves.requests[0].filter, QStringLiteral("PDF files (*.pdf)"));
        QVERIFY(readFile(d.out.filePath("attack plays.pdf")).startsWith("%PDF"));
        // The contents box starts ticked, so the click leaves it unticked and it is stored
        // unfilled. Expcapdf holds the folder of the file, which here is the output folder itself.
        QCOMPARE(d.session.data.getparam(QStringLiteral("Pdfcacon")).filled, false);
        QCOMPARE(d.session.data.getparam(QStringLiteral("Expcapdf")).text, d.out.path());
    }

    // The items are there on the pages that show them, and work.
    void itemsByPage()
    {
        Desk d;
        // The items' state is read only after each aboutToShow, which is what refreshes it.
        Q_EMIT d.window.findChild<QMenu *>("File1")->aboutToShow();
        QVERIFY(d.item("ExportPlay1")->isEnabled());
        QVERIFY(d.item("ExportCategory1")->isEnabled());
        d.window.showPage(MainPage::PlayList);
        Q_EMIT d.window.findChild<QMenu *>("File1")->aboutToShow();
        QVERIFY(d.item("ExportList1")->isVisible());
        QVERIFY(!d.item("ExportList1")->isEnabled()); // the list is empty
        // Adding a play shows in the item only at the next aboutToShow.
        d.session.playList.AddToGrid("Defence", "Three");
        Q_EMIT d.window.findChild<QMenu *>("File1")->aboutToShow();
        QVERIFY(d.item("ExportList1")->isEnabled());
    }
};

// Runs each private slot as a test under the QApplication that the widgets need.
QTEST_MAIN(TestExportWindows)
#include "tst_exportwindows.moc"
