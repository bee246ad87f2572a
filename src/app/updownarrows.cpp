/*
 * Stacks an up and a down arrow button, without margins or spacing, so that together they fill the
 * widget, and passes their clicks on as upClicked and downClicked; setSteps enables each arrow on
 * its own.
 */
#include "updownarrows.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDownArrows::UpDownArrows(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto addArrow = [this, layout](Qt::ArrowType arrow, const char *name) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setArrowType(arrow);
        // Holding an arrow down keeps emitting clicked, so the counter goes on stepping.
        button->setAutoRepeat(true);
        // Both buttons expand, so they share the widget's height equally.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        return button;
    };
    up = addArrow(Qt::UpArrow, "UpArrow");
    down = addArrow(Qt::DownArrow, "DownArrow");
    connect(up, &QToolButton::clicked, this, &UpDownArrows::upClicked);
    connect(down, &QToolButton::clicked, this, &UpDownArrows::downClicked);
}

void UpDownArrows::setSteps(bool back, bool on)
{
    up->setEnabled(back);
    down->setEnabled(on);
}
