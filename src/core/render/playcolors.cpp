/*
 * Collects the colours a play's sketches can be drawn in. drawingsOf picks the drawings: the one
 * asked for, or each sequence's drawing once. For each drawing, playColorList feeds ColorList the
 * fixed colours, the court and side colours and the colours of that drawing's parts. ColorList
 * writes straight into the caller's list. It drops negative values and repeats, and greys each
 * colour while its grey flag is set for a black and white court. transparentKeyColor then looks
 * for a key colour outside that list.
 */
#include "render/playcolors.h"

#include "model/color.h"
#include "model/courts.h"
#include "model/parttypes.h"
#include "render/renderer.h"

#include <QSet>

namespace {

// Court 13 is filled with this blue whatever the drawing's water colour.
constexpr int PlainBlue = rgb(24, 173, 247);

class ColorList {
public:
    explicit ColorList(QList<int> &colors) : colors(colors) {}
    // Set per drawing before its colours are added. Repeats are checked on the grey value, so two
    // colours with the same grey enter the list once.
    bool grey = false;

    void add(int color)
    {
        if (color < 0)
            return;
        color &= 0xFFFFFF;
        if (grey)
            color = ::grey(color);
        if (!seen.contains(color)) {
            seen.insert(color);
            colors.append(color);
        }
    }
    void add(const CourtColors &court)
    {
        add(court.border);
        add(court.water);
        add(court.threepoint);
        add(court.bucket);
    }

private:
    QList<int> &colors;
    QSet<int> seen;
};

QList<int> drawingsOf(const RenderContext &context, int drawing)
{
    QList<int> drawings;
    if (drawing >= 1)
        return {drawing};
    for (const SequenceRow &sequence : context.data.tables().sequences) {
        // Several sequences can share a drawing; each drawing is listed once, in order of first
        // use.
        if (!drawings.contains(sequence.Drawingnr))
            drawings.append(sequence.Drawingnr);
    }
    return drawings;
}

} // namespace

QList<int> playColorList(const RenderContext &context, int drawing)
{
    QList<int> colors;
    ColorList list(colors);
    const QList<int> drawings = drawingsOf(context, drawing);
    for (int d : drawings) {
        const int court = context.data.getcourtnr(d);
        list.grey = !isColourCourt(court);
        const CourtColors courtColors = court_colors(d, context);
        list.add(Black);
        list.add(White);
        list.add(rgb(204, 204, 204));
        list.add(courtColors);
        // The animation draws courts without a drawing in the settings' colours.
        if (drawing < 1)
            list.add(court_colors(0, context));
        list.add(context.sides.offense);
        list.add(context.sides.defense);
        list.add(Red);
        list.add(Yellow);
        if (court == 13)
            list.add(PlainBlue);
        for (const PartRow &part : context.data.tables().parts) {
            if (part.Drawingnr != d)
                continue;
            if (!isArea(part.Type)) {
                // Fields of 0 are skipped here; negative ones pass this test and are dropped
                // inside add.
                if (part.color != 0)
                    list.add(part.color);
                if (part.color2 != 0)
                    list.add(part.color2);
            }
            // A part that also passed the branch above adds its colours a second time; add keeps
            // one copy.
            if (isEllipse(part.Type) || part.Type == QLatin1String("ppoly") || isText(part.Type)) {
                if (part.color > 0)
                    list.add(part.color);
                if (part.color2 > 0)
                    list.add(part.color2);
                list.add(solidAreaColor(part));
                for (int water : {courtColors.border, courtColors.water, courtColors.threepoint,
                                  courtColors.bucket})
                    list.add(tinted(water, part, list.grey));
            }
        }
    }
    // The list can only be empty here when there are no drawings at all, because each drawing adds
    // black first; black and white keep the palette from being empty.
    if (colors.isEmpty()) {
        list.add(Black);
        list.add(White);
    }
    return colors;
}

int transparentKeyColor(const QList<int> &colors)
{
    const QSet<int> used(colors.begin(), colors.end());
    // Walk away from the preferred orange one step of green, then of blue,
    // at a time; at most a few hundred colours are ever taken.
    for (int step = 0; step < 256 * 256; ++step) {
        // Green wraps from 255 to 0 while blue rises once every 256 steps: step 0 gives green 127,
        // blue 0; step 300 gives green 171, blue 1. The 65536 steps cover every green and blue
        // with red 255.
        const int green = (127 + step) & 0xFF;
        const int blue = (step >> 8) & 0xFF;
        const int candidate = rgb(255, green, blue);
        if (!used.contains(candidate))
            return candidate;
    }
    // Reached only when every one of the 65536 candidates is already in the list.
    return PreferredKeyColor;
}
