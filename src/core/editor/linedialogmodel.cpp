/*
 * Holds the line kinds in the order the up-down control uses and maps each kind to a position in
 * that list and back. It normalises the thickness before the opening values are kept, and resets
 * the line's fields to defaults. It also draws a preview of the line from the current values, on
 * the border and court colours read from the settings.
 */
#include "editor/linedialogmodel.h"

#include "model/color.h"
#include "render/renderer.h"
#include "store/datamodule.h"

namespace {

const QStringList &kindCodes()
{
    // Positions 1 to 7 follow this order. Stepping and setKindPosition clamp to 1..Kinds, so the
    // last two are kept only while untouched.
    static const QStringList codes{PartType::LoopEnd,  PartType::PassEnd, PartType::DribbleEnd,
                                   PartType::ScreenEnd, PartType::ShotEnd, PartType::FastEnd,
                                   PartType::BackEnd};
    return codes;
}

} // namespace

LineDialogModel::LineDialogModel(const DataModule &data, const PartFields &element)
    : ElementDialogModel(data, element)
{
    // Done before opening(), so Reset returns to 1 rather than 0.
    if (values.thickness == 0)
        values.thickness = 1;
    opening();
}

int LineDialogModel::kindPosition() const
{
    // indexOf gives -1 for a code not in the list, which becomes position 0.
    return int(kindCodes().indexOf(line_end_code(values.Type))) + 1;
}

QString LineDialogModel::kindAt(int position)
{
    // QStringList::value returns an empty string for an index out of range, such as position 0.
    return kindCodes().value(position - 1);
}

void LineDialogModel::stepKind(int step)
{
    // A fast line (6) counts as 5 here. Stepping +1 gives wanted 5, which differs from 6, so the
    // kind becomes shot; stepping -1 gives 4, a screen.
    const int shown = heldBetween(kindPosition(), 1, Kinds);
    const int wanted = heldBetween(shown + step, 1, Kinds);
    // At an end the wanted position equals the current one, so the type string is left exactly as
    // stored.
    if (wanted != kindPosition())
        setKindPosition(wanted);
}

void LineDialogModel::setKindPosition(int position)
{
    values.Type = kindAt(heldBetween(position, 1, Kinds));
}

void LineDialogModel::defaults()
{
    values.rotation = 0;
    values.thickness = 1;
    values.arrow = 0;
    values.color = 0;
    values.color2 = -1;
    values.tekst.clear();
}

void LineDialogModel::appendColors(QStringList &list) const
{
    DataModule::addcolor(list, values.color);
    DataModule::addcolor(list, values.color2);
}

QImage LineDialogModel::preview(RenderContext &context) const
{
    constexpr int w = PreviewWidth;
    constexpr int h = PreviewHeight;
    constexpr int inset = 5;
    QImage picture(w, h, QImage::Format_RGB32);
    Canvas canvas(picture);
    // The whole strip takes the border colour, then the court colour is filled inside a 5-pixel
    // inset. Both are masked to 24 bits.
    canvas.fillRect(0, 0, w, h, data.getparam(QStringLiteral("Border")).number & 0xFFFFFF);
    canvas.fillRect(inset, inset, w - inset, h - inset, data.getparam(QStringLiteral("Court")).number & 0xFFFFFF);

    PartFields sample = values;
    sample.Type = line_end_code(values.Type);
    sample.rotation = 0; // always straight
    const int middle = h / 2;
    canvas.setPenWidth(1);
    if (isShot(sample.Type)) {
        QList<QPointF> points;
        // Four points lie evenly along the middle row: step (152-60)/3 ≈ 30.67, giving x = 30,
        // 60.67, 91.33 and 122.
        const double step = (w - 60) / 3.0;
        for (int k = 0; k < 4; ++k)
            points.append({30 + k * step, double(middle)});
        // The phantom points before the first and after the last.
        points.prepend(2 * points.first() - points.at(1));
        points.append(2 * points.last() - points.at(points.size() - 2));
        draw_curve(canvas, sample.Type, points, false, 1, sample.color, sample.arrow, 0, sample.thickness,
                   context);
    } else {
        // Other kinds are one straight part from x 30 to 122 on row 24 (49/2), drawn at zoom 1.
        sample.x1 = 30;
        sample.y1 = qint16(middle);
        sample.x2 = qint16(w - 30);
        sample.y2 = qint16(middle);
        draw_symbol(canvas, sample, 1, false, context);
    }
    return picture;
}
