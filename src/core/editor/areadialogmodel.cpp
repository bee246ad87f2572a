/*
 * Backs the edit dialog for ellipse and polygon areas by reading and writing the values record
 * directly. The tint is kept in color, and the keep switch of each channel in thickness, rotation
 * and arrow. The solid fill is decimal text in extra4, and the border width is text in extra3. The
 * border's on/off state is the sign of color2. The track bars show each tint channel as an offset
 * from 128, and setTrack rebuilds the whole tint from all three tracks. preview paints the court,
 * then a sample shape drawn from the current values, then the court lines over both.
 */
#include "editor/areadialogmodel.h"

#include "model/color.h"
#include "render/courtpreview.h"
#include "render/renderer.h"
#include "store/datamodule.h"

#include <cstdlib>

namespace {

// DefaultTint is the tint a zero-tint area opens with and the tint defaults() restores.
// NeutralTint puts every track at 0.
constexpr int DefaultTint = rgb(108, 108, 108);
constexpr int NeutralTint = rgb(128, 128, 128);
constexpr int NoNumberFill = rgb(128, 128, 128);

// Trims first, so " 3 " reads as 3. When parsing fails, value is 0 and the caller picks its own
// fallback.
bool readNumber(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

int channelOf(int color, AreaDialogModel::Channel channel)
{
    switch (channel) {
    case AreaDialogModel::RedChannel: return redOf(color);
    case AreaDialogModel::GreenChannel: return greenOf(color);
    case AreaDialogModel::BlueChannel: return blueOf(color);
    }
    return 0;
}

} // namespace

AreaDialogModel::AreaDialogModel(const DataModule &data, const PartFields &element)
    : ElementDialogModel(data, element)
{
    // A stored tint of 0 is replaced before opening() runs, so the dialog opens on DefaultTint
    // instead of black.
    if (values.color == 0)
        values.color = DefaultTint;
    opening();
}

QString AreaDialogModel::caption() const
{
    return isEllipse(values.Type) ? QStringLiteral("Edit ellipse") : QStringLiteral("Edit polygon");
}

QString AreaDialogModel::helpTopic() const
{
    return isEllipse(values.Type) ? QStringLiteral("editellipse") : QStringLiteral("editpolygon");
}

int AreaDialogModel::track(Channel channel) const
{
    // Example: a red channel of 200 gives 72, which is held to 50; a channel of 100 gives -28.
    return heldBetween(channelOf(values.color, channel) - 128, -TrackRange, TrackRange);
}

void AreaDialogModel::setTrack(Channel channel, int position)
{
    position = heldBetween(position, -TrackRange, TrackRange);
    // All three tracks are read before one is changed, so the untouched channels keep their
    // positions. A channel outside 78..178 snaps to its clamped value as soon as any track moves.
    // Example: with lock on and position 20, the tint becomes rgb(148,148,148).
    int tracks[3] = {track(RedChannel), track(GreenChannel), track(BlueChannel)};
    if (lock)
        tracks[0] = tracks[1] = tracks[2] = position;
    else
        tracks[channel] = position;
    values.color = rgb(128 + tracks[0], 128 + tracks[1], 128 + tracks[2]);
}

// The switches of the three channels live in thickness, rotation and arrow.
int &AreaDialogModel::channelFlag(Channel channel)
{
    // Red breaks out to the shared return, so every channel yields a reference.
    switch (channel) {
    case GreenChannel: return values.rotation;
    case BlueChannel: return values.arrow;
    case RedChannel: break;
    }
    return values.thickness;
}

bool AreaDialogModel::channelKept(Channel channel) const
{
    switch (channel) {
    case GreenChannel: return values.rotation == 0;
    case BlueChannel: return values.arrow == 0;
    case RedChannel: break;
    }
    return values.thickness == 0;
}

void AreaDialogModel::setChannelKept(Channel channel, bool kept)
{
    // 0 means the channel is kept and 1 means it is removed, matching channelKept's test against
    // 0.
    channelFlag(channel) = kept ? 0 : 1;
}

int AreaDialogModel::fillColor() const
{
    int color = 0;
    // Example: extra4 "255" gives 255, while "abc" or empty text gives the grey NoNumberFill.
    return readNumber(values.extra4, color) ? color : NoNumberFill;
}

void AreaDialogModel::setFillColor(int color)
{
    values.extra4 = QString::number(color);
}

void AreaDialogModel::setBorder(bool on)
{
    // 0 is taken for "no colour yet".
    if (values.color2 == 0)
        values.color2 = -1;
    // A color2 of 0 is first made -1 because -0 is still 0, which border() would read as on.
    // Example: 1234 switched off becomes -1234, and switched on again becomes 1234.
    values.color2 = on ? std::abs(values.color2) : -std::abs(values.color2);
}

void AreaDialogModel::setBorderColor(int color)
{
    // While the border is off, the negative value is left alone, so the hidden colour is not
    // overwritten.
    if (border())
        values.color2 = color;
}

int AreaDialogModel::borderWidth() const
{
    int width = 0;
    if (!readNumber(values.extra3, width))
        return 1;
    // Empty or non-numeric text gives 1; "7" gives 0. Only the setter clamps.
    return width >= 1 && width <= 5 ? width : 0;
}

void AreaDialogModel::setBorderWidth(int width)
{
    values.extra3 = QString::number(heldBetween(width, 1, 5));
}

void AreaDialogModel::clear()
{
    setSolid(false);
    for (const Channel channel : {RedChannel, GreenChannel, BlueChannel})
        setChannelKept(channel, true);
    setBorder(true);
    values.color = NeutralTint;
}

void AreaDialogModel::defaults()
{
    values.rotation = 0;
    values.thickness = 0;
    values.arrow = 0;
    values.color = DefaultTint;
    values.tekst.clear();
    values.color2 = -1;
    values.level = 1000;
    values.transparent = 1;
    values.extra3 = QStringLiteral("1");
}

void AreaDialogModel::appendColors(QStringList &list) const
{
    // Only positive colours are listed, so a switched-off border (negative color2) and an unset
    // fill are skipped.
    if (values.color > 0)
        DataModule::addcolor(list, values.color);
    if (values.color2 > 0)
        DataModule::addcolor(list, values.color2);
    int fill = 0;
    if (readNumber(values.extra4, fill) && fill > 0)
        DataModule::addcolor(list, fill);
}

QImage AreaDialogModel::preview(RenderContext &context, const CourtColors &court) const
{
    QImage picture(PreviewWidth, PreviewHeight, QImage::Format_RGB32);
    draw_court_preview(picture, court, PreviewZoom, context);

    // The sample is drawn by the area renderer from a sketch of its own.
    Tables sampleTables;
    // The sample is built on empty tables, so only the sample shape is drawn over the court.
    DataModule sampleData(sampleTables);
    constexpr int drawing = 1;
    PartFields shape = values;
    if (isEllipse(values.Type)) {
        shape.x1 = 70;
        shape.y1 = 110;
        shape.x2 = 220;
        shape.y2 = 230;
        sampleData.addpart(drawing, shape);
    } else {
        // The polygon is stored as a chain of parts, each holding a corner and the next corner.
        // The last part is PolyEnd, and the modulo wraps it back to the first corner. Example: i =
        // 4 gives next (60,120).
        const QList<QPoint> corners{{60, 120}, {200, 100}, {235, 210}, {140, 250}, {80, 200}};
        for (qsizetype i = 0; i < corners.size(); ++i) {
            shape.Type = i + 1 < corners.size() ? PartType::Poly : PartType::PolyEnd;
            shape.x1 = qint16(corners[i].x());
            shape.y1 = qint16(corners[i].y());
            const QPoint next = corners[(i + 1) % corners.size()];
            shape.x2 = qint16(next.x());
            shape.y2 = qint16(next.y());
            sampleData.addpart(drawing, shape);
        }
    }
    RenderContext sampleContext(sampleData, context.programFolder);
    {
        // The canvas lives in its own block, so its drawing is finished before the court lines are
        // painted onto the same image.
        Canvas canvas(picture);
        draw_areas(canvas, drawing, 0, 0, 289, 361, PreviewZoom, sampleContext);
    }
    draw_court_preview_lines(picture, court, PreviewZoom);
    return picture;
}
