#pragma once

#include <QDialog>

class HelpRouter;
class PlayInfoModel;
class QButtonGroup;
class QComboBox;
class QSpinBox;

// "Edit Play Info": type, quality, numbers of players and balls, minimum
// age and sub categories of a play. "OK" writes them into the play index
// through the model; "Cancel" and Escape write nothing.
class PlayInfoDialog : public QDialog {
    Q_OBJECT
public:
    PlayInfoDialog(PlayInfoModel &model, HelpRouter &help, QWidget *parent = nullptr);

private:
    void ok();

    PlayInfoModel &model;
    HelpRouter &help;
    QComboBox *type = nullptr;
    QButtonGroup *quality = nullptr;
    QSpinBox *numbers[3] = {};
    QComboBox *subcategories[3] = {};
};
