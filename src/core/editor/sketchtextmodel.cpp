/*
 * Holds the values the sketch text dialog edits and converts them to and from the fields of a text
 * part. show() reads a part, taking the font from the settings parameters when the part names no
 * font, and keeps that font so reset() can return to it. ok() writes the values back into a part.
 * The font style is packed into the arrow field as bit flags and the point size into thickness.
 * The frame colour goes into color2, whose sign says whether the border is on, and the background
 * colour is stored in extra4 as a number. Text is shown with \n line ends and stored with \r\n,
 * without trailing spaces or line breaks.
 */
#include "sketchtextmodel.h"

#include "model/color.h"
#include "store/datamodule.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The style flags are combined by OR; for example, bold and underline give 5.
constexpr int Bold = 1;
constexpr int Italic = 2;
constexpr int Underline = 4;
constexpr int StrikeOut = 8;

constexpr int DefaultSize = 10;

// What scalable fonts offer.
constexpr int ScalableSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 60};

QString sizeEntry(int size)
{
    // Sizes below 10 get two leading spaces, so 8 becomes "  8"; number() trims the text, so
    // sizeValue still reads it as 8.
    return size < 10 && size >= 0 ? QStringLiteral("  ") + QString::number(size) : QString::number(size);
}

std::optional<int> number(const QString &text)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return value;
}

bool isLineBreakAt(const QString &text, qsizetype end)
{
    // end is an exclusive index, so this looks at the character just before it.
    return end > 0 && (text.at(end - 1) == u'\n' || text.at(end - 1) == u'\r');
}

} // namespace

int SketchTextFont::styleBits() const
{
    return (bold ? Bold : 0) | (italic ? Italic : 0) | (underline ? Underline : 0)
         | (strike ? StrikeOut : 0);
}

void SketchTextFont::setStyleBits(int bits)
{
    bold = bits & Bold;
    italic = bits & Italic;
    underline = bits & Underline;
    strike = bits & StrikeOut;
}

SketchTextModel::SketchTextModel(const DataModule &data) : data(data)
{
}

SketchTextFont SketchTextModel::settingsFont() const
{
    SketchTextFont loaded;
    loaded.name = data.getparam(QStringLiteral("Fname1")).text;
    loaded.size = data.getparam(QStringLiteral("Fsize")).number;
    loaded.bold = data.getparam(QStringLiteral("Fbold")).filled;
    loaded.italic = data.getparam(QStringLiteral("Fitalic")).filled;
    loaded.underline = data.getparam(QStringLiteral("Funder")).filled;
    loaded.strike = data.getparam(QStringLiteral("Fstrike")).filled;
    loaded.color = data.getparam(QStringLiteral("Fcolor")).number;
    return loaded;
}

void SketchTextModel::show(const PartFields &part)
{
    text = shownText(part.tekst);
    frameColor = part.color2;
    backgroundOff = part.transparent;
    extra3 = part.extra3;
    extra4 = part.extra4;
    if (part.fontname.isEmpty()) {
        font = settingsFont();
    } else {
        font.name = part.fontname;
        // For text parts, thickness holds the font's point size.
        font.size = part.thickness;
        font.setStyleBits(part.arrow);
        font.color = part.color;
    }
    shownFont = font;
}

void SketchTextModel::ok(PartFields &part) const
{
    part.tekst = partText(text);
    part.fontname = font.name;
    part.thickness = font.size;
    part.arrow = font.styleBits();
    part.color = font.color;
    part.color2 = frameColor;
    part.transparent = backgroundOff;
    part.extra3 = extra3;
    part.extra4 = extra4;
}

void SketchTextModel::defaults()
{
    font = settingsFont();
    backgroundOff = 1;
    extra3 = QStringLiteral("1");
    extra4.clear();
    frameColor = -1;
}

void SketchTextModel::reset()
{
    font = shownFont;
}

void SketchTextModel::setBorder(bool on)
{
    // Zero has no sign, so it is made -1 first. setBorder(true) then gives 1 from 0 and 5 from -5.
    if (frameColor == 0)
        frameColor = -1;
    frameColor = on ? std::abs(frameColor) : -std::abs(frameColor);
}

int SketchTextModel::backgroundColor() const
{
    // When extra4 is not a number, the background colour is white.
    return number(extra4).value_or(White);
}

int SketchTextModel::shownBackground() const
{
    return background() ? backgroundColor() : White;
}

int SketchTextModel::backgroundChooserStart() const
{
    // When no background is stored, the colour chooser starts at mid grey.
    return number(extra4).value_or(rgb(128, 128, 128));
}

QStringList SketchTextModel::colorList() const
{
    QStringList colors;
    data.getcolorlist(colors, 2);
    // The text's own positive colours are added to the list so the current choices can always be
    // shown.
    if (font.color > 0)
        DataModule::addcolor(colors, font.color);
    if (frameColor > 0)
        DataModule::addcolor(colors, frameColor);
    if (const std::optional<int> fill = number(extra4); fill && *fill > 0)
        DataModule::addcolor(colors, *fill);
    return colors;
}

// --- fonts ------------------------------------------------------------------------

QStringList SketchTextModel::fontNames(const QStringList &families) const
{
    QStringList names;
    for (QString name : families) {
        // A family name with exactly one space loses "Bold", so "Arial Bold" becomes "Arial"; a
        // name with two spaces is left whole.
        if (name.count(u' ') == 1)
            name.remove(QStringLiteral("Bold"));
        name = name.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    if (!font.name.isEmpty() && !names.contains(font.name))
        names.append(font.name);
    // Names are sorted without regard to case, and ties are broken by a case-sensitive compare so
    // that, for example, "arial" and "Arial" keep a fixed order.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QStringList SketchTextModel::sizeList(bool scalable, const QList<int> &heights)
{
    QStringList sizes;
    // Scalable fonts, and fonts that report no heights, get the fixed size list.
    if (scalable || heights.isEmpty()) {
        for (const int size : ScalableSizes)
            sizes.append(sizeEntry(size));
        return sizes;
    }
    for (const int height : heights) {
        const QString entry = sizeEntry(height);
        if (!sizes.contains(entry))
            sizes.append(entry);
    }
    return sizes;
}

int SketchTextModel::sizeIndex(const QStringList &sizes, int size)
{
    for (int i = 0; i < sizes.size(); ++i) {
        // This returns the first entry at least as large as the size; for example, 13 in the
        // scalable list gives index 5, which is "14". A size above every entry gives index 0.
        if (sizeValue(sizes.at(i)) >= size)
            return i;
    }
    return sizes.isEmpty() ? -1 : 0;
}

int SketchTextModel::sizeValue(const QString &entry)
{
    return number(entry).value_or(DefaultSize);
}

int SketchTextModel::chooseSize(const QStringList &sizes)
{
    const int index = sizeIndex(sizes, font.size);
    // The chosen entry's value is written back into the font; an empty list gives DefaultSize and
    // index -1.
    font.size = index < 0 ? DefaultSize : sizeValue(sizes.at(index));
    return index;
}

// --- text -------------------------------------------------------------------------

QString SketchTextModel::cleanEnd(const QString &text)
{
    qsizetype end = text.size();
    // For example, "Hi \r\n" becomes "Hi".
    while (end > 0 && (text.at(end - 1) == u' ' || isLineBreakAt(text, end)))
        --end;
    return text.left(end);
}

QString SketchTextModel::shownText(const QString &tekst)
{
    QString shown = tekst;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString SketchTextModel::partText(const QString &shown)
{
    QString stored = cleanEnd(shown);
    // Existing \r\n pairs are first reduced to \n, so the expansion that follows does not double
    // them; a lone \r is kept.
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(u'\n', QStringLiteral("\r\n"));
    return stored;
}

int SketchTextModel::storedLength(const QString &shown)
{
    // Each \n that is not already part of a \r\n pair counts twice, so "a\nb" counts 4, the length
    // of "a\r\nb".
    return int(shown.size() + shown.count(u'\n') - shown.count(QStringLiteral("\r\n")));
}

QString SketchTextModel::limitedText(const QString &shown, int &cursor)
{
    QString limited = shown;
    cursor = std::clamp(cursor, 0, int(limited.size()));
    int over = storedLength(limited) - MaxTextLength;
    // Characters just before the cursor, the ones most recently typed, are removed first, and the
    // cursor moves back with them; a \n frees two stored characters.
    while (over > 0 && cursor > 0) {
        over -= limited.at(cursor - 1) == u'\n' ? 2 : 1;
        limited.remove(--cursor, 1);
    }
    // A text that came in too long is cut at its end.
    while (over > 0 && !limited.isEmpty()) {
        over -= limited.back() == u'\n' ? 2 : 1;
        limited.chop(1);
    }
    return limited;
}
