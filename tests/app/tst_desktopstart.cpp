#include "desktopapp.h"
#include "playfixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// What the program does once its main window is up, asked for on its
// command line or by its environment.
class TestDesktopStart : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;

    QString playbook() const { return root->filePath(QStringLiteral("playbook")); }
    QString files() const { return root->filePath(QStringLiteral("files")); }

    // The play files of the playbook, as "Category/Name.dat".
    QStringList plays() const
    {
        QStringList found;
        const QString data = playbook() + QStringLiteral("/data/");
        QDirIterator it(data, {QStringLiteral("*.dat")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next().mid(data.size());
        found.sort();
        return found;
    }

    // Runs the program on the test's playbook with these arguments after
    // "-d PLAYBOOK" until the files are dealt with, then ends it as File >
    // Exit does. Every message box shown is answered OK and its text
    // returned; the conflict window, when it comes, is answered with the
    // button of that name.
    QStringList runWith(const QStringList &arguments, const char *conflictButton = "CancelButton")
    {
        QStringList shown;
        QTimer answering;
        connect(&answering, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                shown << box->text();
                box->accept();
            } else if (modal && modal->objectName() == QLatin1String("ConflictDialog")) {
                shown << QStringLiteral("conflict window");
                modal->findChild<QPushButton *>(QLatin1String(conflictButton))->click();
            }
        });
        answering.start(20);

        DesktopApp program(QStringList{QStringLiteral("-d"), playbook()} + arguments, files());
        if (!program.start())
            return {QStringLiteral("the program did not start")};
        QTest::qWait(500);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->inherits("MainWindow"))
                window->close();
        }
        return shown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The program's settings go to a home of the test's own.
        root = std::make_unique<QTemporaryDir>();
        qputenv("HOME", root->filePath(QStringLiteral("home")).toUtf8());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"})
            qunsetenv(name);
    }

    void init()
    {
        for (const QString &folder : {playbook(), files()})
            QDir(folder).removeRecursively();
        PlayFixture drive;
        drive.category = QStringLiteral("Attack");
        drive.name = QStringLiteral("Drive");
        QVERIFY(writeFile(playbook() + QStringLiteral("/data/Attack/Drive.dat"), drive.bytes()));
        const QString fixtures = QStringLiteral(QUORVANE_FIXTURES);
        QVERIFY(writeFile(files() + QStringLiteral("/Seven.qvb"), readFile(fixtures + QStringLiteral("/plays/record_v07.qvb"))));
        QVERIFY(writeFile(files() + QStringLiteral("/plays.bak"), readFile(fixtures + QStringLiteral("/backups/two-plays-v07.bak"))));
        QVERIFY(writeFile(files() + QStringLiteral("/notes.txt"), "Swim back on defence\n"));
        QVERIFY(QDir(files()).mkdir(QStringLiteral("folder.qvb")));
    }

    // Started with a file, as a file manager starts it for a ".qvb" or
    // ".bak", the program imports or restores it as File > Open does, with
    // the same questions.
    void fileArgument_data()
    {
        QTest::addColumn<QString>("argument"); // relative to the folder started in
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("plays");
        const QString drive = QStringLiteral("Attack/Drive.dat");
        QTest::newRow("exchange file") << "Seven.qvb" << QStringList()
                                       << QStringList{drive, QStringLiteral("Attack/Seven.dat")};
        QTest::newRow("backup") << "plays.bak" << QStringList()
                                << QStringList{drive, QStringLiteral("Attack/Press.dat"), QStringLiteral("Drills/Sprint.dat")};
        QTest::newRow("missing file") << "Gone.qvb" << QStringList{QStringLiteral("Cannot find FILES/Gone.qvb")}
                                      << QStringList{drive};
        QTest::newRow("folder") << "folder.qvb" << QStringList{QStringLiteral("FILES/folder.qvb is not a file")}
                                << QStringList{drive};
        QTest::newRow("other file") << "notes.txt"
                                    << QStringList{QStringLiteral("Importfile Swim back on defence is not supported")}
                                    << QStringList{drive};
    }

    void fileArgument()
    {
        QFETCH(QString, argument);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, plays);
        messages.replaceInStrings(QStringLiteral("FILES"), files());
        QCOMPARE(runWith({argument}), messages);
        QCOMPARE(this->plays(), plays);
    }

    // A play the playbook holds already: the conflict window is offered, and
    // skipping leaves the playbook's play as it was.
    void takenKeyOffersTheConflictWindow()
    {
        PlayFixture seven;
        seven.category = QStringLiteral("Attack");
        seven.name = QStringLiteral("Seven");
        const QString path = playbook() + QStringLiteral("/data/Attack/Seven.dat");
        QVERIFY(writeFile(path, seven.bytes()));
        QCOMPARE(runWith({files() + QStringLiteral("/Seven.qvb")}, "SkipButton"), QStringList{QStringLiteral("conflict window")});
        QCOMPARE(readFile(path), seven.bytes());
    }

    // QUORVANE_SCREENSHOTS: every page and window of the tour is saved, and
    // the program closes by itself.
    void screenshotTour()
    {
        QTemporaryDir pictures;
        qputenv("QUORVANE_SCREENSHOTS", pictures.path().toUtf8());
        const QStringList messages = runWith({});
        qunsetenv("QUORVANE_SCREENSHOTS");
        QCOMPARE(messages, QStringList());
        const QStringList expected{"animation.png", "backup.png", "drawing.png", "export.png", "newplay.png",
                                   "overview.png", "playinfo.png", "playlist.png", "preferences.png",
                                   "print.png", "text.png"};
        QCOMPARE(QDir(pictures.path()).entryList(QDir::Files, QDir::Name), expected);
        const QImage overview(pictures.filePath(QStringLiteral("overview.png")));
        QVERIFY(overview.width() > 400 && overview.height() > 300);
    }
};

QTEST_MAIN(TestDesktopStart)
#include "tst_desktopstart.moc"
