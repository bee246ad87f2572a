/*
 * Shows one symbol row of a list at a time as a picture at twice its size, with four navigator
 * buttons that page through the list. Every move goes through show, which sets the index, the
 * picture and the button states, then emits currentChanged. Once makeDragSource has been called, a
 * left press on the picture emits picked and starts a copy drag that carries the row's Graphicnr
 * and Type.
 */
#include "symbolpalette.h"

#include <QDrag>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Palette pictures are small; they are shown twice their size.
constexpr int Magnification = 2;

} // namespace

SymbolPalette::SymbolPalette(const QString &name, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture = new QLabel(this);
    picture->setObjectName(name);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::Box);
    picture->setBackgroundRole(QPalette::Base);
    picture->setAutoFillBackground(true);
    layout->addWidget(picture, 1);

    auto *navigator = new QWidget(this);
    // The navigator's name is the picture's name with "Image" replaced by "Navigator".
    navigator->setObjectName(QString(name).replace(QStringLiteral("Image"), QStringLiteral("Navigator")));
    auto *buttons = new QHBoxLayout(navigator);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    const auto add = [&](const char *objectName, const QString &tip, const QString &label,
                         auto action) {
        auto *button = new QToolButton(navigator);
        button->setObjectName(QLatin1String(objectName));
        button->setToolTip(tip);
        button->setText(label);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // action is the lambda that makes the move, so one helper builds all four buttons.
        connect(button, &QToolButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    };
    firstButton = add("First", QStringLiteral("First"), QStringLiteral("|<"), [this] { first(); });
    priorButton = add("Prior", QStringLiteral("Prior"), QStringLiteral("<"), [this] { step(-1); });
    nextButton = add("Next", QStringLiteral("Next"), QStringLiteral(">"), [this] { step(1); });
    lastButton = add("Last", QStringLiteral("Last"), QStringLiteral(">|"), [this] { last(); });
    layout->addWidget(navigator);
    // Starts empty: no picture, and all four buttons disabled.
    show(0);
}

void SymbolPalette::setRows(QList<GraphRow> newRows)
{
    rows = std::move(newRows);
    show(0);
}

void SymbolPalette::makeDragSource(const QString &mimeType)
{
    dragMimeType = mimeType;
    // The filter only catches presses on the picture; without this call the picture cannot be
    // dragged.
    picture->installEventFilter(this);
}

// A press on the picture starts the drag at once, without a threshold.
bool SymbolPalette::eventFilter(QObject *watched, QEvent *event)
{
    // Other events, and presses of other mouse buttons, pass on untouched.
    if (watched != picture || event->type() != QEvent::MouseButtonPress
        || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    const GraphRow *row = current();
    if (!row)
        return true;
    Q_EMIT picked();
    auto *data = new QMimeData;
    // The payload is "Graphicnr;Type" as UTF-8 text; for example, 12 and 3 give "12;3".
    data->setData(dragMimeType, QStringLiteral("%1;%2").arg(row->Graphicnr).arg(row->Type).toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    if (!row->Graphic.isNull())
        drag->setPixmap(QPixmap::fromImage(row->Graphic));
    drag->setHotSpot(QPoint(10, 10));
    // picked has already been emitted; exec blocks until the drop ends.
    drag->exec(Qt::CopyAction);
    return true;
}

const GraphRow *SymbolPalette::current() const
{
    // index is never negative, so one comparison checks the range. An empty list gives nullptr.
    return index < rows.size() ? &rows.at(index) : nullptr;
}

void SymbolPalette::first()
{
    show(0);
}

void SymbolPalette::step(int by)
{
    // The target is clamped to the list. With 3 rows at index 2, step(1) gives clamp(3, 0, 2) = 2;
    // with no rows, the upper bound is 0.
    show(std::clamp<qsizetype>(index + by, 0, std::max<qsizetype>(rows.size() - 1, 0)));
}

void SymbolPalette::last()
{
    show(std::max<qsizetype>(rows.size() - 1, 0));
}

void SymbolPalette::show(qsizetype at)
{
    index = at;
    const GraphRow *row = current();
    // With no row, or a null image, the label is cleared; otherwise the image is shown scaled by
    // Magnification, keeping its aspect ratio.
    if (!row || row->Graphic.isNull())
        picture->clear();
    else
        picture->setPixmap(QPixmap::fromImage(row->Graphic.scaled(
            row->Graphic.size() * Magnification, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The buttons that would not move are greyed.
    const bool back = index > 0;
    // With 3 rows at index 2, back is true and on is false, so only First and Prior are enabled.
    const bool on = index + 1 < rows.size();
    firstButton->setEnabled(back);
    priorButton->setEnabled(back);
    nextButton->setEnabled(on);
    lastButton->setEnabled(on);
    Q_EMIT currentChanged();
}
