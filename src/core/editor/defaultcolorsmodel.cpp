#include "editor/defaultcolorsmodel.h"

#include "model/color.h"
#include "model/parttypes.h"
#include "render/canvas.h"
#include "render/renderer.h"

namespace {

CourtColors defaultCourtColors()
{
    return {rgb(0, 0, 112), rgb(24, 173, 247), rgb(255, 255, 255), rgb(248, 248, 210)};
}

// The defense triangles in sketch coordinates; DefenseTriangles are the
// boxes they cover on the preview.
constexpr std::array<QPoint, 2> trianglesAt{QPoint(80, 210), QPoint(190, 170)};

// The two defense triangles in the defense colour and fill, and the two
// offense markers, filled with the offense colour when the offense is.
void drawPlayers(Canvas &canvas, const SideSetting &offense, RenderContext &context)
{
    for (const QPoint at : trianglesAt) {
        PartFields triangle;
        triangle.Type = playerKindForStyle(false, QStringLiteral("1"));
        triangle.x1 = qint16(at.x());
        triangle.y1 = qint16(at.y());
        draw_symbol(canvas, triangle, DefaultColorsModel::PreviewZoom, false, context);
    }
    canvas.setMode(Canvas::Mode::Copy);
    canvas.setPen(Black, 1);
    if (offense.filled)
        canvas.setBrush(offense.color);
    else
        canvas.setBrushClear();
    for (const QRect &box : DefaultColorsModel::OffenseMarkers)
        canvas.ellipse(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
}

} // namespace

DefaultColorsModel::DefaultColorsModel(DataModule &data) : data(data)
{
    load();
}

void DefaultColorsModel::load()
{
    colors = settingsCourtColors(data);
    sides = {readSide(data, true), readSide(data, false)};
    keptColors = colors;
    keptSides = sides;
}

QString DefaultColorsModel::elementName() const
{
    if (shownTab == Tab::Court)
        return courtElementName(element);
    return chosenSide == Side::Offense ? QStringLiteral(" Offense") : QStringLiteral(" Defense");
}

int DefaultColorsModel::elementColor() const
{
    return shownTab == Tab::Court ? courtElementColor(colors, element) : chosen().color;
}

bool DefaultColorsModel::pressCourt(int pixel)
{
    const std::optional<CourtElement> at = courtElementAt(colors, pixel);
    if (at)
        element = *at;
    return at.has_value();
}

bool DefaultColorsModel::pressPlayers(QPoint point)
{
    const auto within = [point](const std::array<QRect, 2> &boxes) {
        return boxes[0].contains(point) || boxes[1].contains(point);
    };
    if (within(OffenseMarkers))
        chosenSide = Side::Offense;
    else if (within(DefenseTriangles))
        chosenSide = Side::Defense;
    else
        return false;
    return true;
}

bool DefaultColorsModel::chooseColor(int color)
{
    if (shownTab == Tab::Players) {
        chosen().color = color;
        sides[0].filled = true;
        sides[1].filled = true;
        return true;
    }
    if (!notduplicate(color))
        return false;
    setCourtElementColor(colors, element, color);
    return true;
}

bool DefaultColorsModel::notduplicate(int color) const
{
    return ::notduplicate(colors, color);
}

void DefaultColorsModel::setDefaults()
{
    colors = defaultCourtColors();
    for (const bool offense : {true, false}) {
        SideSetting &side = sides[offense ? 0 : 1];
        const SideSetting fresh = defaultSide(offense);
        side.filled = fresh.filled;
        side.color = fresh.color;
    }
}

void DefaultColorsModel::reset()
{
    colors = keptColors;
    sides = keptSides;
}

void DefaultColorsModel::ok()
{
    writeCourtSettings(data, colors);
    writeSide(data, true, sides[0]);
    writeSide(data, false, sides[1]);
    // A court part's colour 0 stands for these from now on.
    data.courtDefaults = colors;
    keptColors = colors;
    keptSides = sides;
}

QStringList DefaultColorsModel::colorList() const
{
    QStringList list;
    data.getcolorlist(list, 2);
    return list;
}

QString DefaultColorsModel::helpTopic() const
{
    return shownTab == Tab::Court ? QStringLiteral("Changecourtcolors") : QStringLiteral("Changedefaultplayercolors");
}

QImage DefaultColorsModel::preview(Tab tab, const QString &programFolder) const
{
    // The renderer reads its colours from settings: it is given a copy of
    // them holding the colours being edited, so the real ones stay as they
    // are until OK.
    Tables scratch;
    scratch.params = data.tables().params;
    DataModule edited(scratch);
    writeCourtSettings(edited, colors);
    writeSide(edited, true, sides[0]);
    // The triangles stand for the defense whatever its style.
    writeSide(edited, false, {QStringLiteral("1"), sides[1].filled, sides[1].color});
    RenderContext context(edited, programFolder);

    QImage image(rnd(SketchWidth * PreviewZoom), rnd(SketchHeight * PreviewZoom), QImage::Format_RGB32);
    Canvas canvas(image);
    draw_court(canvas, 3, 0, PreviewZoom, context);
    if (tab == Tab::Players)
        drawPlayers(canvas, sides[0], context);
    return image;
}
