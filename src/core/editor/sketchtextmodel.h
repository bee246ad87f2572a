#pragma once

#include "model/tables.h"

#include <QList>
#include <QString>
#include <QStringList>

class DataModule;

// The font of a sketch text: what "Reset" brings back.
struct SketchTextFont {
    QString name;
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0; // COLORREF

    // 1 bold + 2 italic + 4 underline + 8 strike-out, as a part's `arrow`
    // keeps them.
    int styleBits() const;
    void setStyleBits(int bits);

    bool operator==(const SketchTextFont &) const = default;
};

// The values behind the "Edit text" dialog of a sketch text box: the text,
// its font, the background box and the frame. The caller fills them from a
// part with show() and takes them back with ok(); the window binds its
// controls to the public members and calls the rules below.
class SketchTextModel {
public:
    static constexpr const char *HelpTopic = "editsketchtext";
    // What a part's `tekst` can hold, line breaks counted as CR LF.
    static constexpr int MaxTextLength = FieldSize::Tekst;

    explicit SketchTextModel(const DataModule &data);

    SketchTextFont font;
    QString text;          // as the editor shows it: lines separated by "\n"
    int frameColor = -1;   // `color2`; negative: no frame
    int backgroundOff = 1; // `transparent`; 0: the box is filled with extra4
    QString extra3 = QStringLiteral("1");
    QString extra4; // the background colour as decimal text

    // Takes the part's values. A part without a font name gets the default
    // font of the settings. The font is kept for "Reset".
    void show(const PartFields &part);
    // What "OK" hands back into the part: the text with its end cleaned,
    // the font (size in `thickness`, styles in `arrow`), colours,
    // background and frame.
    void ok(PartFields &part) const;
    // "Default": the settings' font, no background, no frame. The text
    // stays.
    void defaults();
    // "Reset": only the font goes back to the one shown at first.
    void reset();

    // "Border": switching the frame off and on keeps its colour; a colour
    // of 0 would have no sign to keep, so it becomes 1.
    bool border() const { return frameColor >= 0; }
    void setBorder(bool on);
    bool background() const { return backgroundOff == 0; }
    void setBackground(bool on) { backgroundOff = on ? 0 : 1; }
    void setBackgroundColor(int color) { extra4 = QString::number(color); }
    // The colour of the box: extra4, white when it is not a number.
    int backgroundColor() const;
    // What the text is shown on: the box colour, white without a box.
    int shownBackground() const;
    // Where the colour chooser of the background starts: extra4, grey when
    // it is not a number.
    int backgroundChooserStart() const;

    // The swatch grid's colours: the sketch colours of the settings, then
    // the text's own colours that are set.
    QStringList colorList() const;

    // --- fonts ------------------------------------------------------------
    // The font names offered, sorted: a name with exactly one blank loses
    // "Bold". A font the text names that is not installed is offered too,
    // so that showing the text does not change it.
    QStringList fontNames(const QStringList &families) const;
    // The sizes offered for a font: a fixed list for scalable fonts, else
    // the heights the font has, each once. A font without heights is one
    // that is not installed, drawn by a scalable stand-in. One-digit sizes
    // carry two blanks in front, so that the list lines up.
    static QStringList sizeList(bool scalable, const QList<int> &heights);
    // The first entry from the top at least as large as size; the first
    // entry when there is none; -1 for an empty list.
    static int sizeIndex(const QStringList &sizes, int size);
    // An entry read as a number: 10 when it is not one.
    static int sizeValue(const QString &entry);
    // A new size list for the font: selects its entry for the current size
    // and takes that entry's size. Returns the entry's index.
    int chooseSize(const QStringList &sizes);

    // --- text -------------------------------------------------------------
    // The end of a text cleaned: trailing blanks and line breaks go, and
    // nothing else.
    static QString cleanEnd(const QString &text);
    // A part's text as the editor shows it, and back.
    static QString shownText(const QString &tekst);
    static QString partText(const QString &shown);
    // The length the shown text takes in the part.
    static int storedLength(const QString &shown);
    // An edit that made the text too long loses the characters just typed
    // or pasted, those before the cursor, until it fits; cursor follows.
    static QString limitedText(const QString &shown, int &cursor);

private:
    SketchTextFont settingsFont() const;

    const DataModule &data;
    SketchTextFont shownFont;
};
