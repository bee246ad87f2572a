/*
 * Installs the build with cmake --install below /usr inside a temporary DESTDIR, then checks the
 * installed tree. It checks the file layout and icon sizes, runs desktop-file-validate on the
 * desktop entry, runs update-mime-database and gio on the MIME definitions, and starts the
 * installed GUI program offscreen on an empty playbook. Outside tools are run through run(), whose
 * exit code of -1 marks a program that did not start, hung or crashed. initTestCase sets root and
 * usr, and every later test reads below usr.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

// The outcome of one process: exit code and decoded standard output and error output.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to 120 seconds. On a timeout, a crash or a program that does not start, it returns
// exitCode -1 with empty output, so checks against 0 fail.
Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Returns an empty string when the file cannot be opened.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A failing QVERIFY here returns only from this helper; the failure is still recorded, but the
// calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The value of key in a desktop entry's text.
QString desktopValue(const QString &entry, const QString &key)
{
    // Takes the first line that starts with exactly key and "=", so "Name" does not match
    // "Name[de]=…". For example "Exec=quorvane %f" gives "quorvane %f".
    for (const QString &line : entry.split(u'\n')) {
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    // Empty when no line has the key.
    return {};
}

} // namespace

// The program as `cmake --install` lays it out below /usr in a DESTDIR,
// checked by the desktop's own tools and by the installed program itself.
class TestInstallation : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;
    // The /usr folder inside DESTDIR, set by initTestCase.
    QString usr;

    // share(QString()) gives usr + "/share/" with a trailing slash, which the XDG_DATA_DIRS
    // settings below rely on.
    QString share(const QString &path) const { return usr + QStringLiteral("/share/") + path; }

private Q_SLOTS:
    void initTestCase()
    {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With DESTDIR set and the prefix /usr, the files land in dest/usr below the temporary
        // root.
        environment.insert(QStringLiteral("DESTDIR"), root->filePath(QStringLiteral("dest")));
        // The build folder is taken as the folder that holds the built program.
        const QString build = QFileInfo(QStringLiteral(QUORVANE_PROGRAM)).absolutePath();
        const Run install = run(QStringLiteral("cmake"),
                                {QStringLiteral("--install"), build, QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                environment);
        QVERIFY2(install.exitCode == 0, qPrintable(install.err));
        usr = root->filePath(QStringLiteral("dest/usr"));
    }

    void layout()
    {
        const QStringList files = {
            QStringLiteral("bin/quorvane"),
            QStringLiteral("bin/quorvane-cli"),
            QStringLiteral("share/quorvane/initwplays.bak"),
            QStringLiteral("share/applications/quorvane.desktop"),
            QStringLiteral("share/mime/packages/quorvane.xml"),
            QStringLiteral("share/icons/hicolor/scalable/apps/quorvane.svg"),
            QStringLiteral("share/icons/hicolor/16x16/apps/quorvane.png"),
            QStringLiteral("share/icons/hicolor/48x48/apps/quorvane.png"),
            QStringLiteral("share/icons/hicolor/256x256/apps/quorvane.png"),
        };
        for (const QString &file : files)
            QVERIFY2(QFileInfo(usr + u'/' + file).isFile(), qPrintable(file));
        QVERIFY(QFileInfo(usr + QStringLiteral("/bin/quorvane")).isExecutable());
        // Each icon is of the size its folder names.
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const QImage icon(share(QStringLiteral("icons/hicolor/%1x%1/apps/quorvane.png").arg(size)));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }

    // The desktop entry passes desktop-file-validate and names the types the
    // MIME file defines, so that a file manager offers the program for them.
    void desktopEntry()
    {
        const QString entry = share(QStringLiteral("applications/quorvane.desktop"));
        const Run validate = run(QStringLiteral("desktop-file-validate"), {entry});
        // An exit code of -1 from run() means the tool did not run at all.
        QVERIFY2(validate.exitCode == 0, "desktop-file-validate is missing (scripts/deps installs it)");
        // Any warning at all fails the test, not only a non-zero exit.
        QCOMPARE(validate.out + validate.err, QString());

        const QString text = readFile(entry);
        QCOMPARE(desktopValue(text, QStringLiteral("Name")), QStringLiteral("Quorvane"));
        // Exec must be exactly the program name and %f, and the name must be an executable in the
        // installed bin folder.
        const QStringList exec = desktopValue(text, QStringLiteral("Exec")).split(u' ');
        QCOMPARE(exec, (QStringList{QStringLiteral("quorvane"), QStringLiteral("%f")}));
        QVERIFY(QFileInfo(usr + QStringLiteral("/bin/") + exec.first()).isExecutable());
        const QString icon = desktopValue(text, QStringLiteral("Icon"));
        QVERIFY(QFile::exists(share(QStringLiteral("icons/hicolor/scalable/apps/%1.svg").arg(icon))));
        const QString mime = readFile(share(QStringLiteral("mime/packages/quorvane.xml")));
        const QStringList types = desktopValue(text, QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
        // Exactly two types are expected, and each must appear as type="…" in the MIME file.
        QCOMPARE(types.size(), 2);
        for (const QString &type : types)
            QVERIFY2(mime.contains(QStringLiteral("type=\"%1\"").arg(type)), qPrintable(type));
    }

    // update-mime-database takes the definitions without a word, and GIO
    // (what file managers ask) reading its cache tells our files apart: an
    // exchange file by its name or its first line, a backup of ours by its
    // first two lines, while another ".bak" stays someone else's.
    void mimeTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        const QByteArray exchange = "Version  = Quorvane 0.7\r\nIntro    = \r\nType     = 0\r\n";
        const QByteArray backup = "Version  = Quorvane 0.7\r\nBackup   = 2\r\nIntro    = \r\n";
        const QString play = QStringLiteral("application/x-quorvane-play");
        const QString ours = QStringLiteral("application/x-quorvane-backup");
        QTest::newRow("exchange file") << "Drive.qvb" << exchange << play;
        QTest::newRow("exchange file, no extension") << "Drive" << exchange << play;
        QTest::newRow("exchange file, upper-case extension") << "DRIVE.QVB" << exchange << play;
        QTest::newRow("our backup") << "plays.bak" << backup << ours;
        QTest::newRow("our backup, no extension") << "plays" << backup << ours;
        QTest::newRow("another program's backup") << "notes.bak" << QByteArray("just some notes\n")
                                                  << QStringLiteral("application/x-trash");
    }

    void mimeTypes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        // The static lambda runs update-mime-database once for all rows. If it failed, every row
        // fails at the next check without running it again.
        static const bool cacheBuilt = [this] {
            // Told where the folder is looked for, it has nothing to say
            // unless the definitions are wrong.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // XDG_DATA_DIRS points at the installed share folder.
            environment.insert(QStringLiteral("XDG_DATA_DIRS"), share(QString()));
            const Run update = run(QStringLiteral("update-mime-database"), {share(QStringLiteral("mime"))}, environment);
            if (update.exitCode != 0 || !update.err.isEmpty())
                qWarning("%s", qPrintable(update.err));
            return update.exitCode == 0 && update.err.isEmpty();
        }();
        QVERIFY(cacheBuilt);
        const QString path = root->filePath(name);
        writeFile(path, bytes);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // /usr/share is added so that gio also knows the system types, such as
        // application/x-trash, which the notes.bak row expects.
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), share(QString()) + QStringLiteral(":/usr/share"));
        const Run gio = run(QStringLiteral("gio"), {QStringLiteral("info"), QStringLiteral("-a"),
                                                     QStringLiteral("standard::content-type"), path}, environment);
        QVERIFY2(gio.exitCode == 0, "gio is missing (scripts/deps installs it)");
        // The type is the text after the attribute label, with the line end trimmed.
        QCOMPARE(gio.out.section(QStringLiteral("standard::content-type: "), 1).trimmed(), type);
    }

    // The installed program finds the sample plays in its own share folder:
    // on an empty playbook it offers them. A signal during the splash turns
    // the offer into a line on the error output.
    void installedProgramOffersTheSamplePlays()
    {
        const QString home = root->filePath(QStringLiteral("home"));
        const QString playbook = root->filePath(QStringLiteral("playbook"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(playbook));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these removed and HOME set to a fresh folder, the program uses default locations
        // under that folder, and nothing steers it to a Wayland display.
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A long splash keeps the program in its splash phase while the signal is sent.
        environment.insert(QStringLiteral("QUORVANE_SPLASH_MS"), QStringLiteral("60000"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(usr + QStringLiteral("/bin/quorvane"), {QStringLiteral("-d"), playbook});
        QVERIFY(program.waitForStarted());
        // The settings file under HOME's .local/share shows that the program has started and
        // written its settings. The test waits up to 30 seconds for it.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home + QStringLiteral("/.local/share/Korvath/Quorvane 009/wparam.xml")), 30000);
        QTest::qWait(500);
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        // SIGTERM during the splash is expected to end the program with exit code 0 and the offer
        // on the error output.
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(program.readAllStandardError().contains("Do you want to load the sample plays?"),
                 "the sample plays were not found");
    }
};

QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
