/*
 * Builds the "Add play" dialog around a NewPlayModel, which supplies the categories, the plays of
 * each category, the checks and the storing, while the dialog only gathers the name, the category
 * text and a court. The court choices are the playbook's graphics rows whose type is a court, or
 * layout 0 alone when there are none. The four navigator buttons each map the current index to a
 * new one, and showCourt clamps it, tells the model the court and redraws the preview. OK hands
 * the category and name to the model and, when it refuses, moves focus to the field the model
 * names. In an empty playbook Escape is swallowed and closing first asks confirmAbort.
 */
#include "newplaydialog.h"

#include "platform/helprouter.h"
#include "render/renderer.h"
#include "store/playbook.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The court preview's scale.
constexpr double PreviewZoom = 0.557;

// Gives the widget its object name and returns the same pointer, so a widget can be made and named
// in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The length of the longest text, never less than atLeast; e.g. texts "A" and "Offense" with
// atLeast 5 give 7, and an empty list gives 5.
int longest(const QStringList &texts, int atLeast)
{
    int most = atLeast;
    for (const QString &text : texts)
        most = std::max(most, int(text.size()));
    return most;
}

} // namespace

NewPlayDialog::NewPlayDialog(Playbook &book, PlayStore &store, HelpRouter &help, QWidget *parent)
    : QDialog(parent), book(book), help(help), newPlay(book, store)
{
    setObjectName(QStringLiteral("NewPlayDialog"));
    setWindowTitle(QStringLiteral("Add play"));

    name = named(new QLineEdit(this), "Edit1");
    name->setMaxLength(PlayNameRules::PlayNameLength);
    category = named(new QComboBox(this), "ComboBox1");
    category->setEditable(true);
    category->setInsertPolicy(QComboBox::NoInsert);
    existing = named(new QListWidget(this), "ListBox1");
    preview = named(new QLabel(this), "Image1");
    // The label is the sketch size scaled by PreviewZoom, the same zoom showCourt draws with, so
    // the court fills the preview.
    preview->setFixedSize(rnd(SketchWidth * PreviewZoom), rnd(SketchHeight * PreviewZoom));
    preview->setFrameShape(QFrame::Box);

    const QStringList categories = newPlay.categories();
    category->addItems(categories);
    // An existing category may be longer than a typed one can be.
    category->lineEdit()->setMaxLength(longest(categories, PlayNameRules::CategoryLength));
    // With no categories the box starts with nothing selected and empty text.
    category->setCurrentIndex(categories.isEmpty() ? -1 : 0);
    // currentTextChanged fires on each keystroke in the editable box as well as on picking an
    // entry, so the existing plays follow the text as it is typed; tidying waits until editing
    // finishes.
    connect(category, &QComboBox::currentTextChanged, this, &NewPlayDialog::categoryTyped);
    connect(category->lineEdit(), &QLineEdit::editingFinished, this, &NewPlayDialog::categoryLeft);

    // Only rows whose type is a court become choices, in table order; courtIndex is an index into
    // this list, not a layout number.
    for (const GraphRow &row : std::as_const(book.tables.graphics)) {
        if (isCourt(row.Type))
            courts.append(row.Graphicnr);
    }
    // Keeps courts non-empty, so the upper bound courts.size() - 1 in showCourt is never negative.
    if (courts.isEmpty())
        courts.append(0);

    auto *navigator = new QHBoxLayout;
    navigator->setSpacing(0);
    // Each button keeps a function from the current index to the wanted one; showCourt clamps the
    // result, so Prior at index 0 asks for -1 and stays at 0.
    const auto navigate = [&](const char *objectName, const QString &label, auto to) {
        auto *button = named(new QToolButton(this), objectName);
        button->setText(label);
        button->setToolTip(QLatin1String(objectName));
        connect(button, &QToolButton::clicked, this, [this, to] { showCourt(to(courtIndex)); });
        navigator->addWidget(button);
    };
    navigate("First", QStringLiteral("|<"), [](qsizetype) { return qsizetype(0); });
    navigate("Prior", QStringLiteral("<"), [](qsizetype at) { return at - 1; });
    navigate("Next", QStringLiteral(">"), [](qsizetype at) { return at + 1; });
    // Last reads courts.size() when clicked, not when the button is made.
    navigate("Last", QStringLiteral(">|"), [this](qsizetype) { return courts.size() - 1; });

    QPushButton *okButton = named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    QPushButton *cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    QPushButton *abortButton = named(new QPushButton(QStringLiteral("Abort"), this), "BitBtn3");
    QPushButton *helpButton = named(new QPushButton(QStringLiteral("Help"), this), "BitBtn4");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &NewPlayDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(abortButton, &QPushButton::clicked, this, &NewPlayDialog::abort);
    const auto showHelp = [this, &help] { help.showTopic(NewPlayModel::helpTopic()); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);
    // Cancel and Abort are never both shown: an empty playbook offers only Abort.
    const bool empty = newPlay.emptyPlaybook();
    cancelButton->setVisible(!empty);
    abortButton->setVisible(empty);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("New Play Name"), this), 0, 0);
    fields->addWidget(name, 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("Category"), this), 2, 0);
    fields->addWidget(category, 3, 0);
    fields->addWidget(new QLabel(QStringLiteral("Existing Plays"), this), 4, 0);
    fields->addWidget(existing, 5, 0);
    fields->addWidget(new QLabel(QStringLiteral("Court Layout"), this), 0, 1);
    // The preview spans rows 1 to 5 of the second column, beside the fields and the list, with the
    // navigator under it.
    fields->addWidget(preview, 1, 1, 5, 1);
    fields->addLayout(navigator, 6, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {okButton, cancelButton, abortButton, helpButton})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Fills the existing-plays list for the starting category and draws the first court before the
    // dialog is shown.
    name->clear();
    name->setFocus();
    categoryTyped(category->currentText());
    showCourt(0);
}

int NewPlayDialog::courtLayout() const
{
    // QList::value gives 0 for an index out of range; showCourt keeps courtIndex in range.
    return courts.value(courtIndex);
}

void NewPlayDialog::categoryTyped(const QString &text)
{
    existing->clear();
    existing->addItems(newPlay.playsOf(text));
}

void NewPlayDialog::categoryLeft()
{
    const QString tidy = NewPlayModel::tidyCategory(category->currentText());
    // The text is written back only when tidying changed it.
    if (tidy != category->currentText())
        category->setEditText(tidy);
}

void NewPlayDialog::showCourt(qsizetype index)
{
    // With 3 courts, Next from index 2 asks for 3 and stays at 2.
    courtIndex = std::clamp<qsizetype>(index, 0, courts.size() - 1);
    // The model is told each court as it is shown, so it holds the layout the preview displays.
    newPlay.setCourt(courtLayout(), QStringLiteral("Court"));
    QImage picture(preview->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        Canvas canvas(picture);
        RenderContext context(book.data, book.folders.program);
        draw_court(canvas, courtLayout(), 0, PreviewZoom, context);
    }
    preview->setPixmap(QPixmap::fromImage(picture));
}

void NewPlayDialog::ok()
{
    // On success the model has made and stored the play and the dialog closes accepted; otherwise
    // the dialog stays open and focus goes to the field the model reports.
    if (newPlay.accept(category->currentText(), name->text())) {
        accept();
        return;
    }
    switch (newPlay.focus()) {
    case PlayNameRules::Field::PlayName:
        name->setFocus();
        break;
    case PlayNameRules::Field::Category:
        category->setFocus();
        break;
    case PlayNameRules::Field::None:
        break;
    }
}

void NewPlayDialog::abort()
{
    // The dialog is rejected only when the model's confirmation says yes; otherwise it stays open.
    if (newPlay.confirmAbort())
        reject();
}

// Escape must not end the program by accident.
void NewPlayDialog::keyPressEvent(QKeyEvent *event)
{
    // In an empty playbook Escape is consumed here; otherwise QDialog's handling rejects the
    // dialog as Cancel does.
    if (event->key() == Qt::Key_Escape && newPlay.emptyPlaybook()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NewPlayDialog::closeEvent(QCloseEvent *event)
{
    // Closing an empty playbook's dialog needs the same confirmation as Abort; with plays present
    // closing goes through.
    if (newPlay.emptyPlaybook() && !newPlay.confirmAbort()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
