#pragma once

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QSpinBox>
#include <QString>

#include <functional>

class HelpRouter;
class QBoxLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;
struct RenderContext;

// What the property dialogs of sketch elements share: modal, no close box,
// the row "OK" (default), "Cancel", "Default", "Reset" and Help, and F1 for
// help. The dialogs keep their values in a model; the widgets only show it.
class ElementDialogBase : public QDialog {
    Q_OBJECT
protected:
    ElementDialogBase(HelpRouter &help, QWidget *parent);
    // Adds the button row below everything else; help opens topic.
    void addButtons(QBoxLayout *layout, const QString &topic);
    // Fills every control from the model.
    virtual void refresh() = 0;
    virtual void restoreDefaults() = 0;
    virtual void resetValues() = 0;

    HelpRouter &help;
};

// A field for a whole number in a range, with arrows that speed up while
// held. Only digits can be typed; a number out of the range is held at its
// nearer end when the field is left or Enter is pressed, and taken(), called
// on OK, does the same for what is still being typed.
class NumberBox : public QSpinBox {
    Q_OBJECT
public:
    NumberBox(int low, int high, QWidget *parent = nullptr);
    int taken();

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

// The group "Thickness" with its buttons "1" to "5" (RadioButton1 ...),
// appended to buttons; chosen is told the width of a button ticked.
QGroupBox *widthButtons(QWidget *parent, QList<QRadioButton *> &buttons, std::function<void(int)> chosen);

// Selects the button of that number (1 for the first), or none.
void selectWidth(const QList<QRadioButton *> &buttons, int width);
