/*
 * Runs the quorvane-cli "send" command end to end against a local SMTP test server and checks what
 * arrives. Each test builds a fresh SendFolder holding one play, an address book and a password
 * file, then runs the CLI through runWithTemp with a private temporary folder so it can check
 * afterwards that nothing was left behind. The server's envelope and the message, parsed by
 * readMailWithPython, are compared with what the arguments asked for. Send failures must exit with
 * 2 and usage errors with 1, each with a known error text. Tests skip rather than fail when
 * python3, the server, openssl or pdfinfo is unavailable.
 */
#include "clirunner.h"
#include "mailpeers.h"
#include "playfixture.h"

#include "model/tables.h"
#include "store/packet/datapacketfile.h"
#include "store/packet/tablepackets.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A playbook with Attack/One, and an address book with the group
// "Assistants" (ann and bob).
struct SendFolder {
    // QTemporaryDir deletes the folder and everything written into it when the SendFolder is
    // destroyed, so every test starts from its own data folder.
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    SendFolder()
    {
        PlayFixture play;
        play.category = QStringLiteral("Attack");
        play.name = QStringLiteral("One");
        play.sequences = 3;
        // The play file lives under data/<category>/<name>.dat; the send tests find it as category
        // "Attack" and play "One".
        writeFile(dir.path() + QStringLiteral("/data/Attack/One.dat"), play.bytes());
        QList<ParamRow> rows;
        // Each call appends one ParamRow with its Type, Htext, Filled and Color set from the four
        // arguments.
        const auto row = [&rows](const char *key, const char *text, bool filled, int number) {
            ParamRow r;
            r.Type = QLatin1String(key);
            r.Htext = QString::fromUtf8(text);
            r.Filled = filled;
            r.Color = number;
            rows.append(r);
        };
        row("Yournam", "Coach Jürgen", true, 0);
        row("Yourmai", "coach", true, 0);
        row("Yourdns", "club.example", true, 0);
        row("Group2", "Assistants", true, 2);
        row("Befor0", "ann", true, 0b100);
        row("After0", "club.example", true, 0);
        row("Befor1", "bob", true, 0b101);
        row("After1", "club.example", true, 0);
        // cid is in the address book but not in the group, and the rcpt_tos check shows the
        // group's expansion never delivers to it.
        row("Befor2", "cid", true, 0b001);
        row("After2", "club.example", true, 0);
        QString error;
        // The write error is not checked here; a failed write shows up later as a failed send
        // assertion.
        DataPacketFile::write(dir.path() + QStringLiteral("/wparam.xml"), TablePackets::fromRows(rows), &error);
        // The trailing newline is not taken as part of the password, since the server that wants
        // "secret" accepts this file.
        QFile password(dir.path() + QStringLiteral("/password"));
        if (password.open(QIODevice::WriteOnly))
            password.write("secret\n");
    }
    QString passwordFile() const { return dir.path() + QStringLiteral("/password"); }
};

// quorvane-cli with a temporary folder of its own, to see what it leaves.
CliResult runWithTemp(const QStringList &arguments, const QString &temp)
{
    // Qt makes its runtime folder in the temporary folder when there is none.
    QTemporaryDir runtime;
    // Owner-only permissions keep Qt from rejecting or complaining about the runtime folder given
    // to the child.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child does not inherit a platform plugin choice from the test's own environment.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // On Unix, TMPDIR sets the child's temporary folder, which is how the tests check that the CLI
    // leaves no files behind.
    environment.insert(QStringLiteral("TMPDIR"), temp);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORVANE_CLI), arguments);
    // After 90 seconds a default CliResult is returned; the QProcess destructor then kills the
    // child.
    if (!process.waitForFinished(90000))
        return {};
    // Standard output is kept as bytes, while standard error is decoded as UTF-8 for the text
    // comparisons.
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// Each element is converted with QJsonValue::toString, so an element that is not a string becomes
// an empty string.
QStringList strings(const QJsonArray &array)
{
    QStringList result;
    for (const QJsonValue &value : array)
        result.append(value.toString());
    return result;
}

} // namespace

class TestSendCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // One check covers the whole test case: without this interpreter no SMTP server can be
        // started.
        if (!QFileInfo(debianPython()).isExecutable())
            QSKIP("Debian's /usr/bin/python3 is not installed: no SMTP server to send to");
    }

    void exchangeFileArrives()
    {
        // The server demands login as coach/secret, matching the password file that SendFolder
        // writes.
        TestSmtpServer server({QStringLiteral("--user"), QStringLiteral("coach"), QStringLiteral("--password"),
                               QStringLiteral("secret")});
        if (!server.running())
            QSKIP(qPrintable(QStringLiteral("the SMTP server (python3-aiosmtpd) did not start: ") + server.why()));
        SendFolder folder;
        QTemporaryDir temp;
        // Category and play are given in lower case, yet the subject "Attack, One" and the file
        // name "One.qvb" show the play is found and named with its stored spelling.
        const CliResult result = runWithTemp(
            {"send", "--data", folder.path(), "--category", "attack", "--play", "one", "--format", "qvb", "--to",
             "Assistants,x@other.example,ANN@club.example", "--cc", "* assistants,dan@other.example", "--smtp",
             QStringLiteral("127.0.0.1:%1").arg(server.port()), "--user", "coach", "--password-file",
             folder.passwordFile(), "--text", "Try this one.\nBye"},
            temp.path());
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        // On success the CLI prints the server's final reply to the message on standard output.
        QCOMPARE(result.text(), QStringLiteral("250 2.0.0 Message accepted for delivery as 1\n"));
        // The private temporary folder must be empty once the CLI has exited.
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        // Worked example: To gives ann, bob (the group), x and ANN; Cc gives ann, bob again and
        // dan. With duplicates dropped regardless of letter case, four recipients remain, in
        // first-seen order.
        QCOMPARE(server.count(), 1);
        const QJsonObject envelope = server.envelope(1);
        QCOMPARE(envelope[u"mail_from"].toString(), QStringLiteral("coach@club.example"));
        QCOMPARE(envelope[u"login"].toString(), QStringLiteral("coach"));
        // The groups expanded, each address delivered to once.
        QCOMPARE(strings(envelope[u"rcpt_tos"].toArray()),
                 QStringList({"ann@club.example", "bob@club.example", "x@other.example", "dan@other.example"}));

        QString error;
        const QJsonObject mail = readMailWithPython(server.message(1), error);
        QVERIFY2(!mail.isEmpty(), qPrintable(error));
        QCOMPARE(mail[u"subject"].toString(), QStringLiteral("Attack, One"));
        QCOMPARE(mail[u"from"].toArray()[0].toArray()[0].toString(), QStringLiteral("Coach Jürgen"));
        // The headers keep three entries each, although the envelope merged all of them into four
        // recipients.
        QCOMPARE(mail[u"to"].toArray().size(), 3);
        QCOMPARE(mail[u"cc"].toArray().size(), 3);
        QCOMPARE(mail[u"shape"].toString(), QStringLiteral("multipart/mixed(text/plain,application/octet-stream)"));
        const QJsonArray leaves = mail[u"leaves"].toArray();
        // The body is compared with CRLF turned into LF; the CLI ends the text with a newline the
        // argument did not have.
        QCOMPARE(QByteArray::fromBase64(leaves[0].toObject()[u"body64"].toString().toLatin1()).replace("\r\n", "\n"),
                 QByteArray("Try this one.\nBye\n"));
        QCOMPARE(leaves[1].toObject()[u"filename"].toString(), QStringLiteral("One.qvb"));

        // The attachment is the exchange file, byte for byte.
        QTemporaryDir out;
        const QString file = out.filePath("one.qvb");
        // A separate export-qvb run produces the reference file that the attachment must equal
        // byte for byte.
        QCOMPARE(runCli({"export-qvb", "--data", folder.path(), "--category", "Attack", "--play", "One", "-o", file})
                     .exitCode,
                 0);
        QCOMPARE(QByteArray::fromBase64(leaves[1].toObject()[u"body64"].toString().toLatin1()), readFile(file));
    }

    // The web page of the play travels as an HTML mail: the message and the
    // page as alternatives, the page related to its pictures (the sketches,
    // or the animated GIF), every picture it shows in the mail.
    void pageMailsArrive_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("picture");
        // Each row gives the --format value and the picture MIME type the mail's structure must
        // contain.
        QTest::newRow("html") << "html" << "image/png";
        QTest::newRow("gif") << "gif" << "image/gif";
    }

    void pageMailsArrive()
    {
        QFETCH(QString, format);
        QFETCH(QString, picture);
        // This server requires no login, so the command passes no --user or --password-file.
        TestSmtpServer server;
        if (!server.running())
            QSKIP(qPrintable(QStringLiteral("the SMTP server (python3-aiosmtpd) did not start: ") + server.why()));
        SendFolder folder;
        QTemporaryDir temp;
        const CliResult result = runWithTemp({"send", "--data", folder.path(), "--category", "Attack", "--play", "One",
                                              "--format", format, "--to", "ann@club.example", "--smtp",
                                              QStringLiteral("127.0.0.1:%1").arg(server.port()), "--text",
                                              "Watch the <wing> & the centre"},
                                             temp.path());
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(server.count(), 1);

        QString error;
        const QJsonObject mail = readMailWithPython(server.message(1), error);
        QVERIFY2(!mail.isEmpty(), qPrintable(error));
        const QString shape = mail[u"shape"].toString();
        // The plain text and the related HTML part are alternatives; the pictures follow the HTML
        // inside multipart/related.
        QVERIFY2(shape.startsWith(u"multipart/alternative(text/plain,multipart/related(text/html,"), qPrintable(shape));
        QVERIFY2(shape.contains(picture), qPrintable(shape));
        QVERIFY(!mail[u"cids"].toArray().isEmpty());
        // No cid reference in the page may be left without a matching picture part.
        QCOMPARE(mail[u"unresolved"].toArray().size(), 0);
        QCOMPARE(mail[u"defects"].toArray().size(), 0);
        const QJsonArray leaves = mail[u"leaves"].toArray();
        QString page;
        for (const QJsonValue &leaf : leaves) {
            // Every leaf is scanned: the HTML one is kept for the escaping check, and each GIF
            // must begin with the GIF89a signature.
            if (leaf.toObject()[u"type"].toString() == u"text/html")
                page = QString::fromUtf8(QByteArray::fromBase64(leaf.toObject()[u"body64"].toString().toLatin1()));
            if (leaf.toObject()[u"type"].toString() == u"image/gif")
                QVERIFY(QByteArray::fromBase64(leaf.toObject()[u"body64"].toString().toLatin1()).startsWith("GIF89a"));
        }
        // The message heads the page, escaped.
        QVERIFY2(page.contains(u"Watch the &lt;wing&gt; &amp; the centre"), qPrintable(page.left(2000)));
    }

    // The PDF travels as an attachment beside the message; poppler reads it.
    void pdfArrives()
    {
        TestSmtpServer server;
        if (!server.running())
            QSKIP(qPrintable(QStringLiteral("the SMTP server (python3-aiosmtpd) did not start: ") + server.why()));
        SendFolder folder;
        QTemporaryDir temp;
        const CliResult result = runWithTemp({"send", "--data", folder.path(), "--category", "Attack", "--play", "One",
                                              "--format", "pdf", "--to", "ann@club.example", "--smtp",
                                              QStringLiteral("127.0.0.1:%1").arg(server.port())},
                                             temp.path());
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QString error;
        const QJsonObject mail = readMailWithPython(server.message(1), error);
        QVERIFY2(!mail.isEmpty(), qPrintable(error));
        // A PDF mail has no HTML alternative: only the text and the PDF under multipart/mixed.
        QCOMPARE(mail[u"shape"].toString(), QStringLiteral("multipart/mixed(text/plain,application/pdf)"));
        const QJsonObject attachment = mail[u"leaves"].toArray()[1].toObject();
        QCOMPARE(attachment[u"filename"].toString(), QStringLiteral("One.pdf"));
        QTemporaryDir out;
        QFile pdf(out.filePath("one.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write(QByteArray::fromBase64(attachment[u"body64"].toString().toLatin1()));
        pdf.close();
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf.fileName()});
        // waitForFinished also returns false at once when pdfinfo cannot be started, so a missing
        // poppler-utils skips the test.
        if (!info.waitForFinished(30000))
            QSKIP("pdfinfo (poppler-utils) did not run");
        const QString told = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(told.contains(u"Title:") && told.contains(u"One"), qPrintable(told));
        // The page count must start with a digit from 1 to 9, so a count of zero fails.
        QVERIFY2(told.contains(QRegularExpression(QStringLiteral("Pages:\\s+[1-9]"))), qPrintable(told));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("serverArguments");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("reason");

        // Login arguments shared by the rows whose server accepts only coach/secret.
        const QStringList login{"--user", "coach", "--password", "secret"};
        QTest::newRow("login refused") << login << "wrong" << "ann@club.example" << "535";
        QTest::newRow("recipient refused") << (login + QStringList{"--refuse-rcpt", "bob@club.example"}) << "secret"
                                           << "ann@club.example,bob@club.example" << "550";
        // "none" is a marker, not a server argument: the test then uses a port with no listener.
        // "onnect" matches both "Connection" and "connect" in the error text.
        QTest::newRow("connection refused") << QStringList{"none"} << "secret" << "ann@club.example"
                                            << "onnect";
        QTest::newRow("no answer") << QStringList{"--silent"} << "secret" << "ann@club.example"
                                   << "The server did not answer in time.";
        // A list of just a space and a comma holds no address, so the CLI fails before contacting
        // the server.
        QTest::newRow("no recipient") << login << "secret" << " , " << "No e-mail address";
    }
    void failures()
    {
        QFETCH(QStringList, serverArguments);
        QFETCH(QString, password);
        QFETCH(QString, to);
        QFETCH(QString, reason);
        int port = 0;
        std::unique_ptr<TestSmtpServer> server;
        if (serverArguments == QStringList{"none"}) {
            // A port nothing listens on: that of a server that has stopped.
            port = TestSmtpServer().port();
        } else {
            server = std::make_unique<TestSmtpServer>(serverArguments);
            if (!server->running())
                QSKIP(qPrintable(QStringLiteral("the SMTP server did not start: ") + server->why()));
            port = server->port();
        }
        // A port of zero would mean the server never reported one.
        QVERIFY(port > 0);
        SendFolder folder;
        QFile file(folder.passwordFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The shared password file is overwritten with the row's password, without a trailing
        // newline.
        file.write(password.toUtf8());
        file.close();
        QTemporaryDir temp;
        const CliResult result = runWithTemp(
            {"send", "--data", folder.path(), "--category", "Attack", "--play", "One", "--format", "qvb", "--to", to,
             "--smtp", QStringLiteral("127.0.0.1:%1").arg(port), "--user", "coach", "--password-file",
             folder.passwordFile(), "--timeout", "3"},
            temp.path());
        // Exit code 2 marks a failed send, as opposed to 1 for wrong usage.
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains(reason), qPrintable(result.err));
        // The no-recipient error comes without the "unable to send" prefix, so only the other rows
        // check it.
        if (reason != u"No e-mail address")
            QVERIFY2(result.err.startsWith("quorvane-cli: The program is unable to send this e-mail."),
                     qPrintable(result.err));
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // Even when only one recipient is refused, nothing may be delivered, not even to the
        // accepted one.
        if (server && !server->folder().isEmpty())
            QCOMPARE(server->count(), 0);
    }

    // The password goes only over an encrypted connection when the server
    // offers one: here it insists on STARTTLS before the login.
    void startTls()
    {
        QTemporaryDir keys;
        QString certificate, key, error;
        if (!makeCertificate(keys.path(), certificate, key, error))
            QSKIP(qPrintable(QStringLiteral("openssl could not make a certificate: ") + error));
        // Given a certificate and key, the server insists on STARTTLS before the login.
        TestSmtpServer server({"--user", "coach", "--password", "secret", "--cert", certificate, "--key", key});
        if (!server.running())
            QSKIP(qPrintable(QStringLiteral("the SMTP server did not start: ") + server.why()));
        SendFolder folder;
        QTemporaryDir temp;
        const CliResult result = runWithTemp(
            {"send", "--data", folder.path(), "--category", "Attack", "--play", "One", "--format", "qvb", "--to",
             "ann@club.example", "--smtp", QStringLiteral("127.0.0.1:%1").arg(server.port()), "--user", "coach",
             "--password-file", folder.passwordFile(), "--ca-file", certificate},
            temp.path());
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(server.count(), 1);
        // The server records that the session was encrypted when the login and the message
        // arrived.
        QCOMPARE(server.envelope(1)[u"tls"].toBool(), true);
        QCOMPARE(server.envelope(1)[u"login"].toString(), QStringLiteral("coach"));
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The data folder "x" need not exist, because these arguments are rejected before any file
        // is read.
        QTest::newRow("no smtp") << QStringList{"send", "--data", "x", "--category", "C", "--play", "P", "--format",
                                                "qvb", "--to", "a@b.c"};
        QTest::newRow("unknown format") << QStringList{"send", "--data", "x", "--category", "C", "--play", "P",
                                                       "--format", "swf", "--to", "a@b.c", "--smtp", "h"};
        QTest::newRow("user without password") << QStringList{"send", "--data", "x", "--category", "C", "--play", "P",
                                                              "--format", "qvb", "--to", "a@b.c", "--smtp", "h",
                                                              "--user", "u"};
    }
    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        const CliResult result = runCli(arguments);
        // Usage errors exit with 1 and print the send command's usage line first.
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.startsWith("usage: quorvane-cli send"));
    }

    void portOutOfRange()
    {
        SendFolder folder;
        // 65536 is one past the highest TCP port.
        const CliResult result = runCli({"send", "--data", folder.path(), "--category", "Attack", "--play", "One",
                                         "--format", "qvb", "--to", "a@b.example", "--smtp", "127.0.0.1:65536"});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, QStringLiteral("quorvane-cli: the port must be a number from 1 to 65535\n"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSendCommand)
#include "tst_sendcommand.moc"
