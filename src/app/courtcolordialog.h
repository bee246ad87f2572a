#pragma once

#include "editor/courtcolormodel.h"

#include <QDialog>

class ColorSwatch;
class HelpRouter;
class PressablePicture;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;
class SwatchGridWidget;

// "Court color": the colours of the courts of the loaded play. The dialog
// edits the model's colours and options only; the caller applies them
// after OK.
class CourtColorDialog : public QDialog {
    Q_OBJECT
public:
    CourtColorDialog(Session &session, HelpRouter &help, CourtColorModel &model, QWidget *parent = nullptr);

private:
    void fillfield();
    void fillrgb();
    void drawcolors();
    void showOptions();
    void colorChosen(int color);
    void moreColors();

    Session &session;
    HelpRouter &help;
    CourtColorModel &court;

    PressablePicture *preview = nullptr;
    QCheckBox *blackAndWhiteCourt = nullptr;
    QCheckBox *blackAndWhitePlayers = nullptr;
    QRadioButton *wholePlay = nullptr;
    QRadioButton *sequenceOnly = nullptr;
    QLineEdit *element = nullptr;
    ColorSwatch *swatch = nullptr;
    QPushButton *more = nullptr;
    SwatchGridWidget *grid = nullptr;
};
