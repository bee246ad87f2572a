#pragma once

#include "editor/changesymbolsmodel.h"

#include <QDialog>
#include <QHash>

class HelpRouter;
class PressablePicture;
class QRadioButton;
class Session;

// "Change player symbols": the symbol each side's player palette offers,
// written to the settings with OK.
class ChangeSymbolsDialog : public QDialog {
    Q_OBJECT
public:
    // grey: the sketch shown is drawn in grey, and so are the pictures.
    ChangeSymbolsDialog(Session &session, HelpRouter &help, bool grey, QWidget *parent = nullptr);

    ChangeSymbolsModel &model() { return symbols; }

private:
    struct Option {
        bool offense;
        QString code;
        QRadioButton *button;
        PressablePicture *picture;
    };
    QWidget *buildGroup(bool offense);
    void drawimages();
    void showOptions();

    HelpRouter &help;
    ChangeSymbolsModel symbols;
    bool grey;
    QList<Option> options;
};
