#include "playfixture.h"
#include "recordingprompter.h"
#include "store/datafiles.h"
#include "store/datamodule.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

// A screen of the test's own (Xvfb), looked at and typed on with xdotool.
class Screen {
public:
    // Xvfb picks a free display itself and names it once it takes
    // connections, so that screens of tests run side by side never meet.
    // Without -noreset it starts afresh whenever its last client leaves, and
    // refuses the program that connects just then.
    Screen()
    {
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                              QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                              QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForStarted())
            return;
        QByteArray line;
        while (!line.endsWith('\n') && server.waitForReadyRead(10000))
            line += server.readAllStandardOutput();
        bool number = false;
        const int found = line.trimmed().toInt(&number);
        if (number)
            display = QStringLiteral(":%1").arg(found);
    }

    ~Screen()
    {
        server.terminate();
        server.waitForFinished(5000);
    }

    bool up() const { return !display.isEmpty(); }
    QString name() const { return display; }

    QString xdotool(const QStringList &arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    // The windows shown, each as "name WIDTHxHEIGHT".
    QStringList windows() const
    {
        QStringList shown;
        const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QString()})
                                    .split(u'\n', Qt::SkipEmptyParts);
        static const QRegularExpression size(QStringLiteral("Geometry: (\\d+x\\d+)"));
        for (const QString &id : ids) {
            const QString name = xdotool({QStringLiteral("getwindowname"), id});
            if (name.isEmpty())
                continue; // the root window
            const QRegularExpressionMatch geometry =
                size.match(xdotool({QStringLiteral("getwindowgeometry"), id}));
            shown << name + u' ' + geometry.captured(1);
        }
        return shown;
    }

    // The first window shown whose name and size match pattern; empty when
    // none shows up within timeoutMs.
    QString waitFor(const QString &pattern, int timeoutMs = 30000) const
    {
        const QRegularExpression wanted(u'^' + pattern + u'$');
        for (int waited = 0; waited < timeoutMs; waited += 200) {
            for (const QString &window : windows()) {
                if (wanted.match(window).hasMatch())
                    return window;
            }
            QTest::qWait(200);
        }
        return {};
    }

    void type(const QString &windowName, const QStringList &keys) const
    {
        const QString id = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), u'^' + windowName + u'$'})
                               .section(u'\n', 0, 0);
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
        for (const QString &key : keys) {
            xdotool({QStringLiteral("key"), key});
            QTest::qWait(300);
        }
    }

private:
    QProcess server;
    QString display;
};

// What shows at each moment: the splash (named after the application), the
// main window, a message box and the preferences.
const QString Splash = QStringLiteral("Quorvane 009 450x300");
const QString MainWindow = QStringLiteral("Quorvane 630x\\d+");
const QString MessageBox = QStringLiteral("Quorvane (?!630x)\\d+x\\d+");
const QString Preferences = QStringLiteral("Preferences \\d+x\\d+");
const QString Animation = QStringLiteral("Animation \\d+x\\d+");
const QString NewPlay = QStringLiteral("Add play \\d+x\\d+");

} // namespace

// The desktop program as a whole: a copy of it in a folder of its own, for
// a user of its own, on a screen of its own, ended by a signal as a logout
// or a kill would end it.
class TestProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<Screen> screen;
    QString program;

    QString programFolder() const { return root->filePath(QStringLiteral("program")) + u'/'; }
    QString home() const { return root->filePath(QStringLiteral("home")); }
    // Where a copy of the program that keeps no playbook beside it keeps it.
    QString playbook() const { return home() + QStringLiteral("/.local/share/Korvath/Quorvane 009/"); }
    QString portablePlaybook() const { return programFolder() + QStringLiteral("Zavad uve Davuzi/Quorvane 009/"); }

    // Starts the program; onScreen: on the test's screen, else offscreen.
    void start(QProcess &process, int splashMs, bool onScreen)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("QUORVANE_SPLASH_MS"), QString::number(splashMs));
        if (onScreen) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("DISPLAY"), screen->name());
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        process.setProcessEnvironment(environment);
        process.start(program, {});
        QVERIFY(process.waitForStarted());
    }

    // Ends the program with signal; it must end by itself, with exit code 0.
    static void endWith(QProcess &process, int signal)
    {
        ::kill(static_cast<pid_t>(process.processId()), signal);
        const bool ended = process.waitForFinished(20000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY2(ended, "the program went on after the signal");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    // Starts the program offscreen, waits until its window is up, ends it with signal.
    void runUntilSignal(int signal)
    {
        QProcess process;
        start(process, 0, false);
        // The settings file exists once the start-up has read and written it.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(playbook() + QStringLiteral("wparam.xml")), 20000);
        QTest::qWait(500);
        endWith(process, signal);
    }

    // The line of one setting as quorvane-cli settings prints it.
    QString settingLine(const QString &folder, const QString &key)
    {
        QProcess cli;
        cli.start(QStringLiteral(QUORVANE_CLI), {QStringLiteral("settings"), folder});
        cli.waitForFinished(30000);
        for (const QString &line : QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n')) {
            if (line.startsWith(key + u'\t'))
                return line;
        }
        return {};
    }

    QString counterLine(const QString &folder) { return settingLine(folder, QStringLiteral("Counter")); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private Q_SLOTS:
    void initTestCase()
    {
        screen = std::make_unique<Screen>();
        QVERIFY2(screen->up(), "Xvfb could not be started (scripts/deps installs it)");
        QVERIFY2(!screen->xdotool({QStringLiteral("version")}).isEmpty(),
                 "xdotool is missing (scripts/deps installs it)");
    }

    void cleanupTestCase() { screen.reset(); }

    void init()
    {
        // A copy of the program, so that its own folder is the test's.
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(programFolder()));
        QVERIFY(QDir().mkpath(home()));
        program = programFolder() + QStringLiteral("quorvane");
        QVERIFY(QFile::copy(QStringLiteral(QUORVANE_PROGRAM), program));
    }

    void signalsCloseLikeExit()
    {
        runUntilSignal(SIGTERM);
        QCOMPARE(counterLine(playbook()), QStringLiteral("Counter\t\t1\t0"));
        QVERIFY(QFile::exists(playbook() + QStringLiteral("/wgraphic.xml")));
        QVERIFY(QFile::exists(home() + QStringLiteral("/.local/share/Korvath/Quorvane 009/wcontrol.cds")));

        runUntilSignal(SIGINT);
        QCOMPARE(counterLine(playbook()), QStringLiteral("Counter\t\t1\t1"));
    }

    // A signal at any moment ends the program as File > Exit does: what is
    // open is left as Cancel or No would leave it, the settings (with the
    // start counted) are stored, and the exit code is 0.
    void signalAtAnyMoment_data()
    {
        QTest::addColumn<QString>("moment"); // the window shown when the signal comes
        QTest::addColumn<int>("splashMs");
        QTest::addColumn<bool>("samplePlays");
        QTest::addColumn<QStringList>("keys"); // typed on the main window first
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("onePlay"); // else the playbook is empty

        const QStringList none;
        QTest::newRow("main window, SIGTERM") << MainWindow << 0 << false << none << int(SIGTERM) << true;
        QTest::newRow("main window, SIGINT") << MainWindow << 0 << false << none << int(SIGINT) << true;
        QTest::newRow("splash") << Splash << 60000 << false << none << int(SIGTERM) << false;
        QTest::newRow("sample plays question") << MessageBox << 0 << true << none << int(SIGTERM) << false;
        QTest::newRow("preferences") << Preferences << 0 << false << QStringList{"alt+o", "p"} << int(SIGINT) << true;
        QTest::newRow("new-play window of an empty playbook") << NewPlay << 0 << false << none << int(SIGTERM) << false;
    }

    void signalAtAnyMoment()
    {
        QFETCH(QString, moment);
        QFETCH(int, splashMs);
        QFETCH(bool, samplePlays);
        QFETCH(QStringList, keys);
        QFETCH(int, signal);
        QFETCH(bool, onePlay);
        if (samplePlays)
            QVERIFY(QFile::copy(QStringLiteral(QUORVANE_SAMPLE_PLAYS), programFolder() + QStringLiteral("initwplays.bak")));
        const QString play = playbook() + QStringLiteral("data/Attack/Drive.dat");
        if (onePlay) {
            PlayFixture drive;
            drive.category = QStringLiteral("Attack");
            drive.name = QStringLiteral("Drive");
            writeFile(play, drive.bytes());
        }

        QProcess process;
        start(process, splashMs, true);
        if (!keys.isEmpty()) {
            QVERIFY(!screen->waitFor(MainWindow).isEmpty());
            screen->type(QStringLiteral("Quorvane"), keys);
        }
        const QString shown = screen->waitFor(moment);
        QVERIFY2(!shown.isEmpty(), qPrintable(screen->windows().join(u", ")));
        QTest::qWait(300);
        endWith(process, signal);

        QCOMPARE(counterLine(playbook()), QStringLiteral("Counter\t\t1\t0"));
        // The question was answered No: no sample play came in, and the
        // new-play window made none.
        QStringList plays;
        QDirIterator files(playbook() + QStringLiteral("data"), {QStringLiteral("*.dat")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            plays << files.next();
        QCOMPARE(plays, onePlay ? QStringList{play} : QStringList());
    }

    // An empty playbook, without sample plays or with the offer declined:
    // the new-play window comes first; the play made there is stored and the
    // main window shows it.
    void newPlayOfAnEmptyPlaybook_data()
    {
        QTest::addColumn<bool>("samplePlays");
        QTest::newRow("no sample plays") << false;
        QTest::newRow("sample plays declined") << true;
    }

    void newPlayOfAnEmptyPlaybook()
    {
        QFETCH(bool, samplePlays);
        if (samplePlays)
            QVERIFY(QFile::copy(QStringLiteral(QUORVANE_SAMPLE_PLAYS), programFolder() + QStringLiteral("initwplays.bak")));
        QProcess process;
        start(process, 0, true);
        if (samplePlays) {
            QVERIFY2(!screen->waitFor(MessageBox).isEmpty(), qPrintable(screen->windows().join(u", ")));
            screen->type(QStringLiteral("Quorvane"), {"Escape"});
        }
        QVERIFY2(!screen->waitFor(NewPlay).isEmpty(), qPrintable(screen->windows().join(u", ")));
        screen->type(QStringLiteral("Add play"), {"l", "o", "b", "Tab", "d", "r", "i", "l", "l", "s", "Return"});
        QVERIFY2(!screen->waitFor(MainWindow).isEmpty(), qPrintable(screen->windows().join(u", ")));
        QVERIFY(QFile::exists(playbook() + QStringLiteral("data/Drills/Lob.dat")));
        QCOMPARE(QDir(playbook() + QStringLiteral("data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"Drills"});
        endWith(process, SIGTERM);
    }

    // The animation window is a dialog like the others: a signal while it
    // is open closes it as Cancel does, so the speed typed into it is
    // stored with the other settings, and the program ends with exit code 0.
    void signalWhileAnimating()
    {
        PlayFixture play;
        play.category = QStringLiteral("Attack");
        play.name = QStringLiteral("Drive");
        play.sequences = 3;
        writeFile(playbook() + QStringLiteral("data/Attack/Drive.dat"), play.bytes());

        QProcess process;
        start(process, 0, true);
        QVERIFY2(!screen->waitFor(MainWindow).isEmpty(), qPrintable(screen->windows().join(u", ")));
        screen->type(QStringLiteral("Quorvane"), {QStringLiteral("ctrl+n")});
        const QString shown = screen->waitFor(Animation, 10000);
        QVERIFY2(!shown.isEmpty(), qPrintable(screen->windows().join(u", ")));
        // The speed box takes the typing by its label's access key.
        screen->type(QStringLiteral("Animation"), {QStringLiteral("alt+s"), QStringLiteral("ctrl+a"),
                                                   QStringLiteral("1"), QStringLiteral("5"),
                                                   QStringLiteral("0")});
        endWith(process, SIGTERM);

        QCOMPARE(counterLine(playbook()), QStringLiteral("Counter\t\t1\t0"));
        QCOMPARE(settingLine(playbook(), QStringLiteral("Speed")), QStringLiteral("Speed\t\t1\t150"));
        QCOMPARE(settingLine(playbook(), QStringLiteral("Abrush")), QStringLiteral("Abrush\t\t0\t12"));
    }

    // A message during the start-up is never hidden behind the splash,
    // which stays on top of everything while it is up.
    void startupMessagesAreNotHiddenBySplash_data()
    {
        QTest::addColumn<QString>("damagedFile");
        QTest::newRow("damaged settings") << QStringLiteral("wparam.xml");
        QTest::newRow("damaged control records") << QStringLiteral("wcontrol.cds");
    }

    void startupMessagesAreNotHiddenBySplash()
    {
        QFETCH(QString, damagedFile);
        writeFile(playbook() + damagedFile, "not a data packet at all");

        QProcess process;
        start(process, 60000, true);
        const QString message = screen->waitFor(MessageBox);
        QVERIFY2(!message.isEmpty(), qPrintable(screen->windows().join(u", ")));
        QTest::qWait(500);
        const QStringList shown = screen->windows();
        QVERIFY2(!shown.contains(Splash), qPrintable(shown.join(u", ")));
        endWith(process, SIGTERM);
    }

    // A copy of the program in a folder that can be written keeps no
    // playbook there (a build folder must never hold a coach's plays),
    // unless the folder already holds one: a portable copy.
    void playbookHome_data()
    {
        QTest::addColumn<bool>("portable");
        QTest::newRow("writable program folder") << false;
        QTest::newRow("portable copy") << true;
    }

    void playbookHome()
    {
        QFETCH(bool, portable);
        if (portable)
            QVERIFY(QDir().mkpath(portablePlaybook() + QStringLiteral("data")));

        QProcess process;
        start(process, 0, false);
        const QString used = portable ? portablePlaybook() : playbook();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(used + QStringLiteral("wparam.xml")), 20000);
        QTest::qWait(500);
        endWith(process, SIGTERM);

        QCOMPARE(counterLine(used), QStringLiteral("Counter\t\t1\t0"));
        QVERIFY(!QFile::exists((portable ? playbook() : portablePlaybook()) + QStringLiteral("wparam.xml")));
        QCOMPARE(QFileInfo::exists(programFolder() + QStringLiteral("Zavad uve Davuzi")), portable);
    }

    // At the start that counts 25 the backup window reminds the user before
    // the main window is up; a signal then leaves it as Cancel does, and the
    // program ends as File > Exit does.
    void backupReminder()
    {
        runUntilSignal(SIGTERM);
        RecordingPrompter prompter;
        DataFiles files(playbook(), playbook(), prompter);
        QString error;
        QVERIFY2(files.SetDatasets(&error), qPrintable(error));
        Tables tables;
        files.FillParamDataset(tables);
        DataModule(tables).setparam(QStringLiteral("Counter"), QString(), true, 24);
        QVERIFY2(files.SaveParamDataset(tables, &error), qPrintable(error));

        QProcess process;
        start(process, 0, true);
        const QString shown = screen->waitFor(QStringLiteral("Backup progress \\d+x\\d+"));
        QVERIFY2(!shown.isEmpty(), qPrintable(screen->windows().join(u", ")));
        QVERIFY(!screen->windows().join(u'\n').contains(QRegularExpression(MainWindow)));
        QTest::qWait(300);
        endWith(process, SIGTERM);
        QCOMPARE(counterLine(playbook()), QStringLiteral("Counter\t\t1\t25"));
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
