#pragma once

#include "editor/defaultcolorsmodel.h"

#include <QDialog>

class ColorSwatch;
class HelpRouter;
class PressablePicture;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Session;
class SwatchGridWidget;

// "Edit default colors": the court colours and the offense and defense
// colours new sketches take, written to the settings with OK.
class DefaultColorsDialog : public QDialog {
    Q_OBJECT
public:
    DefaultColorsDialog(Session &session, HelpRouter &help, QWidget *parent = nullptr);

    DefaultColorsModel &model() { return colors; }

private:
    void fillfield();
    void fillrgb();
    void drawcolors();
    void tabChanged();
    void colorChosen(int color);
    void moreColors();

    Session &session;
    HelpRouter &help;
    DefaultColorsModel colors;

    QTabWidget *tabs = nullptr;
    PressablePicture *courtPreview = nullptr;
    PressablePicture *playersPreview = nullptr;
    QLineEdit *element = nullptr;
    ColorSwatch *swatch = nullptr;
    SwatchGridWidget *grid = nullptr;
    QPushButton *okButton = nullptr;
};
