#pragma once

#include <QImage>
#include <QLabel>
#include <QStringList>

#include <optional>

// The swatch grid of the colour dialogs: a press on a swatch picks its
// colour (COLORREF); presses on the cell borders are ignored.
class SwatchGridWidget : public QLabel {
    Q_OBJECT
public:
    explicit SwatchGridWidget(QWidget *parent = nullptr);
    // Draws the grid of this colour list (decimal texts, as getcolorlist
    // gives them).
    void setColors(const QStringList &colors);
    const QStringList &colors() const { return list; }
    const QImage &picture() const { return grid; }

Q_SIGNALS:
    void picked(int color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    QStringList list;
    QImage grid;
};

// A selected-colour swatch: shows one colour, or silver with a grey outline
// while it has none; a click asks for another colour, as the "More Colors"
// button beside it does.
class ColorSwatch : public QLabel {
    Q_OBJECT
public:
    explicit ColorSwatch(QSize size, QWidget *parent = nullptr);
    void setColor(int color);
    void setNoColor();

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// The system colour dialog started on a colour, with the first entries of
// the colour list as its custom colours. The chosen colour, or nothing when
// it was cancelled. The dialog's object name is "moreColors".
std::optional<int> chooseMoreColor(QWidget *parent, int start, const QStringList &colors);
