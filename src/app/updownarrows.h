#pragma once

#include <QWidget>

class QToolButton;

// The pair of arrows beside the sequence counter: the upper one steps back,
// the lower one steps on.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    // An arrow with nowhere to step to is greyed.
    void setSteps(bool back, bool on);

Q_SIGNALS:
    void upClicked();
    void downClicked();

private:
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;
};
