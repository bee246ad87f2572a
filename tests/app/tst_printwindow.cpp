/*
 * Drives the two print windows offscreen against a small playbook written to a temporary folder,
 * sends their output to a PDF through QPrinter, and reads the PDF back with the Poppler helpers.
 * initTestCase writes three play fixtures and opens them, and every later test builds a window
 * from source(). Each test sets widgets by object name, clicks OK, then checks page counts, page
 * text, images and the settings kept in parts.session.data. The DesktopParts member is shared by
 * all slots, so tests that change a stored parameter put it back for the tests after them.
 */
#include "desktopparts.h"
#include "modaldialogs.h"
#include "popplerpeer.h"

#include "olderprintwindow.h"
#include "printwindow.h"
#include "print/olderprint.h"
#include "store/logofile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// Works the preview once it is up: the counting run before it lets the
// event loop run, so the first modal window is not always the preview.
void whenPreview(std::function<void(QDialog *)> work)
{
    // The timer has no parent and deletes itself with deleteLater once the preview is found, so
    // the caller keeps no handle. It checks every 20 ms.
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, work] {
        // A null widget, a widget that is not a dialog, or a modal with another name makes this
        // tick return and wait for the next one.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("PrintPreview"))
            return;
        // Stopping before work runs means a later tick cannot run work a second time on the same
        // dialog.
        poll->stop();
        poll->deleteLater();
        work(dialog);
        // Rejecting a preview that work left open ends its modal loop, so the click that opened it
        // returns and the test goes on.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Started before the caller clicks, the timer keeps firing inside the preview's modal event
    // loop.
    poll->start();
}

} // namespace

// The print windows offscreen, with a QPrinter writing a PDF standing in
// for the printer; what they print is read back by poppler.
class TestPrintWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Holds the session, help and prompter used by every test, so state set in one slot is still
    // there in the next.
    DesktopParts parts;

    // Writes one play fixture at data/<category>/<name>.dat. For example, Attack, Drive and 4 give
    // dir/data/Attack/Drive.dat with four sequences.
    void addPlay(const QString &category, const QString &name, int sequences)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        // QVERIFY in a helper returns only from the helper, but the failure is still recorded for
        // the running test.
        QVERIFY(writeFile(dir.path() + QStringLiteral("/data/") + category + u'/' + name + QStringLiteral(".dat"),
                          play.bytes()));
    }

    // Makes Attack/Drive the current play. The list starts with Defence/Zone ahead of the Attack
    // plays, and the play-list tests rely on that order.
    PrintSource source()
    {
        PrintSource source;
        source.dataFolder = dir.path() + u'/';
        source.index = &parts.session.tables.plays;
        source.settings = &parts.session.data;
        source.category = QStringLiteral("Attack");
        source.play = QStringLiteral("Drive");
        source.list = {{QStringLiteral("Defence"), QStringLiteral("Zone")},
                       {QStringLiteral("Attack"), QStringLiteral("Drive")},
                       {QStringLiteral("Attack"), QStringLiteral("Wide")}};
        source.listTitle = QStringLiteral("Friday session");
        return source;
    }

    // Removing any earlier file keeps a test from reading a PDF left by another run. The page size
    // is set to A4 here, so tests that want another size must set it after this call.
    QString toPdf(QPrinter &printer, const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return path;
    }

    // Checks that the last text line of each 1-based page ends with that page's number; on page 3
    // it must end in "3". The page text is shown when the check fails.
    static void checkPageNumbers(const QString &pdf)
    {
        const int pages = Poppler::pages(pdf);
        QVERIFY(pages > 0);
        for (int page = 1; page <= pages; ++page)
            QVERIFY2(Poppler::lastLine(Poppler::pageText(pdf, page)).endsWith(QString::number(page)),
                     qPrintable(Poppler::pageText(pdf, page)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test in the class.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are not installed");
        // These sequence counts feed the image counts later: the Attack plays give 4 + 3.
        addPlay(QStringLiteral("Attack"), QStringLiteral("Drive"), 4);
        addPlay(QStringLiteral("Attack"), QStringLiteral("Wide"), 3);
        addPlay(QStringLiteral("Defence"), QStringLiteral("Zone"), 2);
        parts.openPlaybook(dir.path() + u'/');
        // All three fixtures must be in the play index before any test runs.
        QCOMPARE(parts.session.tables.plays.size(), 3);
    }

    void printsTheCategoryInEachLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("columns");
        QTest::newRow("rows") << QStringLiteral("RowsRadio") << 2;
        QTest::newRow("columns") << QStringLiteral("ColumnsRadio") << 3;
        QTest::newRow("newspaper") << QStringLiteral("NewspaperBox") << 2;
    }
    void printsTheCategoryInEachLayout()
    {
        QFETCH(QString, layout);
        QFETCH(int, columns);
        // From the other tests, the first flag selects the play-list window and the second says
        // whether a printer is present.
        PrintWindow window(source(), false, true, parts.help, parts.prompter);
        const QString pdf = toPdf(window.printer(), QStringLiteral("category.pdf"));
        // Category scope with the preview off makes OK print straight to the PDF.
        child<QRadioButton>(&window, "CategoryRadio")->setChecked(true);
        child<QCheckBox>(&window, "PreviewBox")->setChecked(false);
        child<QCheckBox>(&window, "ContentsBox")->setChecked(true);
        child<QAbstractButton>(&window, qPrintable(layout))->setChecked(true);
        child<QLineEdit>(&window, "ColumnsEdit")->setText(QString::number(columns));
        child<QLineEdit>(&window, "HeadingEdit")->setText(QStringLiteral("Summer camp"));
        window.show();
        click(&window, "OKButton");
        QVERIFY(!window.isVisible()); // printed, the window closes
        const int pages = Poppler::pages(pdf);
        QCOMPARE(pages, window.pagesPrinted());
        checkPageNumbers(pdf);
        const QString contents = Poppler::pageText(pdf, 1);
        QVERIFY(contents.contains(QStringLiteral("Summer camp")));
        // Each contents line ends in a page number. The multiline regex takes the trailing digits
        // after the play name; for "Wide   3", page 3 must then contain "Wide".
        for (const QString &play : {QStringLiteral("Drive"), QStringLiteral("Wide")}) {
            const QRegularExpressionMatch entry =
                QRegularExpression(play + QStringLiteral("\\s+(\\d+)\\s*$"), QRegularExpression::MultilineOption).match(contents);
            QVERIFY2(entry.hasMatch(), qPrintable(contents));
            QVERIFY(Poppler::pageText(pdf, entry.captured(1).toInt()).contains(play));
        }
        QVERIFY(!Poppler::words(pdf).isEmpty());
        // Seven images are one for each sequence of the two Attack plays; Zone is outside the
        // Attack category and adds none.
        QCOMPARE(Poppler::images(pdf).size(), 4 + 3);
        // The choices are kept.
        QVERIFY(parts.session.data.getparam(QStringLiteral("Prconten")).filled);
        QCOMPARE(parts.session.data.getparam(QStringLiteral("Headtext")).text, QStringLiteral("Summer camp"));
        // The Prcolpri flag is set for the columns and newspaper layouts and cleared for rows.
        QCOMPARE(parts.session.data.getparam(QStringLiteral("Prcolpri")).filled, layout != u"RowsRadio");
    }

    // Each row pairs the typed text with the text the field shows after editing ends. Zero and
    // fractions become 1, and a lone dot leaves 2.
    void columnField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("zero") << "0" << "1";
        QTest::newRow("fraction") << "0.5" << "1";
        QTest::newRow("not a number") << "." << "2";
        QTest::newRow("above the maximum") << "99" << "4";
    }
    void columnField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        PrintWindow window(source(), false, true, parts.help, parts.prompter);
        window.printer().setPageSize(QPageSize(QPageSize::Letter));
        auto *field = child<QLineEdit>(&window, "ColumnsEdit");
        window.show();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        // Typing into the column field is expected to select the columns layout by itself.
        QVERIFY(child<QRadioButton>(&window, "ColumnsRadio")->isChecked());
        // Emitting the signal directly runs the check without relying on a focus change in the
        // offscreen platform.
        Q_EMIT field->editingFinished();
        // The maximum depends on the Letter page set above. If maxColumns() is below 4, "99" must
        // come back as that maximum instead; with a maximum of 3 it shows "3".
        QCOMPARE(field->text(), window.maxColumns() < 4 && kept == u"4" ? QString::number(window.maxColumns()) : kept);
    }

    void storedColumnCountIsClamped()
    {
        // A stored count of 0 must be shown as 1 when the window opens.
        parts.session.data.setparam(QStringLiteral("Prcolpri"), QString(), true, 0);
        PrintWindow window(source(), false, true, parts.help, parts.prompter);
        QCOMPARE(child<QLineEdit>(&window, "ColumnsEdit")->text(), QStringLiteral("1"));
        // Puts Prcolpri back to unset with 2 so later tests start from that value.
        parts.session.data.setparam(QStringLiteral("Prcolpri"), QString(), false, 2);
    }

    // Without a printer there is the preview only, and nothing to print on.
    void previewWithoutPrinter()
    {
        PrintWindow window(source(), false, false, parts.help, parts.prompter);
        auto *preview = child<QCheckBox>(&window, "PreviewBox");
        QVERIFY(preview->isChecked());
        QVERIFY(!preview->isEnabled());
        QVERIFY(!child<QPushButton>(&window, "SetupButton")->isEnabled());
        // 612 by 792 points is 8.5 by 11 inches, which is US Letter, the page the window uses
        // without a printer.
        QCOMPARE(window.printer().pageLayout().fullRectPoints().size(), QSizeF(612, 792));
        window.show();
        bool printOffered = true;
        // Registered before the click, because the click only returns after the modal preview
        // closes.
        whenPreview([&](QDialog *dialog) {
            printOffered = false;
            // Looks through every toolbar of the preview for a visible action whose text mentions
            // printing.
            for (QToolBar *bar : dialog->findChildren<QToolBar *>()) {
                for (QAction *action : bar->actions()) {
                    if (action->isVisible() && action->text().contains(QStringLiteral("Print"), Qt::CaseInsensitive))
                        printOffered = true;
                }
            }
            dialog->reject();
        });
        click(&window, "OKButton");
        QVERIFY(!printOffered);
        QVERIFY(window.pagesPrinted() >= 1);
        QVERIFY(window.isVisible()); // the preview keeps the window open
    }

    void paperTooSmall()
    {
        PrintWindow window(source(), false, true, parts.help, parts.prompter);
        const QString pdf = toPdf(window.printer(), QStringLiteral("small.pdf"));
        // This replaces the A4 size set by toPdf with a 4 by 6 inch page.
        window.printer().setPageSize(QPageSize(QSizeF(4, 6), QPageSize::Inch));
        child<QCheckBox>(&window, "PreviewBox")->setChecked(false);
        parts.prompter.messages.clear();
        window.show();
        click(&window, "OKButton");
        // The prompter's message must match this string exactly, carriage return included.
        QCOMPARE(parts.prompter.messages, QStringList{QStringLiteral("Paper format to small.\rPlease change to another size")});
        // Passes if no file was written, if it has no pages, or if it is under 2000 bytes, that
        // is, if nothing real was printed.
        QVERIFY(!QFileInfo::exists(pdf) || Poppler::pages(pdf) == 0 || QFileInfo(pdf).size() < 2000);
    }

    void playListWindow()
    {
        // With Pqlstonl unset, the list-only box starts off and the heading is locked to the list
        // title. The test resets it again at the end.
        parts.session.data.setparam(QStringLiteral("Pqlstonl"), QString(), false, 0);
        PrintWindow window(source(), true, true, parts.help, parts.prompter);
        QCOMPARE(window.windowTitle(), QStringLiteral("Print Play List"));
        auto *heading = child<QLineEdit>(&window, "HeadingEdit");
        QCOMPARE(heading->text(), QStringLiteral("Friday session"));
        QVERIFY(!heading->isEnabled());
        QVERIFY(!child<QWidget>(&window, "ScopeGroup")->isVisibleTo(&window));
        // Turning list-only on unlocks the heading and disables every layout control checked
        // below.
        click(&window, "ListOnlyBox");
        QVERIFY(heading->isEnabled());
        for (const char *name : {"QualitySpin", "NoTextBox", "HideNameBox", "RowsRadio", "ColumnsRadio", "ColumnsEdit",
                                 "CategoryPageBox", "PlayPageBox", "NewspaperBox", "ContentsBox"})
            QVERIFY2(!child<QWidget>(&window, name)->isEnabled(), name);
        heading->setText(QStringLiteral("For the team"));
        child<QCheckBox>(&window, "HeaderBox")->setChecked(true);
        const QString pdf = toPdf(window.printer(), QStringLiteral("list.pdf"));
        child<QCheckBox>(&window, "PreviewBox")->setChecked(false);
        window.show();
        click(&window, "OKButton");
        const QString text = Poppler::pageText(pdf, 1);
        QVERIFY2(text.contains(QStringLiteral("For the team")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Friday session")));
        QVERIFY(!text.contains(QStringLiteral("Contents")));
        // Grouped by category as the list has them, without page numbers.
        QVERIFY(text.indexOf(QStringLiteral("Defence")) < text.indexOf(QStringLiteral("Attack")));
        QVERIFY(!QRegularExpression(QStringLiteral("Drive\\s+\\d")).match(text).hasMatch());
        checkPageNumbers(pdf);
        // The title comes back the next time, whatever was typed.
        PrintWindow again(source(), true, true, parts.help, parts.prompter);
        QCOMPARE(child<QLineEdit>(&again, "HeadingEdit")->text(), QStringLiteral("Friday session"));
        parts.session.data.setparam(QStringLiteral("Pqlstonl"), QString(), false, 0);
    }

    void playListInRowsStartsCategoriesOnNewPages()
    {
        // With list-only off, the layout and page-break boxes stay usable.
        parts.session.data.setparam(QStringLiteral("Pqlstonl"), QString(), false, 0);
        PrintWindow window(source(), true, true, parts.help, parts.prompter);
        const QString pdf = toPdf(window.printer(), QStringLiteral("listrows.pdf"));
        child<QCheckBox>(&window, "PreviewBox")->setChecked(false);
        child<QCheckBox>(&window, "ContentsBox")->setChecked(true);
        child<QCheckBox>(&window, "CategoryPageBox")->setChecked(true);
        child<QRadioButton>(&window, "RowsRadio")->setChecked(true);
        window.show();
        click(&window, "OKButton");
        const int pages = Poppler::pages(pdf);
        // Zone (Defence) on its own page, then Drive on a fresh page.
        int zone = 0, drive = 0;
        // The search starts at page 2 because page 1 holds the contents.
        for (int page = 2; page <= pages; ++page) {
            const QString text = Poppler::pageText(pdf, page);
            if (!zone && text.contains(QStringLiteral("Zone")))
                zone = page;
            if (!drive && text.contains(QStringLiteral("Drive")))
                drive = page;
        }
        QVERIFY(zone >= 2);
        QVERIFY(drive > zone);
        // If Drive's page also held Zone, the category page break did not happen.
        QVERIFY(!Poppler::pageText(pdf, drive).contains(QStringLiteral("Zone")));
        checkPageNumbers(pdf);
    }

    void helpTopics()
    {
        PrintWindow play(source(), false, true, parts.help, parts.prompter);
        PrintWindow list(source(), true, true, parts.help, parts.prompter);
        // Cleared after both windows are built, so only the two clicks add topics, in click order.
        parts.help.topics.clear();
        click(&play, "HelpButton");
        click(&list, "HelpButton");
        QCOMPARE(parts.help.topics, (QStringList{QStringLiteral("printnew"), QStringLiteral("printlist")}));
    }

    void olderWindowPrintsFixedLayouts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("pages");
        QTest::newRow("rows") << QStringLiteral("RowsRadio") << 2;       // 4 sequences, 3 a page
        QTest::newRow("columns") << QStringLiteral("ColumnsRadio") << 2; // 2 a page
        QTest::newRow("full page") << QStringLiteral("FullPageRadio") << 4;
    }
    void olderWindowPrintsFixedLayouts()
    {
        QFETCH(QString, layout);
        QFETCH(int, pages);
        // The older window takes a single flag and keeps its settings in getprintparams() rather
        // than in named parameters.
        OlderPrintWindow window(source(), true, parts.help, parts.prompter);
        const QString pdf = toPdf(window.printer(), QStringLiteral("older.pdf"));
        click(&window, qPrintable(layout));
        // Printing rather than previewing sends the output to the PDF.
        child<QRadioButton>(&window, "PrintRadio")->setChecked(true);
        child<QLineEdit>(&window, "HeaderEdit")->setText(QStringLiteral("Club"));
        window.show();
        click(&window, "OKButton");
        QCOMPARE(Poppler::pages(pdf), pages);
        QVERIFY(Poppler::pageText(pdf, 1).contains(QStringLiteral("Club")));
        // Only Drive's four sequences are printed, one image for each, whatever the layout.
        QCOMPARE(Poppler::images(pdf).size(), 4);
        QCOMPARE(parts.session.data.getprintparams().Rows, layout == u"RowsRadio");
        QCOMPARE(parts.session.data.getprintparams().Fullpage, layout == u"FullPageRadio");
    }

    // The font size is preset from both paper and layout: A4 rows gives 9, Letter rows 8, Letter
    // columns 10 and full page 8. The full-page size is also locked.
    void olderWindowPresetsFontSize()
    {
        OlderPrintWindow window(source(), true, parts.help, parts.prompter);
        window.show();
        auto *size = child<QSpinBox>(&window, "FontSizeSpin");
        click(&window, "A4Radio");
        click(&window, "RowsRadio");
        QCOMPARE(size->value(), 9);
        click(&window, "LetterRadio");
        QCOMPARE(size->value(), 8);
        click(&window, "ColumnsRadio");
        QCOMPARE(size->value(), 10);
        click(&window, "FullPageRadio");
        QCOMPARE(size->value(), 8);
        QVERIFY(!size->isEnabled());
        // Choosing preview disables the quality setting.
        click(&window, "PreviewRadio");
        QVERIFY(!child<QSpinBox>(&window, "QualitySpin")->isEnabled());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPrintWindow)
#include "tst_printwindow.moc"
