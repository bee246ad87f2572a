/*
 * Qt Test cases that drive the play exchange windows through their widgets: the name conflict
 * dialog, the plug-in chooser, the text editor tools, and the main window's Open, Save and image
 * export commands. Book gives a session whose data already holds Attack/One and Attack/Two, so
 * conflict windows have a name to clash with. Desk builds a full main window over a temporary
 * playbook folder. Its add must run before start, which fills the store's dataset and the
 * selectors. whenModal queues a handler that answers the window a blocking call opens, and it must
 * be set up before that call.
 */
#include "desktopparts.h"
#include "scripteddialogs.h"
#include "browsercontroller.h"
#include "conflictdialog.h"
#include "exchangecontroller.h"
#include "fakeenvironment.h"
#include "mainwindow.h"
#include "playfixture.h"
#include "plugindialog.h"
#include "recordinghelp.h"
#include "recordingprompter.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "store/exchange.h"
#include "store/playstore.h"
#include "texteditortools.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <functional>

// Registers the answer enum as a Qt metatype, which QTest::addColumn and QFETCH need to carry it
// as a data column.
Q_DECLARE_METATYPE(RestoreConflict::Answer)

namespace {

using Answer = RestoreConflict::Answer;

// Members are built in declaration order, so env and prompter exist before session takes them by
// reference; the constructor registers the two plays the conflict tests collide with.
struct Book {
    FakeEnvironment env;
    RecordingPrompter prompter;
    Session session{env, prompter};
    RecordingHelp help;
    Book()
    {
        session.data.setplayinfo("Attack", "One", {});
        session.data.setplayinfo("Attack", "Two", {});
    }
};

// Runs work once the modal window it opens is up; the window is handed to
// act, which must close it.
void whenModal(const std::function<void(QWidget *)> &act)
{
    // A zero timeout fires only once the event loop runs, which here is the loop of the modal
    // window just opened, so the call that opened it can block until act closes it; a failed
    // QVERIFY returns from the lambda before act runs.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        act(modal);
    });
}

// The main window over a playbook of its own, with File > Open and Save
// going through scripted file dialogs.
struct Desk : DesktopParts {
    // The folder lives as long as the Desk and is removed with it; window, dialogs and exchange
    // below take references to members declared above them, so the declaration order must stay.
    QTemporaryDir dir;
    MainWindow window{session, help, browser};
    ScriptedDialogs dialogs;
    ExchangeController exchange{session, store, browser, help, window, &dialogs};

    Desk()
    {
        // The data folder is kept with a trailing separator; add writes its play files under the
        // "data" subfolder of this directory.
        session.folders.data = dir.path() + u'/';
        session.startupDone = true;
    }
    // Writes one play file at data/<category>/<name>.dat with the given number of sequences; call
    // before start, since start reads the dataset; a failed QVERIFY only leaves this helper.
    void add(const QString &category, const QString &name, int sequences = 1)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        play.sequences = sequences;
        QVERIFY(writeFile(dir.path() + "/data/" + category + u'/' + name + ".dat", play.bytes()));
    }
    void start()
    {
        store.FillPlayDataset();
        window.browserView().fillSelectors();
        window.show();
    }
    // Reads the two selector combo boxes and joins them as "category/name", for example
    // "Attack/Seven".
    QString shown() const
    {
        return window.findChild<QComboBox *>("ComboBox1")->currentText() + u'/'
            + window.findChild<QComboBox *>("ComboBox2")->currentText();
    }
    // The scripted dialog answers with the single path set here; the tests pass an empty path to
    // stand for a cancelled dialog.
    void open(const QString &path)
    {
        dialogs.paths = {path};
        exchange.open();
    }
};

// Prefixes the fixture folder to a relative name; fixturePath("plays/") keeps its trailing slash
// and is what the Openinit setting is compared with.
QString fixturePath(const QString &name)
{
    return QStringLiteral(QUORVANE_FIXTURES "/") + name;
}

} // namespace

// Each private slot runs as one test; a slot with a matching _data slot runs once per row it adds.
class TestExchangeWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conflictButtons_data();
    void conflictButtons();
    void conflictWindowClosedIsCancel();
    void conflictOkWithName();
    void conflictWithoutNewName();
    void conflictWindowIsModal();
    void pluginWindowCancelPutsSettingBack();
    void pluginWindowOk();
    void pluginPreviewStepsThroughCourts();
    void textFileIntoEditor();
    void openAndSaveOffTheListPage();
    void openImportsAndShowsThePlay();
    void openSettlesConflictsInTheWindow();
    void openOtherFilesByPage();
    void openBackupRestoresIt();
    void saveWritesThePlayShown();
    void imageExport_data();
    void imageExport();
};

// Each row pairs a button's object name with the answer pressing it must produce.
void TestExchangeWindows::conflictButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Cancel") << "CancelButton" << Answer::Cancel;
    QTest::newRow("Skip") << "SkipButton" << Answer::Skip;
    QTest::newRow("Skip all") << "SkipAllButton" << Answer::SkipAll;
    QTest::newRow("Replace") << "ReplaceButton" << Answer::Replace;
    QTest::newRow("Replace all") << "ReplaceAllButton" << Answer::ReplaceAll;
}

// Each button must close the dialog, leave the proposed name at the original "One" and raise no
// prompt.
void TestExchangeWindows::conflictButtons()
{
    QFETCH(QString, button);
    QFETCH(Answer, answer);
    Book book;
    ConflictWindowModel model(book.session.data, book.prompter, "Attack", "One", true);
    ConflictDialog dialog(model, book.help);
    dialog.show();
    auto *pressed = dialog.findChild<QPushButton *>(button);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result().answer, answer);
    QCOMPARE(dialog.result().name, QString("One"));
    QVERIFY(book.prompter.messages.isEmpty());
}

// Closing the window and pressing Escape both count as Cancel; the second dialog reuses the same
// model, so one model can back several dialogs.
void TestExchangeWindows::conflictWindowClosedIsCancel()
{
    Book book;
    ConflictWindowModel model(book.session.data, book.prompter, "Attack", "One", true);
    ConflictDialog dialog(model, book.help);
    dialog.show();
    QVERIFY(dialog.close());
    QCOMPARE(dialog.result().answer, Answer::Cancel);

    ConflictDialog escaped(model, book.help);
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QCOMPARE(escaped.result().answer, Answer::Cancel);
}

// With the last constructor argument true the window asks for a new name in a field capped at 30
// characters.
void TestExchangeWindows::conflictOkWithName()
{
    Book book;
    ConflictWindowModel model(book.session.data, book.prompter, "Attack", "One", true);
    ConflictDialog dialog(model, book.help);
    dialog.show();
    auto *field = dialog.findChild<QLineEdit *>("NewName");
    QVERIFY(field && field->isVisible());
    QCOMPARE(field->text(), QString("One"));
    QCOMPARE(field->maxLength(), 30);
    QCOMPARE(dialog.windowTitle(), QString("Please enter a new play name"));
    QVERIFY(dialog.findChild<QLabel *>("Message")->text().contains(
        "The play: \"One\" in category: \"Attack\" is already part of your playbook."));
    // A name of spaces only counts as empty: one prompt appears, and the result still says NewKey
    // with the unchanged name "One".
    field->setText("  ");
    QTest::mouseClick(dialog.findChild<QPushButton *>("OkButton"), Qt::LeftButton);
    QCOMPARE(book.prompter.messages, QStringList("Please fill in a new Playname"));
    QCOMPARE(dialog.result().answer, Answer::NewKey);
    QCOMPARE(dialog.result().name, QString("One"));

    ConflictDialog again(model, book.help);
    again.show();
    // Worked case: "high PRESS." comes back as "High press", first letter upper case, the rest
    // lower case and the trailing period dropped.
    again.findChild<QLineEdit *>("NewName")->setText("high PRESS.");
    QTest::mouseClick(again.findChild<QPushButton *>("OkButton"), Qt::LeftButton);
    QCOMPARE(again.result().answer, Answer::NewKey);
    QCOMPARE(again.result().name, QString("High press"));

    QTest::mouseClick(again.findChild<QPushButton *>("HelpButton"), Qt::LeftButton);
    QCOMPARE(book.help.topics, QStringList("newplayname"));
}

// With false the name field is hidden, there is no Ok button and the title changes; the dialog is
// activated before F1 is sent so the key reaches it.
void TestExchangeWindows::conflictWithoutNewName()
{
    Book book;
    ConflictWindowModel model(book.session.data, book.prompter, "Attack", "One", false);
    ConflictDialog dialog(model, book.help);
    dialog.show();
    QVERIFY(!dialog.findChild<QPushButton *>("OkButton"));
    QVERIFY(!dialog.findChild<QLineEdit *>("NewName")->isVisible());
    QCOMPARE(dialog.windowTitle(), QString("Skip replace play"));
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(book.help.topics, QStringList("skipreplaceplaywindow"));
}

// The import asks through the host, which shows the window modally.
void TestExchangeWindows::conflictWindowIsModal()
{
    Book book;
    QWidget parent;
    parent.show();
    ConflictWindowHost host(book.session.data, book.prompter, book.help, &parent);
    QStringList existing;
    // The handler runs inside the modal loop of resolveConflict, gathers every label text of the
    // window and ends it with Replace all.
    whenModal([&](QWidget *modal) {
        existing.clear();
        const auto *list = modal->findChild<QWidget *>("ExistingPlays");
        QVERIFY(list);
        for (QLabel *label : modal->findChildren<QLabel *>())
            existing << label->text();
        QTest::mouseClick(modal->findChild<QPushButton *>("ReplaceAllButton"), Qt::LeftButton);
    });
    const RestoreConflict answer = host.resolveConflict("Attack", "One");
    QCOMPARE(answer.answer, Answer::ReplaceAll);
    QVERIFY(existing.contains("Existing Plays"));
    // Once the answer is returned no modal window may be left open.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestExchangeWindows::pluginWindowCancelPutsSettingBack()
{
    // The setting "Sea", off, number 1 must preselect the entry "Sea - 1" with Active No checked.
    QTemporaryDir program;
    Book book;
    book.session.folders.program = program.path() + u'/';
    const QDir folder(program.path());
    // Each plug-in gets a .plg file whose second line names it and whose third line is shown as
    // its description, plus a folder of the same name.
    for (const char *name : {"Lake2", "Sea1"}) {
        QVERIFY(writeFile(folder.filePath(QString(name) + ".plg"),
                          "x\r\n" + QByteArray(name) + "\r\nAbout " + QByteArray(name) + "\r\n"));
        QVERIFY(folder.mkdir(name));
    }
    book.session.data.setparam("Plugin", "Sea", false, 1);

    // Cancel, closing the window and Escape are each tried, and each must put the setting back as
    // it was before the dialog opened.
    for (const auto &leave : std::initializer_list<std::function<void(PluginDialog &)>>{
             [](PluginDialog &d) { QTest::mouseClick(d.findChild<QPushButton *>("CancelButton"), Qt::LeftButton); },
             [](PluginDialog &d) { d.close(); },
             [](PluginDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }}) {
        PluginDialog dialog(book.session, book.help);
        dialog.show();
        auto *entries = dialog.findChild<QComboBox *>("Plugins");
        QCOMPARE(entries->count(), 2);
        QCOMPARE(entries->currentText(), QString("Sea - 1"));
        QVERIFY(dialog.findChild<QRadioButton *>("ActiveNo")->isChecked());
        QCOMPARE(dialog.findChild<QPlainTextEdit *>("Description")->toPlainText(), QString("About Sea1"));
        // While open the courts are drawn with the entry chosen.
        QCOMPARE(book.session.data.getplugin().name, QString("Sea"));
        // setCurrentIndex alone does not emit activated, which Qt sends only for user picks, so
        // the signal is emitted by hand to mimic one.
        entries->setCurrentIndex(0);
        Q_EMIT entries->activated(0);
        QCOMPARE(dialog.findChild<QPlainTextEdit *>("Description")->toPlainText(), QString("About Lake2"));
        // While the dialog is open the session already reports the chosen plug-in, Lake with
        // number 2.
        QCOMPARE(book.session.data.getplugin().number, 2);
        leave(dialog);
        QVERIFY(!dialog.isVisible());
        // After leaving, the stored setting is again Sea, off, number 1.
        const ParamValue value = book.session.data.getparam("Plugin");
        QCOMPARE(value.text, QString("Sea"));
        QCOMPARE(value.filled, false);
        QCOMPARE(value.number, 1);
    }
}

void TestExchangeWindows::pluginWindowOk()
{
    // F1 opens the "plugin" help topic; choosing Active Yes and pressing Ok stores Lake with
    // number 2, and the court preview is 161 by 201 pixels.
    QTemporaryDir program;
    Book book;
    book.session.folders.program = program.path() + u'/';
    QVERIFY(writeFile(program.filePath("Lake2.plg"), "x\r\nLake2\r\nA lake\r\n"));
    QVERIFY(QDir(program.path()).mkdir("Lake2"));
    PluginDialog dialog(book.session, book.help);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(book.help.topics, QStringList("plugin"));
    QTest::mouseClick(dialog.findChild<QRadioButton *>("ActiveYes"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton *>("OkButton"), Qt::LeftButton);
    QCOMPARE(book.session.data.getplugin().name, QString("Lake"));
    QCOMPARE(book.session.data.getplugin().number, 2);
    QCOMPARE(dialog.findChild<QLabel *>("CourtPreview")->size(), QSize(161, 201));
}

// The preview draws the courts with the plug-in chosen, even when it is
// switched off in the setting.
void TestExchangeWindows::pluginPreviewStepsThroughCourts()
{
    QTemporaryDir program;
    Book book;
    book.session.folders.program = program.path() + u'/';
    QVERIFY(writeFile(program.filePath("Lake2.plg"), "x\r\nLake2\r\nA lake\r\n"));
    QVERIFY(QDir(program.path()).mkdir("Lake2"));
    // A plain red 289 by 361 bitmap serves as the plug-in's picture for the first court, so the
    // preview's middle pixel shows whether that court is drawn.
    QImage red(289, 361, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(program.filePath("Lake2/Lake2-00-1.bmp")));
    book.session.data.setparam("Plugin", "Lake", false, 2);
    // Three court entries with numbers 0, 2 and 5; the red picture belongs to the first.
    book.session.tables.graphics = {{0, "Court", {}}, {2, "Court", {}}, {5, "court", {}}};

    PluginDialog dialog(book.session, book.help);
    dialog.show();
    auto *preview = dialog.findChild<QLabel *>("CourtPreview");
    // A preview without a picture gives an invalid colour, so the comparisons fail instead of
    // reading pixels from a null image.
    const auto middle = [&] {
        const QImage shown = preview->pixmap().toImage();
        return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    QCOMPARE(middle(), QColor(Qt::red));
    QTest::mouseClick(dialog.findChild<QPushButton *>("NextCourt"), Qt::LeftButton);
    QVERIFY(middle().isValid());
    QVERIFY(middle() != QColor(Qt::red));
    QTest::mouseClick(dialog.findChild<QPushButton *>("LastCourt"), Qt::LeftButton);
    // After Last, Next must not wrap back to the red first court; after First, Prior must stay on
    // it.
    QTest::mouseClick(dialog.findChild<QPushButton *>("NextCourt"), Qt::LeftButton);
    QVERIFY(middle() != QColor(Qt::red));
    QTest::mouseClick(dialog.findChild<QPushButton *>("FirstCourt"), Qt::LeftButton);
    QCOMPARE(middle(), QColor(Qt::red));
    QTest::mouseClick(dialog.findChild<QPushButton *>("PriorCourt"), Qt::LeftButton);
    QCOMPARE(middle(), QColor(Qt::red));
    // Rejecting leaves no plug-in in effect, because the stored setting is switched off.
    dialog.reject();
    QVERIFY(book.session.data.getplugin().name.isEmpty());
}

void TestExchangeWindows::textFileIntoEditor()
{
    // The tools work on a bare editor, overview and toolbar; changed is counted to check one
    // insert emits it once.
    QWidget window;
    auto *toolBar = new QToolBar(&window);
    auto *editor = new QTextEdit(&window);
    auto *overview = new QTextEdit(&window);
    TextEditorTools tools(editor, overview, toolBar, &window);
    int changes = 0;
    connect(&tools, &TextEditorTools::changed, &window, [&] { ++changes; });
    tools.load("first");
    // Loading text resets the modified flag, so only the insert below counts as a change.
    QVERIFY(!tools.isModified());

    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.txt"), "a\r\nb\r\n"));
    // Worked case: "first" plus a file holding "a\r\nb\r\n" becomes "first\na\nb", with the line
    // ends converted and the last one dropped.
    tools.insertFile(OtherFile::read(dir.filePath("a.txt")));
    QCOMPARE(editor->toPlainText(), QString("first\na\nb"));
    QVERIFY(tools.isModified());
    QCOMPARE(changes, 1);

    QVERIFY(writeFile(dir.filePath("b.rtf"), "{\\rtf1\\ansi {\\b bold} text\\par\r\n}\r\n"));
    // A rich text file is shown by its plain text, "bold text", and takeOver hands the content
    // back as RTF.
    tools.insertFile(OtherFile::read(dir.filePath("b.rtf")));
    QCOMPARE(editor->toPlainText().trimmed(), QString("bold text"));
    QVERIFY(tools.takeOver().startsWith("{\\rtf"));
}

// With their commands the two items work on plays; on the Play List page
// they stand for the list commands: Open is always there, Save only with a
// list to save.
void TestExchangeWindows::openAndSaveOffTheListPage()
{
    // Built by hand rather than through Desk, since no play files are needed; Open and Save get
    // stub commands so the actions can be checked.
    FakeEnvironment env;
    RecordingPrompter prompter;
    Session session{env, prompter};
    RecordingHelp help;
    FixedClock clock;
    PlayStore store{session, clock};
    PlayBrowser browser{session, store};
    MainWindow window{session, help, browser};
    int opened = 0;
    window.setCommand("Open1", [&] { ++opened; });
    window.setCommand("Save1", [] {});
    auto *open = window.findChild<QAction *>("Open1");
    auto *save = window.findChild<QAction *>("Save1");
    QVERIFY(open->isEnabled());
    open->trigger();
    QCOMPARE(opened, 1);
    // On the Play List page Save stays disabled while the list is empty.
    window.showPage(MainPage::PlayList);
    QVERIFY(open->isEnabled());
    QVERIFY(!save->isEnabled());
    session.playList.AddToGrid("Attack", "One");
    // The page is left and shown again so the action states are worked out anew after the list got
    // an entry.
    window.showPage(MainPage::Overview);
    window.showPage(MainPage::PlayList);
    QVERIFY(save->isEnabled());
    window.showPage(MainPage::EditText);
    QVERIFY(open->isEnabled());
    QVERIFY(save->isEnabled());
}

void TestExchangeWindows::openImportsAndShowsThePlay()
{
    // Importing a .qvb file asks the dialog once with the filter shown, raises no prompt, writes
    // the play into the data folder, selects it and keeps the file's folder in Openinit.
    Desk desk;
    desk.add("Defence", "Press", 2);
    desk.start();
    QCOMPARE(desk.shown(), QString("Defence/Press"));
    desk.open(fixturePath("plays/record_v07.qvb"));
    QCOMPARE(desk.dialogs.requests.size(), 1);
    QCOMPARE(desk.dialogs.requests.first().filter,
             QString("Quorvane (*.qvb)|*.qvb|Quorvane Backup (*.bak)|*.bak|Any File (*.*)|*.*"));
    QVERIFY(desk.prompter.messages.isEmpty());
    QCOMPARE(desk.shown(), QString("Attack/Seven"));
    QCOMPARE(desk.session.loadedName, QString("Seven"));
    QCOMPARE(desk.session.data.getparam("Openinit").text, fixturePath("plays/"));
    QVERIFY(QFileInfo::exists(desk.dir.path() + "/data/Attack/Seven.dat"));

    // Cancelled: nothing happens.
    desk.open(QString());
    // The cancelled dialog was opened in the folder remembered in Openinit.
    QCOMPARE(desk.shown(), QString("Attack/Seven"));
    QCOMPARE(desk.dialogs.requests.last().folder, fixturePath("plays/"));
}

void TestExchangeWindows::openSettlesConflictsInTheWindow()
{
    // The imported play collides with the existing Attack/Seven, so each open is answered through
    // whenModal.
    Desk desk;
    desk.add("Attack", "Seven", 1);
    desk.add("Defence", "Press", 1);
    desk.start();
    const QByteArray before = readFile(desk.dir.path() + "/data/Attack/Seven.dat");
    whenModal([](QWidget *modal) { QTest::mouseClick(modal->findChild<QPushButton *>("SkipButton"), Qt::LeftButton); });
    desk.open(fixturePath("plays/record_v07.qvb"));
    // Skip must leave the existing file byte for byte as before.
    QCOMPARE(readFile(desk.dir.path() + "/data/Attack/Seven.dat"), before);
    QCOMPARE(desk.shown(), QString("Attack/Seven"));

    whenModal([](QWidget *modal) {
        modal->findChild<QLineEdit *>("NewName")->setText("seven again");
        QTest::mouseClick(modal->findChild<QPushButton *>("OkButton"), Qt::LeftButton);
    });
    // A new name typed as "seven again" is stored as "Seven again", and the original play is still
    // untouched.
    desk.open(fixturePath("plays/record_v07.qvb"));
    QCOMPARE(desk.shown(), QString("Attack/Seven again"));
    QCOMPARE(readFile(desk.dir.path() + "/data/Attack/Seven.dat"), before);
}

void TestExchangeWindows::openOtherFilesByPage()
{
    // On the default page a text file is refused with a prompt that quotes its first line, "Swim
    // fast".
    Desk desk;
    desk.add("Attack", "One", 1);
    desk.start();
    QTemporaryDir files;
    const QString notes = files.filePath("notes.txt");
    QVERIFY(writeFile(notes, "Swim fast\r\nthen pass\r\n"));
    desk.open(notes);
    QCOMPARE(desk.prompter.messages, QStringList("Importfile Swim fast is not supported"));
    QCOMPARE(desk.shown(), QString("Attack/One"));

    // On the Text page the filter also offers .txt and .rtf, and the file's lines are appended to
    // the editor without a further prompt.
    desk.window.showPage(MainPage::EditText);
    desk.open(notes);
    QCOMPARE(desk.dialogs.requests.last().filter,
             QString("Quorvane (*.qvb)|*.qvb|Quorvane Backup (*.bak)|*.bak|Text Files (*.txt)|*.txt|"
                     "Rich Text Format (*.rtf)|*.rtf|Any File (*.*)|*.*"));
    auto *editor = desk.window.findChild<QTextEdit *>("RichEdit2");
    QVERIFY(editor->toPlainText().endsWith("Swim fast\nthen pass"));
    QCOMPARE(desk.prompter.messages.size(), 1);
    // Taken over into the sequence when the page is left.
    desk.window.showPage(MainPage::Overview);
    QString text;
    desk.session.data.getseqtext(1, text);
    QVERIFY(text.contains("then pass"));
    QVERIFY(desk.session.PlayModified);
}

void TestExchangeWindows::openBackupRestoresIt()
{
    // A backup opened from the Drawing page switches to the Overview; Skip keeps Attack/Press as
    // it was and the restore ends showing Drills/Sprint.
    Desk desk;
    desk.add("Attack", "Press", 1);
    desk.add("Zone", "Last", 1);
    desk.start();
    desk.window.showPage(MainPage::EditDrawing);
    const QByteArray before = readFile(desk.dir.path() + "/data/Attack/Press.dat");
    whenModal([](QWidget *modal) { QTest::mouseClick(modal->findChild<QPushButton *>("SkipButton"), Qt::LeftButton); });
    desk.open(fixturePath("backups/two-plays-v07.bak"));
    QCOMPARE(desk.window.currentPage(), MainPage::Overview);
    QCOMPARE(readFile(desk.dir.path() + "/data/Attack/Press.dat"), before);
    QCOMPARE(desk.shown(), QString("Drills/Sprint"));
    QVERIFY(desk.prompter.messages.isEmpty());
}

void TestExchangeWindows::saveWritesThePlayShown()
{
    // Saving proposes the play name "One" and writes a header with its name and its 3 sequences in
    // CRLF lines; the folder chosen goes into Saveinit.
    Desk desk;
    desk.add("Attack", "One", 3);
    desk.start();
    QTemporaryDir out;
    desk.dialogs.paths = {out.filePath("One.qvb")};
    desk.exchange.save();
    QCOMPARE(desk.dialogs.requests.first().fileName, QString("One"));
    QVERIFY(readFile(out.filePath("One.qvb")).contains("Playname = One\r\nNr_seq   = 3\r\n"));
    QCOMPARE(desk.session.data.getparam("Saveinit").text, out.path() + u'/');
}

// The 200% command doubles both sides, 289 by 361 to 578 by 722; a name without extension is
// written with ".bmp" added; format is what QImageReader detects in the file.
void TestExchangeWindows::imageExport_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("image") << false << QStringLiteral("sketch.png") << QStringLiteral("sketch.png")
                           << QSize(289, 361) << QByteArray("png");
    QTest::newRow("image 200 %") << true << QStringLiteral("big.jpg") << QStringLiteral("big.jpg")
                                 << QSize(578, 722) << QByteArray("jpeg");
    QTest::newRow("no extension: a bitmap") << false << QStringLiteral("plain") << QStringLiteral("plain.bmp")
                                            << QSize(289, 361) << QByteArray("bmp");
}

// File > Export > Image... and Image 200%...: enabled, the save dialog with
// the play name and sequence proposed, the file in the format chosen, and
// its folder kept in "Imginit".
void TestExchangeWindows::imageExport()
{
    QFETCH(bool, large);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    Desk desk;
    desk.add("Attack", "One", 3);
    desk.start();
    // The command is bound here, so triggering the action calls exportImage; selecting sequence 2
    // makes the proposed name "One2", the play name followed by the sequence number.
    desk.window.setCommand(large ? "ExportImage2001" : "ExportImage1", [&] { desk.exchange.exportImage(large); });
    QVERIFY(desk.browser.sequencebox(2));
    QTemporaryDir out;
    desk.dialogs.paths = {out.filePath(name)};
    auto *item = desk.window.findChild<QAction *>(large ? "ExportImage2001" : "ExportImage1");
    QVERIFY(item && item->isEnabled());
    item->trigger();
    QCOMPARE(desk.dialogs.requests.size(), 1);
    QCOMPARE(desk.dialogs.requests.first().fileName, QString("One2"));
    // The default extension is bmp in every row, whatever name the dialog returns.
    QCOMPARE(desk.dialogs.requests.first().defaultExtension, QString("bmp"));
    QCOMPARE(desk.dialogs.requests.first().title, large ? QString("Export image 200%") : QString("Export image"));
    QImageReader reader(out.filePath(written));
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.read().size(), size);
    QCOMPARE(desk.session.data.getparam("Imginit").text, out.path() + u'/');
}

// QTEST_MAIN builds a QApplication, which the widgets need; the moc include is required because
// the test class with Q_OBJECT sits in this .cpp file.
QTEST_MAIN(TestExchangeWindows)
#include "tst_exchangewindows.moc"
