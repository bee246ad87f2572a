#pragma once

#include "editor/courtelements.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <array>

class DataModule;

// "Edit default colors": the court colours and the side colours that new
// sketches start with, on two tabs, "Court" and "Players". The values are
// edited here and reach the settings only with OK; until then the previews
// are drawn from them alone.
class DefaultColorsModel {
public:
    enum class Tab { Court, Players };
    enum class Side { Offense, Defense };

    // The previews: court 3 at 0.64.
    static constexpr double PreviewZoom = 0.64;
    // Where the two offense markers and the two defense triangles lie on the
    // Players tab's preview.
    static constexpr std::array<QRect, 2> OffenseMarkers{QRect(30, 95, 17, 17), QRect(86, 118, 17, 17)};
    static constexpr std::array<QRect, 2> DefenseTriangles{QRect(50, 133, 17, 17), QRect(121, 107, 17, 17)};

    explicit DefaultColorsModel(DataModule &data);

    // On show: the colours from the settings, kept as well for Reset.
    void load();

    const CourtColors &court() const { return colors; }
    const SideSetting &offense() const { return sides[0]; }
    const SideSetting &defense() const { return sides[1]; }

    Tab tab() const { return shownTab; }
    void setTab(Tab tab) { shownTab = tab; }
    CourtElement courtElement() const { return element; }
    Side side() const { return chosenSide; }
    // The element box and the selected-colour swatch of the tab shown.
    QString elementName() const;
    int elementColor() const;

    // A press on the Court tab's preview, with the colour of the pixel under
    // it; true when it chose an element.
    bool pressCourt(int pixel);
    // A press on the Players tab's preview; true when it chose a side.
    bool pressPlayers(QPoint point);
    // A colour from the grid or the system colour dialog for the element of
    // the tab shown; false when a court colour is refused as a duplicate.
    bool chooseColor(int color);
    bool notduplicate(int color) const;

    // "Default": the default colours, both sides filled, style codes kept.
    void setDefaults();
    // "Reset" (and Cancel): the colours as they were on show.
    void reset();
    // "OK": writes the four court colours and both sides to the settings.
    void ok();

    // The colours of the swatch grid.
    QStringList colorList() const;
    QString helpTopic() const;
    // The preview of a tab, drawn with the colours being edited.
    QImage preview(Tab tab, const QString &programFolder) const;

private:
    SideSetting &chosen() { return sides[chosenSide == Side::Offense ? 0 : 1]; }
    const SideSetting &chosen() const { return sides[chosenSide == Side::Offense ? 0 : 1]; }

    DataModule &data;
    CourtColors colors;
    std::array<SideSetting, 2> sides;
    CourtColors keptColors;
    std::array<SideSetting, 2> keptSides;
    Tab shownTab = Tab::Court;
    CourtElement element = CourtElement::Border;
    Side chosenSide = Side::Offense;
};
