/*
 * Qt Test cases for AddressBook and for AddressBookModel, the selection window's model. Every test
 * function builds its own Tables, DataModule and AddressBook, so no state carries over between
 * rows. An entry is stored as the param rows First, Last, Befor and After, each suffixed with the
 * entry's index. The part before the @ goes in Befor and the part after it in After. The group
 * bitmask rides in the number of the Befor row. The model is built over the same DataModule, takes
 * an opening recipient text and gives back a semicolon-ended result.
 */
#include "mail/addressbook.h"
#include "store/datamodule.h"

#include <QtTest>

// The address book in the settings, and the selection window's model.
class TestAddressBook : public QObject {
    Q_OBJECT

private:
    // Seeds entries at indexes 0, 1 and 2: Ann Lee, Bob with no last name, and cid with no names
    // at all. Later tests reach them through Befor0, Befor1 and Befor2 and through these line
    // texts.
    static void addEntries(AddressBook &book)
    {
        QVERIFY(book.addEntry(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@club.example")).ok());
        QVERIFY(book.addEntry(QStringLiteral("Bob"), QString(), QStringLiteral("bob@club.example")).ok());
        QVERIFY(book.addEntry(QString(), QString(), QStringLiteral("cid@club.example")).ok());
    }

private Q_SLOTS:
    void addEntry_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("addressField");
        // Spaces around the address are accepted; the success branch compares the stored address
        // with address.trimmed().
        QTest::newRow("new") << "Dan" << " dan@club.example " << "" << true;
        QTest::newRow("empty") << "Dan" << "" << "No e-mail address" << true;
        QTest::newRow("no at") << "Dan" << "dan" << "No @ found in e-mail address" << true;
        QTest::newRow("bad local") << "Dan" << "d an@club.example"
                                   << "E-mail address before @ is not correct:\rIlligal character found" << true;
        QTest::newRow("bad domain") << "Dan" << "dan@club"
                                    << "E-mail address after @ is not correct:\rNo . found" << true;
        // The duplicate check ignores case, so ANN collides with the seeded ann. Unlike the format
        // faults above, this fault expects addressField false.
        QTest::newRow("held, other case") << "Dan" << "ANN@club.example"
                                          << "E-mail address:\rANN@club.example\ralready exists." << false;
        // The key filter keeps these out; pasting does not.
        QTest::newRow("pasted quote in name") << "D\"an" << "dan@club.example" << "Illigal character found" << false;
    }
    void addEntry()
    {
        QFETCH(QString, first);
        QFETCH(QString, address);
        QFETCH(QString, message);
        QFETCH(bool, addressField);
        Tables tables;
        DataModule data(tables);
        AddressBook book(data);
        addEntries(book);
        // The row count is taken after seeding, so a refused add can be shown to write no param
        // rows.
        const qsizetype rows = tables.params.size();
        const AddressBook::Outcome outcome = book.addEntry(first, QString(), address);
        QCOMPARE(outcome.message, message);
        if (!outcome.ok()) {
            QCOMPARE(outcome.addressField, addressField);
            QCOMPARE(tables.params.size(), rows);
        } else {
            // A successful add is appended after the seeded entries.
            QCOMPARE(book.entries().last().address(), address.trimmed());
        }
    }

    void indexReusedAfterDelete()
    {
        Tables tables;
        DataModule data(tables);
        AddressBook book(data);
        QVERIFY(book.addEntry(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a@b.example")).ok());
        QCOMPARE(data.getparam(QStringLiteral("Befor0")).text, QStringLiteral("a"));
        QCOMPARE(data.getparam(QStringLiteral("After0")).text, QStringLiteral("b.example"));
        QCOMPARE(data.getparam(QStringLiteral("First0")).text, QStringLiteral("A"));
        QCOMPARE(data.getparam(QStringLiteral("Last0")).text, QStringLiteral("B"));
        // Deleting by an upper-case spelling still finds the entry, and the freed index 0 is
        // handed out again on the next add.
        book.deleteEntry(QStringLiteral("A@B.example"));
        QVERIFY(book.entries().isEmpty());
        QVERIFY(book.addEntry(QString(), QString(), QStringLiteral("c@d.example")).ok());
        QCOMPARE(book.entries().first().index, 0);
    }

    void updateEntry_data()
    {
        QTest::addColumn<QString>("oldAddress");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::newRow("new address") << "bob@club.example" << "robert@club.example" << "";
        // Changing only the case of the entry's own address is not counted as a duplicate.
        QTest::newRow("same address, new case") << "bob@club.example" << "Bob@club.example" << "";
        // A second entry with the address would take the lookups meant for it.
        QTest::newRow("held by another") << "bob@club.example" << "ann@CLUB.example"
                                         << "E-mail address:\rann@CLUB.example\ralready exists.";
        QTest::newRow("bad address") << "bob@club.example" << "bob@" << "E-mail address after @ is not correct:\rNo name given";
    }
    void updateEntry()
    {
        QFETCH(QString, oldAddress);
        QFETCH(QString, address);
        QFETCH(QString, message);
        Tables tables;
        DataModule data(tables);
        AddressBook book(data);
        addEntries(book);
        // Gives Bob's entry the group mask 0b101, so the test can check that an update keeps the
        // groups.
        data.setparam(QStringLiteral("Befor1"), QStringLiteral("bob"), true, 0b101);
        const AddressBook::Outcome outcome = book.updateEntry(oldAddress, QStringLiteral("Rob"), QString(), address);
        QCOMPARE(outcome.message, message);
        const MailEntry entry = book.entries().at(1);
        if (outcome.ok()) {
            QCOMPARE(entry.address(), address);
            QCOMPARE(entry.first, QStringLiteral("Rob"));
            QCOMPARE(entry.mask, quint32(0b101)); // the groups stay
        } else {
            // On a refused update the entry keeps its old address.
            QCOMPARE(entry.address(), QStringLiteral("bob@club.example"));
        }
        // An update, whether it succeeds or not, never changes the number of entries.
        QCOMPARE(book.entries().size(), 3);
    }

    void groups_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        // Group names are stored with a capital first letter and the rest in lower case.
        QTest::newRow("capitalised") << QStringList{"assistant COACHES"} << QStringList{""}
                                     << QStringList{"Assistant coaches"};
        // The second name clashes after this normalising, and the message names the group in its
        // stored form.
        QTest::newRow("same in capitals") << QStringList{"juniors", "JUNIORS"}
                                          << QStringList{"", "Group Juniors already exists."}
                                          << QStringList{"Juniors"};
        // A blank name is dropped with no message and no group is stored.
        QTest::newRow("empty does nothing") << QStringList{"  "} << QStringList{""} << QStringList{};
        QTest::newRow("pasted at sign") << QStringList{"a@b"} << QStringList{"Illigal character found"} << QStringList{};
    }
    void groups()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        Tables tables;
        DataModule data(tables);
        AddressBook book(data);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QString message;
            book.addGroup(names.at(i), message);
            QCOMPARE(message, messages.at(i));
        }
        QStringList names2;
        for (const MailGroup &group : book.groups())
            names2.append(group.name);
        QCOMPARE(names2, stored);
    }

    // Group numbers are bit positions. Sixteen groups fill numbers 0 to 15, and a seventeenth gets
    // -1 and a message. Deleting group 5 frees that number for the next add, so "Extra" gets value
    // 1 << 5. GetGroupnr looks names up without regard to case; an unknown name gives -1, and
    // GetGroupValue gives 0 for it.
    void sixteenGroupsAtMost()
    {
        Tables tables;
        DataModule data(tables);
        AddressBook book(data);
        QString message;
        for (int i = 0; i < 16; ++i)
            QCOMPARE(book.addGroup(QStringLiteral("G%1").arg(i), message), i);
        QCOMPARE(book.addGroup(QStringLiteral("Extra"), message), -1);
        QVERIFY(!message.isEmpty());
        book.deleteGroup(5);
        QCOMPARE(book.addGroup(QStringLiteral("Extra"), message), 5);
        QCOMPARE(book.GetGroupnr(QStringLiteral("extra")), 5);
        QCOMPARE(book.GetGroupValue(QStringLiteral("Extra")), quint32(1) << 5);
        QCOMPARE(book.GetGroupValue(QStringLiteral("None")), quint32(0));
        QCOMPARE(book.GetGroupnr(QStringLiteral("None")), -1);
    }

    // The selection window: opening text, ticks and the text it gives back.
    void selection_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("result");

        // A line's text is "First Last, address", "First, address" or just the address. The result
        // lists ticked groups first, then addresses, each ended by ";".
        QTest::newRow("entry and group ticked")
            << "bob@club.example; * Coaches" << "" << QStringList{"* Coaches", "Bob, bob@club.example"}
            << "* Coaches;bob@club.example;";
        // Addresses that are not in the book are kept at the front of the result.
        QTest::newRow("unknown address kept first")
            << "zed@else.example;ann@club.example" << "" << QStringList{"Ann Lee, ann@club.example"}
            << "zed@else.example;ann@club.example;";
        QTest::newRow("tick by hand") << "" << "tick cid" << QStringList{"cid@club.example"} << "cid@club.example;";
        // The opening "Coaches", without a star, still ticks the group line, and the tick moves
        // with the rename.
        QTest::newRow("rename group keeps it ticked")
            << "Coaches" << "rename Staff" << QStringList{"* Staff"} << "* Staff;";
        // A rename that differs only in case is refused and the old name stays.
        QTest::newRow("rename to own name refused")
            << "Coaches" << "rename coaches" << QStringList{"* Coaches"} << "* Coaches;";
        QTest::newRow("delete group drops it")
            << "* Coaches;ann@club.example" << "delete group" << QStringList{"Ann Lee, ann@club.example"}
            << "ann@club.example;";
        QTest::newRow("update entry follows")
            << "bob@club.example" << "update bob" << QStringList{"Bob, robert@club.example"} << "robert@club.example;";
        QTest::newRow("delete entry")
            << "bob@club.example;ann@club.example" << "delete bob" << QStringList{"Ann Lee, ann@club.example"}
            << "ann@club.example;";
    }
    void selection()
    {
        QFETCH(QString, opening);
        QFETCH(QString, action);
        QFETCH(QStringList, ticked);
        QFETCH(QString, result);
        Tables tables;
        DataModule data(tables);
        {
            AddressBook book(data);
            addEntries(book);
            QString message;
            QCOMPARE(book.addGroup(QStringLiteral("coaches"), message), 0);
            // Puts Ann and Bob in group 0 (Coaches) by writing the mask directly; without members
            // the "* Coaches" line would not appear.
            data.setparam(QStringLiteral("Befor0"), QStringLiteral("ann"), true, 1);
            data.setparam(QStringLiteral("Befor1"), QStringLiteral("bob"), true, 1);
        }
        AddressBookModel model(data, opening);
        if (action == u"tick cid") {
            // Finds cid's line by its address instead of assuming its row.
            for (int i = 0; i < model.lines().size(); ++i) {
                if (model.lines().at(i).address == u"cid@club.example")
                    model.tick(i, true);
            }
        } else if (action.startsWith(u"rename ")) {
            // mid(7) drops the "rename " prefix and leaves the new name.
            const QString message = model.renameGroup(action.mid(7));
            QCOMPARE(message.isEmpty(), action != u"rename coaches");
            if (!message.isEmpty())
                QCOMPARE(message, QStringLiteral("A group Coaches already exists.\rNo changes will be made."));
        } else if (action == u"delete group") {
            model.deleteGroup();
            QVERIFY(model.groups().isEmpty());
        } else if (action == u"update bob") {
            QVERIFY(model.update(QStringLiteral("bob@club.example"), QStringLiteral("Bob"), QString(),
                                 QStringLiteral("robert@club.example")).ok());
        } else if (action == u"delete bob") {
            model.remove(QStringLiteral("bob@club.example"));
        }
        QStringList ticks;
        for (const AddressBookModel::Line &line : model.lines()) {
            if (line.ticked)
                ticks.append(line.text);
        }
        QCOMPARE(ticks, ticked);
        QCOMPARE(model.result(), result);
    }

    // setMember takes entry indexes, and chooseGroup selects a group by number (1 is Juniors
    // here). Ticks are held in the model and written to the Befor masks only when another group is
    // chosen or storeMembers is called. resetMembers throws away changes that have not been stored
    // yet.
    void membership()
    {
        Tables tables;
        DataModule data(tables);
        AddressBook book(data);
        addEntries(book);
        QString message;
        book.addGroup(QStringLiteral("Coaches"), message);
        book.addGroup(QStringLiteral("Juniors"), message);
        AddressBookModel model(data, QString());
        model.chooseGroup(1);
        model.setMember(0, true); // Ann
        model.setMember(2, true); // cid
        // Not stored until the group changes or the page is left.
        QCOMPARE(data.getparam(QStringLiteral("Befor0")).number, 0);
        model.chooseGroup(0);
        // Juniors is group 1, so the stored masks of Ann and cid become 0b10.
        QCOMPARE(data.getparam(QStringLiteral("Befor0")).number, 0b10);
        QCOMPARE(data.getparam(QStringLiteral("Befor2")).number, 0b10);
        // The group line appears once the group has members.
        QCOMPARE(model.lines().first().text, QStringLiteral("* Juniors"));
        model.chooseGroup(1);
        model.clearMembers();
        model.resetMembers(); // drops the clearing
        QVERIFY(model.isMember(0));
        model.clearMembers();
        model.storeMembers();
        QCOMPARE(data.getparam(QStringLiteral("Befor0")).number, 0);
        // With no members left, Juniors no longer gets a group line.
        QVERIFY(!model.lines().first().group);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no widgets are needed.
QTEST_GUILESS_MAIN(TestAddressBook)
#include "tst_addressbook.moc"
