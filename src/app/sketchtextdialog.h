#pragma once

#include <QDialog>

class ColorSwatch;
class HelpRouter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SketchTextModel;
class SwatchGridWidget;

// "Edit text": the text of a sketch text box with its font, colour,
// background box and frame. It shows the values of the model, which the
// caller has filled; every change goes straight into the model, so after
// "OK" the caller takes the values from there. "Cancel" and Escape leave
// the caller's part alone.
class SketchTextDialog : public QDialog {
    Q_OBJECT
public:
    SketchTextDialog(SketchTextModel &model, HelpRouter &help, QWidget *parent = nullptr);

private:
    void fillFonts();
    void fillSizes();
    void showFontControls();
    void refresh();
    void fontChosen(const QString &name);
    void chooseTextColor();
    void chooseBackgroundColor();
    void chooseFrameColor();
    void textEdited();
    void setDefaults();
    void resetFont();
    void ok();

    SketchTextModel &model;
    HelpRouter &help;
    bool refreshing = false;

    QComboBox *fonts = nullptr;
    QComboBox *sizes = nullptr;
    QToolButton *styles[4] = {};
    ColorSwatch *textColor = nullptr;
    QGroupBox *sampleGroup = nullptr;
    QLabel *sample = nullptr;
    QCheckBox *background = nullptr;
    SwatchGridWidget *grid = nullptr;
    ColorSwatch *backgroundColor = nullptr;
    QPushButton *moreBackground = nullptr;
    QCheckBox *border = nullptr;
    ColorSwatch *frameColor = nullptr;
    QPushButton *moreFrame = nullptr;
    QWidget *frame = nullptr;
    QPlainTextEdit *memo = nullptr;
};
