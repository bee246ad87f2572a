/*
 * Drives the File menu's play-info dialog against a temporary playbook holding two plays,
 * Attack/Drive and Defence/Press. init gives each case a fresh folder, DesktopParts and shown
 * MainWindow, and cleanup releases them window first, then parts, then folder. openPlayInfo
 * registers the dialog work with whenModal and then triggers the menu item, so the lambda acts on
 * the open dialog. The checks after it read the edited index row through shownRow and, for OK, the
 * play file that storeLoadedPlay writes.
 */
#include "desktopparts.h"
#include "browsercontroller.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "playfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Collects the entries in list order so a whole combo box can be compared in one QCOMPARE; a box
// with no entries gives an empty list.
QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Types a number into one of the number fields, over what it holds.
void typeNumber(QDialog *dialog, const char *field, const QString &typed)
{
    auto *box = child<QSpinBox>(dialog, field);
    // Focus goes to the box first so the key clicks, and any Tab or Return the caller sends next,
    // reach this box.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, typed);
}

} // namespace

// File > "Play Info..." on a playbook on disk: the dialog shows the index
// row of the play shown, OK writes it back and the play file follows.
class TestPlayInfoDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DesktopParts> parts;
    // The window is built over parts' session, help and browser, which is why cleanup resets it
    // before parts.
    std::unique_ptr<MainWindow> window;

    // Folder of the play files, each stored as data/<category>/<name>.dat below the temporary
    // playbook.
    QString data() const { return dir->path() + QStringLiteral("/data/"); }

    void put(const QString &category, const QString &name)
    {
        PlayFixture play;
        play.category = category;
        play.name = name;
        // QVERIFY only returns from put when the write fails, so init still goes on to open the
        // playbook and the case is reported as failed.
        QVERIFY(writeFile(data() + category + u'/' + name + QStringLiteral(".dat"), play.bytes()));
    }

    // Linear search of the index for the row whose category and name match what the browser shows.
    // It returns a reference, so checks see what the dialog wrote into the index. When no row
    // matches there is nothing to return, and qFatal ends the whole run.
    PlayRow &shownRow()
    {
        for (PlayRow &row : parts->session.tables.plays) {
            if (row.Category == parts->browser.category() && row.Drillname == parts->browser.play())
                return row;
        }
        qFatal("the play shown is not in the index");
    }

    void openPlayInfo(std::function<void(QDialog *)> work)
    {
        // Emitting aboutToShow by hand lets the menu update its items' enabled state as it would
        // before opening, and the item must then be enabled.
        Q_EMIT child<QMenu>(window.get(), "File1")->aboutToShow();
        QAction *item = child<QAction>(window.get(), "PlayInfo1");
        QVERIFY(item->isEnabled());
        // The work is handed to whenModal before trigger opens the dialog, because the lambda has
        // to act on a dialog that is already modal.
        whenModal(std::move(work));
        item->trigger();
    }

private Q_SLOTS:
    void init()
    {
        // Both plays are written before openPlaybook, so the index it builds lists both
        // categories.
        dir = std::make_unique<QTemporaryDir>();
        put(QStringLiteral("Attack"), QStringLiteral("Drive"));
        put(QStringLiteral("Defence"), QStringLiteral("Press"));
        parts = std::make_unique<DesktopParts>();
        parts->openPlaybook(dir->path() + u'/');
        window = std::make_unique<MainWindow>(parts->session, parts->help, parts->browser);
        window->browserView().fillSelectors();
        window->show();
        // Cleared last, after the playbook is opened and the window shown, so the PlayModified
        // check in the OK case passes only if the dialog itself sets the flag.
        parts->session.PlayModified = false;
    }

    void cleanup()
    {
        // Released in the reverse order of building: the window uses parts, and parts uses the
        // folder.
        window.reset();
        parts.reset();
        dir.reset();
    }

    void okWritesTheIndexRowAndThePlay();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void greyedWithoutAPlay();
};

void TestPlayInfoDialog::okWritesTheIndexRowAndThePlay()
{
    // storeLoadedPlay at the end writes the loaded play, so the loaded play must be the one whose
    // row the dialog edits.
    QCOMPARE(parts->session.loadedName, parts->browser.play());
    openPlayInfo([](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Play Info"));
        auto *type = child<QComboBox>(dialog, "ComboBox1");
        QCOMPARE(dialog->focusWidget(), type);
        QCOMPARE(items(type), (QStringList{"Drill", "Play", "Template", "Other", "Unknown"}));
        QCOMPARE(type->currentText(), QStringLiteral("Drill"));
        // The quality buttons map to numbers by their suffix: after RadioButton5 is clicked, the
        // stored Quality is 5.
        QVERIFY(child<QRadioButton>(dialog, "RadioButton3")->isChecked());
        // Edit1, Edit2 and Edit3 end up as Nrplayers, Nrballs and Agegroup, as the row checks
        // after the dialog show.
        QCOMPARE(child<QSpinBox>(dialog, "Edit1")->value(), 6);
        QCOMPARE(child<QSpinBox>(dialog, "Edit2")->value(), 1);
        QCOMPARE(child<QSpinBox>(dialog, "Edit3")->value(), 12);
        // "Sub two" is no category of the index: shown and chosen, "None" after it.
        auto *second = child<QComboBox>(dialog, "ComboBox4");
        QCOMPARE(items(second), (QStringList{"Attack", "Defence", "Sub two", "None"}));
        QCOMPARE(second->currentText(), QStringLiteral("Sub two"));

        type->setCurrentIndex(type->findText(QStringLiteral("Template")));
        click(dialog, "RadioButton5");
        // Leaving a field holds its number between 0 and 100.
        typeNumber(dialog, "Edit1", QStringLiteral("250"));
        QTest::keyClick(child<QSpinBox>(dialog, "Edit1"), Qt::Key_Tab);
        // Worked case: 250 is typed, the field loses focus on Tab, and it reads 100, the value
        // stored as Nrplayers.
        QCOMPARE(child<QSpinBox>(dialog, "Edit1")->text(), QStringLiteral("100"));
        // Only digits go in.
        typeNumber(dialog, "Edit2", QStringLiteral("3.5"));
        // The dot is refused, so typing 3, then ., then 5 leaves 35, the value stored as Nrballs.
        QCOMPARE(child<QSpinBox>(dialog, "Edit2")->text(), QStringLiteral("35"));
        // The row check below expects Subcat1 to be Defence after this choice.
        child<QComboBox>(dialog, "ComboBox3")->setCurrentIndex(1);
        // Enter in a field being typed in is "OK": the number is held too.
        typeNumber(dialog, "Edit3", QStringLiteral("180"));
        // Return both accepts the dialog and keeps the 180 as 100, the stored Agegroup.
        QTest::keyClick(child<QSpinBox>(dialog, "Edit3"), Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    });

    // Subcat2, Subcat3 and Createdby were not touched in the dialog, so they must come back as the
    // fixture wrote them.
    const PlayRow &row = shownRow();
    QCOMPARE(row.Type, QStringLiteral("Template"));
    QCOMPARE(row.Quality, 5);
    QCOMPARE(row.Nrplayers, 100);
    QCOMPARE(row.Nrballs, 35);
    QCOMPARE(row.Agegroup, 100);
    QCOMPARE(row.Subcat1, QStringLiteral("Defence"));
    QCOMPARE(row.Subcat2, QStringLiteral("Sub two"));
    QCOMPARE(row.Subcat3, QStringLiteral("Sub three"));
    QCOMPARE(row.Createdby, QStringLiteral("Coach"));
    QVERIFY(parts->session.PlayModified);

    // The play counts as changed, so storing it writes the new header.
    QVERIFY(parts->store.storeLoadedPlay());
    // When the row holds no path of its own, the file is looked for where put wrote it.
    QFile file(row.filePath.isEmpty() ? data() + row.Category + u'/' + row.Drillname + QStringLiteral(".dat")
                                      : row.filePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The header is CRLF-separated text; the new type and the three subcategories must each appear
    // as whole lines.
    QVERIFY(bytes.contains("Type     = Template\r\n"));
    QVERIFY(bytes.contains("\r\nDefence\r\nSub two\r\nSub three\r\n"));
}

void TestPlayInfoDialog::cancelWritesNothing_data()
{
    // Two ways of leaving the dialog without accepting it: the Cancel button and the Escape key.
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void TestPlayInfoDialog::cancelWritesNothing()
{
    QFETCH(bool, escape);
    const PlayRow before = shownRow();
    openPlayInfo([escape, this](QDialog *dialog) {
        // BitBtn3 and F1 each ask for help on the same topic, so two identical topics are
        // recorded.
        click(dialog, "BitBtn3");
        QTest::keyClick(dialog, Qt::Key_F1);
        QCOMPARE(parts->help.topics, (QStringList{"editplayinfo", "editplayinfo"}));
        // Type, quality, number and subcategory are all changed, so any of them reaching the index
        // would show in the comparisons below.
        child<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(3);
        click(dialog, "RadioButton1");
        typeNumber(dialog, "Edit1", QStringLiteral("9"));
        child<QComboBox>(dialog, "ComboBox5")->setCurrentIndex(0);
        if (escape)
            QTest::keyClick(child<QComboBox>(dialog, "ComboBox1"), Qt::Key_Escape);
        else
            click(dialog, "BitBtn2");
        QVERIFY(!dialog->isVisible());
    });
    // before is a copy taken ahead of the dialog and after is the live row, so any write by the
    // dialog would make them differ.
    const PlayRow &after = shownRow();
    QCOMPARE(after.Type, before.Type);
    QCOMPARE(after.Quality, before.Quality);
    QCOMPARE(after.Nrplayers, before.Nrplayers);
    QCOMPARE(after.Subcat3, before.Subcat3);
}

void TestPlayInfoDialog::greyedWithoutAPlay()
{
    // Throws away what init built and rebuilds over an empty folder with no plays, without showing
    // the window; the menu update alone must then grey the item.
    cleanup();
    dir = std::make_unique<QTemporaryDir>();
    parts = std::make_unique<DesktopParts>();
    parts->openPlaybook(dir->path() + u'/');
    window = std::make_unique<MainWindow>(parts->session, parts->help, parts->browser);
    window->browserView().fillSelectors();
    Q_EMIT child<QMenu>(window.get(), "File1")->aboutToShow();
    QVERIFY(!child<QAction>(window.get(), "PlayInfo1")->isEnabled());
}

QTEST_MAIN(TestPlayInfoDialog)
#include "tst_playinfodialog.moc"
