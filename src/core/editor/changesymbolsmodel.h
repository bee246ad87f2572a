#pragma once

#include "editor/courtelements.h"

#include <QImage>
#include <QStringList>

#include <array>

class DataModule;

// "Change player symbols": which symbol each side's player palette offers,
// chosen by style code from six pictures per side. The codes reach the
// settings only with OK.
class ChangeSymbolsModel {
public:
    static constexpr int PictureWidth = 39;
    static constexpr int PictureHeight = 33;

    explicit ChangeSymbolsModel(DataModule &data);

    // On show: both sides from the settings, kept as well for Reset.
    void load();

    // The style codes of a side's six options: the upper row, then the
    // lower row, left to right.
    static const QStringList &styleCodes(bool offense);

    const SideSetting &side(bool offense) const { return sides[offense ? 0 : 1]; }
    // Selecting an option.
    void choose(bool offense, const QString &code);
    // "Default": offense "0", defense "1", both filled.
    void setDefaults();
    // "Reset" (and Cancel): the sides as they were on show.
    void reset();
    // "OK": both sides written to the settings.
    void ok();

    // The player kind a side's palette is to offer.
    QString paletteKind(bool offense) const;

    // The picture of one option: the symbol of that code in its side's
    // colour on a tile of the water colour (white when the sketch is drawn
    // in grey, the symbol grey too), framed black when the option is the
    // selected one.
    QImage picture(bool offense, const QString &code, bool grey) const;

    static QString helpTopic() { return QStringLiteral("appearanceplayers"); }

private:
    DataModule &data;
    std::array<SideSetting, 2> sides;
    std::array<SideSetting, 2> kept;
};
