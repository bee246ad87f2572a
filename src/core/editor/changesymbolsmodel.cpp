/*
 * Holds the symbol settings of both sides while they are edited, with index 0 for offense and 1
 * for defense. A copy is kept from load() for Reset. Nothing reaches the data module until ok()
 * writes both sides and takes a new copy. picture copies only the settings params into a scratch
 * data module and writes the edited sides there, so the renderer draws unsaved choices while the
 * real data stays untouched.
 */
#include "editor/changesymbolsmodel.h"

#include "model/color.h"
#include "model/parttypes.h"
#include "render/canvas.h"
#include "render/renderer.h"

ChangeSymbolsModel::ChangeSymbolsModel(DataModule &data) : data(data)
{
    load();
}

void ChangeSymbolsModel::load()
{
    sides = {readSide(data, true), readSide(data, false)};
    kept = sides;
}

const QStringList &ChangeSymbolsModel::styleCodes(bool offense)
{
    static const QStringList offenseCodes{"0", "2", "5", "1", "3", "7"};
    static const QStringList defenseCodes{"0", "2", "6", "1", "4", "8"};
    return offense ? offenseCodes : defenseCodes;
}

void ChangeSymbolsModel::choose(bool offense, const QString &code)
{
    sides[offense ? 0 : 1].style = code;
}

void ChangeSymbolsModel::setDefaults()
{
    for (const bool offense : {true, false}) {
        SideSetting &side = sides[offense ? 0 : 1];
        // Only the style comes from the default; filled is always set true.
        side.style = defaultSide(offense).style;
        side.filled = true;
    }
}

void ChangeSymbolsModel::reset()
{
    sides = kept;
}

void ChangeSymbolsModel::ok()
{
    writeSide(data, true, sides[0]);
    writeSide(data, false, sides[1]);
    kept = sides;
}

QString ChangeSymbolsModel::paletteKind(bool offense) const
{
    return playerKindForStyle(offense, side(offense).style);
}

QImage ChangeSymbolsModel::picture(bool offense, const QString &code, bool grey) const
{
    // The renderer takes the side colours and fill flags from the settings:
    // it reads the ones being edited from a copy.
    Tables scratch;
    scratch.params = data.tables().params;
    DataModule edited(scratch);
    writeSide(edited, true, sides[0]);
    writeSide(edited, false, sides[1]);
    RenderContext context(edited, QString());
    context.grey = grey;

    PartFields symbol;
    symbol.Type = playerKindForStyle(offense, code);
    // Centres a 21-pixel symbol: (39-21)/2 = 9 across and (33-21)/2 = 6 down.
    symbol.x1 = (PictureWidth - 21) / 2;
    symbol.y1 = (PictureHeight - 21) / 2;
    // Only the low 24 bits of the Court parameter are used as the water colour.
    const int water = grey ? White : (data.getparam(QStringLiteral("Court")).number & 0xFFFFFF);

    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    Canvas canvas(image);
    // The whole tile is painted in the frame colour first, and the water rectangle painted inside
    // it leaves that colour showing at the edges.
    canvas.fillRect(0, 0, PictureWidth, PictureHeight, side(offense).style == code ? Black : rgb(128, 128, 128));
    canvas.fillRect(2, 2, PictureWidth - 2, PictureHeight - 2, water);
    draw_symbol(canvas, symbol, 1, false, context);
    return image;
}
