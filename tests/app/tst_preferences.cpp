/*
 * Checks the preferences feature at two levels. PreferencesModel loads the settings of four pages
 * (Default Font, Mail Identity, Export, Miscellaneous) from a DataModule, stores one page at a
 * time and tells whether a page differs from what is stored. PreferencesDialog is the window over
 * that model. Fixture gives each case a Session with its own program and data folders under a
 * temporary root, and the settings a first start leaves. Logo cases put real pictures on disk and
 * check which copies the model makes in the data folder and which it removes. Window cases find
 * widgets by object name and then read the settings, the recording prompter or the help topics.
 */
#include "fakeenvironment.h"
#include "preferencesdialog.h"
#include "recordinghelp.h"
#include "recordingprompter.h"
#include "shell/session.h"
#include "store/logofile.h"
#include "store/preferencesmodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using Edit = std::function<void(PreferencesModel &)>;
// Registers the std::function type with Qt's meta-type system so it can be a QTest data column and
// be read back with QFETCH.
Q_DECLARE_METATYPE(Edit)

namespace {

// Settings as the first start leaves them, for the keys this window uses.
void defaultSettings(DataModule &data)
{
    // Each setting holds a text, a filled switch and a number: font names use the text, check
    // boxes use the switch, and sizes, zoom and colour use the number.
    data.setparam("Fname1", "Arial", false, 0);
    data.setparam("Fsize", {}, false, 10);
    for (const char *key : {"Fbold", "Fitalic", "Funder", "Fstrike", "Fcolor", "Showall",
                            "Automove", "Keepdown", "Oldprint", "Antiexp2", "Antiexp3"})
        data.setparam(QLatin1String(key), {}, false, 0);
    // These three start switched on, unlike the keys of the loop.
    data.setparam("Htmlpng", {}, true, 0);
    data.setparam("Antiexp", {}, true, 0);
    data.setparam("Showhis", {}, true, 0);
    data.setparam("Zfactor", {}, false, 100);
}

ParamValue param(const DataModule &data, const char *key)
{
    // Shortcut for the settings look-ups; the key is taken as Latin-1 text.
    return data.getparam(QLatin1String(key));
}

bool writePicture(const QString &path, QSize size = {400, 100})
{
    // A solid 400 by 100 picture by default; the format is chosen from the file's extension, and
    // false means it could not be written.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    return image.save(path);
}

// A session with its own program and data folders.
struct Fixture {
    QTemporaryDir root;
    FakeEnvironment env;
    RecordingPrompter prompter;
    // env and prompter are declared before the session because it is built over them.
    Session session{env, prompter};
    RecordingHelp help;

    Fixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("program"));
        QDir(root.path()).mkpath(QStringLiteral("data"));
        session.folders.program = root.filePath(QStringLiteral("program")) + u'/';
        session.folders.data = root.filePath(QStringLiteral("data")) + u'/';
        // User and computer keys under which the database path is stored and read back in the
        // database-path cases.
        session.userKey = QStringLiteral("COACH");
        session.computerKey = QStringLiteral("POOLPC");
        defaultSettings(session.data);
    }

    PreferencesModel model()
    {
        // Each call builds a fresh model that reads the settings as they are now, which is how
        // cases see what an earlier store left.
        return PreferencesModel(session.data, session.folders.program, session.folders.data);
    }
    QString data(const QString &name) const { return session.folders.data + name; }
    QString program(const QString &name) const { return session.folders.program + name; }
};

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storageRules_data();
    void storageRules();
    void storesOnlyThePageGiven();
    void loadsWhatTheSettingsHold();
    void differsTracksEachPage();
    void zoomValue_data();
    void zoomValue();
    void fontNames();
    void sizeIndex_data();
    void sizeIndex();

    void logoFileRule();
    void browsedLogoIsCopiedTwice();
    void cancelledVisitLeavesNoCopies();
    void storingANewLogoRemovesThePreviousCopies();
    void foreignFilesAreNeverRemoved();
    void databasePath();

    void applyFollowsThePageShown();
    void okStoresAndCancelDoesNot();
    void helpTopicPerPage();
    void ctrlClickRevealsDatabasePath();
    void choosingTheDatabasePath_data();
    void choosingTheDatabasePath();
    void zoomFieldFallsBackTo100();
};

// --- the model ------------------------------------------------------------------

void TestPreferences::storageRules_data()
{
    // Each row edits the model, stores one page and reads one key back, giving the text, switch
    // and number the key must then hold.
    QTest::addColumn<int>("page");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("number");

    const int font = PreferencesModel::DefaultFont, exp = PreferencesModel::Export,
              misc = PreferencesModel::Miscellaneous;
    QTest::newRow("check box ticked")
        << misc << Edit([](auto &m) { m.misc.showAll = true; }) << "Showall" << "" << true << 0;
    QTest::newRow("check box cleared")
        << misc << Edit([](auto &m) { m.misc.showHistory = false; }) << "Showhis" << "" << false << 0;
    // Zoom is kept as a number with the switch off.
    QTest::newRow("zoom kept switched off")
        << misc << Edit([](auto &m) { m.misc.zoom = 120; }) << "Zfactor" << "" << false << 120;
    // Zoom is clamped to 50 to 150: 400 is stored as 150, and 10 as 50.
    QTest::newRow("zoom above the limit")
        << misc << Edit([](auto &m) { m.misc.zoom = 400; }) << "Zfactor" << "" << false << 150;
    QTest::newRow("zoom below the limit")
        << misc << Edit([](auto &m) { m.misc.zoom = 10; }) << "Zfactor" << "" << false << 50;
    // Turning anti-aliasing on writes the switch and the number 8 to both Antiexp2 and Antiexp3.
    QTest::newRow("anti-alias on, 100 %")
        << exp << Edit([](auto &m) { m.exports.antiAlias = true; }) << "Antiexp2" << "" << true << 8;
    QTest::newRow("anti-alias on, 200 %")
        << exp << Edit([](auto &m) { m.exports.antiAlias = true; }) << "Antiexp3" << "" << true << 8;
    // Turning it off after it was stored on clears the switch and sets the number back to 0.
    QTest::newRow("anti-alias off") << exp << Edit([](auto &m) {
        m.exports.antiAlias = true;
        m.store(PreferencesModel::Export);
        m.exports.antiAlias = false;
    }) << "Antiexp3" << "" << false << 0;
    // PNG off means JPG, stored as a cleared Htmlpng switch.
    QTest::newRow("jpg") << exp << Edit([](auto &m) { m.exports.png = false; }) << "Htmlpng" << ""
                         << false << 0;
    QTest::newRow("old print") << exp << Edit([](auto &m) { m.exports.oldPrint = true; })
                               << "Oldprint" << "" << true << 0;
    QTest::newRow("font name") << font << Edit([](auto &m) { m.font.name = "Liberation Serif"; })
                               << "Fname1" << "Liberation Serif" << false << 0;
    QTest::newRow("font size") << font << Edit([](auto &m) { m.font.size = 14; }) << "Fsize" << ""
                               << false << 14;
    QTest::newRow("bold") << font << Edit([](auto &m) { m.font.bold = true; }) << "Fbold" << ""
                          << true << 0;
    QTest::newRow("strike") << font << Edit([](auto &m) { m.font.strike = true; }) << "Fstrike"
                            << "" << true << 0;
    // The colour is stored as a number, here 0x0000ff.
    QTest::newRow("colour") << font << Edit([](auto &m) { m.font.color = 0x0000ff; }) << "Fcolor"
                            << "" << false << 0x0000ff;
}

void TestPreferences::storageRules()
{
    QFETCH(int, page);
    QFETCH(Edit, edit);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, filled);
    QFETCH(int, number);

    Fixture f;
    // A number left over in a switch setting must not survive the store.
    f.session.data.setparam(key, QStringLiteral("old"), !filled, 77);
    PreferencesModel model = f.model();
    edit(model);
    model.store(PreferencesModel::Page(page));
    const ParamValue stored = f.session.data.getparam(key);
    QCOMPARE(stored.text, text);
    QCOMPARE(stored.filled, filled);
    QCOMPARE(stored.number, number);
}

void TestPreferences::storesOnlyThePageGiven()
{
    Fixture f;
    PreferencesModel model = f.model();
    model.font.name = QStringLiteral("Courier");
    model.exports.png = false;
    model.misc.keepDown = true;
    // Only the Miscellaneous page is written; the font name and PNG choice changed in the model
    // stay at their defaults in the settings.
    model.store(PreferencesModel::Miscellaneous);
    QVERIFY(param(f.session.data, "Keepdown").filled);
    QCOMPARE(param(f.session.data, "Fname1").text, QStringLiteral("Arial"));
    QVERIFY(param(f.session.data, "Htmlpng").filled);
    // Storing another page does not carry the unsaved font name across either.
    model.store(PreferencesModel::MailIdentity);
    QCOMPARE(param(f.session.data, "Fname1").text, QStringLiteral("Arial"));
}

void TestPreferences::loadsWhatTheSettingsHold()
{
    Fixture f;
    f.session.data.setparam("Antiexp2", {}, false, 4); // a number, whatever the switch
    f.session.data.setparam("Zfactor", {}, false, 300);
    f.session.data.setparam("Fitalic", {}, true, 0);
    f.session.data.setparam("Fcolor", {}, false, 0x123456);
    const PreferencesModel model = f.model();
    // The number alone turns anti-aliasing on, whatever the switch says.
    QVERIFY(model.exports.antiAlias);
    // A stored zoom of 300 is clamped to 150 on load.
    QCOMPARE(model.misc.zoom, 150);
    QVERIFY(model.font.italic);
    QCOMPARE(model.font.color, 0x123456);
    QCOMPARE(model.font.name, QStringLiteral("Arial"));
    // Show history comes from the default settings, where its switch is on.
    QVERIFY(model.misc.showHistory);
}

void TestPreferences::differsTracksEachPage()
{
    Fixture f;
    PreferencesModel model = f.model();
    // A freshly loaded model matches the settings on all four pages.
    for (int page = 0; page < 4; ++page)
        QVERIFY(!model.differs(PreferencesModel::Page(page)));

    model.font.underline = true;
    QVERIFY(model.differs(PreferencesModel::DefaultFont));
    QVERIFY(!model.differs(PreferencesModel::Miscellaneous));
    model.font.underline = false;
    // Undoing the change makes the page match again, so differs compares values rather than
    // remembering edits.
    QVERIFY(!model.differs(PreferencesModel::DefaultFont));

    model.misc.zoom = 90;
    QVERIFY(model.differs(PreferencesModel::Miscellaneous));
    model.store(PreferencesModel::Miscellaneous);
    // After the store, the stored value equals the model's, so the page matches again.
    QVERIFY(!model.differs(PreferencesModel::Miscellaneous));
}

void TestPreferences::zoomValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Text that is empty or not a number gives 100; numbers are clamped to 50 to 150.
    QTest::newRow("empty") << "" << 100;
    QTest::newRow("not a number") << "abc" << 100;
    QTest::newRow("in range") << "75" << 75;
    QTest::newRow("lowest") << "50" << 50;
    QTest::newRow("too small") << "20" << 50;
    QTest::newRow("highest") << "150" << 150;
    QTest::newRow("too large") << "999" << 150;
}

void TestPreferences::zoomValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(PreferencesModel::zoomValue(text), value);
}

void TestPreferences::fontNames()
{
    const QStringList families{"Arial", "Arial Bold", "Liberation Sans Bold", "Bold", "Tahoma"};
    // A family that is another listed family plus " Bold" is dropped: Arial Bold goes because
    // Arial is listed, while Liberation Sans Bold and Bold stay.
    QCOMPARE(PreferencesModel::fontNames(families),
             (QStringList{"Arial", "Liberation Sans Bold", "Bold", "Tahoma"}));
}

void TestPreferences::sizeIndex_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("index");
    // The result is the index of the first size at least as large as the one asked for, or the
    // last index when all are smaller, and -1 for an empty list: 11 gives 3 (size 12), 30 gives 4.
    const QList<int> sizes{8, 9, 10, 12, 14};
    QTest::newRow("equal") << sizes << 10 << 2;
    QTest::newRow("next above") << sizes << 11 << 3;
    QTest::newRow("below all") << sizes << 4 << 0;
    QTest::newRow("above all") << sizes << 30 << 4;
    QTest::newRow("no sizes") << QList<int>{} << 10 << -1;
}

void TestPreferences::sizeIndex()
{
    QFETCH(QList<int>, sizes);
    QFETCH(int, size);
    QFETCH(int, index);
    QCOMPARE(PreferencesModel::sizeIndex(sizes, size), index);
}

// --- logo -----------------------------------------------------------------------

void TestPreferences::logoFileRule()
{
    Fixture f;
    QTemporaryDir working;
    // The logo search also looks in the working folder, so the case moves into a folder of its own
    // and the guard moves back even when a check fails.
    const QString oldWorking = QDir::currentPath();
    QDir::setCurrent(working.path());
    const auto restore = qScopeGuard([&] { QDir::setCurrent(oldWorking); });
    DataModule &data = f.session.data;
    const QString program = f.session.folders.program;

    // With no picture anywhere there is no logo file.
    QCOMPARE(chosenLogoFile(data, program), QString());

    QVERIFY(writePicture(working.filePath("logo.bmp")));
    // Canonical paths are compared because the working-folder path may be returned in another
    // form.
    QCOMPARE(QFileInfo(chosenLogoFile(data, program)).canonicalFilePath(),
             QFileInfo(working.filePath("logo.bmp")).canonicalFilePath());

    QVERIFY(writePicture(f.program("logo.bmp")));
    // A logo.bmp in the program folder wins over the one in the working folder.
    QCOMPARE(chosenLogoFile(data, program), f.program("logo.bmp"));

    data.setparam("Logopath", f.data("gone.bmp"), true, 0);
    // A Logopath naming a missing file is passed over.
    QCOMPARE(chosenLogoFile(data, program), f.program("logo.bmp"));
    QVERIFY(writePicture(f.data("club.bmp")));
    data.setparam("Logopath", f.data("club.bmp"), true, 0);
    // A Logopath naming a file that exists wins over the program folder.
    QCOMPARE(chosenLogoFile(data, program), f.data("club.bmp"));

    // An active court plug-in with a logo of its own wins; a folder without
    // its description file is no installed plug-in.
    QVERIFY(QDir(program).mkpath("Home3"));
    // The plug-in name with its number gives the folder Home3; the switch marks it active.
    data.setparam("Plugin", "Home", true, 3);
    QCOMPARE(findLogoFile(data, program), f.data("club.bmp"));
    QVERIFY(writePicture(f.program("Home3/logo.bmp")));
    // A Home3 folder with a logo still changes nothing without the Home3.plg description beside
    // it.
    QCOMPARE(findLogoFile(data, program), f.data("club.bmp"));
    QFile description(f.program("Home3.plg"));
    QVERIFY(description.open(QIODevice::WriteOnly));
    description.write("Court set\r\nHome3\r\nHome pool\r\n");
    description.close();
    // With the description written, the plug-in's logo wins, and the model's shown logo agrees.
    QCOMPARE(findLogoFile(data, program), f.program("Home3/logo.bmp"));
    QCOMPARE(f.model().shownLogo(), f.program("Home3/logo.bmp"));
    data.setparam("Plugin", "Home", false, 3);
    // With the plug-in switched off, the stored Logopath is used again.
    QCOMPARE(findLogoFile(data, program), f.data("club.bmp"));
}

void TestPreferences::browsedLogoIsCopiedTwice()
{
    Fixture f;
    QTemporaryDir pictures;
    const QString picture = pictures.filePath("Club Badge.PNG");
    QVERIFY(writePicture(picture));

    PreferencesModel model = f.model();
    // Choosing the picture copies it into the data folder under its base name in lower case with a
    // .bmp extension: "Club Badge.PNG" becomes "club badge.bmp".
    QVERIFY(model.chooseLogoPicture(picture));
    QCOMPARE(model.exports.logo, f.data("club badge.bmp"));
    QVERIFY(model.differs(PreferencesModel::Export));
    // The folder the picture was browsed from is remembered under Openlogo, with a trailing slash.
    QCOMPARE(param(f.session.data, "Openlogo").text, pictures.path() + u'/');

    const QImage copy(f.data("club badge.bmp"));
    // Both copies are 260 by 180 from the 400 by 100 original; the copy with 256 added to its name
    // has 8 bits per pixel.
    QCOMPARE(copy.size(), QSize(260, 180));
    const QImage reduced(f.data("club badge256.bmp"));
    QCOMPARE(reduced.size(), QSize(260, 180));
    QCOMPARE(reduced.depth(), 8);

    // The caption is the file's base name with only its first letter in capitals; the preview is
    // half the copy's size, and an empty path reads "No logo".
    QCOMPARE(PreferencesModel::logoCaption(model.exports.logo), QStringLiteral("Club badge"));
    QCOMPARE(PreferencesModel::logoPreview(model.exports.logo).size(), QSize(130, 90));
    QCOMPARE(PreferencesModel::logoCaption(QString()), QStringLiteral("No logo"));

    // A file that is no picture changes nothing.
    QFile junk(pictures.filePath("junk.png"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    QVERIFY(!model.chooseLogoPicture(junk.fileName()));
    QCOMPARE(model.exports.logo, f.data("club badge.bmp"));
    // The failed choice keeps the earlier logo and makes no copy.
    QVERIFY(!QFile::exists(f.data("junk.bmp")));
}

void TestPreferences::cancelledVisitLeavesNoCopies()
{
    Fixture f;
    QTemporaryDir pictures;
    QVERIFY(writePicture(pictures.filePath("a.png")));
    QVERIFY(writePicture(pictures.filePath("b.png")));
    QVERIFY(writePicture(f.program("logo.bmp")));

    PreferencesModel model = f.model();
    QVERIFY(model.chooseLogoPicture(pictures.filePath("a.png")));
    QVERIFY(model.chooseLogoPicture(pictures.filePath("b.png")));
    // Going back to the default logo after two browsed choices, then discarding, must remove all
    // four copies while keeping the default logo in the program folder.
    model.exports.logo = model.defaultLogo();
    model.discardUnstoredCopies();
    QCOMPARE(QDir(f.session.folders.data).entryList(QDir::Files), QStringList());
    QVERIFY(QFile::exists(f.program("logo.bmp")));
}

void TestPreferences::storingANewLogoRemovesThePreviousCopies()
{
    Fixture f;
    QTemporaryDir pictures;
    QVERIFY(writePicture(pictures.filePath("a.png")));
    QVERIFY(writePicture(pictures.filePath("b.png")));

    {
        PreferencesModel first = f.model();
        QVERIFY(first.chooseLogoPicture(pictures.filePath("a.png")));
        // Storing first means the discard keeps the stored picture's two copies.
        first.store(PreferencesModel::Export);
        first.discardUnstoredCopies();
    }
    QCOMPARE(param(f.session.data, "Logopath").text, f.data("a.bmp"));
    QVERIFY(QFile::exists(f.data("a.bmp")) && QFile::exists(f.data("a256.bmp")));

    PreferencesModel second = f.model();
    QCOMPARE(second.exports.logo, f.data("a.bmp"));
    QVERIFY(second.chooseLogoPicture(pictures.filePath("b.png")));
    // Storing b replaces the stored a, so a's two copies are removed; entryList returns names
    // sorted, hence b.bmp before b256.bmp.
    second.store(PreferencesModel::Export);
    second.discardUnstoredCopies();
    QCOMPARE(param(f.session.data, "Logopath").text, f.data("b.bmp"));
    QCOMPARE(QDir(f.session.folders.data).entryList(QDir::Files),
             (QStringList{"b.bmp", "b256.bmp"}));
}

void TestPreferences::foreignFilesAreNeverRemoved()
{
    Fixture f;
    QTemporaryDir elsewhere;
    const QString foreign = elsewhere.filePath("mine.bmp");
    QVERIFY(writePicture(foreign));
    QVERIFY(writePicture(elsewhere.filePath("mine256.bmp")));
    QVERIFY(writePicture(f.program("logo.bmp")));
    // Logopath points outside the data folder, at a file the model did not make.
    f.session.data.setparam("Logopath", foreign, true, 0);

    PreferencesModel model = f.model();
    QCOMPARE(model.exports.logo, foreign);
    model.exports.logo = model.defaultLogo();
    // Storing the default over a foreign logo leaves the foreign file and its 256 partner in
    // place.
    model.store(PreferencesModel::Export);
    QVERIFY(QFile::exists(foreign));
    QVERIFY(QFile::exists(elsewhere.filePath("mine256.bmp")));

    // Nor is the default logo, whatever is stored after it.
    PreferencesModel again = f.model();
    // The stored logo is now the default, so storing this new choice must not remove the program
    // folder's logo.
    QVERIFY(again.chooseLogoPicture(foreign));
    again.store(PreferencesModel::Export);
    QVERIFY(QFile::exists(f.program("logo.bmp")));
}

void TestPreferences::databasePath()
{
    Fixture f;
    PreferencesModel model = f.model();
    const QString folder = f.root.filePath("new data");
    // Storing the path makes the folder and records it under the user and computer keys, with a
    // trailing slash and the number 0.
    QVERIFY(model.storeDatabasePath(folder, f.session.userKey, f.session.computerKey));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(f.session.data.getcontroltext("DatabasePath", "COACH", "POOLPC"), folder + u'/');
    QCOMPARE(f.session.data.getcontrolvalue("DatabasePath", "COACH", "POOLPC"), 0);

    // A folder that cannot be made is not stored.
    QFile blocker(f.root.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file named "file" stops the sub-folder from being made, so the store fails.
    QVERIFY(!model.storeDatabasePath(blocker.fileName() + "/sub", "COACH", "POOLPC"));
    // The earlier path stays stored after the failed store.
    QCOMPARE(f.session.data.getcontroltext("DatabasePath", "COACH", "POOLPC"), folder + u'/');
}

// --- the window -------------------------------------------------------------------

void TestPreferences::applyFollowsThePageShown()
{
    Fixture f;
    PreferencesDialog dialog(f.session, f.help);
    auto *pages = dialog.findChild<QTabWidget *>("Pages");
    auto *apply = dialog.findChild<QPushButton *>("ApplyButton");
    auto *showAll = dialog.findChild<QCheckBox *>("ShowAll");
    // The tabs are in the order of the model's page numbers, so setCurrentIndex can take a page
    // value.
    QCOMPARE(pages->count(), 4);
    QCOMPARE(pages->tabText(0), QStringLiteral("Default Font"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Mail Identity"));
    QCOMPARE(pages->tabText(2), QStringLiteral("Export"));
    QCOMPARE(pages->tabText(3), QStringLiteral("Miscellaneous"));
    QVERIFY(!apply->isEnabled());

    pages->setCurrentIndex(PreferencesModel::Miscellaneous);
    QVERIFY(!apply->isEnabled());
    showAll->click();
    // Apply follows the shown page: one click makes it differ, and the second click makes it match
    // again.
    QVERIFY(apply->isEnabled());
    showAll->click();
    QVERIFY(!apply->isEnabled());

    showAll->click();
    pages->setCurrentIndex(PreferencesModel::Export);
    // The Miscellaneous change is still pending, but Apply only looks at the page shown.
    QVERIFY(!apply->isEnabled());
    pages->setCurrentIndex(PreferencesModel::Miscellaneous);
    QVERIFY(apply->isEnabled());
    // Apply stores the shown page and greys itself, since the page now matches.
    apply->click();
    QVERIFY(!apply->isEnabled());
    QVERIFY(param(f.session.data, "Showall").filled);
}

void TestPreferences::okStoresAndCancelDoesNot()
{
    Fixture f;
    {
        PreferencesDialog dialog(f.session, f.help);
        dialog.findChild<QTabWidget *>("Pages")->setCurrentIndex(PreferencesModel::Export);
        dialog.findChild<QCheckBox *>("OldPrint")->click();
        dialog.findChild<QPushButton *>("CancelButton")->click();
        // Cancel rejects the dialog and stores nothing, so Oldprint stays off.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QVERIFY(!param(f.session.data, "Oldprint").filled);
    {
        PreferencesDialog dialog(f.session, f.help);
        dialog.findChild<QTabWidget *>("Pages")->setCurrentIndex(PreferencesModel::Export);
        dialog.findChild<QCheckBox *>("OldPrint")->click();
        dialog.findChild<QPushButton *>("OKButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QVERIFY(param(f.session.data, "Oldprint").filled);

    // OK keeps what was changed on a page that is no longer shown.
    {
        PreferencesDialog dialog(f.session, f.help);
        auto *pages = dialog.findChild<QTabWidget *>("Pages");
        pages->setCurrentIndex(PreferencesModel::Export);
        dialog.findChild<QCheckBox *>("OldPrint")->click();
        pages->setCurrentIndex(PreferencesModel::Miscellaneous);
        dialog.findChild<QCheckBox *>("ShowAll")->click();
        dialog.findChild<QPushButton *>("OKButton")->click();
    }
    // Oldprint was on from the second dialog, so the click turned it off, and OK stored that
    // although Export was no longer the page shown.
    QVERIFY(!param(f.session.data, "Oldprint").filled);
    QVERIFY(param(f.session.data, "Showall").filled);
}

void TestPreferences::helpTopicPerPage()
{
    Fixture f;
    PreferencesDialog dialog(f.session, f.help);
    auto *pages = dialog.findChild<QTabWidget *>("Pages");
    for (int page = 0; page < 4; ++page) {
        pages->setCurrentIndex(page);
        dialog.findChild<QPushButton *>("HelpButton")->click();
    }
    // The Help button asks for one topic per page, in tab order.
    QCOMPARE(f.help.topics, (QStringList{"Defaultfont", "Mailidentity", "Exportsettings",
                                         "Miscellaneoussettings"}));
}

void TestPreferences::ctrlClickRevealsDatabasePath()
{
    Fixture f;
    PreferencesDialog dialog(f.session, f.help);
    // isVisible only turns true in a shown window, so the dialog is shown and exposed first.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *group = dialog.findChild<QGroupBox *>("DatabasePathGroup");
    auto *pages = dialog.findChild<QTabWidget *>("Pages");
    QCOMPARE(group->title(), QStringLiteral("Change database path"));

    pages->setCurrentIndex(PreferencesModel::Miscellaneous);
    QWidget *panel = dialog.findChild<QWidget *>("MiscPanel");
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, panel->height() - 5));
    // A plain click near the panel's lower left corner leaves the group hidden; the same click
    // with Ctrl held shows it.
    QVERIFY(!group->isVisible());
    QTest::mouseClick(panel, Qt::LeftButton, Qt::ControlModifier, QPoint(5, panel->height() - 5));
    QVERIFY(group->isVisible());
}

// The folder chosen with "..." is shown in the window when it is stored;
// one that cannot be written is named in a message and changes nothing.
void TestPreferences::choosingTheDatabasePath_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("writable folder") << true;
    QTest::newRow("folder that cannot be written") << false;
}

void TestPreferences::choosingTheDatabasePath()
{
    QFETCH(bool, writable);
    Fixture f;
    const QString chosen = f.root.filePath(QStringLiteral("coach plays"));
    QVERIFY(QDir().mkpath(chosen));
    if (!writable) // the settings file of that folder cannot be opened for appending
        QVERIFY(QDir().mkpath(chosen + QStringLiteral("/Zavad uve Davuzi/Quorvane 009/wparam.xml")));

    PreferencesDialog dialog(f.session, f.help);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *folder = dialog.findChild<QLineEdit *>("DatabasePathFolder");
    const QString before = folder->text();
    // The field shows the data folder with native separators.
    QCOMPARE(before, QDir::toNativeSeparators(f.session.folders.data));

    bool picked = false;
    // The click does not return until the file picker closes, so the picker is handled from a zero
    // timer that fires while it is open; picked shows that the timer ran.
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        picker->setDirectory(chosen);
        static_cast<QDialog *>(picker)->accept(); // as its Choose button does
        picked = true;
    });
    dialog.findChild<QPushButton *>("DatabasePathButton")->click();
    QVERIFY(picked);

    const QString stored = f.session.data.getcontroltext("DatabasePath", "COACH", "POOLPC");
    if (writable) {
        QCOMPARE(stored, chosen + u'/');
        QCOMPARE(folder->text(), QDir::toNativeSeparators(chosen + u'/'));
        // A stored path needs a restart, and the user is told so once.
        QCOMPARE(f.prompter.messages, QStringList{"Restart the program to make change effective"});
    } else {
        QVERIFY(stored.isEmpty());
        QCOMPARE(folder->text(), before);
        // Nothing is stored, the field keeps its text, and a single warning names the folder in
        // native form.
        QCOMPARE(f.prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Warning});
        QCOMPARE(f.prompter.messages,
                 QStringList{QStringLiteral("The folder %1 cannot be written; the database path stays as it was.")
                                 .arg(QDir::toNativeSeparators(chosen))});
    }
}

void TestPreferences::zoomFieldFallsBackTo100()
{
    Fixture f;
    f.session.data.setparam("Zfactor", {}, false, 80);
    PreferencesDialog dialog(f.session, f.help);
    dialog.findChild<QTabWidget *>("Pages")->setCurrentIndex(PreferencesModel::Miscellaneous);
    auto *zoom = dialog.findChild<QLineEdit *>("Zoom");
    QCOMPARE(zoom->text(), QStringLiteral("80"));
    zoom->clear();
    QTest::keyClicks(zoom, "x7");
    QCOMPARE(zoom->text(), QStringLiteral("7")); // only digits get in
    // When editing ends, 7 is raised to the lowest zoom, 50.
    Q_EMIT zoom->editingFinished();
    QCOMPARE(zoom->text(), QStringLiteral("50"));
    zoom->clear();
    // textEdited is sent by hand, as clear() does not send it, so the dialog sees the empty text;
    // editing ending then gives 100.
    Q_EMIT zoom->textEdited(QString());
    Q_EMIT zoom->editingFinished();
    QCOMPARE(zoom->text(), QStringLiteral("100"));
    dialog.findChild<QPushButton *>("ApplyButton")->click();
    // Apply stores the 100 that the field fell back to.
    QCOMPARE(param(f.session.data, "Zfactor").number, 100);
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
