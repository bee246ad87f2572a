/*
 * Drives the main window over a three-play playbook that init writes to a fresh temporary folder
 * before each test. Attack holds Drive (four sequences, 2 and 3 animation-only, a bold RTF text on
 * sequence 1) and Center (two sequences); Defence holds Zone (one sequence). Program opens the
 * playbook as DesktopParts and shows a MainWindow with filled selectors. Tests reach widgets by
 * object name through find and use the mouse and keyboard on them. Prompter answers are queued
 * before any click that asks. cleanup destroys the program, and editsSurviveARestart rebuilds it
 * to read back what was saved.
 */
#include "desktopparts.h"
#include "browsercontroller.h"
#include "fakeenvironment.h"
#include "mainwindow.h"
#include "playfixture.h"
#include "recordinghelp.h"
#include "recordingprompter.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "store/playstore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

// RTF for Drive's first sequence. "fast" lies between \b and \b0, so the plain text is "Swim fast
// now" with only "fast" in bold.
const QString BoldText = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 Swim \\b fast\\b0  now\\par\r\n}");

// A playbook of three plays in two categories, written to disk.
void writePlaybook(const QString &data)
{
    // Writes one play to data/<category>/<name>.dat. texts maps a sequence number to its text. A
    // failing QVERIFY returns only from this lambda.
    const auto put = [&](const QString &category, const QString &name, int sequences,
                         QList<int> animationOnly, QMap<int, QString> texts) {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        play.animationOnly = animationOnly;
        play.texts = texts;
        QVERIFY(writeFile(data + QStringLiteral("data/") + category + u'/' + name + QStringLiteral(".dat"),
                          play.bytes()));
    };
    put(QStringLiteral("Attack"), QStringLiteral("Drive"), 4, {2, 3}, {{1, BoldText}});
    put(QStringLiteral("Attack"), QStringLiteral("Center"), 2, {}, {});
    put(QStringLiteral("Defence"), QStringLiteral("Zone"), 1, {}, {});
}

// Counts pixels whose grey value is below 128, to tell whether any text was painted into the grab.
int darkPixels(const QImage &picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    }
    return dark;
}

} // namespace

// The main window over a playbook on disk, driven with the mouse and the
// keyboard: the selectors, the counter and its arrows, the texts, adding
// and deleting sequences, copying the sketch, and edits that survive a
// restart.
class TestBrowserWindow : public QObject {
    Q_OBJECT

    struct Program : DesktopParts {
        std::unique_ptr<MainWindow> window;

        // The playbook is opened before the window is built on the session, and the selectors are
        // filled before the window is shown.
        explicit Program(const QString &folder)
        {
            openPlaybook(folder);
            window = std::make_unique<MainWindow>(session, help, browser);
            window->browserView().fillSelectors();
            window->show();
        }

        template <typename W>
        W *find(const char *name) const { return window->findChild<W *>(QLatin1String(name)); }
        QString counter() const { return find<QLineEdit>("Edit3")->text(); }
        QString overviewText() const { return find<QTextEdit>("RichEdit1")->toPlainText(); }
        // Casts the MainPage value to a tab index, so the enum order must match the tab order of
        // PageControl1.
        void showPage(MainPage page) { find<QTabWidget>("PageControl1")->setCurrentIndex(int(page)); }
        void arrow(const char *name)
        {
            QTest::mouseClick(find<QToolButton>(name), Qt::LeftButton);
        }
        // Chooses an entry of a selector as the user does, with the keyboard.
        void choose(const char *selector, const QString &entry)
        {
            auto *box = find<QComboBox>(selector);
            box->setFocus();
            const int target = box->findText(entry);
            QVERIFY(target >= 0);
            while (box->currentIndex() != target)
                QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        }
    };

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Program> program;

    // Ends in a slash because callers append paths straight onto it.
    QString folder() const { return dir->path() + u'/'; }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        // Written before Program is built, so openPlaybook finds the plays.
        writePlaybook(folder());
        program = std::make_unique<Program>(folder());
    }

    void cleanup() { program.reset(); }

    void browsesCategoriesPlaysAndSequences()
    {
        Program &p = *program;
        // The window opens on Attack and Center; Center's two sequences give "1 of 2".
        QCOMPARE(p.find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Attack"));
        QCOMPARE(p.find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Center"));
        QCOMPARE(p.counter(), QStringLiteral("1 of 2"));

        p.choose("ComboBox2", QStringLiteral("Drive"));
        QCOMPARE(p.session.loadedName, QStringLiteral("Drive"));
        // Drive has four sequences, but the overview counts only 1 and 4 because 2 and 3 are
        // animation-only.
        QCOMPARE(p.counter(), QStringLiteral("1 of 2"));
        QCOMPARE(p.overviewText(), QStringLiteral("Swim fast now"));
        auto *overview = p.find<QTextEdit>("RichEdit1");
        // Shown after another play's text, the text is painted too.
        QVERIFY(darkPixels(overview->viewport()->grab().toImage()) > 20);
        QTextCursor cursor = overview->document()->find(QStringLiteral("fast"));
        QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);

        p.showPage(MainPage::EditText);
        QCOMPARE(p.find<QTextEdit>("RichEdit2")->toPlainText(), QStringLiteral("Swim fast now"));
        // The bold action is available on the Edit Text page.
        QVERIFY(p.find<QAction>("BoldButton1")->isEnabled());
        p.showPage(MainPage::Overview);

        // The overview passes over the animation-only sequences 2 and 3.
        p.arrow("DownArrow");
        QCOMPARE(p.counter(), QStringLiteral("2 of 2"));
        QCOMPARE(p.overviewText(), QStringLiteral("Sequence 4"));
        p.arrow("DownArrow");
        // At the last counted sequence, Down has no effect.
        QCOMPARE(p.counter(), QStringLiteral("2 of 2"));

        // The drawing page counts every sequence and shows them all.
        p.showPage(MainPage::EditDrawing);
        // The position stays on sequence 4, but the drawing page counts all four sequences.
        QCOMPARE(p.counter(), QStringLiteral("4 of 4"));
        p.arrow("UpArrow");
        QCOMPARE(p.counter(), QStringLiteral("3 of 4"));
        // Sequence 3 is animation-only: its box is ticked and can be changed.
        QVERIFY(p.find<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(p.find<QCheckBox>("CheckBox1")->isEnabled());

        // Back on the overview, an animation-only sequence gives way.
        p.showPage(MainPage::Overview);
        // The overview moves to its first sequence and shows its bold text again.
        QCOMPARE(p.counter(), QStringLiteral("1 of 2"));
        QCOMPARE(p.overviewText(), QStringLiteral("Swim fast now"));

        p.choose("ComboBox1", QStringLiteral("Defence"));
        QCOMPARE(p.find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Zone"));
        QCOMPARE(p.counter(), QStringLiteral("1 of 1"));
        QCOMPARE(p.overviewText(), QStringLiteral("Sequence 1"));
        // Zone's only sequence is not animation-only, and the box is disabled there.
        QVERIFY(!p.find<QCheckBox>("CheckBox1")->isEnabled());
    }

    void copiesTheSketchAtBothSizes()
    {
        Program &p = *program;
        QApplication::clipboard()->clear();
        p.find<QAction>("CopyImage1")->trigger();
        // CopyImage1 copies at 289 × 361 and CopyImage21 at twice that size, 578 × 722.
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(289, 361));
        p.find<QAction>("CopyImage21")->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(578, 722));

        // With anti-aliasing asked for, the picture is smoothed and keeps
        // its size.
        p.session.data.addparam(QStringLiteral("Antiexp2"), {}, true, 2);
        p.find<QAction>("CopyImage1")->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(289, 361));
        QCOMPARE(p.session.data.getparam(QStringLiteral("Antiexp2")).number, 2);
    }

    // Browsing through the texts stores none of them again: the stored text
    // keeps what the editor cannot hold. An edited text is taken over once.
    void onlyEditedTextsAreTakenOver()
    {
        Program &p = *program;
        p.choose("ComboBox2", QStringLiteral("Drive"));
        // Reads a sequence's text straight from the session data, not from any widget.
        const auto stored = [&p](int sequence) {
            QString text;
            p.session.data.getseqtext(sequence, text);
            return text;
        };
        const QString first = stored(1);
        const QString second = stored(2);
        QVERIFY(first.startsWith(BoldText));
        // Each page is visited, moving down and back up, so every text is shown more than once.
        // The loop ends on Edit Text at sequence 1.
        for (MainPage page : {MainPage::EditText, MainPage::Overview, MainPage::EditDrawing, MainPage::EditText}) {
            p.showPage(page);
            p.arrow("DownArrow");
            p.arrow("UpArrow");
        }
        // Edit Text counts all four sequences, so the counter reads "1 of 4".
        QCOMPARE(p.counter(), QStringLiteral("1 of 4"));
        QCOMPARE(stored(1), first);
        QCOMPARE(stored(2), second);

        auto *editor = p.find<QTextEdit>("RichEdit2");
        editor->moveCursor(QTextCursor::End);
        // Appends " please" after "now" in the editor.
        QTest::keyClicks(editor, QStringLiteral(" please"));
        p.arrow("DownArrow");
        // Leaving the sequence is what stores the edited text, now ending "now please\par".
        QVERIFY2(stored(1).contains(QStringLiteral("now please\\par")), qPrintable(stored(1)));
        p.arrow("UpArrow");
        QCOMPARE(p.overviewText(), QStringLiteral("Swim fast now please"));
        // Only the edited sequence is rewritten; sequence 2 keeps its stored text.
        QCOMPARE(stored(2), second);
    }

    // Text edited on the Edit Text page, a sequence added and one deleted:
    // all of it is on disk after another play is chosen and read back by
    // a new run of the program.
    void editsSurviveARestart()
    {
        {
            Program &p = *program;
            p.showPage(MainPage::EditText);
            auto *editor = p.find<QTextEdit>("RichEdit2");
            // Center's first sequence carries the text "Sequence 1".
            QCOMPARE(editor->toPlainText(), QStringLiteral("Sequence 1"));
            editor->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor, QStringLiteral(" and go"));
            // Typing alone marks the play as modified.
            QVERIFY(p.session.PlayModified);

            // BitBtn5 inserts an empty sequence after the current one: the counter goes from "1 of
            // 2" to "2 of 3" and the editor is cleared.
            QTest::mouseClick(p.find<QPushButton>("BitBtn5"), Qt::LeftButton);
            QCOMPARE(p.counter(), QStringLiteral("2 of 3"));
            QCOMPARE(editor->toPlainText(), QString());
            QTest::keyClicks(editor, QStringLiteral("New one"));

            // The old second sequence is now the third; delete it.
            p.arrow("DownArrow");
            QCOMPARE(editor->toPlainText(), QStringLiteral("Sequence 2"));
            // The delete asks for confirmation, and the queued Ok lets it go ahead.
            p.prompter.answers = {Prompter::Ok};
            QTest::mouseClick(p.find<QPushButton>("BitBtn6"), Qt::LeftButton);
            QCOMPARE(p.prompter.messages.last(), QStringLiteral("Delete Sequence\n\nNo restore possible, continue ?"));
            // Deleting the third sequence leaves two, and the position moves back to the new one.
            QCOMPARE(p.counter(), QStringLiteral("2 of 2"));
            QCOMPARE(editor->toPlainText(), QStringLiteral("New one"));

            // Choosing another play writes Center to disk, which clears the modified flag.
            p.choose("ComboBox2", QStringLiteral("Drive"));
            QVERIFY(!p.session.PlayModified);
        }
        // The old window and parts are destroyed before the new run reads the folder, so only what
        // is on disk carries over.
        program.reset();
        program = std::make_unique<Program>(folder());
        Program &again = *program;
        // The new run opens on Center again, with both edits and the inserted sequence read back.
        QCOMPARE(again.session.loadedName, QStringLiteral("Center"));
        QCOMPARE(again.counter(), QStringLiteral("1 of 2"));
        QCOMPARE(again.overviewText(), QStringLiteral("Sequence 1 and go"));
        again.arrow("DownArrow");
        QCOMPARE(again.overviewText(), QStringLiteral("New one"));
    }

    void deletingTheOnlySequenceAsksToDeleteThePlay()
    {
        Program &p = *program;
        p.choose("ComboBox1", QStringLiteral("Defence"));
        p.showPage(MainPage::EditDrawing);
        p.prompter.answers = {Prompter::Ok};
        // With Zone's only sequence on the drawing page, BitBtn4 asks to delete the whole play.
        // After Ok the file is gone, Defence no longer appears, and Attack is selected.
        QTest::mouseClick(p.find<QPushButton>("BitBtn4"), Qt::LeftButton);
        QCOMPARE(p.prompter.messages.last(), QStringLiteral("Delete Play\n\nNo restore possible, continue ?"));
        QCOMPARE(p.find<QComboBox>("ComboBox1")->count(), 1);
        QCOMPARE(p.find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Attack"));
        QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("data/Defence/Zone.dat")));
    }

    // File > Delete Play asks, and on OK deletes the play shown and shows
    // the next one of the index.
    void fileMenuDeletesThePlay()
    {
        Program &p = *program;
        QAction *deletePlay = p.find<QAction>("DeletePlay1");
        // The menu is never opened, so aboutToShow is emitted by hand to update its actions first.
        Q_EMIT p.find<QMenu>("File1")->aboutToShow();
        QVERIFY(deletePlay->isEnabled());

        // After Cancel the prompt has still been shown, but the file and the selection stay.
        p.prompter.answers = {Prompter::Cancel};
        deletePlay->trigger();
        QCOMPARE(p.prompter.messages.last(), QStringLiteral("Delete Play\n\nNo restore possible, continue ?"));
        QVERIFY(QFileInfo::exists(folder() + QStringLiteral("data/Attack/Center.dat")));
        QCOMPARE(p.find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Center"));

        p.prompter.answers = {Prompter::Ok};
        deletePlay->trigger();
        QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("data/Attack/Center.dat")));
        // Deleting Center leaves Drive as Attack's only play, and it is loaded and shown.
        QCOMPARE(p.find<QComboBox>("ComboBox2")->count(), 1);
        QCOMPARE(p.find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Drive"));
        QCOMPARE(p.session.loadedName, QStringLiteral("Drive"));
        QCOMPARE(p.overviewText(), QStringLiteral("Swim fast now"));
    }
};

QTEST_MAIN(TestBrowserWindow)
#include "tst_browserwindow.moc"
