/*
 * ConflictDialog builds a message, an optional field for a new name, the list of existing plays
 * and a row of buttons. Each answer button stores the model's translation of that answer as a
 * RestoreConflict and accepts. ConflictWindowHost answers each RestoreHost conflict with a fresh
 * model and dialog, and returns the dialog's stored result however the dialog closed.
 */
#include "conflictdialog.h"

#include "platform/helprouter.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

namespace {

// With autoDefault off, a button does not become the default when it has focus, so Enter goes to
// OK when OK exists.
QPushButton *addButton(QDialog *dialog, QBoxLayout *row, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, dialog);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

ConflictDialog::ConflictDialog(ConflictWindowModel &model, HelpRouter &help, QWidget *parent)
    : QDialog(parent), model(model), help(help)
{
    using Answer = RestoreConflict::Answer;
    setObjectName(QStringLiteral("ConflictDialog"));
    setWindowTitle(model.caption());
    // Closing by the title bar or Escape is Cancel.
    chosen = model.answer(Answer::Cancel);

    auto *layout = new QVBoxLayout(this);
    auto *message = new QLabel(model.firstLine() + u'\n' + model.secondLine(), this);
    message->setObjectName(QStringLiteral("Message"));
    message->setWordWrap(true);
    layout->addWidget(message);

    auto *label = new QLabel(model.nameLabel(), this);
    label->setObjectName(QStringLiteral("NameLabel"));
    // The initial name is cut to the maximum length to fit the field's own limit, which also stops
    // typing past it.
    nameField = new QLineEdit(model.initialName().left(ConflictWindowModel::MaxNameLength), this);
    nameField->setObjectName(QStringLiteral("NewName"));
    nameField->setMaxLength(ConflictWindowModel::MaxNameLength);
    // The label and field are hidden rather than left out, so nameField always exists.
    label->setVisible(model.withNewName());
    nameField->setVisible(model.withNewName());
    layout->addWidget(label);
    layout->addWidget(nameField);

    layout->addWidget(new QLabel(QStringLiteral("Existing Plays"), this));
    auto *existing = new QListWidget(this);
    existing->setObjectName(QStringLiteral("ExistingPlays"));
    existing->addItems(model.existingPlays());
    layout->addWidget(existing);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    // OK appears only when a new name is asked for, and it sends the typed name instead of a fixed
    // answer.
    if (model.withNewName()) {
        QPushButton *okButton = addButton(this, row, "OkButton", QStringLiteral("OK"));
        okButton->setDefault(true);
        connect(okButton, &QPushButton::clicked, this, &ConflictDialog::ok);
    }
    const std::pair<const char *, std::pair<QString, Answer>> buttons[] = {
        {"SkipButton", {QStringLiteral("Skip"), Answer::Skip}},
        {"SkipAllButton", {QStringLiteral("Skip all"), Answer::SkipAll}},
        {"ReplaceButton", {QStringLiteral("Replace"), Answer::Replace}},
        {"ReplaceAllButton", {QStringLiteral("Replace all"), Answer::ReplaceAll}},
        {"CancelButton", {QStringLiteral("Cancel"), Answer::Cancel}},
    };
    for (const auto &[name, button] : buttons) {
        // Each lambda keeps its own copy of the answer.
        const Answer given = button.second;
        connect(addButton(this, row, name, button.first), &QPushButton::clicked, this,
                [this, given] { answer(given); });
    }
    QPushButton *helpButton = addButton(this, row, "HelpButton", QStringLiteral("Help"));
    const auto showHelp = [this] { this->help.showTopic(this->model.helpTopic()); };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);

    if (model.withNewName())
        nameField->setFocus();
}

void ConflictDialog::answer(RestoreConflict::Answer button)
{
    chosen = model.answer(button);
    accept();
}

void ConflictDialog::ok()
{
    // The field's text goes to the model as typed.
    chosen = model.ok(nameField->text());
    accept();
}

ConflictWindowHost::ConflictWindowHost(const DataModule &data, Prompter &prompter, HelpRouter &help,
                                       QWidget *parent, bool withNewName)
    : data(data), prompter(prompter), help(help), parent(parent), withNewName(withNewName)
{
}

RestoreConflict ConflictWindowHost::resolveConflict(const QString &category, const QString &name)
{
    ConflictWindowModel model(data, prompter, category, name, withNewName);
    ConflictDialog dialog(model, help, parent);
    // The return value of exec is not needed: result() holds the Cancel answer set in the
    // constructor unless a button replaced it.
    dialog.exec();
    return dialog.result();
}
