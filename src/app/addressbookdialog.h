#pragma once

#include "mail/addressbook.h"

#include <QDialog>

class HelpRouter;
class Prompter;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// "Select addresses": ticks addresses and groups of the address book for a
// recipient field, and keeps the book's entries and groups.
class AddressBookDialog : public QDialog {
    Q_OBJECT
public:
    AddressBookDialog(DataModule &data, Prompter &prompter, HelpRouter &help, const QString &recipients,
                      QWidget *parent = nullptr);

    // The recipient text: what OK gives, or the opening text after Cancel.
    QString recipients() const;

    void accept() override;

private:
    void showLines();
    void showGroups();
    void showMembers();
    void lineClicked();
    void addressEdited();
    void newEntry();
    void addEntry();
    void updateEntry();
    void deleteEntry();
    void addGroup();
    void updateGroup();
    void deleteGroup();
    void pageChanged(int page);
    bool report(const AddressBook::Outcome &outcome);

    AddressBookModel model;
    Prompter &prompter;
    HelpRouter &help;
    bool accepted = false;
    bool filling = false;
    int shownPage = 0;

    QTabWidget *pages = nullptr;
    QListWidget *lines = nullptr;
    QLineEdit *first = nullptr, *last = nullptr, *address = nullptr;
    QPushButton *entryNew = nullptr, *entryAdd = nullptr, *entryUpdate = nullptr, *entryDelete = nullptr;
    QComboBox *groupChooser = nullptr;
    QListWidget *members = nullptr;
    QLineEdit *groupName = nullptr;
    QPushButton *groupNew = nullptr, *groupAdd = nullptr, *groupUpdate = nullptr, *groupDelete = nullptr;
    QPushButton *groupClear = nullptr, *groupReset = nullptr;
};
