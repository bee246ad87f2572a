/*
 * Shows an offense group and a defense group, each a set of radio buttons with pictures, over a
 * ChangeSymbolsModel built on the session's data. Choosing a button passes the code to the model
 * and redraws every picture. Default and Reset change the model, and showOptions then reads the
 * selection back from it with signals blocked. OK calls the model's ok before accepting, while
 * Cancel only rejects. The grey flag is handed to the model for each picture.
 */
#include "changesymbolsdialog.h"

#include "platform/helprouter.h"
#include "pressablepicture.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget is made and named in one
// expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

ChangeSymbolsDialog::ChangeSymbolsDialog(Session &session, HelpRouter &help, bool grey, QWidget *parent)
    : QDialog(parent), help(help), symbols(session.data), grey(grey)
{
    setObjectName(QStringLiteral("ChangeSymbolsDialog"));
    setWindowTitle(QStringLiteral("Change player symbols"));
    setModal(true);

    auto *groups = new QHBoxLayout;
    groups->addWidget(buildGroup(true));
    groups->addWidget(buildGroup(false));

    auto *ok = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("ok"));
    auto *cancel = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cancel"));
    auto *defaults = named(new QPushButton(QStringLiteral("Default"), this), QStringLiteral("defaults"));
    auto *reset = named(new QPushButton(QStringLiteral("Reset"), this), QStringLiteral("reset"));
    auto *helpButton = named(new QPushButton(QStringLiteral("Help"), this), QStringLiteral("help"));
    ok->setDefault(true);
    // The model's ok runs before accept, so the dialog closes only after the model has written the
    // choice.
    connect(ok, &QPushButton::clicked, this, [this] {
        symbols.ok();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, [this] {
        symbols.setDefaults();
        showOptions();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        symbols.reset();
        showOptions();
    });
    // The Help button and F1 share one lambda.
    const auto showHelp = [this] { this->help.showTopic(ChangeSymbolsModel::helpTopic()); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {ok, cancel, defaults, reset, helpButton})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // The window takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The initial selection comes from the model, with signals blocked, so opening the dialog does
    // not call choose.
    showOptions();
    ok->setFocus();
}

// Six options in two rows, each a button and the picture beside it; a
// press on the picture selects the button.
QWidget *ChangeSymbolsDialog::buildGroup(bool offense)
{
    const QString side = offense ? QStringLiteral("offense") : QStringLiteral("defense");
    auto *group = named(new QGroupBox(offense ? QStringLiteral("Offense") : QStringLiteral("Defense"), this), side);
    auto *grid = new QGridLayout(group);
    // Each side has its own exclusive group, so the two sides are chosen independently.
    auto *exclusive = new QButtonGroup(group);
    const QStringList &codes = ChangeSymbolsModel::styleCodes(offense);
    for (int k = 0; k < codes.size(); ++k) {
        const QString code = codes.at(k);
        auto *button = named(new QRadioButton(group), side + QStringLiteral("Style") + code);
        auto *picture = named(new PressablePicture(group), side + QStringLiteral("Picture") + code);
        exclusive->addButton(button);
        // Three options per row, a button followed by its picture. For example, k = 4 gives row 1,
        // the button in column 2 and the picture in column 3.
        grid->addWidget(button, k / 3, 2 * (k % 3));
        grid->addWidget(picture, k / 3, 2 * (k % 3) + 1);
        // toggled fires when a button turns off as well as on. Only the button turning on passes
        // its code to the model.
        connect(button, &QRadioButton::toggled, this, [this, offense, code](bool on) {
            if (!on)
                return;
            symbols.choose(offense, code);
            drawimages();
        });
        // A press on the picture checks its button, which goes through toggled as above. A press
        // on the picture of an already checked button changes nothing.
        connect(picture, &PressablePicture::pressed, button, [button] { button->setChecked(true); });
        options.append({offense, code, button, picture});
    }
    return group;
}

void ChangeSymbolsDialog::drawimages()
{
    // Every picture on both sides is redrawn from the model, using the grey flag.
    for (const Option &option : std::as_const(options))
        option.picture->setPicture(symbols.picture(option.offense, option.code, grey));
}

// The options follow the style codes; a code without an option selects none.
void ChangeSymbolsDialog::showOptions()
{
    for (const Option &option : std::as_const(options)) {
        // Signals are blocked so this sync does not call choose.
        const QSignalBlocker quiet(option.button);
        QButtonGroup *group = option.button->group();
        const bool selected = symbols.side(option.offense).style == option.code;
        if (!selected && option.button->isChecked()) {
            // An exclusive group will not uncheck its checked button, so exclusivity is lifted for
            // the uncheck.
            group->setExclusive(false);
            option.button->setChecked(false);
            group->setExclusive(true);
        } else if (selected) {
            option.button->setChecked(true);
        }
    }
    // The toggled handler did not run, so the pictures are redrawn here.
    drawimages();
}
