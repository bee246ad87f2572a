/*
 * Connects the main window's browsing widgets to a PlayBrowser and repaints them from what the
 * browser reports. Most moves to another play, category or sequence follow one order: take edited
 * text over into the sequence being left, emit sketchChanging so the drawing tool lets go, ask the
 * browser to move, refill the selectors when the play list may have changed, and call showplay.
 * showplay gets a ShownSequence for the current page and sets the counter, arrows, check boxes,
 * text editor and the three sketches from it. shownPage remembers the page being left, so
 * pageChanged knows whether the text or the drawing has to be settled first.
 */
#include "browsercontroller.h"

#include "render/renderer.h"
#include "render/sketch.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "store/preferencesmodel.h"
#include "sketchview.h"
#include "symbolpalette.h"
#include "texteditortools.h"
#include "updownarrows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Refills a combo box with its change signals blocked, so the refill reaches no slot. A chosen
// entry that is not in the list gives index -1, and the box then selects nothing.
void fill(QComboBox *box, const QStringList &entries, const QString &chosen)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(int(entries.indexOf(chosen)));
}

} // namespace

// The check boxes and buttons that appear on both the drawing page and the text page are connected
// one by one, so every copy reaches the same handler.
BrowserController::BrowserController(const BrowserWidgets &widgets, Session &session, PlayBrowser &browser,
                                     TextEditorTools &text, QObject *parent)
    : QObject(parent), session(session), browser(browser), text(text), ui(widgets)
{
    // shownPage starts as the page really shown, so the first pageChanged settles the page
    // actually being left.
    shownPage = page();
    connect(ui.pages, &QTabWidget::currentChanged, this, &BrowserController::pageChanged);
    connect(ui.categories, &QComboBox::activated, this, &BrowserController::categoryChosen);
    connect(ui.plays, &QComboBox::activated, this, &BrowserController::playChosen);
    connect(ui.arrows, &UpDownArrows::upClicked, this, [this] { stepSequence(false); });
    connect(ui.arrows, &UpDownArrows::downClicked, this, [this] { stepSequence(true); });
    for (QCheckBox *box : std::as_const(ui.animationOnly))
        connect(box, &QCheckBox::clicked, this, &BrowserController::animationOnlyClicked);
    // Both overlay boxes share one handler, told apart by the name of the parameter each one
    // switches.
    connect(ui.previousPositions, &QCheckBox::clicked, this,
            [this](bool ticked) { previousOverlayClicked("Prevpos", ticked); });
    connect(ui.previousLines, &QCheckBox::clicked, this,
            [this](bool ticked) { previousOverlayClicked("Prevline", ticked); });
    connect(ui.smallerPool, &QCheckBox::clicked, this, &BrowserController::smallerPoolClicked);
    for (QAbstractButton *button : std::as_const(ui.addSequence))
        connect(button, &QAbstractButton::clicked, this, &BrowserController::addSequence);
    for (QAbstractButton *button : std::as_const(ui.deleteSequence))
        connect(button, &QAbstractButton::clicked, this, &BrowserController::deleteSequence);
    connect(ui.applyCourt, &QAbstractButton::clicked, this, &BrowserController::applyCourt);
    // Any edit made through the text tools marks the play as modified.
    connect(&text, &TextEditorTools::changed, this, [&session] { session.PlayModified = true; });
}

// --- entry points --------------------------------------------------------------------

void BrowserController::fillSelectors()
{
    // The boxes are set from the runtime flags before the first showplay, which reads those flags
    // to decide on ghosts in the sketches.
    ui.previousPositions->setChecked(session.runtime.prevPositions);
    ui.previousLines->setChecked(session.runtime.prevLines);
    browser.categorybox(false);
    showSelectors();
    showplay();
}

void BrowserController::refillSelectors()
{
    browser.indexChanged();
    showSelectors();
}

void BrowserController::showChosen(const QString &category, const QString &play)
{
    release();
    browser.categorybox(true, category, play);
    showSelectors();
    showplay();
}

void BrowserController::prepareCourtPalette()
{
    // Only graphics rows whose Type is "Court", in any letter case, go to the palette, which
    // receives copies of them.
    QList<GraphRow> courts;
    for (const GraphRow &row : std::as_const(session.tables.graphics)) {
        if (row.Type.compare(QLatin1String("Court"), Qt::CaseInsensitive) == 0)
            courts.append(row);
    }
    ui.courtPalette->setRows(courts);
}

// This is called before every move away from a sequence, so edits land in the sequence being left
// rather than the next one.
void BrowserController::takeOverText()
{
    // An unedited text stays as stored: writing it again would drop what
    // the editor cannot hold.
    if (session.startupDone && browser.hasSequence() && text.isModified())
        browser.takeOverText(text.takeOver());
}

// There is nothing to copy without a sequence. The drawing is tidied before it is rendered.
void BrowserController::copySketch(int factor)
{
    if (!browser.hasSequence())
        return;
    session.tidyDrawing(browser.sequence());
    RenderContext context(session.data, session.folders.program);
    // Factor 1 reads the smoothing parameter "Antiexp2" and any other factor reads "Antiexp3". For
    // example, copySketch(2) uses "Antiexp3".
    const QString key = factor == 1 ? QStringLiteral("Antiexp2") : QStringLiteral("Antiexp3");
    const ParamValue smoothing = session.data.getparam(key);
    const SmoothPicture picture = sketchImage(factor, browser.sequence(), smoothing.number, context);
    // A factor that failed is not tried again on later pictures.
    if (smoothing.number > 0)
        session.data.setparam(key, smoothing.text, picture.factor > 0, picture.factor);
    // A null picture leaves the clipboard as it was.
    if (!picture.image.isNull())
        QGuiApplication::clipboard()->setImage(picture.image);
}

// --- handlers ---------------------------------------------------------------------------

void BrowserController::pageChanged(int)
{
    // Leaving the text page takes the text over, and leaving the drawing page releases the tool.
    // shownPage is then updated before showplay, so it matches page().
    if (shownPage == MainPage::EditText)
        takeOverText();
    if (shownPage == MainPage::EditDrawing)
        release();
    shownPage = page();
    showplay();
}

// The old sequence gets its text and its release before the browser switches category. The item's
// text is passed, not its index.
void BrowserController::categoryChosen(int index)
{
    takeOverText();
    release();
    browser.namebox(ui.categories->itemText(index));
    showSelectors();
    showplay();
}

void BrowserController::playChosen(int index)
{
    takeOverText();
    release();
    browser.choosePlay(ui.plays->itemText(index));
    showSelectors();
    showplay();
}

// Text is taken over even if the step fails. The release and the repaint happen only when the
// browser actually moved, so a press at the end of the list leaves the tool and the selection in
// place.
void BrowserController::stepSequence(bool forward)
{
    takeOverText();
    const bool moved = forward ? browser.nextSequence(page()) : browser.previousSequence(page());
    if (!moved)
        return;
    release();
    showplay();
}

void BrowserController::animationOnlyClicked(bool ticked)
{
    browser.setAnimationOnly(ticked);
    // Every copy of the box shows the same state. A tick stays only when the sequence number is
    // above 1, so ticking on sequence 1 clears all the copies again. Only the counter is
    // refreshed.
    for (QCheckBox *box : std::as_const(ui.animationOnly))
        box->setChecked(ticked && browser.sequence() > 1);
    showCounter();
}

void BrowserController::previousOverlayClicked(const char *key, bool ticked)
{
    // Only the parameter's flag follows the tick; its text and number are written back unchanged.
    const ParamValue setting = session.data.getparam(QLatin1String(key));
    session.data.setparam(QLatin1String(key), setting.text, ticked, setting.number);
    // Both runtime flags are read back from the boxes, not only the one clicked, so they stay in
    // step with what is shown.
    session.runtime.prevPositions = ui.previousPositions->isChecked();
    session.runtime.prevLines = ui.previousLines->isChecked();
    showplay();
}

// sequenceAdded is emitted before showplay, so listeners reset before the new sequence appears.
void BrowserController::addSequence()
{
    takeOverText();
    release();
    browser.addSequence();
    Q_EMIT sequenceAdded();
    showplay();
}

void BrowserController::deleteSequence()
{
    takeOverText();
    release();
    const PlayBrowser::Deletion outcome = browser.deleteSequence();
    // The selectors are refilled only when the whole play went with its sequence, and nothing is
    // shown again after a cancel. The check for the program's end runs in every case.
    if (outcome == PlayBrowser::Deletion::PlayDeleted)
        showSelectors();
    if (outcome != PlayBrowser::Deletion::Cancelled)
        showplay();
    if (browser.programEnds())
        Q_EMIT programEnding();
}

void BrowserController::deletePlay()
{
    takeOverText();
    release();
    // A false result means nothing was deleted, so nothing is shown again.
    if (!browser.deletePlay())
        return;
    showSelectors();
    showplay();
    if (browser.programEnds())
        Q_EMIT programEnding();
}

void BrowserController::showMadePlay(const QString &category, const QString &name)
{
    release();
    browser.categorybox(true, category, name);
    showSelectors();
    showplay();
}

void BrowserController::applyCourt()
{
    // Without a palette selection the button does nothing. Otherwise the court's graphic number
    // and the smaller-pool tick go to the browser.
    const GraphRow *court = ui.courtPalette->current();
    if (!court)
        return;
    takeOverText();
    browser.applyCourt(court->Graphicnr, ui.smallerPool->isChecked());
    showplay();
}

void BrowserController::smallerPoolClicked(bool ticked)
{
    takeOverText();
    browser.setSmallerPool(ticked);
    showplay();
}

// --- showing ------------------------------------------------------------------------------

void BrowserController::showSelectors()
{
    fill(ui.categories, browser.categories(), browser.category());
    fill(ui.plays, browser.plays(), browser.play());
}

// The counter, and the arrows that can step from the sequence it counts.
void BrowserController::showCounter()
{
    ui.counter->setText(browser.counter(page()).text());
    // Each arrow is enabled only when neighbourSequence reports a positive sequence number in that
    // direction.
    ui.arrows->setSteps(browser.neighbourSequence(page(), false) > 0, browser.neighbourSequence(page(), true) > 0);
}

void BrowserController::showplay()
{
    // Sequence number 0 means nothing to show. The font is still reset, then all three sketches
    // are emptied and the text is left unloaded.
    const ShownSequence shown = browser.showplay(page());
    showCounter();
    for (QCheckBox *box : std::as_const(ui.animationOnly)) {
        box->setEnabled(shown.previousEnabled);
        box->setChecked(shown.animationOnly);
    }
    ui.previousPositions->setEnabled(shown.previousEnabled);
    ui.previousLines->setEnabled(shown.previousEnabled);
    ui.smallerPool->setChecked(shown.smallerPool);

    text.resetFont(readFontPreferences(session.data));
    if (shown.number == 0) {
        ui.overviewSketch->clear();
        ui.smallSketch->clear();
        ui.drawingSketch->setPicture({});
        return;
    }
    text.load(shown.text);

    // This must run first, because without ghosts the overview copies the picture drawn here.
    redrawSketch();
    RenderContext context(session.data, session.folders.program);
    // The overview shows no ghosts; without any, it is the editor's picture.
    const bool ghosts = session.runtime.prevPositions || session.runtime.prevLines;
    ui.overviewSketch->setPixmap(QPixmap::fromImage(
        ghosts ? editorSketchImage(1.0, shown.number, {}, context) : ui.drawingSketch->picture()));
    // The small sketch is drawn at 75 % and never shows ghosts.
    ui.smallSketch->setPixmap(QPixmap::fromImage(editorSketchImage(0.75, shown.number, {}, context)));
    // On the text page, the style buttons are refreshed and the editor takes focus.
    if (page() == MainPage::EditText) {
        text.setStyleButtons();
        ui.textEditor->setFocus();
    }
}

void BrowserController::redrawSketch()
{
    if (!browser.hasSequence()) {
        ui.drawingSketch->setPicture({});
        return;
    }
    // The drawing is tidied, then drawn at 100 % with the overlays the runtime flags ask for.
    session.tidyDrawing(browser.sequence());
    RenderContext context(session.data, session.folders.program);
    const PreviousOverlays overlays{session.runtime.prevPositions, session.runtime.prevLines};
    ui.drawingSketch->setPicture(editorSketchImage(1.0, browser.sequence(), overlays, context));
}

void BrowserController::release()
{
    // Only emits the signal; the listeners release the tool and the selection.
    Q_EMIT sketchChanging();
}

MainPage BrowserController::page() const
{
    // The tab index is cast straight to MainPage, so the order of the tabs must follow the order
    // of the enum.
    return static_cast<MainPage>(ui.pages->currentIndex());
}
