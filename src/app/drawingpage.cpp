/*
 * Builds the drawing tools on the first tool tab, wires them to a SketchEditor it owns, and acts
 * as that editor's host. Each tool button is mapped to an editor tool in the tools hash, and
 * toolClicked keeps at most one of them down while telling the editor which tool is chosen. The
 * Snap box and the grid field write their values into the session's runtime state and its
 * parameters, and the three palettes are filled from the session's graphics table. The editor
 * calls back through the EditorHost overrides to enable Delete, repaint, set cursors and open the
 * element dialogs. The constructor hands the editor to the view, and the destructor takes it back.
 */
#include "drawingpage.h"

#include "areadialog.h"
#include "linedialog.h"
#include "playerdialog.h"

#include "editor/sketchtextmodel.h"
#include "render/renderer.h"
#include "shell/playbrowser.h"
#include "shell/session.h"
#include "sketchtextdialog.h"
#include "sketchview.h"
#include "symbolpalette.h"

#include <QCheckBox>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// Side of the square tool pictures; toolButton also sets each button's icon size to it, inside a
// 28-pixel button.
constexpr int IconSize = 24;

// A line tool's picture: a short stroke of its kind, drawn by the renderer.
QIcon lineIcon(const QString &endType, RenderContext &context)
{
    QImage picture(IconSize, IconSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Canvas canvas(picture);
    PartFields part;
    part.Type = endType;
    // The stroke runs from lower left (3,20) to upper right (20,4) inside the 24-pixel picture.
    part.x1 = 3;
    part.y1 = 20;
    part.x2 = 20;
    part.y2 = 4;
    part.thickness = 1;
    part.color2 = -1;
    draw_symbol(canvas, part, 1, false, context);
    return QIcon(QPixmap::fromImage(picture));
}

// Each caller's lambda gets a white 24-pixel picture with an antialiased black 1-pixel pen already
// set, so it only has to draw its outline.
QIcon shapeIcon(const std::function<void(QPainter &)> &draw)
{
    QImage picture(IconSize, IconSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    draw(painter);
    return QIcon(QPixmap::fromImage(picture));
}

SymbolPalette *palette(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *palette = new SymbolPalette(QLatin1String(name), parent);
    // The object name swaps "DBImage" for "Palette", so "DBImage2" is named "Palette2", while the
    // palette itself is built with the name as given.
    palette->setObjectName(QString::fromLatin1(name).replace(QStringLiteral("DBImage"), QStringLiteral("Palette")));
    palette->setGeometry(geometry);
    palette->makeDragSource(SketchView::SymbolMimeType);
    return palette;
}

QList<GraphRow> rowsOf(const QList<GraphRow> &graphics, const std::function<bool(const GraphRow &)> &wanted)
{
    // Rows keep their order in graphics; no match gives an empty list.
    QList<GraphRow> rows;
    for (const GraphRow &row : graphics) {
        if (wanted(row))
            rows.append(row);
    }
    return rows;
}

} // namespace

DrawingPage::DrawingPage(Session &session, PlayBrowser &browser, SketchView *view, QTabWidget *toolTabs,
                         HelpRouter &help, QWidget *dialogParent)
    : session(session), browser(browser), view(view), help(help), dialogParent(dialogParent),
      sketchEditor(std::make_unique<SketchEditor>(session, static_cast<EditorHost &>(*this)))
{
    view->setEditor(sketchEditor.get());
    // The tools go on the first tab, the one the header calls "Players".
    buildTools(toolTabs->widget(0));
    connect(toolTabs, &QTabWidget::currentChanged, this, &DrawingPage::toolsTabChanged);
}

DrawingPage::~DrawingPage()
{
    // The body runs before sketchEditor is destroyed, so the view drops its pointer while the
    // editor still exists.
    view->setEditor(nullptr);
}

void DrawingPage::buildTools(QWidget *players)
{
    // The context lives only in this method; lineIcon uses it and returns a finished picture.
    RenderContext context(session.data, session.folders.program);
    const auto line = [&](const char *name, SketchEditor::Tool tool, const QString &tip, const char *end, QPoint at) {
        toolButton(players, name, tool, tip, at)->setIcon(lineIcon(QLatin1String(end), context));
    };
    // Buttons sit 30 pixels apart (28 wide plus a 2-pixel gap) in two rows at y 6 and y 36.
    line("SpeedButton9", SketchEditor::Tool::Loop, QStringLiteral("Swim"), "ploop", {6, 6});
    line("SpeedButton8", SketchEditor::Tool::Pass, QStringLiteral("Pass"), "ppass", {36, 6});
    line("SpeedButton7", SketchEditor::Tool::Dribbel, QStringLiteral("Swim with the ball"), "pdribbel", {66, 6});
    line("SpeedButton6", SketchEditor::Tool::Screen, QStringLiteral("Screen"), "pscreen", {96, 6});
    line("SpeedButton5", SketchEditor::Tool::Shot, QStringLiteral("Shot"), "pshot", {126, 6});
    toolButton(players, "SpeedButton1", SketchEditor::Tool::Ellipse, QStringLiteral("Ellipse area"), {6, 36})
        ->setIcon(shapeIcon([](QPainter &p) { p.drawEllipse(QRect(2, 6, 19, 12)); }));
    toolButton(players, "SpeedButton2", SketchEditor::Tool::Poly, QStringLiteral("Polygon area"), {36, 36})
        ->setIcon(shapeIcon([](QPainter &p) {
            p.drawPolygon(QPolygon({QPoint(3, 19), QPoint(8, 4), QPoint(20, 8), QPoint(17, 20)}));
        }));
    toolButton(players, "SpeedButton3", SketchEditor::Tool::Text, QStringLiteral("Text"), {66, 36})
        ->setIcon(shapeIcon([](QPainter &p) {
            QFont font = p.font();
            font.setPixelSize(16);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRect(0, 0, IconSize, IconSize), Qt::AlignCenter, QStringLiteral("T"));
        }));
    // No tool draws these kinds; their buttons are never shown.
    toolButton(players, "SpeedButton4", SketchEditor::Tool::Fast, QString(), {96, 36})->hide();
    toolButton(players, "SpeedButton10", SketchEditor::Tool::Back, QString(), {126, 36})->hide();

    curvedLines = new QCheckBox(QStringLiteral("Curved lines"), players);
    curvedLines->setObjectName(QStringLiteral("CheckBox6"));
    curvedLines->setGeometry(164, 6, 150, 20);
    // The box tells the editor directly; setCurvedLinesEnabled greys it out when the editor asks.
    connect(curvedLines, &QCheckBox::toggled, this, [this](bool on) { sketchEditor->setCurvedLines(on); });

    snap = new QCheckBox(QStringLiteral("Snap"), players);
    snap->setObjectName(QStringLiteral("CheckBox5"));
    snap->setGeometry(164, 36, 70, 20);
    grid = new QSpinBox(players);
    grid->setObjectName(QStringLiteral("Edit2"));
    grid->setGeometry(236, 34, 60, 24);
    // Steps of 5 from 5 to 100, starting at 20 and disabled until Snap is ticked; preparePalettes
    // replaces this with the stored setting.
    grid->setRange(5, 100);
    grid->setSingleStep(5);
    grid->setValue(20);
    grid->setEnabled(false);
    // Snap uses clicked, which setChecked does not emit, but valueChanged does fire on setValue;
    // that is why preparePalettes blocks both widgets.
    connect(snap, &QCheckBox::clicked, this, &DrawingPage::snapChanged);
    connect(grid, &QSpinBox::valueChanged, this, &DrawingPage::snapChanged);

    // Three palettes side by side at x 6, 110 and 214, each 96 wide.
    offense = palette(players, "DBImage2", {6, 70, 96, 110});
    defense = palette(players, "DBImage3", {110, 70, 96, 110});
    equipment = palette(players, "DBImage4", {214, 70, 96, 110});
    // A pick carries no data to this handler; the editor is only told that one happened.
    for (SymbolPalette *symbols : {offense, defense, equipment})
        connect(symbols, &SymbolPalette::picked, this, [this] { sketchEditor->pickFromPalette(); });

    remove = new QPushButton(QStringLiteral("Delete"), players);
    remove->setObjectName(QStringLiteral("BitBtn7"));
    remove->setGeometry(214, 186, 96, 24);
    // Starts disabled; sketchChanged and overlayChanged enable it while the editor has objects
    // selected.
    remove->setEnabled(false);
    connect(remove, &QPushButton::clicked, this, [this] { sketchEditor->deleteSelection(); });
}

QToolButton *DrawingPage::toolButton(QWidget *parent, const char *name, SketchEditor::Tool tool,
                                     const QString &tip, QPoint at)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setToolTip(tip);
    button->setGeometry(QRect(at, QSize(28, 28)));
    button->setIconSize(QSize(IconSize, IconSize));
    // The hash entry is what toolClicked and toolButtonsUp use to find the buttons and their
    // tools.
    tools.insert(button, tool);
    // toggled fires for user clicks and for setChecked alike, which is why every programmatic
    // release below blocks the button's signals.
    connect(button, &QToolButton::toggled, this, [this, button](bool down) { toolClicked(button, down); });
    return button;
}

// At most one tool button is down; pressing the one that is down releases it.
void DrawingPage::toolClicked(QToolButton *button, bool down)
{
    // The others are released with their signals blocked; otherwise their toggled(false) would
    // reach this method and pass Tool::None to the editor after the new tool. For example, with
    // Pass down, pressing Shot releases Pass silently and the editor gets only Shot.
    if (down) {
        for (auto it = tools.cbegin(); it != tools.cend(); ++it) {
            if (it.key() != button) {
                const QSignalBlocker quiet(it.key());
                it.key()->setChecked(false);
            }
        }
    }
    // A button going up means the user clicked the one that was down, so no tool is chosen.
    sketchEditor->chooseTool(down ? tools.value(button) : SketchEditor::Tool::None);
}

void DrawingPage::preparePalettes()
{
    const QList<GraphRow> &graphics = session.tables.graphics;
    // The equipment palette gets every row whose Type is not one of these names and whose
    // Graphicnr is above zero.
    static const QStringList players{"Court", "Circle", "Triangle", "Ncross", "Ocross", "Otriangl", "Dcircle",
                                     "Ochair", "Dchair", "Osquare", "Dsquare", "Opop", "Dpop"};
    offense->setRows(playerRows(true));
    defense->setRows(playerRows(false));
    equipment->setRows(rowsOf(graphics, [](const GraphRow &row) {
        return !players.contains(row.Type) && row.Graphicnr > 0;
    }));
    // Without the blockers, setting the stored values would run snapChanged, which acts on the
    // selection and writes the same values back.
    const QSignalBlocker quietSnap(snap);
    const QSignalBlocker quietGrid(grid);
    snap->setChecked(session.runtime.snap);
    // A stored size out of range shows at its nearer end (3 shows as 5, 250 as 100); the runtime
    // value itself stays unchanged until snapChanged runs.
    grid->setValue(std::clamp(session.runtime.gridSize, 5, 100));
    grid->setEnabled(session.runtime.snap);
}

// The pictures of the player kind of a side's symbol style.
QList<GraphRow> DrawingPage::playerRows(bool offenseSide) const
{
    // The side's "Offense" or "Defense" parameter text is turned into a Type by
    // playerKindForStyle, and the rows of that Type are returned in table order.
    const QString kind = playerKindForStyle(
        offenseSide, session.data.getparam(offenseSide ? QStringLiteral("Offense") : QStringLiteral("Defense")).text);
    return rowsOf(session.tables.graphics, [&kind](const GraphRow &row) { return row.Type == kind; });
}

void DrawingPage::refilterPlayerPalettes()
{
    for (const bool offenseSide : {true, false}) {
        SymbolPalette *palette = offenseSide ? offense : defense;
        const GraphRow *row = palette->current();
        // A palette with no current row is treated as showing number 1.
        const int number = row ? row->Graphicnr : 1;
        const QList<GraphRow> rows = playerRows(offenseSide);
        // The row of the same number; where the new kind lacks a number, as
        // many rows on as the number says.
        const auto same = std::find_if(rows.cbegin(), rows.cend(),
                                       [number](const GraphRow &candidate) { return candidate.Graphicnr == number; });
        // For example, if the palette showed number 4 and the new kind has numbers 1, 2, 3, 5 and
        // 7, there is no 4, so steps is 3 and the palette lands on the fourth row, number 5. If
        // number 4 is at index 2, steps is 2.
        const int steps = same != rows.cend() ? int(same - rows.cbegin()) : number - 1;
        palette->setRows(rows);
        palette->first();
        palette->step(steps);
    }
}

void DrawingPage::firstPlayers()
{
    // The equipment palette keeps its place.
    offense->first();
    defense->first();
}

void DrawingPage::snapChanged()
{
    // This runs both when Snap is clicked and when the grid value changes; while objects are
    // selected, the editor's freeSelected is called before the new values are stored.
    if (sketchEditor->objectsSelected())
        sketchEditor->freeSelected();
    grid->setEnabled(snap->isChecked());
    session.runtime.snap = snap->isChecked();
    session.runtime.gridSize = grid->value();
    // The choice is stored both for this run and as the "Snap" parameter, with the tick state and
    // the grid size.
    session.data.setparam(QStringLiteral("Snap"), QString(), snap->isChecked(), grid->value());
}

void DrawingPage::toolsTabChanged(int index)
{
    // On any tab change every button goes up silently and the editor drops its tool; only on the
    // second tab (index 1) is freeSelected called as well.
    toolButtonsUp();
    sketchEditor->chooseTool(SketchEditor::Tool::None);
    if (index == 1)
        sketchEditor->freeSelected();
}

// --- the editor's host ---------------------------------------------------------------

int DrawingPage::sequence() const
{
    return browser.sequence();
}

// "Delete" deletes the selection: without one it is greyed. The editor
// tells of a changed selection through these two.
void DrawingPage::sketchChanged()
{
    // Only sketchChanged emits sketchEdited; overlayChanged repaints just the view.
    remove->setEnabled(sketchEditor->objectsSelected());
    Q_EMIT sketchEdited();
}

void DrawingPage::overlayChanged()
{
    remove->setEnabled(sketchEditor->objectsSelected());
    view->update();
}

void DrawingPage::setCursor(EditorCursor cursor)
{
    switch (cursor) {
    // Unsetting lets the view fall back to its default cursor.
    case EditorCursor::Normal: view->unsetCursor(); break;
    case EditorCursor::OverHandle: view->setCursor(Qt::SizeAllCursor); break;
    case EditorCursor::Dragging: view->setCursor(Qt::ClosedHandCursor); break;
    }
}

void DrawingPage::toolButtonsUp()
{
    for (auto it = tools.cbegin(); it != tools.cend(); ++it) {
        // Because the signals are blocked, toolClicked does not run, so this never calls
        // chooseTool on the editor.
        const QSignalBlocker quiet(it.key());
        it.key()->setChecked(false);
    }
}

void DrawingPage::setCurvedLinesEnabled(bool enabled)
{
    curvedLines->setEnabled(enabled);
}

// The text dialog, for a new text and for one on the sketch alike: the
// caller has preset the part, and takes back what "OK" leaves in it.
bool DrawingPage::editSketchText(PartFields &text)
{
    // If the dialog is cancelled, text is left exactly as the caller preset it; only on "OK" does
    // values.ok write the dialog's values back into it.
    SketchTextModel values(session.data);
    values.show(text);
    SketchTextDialog dialog(values, help, dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values.ok(text);
    return true;
}

namespace {

// On acceptance the whole element is replaced by the dialog's element(); on rejection it keeps the
// caller's values.
template <typename Dialog>
bool edited(Dialog &dialog, PartFields &element)
{
    if (dialog.exec() != QDialog::Accepted)
        return false;
    element = dialog.element();
    return true;
}

} // namespace

bool DrawingPage::editElement(ElementDialog which, PartFields &element, int drawing)
{
    // drawing is used only by the area dialog, to fetch that drawing's court colours.
    const QString &programFolder = session.folders.program;
    switch (which) {
    case ElementDialog::Player: {
        PlayerDialog dialog(session.data, programFolder, element, help, dialogParent);
        return edited(dialog, element);
    }
    case ElementDialog::Line: {
        LineDialog dialog(session.data, programFolder, element, help, dialogParent);
        return edited(dialog, element);
    }
    case ElementDialog::Area: {
        AreaDialog dialog(session.data, programFolder, element, session.data.getcourtcolors(drawing), help,
                          dialogParent);
        return edited(dialog, element);
    }
    }
    // Reached only when which holds a value other than the three listed.
    return false;
}

// Only the two player palettes are advanced, one row at a time; the equipment palette is never
// advanced from here.
void DrawingPage::advancePalette(PaletteSide side)
{
    (side == PaletteSide::Offense ? offense : defense)->step(1);
}
