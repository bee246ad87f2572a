#pragma once

#include "store/datamodule.h"

#include <QString>

#include <optional>

// The four colours of a court as the colour dialogs name and edit them.
enum class CourtElement { Border, Water, ThreePoint, PoolBorder };

// The name the element box shows, with its leading blank (" Border").
QString courtElementName(CourtElement element);
int courtElementColor(const CourtColors &colors, CourtElement element);
void setCourtElementColor(CourtColors &colors, CourtElement element, int color);

// A colour may go to a court element only when no element has it yet: two
// elements of one colour could no longer be told apart on the preview.
bool notduplicate(const CourtColors &colors, int color);

// The element a press on a court preview chooses from the colour p of the
// pixel under it: the element of that colour (Three point area, Border,
// Water, Pool border tested in turn, the last match winning); nothing for
// the black, red, yellow and white of the lines and outlines; otherwise the
// nearest element by squared RGB distance, Pool border before Water before
// Border before Three point area.
std::optional<CourtElement> courtElementAt(const CourtColors &colors, int p);

// The court colours of the settings "Border", "Court", "Threepoi" and
// "Bucket".
CourtColors settingsCourtColors(const DataModule &data);
// Writes them, each as (empty text, on, colour).
void writeCourtSettings(DataModule &data, const CourtColors &colors);

bool allCourtColorsWhite(const CourtColors &colors);

// Whether the sketch of the sequence is drawn in grey: its court is one of
// the black and white ones. False without a sketch.
bool drawnInGrey(const DataModule &data, int sequence);

// A side's symbol settings "Offense" and "Defense": the symbol style code,
// whether its players are filled, and its colour.
struct SideSetting {
    QString style;
    bool filled = true;
    int color = 0;
    bool operator==(const SideSetting &) const = default;
};
SideSetting readSide(const DataModule &data, bool offense);
void writeSide(DataModule &data, bool offense, const SideSetting &side);
// Offense style "0" in white, defense style "1" in RGB(102,102,255), both filled.
SideSetting defaultSide(bool offense);
