/*
 * Maps the four court elements to their names and to the fields of CourtColors, finds the element
 * a press on a preview lands on, and moves court colours, grey mode and side symbol settings
 * between a DataModule's parameters and plain values. The three element switches share the same
 * four cases, so a new element needs a case in each. Settings go through getparam and setparam
 * under fixed keys, with court colours and side settings each using their own pair of helpers.
 */
#include "editor/courtelements.h"

#include "model/color.h"
#include "model/courts.h"

#include <array>

QString courtElementName(CourtElement element)
{
    switch (element) {
    case CourtElement::Border: return QStringLiteral(" Border");
    case CourtElement::Water: return QStringLiteral(" Water");
    case CourtElement::ThreePoint: return QStringLiteral(" Three point area");
    case CourtElement::PoolBorder: return QStringLiteral(" Pool border");
    }
    // Reached only for a value outside the four enumerators, which gets an empty name.
    return {};
}

int courtElementColor(const CourtColors &colors, CourtElement element)
{
    switch (element) {
    case CourtElement::Border: return colors.border;
    case CourtElement::Water: return colors.water;
    case CourtElement::ThreePoint: return colors.threepoint;
    case CourtElement::PoolBorder: return colors.bucket;
    }
    // As above, an unlisted value reads as colour 0.
    return 0;
}

void setCourtElementColor(CourtColors &colors, CourtElement element, int color)
{
    switch (element) {
    case CourtElement::Border: colors.border = color; break;
    case CourtElement::Water: colors.water = color; break;
    case CourtElement::ThreePoint: colors.threepoint = color; break;
    case CourtElement::PoolBorder: colors.bucket = color; break;
    }
}

bool notduplicate(const CourtColors &colors, int color)
{
    return color != colors.border && color != colors.water && color != colors.threepoint
        && color != colors.bucket;
}

namespace {

int distance(int a, int b)
{
    // Squared Euclidean RGB distance; no square root is taken because the values are only
    // compared. Example: rgb(0,0,112) against rgb(24,173,247) gives 24²+173²+135² = 48730.
    const int r = redOf(a) - redOf(b);
    const int g = greenOf(a) - greenOf(b);
    const int bl = blueOf(a) - blueOf(b);
    return r * r + g * g + bl * bl;
}

} // namespace

std::optional<CourtElement> courtElementAt(const CourtColors &colors, int p)
{
    std::optional<CourtElement> chosen;
    // The loop never breaks, so a shared colour goes to the later element in this list. For
    // example, if Border and Water both hold p, Water is chosen.
    for (const CourtElement element : {CourtElement::ThreePoint, CourtElement::Border, CourtElement::Water,
                                       CourtElement::PoolBorder}) {
        if (courtElementColor(colors, element) == p)
            chosen = element;
    }
    if (chosen)
        return chosen;
    // The lines and outlines belong to no element.
    if (p == Black || p == Red || p == Yellow || p == White)
        return std::nullopt;
    // Each test below compares just two distances, and a strict less-than sends a tie on to the
    // next test. So equal distances to Pool border and Water fall through to the Water against
    // Border test.
    const int border = distance(p, colors.border);
    const int water = distance(p, colors.water);
    const int pool = distance(p, colors.bucket);
    const int threepoint = distance(p, colors.threepoint);
    if (pool < water)
        return CourtElement::PoolBorder;
    if (water < border)
        return CourtElement::Water;
    if (border < threepoint)
        return CourtElement::Border;
    return CourtElement::ThreePoint;
}

CourtColors settingsCourtColors(const DataModule &data)
{
    // The mask keeps only the low 24 bits of the stored number, so any higher byte never reaches
    // the colours.
    const auto setting = [&data](const char *key) { return data.getparam(QLatin1String(key)).number & 0xFFFFFF; };
    return {setting("Border"), setting("Court"), setting("Threepoi"), setting("Bucket")};
}

void writeCourtSettings(DataModule &data, const CourtColors &colors)
{
    // Each key is written with empty text and the flag set, whatever it held before.
    data.setparam(QStringLiteral("Border"), QString(), true, colors.border);
    data.setparam(QStringLiteral("Court"), QString(), true, colors.water);
    data.setparam(QStringLiteral("Threepoi"), QString(), true, colors.threepoint);
    data.setparam(QStringLiteral("Bucket"), QString(), true, colors.bucket);
}

bool allCourtColorsWhite(const CourtColors &colors)
{
    return colors.border == White && colors.water == White && colors.threepoint == White
        && colors.bucket == White;
}

bool drawnInGrey(const DataModule &data, int sequence)
{
    // A drawing number of 0 or below means the sequence has no sketch, and the court number is
    // only looked up when there is one.
    const int drawing = data.getdrawingnr(sequence);
    return drawing > 0 && !isColourCourt(data.getcourtnr(drawing));
}

namespace {

QString sideKey(bool offense)
{
    return offense ? QStringLiteral("Offense") : QStringLiteral("Defense");
}

} // namespace

SideSetting readSide(const DataModule &data, bool offense)
{
    // The parameter's text becomes the style code, its flag the fill and its number the colour.
    const ParamValue value = data.getparam(sideKey(offense));
    return {value.text, value.filled, value.number};
}

void writeSide(DataModule &data, bool offense, const SideSetting &side)
{
    data.setparam(sideKey(offense), side.style, side.filled, side.color);
}

SideSetting defaultSide(bool offense)
{
    return offense ? SideSetting{QStringLiteral("0"), true, White}
                   : SideSetting{QStringLiteral("1"), true, rgb(102, 102, 255)};
}
