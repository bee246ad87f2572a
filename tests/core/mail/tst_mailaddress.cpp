/*
 * Tests the address rules of MailAddress, its group expansion and duplicate removal, and the AllOk
 * recipient check of the send window. fillBook writes the same param rows the address book uses
 * straight into a DataModule. There are Group rows named for their number and
 * First/Last/Befor/After rows for each entry, with the group mask on the Befor row. Expansion
 * replaces a group name with its members' addresses in entry order. It keeps unknown names as they
 * are and leaves out entries whose After row is switched off.
 */
#include "mail/addressbook.h"
#include "mail/mailaddress.h"
#include "store/datamodule.h"

#include <QtTest>

// The address rules, the group expansion and the recipient check of the send
// window.
class TestMailAddress : public QObject {
    Q_OBJECT

private:
    // A book with the groups "Assistants" (bit 0) and "Juniors" (bit 3),
    // and four entries.
    static void fillBook(DataModule &data)
    {
        data.setparam(QStringLiteral("Group0"), QStringLiteral("Assistants"), true, 0);
        data.setparam(QStringLiteral("Group3"), QStringLiteral("Juniors"), true, 3);
        // Writes the four rows of one entry. The mask bits follow the Group rows: bit 0 is
        // Assistants and bit 3 is Juniors.
        const auto entry = [&data](int i, const char *before, const char *after, int mask) {
            data.setparam(QStringLiteral("First%1").arg(i), QString(), true, 0);
            data.setparam(QStringLiteral("Last%1").arg(i), QString(), true, 0);
            data.setparam(QStringLiteral("Befor%1").arg(i), QLatin1String(before), true, mask);
            data.setparam(QStringLiteral("After%1").arg(i), QLatin1String(after), true, 0);
        };
        entry(0, "ann", "club.example", 0b0001);
        entry(1, "bob", "club.example", 0b1001);
        entry(2, "cid", "juniors.example", 0b1000);
        entry(3, "dan", "club.example", 0);
        // Deleted entry: its "After" row is switched off.
        entry(4, "gone", "club.example", 0b1001);
        // Rewrites After4 with filled false; entry 4 then counts as deleted even though its mask
        // still has both group bits.
        data.setparam(QStringLiteral("After4"), QStringLiteral("club.example"), false, 0);
    }

private Q_SLOTS:
    void localPart_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("fault");
        QTest::newRow("good") << "anne.smith+polo_1" << "";
        // A backslash is allowed, and a dash is refused only as the first character.
        QTest::newRow("backslash allowed") << "a\\b" << "";
        QTest::newRow("empty") << "" << "No name given";
        QTest::newRow("leading dash") << "-ann" << "First character is invalid";
        QTest::newRow("dash inside") << "a-nn" << "";
        QTest::newRow("space") << "an n" << "Illigal character found";
        // A non-ASCII letter counts as an illegal character.
        QTest::newRow("umlaut") << "jürgen" << "Illigal character found";
    }
    void localPart()
    {
        QFETCH(QString, part);
        QFETCH(QString, fault);
        QCOMPARE(MailAddress::localPartFault(part), fault);
    }

    void domain_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("fault");
        QTest::newRow("good") << "mail.club-1.example" << "";
        QTest::newRow("empty") << "" << "No name given";
        QTest::newRow("leading dot") << ".club.example" << "First character is invalid";
        QTest::newRow("no dot") << "localhost" << "No . found";
        // A doubled dot, a final dot and a dash right after a dot all give the same message.
        QTest::newRow("two dots") << "club..example" << "Illigal character after a . ";
        QTest::newRow("final dot") << "club.example." << "Illigal character after a . ";
        QTest::newRow("dash after dot") << "club.-example" << "Illigal character after a . ";
        QTest::newRow("underscore") << "club_x.example" << "Illigal character found";
    }
    void domain()
    {
        QFETCH(QString, part);
        QFETCH(QString, fault);
        QCOMPARE(MailAddress::domainFault(part), fault);
    }

    void expandgroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        // The group expands to its members in index order and the spaces around items go. Each
        // item ends with ";".
        QTest::newRow("group and address")
            << "Assistants; x@y.example" << "ann@club.example;bob@club.example;x@y.example;";
        // Leading stars and letter case are ignored when a group name is looked up.
        QTest::newRow("starred group, other case") << "* juniors" << "bob@club.example;cid@juniors.example;";
        QTest::newRow("double star") << "**Juniors;" << "bob@club.example;cid@juniors.example;";
        QTest::newRow("unknown name stays") << "Seniors" << "Seniors;";
        // "gone" has the Juniors bit but is left out because its After row is off.
        QTest::newRow("deleted entry left out") << "Juniors" << "bob@club.example;cid@juniors.example;";
    }
    void expandgroups()
    {
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        Tables tables;
        DataModule data(tables);
        fillBook(data);
        QCOMPARE(MailAddress::expandgroups(data, text), expanded);
    }

    void removeDuplicates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // The first spelling is kept, later case variants are dropped, and the result is ended
        // with ";".
        QTest::newRow("case differs") << "Ann@Club.example;x@y.example;ann@club.EXAMPLE"
                                      << "Ann@Club.example;x@y.example;";
        QTest::newRow("none repeated") << "a@b.c;d@e.f;" << "a@b.c;d@e.f;";
    }
    void removeDuplicates()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(MailAddress::removeDuplicates(text), kept);
    }

    void recipientCheck_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("toAfter");

        // AllOk expands groups, removes the space inside " x @y.example" and drops BOB because
        // Assistants already gave bob. The cleaned text comes back in check.to.
        QTest::newRow("group, address and a repeat")
            << " Assistants; x @y.example; BOB@club.example " << "" << "" << int(RecipientCheck::None)
            << "ann@club.example;bob@club.example;x@y.example;";
        QTest::newRow("both empty") << "  " << "" << "No e-mail address" << int(RecipientCheck::To) << "";
        // An empty To passes when Cc has an address.
        QTest::newRow("only cc") << "" << "ann@club.example" << "" << int(RecipientCheck::None) << "";
        // An unknown name survives expansion unchanged and then fails the @ check.
        QTest::newRow("group without members, no cc")
            << "Seniors" << "" << "No @ found in e-mail address" << int(RecipientCheck::To) << "Seniors;";
        // These messages read "after a @" and join with a space, unlike the address book's
        // messages, which use "\r".
        QTest::newRow("no dot in domain")
            << "ann@club" << "" << "E-mail address after a @ is not correct: No . found" << int(RecipientCheck::To)
            << "ann@club;";
        QTest::newRow("leading dash")
            << "-ann@club.example" << "" << "E-mail address before a @ is not correct: First character is invalid"
            << int(RecipientCheck::To) << "-ann@club.example;";
        // Cc faults are prefixed "CC:" and point at the Cc field, while To has already been
        // cleaned.
        QTest::newRow("cc without at")
            << "ann@club.example" << "bob" << "No @ found in CC:e-mail address" << int(RecipientCheck::Cc)
            << "ann@club.example;";
        QTest::newRow("cc two dots")
            << "ann@club.example" << "bob@club..example"
            << "CC:E-mail address after a @ is not correct: Illigal character after a . " << int(RecipientCheck::Cc)
            << "ann@club.example;";
    }
    void recipientCheck()
    {
        QFETCH(QString, to);
        QFETCH(QString, cc);
        QFETCH(QString, message);
        QFETCH(int, field);
        QFETCH(QString, toAfter);
        Tables tables;
        DataModule data(tables);
        fillBook(data);
        // The subject is padded with spaces; on success it comes back trimmed.
        const RecipientCheck check = AllOk(data, to, cc, QStringLiteral("  Subject  "));
        QCOMPARE(check.message, message);
        QCOMPARE(check.ok, message.isEmpty());
        QCOMPARE(int(check.field), field);
        QCOMPARE(check.to, toAfter);
        if (check.ok)
            QCOMPARE(check.subject, QStringLiteral("Subject"));
    }
};

// Each test class builds as its own GUI-less test executable.
QTEST_GUILESS_MAIN(TestMailAddress)
#include "tst_mailaddress.moc"
