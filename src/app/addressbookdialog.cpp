/*
 * Builds the "Select addresses" dialog as two tabs over one AddressBookModel. The Select page
 * lists lines that can be ticked and edits single entries; the Edit Groups page picks a group and
 * ticks its members. Each button handler asks the model for a change and then rebuilds the
 * affected widgets through showGroups, showLines and showMembers, which refill their lists from
 * the model rather than patch them. While a list is refilled, the filling flag keeps its
 * itemChanged signal from writing the set check states back into the model. recipients() gives the
 * model's result only after OK.
 */
#include "addressbookdialog.h"

#include "platform/helprouter.h"
#include "platform/prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands the same widget back, so that a widget can be created, named and
// assigned in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The key filters; what is pasted past them is checked again on Add and Update.
QValidator *refusing(const QString &characters, QObject *parent)
{
    // Accepts any run of characters outside the given set. QRegularExpression::escape makes
    // characters such as the backslash and the slash literal inside the bracket class. The
    // validator is parented to the field, so it is deleted with the field.
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^") + QRegularExpression::escape(characters) + QStringLiteral("]*")), parent);
}

} // namespace

AddressBookDialog::AddressBookDialog(DataModule &data, Prompter &prompter, HelpRouter &help,
                                     const QString &recipients, QWidget *parent)
    : QDialog(parent), model(data, recipients), prompter(prompter), help(help)
{
    setObjectName(QStringLiteral("AddressBookDialog"));
    setWindowTitle(QStringLiteral("Select addresses"));
    pages = named(new QTabWidget(this), "Pages");

    // --- Select ---
    auto *select = new QWidget;
    auto *selectLayout = new QVBoxLayout(select);
    lines = named(new QListWidget(select), "Lines");
    selectLayout->addWidget(lines);
    auto *form = new QFormLayout;
    first = named(new QLineEdit(select), "FirstName");
    last = named(new QLineEdit(select), "LastName");
    address = named(new QLineEdit(select), "Email");
    // Each of the three fields is capped at 255 characters.
    for (QLineEdit *field : {first, last, address})
        field->setMaxLength(255);
    // The name fields also refuse '@'. The address set leaves '@' out, so an address can hold one.
    first->setValidator(refusing(QStringLiteral("`\"'|*\\:<>/@"), first));
    last->setValidator(refusing(QStringLiteral("`\"'|*\\:<>/@"), last));
    address->setValidator(refusing(QStringLiteral("`\"'|*\\:<>/"), address));
    form->addRow(QStringLiteral("First name:"), first);
    form->addRow(QStringLiteral("Last name:"), last);
    form->addRow(QStringLiteral("E-mail:"), address);
    selectLayout->addLayout(form);
    auto *entryButtons = new QHBoxLayout;
    entryNew = named(new QPushButton(QStringLiteral("New"), select), "EntryNew");
    entryAdd = named(new QPushButton(QStringLiteral("Add"), select), "EntryAdd");
    entryUpdate = named(new QPushButton(QStringLiteral("Update"), select), "EntryUpdate");
    entryDelete = named(new QPushButton(QStringLiteral("Delete"), select), "EntryDelete");
    for (QPushButton *b : {entryNew, entryAdd, entryUpdate, entryDelete})
        entryButtons->addWidget(b);
    selectLayout->addLayout(entryButtons);
    pages->addTab(select, QStringLiteral("Select"));

    // --- Edit Groups ---
    auto *groups = new QWidget;
    auto *groupLayout = new QVBoxLayout(groups);
    auto *chooserRow = new QHBoxLayout;
    groupChooser = named(new QComboBox(groups), "GroupChooser");
    groupClear = named(new QPushButton(QStringLiteral("Clear"), groups), "GroupClear");
    groupReset = named(new QPushButton(QStringLiteral("Reset"), groups), "GroupReset");
    groupDelete = named(new QPushButton(QStringLiteral("Delete"), groups), "GroupDelete");
    chooserRow->addWidget(groupChooser, 1);
    for (QPushButton *b : {groupClear, groupReset, groupDelete})
        chooserRow->addWidget(b);
    groupLayout->addLayout(chooserRow);
    members = named(new QListWidget(groups), "Members");
    groupLayout->addWidget(members);
    groupName = named(new QLineEdit(groups), "GroupName");
    groupName->setMaxLength(255);
    // A group name may hold only ASCII letters, digits, spaces, '#' and '.'.
    groupName->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 #.]*")),
                                                            groupName));
    groupLayout->addWidget(groupName);
    auto *groupButtons = new QHBoxLayout;
    groupNew = named(new QPushButton(QStringLiteral("New"), groups), "GroupNew");
    groupAdd = named(new QPushButton(QStringLiteral("Add"), groups), "GroupAdd");
    groupUpdate = named(new QPushButton(QStringLiteral("Update"), groups), "GroupUpdate");
    for (QPushButton *b : {groupNew, groupAdd, groupUpdate})
        groupButtons->addWidget(b);
    groupLayout->addLayout(groupButtons);
    pages->addTab(groups, QStringLiteral("Edit Groups"));

    auto *ok = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    auto *cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    auto *helpButton = named(new QPushButton(QStringLiteral("Help"), this), "HelpButton");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {ok, cancel, helpButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &AddressBookDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The help topic follows the shown tab: index 0 is Select, and any other index is Edit Groups.
    const auto showHelp = [this] {
        this->help.showTopic(pages->currentIndex() == 0 ? QStringLiteral("Selectemailaddresses")
                                                         : QStringLiteral("Selecteditmailgroups"));
    };
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, showHelp);

    // showLines adds items in the order of model.lines(), so the widget row is the model's line
    // index. filling is true during that refill, so only a tick from the user reaches model.tick.
    connect(lines, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!filling)
            model.tick(lines->row(item), item->checkState() == Qt::Checked);
    });
    connect(lines, &QListWidget::itemClicked, this, &AddressBookDialog::lineClicked);
    // Switching to the group tab runs pageChanged, which chooses the group of a selected group
    // line.
    connect(lines, &QListWidget::itemDoubleClicked, this, [this] { pages->setCurrentIndex(1); });
    connect(address, &QLineEdit::textEdited, this, &AddressBookDialog::addressEdited);
    connect(entryNew, &QPushButton::clicked, this, &AddressBookDialog::newEntry);
    connect(entryAdd, &QPushButton::clicked, this, &AddressBookDialog::addEntry);
    connect(entryUpdate, &QPushButton::clicked, this, &AddressBookDialog::updateEntry);
    connect(entryDelete, &QPushButton::clicked, this, &AddressBookDialog::deleteEntry);

    // activated fires only on a choice made by the user, not when showGroups sets the index. The
    // name field takes the chosen name, and Add and Update both stay off until the name is edited
    // or New is pressed.
    connect(groupChooser, &QComboBox::activated, this, [this](int row) {
        model.chooseGroup(groupChooser->itemData(row).toInt());
        groupName->setText(groupChooser->itemText(row));
        groupUpdate->setEnabled(false);
        groupAdd->setEnabled(false);
        showMembers();
    });
    connect(members, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!filling)
            model.setMember(members->row(item), item->checkState() == Qt::Checked);
    });
    connect(groupClear, &QPushButton::clicked, this, [this] {
        model.clearMembers();
        showMembers();
    });
    connect(groupReset, &QPushButton::clicked, this, [this] {
        model.resetMembers();
        showMembers();
    });
    connect(groupNew, &QPushButton::clicked, this, [this] {
        groupName->clear();
        groupAdd->setEnabled(true);
        groupUpdate->setEnabled(false);
        groupName->setFocus();
    });
    // Add is enabled only after New (or when there are no groups). So while Add is off, an edit
    // means a rename, and Update is offered only while the typed name differs from the chosen
    // group's name.
    connect(groupName, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!groupAdd->isEnabled())
            groupUpdate->setEnabled(text != groupChooser->currentText());
    });
    connect(groupAdd, &QPushButton::clicked, this, &AddressBookDialog::addGroup);
    connect(groupUpdate, &QPushButton::clicked, this, &AddressBookDialog::updateGroup);
    connect(groupDelete, &QPushButton::clicked, this, &AddressBookDialog::deleteGroup);
    connect(pages, &QTabWidget::currentChanged, this, &AddressBookDialog::pageChanged);

    // Turned off before showGroups runs, so that showGroups can turn Add back on when there are no
    // groups.
    for (QPushButton *b : {entryAdd, entryUpdate, entryDelete, groupAdd, groupUpdate})
        b->setEnabled(false);
    showGroups();
    showLines();
    showMembers();
}

QString AddressBookDialog::recipients() const
{
    return accepted ? model.result() : model.opening();
}

// pageChanged calls storeMembers only when the group page is left. Pressing OK while still on that
// page would skip it, so it is called here before accepted is set.
void AddressBookDialog::accept()
{
    if (pages->currentIndex() == 1)
        model.storeMembers();
    accepted = true;
    QDialog::accept();
}

// Rebuilds every line from the model with its tick state. The old items, and any selection, go
// with clear().
void AddressBookDialog::showLines()
{
    filling = true;
    lines->clear();
    for (const AddressBookModel::Line &line : model.lines()) {
        auto *item = new QListWidgetItem(line.text, lines);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
    }
    filling = false;
    entryNew->setEnabled(model.canAddEntry());
}

// findData gives -1 when the chosen group is not in the list. setCurrentIndex(-1) then shows no
// group, and the name field is emptied. Only activated is connected, so none of these changes
// reaches a handler.
void AddressBookDialog::showGroups()
{
    groupChooser->clear();
    for (const MailGroup &group : model.groups())
        groupChooser->addItem(group.name, group.index);
    const int row = groupChooser->findData(model.chosenGroup());
    groupChooser->setCurrentIndex(row);
    groupName->setText(row >= 0 ? groupChooser->itemText(row) : QString());
    groupDelete->setEnabled(!model.groups().isEmpty());
    groupNew->setEnabled(model.canAddGroup());
    if (model.groups().isEmpty()) {
        // As after "New".
        groupAdd->setEnabled(true);
        groupUpdate->setEnabled(false);
    }
}

// Each member item is ticked by model.isMember for its index. filling keeps these ticks away from
// setMember.
void AddressBookDialog::showMembers()
{
    filling = true;
    members->clear();
    for (int i = 0; i < model.members().size(); ++i) {
        auto *item = new QListWidgetItem(model.members().at(i).line(), members);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(model.isMember(i) ? Qt::Checked : Qt::Unchecked);
    }
    filling = false;
}

// A group line disables and empties the three fields. For an entry line, the address comes from
// the line, and the names come from a member whose address() matches it. When several match, the
// last one wins; when none match, the names stay empty.
void AddressBookDialog::lineClicked()
{
    const int row = lines->currentRow();
    if (row < 0 || row >= model.lines().size())
        return;
    const AddressBookModel::Line &line = model.lines().at(row);
    const bool entry = !line.group;
    for (QLineEdit *field : {first, last, address}) {
        field->setEnabled(entry);
        field->clear();
    }
    entryDelete->setEnabled(entry);
    entryAdd->setEnabled(false);
    entryUpdate->setEnabled(false);
    if (!entry)
        return;
    address->setText(line.address);
    for (const MailEntry &each : model.members()) {
        if (each.address() == line.address) {
            first->setText(each.first);
            last->setText(each.last);
        }
    }
}

void AddressBookDialog::addressEdited()
{
    const QString text = address->text();
    const int row = lines->currentRow();
    // row is checked to be in range before currentItem() is used, so there is an item to ask.
    const bool selected = row >= 0 && row < model.lines().size() && lines->currentItem()->isSelected();
    entryAdd->setEnabled(!text.isEmpty() && !selected);
    entryUpdate->setEnabled(!text.isEmpty() && selected);
    entryDelete->setEnabled(!text.isEmpty() && selected
                            && text.compare(model.lines().at(row).address, Qt::CaseInsensitive) == 0);
}

// Clearing the current row makes addressEdited see no selection, so the next typed address offers
// Add.
void AddressBookDialog::newEntry()
{
    for (QLineEdit *field : {first, last, address}) {
        field->setEnabled(true);
        field->clear();
    }
    lines->clearSelection();
    lines->setCurrentRow(-1);
    first->setFocus();
}

// On failure, the model's message is shown and focus goes to the address field when
// outcome.addressField is set, otherwise to the first name.
bool AddressBookDialog::report(const AddressBook::Outcome &outcome)
{
    if (outcome.ok())
        return true;
    prompter.inform(outcome.message);
    (outcome.addressField ? address : first)->setFocus();
    return false;
}

void AddressBookDialog::addEntry()
{
    if (!report(model.add(first->text(), last->text(), address->text())))
        return;
    for (QLineEdit *field : {first, last, address})
        field->clear();
    entryAdd->setEnabled(false);
    showLines();
    showMembers();
}

// Group lines cannot be updated. The selected line's old address is passed along with the edited
// fields, so the address itself can be changed.
void AddressBookDialog::updateEntry()
{
    const int row = lines->currentRow();
    if (row < 0 || row >= model.lines().size() || model.lines().at(row).group)
        return;
    if (!report(model.update(model.lines().at(row).address, first->text(), last->text(), address->text())))
        return;
    for (QLineEdit *field : {first, last, address})
        field->clear();
    entryUpdate->setEnabled(false);
    showLines();
    showMembers();
}

void AddressBookDialog::deleteEntry()
{
    // The entry is removed by the trimmed text of the address field, not by the selected line. The
    // warning uses '\r' as its line breaks, and only Yes goes on.
    const QString text = address->text().trimmed();
    if (prompter.ask(Prompter::Kind::Warning,
                     QStringLiteral("This will delete the e-mail address\r") + text + QStringLiteral(".\rAre you sure?"),
                     Prompter::Yes | Prompter::No)
        != Prompter::Yes)
        return;
    model.remove(text);
    for (QLineEdit *field : {first, last, address})
        field->clear();
    entryDelete->setEnabled(false);
    showLines();
    showMembers();
}

void AddressBookDialog::addGroup()
{
    // A name made only of spaces is ignored, and Add stays enabled.
    if (groupName->text().trimmed().isEmpty())
        return;
    // The field is rewritten to the AddressBook::groupName form first, so the text shown is the
    // text passed to addGroup.
    groupName->setText(AddressBook::groupName(groupName->text()));
    const QString message = model.addGroup(groupName->text());
    // A non-empty message is a refusal. Add stays enabled and focus returns to the name for
    // another try.
    if (!message.isEmpty()) {
        prompter.inform(message);
        groupName->setFocus();
        return;
    }
    groupAdd->setEnabled(false);
    groupUpdate->setEnabled(false);
    showGroups();
    showLines();
    showMembers();
}

void AddressBookDialog::updateGroup()
{
    // Renames the chosen group. The pages are rebuilt whether or not a message came back.
    const QString message = model.renameGroup(groupName->text());
    if (!message.isEmpty())
        prompter.inform(message);
    groupAdd->setEnabled(false);
    groupUpdate->setEnabled(false);
    showGroups();
    showLines();
    showMembers();
}

void AddressBookDialog::deleteGroup()
{
    const QString name = groupChooser->currentText();
    // With no group chosen, the name is empty and the method returns without asking.
    if (name.isEmpty()
        || prompter.ask(Prompter::Kind::Warning,
                        QStringLiteral("This will delete the e-mail group\r") + name + QStringLiteral(".\rAre you sure?"),
                        Prompter::Yes | Prompter::No)
            != Prompter::Yes)
        return;
    model.deleteGroup();
    groupAdd->setEnabled(false);
    groupUpdate->setEnabled(false);
    showGroups();
    showLines();
    showMembers();
}

// currentChanged gives only the new page, so shownPage holds the page being left. That is why it
// is updated last.
void AddressBookDialog::pageChanged(int page)
{
    if (shownPage == 1 && page != 1)
        model.storeMembers();
    if (page == 1) {
        // The group of the selected group line is chosen.
        const int row = lines->currentRow();
        if (row >= 0 && row < model.lines().size() && model.lines().at(row).group) {
            // The group's name is taken as the line text after its first two characters and
            // matched against each group's name.
            const QString name = model.lines().at(row).text.mid(2);
            for (const MailGroup &group : model.groups()) {
                if (group.name == name)
                    model.chooseGroup(group.index);
            }
            showGroups();
        }
        showMembers();
    } else {
        showLines();
    }
    shownPage = page;
}
