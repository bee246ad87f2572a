/*
 * Tests the Mail Identity page model and the SMTP server window. MailIdentityModel loads Yournam,
 * Yourmai, Yourdns and Yoursmt, showing the address as Yourmai@Yourdns. Validatemail then checks
 * the edited fields and stores them, or leaves every row alone and names the faulty field.
 * SmtpServerSettings stores the user name, the login choice and the port, and MailSettings::read
 * gives the values the sender uses.
 */
#include "mail/mailsettings.h"
#include "store/datamodule.h"

#include <QtTest>

// The Mail Identity page and the SMTP server window as the settings see them.
class TestMailSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void Validatemail_data()
    {
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        // The stored rows in this order: name, local part, domain and server.
        QTest::addColumn<QStringList>("stored"); // Yournam, Yourmai, Yourdns, Yoursmt

        const int none = int(MailIdentityModel::Field::None);
        const int address = int(MailIdentityModel::Field::Address);
        const int server = int(MailIdentityModel::Field::Server);
        // Every field is trimmed, and the address is split at the @ into Yourmai and Yourdns.
        QTest::newRow("good, trimmed") << true << " Bob " << " bob@club.example " << " smtp.club.example " << ""
                                       << none << QStringList{"Bob", "bob", "club.example", "smtp.club.example"};
        QTest::newRow("no at") << true << "Bob" << "bob" << "smtp.club.example" << "No @ found in e-mail address"
                               << address << QStringList{"Old", "old", "old.example", "smtp.old.example"};
        QTest::newRow("empty address") << true << "Bob" << "" << "smtp.club.example" << "No e-mail address"
                                       << address << QStringList{"Old", "old", "old.example", "smtp.old.example"};
        QTest::newRow("bad local") << true << "Bob" << "-bob@club.example" << "smtp.club.example"
                                   << "E-mail address before @ is not correct:\rFirst character is invalid" << address
                                   << QStringList{"Old", "old", "old.example", "smtp.old.example"};
        QTest::newRow("bad server") << true << "Bob" << "bob@club.example" << "smtp"
                                    << "Server name is not correct:\rNo . found" << server
                                    << QStringList{"Old", "old", "old.example", "smtp.old.example"};
        // Unticked: no rule, the address as last stored, the server switched off.
        QTest::newRow("box off") << false << "Bob\r\nBcc: x" << "nonsense" << "what ever" << "" << none
                                 << QStringList{"BobBcc: x", "old", "old.example", "what ever"};
    }
    void Validatemail()
    {
        QFETCH(bool, box);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, server);
        QFETCH(QString, message);
        QFETCH(int, field);
        QFETCH(QStringList, stored);
        Tables tables;
        DataModule data(tables);
        // Old values are stored first, so a refused row can show the store unchanged.
        data.setparam(QStringLiteral("Yournam"), QStringLiteral("Old"), true, 0);
        data.setparam(QStringLiteral("Yourmai"), QStringLiteral("old"), true, 0);
        data.setparam(QStringLiteral("Yourdns"), QStringLiteral("old.example"), true, 0);
        data.setparam(QStringLiteral("Yoursmt"), QStringLiteral("smtp.old.example"), true, 0);
        MailIdentityModel page(data);
        QCOMPARE(page.address, QStringLiteral("old@old.example"));
        // With this data the page starts with the internal client ticked.
        QVERIFY(page.internalClient);
        page.internalClient = box;
        page.name = name;
        page.address = address;
        page.server = server;
        QVERIFY(page.differs());
        const MailIdentityModel::Outcome outcome = page.Validatemail();
        QCOMPARE(outcome.message, message);
        QCOMPARE(int(outcome.field), field);
        QStringList texts;
        for (const char *key : {"Yournam", "Yourmai", "Yourdns", "Yoursmt"})
            texts.append(data.getparam(QLatin1String(key)).text);
        QCOMPARE(texts, stored);
        if (outcome.ok()) {
            // The server row's filled flag follows the box, and MailSettings::read reports it as
            // useServer.
            QCOMPARE(data.getparam(QStringLiteral("Yoursmt")).filled, box);
            // Once stored, the page no longer differs from the data.
            QVERIFY(!page.differs());
            QCOMPARE(MailSettings::read(data).useServer, box);
        }
    }

    void port_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<int>("number");
        // A valid port is switched on only when it is not 25. Text that is not a whole number, and
        // empty text, is stored as 25 and switched off. Ports 0 and 65536 are refused.
        QTest::newRow("25") << "25" << true << false << 25;
        QTest::newRow("587") << "587" << true << true << 587;
        QTest::newRow("5.5") << "5.5" << true << false << 25;
        QTest::newRow("empty") << "" << true << false << 25;
        QTest::newRow("65535") << "65535" << true << true << 65535;
        QTest::newRow("0") << "0" << false << false << 0;
        QTest::newRow("65536") << "65536" << false << false << 0;
    }
    void port()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(bool, switchOn);
        QFETCH(int, number);
        Tables tables;
        DataModule data(tables);
        QString message;
        // The window's fields are the user name "coach", login unticked and the typed port.
        const SmtpServerSettings window{QStringLiteral("coach"), false, typed};
        QCOMPARE(window.store(data, message), stored);
        if (!stored) {
            QCOMPARE(message, QStringLiteral("The port must be a number from 1 to 65535."));
            // A refused port writes no rows at all, not even the user name.
            QVERIFY(tables.params.isEmpty());
            return;
        }
        QCOMPARE(data.getparam(QStringLiteral("Yourpor")).filled, switchOn);
        QCOMPARE(data.getparam(QStringLiteral("Yourpor")).number, number);
        QCOMPARE(MailSettings::read(data).port, number);
        // Unticking the login keeps the name but no login is tried.
        QCOMPARE(data.getparam(QStringLiteral("Youruse")).text, QStringLiteral("coach"));
        // The login is off because the window's login box is unticked.
        QVERIFY(!MailSettings::read(data).login);
        // The window reads the port back as its number when switched on, and as "25" otherwise.
        QCOMPARE(SmtpServerSettings::read(data).port, switchOn ? QString::number(number) : QStringLiteral("25"));
    }
};

// Runs under a QCoreApplication, so no widgets are needed.
QTEST_GUILESS_MAIN(TestMailSettings)
#include "tst_mailsettings.moc"
