/*
 * Shows the "Activate plugin" dialog over a PluginWindowModel. It offers a list of entries with
 * their description, a Yes/No choice of whether the chosen entry is active, and a preview that
 * steps through the graphics rows of type Court. The model is opened before the widgets are filled
 * from it, and choosing an entry goes through model.choose(). done() settles the choice: it
 * accepts with the Yes state on OK and cancels for any other ending. The preview is drawn fresh
 * for the current court on each change.
 */
#include "plugindialog.h"

#include "model/geometry.h"
#include "platform/helprouter.h"
#include "render/canvas.h"
#include "render/renderer.h"
#include "shell/session.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace {

// Not auto-default, so Enter reaches only the OK button, which is made the default.
QPushButton *addButton(QWidget *parent, QBoxLayout *row, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

PluginDialog::PluginDialog(Session &session, HelpRouter &help, QWidget *parent)
    : QDialog(parent), session(session), help(help), model(session.data, session.folders.program)
{
    setObjectName(QStringLiteral("PluginDialog"));
    setWindowTitle(QStringLiteral("Activate plugin"));
    // Court rows are matched on Type ignoring case and copied, so court indexes this list and not
    // the full table.
    for (const GraphRow &row : std::as_const(session.tables.graphics)) {
        if (row.Type.compare(QLatin1String("Court"), Qt::CaseInsensitive) == 0)
            courts.append(row);
    }

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    layout->addLayout(left);
    entries = new QComboBox(this);
    entries->setObjectName(QStringLiteral("Plugins"));
    left->addWidget(entries);
    left->addWidget(new QLabel(QStringLiteral("Description"), this));
    description = new QPlainTextEdit(this);
    description->setObjectName(QStringLiteral("Description"));
    description->setReadOnly(true);
    left->addWidget(description);
    auto *activeRow = new QHBoxLayout;
    activeRow->addWidget(new QLabel(QStringLiteral("Active :"), this));
    activeYes = new QRadioButton(QStringLiteral("Yes"), this);
    activeYes->setObjectName(QStringLiteral("ActiveYes"));
    activeNo = new QRadioButton(QStringLiteral("No"), this);
    activeNo->setObjectName(QStringLiteral("ActiveNo"));
    auto *group = new QButtonGroup(this);
    group->addButton(activeYes);
    group->addButton(activeNo);
    activeRow->addWidget(activeYes);
    activeRow->addWidget(activeNo);
    left->addLayout(activeRow);
    auto *buttons = new QHBoxLayout;
    left->addLayout(buttons);
    QPushButton *ok = addButton(this, buttons, "OkButton", QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton *cancel = addButton(this, buttons, "CancelButton", QStringLiteral("Cancel"));
    QPushButton *helpButton = addButton(this, buttons, "HelpButton", QStringLiteral("Help"));

    auto *right = new QVBoxLayout;
    layout->addLayout(right);
    right->addWidget(new QLabel(QStringLiteral("Court preview"), this));
    preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("CourtPreview"));
    // The preview is sized to the sketch times PreviewScale, rounded by rnd, which is the same
    // size that showCourt() draws.
    preview->setFixedSize(rnd(SketchWidth * PluginWindowModel::PreviewScale),
                          rnd(SketchHeight * PluginWindowModel::PreviewScale));
    right->addWidget(preview);
    auto *navigator = new QHBoxLayout;
    right->addLayout(navigator);
    const std::pair<const char *, const char *> steps[] = {
        {"FirstCourt", "|<"}, {"PriorCourt", "<"}, {"NextCourt", ">"}, {"LastCourt", ">|"}};
    for (const auto &[name, caption] : steps) {
        QPushButton *step = addButton(this, navigator, name, QLatin1String(caption));
        const QString which = QLatin1String(name);
        // The step's name is captured by value and compared on each click. With no courts,
        // lastCourt is -1 and the max keeps court at 0; showCourt() then clears the preview. With
        // 3 courts and court at 2, Next gives min(3, 2) = 2, so court stays put.
        connect(step, &QPushButton::clicked, this, [this, which] {
            const int lastCourt = int(courts.size()) - 1;
            if (which == u"FirstCourt")
                court = 0;
            else if (which == u"PriorCourt")
                court = std::max(court - 1, 0);
            else if (which == u"NextCourt")
                court = std::min(court + 1, std::max(lastCourt, 0));
            else
                court = std::max(lastCourt, 0);
            showCourt();
        });
    }

    // Must run before entries(), chosen(), activeAtOpen() and description() are read.
    model.open();
    entries->addItems(model.entries());
    entries->setCurrentIndex(model.chosen());
    (model.activeAtOpen() ? activeYes : activeNo)->setChecked(true);
    description->setPlainText(model.description());
    showCourt();

    // activated fires only for the user's choices, not for setCurrentIndex above, so filling the
    // box does not call chooseEntry.
    connect(entries, &QComboBox::activated, this, &PluginDialog::chooseEntry);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    const auto showHelp = [this] { this->help.showTopic(QLatin1String(PluginWindowModel::HelpTopic)); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);
}

// Every way out but OK is Cancel: the setting is put back.
void PluginDialog::done(int result)
{
    // Escape, Cancel and closing the window all arrive here as Rejected.
    if (result == QDialog::Accepted)
        model.accept(activeYes->isChecked());
    else
        model.cancel();
    QDialog::done(result);
}

void PluginDialog::chooseEntry(int index)
{
    model.choose(index);
    description->setPlainText(model.description());
    showCourt();
}

void PluginDialog::showCourt()
{
    if (courts.isEmpty()) {
        preview->clear();
        return;
    }
    const double scale = PluginWindowModel::PreviewScale;
    QImage picture(rnd(SketchWidth * scale), rnd(SketchHeight * scale), QImage::Format_RGB32);
    // Drawing starts from a white RGB32 image the size of the preview.
    picture.fill(Qt::white);
    {
        // The context and the canvas live only in this block, so both are destroyed before the
        // image is turned into a pixmap.
        RenderContext context(session.data, session.folders.program);
        Canvas canvas(picture);
        draw_court(canvas, courts.at(court).Graphicnr, 0, scale, context);
    }
    preview->setPixmap(QPixmap::fromImage(picture));
}
