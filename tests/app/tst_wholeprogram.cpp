#include "animationwindow.h"
#include "backupdialog.h"
#include "browsercontroller.h"
#include "desktopparts.h"
#include "drawingpage.h"
#include "exchangecontroller.h"
#include "exportcontroller.h"
#include "gifdecoding.h"
#include "loadedplay.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "newplaydialog.h"
#include "playlistview.h"
#include "popplerpeer.h"
#include "render/renderedsymboldrawer.h"
#include "restorelist.h"
#include "scripteddialogs.h"
#include "shell/startup.h"
#include "sketchview.h"
#include "store/playlistfile.h"
#include "store/playsnapshot.h"
#include "store/preferencesmodel.h"
#include "swfpeer.h"
#include "symbolpalette.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

struct ScriptedSave : SaveFileDialog {
    QStringList answers;
    QString chooseSaveFile(const Request &) override { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

// One run of the program over the folders below root (the program's, the
// user's application data, temp and documents): the main window and the
// controllers wired as the desktop program wires them, started by the
// program's own start-up sequence and closed with its closing work. The
// file dialogs and the message boxes answer from the test's script; every
// other window is the real one.
struct Program : DesktopParts, StartupHost, NewPlayWindow, PlayStoreObserver {
    QDir root;
    RenderedSymbolDrawer drawer;
    MainWindow window{session, help, browser};
    ScriptedDialogs files; // File > Open and Save
    ScriptedSave saves;    // the export and backup windows
    ExchangeController exchange{session, store, browser, help, window, &files};
    ExportController exports{session, store, browser, help, window, &saves};

    explicit Program(const QString &rootFolder) : root(rootFolder)
    {
        env.program = folder("program");
        env.localAppData = folder("local");
        env.temp = folder("temp");
        env.documents = folder("documents");
        // The sample plays sit beside the program, so a first start offers them.
        QFile::copy(QStringLiteral(QUORVANE_SAMPLE_PLAYS), env.program + QStringLiteral("initwplays.bak"));

        window.setCommand(QStringLiteral("Save1"), [this] { exchange.save(); });
        window.setCommand(QStringLiteral("Open1"), [this] { exchange.open(); });
        window.setCommand(QStringLiteral("ExportImage1"), [this] { exchange.exportImage(false); });
        window.setCommand(QStringLiteral("ExportImage2001"), [this] { exchange.exportImage(true); });
        exports.connectMenus();
        window.restoreList().setConflictWindow(&exchange.conflictHost());
        QObject::connect(&window, &MainWindow::backupRequested, [this](BackupModel::Mode mode) { backup(mode); });
        QObject::connect(&window, &MainWindow::closing, [this] { closeDown(); });
        store.setObserver(this);
        browser.setNewPlayWindow(this);
    }

    QString folder(const char *name) const
    {
        root.mkpath(QLatin1String(name));
        return root.filePath(QLatin1String(name)) + u'/';
    }

    bool start()
    {
        StartupSequence startup(session, *this, drawer, nullptr);
        if (startup.run({}, env.program) != StartupSequence::Outcome::Running)
            return false;
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Opens the menu and takes its item, as the user does.
    void choose(const char *menu, const char *item)
    {
        Q_EMIT child<QMenu>(&window, menu)->aboutToShow();
        auto *action = child<QAction>(&window, item);
        QVERIFY2(action->isEnabled(), item);
        action->trigger();
    }

    void showPage(MainPage page) { child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(int(page)); }

    void backup(BackupModel::Mode mode)
    {
        window.browserView().takeOverText();
        window.drawingPage().editor().releaseAll();
        if (!store.storeLoadedPlay())
            return;
        BackupModel model(session, mode, browser.category(), session.startCount);
        BackupDialog dialog(model, help, saves, &window);
        dialog.exec();
    }

    // What closing the main window stores: the play, the play list and the
    // settings.
    void closeDown()
    {
        window.browserView().takeOverText();
        QVERIFY2(store.storeLoadedPlay(), "the play was stored");
        QVERIFY(LastList::keep(session.playList, session));
        const QString error = session.writeSettingsFiles();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void showSplash() override {}
    void finishSplash(int) override {}
    void scanPlayIndex() override { store.FillPlayDataset(); }
    void showLoading() override { window.showLoading(); }
    void preparePalettes() override
    {
        window.browserView().prepareCourtPalette();
        window.drawingPage().preparePalettes();
    }
    // Only every 25th start reminds of a backup; these runs are the first two.
    void showBackupWindow() override {}
    // The coach declines the sample plays.
    bool restoreSamplePlays(const QString &) override { return false; }
    NewPlayOutcome showNewPlayWindow() override
    {
        if (!makeNewPlay())
            return NewPlayOutcome::Cancelled;
        store.FillPlayDataset();
        return NewPlayOutcome::Created;
    }
    void fillSelectors() override { window.browserView().fillSelectors(); }
    void openPlayList(const QString &) override
    {
        LastList::reopen(session.playList, session, store);
        window.playListView().refresh();
    }
    bool makeNewPlay() override
    {
        NewPlayDialog dialog(session, store, help, &window);
        return dialog.exec() == QDialog::Accepted;
    }
    void indexRebuilt() override { window.browserView().refillSelectors(); }
};

// What the program told the user, apart from the offer of the sample
// plays that every first start makes.
QStringList messagesShown(Program &program)
{
    QStringList messages = program.prompter.messages;
    messages.removeAll(QStringLiteral("Do you want to load the sample plays?"));
    return messages;
}

// The tabs of the export window, and how a movie tab writes its movie.
enum ExportTab { HtmlTab, PdfTab, GifTab, FlashTab };
enum class Movie { AsFile, WithinPage };

// File > Export > Play..., the tab chosen and OK'd into path.
void exportPlay(Program &program, ExportTab tab, const QString &path, Movie movie = Movie::AsFile)
{
    program.saves.answers = {path};
    whenModal([tab, movie](QDialog *dialog) {
        child<QTabWidget>(dialog, "Tabs")->setCurrentIndex(tab);
        const char *withinBox = tab == GifTab ? "GifWithinBox" : tab == FlashTab ? "SwfWithinBox" : nullptr;
        if (withinBox && child<QCheckBox>(dialog, withinBox)->isChecked() != (movie == Movie::WithinPage))
            click(dialog, withinBox);
        child<QPushButton>(dialog, "OKButton")->click();
    });
    program.choose("File1", "ExportPlay1");
    QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
}

// Types text as the keyboard does; QTest's own typing knows ASCII only.
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types the names into the new-play window when it comes up, and OK.
void answerNewPlay(const QString &category, const QString &name)
{
    whenModal([=](QDialog *dialog) {
        auto *categories = child<QComboBox>(dialog, "ComboBox1");
        categories->setFocus();
        categories->lineEdit()->selectAll();
        type(categories, category);
        auto *play = child<QLineEdit>(dialog, "Edit1");
        play->setFocus();
        type(play, name);
        click(dialog, "BitBtn1");
        QVERIFY2(!dialog->isVisible(), "the new-play window took the names");
    });
}

// Steps a palette with its arrow buttons to the first picture of that type.
bool stepPaletteTo(SymbolPalette *palette, const QString &type)
{
    auto *next = child<QToolButton>(palette, "Next");
    for (int steps = 0; steps < 50; ++steps) {
        if (palette->current() && palette->current()->Type == type)
            return true;
        QTest::mouseClick(next, Qt::LeftButton);
    }
    return false;
}

// What the drag from a palette carries onto the sketch: the palette's
// picture. The drag's own event loop cannot run offscreen, so its drop is
// delivered to the sketch directly.
void dropFromPalette(SymbolPalette *palette, SketchView *view, QPoint at)
{
    QMimeData mime;
    mime.setData(SketchView::SymbolMimeType,
                 QStringLiteral("%1;%2").arg(palette->current()->Graphicnr).arg(palette->current()->Type).toUtf8());
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
}

// Draws a line with a line tool: a click at every point, a right-click ends it.
void drawLine(MainWindow &window, SketchView *view, const char *tool, const QList<QPoint> &points)
{
    click(&window, tool);
    for (const QPoint at : points) {
        QTest::mouseMove(view, at);
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    }
    QTest::mouseClick(view, Qt::RightButton, {}, QPoint(5, 5));
}

// The parts of one sketch, the court left out.
QList<PartRow> partsOf(const Session &session, int sequence)
{
    QList<PartRow> parts;
    for (const PartRow &part : session.tables.parts) {
        if (part.Drawingnr == session.data.getdrawingnr(sequence) && part.Type != u"Court")
            parts.append(part);
    }
    return parts;
}

QString sequenceText(const Session &session, int sequence)
{
    for (const SequenceRow &row : session.tables.sequences) {
        if (row.Sequence == sequence)
            return row.Text;
    }
    return {};
}

int colorsIn(const QImage &picture)
{
    QSet<QRgb> colors;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            colors.insert(picture.pixel(x, y));
    }
    return int(colors.size());
}

// The first part of that type; the test has drawn it.
PartRow firstOf(const QList<PartRow> &parts, const char *type)
{
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [type](const PartRow &part) { return part.Type == QLatin1String(type); });
    return found == parts.end() ? PartRow() : *found;
}

int countOf(const QList<PartRow> &parts, const QString &type)
{
    return int(std::count_if(parts.begin(), parts.end(), [&](const PartRow &part) { return part.Type == type; }));
}

// The edited play's sequences and parts as its file gives them back: the
// parts of each sketch in order and numbered from 1, and every memo text
// ending in the line break that ends its last line in the file.
Tables asStored(const Tables &edited)
{
    Tables stored;
    stored.sequences = edited.sequences;
    for (SequenceRow &sequence : stored.sequences) {
        for (QString *memo : {&sequence.Text, &sequence.Focus}) {
            if (!memo->isEmpty() && !memo->endsWith(QLatin1String("\r\n")))
                *memo += QLatin1String("\r\n");
        }
    }
    stored.parts = edited.parts;
    std::stable_sort(stored.parts.begin(), stored.parts.end(), [](const PartRow &a, const PartRow &b) {
        return std::pair(a.Drawingnr, a.Partnr) < std::pair(b.Drawingnr, b.Partnr);
    });
    int number = 0;
    for (qsizetype i = 0; i < stored.parts.size(); ++i) {
        const bool newSketch = i == 0 || stored.parts[i].Drawingnr != stored.parts[i - 1].Drawingnr;
        number = newSketch ? 1 : number + 1;
        stored.parts[i].Partnr = number;
    }
    return stored;
}

// Field by field, what differs between two reads of a play, each named.
struct Differences {
    QStringList found;

    template <typename T>
    void field(const QString &name, const T &original, const T &restored)
    {
        if (original != restored)
            found << QStringLiteral("%1: %2 / %3").arg(name, QVariant(original).toString(), QVariant(restored).toString());
    }

    void header(const PlayRow &a, const PlayRow &b)
    {
        field("Category", a.Category, b.Category);
        field("Drillname", a.Drillname, b.Drillname);
        field("Type", a.Type, b.Type);
        field("Intro", a.Intro, b.Intro);
        field("Quality", a.Quality, b.Quality);
        field("Nrplayers", a.Nrplayers, b.Nrplayers);
        field("Nrballs", a.Nrballs, b.Nrballs);
        field("Agegroup", a.Agegroup, b.Agegroup);
        field("Hide", a.Hide, b.Hide);
        field("Subcat1", a.Subcat1, b.Subcat1);
        field("Subcat2", a.Subcat2, b.Subcat2);
        field("Subcat3", a.Subcat3, b.Subcat3);
        field("Createdby", a.Createdby, b.Createdby);
        field("Credate", a.Credate, b.Credate);
        field("Moddate", a.Moddate, b.Moddate);
        field("Drilltime", a.Drilltime, b.Drilltime);
        field("Extra1", a.Extra1, b.Extra1);
    }

    void sequence(const QString &at, const SequenceRow &a, const SequenceRow &b)
    {
        field(at + "Sequence", a.Sequence, b.Sequence);
        field(at + "Animationonly", a.Animationonly, b.Animationonly);
        field(at + "Drawingnr", a.Drawingnr, b.Drawingnr);
        field(at + "Text", a.Text, b.Text);
        field(at + "Focus", a.Focus, b.Focus);
        field(at + "Extra2", a.Extra2, b.Extra2);
    }

    void part(const QString &at, const PartRow &a, const PartRow &b)
    {
        field(at + "Drawingnr", a.Drawingnr, b.Drawingnr);
        field(at + "Partnr", a.Partnr, b.Partnr);
        field(at + "level", a.level, b.level);
        field(at + "Graphicnr", a.Graphicnr, b.Graphicnr);
        field(at + "Type", a.Type, b.Type);
        field(at + "x1", a.x1, b.x1);
        field(at + "y1", a.y1, b.y1);
        field(at + "x2", a.x2, b.x2);
        field(at + "y2", a.y2, b.y2);
        field(at + "thickness", a.thickness, b.thickness);
        field(at + "rotation", a.rotation, b.rotation);
        field(at + "arrow", a.arrow, b.arrow);
        field(at + "color", a.color, b.color);
        field(at + "color2", a.color2, b.color2);
        field(at + "tekst", a.tekst, b.tekst);
        field(at + "fontname", a.fontname, b.fontname);
        field(at + "tagnr", a.tagnr, b.tagnr);
        field(at + "transparent", a.transparent, b.transparent);
        field(at + "extra3", a.extra3, b.extra3);
        field(at + "extra4", a.extra4, b.extra4);
    }

    void play(const PlaySnapshot &a, const PlaySnapshot &b)
    {
        header(a.header, b.header);
        content(a.tables, b.tables);
    }

    // The sequences and their sketches.
    void content(const Tables &a, const Tables &b)
    {
        const QList<SequenceRow> &as = a.sequences, &bs = b.sequences;
        field("sequences", as.size(), bs.size());
        for (qsizetype s = 0; s < std::min(as.size(), bs.size()); ++s)
            sequence(QStringLiteral("sequence %1 ").arg(s + 1), as[s], bs[s]);
        const QList<PartRow> &ap = a.parts, &bp = b.parts;
        field("parts", ap.size(), bp.size());
        for (qsizetype p = 0; p < std::min(ap.size(), bp.size()); ++p)
            part(QStringLiteral("part %1 ").arg(p + 1), ap[p], bp[p]);
    }
};

// A web page as Python's HTML parser reads it: its text, the words set in
// bold, the files it shows (pictures and embedded movies) and its links.
// Nothing when the parser gave up.
struct ParsedPage {
    QString text;
    QStringList bold;
    QStringList shown; // the addresses, percent-decoded
    QStringList links;

    // The first file shown whose name ends so; empty when none does.
    QString shownFile(const QString &ending) const
    {
        const auto found = std::find_if(shown.begin(), shown.end(),
                                        [&ending](const QString &file) { return file.endsWith(ending); });
        return found == shown.end() ? QString() : *found;
    }
};

ParsedPage parsePage(const QString &path)
{
    static const char *script = "import html.parser, json, sys, urllib.parse\n"
                                "class Page(html.parser.HTMLParser):\n"
                                "    text, bold, shown, links, depth = '', [], [], [], 0\n"
                                "    def handle_starttag(self, tag, attrs):\n"
                                "        if tag == 'b': self.depth += 1\n"
                                "        if tag in ('img', 'embed'): self.shown.append(urllib.parse.unquote(dict(attrs)['src']))\n"
                                "        if tag == 'a': self.links.append(dict(attrs).get('href', ''))\n"
                                "    def handle_endtag(self, tag):\n"
                                "        if tag == 'b': self.depth -= 1\n"
                                "    def handle_data(self, data):\n"
                                "        self.text += data\n"
                                "        if self.depth: self.bold.append(data.strip())\n"
                                "page = Page(convert_charrefs=True)\n"
                                "page.feed(open(sys.argv[1], encoding='utf-8').read())\n"
                                "page.close()\n"
                                "print(json.dumps({'text': page.text, 'bold': page.bold, 'shown': page.shown, 'links': page.links}))\n";
    const QJsonObject json =
        QJsonDocument::fromJson(runPython({QStringLiteral("-c"), QLatin1String(script), path}).toUtf8()).object();
    const auto strings = [&json](const char *key) {
        QStringList list;
        for (const QJsonValue &value : json[QLatin1String(key)].toArray())
            list << value.toString();
        return list;
    };
    return {json[QLatin1String("text")].toString().simplified(), strings("bold"), strings("shown"),
            strings("links")};
}

const QString Category = QStringLiteral("Counter");
const QString PlayName = QStringLiteral("Contre-attaque à gauche");
const int SequencesMade = 3;
const QString FirstWords = QStringLiteral("Start wide.");
const QString SequenceWords = QStringLiteral("Müller’s drive hard to the left post, 5 € a lap");

} // namespace

// A coach's first hour with the program, offscreen: a first start on an
// empty playbook, a play made in the new-play window, drawn with the mouse,
// more sequences with their text, the play info, the animation, every
// export, a second start, a backup, and the backup restored into another
// playbook. Each step works on what the one before left. Three things go
// around the windows: the palette's drop reaches the sketch without the
// drag's event loop, the play is stored through the store as the commands
// store it, and the animation's frame timer is ticked by the test.
class TestWholeProgram : public QObject {
    Q_OBJECT

    QTemporaryDir coachsComputer, otherComputer, out;
    std::unique_ptr<Program> coach;

    QString outFile(const QString &name) const { return out.filePath(name); }

private Q_SLOTS:
    void firstStartMakesThePlay();
    void drawsTheFirstSequenceWithTheMouse();
    void addsASequenceWithItsText();
    void fillsInThePlayInfo();
    void storesThePlayAsEdited();
    void animatesToTheEnd();
    void exportsThePlay();
    void startsAgainWhereItWasLeft();
    void restoresTheBackupIntoAnotherPlaybook();
    void cleanup();
    void cleanupTestCase() { coach.reset(); }
};

void TestWholeProgram::firstStartMakesThePlay()
{
    coach = std::make_unique<Program>(coachsComputer.path());
    answerNewPlay(Category, PlayName);
    QVERIFY2(coach->start(), "the program started");
    QVERIFY2(coach->prompter.messages.contains(QStringLiteral("Do you want to load the sample plays?")),
             qPrintable(coach->prompter.messages.join(u'|')));
    QCOMPARE(coach->session.tables.plays.size(), 1);
    QCOMPARE(coach->browser.category(), Category);
    QCOMPARE(coach->browser.play(), PlayName);
    QCOMPARE(coach->session.data.sequencecount(), 1);
    QVERIFY(QFileInfo::exists(coach->store.playPath(Category, PlayName)));
}

// Apart from the offer of the sample plays, nothing went wrong enough to
// show a message.
void TestWholeProgram::cleanup()
{
    const QStringList messages = messagesShown(*coach);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
}

void TestWholeProgram::drawsTheFirstSequenceWithTheMouse()
{
    Program &p = *coach;
    p.showPage(MainPage::EditDrawing);
    auto *view = child<SketchView>(&p.window, "Image2");
    auto *offense = child<SymbolPalette>(&p.window, "Palette2");
    auto *equipment = child<SymbolPalette>(&p.window, "Palette4");
    QVERIFY(offense->current());

    dropFromPalette(offense, view, {80, 120});
    QTest::mouseClick(child<QToolButton>(offense, "Next"), Qt::LeftButton);
    dropFromPalette(offense, view, {200, 120});
    QVERIFY2(stepPaletteTo(equipment, QStringLiteral("Ball")), "the equipment palette offers a ball");
    dropFromPalette(equipment, view, {95, 135});
    drawLine(p.window, view, "SpeedButton9", {{85, 125}, {120, 220}});  // swim
    drawLine(p.window, view, "SpeedButton8", {{90, 125}, {200, 125}}); // pass

    whenModal([](QDialog *dialog) {
        auto *memo = child<QPlainTextEdit>(dialog, "Memo1");
        type(memo, QStringLiteral("¡Vamos!"));
        click(dialog, "BitBtn1");
        QVERIFY2(!dialog->isVisible(), "the text dialog took the text");
    });
    click(&p.window, "SpeedButton3");
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(150, 300));

    const QList<PartRow> parts = partsOf(p.session, 1);
    QStringList types;
    for (const PartRow &part : parts)
        types << part.Type;
    const QString drawn = types.join(u' ');
    QCOMPARE(countOf(parts, offense->current()->Type), 2);
    QVERIFY2(countOf(parts, QStringLiteral("Ball")) == 1, qPrintable(drawn));
    QVERIFY2(countOf(parts, QStringLiteral("ploop")) == 1, qPrintable(drawn));
    QVERIFY2(countOf(parts, QStringLiteral("ppass")) == 1, qPrintable(drawn));
    QVERIFY2(countOf(parts, QStringLiteral("Text")) == 1, qPrintable(drawn));
    // The lines run between the points clicked.
    const PartRow swim = firstOf(parts, "ploop"), pass = firstOf(parts, "ppass");
    QCOMPARE(QLine(swim.x1, swim.y1, swim.x2, swim.y2), QLine(85, 125, 120, 220));
    QCOMPARE(QLine(pass.x1, pass.y1, pass.x2, pass.y2), QLine(90, 125, 200, 125));
    QCOMPARE(firstOf(parts, "Text").tekst, QStringLiteral("¡Vamos!"));
    QVERIFY(p.session.PlayModified);

    // Without a tool, the text is dragged a little further down.
    const PartRow before = firstOf(parts, "Text");
    const QPoint grip(before.x1 + 4, before.y1 + 4), delta(10, 20);
    QTest::mousePress(view, Qt::LeftButton, {}, grip);
    QTest::mouseMove(view, grip + delta / 2);
    QTest::mouseMove(view, grip + delta);
    QTest::mouseRelease(view, Qt::LeftButton, {}, grip + delta);
    const PartRow after = firstOf(partsOf(p.session, 1), "Text");
    QCOMPARE(QPoint(after.x1, after.y1), QPoint(before.x1, before.y1) + delta);
}

void TestWholeProgram::addsASequenceWithItsText()
{
    Program &p = *coach;
    // Options > Preferences, Miscellaneous: players move on with a new sequence.
    whenModal([](QDialog *dialog) {
        child<QTabWidget>(dialog, "Pages")->setCurrentIndex(PreferencesModel::Miscellaneous);
        auto *autoMove = child<QCheckBox>(dialog, "AutoMove");
        if (!autoMove->isChecked())
            click(dialog, "AutoMove");
        QVERIFY(autoMove->isChecked());
        child<QPushButton>(dialog, "OKButton")->click();
    });
    p.choose("Options1", "Preferences1");
    QVERIFY(p.session.runtime.autoMove);

    const PartRow swim = firstOf(partsOf(p.session, 1), "ploop");
    QTest::mouseClick(child<QPushButton>(&p.window, "BitBtn3"), Qt::LeftButton);
    QCOMPARE(p.browser.sequence(), 2);
    QCOMPARE(p.session.data.sequencecount(), 2);
    // The swimmer stands where his swim ended; lines stay behind.
    const QList<PartRow> second = partsOf(p.session, 2);
    QCOMPARE(countOf(second, QStringLiteral("ploop")), 0);
    const bool swimmerMoved = std::any_of(second.begin(), second.end(), [&](const PartRow &part) {
        return std::abs(part.x1 - swim.x2) < 20 && std::abs(part.y1 - swim.y2) < 20 && part.Type != u"Ball";
    });
    QVERIFY2(swimmerMoved, "a player stands at the end of the swim");

    p.showPage(MainPage::EditText);
    auto *editor = child<QTextEdit>(&p.window, "RichEdit2");
    editor->setFocus();
    type(editor, SequenceWords);
    // Select the word "hard" and make it bold with the tool bar.
    QTextCursor word = editor->document()->find(QStringLiteral("hard"));
    QVERIFY(!word.isNull());
    editor->setTextCursor(word);
    child<QAction>(&p.window, "BoldButton1")->trigger();
    QVERIFY(editor->textCursor().charFormat().fontWeight() >= QFont::Bold);

    // Back to the first sequence with the arrows, its own text, and on again.
    QTest::mouseClick(child<QToolButton>(&p.window, "UpArrow"), Qt::LeftButton);
    QCOMPARE(p.browser.sequence(), 1);
    QVERIFY2(editor->toPlainText().trimmed().isEmpty(), qPrintable(editor->toPlainText()));
    editor->setFocus();
    type(editor, FirstWords);
    QTest::mouseClick(child<QToolButton>(&p.window, "DownArrow"), Qt::LeftButton);
    QCOMPARE(p.browser.sequence(), 2);
    QVERIFY2(editor->toPlainText().contains(SequenceWords), qPrintable(editor->toPlainText()));
    p.showPage(MainPage::EditDrawing); // leaving the page takes the text over

    const QString firstText = sequenceText(p.session, 1), secondText = sequenceText(p.session, 2);
    QVERIFY2(firstText.contains(FirstWords) && !firstText.contains(QStringLiteral("hard")),
             qPrintable(firstText));
    // In RTF, "\b" (not "\b0") switches bold on before the word.
    static const QRegularExpression boldWord(QStringLiteral(R"(\\b[ \\][^}]*hard)"));
    QVERIFY2(secondText.contains(boldWord), qPrintable(secondText));
    QVERIFY2(!secondText.contains(FirstWords), qPrintable(secondText));

    // A third sequence, only for the animation.
    QTest::mouseClick(child<QPushButton>(&p.window, "BitBtn3"), Qt::LeftButton);
    click(&p.window, "CheckBox1");
    QCOMPARE(p.session.data.sequencecount(), SequencesMade);
    QVERIFY(p.session.tables.sequences.last().Animationonly);
}

void TestWholeProgram::fillsInThePlayInfo()
{
    Program &p = *coach;
    QString playType;
    whenModal([&playType](QDialog *dialog) {
        auto *types = child<QComboBox>(dialog, "ComboBox1");
        types->setCurrentIndex(types->count() - 1);
        playType = types->currentText();
        click(dialog, "RadioButton4");
        for (const auto &[box, value] : {std::pair{"Edit1", "6"}, {"Edit2", "1"}, {"Edit3", "14"}}) {
            auto *number = child<QSpinBox>(dialog, box);
            number->setFocus();
            number->selectAll();
            type(number, QLatin1String(value));
        }
        auto *subcategory = child<QComboBox>(dialog, "ComboBox3");
        subcategory->setCurrentIndex(subcategory->count() - 1);
        click(dialog, "BitBtn1");
        QVERIFY2(!dialog->isVisible(), "the play info window took the values");
    });
    p.choose("File1", "PlayInfo1");
    const auto row = std::find_if(p.session.tables.plays.begin(), p.session.tables.plays.end(),
                                  [](const PlayRow &play) { return play.Drillname == PlayName; });
    QVERIFY(row != p.session.tables.plays.end());
    QCOMPARE(row->Type, playType);
    QCOMPARE(row->Quality, 4);
    QCOMPARE(row->Nrplayers, 6);
    QCOMPARE(row->Nrballs, 1);
    QCOMPARE(row->Agegroup, 14);
}

// Stored as the commands store it, the file holds the play as it was edited.
void TestWholeProgram::storesThePlayAsEdited()
{
    Program &p = *coach;
    QVERIFY2(p.store.storeLoadedPlay(), "the play was stored");
    QVERIFY(!p.session.PlayModified);
    PlaySnapshot stored;
    const PlaySnapshot::Loaded read = stored.load(p.store.playPath(Category, PlayName));
    QVERIFY2(read.ok(), qPrintable(read.message));
    Differences differences;
    differences.content(asStored(p.session.tables), stored.tables);
    differences.header(p.session.tables.plays.first(), stored.header);
    QVERIFY2(differences.found.isEmpty(), qPrintable(differences.found.join(u'\n')));
}

void TestWholeProgram::animatesToTheEnd()
{
    Program &p = *coach;
    bool reachedTheEnd = false;
    whenModal([&](QDialog *dialog) {
        auto *animation = qobject_cast<AnimationWindow *>(dialog);
        QVERIFY(animation);
        QTest::mouseClick(child<QPushButton>(animation, "PlayButton"), Qt::LeftButton);
        for (int ticks = 0; animation->playback().running() && ticks < 10000; ++ticks)
            animation->frameTick();
        const QString counter = child<QLabel>(animation, "CounterLabel")->text();
        reachedTheEnd = !animation->playback().running() && counter == QStringLiteral("%1/%1").arg(SequencesMade);
        QVERIFY2(reachedTheEnd, qPrintable(counter));
    });
    p.choose("Experiment1", "Animation1");
    QVERIFY(reachedTheEnd);
}

void TestWholeProgram::exportsThePlay()
{
    Program &p = *coach;
    const auto exportTab = [&](ExportTab tab, const QString &file, Movie movie = Movie::AsFile) {
        exportPlay(p, tab, outFile(file), movie);
    };

    exportTab(HtmlTab, QStringLiteral("play.html"));
    const ParsedPage page = parsePage(outFile(QStringLiteral("play.html")));
    QVERIFY2(page.text.contains(PlayName), qPrintable(page.text));
    QVERIFY2(page.text.contains(FirstWords) && page.text.contains(SequenceWords), qPrintable(page.text));
    QVERIFY2(page.bold.contains(QStringLiteral("hard")), qPrintable(page.bold.join(u'|')));
    QVERIFY2(page.shown.size() >= 2, "a sketch for each sequence");
    for (const QString &picture : page.shown)
        QVERIFY2(!QImage(outFile(picture)).isNull(), qPrintable(picture));

    exportTab(PdfTab, QStringLiteral("play.pdf"));
    QVERIFY(readFile(outFile(QStringLiteral("play.pdf"))).startsWith("%PDF"));
    const QString pdfText = Poppler::rawText(outFile(QStringLiteral("play.pdf"))).simplified();
    QVERIFY2(pdfText.contains(FirstWords) && pdfText.contains(SequenceWords), qPrintable(pdfText));
    QVERIFY2(pdfText.contains(PlayName), qPrintable(pdfText));
    // The footer of the PDF names the web site that the page's footer
    // links to, the last link of the page.
    const QString site = QUrl(page.links.value(page.links.size() - 1)).host();
    QVERIFY2(!site.isEmpty() && pdfText.contains(QStringLiteral("Created with Quorvane from ") + site),
             qPrintable(site + QStringLiteral(" | ") + pdfText));

    exportTab(GifTab, QStringLiteral("play.gif"));
    const DecodedGif gif = decodeGif(readFile(outFile(QStringLiteral("play.gif"))));
    QVERIFY2(gif.ok, qPrintable(gif.error));
    QVERIFY2(gif.frames.size() > 2, "the GIF moves");

    exportTab(GifTab, QStringLiteral("moving.html"), Movie::WithinPage);
    const ParsedPage moving = parsePage(outFile(QStringLiteral("moving.html")));
    const QString gifShown = moving.shownFile(QStringLiteral(".gif"));
    QVERIFY2(decodeGif(readFile(outFile(gifShown))).ok, qPrintable(moving.shown.join(u'|')));

    exportTab(FlashTab, QStringLiteral("play.swf"));
    const QByteArray movie = readFile(outFile(QStringLiteral("play.swf")));
    QVERIFY(movie.startsWith("CWS"));
    const SwfInfo swf = readSwf(movie);
    QVERIFY2(swf.ok, qPrintable(swf.error));
    QVERIFY2(swf.tagsNamed(QStringLiteral("ShowFrame")).size() > 2, "the movie moves");

    exportTab(FlashTab, QStringLiteral("flash.html"), Movie::WithinPage);
    const ParsedPage flash = parsePage(outFile(QStringLiteral("flash.html")));
    const QString swfShown = flash.shownFile(QStringLiteral(".swf"));
    QVERIFY2(readSwf(readFile(outFile(swfShown))).ok, qPrintable(flash.shown.join(u'|')));

    // The sketch shown as a picture, at 100 % and at 200 %.
    p.files.paths = {outFile(QStringLiteral("sketch.bmp")), outFile(QStringLiteral("sketch.png"))};
    p.choose("Export1", "ExportImage1");
    p.choose("Export1", "ExportImage2001");
    const QImage normal(outFile(QStringLiteral("sketch.bmp"))), large(outFile(QStringLiteral("sketch.png")));
    QVERIFY2(!normal.isNull() && !large.isNull(), "both pictures decode");
    QCOMPARE(large.size(), normal.size() * 2);
    QVERIFY2(colorsIn(normal) > 1, "the sketch is drawn");
    // At 100 % the picture is the sketch the page shows.
    QCOMPARE(normal.convertToFormat(QImage::Format_RGB32),
             child<SketchView>(&p.window, "Image2")->picture().convertToFormat(QImage::Format_RGB32));

    p.files.paths = {outFile(QStringLiteral("play.qvb"))};
    p.choose("File1", "Save1");
    Loaded exchanged;
    loadExchangeFile(readFile(outFile(QStringLiteral("play.qvb"))), exchanged);
    QCOMPARE(exchanged.error, PlayReadError::None);
    QCOMPARE(exchanged.header.Drillname, PlayName);
    QCOMPARE(exchanged.tables.sequences.size(), SequencesMade);
}

// The play goes on the play list, File > Exit, and the next start on the
// same computer finds the play, the list and the preference as they were
// left.
void TestWholeProgram::startsAgainWhereItWasLeft()
{
    coach->choose("List1", "Add1");
    QCOMPARE(coach->session.playList.entries().size(), 1);
    coach->choose("File1", "Exit1");
    QVERIFY(!coach->window.isVisible());
    coach = std::make_unique<Program>(coachsComputer.path());
    QVERIFY2(coach->start(), "the program started again");
    QCOMPARE(coach->session.startCount, 1);
    QCOMPARE(coach->browser.category(), Category);
    QCOMPARE(coach->browser.play(), PlayName);
    QCOMPARE(coach->session.data.sequencecount(), SequencesMade);
    QVERIFY(coach->session.runtime.autoMove);
    QCOMPARE(coach->session.playList.entries().size(), 1);
    QCOMPARE(coach->session.playList.entries().first().name, PlayName);
    const PlayRow &header = coach->session.tables.plays.first();
    QCOMPARE(QList<int>({header.Quality, header.Nrplayers, header.Nrballs, header.Agegroup}), QList<int>({4, 6, 1, 14}));
}

void TestWholeProgram::restoresTheBackupIntoAnotherPlaybook()
{
    const QString backup = outFile(QStringLiteral("plays.bak"));
    coach->saves.answers = {backup};
    whenModal([](QDialog *dialog) { click(dialog, "OKButton"); });
    coach->choose("File1", "BackupPlaybook1");
    QVERIFY2(readFile(backup).contains("Backup   = 1\r\n"), "the backup holds the play");

    // Restored over itself, the play shown stays as it was.
    PlaySnapshot beforeRestore;
    QVERIFY(beforeRestore.load(coach->store.playPath(Category, PlayName)).ok());
    whenModal([](QDialog *conflict) { QTest::mouseClick(child<QPushButton>(conflict, "ReplaceButton"), Qt::LeftButton); });
    coach->files.paths = {backup};
    coach->choose("File1", "Open1");
    QCOMPARE(coach->browser.play(), PlayName);
    PlaySnapshot afterRestore;
    QVERIFY(afterRestore.load(coach->store.playPath(Category, PlayName)).ok());
    Differences replaced;
    replaced.play(beforeRestore, afterRestore);
    QVERIFY2(replaced.found.isEmpty(), qPrintable(replaced.found.join(u'\n')));
    QCOMPARE(coach->session.data.sequencecount(), SequencesMade);

    // Another coach starts on an empty playbook too: the program insists on
    // a play of his own, then he opens the backup.
    Program other(otherComputer.path());
    answerNewPlay(QStringLiteral("Warm up"), QStringLiteral("Lengths"));
    QVERIFY2(other.start(), "the second program started");
    other.files.paths = {backup};
    other.choose("File1", "Open1");
    QCOMPARE(other.session.tables.plays.size(), 2);
    QCOMPARE(other.browser.play(), PlayName);
    QVERIFY2(messagesShown(other).isEmpty(), qPrintable(messagesShown(other).join(u'\n')));
    // The restored play prints as the original does.
    exportPlay(other, PdfTab, outFile(QStringLiteral("restored.pdf")));
    QCOMPARE(Poppler::rawText(outFile(QStringLiteral("restored.pdf"))),
             Poppler::rawText(outFile(QStringLiteral("play.pdf"))));

    // The exchange file goes into that playbook as well, under a new name
    // given in the conflict window.
    const QString copyName = QStringLiteral("Exchanged copy");
    whenModal([&](QDialog *conflict) {
        auto *name = child<QLineEdit>(conflict, "NewName");
        name->selectAll();
        type(name, copyName);
        QTest::mouseClick(child<QPushButton>(conflict, "OkButton"), Qt::LeftButton);
    });
    other.files.paths = {outFile(QStringLiteral("play.qvb"))};
    other.choose("File1", "Open1");
    QCOMPARE(other.browser.play(), copyName);
    QVERIFY2(messagesShown(other).isEmpty(), qPrintable(messagesShown(other).join(u'\n')));

    PlaySnapshot original, restored, exchanged;
    const PlaySnapshot::Loaded originalRead = original.load(coach->store.playPath(Category, PlayName));
    const PlaySnapshot::Loaded restoredRead = restored.load(other.store.playPath(Category, PlayName));
    QVERIFY2(originalRead.ok(), qPrintable(originalRead.message));
    QVERIFY2(restoredRead.ok(), qPrintable(restoredRead.message));
    QCOMPARE(original.tables.sequences.size(), SequencesMade);
    Differences differences;
    differences.play(original, restored);
    QVERIFY2(differences.found.isEmpty(), qPrintable(differences.found.join(u'\n')));

    const PlaySnapshot::Loaded exchangedRead = exchanged.load(other.store.playPath(Category, copyName));
    QVERIFY2(exchangedRead.ok(), qPrintable(exchangedRead.message));
    Differences exchangeDifferences;
    exchangeDifferences.content(original.tables, exchanged.tables);
    QVERIFY2(exchangeDifferences.found.isEmpty(), qPrintable(exchangeDifferences.found.join(u'\n')));
}

QTEST_MAIN(TestWholeProgram)
#include "tst_wholeprogram.moc"
