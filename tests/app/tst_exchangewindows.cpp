#include "conflictdialog.h"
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

Q_DECLARE_METATYPE(RestoreConflict::Answer)

namespace {

using Answer = RestoreConflict::Answer;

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
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        act(modal);
    });
}

} // namespace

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
    void textFileIntoEditor();
    void openAndSaveOffTheListPage();
};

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
    field->setText("  ");
    QTest::mouseClick(dialog.findChild<QPushButton *>("OkButton"), Qt::LeftButton);
    QCOMPARE(book.prompter.messages, QStringList("Please fill in a new Playname"));
    QCOMPARE(dialog.result().answer, Answer::NewKey);
    QCOMPARE(dialog.result().name, QString("One"));

    ConflictDialog again(model, book.help);
    again.show();
    again.findChild<QLineEdit *>("NewName")->setText("high PRESS.");
    QTest::mouseClick(again.findChild<QPushButton *>("OkButton"), Qt::LeftButton);
    QCOMPARE(again.result().answer, Answer::NewKey);
    QCOMPARE(again.result().name, QString("High press"));

    QTest::mouseClick(again.findChild<QPushButton *>("HelpButton"), Qt::LeftButton);
    QCOMPARE(book.help.topics, QStringList("newplayname"));
}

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
    QVERIFY(!QApplication::activeModalWidget());
}

void TestExchangeWindows::pluginWindowCancelPutsSettingBack()
{
    QTemporaryDir program;
    Book book;
    book.session.folders.program = program.path() + u'/';
    const QDir folder(program.path());
    for (const char *name : {"Lake2", "Sea1"}) {
        QVERIFY(writeFile(folder.filePath(QString(name) + ".plg"),
                          "x\r\n" + QByteArray(name) + "\r\nAbout " + QByteArray(name) + "\r\n"));
        QVERIFY(folder.mkdir(name));
    }
    book.session.data.setparam("Plugin", "Sea", false, 1);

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
        entries->setCurrentIndex(0);
        Q_EMIT entries->activated(0);
        QCOMPARE(dialog.findChild<QPlainTextEdit *>("Description")->toPlainText(), QString("About Lake2"));
        QCOMPARE(book.session.data.getplugin().number, 2);
        leave(dialog);
        QVERIFY(!dialog.isVisible());
        const ParamValue value = book.session.data.getparam("Plugin");
        QCOMPARE(value.text, QString("Sea"));
        QCOMPARE(value.filled, false);
        QCOMPARE(value.number, 1);
    }
}

void TestExchangeWindows::pluginWindowOk()
{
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

void TestExchangeWindows::textFileIntoEditor()
{
    QWidget window;
    auto *toolBar = new QToolBar(&window);
    auto *editor = new QTextEdit(&window);
    auto *overview = new QTextEdit(&window);
    TextEditorTools tools(editor, overview, toolBar, &window);
    int changes = 0;
    connect(&tools, &TextEditorTools::changed, &window, [&] { ++changes; });
    tools.load("first");
    QVERIFY(!tools.isModified());

    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.txt"), "a\r\nb\r\n"));
    tools.insertFile(OtherFile::read(dir.filePath("a.txt")));
    QCOMPARE(editor->toPlainText(), QString("first\na\nb"));
    QVERIFY(tools.isModified());
    QCOMPARE(changes, 1);

    QVERIFY(writeFile(dir.filePath("b.rtf"), "{\\rtf1\\ansi {\\b bold} text\\par\r\n}\r\n"));
    tools.insertFile(OtherFile::read(dir.filePath("b.rtf")));
    QCOMPARE(editor->toPlainText().trimmed(), QString("bold text"));
    QVERIFY(tools.takeOver().startsWith("{\\rtf"));
}

// With their commands the two items work on plays; on the Play List page
// they stand for the list commands, which are not built.
void TestExchangeWindows::openAndSaveOffTheListPage()
{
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
    auto *open = window.findChild<QAction *>("Open1");
    QVERIFY(open->isEnabled());
    open->trigger();
    QCOMPARE(opened, 1);
    window.showPage(MainPage::PlayList);
    QVERIFY(!open->isEnabled());
    window.showPage(MainPage::EditText);
    QVERIFY(open->isEnabled());
}

QTEST_MAIN(TestExchangeWindows)
#include "tst_exchangewindows.moc"
