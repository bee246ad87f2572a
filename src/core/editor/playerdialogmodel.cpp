/*
 * Backs the player dialog. It decides which controls a symbol kind shows and fills in colour and
 * zoom as the dialog opens. It filters typed text into the label field, where an empty label and
 * "##" have special meanings, and turns presses on the preview into a rotation. The constructor
 * reads the side colours first, then adjusts the colour and zoom, then calls opening() so Reset
 * returns to the adjusted values. Only after that does it record the facing-arrow style from those
 * same values. arrowOn keeps that style while the arrow is off, and reset and defaults record it
 * again.
 */
#include "editor/playerdialogmodel.h"

#include "model/color.h"
#include "model/geometry.h"
#include "render/renderer.h"
#include "store/datamodule.h"

#include <cmath>
#include <numbers>

namespace {

bool isOneOf(const QString &type, std::initializer_list<const char *> codes)
{
    for (const char *code : codes) {
        // Kind codes are matched without regard to case.
        if (type.compare(QLatin1String(code), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Players that face a direction, with the facing line.
bool facesWithArrow(const QString &type)
{
    return isOneOf(type, {"Circle", "Otriangl", "Triangle", "Osquare", "Dsquare", "Dcircle"});
}

constexpr QPoint PreviewCentre{80, 80};
constexpr int PreviewDisc = rgb(0, 0, 255);

} // namespace

PlayerDialogModel::PlayerDialogModel(const DataModule &data, const PartFields &element)
    : ElementDialogModel(data, element), sides(sideColors())
{
    // Only offense and defense kinds take a side colour; any other kind keeps 0 here, and then the
    // goalkeeper adjustment may still change the colour.
    if (values.color == 0) {
        if (isOffensePlayer(values.Type))
            values.color = sides.offense;
        else if (isDefensePlayer(values.Type))
            values.color = sides.defense;
    }
    values.color = adjust_goalkeeper_color(values.Graphicnr, values.Type, values.color, sides);
    // y2 holds the zoom percent, so any stored value outside 50..150 opens as 100.
    if (values.y2 < MinZoom || values.y2 > MaxZoom)
        values.y2 = 100;
    opening();
    rememberArrowStyle();
}

PlayerDialogModel::Controls PlayerDialogModel::controls() const
{
    const QString &type = values.Type;
    // The first group that matches decides; a kind in no group gets every control off.
    if (facesWithArrow(type))
        return {true, true, true, true, true};
    if (isOneOf(type, {"Ocross", "Ncross"}))
        return {true, false, true, false, false};
    if (isOneOf(type, {"Coach", "Triangf", "Circlef", "Cross", "Crossf"}))
        return {false, false, true, false, false};
    if (isOneOf(type, {"Ochair", "Dchair", "Opop", "Dpop"}))
        return {false, false, true, true, false};
    if (isOneOf(type, {"Goal"}))
        return {false, false, false, true, false};
    return {};
}

bool PlayerDialogModel::rotationEnabled() const
{
    if (!controls().rotation)
        return false;
    // Kinds with a facing line can be turned only while that line is on. Other kinds with the
    // rotation control can always be turned.
    return !facesWithArrow(values.Type) || values.arrow != 0;
}

void PlayerDialogModel::setColor(int color)
{
    values.color = color;
}

void PlayerDialogModel::setNumberColor(int color)
{
    values.color2 = color;
}

int PlayerDialogModel::numberColorShown() const
{
    // A negative color2 means there is no number colour.
    return values.color2 < 0 ? Black : values.color2;
}

QString PlayerDialogModel::numberText() const
{
    // An empty label draws the player's number, and "##" draws nothing, so the field shows empty.
    if (values.tekst.isEmpty())
        return number_label(values.Graphicnr);
    if (values.tekst == u"##")
        return {};
    return values.tekst;
}

void PlayerDialogModel::setNumberText(const QString &text)
{
    QString kept;
    // Refused characters are dropped and input stops growing at three kept characters, so "1-2x4"
    // keeps "12x".
    for (const QChar c : text) {
        if (numberCharacter(c) && kept.size() < MaxNumberLength)
            kept += c;
    }
    // Text matching the player's own number clears the label so the drawn number follows Graphicnr
    // again. For example, with a number of 7, typing "7" leaves tekst empty.
    if (kept.isEmpty())
        values.tekst = QStringLiteral("##");
    else if (kept.compare(number_label(values.Graphicnr), Qt::CaseInsensitive) == 0)
        values.tekst.clear();
    else
        values.tekst = kept;
}

bool PlayerDialogModel::numberCharacter(QChar c)
{
    // Letters that the play file's code page can hold.
    if (c.isLetterOrNumber())
        return c.unicode() < 0x100;
    return c == u' ' || c == u'#' || c == u'.' || c == u'/' || c == u'\\';
}

void PlayerDialogModel::setOnlyNumber(bool on)
{
    values.transparent = on ? 1 : 0;
}

void PlayerDialogModel::setRotation(int degrees)
{
    values.rotation = heldBetween(degrees, 0, MaxRotation);
}

bool PlayerDialogModel::pointAt(QPoint press)
{
    if (!rotationEnabled() || press == PreviewCentre)
        return false;
    // Screen y grows downwards and +90 moves 0 to straight up. A press at (80,40) gives −90+90 =
    // 0, one at (120,80) gives 90, and one at (40,40) gives −135+90 = −45, which becomes 315.
    const double angle = std::atan2(double(press.y() - PreviewCentre.y()), double(press.x() - PreviewCentre.x()));
    int degrees = rnd(angle * 180 / std::numbers::pi) + 90;
    // atan2 gives -180 to 180: the upper left quarter comes out negative.
    if (degrees < 0)
        degrees += 360;
    if (degrees >= 360)
        degrees -= 360;
    // A press whose direction rounds to the current rotation reports no change.
    if (degrees == values.rotation)
        return false;
    values.rotation = degrees;
    return true;
}

void PlayerDialogModel::setFacingArrow(bool on)
{
    values.arrow = on ? arrowOn : 0;
}

void PlayerDialogModel::setZoom(int percent)
{
    values.y2 = qint16(heldBetween(percent, MinZoom, MaxZoom));
}

void PlayerDialogModel::defaults()
{
    values.rotation = 0;
    // Thickness 0, unlike the line dialog's default of 1.
    values.thickness = 0;
    values.arrow = 0;
    values.y2 = 100;
    values.color = default_player_color(values.Graphicnr, values.Type, sides);
    values.color2 = -1;
    values.tekst.clear();
    values.transparent = 0;
    rememberArrowStyle();
}

void PlayerDialogModel::reset()
{
    ElementDialogModel::reset();
    rememberArrowStyle();
}

void PlayerDialogModel::rememberArrowStyle()
{
    // Any arrow value other than 3, including 0, is remembered as 2, so a player opened without a
    // facing line gets one with a head when it is ticked.
    arrowOn = values.arrow == 3 ? 3 : 2;
}

void PlayerDialogModel::appendColors(QStringList &list) const
{
    // Only positive colours are appended; 0 and negative values add nothing to the grid.
    if (values.color > 0)
        DataModule::addcolor(list, values.color);
    if (values.color2 > 0)
        DataModule::addcolor(list, values.color2);
}

QImage PlayerDialogModel::preview(RenderContext &context, int background) const
{
    QImage picture(PreviewSize, PreviewSize, QImage::Format_RGB32);
    picture.fill(toQRgb(background));
    Canvas canvas(picture);
    canvas.setPen(Black);
    // An outer ring in PreviewDisc, then an inner disc of the court colour inset by 22 pixels,
    // over the background fill.
    canvas.setBrush(PreviewDisc);
    canvas.ellipse(2, 2, 159, 159);
    canvas.setBrush(data.getparam(QStringLiteral("Court")).number);
    canvas.ellipse(24, 24, 137, 137);
    // Twice the size, the symbol's corner at (30, 30).
    PartFields symbol = values;
    symbol.x1 = 15;
    symbol.y1 = 15;
    canvas.setPenWidth(2);
    draw_symbol(canvas, symbol, 2, false, context);
    return picture;
}
