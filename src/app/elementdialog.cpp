/*
 * Provides the shared parts of the sketch element dialogs: a base dialog whose button row sends
 * Default and Reset to the subclass and then refreshes the widgets, a spin box that accepts only
 * digits and keeps values inside its range, and helpers that build and set the five "Thickness"
 * radio buttons. A subclass supplies refresh, restoreDefaults and resetValues, and calls
 * addButtons after building its own controls.
 */
#include "elementdialog.h"

#include "platform/helprouter.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>

#include <algorithm>

ElementDialogBase::ElementDialogBase(HelpRouter &help, QWidget *parent) : QDialog(parent), help(help)
{
    setModal(true);
    // A title bar with no further hints leaves the dialog without close, minimize or maximize
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void ElementDialogBase::addButtons(QBoxLayout *layout, const QString &topic)
{
    auto *row = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &text) {
        auto *added = new QPushButton(text, this);
        added->setObjectName(QLatin1String(name));
        // With autoDefault off on every button, Enter goes only to OK, which setDefault makes the
        // default.
        added->setAutoDefault(false);
        row->addWidget(added);
        return added;
    };
    QPushButton *ok = button("BitBtn2", QStringLiteral("OK"));
    QPushButton *cancel = button("BitBtn8", QStringLiteral("Cancel"));
    QPushButton *defaults = button("Bitbtn9", QStringLiteral("Default"));
    QPushButton *reset = button("BitBtn10", QStringLiteral("Reset"));
    QPushButton *helpButton = button("BitBtn11", QStringLiteral("Help"));
    ok->setDefault(true);
    layout->addLayout(row);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The model is changed first and refresh follows; the other order would show the old values.
    connect(defaults, &QPushButton::clicked, this, [this] {
        restoreDefaults();
        refresh();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        resetValues();
        refresh();
    });
    // The topic is captured by value, so the help button and F1 still have it after addButtons
    // returns.
    const auto showHelp = [this, topic] { help.showTopic(topic); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);
    ok->setFocus();
}

NumberBox::NumberBox(int low, int high, QWidget *parent) : QSpinBox(parent)
{
    setRange(low, high);
    setAccelerated(true);
}

// interpretText commits what is still typed, fixed up if needed, before value() is read; with a
// range of 1 to 100, a pending "250" yields 100.
int NumberBox::taken()
{
    interpretText();
    return value();
}

// An empty field is Intermediate, so it can be cleared while typing. More than six characters, or
// any non-digit (a minus sign included), is Invalid, which also keeps toInt within int. With a
// range of 1 to 100, "50" is Acceptable, "250" is Intermediate and "5a" is Invalid.
QValidator::State NumberBox::validate(QString &input, int &) const
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return QValidator::Intermediate;
    if (text.size() > 6 || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
        return QValidator::Invalid;
    const int number = text.toInt();
    return number >= minimum() && number <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void NumberBox::fixup(QString &input) const
{
    bool ok = false;
    const int number = input.trimmed().toInt(&ok);
    // With a range of 1 to 100, "250" becomes "100"; text that does not parse, such as an empty
    // field, reverts to the current value.
    input = QString::number(ok ? std::clamp(number, minimum(), maximum()) : value());
}

QGroupBox *widthButtons(QWidget *parent, QList<QRadioButton *> &buttons, std::function<void(int)> chosen)
{
    auto *group = new QGroupBox(QStringLiteral("Thickness"), parent);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *row = new QHBoxLayout(group);
    // Width w goes to list index w-1, which selectWidth relies on.
    for (int width = 1; width <= 5; ++width) {
        auto *button = new QRadioButton(QString::number(width), group);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(width));
        row->addWidget(button);
        buttons.append(button);
        // Only the button being ticked reports, so one change calls chosen once, with that
        // button's width.
        QObject::connect(button, &QRadioButton::toggled, group, [chosen, width](bool on) {
            if (on)
                chosen(width);
        });
    }
    return group;
}

// A width of 0 or above 5 leaves every button off; ticking a button here still emits toggled, so a
// chosen callback from widthButtons hears the width.
void selectWidth(const QList<QRadioButton *> &buttons, int width)
{
    for (qsizetype k = 0; k < buttons.size(); ++k) {
        // Exclusive buttons cannot all be off.
        buttons[k]->setAutoExclusive(false);
        buttons[k]->setChecked(k + 1 == width);
        buttons[k]->setAutoExclusive(true);
    }
}
