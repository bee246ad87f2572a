/*
 * Drives SmtpClient::send against a local test SMTP server started for each test, and checks the
 * static loopback test on host names. request() builds the one message every test sends. Each test
 * starts its server with options for binding, login or staying silent, and skips when that server
 * does not start. The tests cover exact delivery with progress reports, refusing to log in without
 * encryption across a network, and cancelling from another thread while the client waits.
 */
#include "mail/smtpclient.h"

#include "mailpeers.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

// The transport against a real SMTP server (aiosmtpd).
class TestSmtpClient : public QObject {
    Q_OBJECT

private:
    static SmtpRequest request(const QString &host, int port)
    {
        SmtpRequest r;
        r.host = host;
        r.port = port;
        r.from = QStringLiteral("coach@club.example");
        r.recipients = {QStringLiteral("ann@club.example")};
        // The last line starts with a dot. SMTP ends the data with a line holding only a dot, so
        // sendsAsGiven checks byte for byte that this line still arrives as given.
        r.message = "From: <coach@club.example>\r\nTo: <ann@club.example>\r\nSubject: x\r\n\r\n.hello\r\n";
        // Short timeouts keep a failing test from hanging. cancelStopsAWaitingSend raises the
        // reply timeout so that only its cancel can end the send early.
        r.connectTimeoutMs = 3000;
        r.timeoutMs = 5000;
        return r;
    }

    // An address of this machine that is not a loopback address.
    static QString networkAddress()
    {
        QProcess hostname;
        // hostname -I prints this machine's addresses separated by spaces. The first one with
        // three dots and outside 127. is taken, which passes over IPv6 addresses. The result is
        // empty if the command does not finish within five seconds or no such address is found.
        hostname.start(QStringLiteral("hostname"), {QStringLiteral("-I")});
        if (!hostname.waitForFinished(5000))
            return {};
        for (const QString &address : QString::fromLatin1(hostname.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts)) {
            if (address.count(u'.') == 3 && !address.startsWith(QStringLiteral("127.")))
                return address.trimmed();
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFileInfo(debianPython()).isExecutable())
            QSKIP("Debian's /usr/bin/python3 is not installed: no SMTP server to send to");
    }

    void loopback_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        // Names match without regard to case, and the whole 127.x.x.x range counts. A name part or
        // an octet above 255 makes the host not loopback.
        QTest::newRow("localhost") << "LocalHost" << true;
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("127.1.2.3") << "127.1.2.3" << true;
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("127.example") << "127.0.0.example" << false;
        QTest::newRow("127.0.0.256") << "127.0.0.256" << false;
        QTest::newRow("network") << "192.168.1.2" << false;
        QTest::newRow("name") << "smtp.club.example" << false;
    }
    void loopback()
    {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(SmtpClient::loopback(host), loopback);
    }

    // The message goes as it was given: a line starting with a dot too.
    void sendsAsGiven()
    {
        TestSmtpServer server;
        if (!server.running())
            QSKIP(qPrintable(QStringLiteral("the SMTP server did not start: ") + server.why()));
        qint64 last = 0, total = 0;
        // The callback keeps the last progress pair. The whole message must be counted, ending
        // with sent equal to total.
        const SmtpResult result = SmtpClient::send(request(QStringLiteral("127.0.0.1"), server.port()), nullptr,
                                                   [&](qint64 sent, qint64 of) { last = sent, total = of; });
        QVERIFY2(result.ok, qPrintable(result.reason));
        QCOMPARE(result.lastReply, QStringLiteral("250 2.0.0 Message accepted for delivery as 1"));
        // request(QString(), 0) rebuilds the same message bytes; host and port don't change them.
        QCOMPARE(server.message(1), request(QString(), 0).message);
        QCOMPARE(total, request(QString(), 0).message.size());
        QCOMPARE(last, total);
    }

    // Across a network the password never travels in clear.
    void noLoginInClearOverANetwork()
    {
        const QString address = networkAddress();
        if (address.isEmpty())
            QSKIP("this machine has no network address besides loopback");
        // The server listens on all interfaces and requires a login, so the client can reach it by
        // the network address.
        TestSmtpServer server({"--host", "0.0.0.0", "--user", "coach", "--password", "secret"});
        if (!server.running())
            QSKIP(qPrintable(QStringLiteral("the SMTP server did not start: ") + server.why()));
        SmtpRequest r = request(address, server.port());
        r.user = QStringLiteral("coach");
        r.password = QStringLiteral("secret");
        const SmtpResult result = SmtpClient::send(r);
        QVERIFY(!result.ok);
        // The reason says the password was held back. A count of 0 shows that no message reached
        // the server.
        QCOMPARE(result.reason,
                 QStringLiteral("The server offers no encrypted connection; the password is not sent in clear."));
        QCOMPARE(server.count(), 0);
        // On this machine, where nothing crosses a network, it may.
        r.host = QStringLiteral("127.0.0.1");
        QVERIFY2(SmtpClient::send(r).ok, "login to a loopback server");
    }

    void cancelStopsAWaitingSend()
    {
        TestSmtpServer server({"--silent"});
        if (!server.running())
            QSKIP(qPrintable(QStringLiteral("the silent server did not start: ") + server.why()));
        SmtpRequest r = request(QStringLiteral("127.0.0.1"), server.port());
        // With a 60 s reply timeout and the 10 s bound below, only the cancel flag can end the
        // send in time.
        r.timeoutMs = 60000;
        std::atomic<bool> cancel = false;
        QElapsedTimer timer;
        timer.start();
        // Sets the flag from another thread after 300 ms while send blocks this one. The flag is
        // atomic so the write is seen across threads.
        QThread *stopper = QThread::create([&cancel] {
            QThread::msleep(300);
            cancel = true;
        });
        stopper->start();
        const SmtpResult result = SmtpClient::send(r, &cancel);
        // Joined before delete, because a QThread must not be destroyed while it runs.
        stopper->wait();
        delete stopper;
        QVERIFY(!result.ok);
        QVERIFY(result.cancelled);
        QVERIFY(timer.elapsed() < 10000);
    }
};

QTEST_GUILESS_MAIN(TestSmtpClient)
#include "tst_smtpclient.moc"
