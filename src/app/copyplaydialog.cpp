/*
 * A copy-or-rename dialog built around a CopyPlayModel made from the playbook, store, mode and old
 * key. It shows the old category and name read-only, editable new ones preset to the old, the
 * plays of whatever category is typed, and a progress bar. Each change of the category text
 * refills the play list through categoryTyped. OK passes both fields and a progress callback to
 * the model's accept, and the outcome decides whether the dialog closes, stays open, or moves
 * focus to the field the model names.
 */
#include "copyplaydialog.h"

#include "platform/helprouter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be made,
// named and stored in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The old value is shown and can be selected, but not edited.
QLineEdit *readOnly(QWidget *parent, const char *name, const QString &text)
{
    auto *edit = named(new QLineEdit(text, parent), name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

CopyPlayDialog::CopyPlayDialog(Playbook &book, PlayStore &store, HelpRouter &help, CopyPlayModel::Mode mode,
                               const PlayKey &old, QWidget *parent)
    : QDialog(parent), copy(book, store, mode, old)
{
    setObjectName(QStringLiteral("CopyPlayDialog"));
    setWindowTitle(copy.caption());

    category = named(new QComboBox(this), "ComboBox1");
    category->setEditable(true);
    // The user may type a new category, but Enter does not add it to the list; ok reads it through
    // currentText.
    category->setInsertPolicy(QComboBox::NoInsert);
    const QStringList categories = copy.categories();
    category->addItems(categories);
    // The fields take what they are preset with, however long.
    int longestCategory = PlayNameRules::CategoryLength;
    // For example, with a limit of 20 and an existing category of 25 characters, the field accepts
    // 25.
    for (const QString &existing : categories)
        longestCategory = std::max(longestCategory, int(existing.size()));
    category->lineEdit()->setMaxLength(longestCategory);
    // The limit is set before the text, because a line edit cuts preset text down to its maximum
    // length.
    category->setEditText(old.category);
    name = named(new QLineEdit(this), "Edit3");
    name->setMaxLength(std::max(PlayNameRules::PlayNameLength, int(old.name.size())));
    name->setText(old.name);
    plays = named(new QListWidget(this), "ListBox1");
    progress = named(new QProgressBar(this), "ProgressBar1");
    // A 0..1 range at 0 shows an empty bar until ok's callback sets the real range.
    progress->setRange(0, 1);
    progress->setValue(0);
    connect(category, &QComboBox::currentTextChanged, this, &CopyPlayDialog::categoryTyped);

    QPushButton *okButton = named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    QPushButton *cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    QPushButton *helpButton = named(new QPushButton(QStringLiteral("Help"), this), "BitBtn3");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &CopyPlayDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    const auto showHelp = [this, &help] { help.showTopic(copy.helpTopic()); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("From :"), this), 0, 0);
    fields->addWidget(readOnly(this, "Edit1", old.category), 0, 1);
    fields->addWidget(readOnly(this, "Edit2", old.name), 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("To :"), this), 1, 0);
    fields->addWidget(category, 1, 1);
    fields->addWidget(name, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Plays in to category"), this), 2, 1, 1, 2);
    fields->addWidget(plays, 3, 1, 1, 2);
    fields->addWidget(progress, 4, 1, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {okButton, cancelButton, helpButton})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The connection was made after setEditText, so no signal filled the list for the preset
    // category; this call fills it.
    categoryTyped(category->currentText());
    name->setFocus();
}

void CopyPlayDialog::categoryTyped(const QString &text)
{
    plays->clear();
    plays->addItems(copy.playsOf(text));
}

void CopyPlayDialog::ok()
{
    // With a total of 0 the range stays 0..1 rather than 0..0, which a QProgressBar draws as a
    // busy indicator.
    const auto advance = [this](int done, int total) {
        progress->setRange(0, std::max(total, 1));
        progress->setValue(done);
    };
    switch (copy.accept(category->currentText(), name->text(), advance)) {
    case CopyPlayModel::Outcome::Done:
    case CopyPlayModel::Outcome::Unchanged:
        accept();
        return;
    case CopyPlayModel::Outcome::Failed:
        return;
    // A refused copy keeps the dialog open and falls through to move focus to the field the model
    // points at.
    case CopyPlayModel::Outcome::Refused:
        break;
    }
    if (copy.focus() == PlayNameRules::Field::Category)
        category->setFocus();
    else
        name->setFocus();
}
