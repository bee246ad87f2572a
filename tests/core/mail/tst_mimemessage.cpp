/*
 * Builds sample MailMessage values, composes each into raw mail with Mime::compose and has a
 * Python reader parse it into JSON, which is then compared with what was sent. message() picks the
 * sample by name, and readBack_data pairs each name with the MIME shape, subject, sender name and
 * recipient counts the reader must report. readBack checks the headers and addresses first. It
 * then walks the sent body's leaves depth-first with leaves() and compares them one by one with
 * the reader's leaves, so both lists must come in the same order. The whole test is skipped when
 * the interpreter is not executable.
 */
#include "mail/mimemessage.h"

#include "mailpeers.h"

#include <QJsonArray>
#include <QtTest>

// Every message is read back by Python's email package: what a real mail
// reader finds is what counts, not what the composer meant to write.
class TestMimeMessage : public QObject {
    Q_OBJECT

private:
    // 768 bytes. Because 7 and 256 share no factor, i*7 % 256 takes every byte value once in each
    // run of 256, so each value appears three times, zero, CR, LF and high bytes included. For
    // example, i = 37 gives 259 % 256 = 3.
    static QByteArray allBytes()
    {
        QByteArray bytes;
        for (int i = 0; i < 256 * 3; ++i)
            bytes += char(i * 7 % 256);
        return bytes;
    }

    // Starts from a plain base message and overrides only what the named case needs. An unknown
    // name returns the base with an empty body, so the names must match the readBack_data rows
    // exactly.
    static MailMessage message(const QString &which)
    {
        MailMessage m;
        m.from = {QStringLiteral("Coach Bob"), QStringLiteral("bob@club.example")};
        m.to = {{QString(), QStringLiteral("ann@club.example")}};
        m.subject = QStringLiteral("Juniors, Corner play");
        m.date = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);
        // Lines end in "\n" here. readBack turns the reader's CRLF back into LF before comparing
        // bytes.
        const QString text = QStringLiteral("See the play.\nBye");
        if (which == u"exchange file") {
            m.body = MimePart::multi("mixed", {MimePart::plainText(text),
                                               MimePart::file("application/octet-stream",
                                                              QStringLiteral("Corner play.qvb"), allBytes())});
        } else if (which == u"non-ASCII texts") {
            m.from.name = QStringLiteral("Jürgen Müller-Lüdenscheidt");
            // Mixes two-, three- and four-byte UTF-8 with 60 repeated letters, which makes the
            // subject too long for one header line once encoded.
            m.subject = QStringLiteral("Überzahl – sechs gegen fünf ✓ 🎯 ") + QString(60, u'ä')
                + QStringLiteral(" und noch ein paar Wörter am Ende");
            // The body lines hold a 200-character line, a line starting with a dot, trailing
            // spaces, 90 'ß' and a literal "=3D". Each must survive quoted-printable unchanged.
            m.body = MimePart::multi(
                "mixed", {MimePart::plainText(QStringLiteral("Grüße aus dem Becken 🏊\n") + QString(200, u'x')
                                              + QStringLiteral("\n.a line starting with a dot\ntrailing space   \n")
                                              + QString(90, u'ß') + QStringLiteral("\n=3D stays =3D")),
                          MimePart::file("application/octet-stream", QStringLiteral("Übung 1.qvb"), allBytes())});
        } else if (which == u"header injection") {
            // CR LF inside the name and the subject. readBack_data expects them read back with
            // only the CR LF removed, and readBack checks that no Bcc header appears.
            m.from.name = QStringLiteral("Evil\r\nBcc: spy@else.example");
            m.subject = QStringLiteral("Hello\r\nBcc: victim@else.example");
            m.body = MimePart::multi("mixed", {MimePart::plainText(text)});
        } else if (which == u"quoted display name") {
            // A comma, double quotes and a backslash are all special in a display name, so the
            // name must be quoted and escaped to read back exactly as written.
            m.from.name = QStringLiteral("Smith, \"Coach\" \\ Bob");
            m.body = MimePart::multi("mixed", {MimePart::plainText(text)});
        } else if (which == u"HTML with pictures") {
            // Plain text as the alternative to a related part. The related part holds the HTML and
            // two inline pictures whose content IDs match its cid: references.
            m.body = MimePart::multi(
                "alternative",
                {MimePart::plainText(text),
                 MimePart::multi("related",
                                 {MimePart::html(QStringLiteral("<html><body><img src=\"cid:corner1.png\">"
                                                                "<img src=\"cid:corner2.jpg\"></body></html>")),
                                  MimePart::file("image/png", QStringLiteral("corner1.png"), allBytes(), true,
                                                 "corner1.png"),
                                  MimePart::file("image/jpeg", QStringLiteral("corner2.jpg"), allBytes().left(99),
                                                 true, "corner2.jpg")})});
        } else if (which == u"HTML and attachment") {
            // Reuses the "HTML with pictures" body by a recursive call and puts that whole
            // alternative tree under a mixed part, beside a PDF.
            MimePart html = message(QStringLiteral("HTML with pictures")).body;
            m.body = MimePart::multi("mixed", {html, MimePart::file("application/pdf", QStringLiteral("corner.pdf"),
                                                                    QByteArray("%PDF-1.4\n\xe2\xe3")) });
        } else if (which == u"many recipients") {
            // Six To and two Cc addresses; readBack compares them in order.
            m.to.clear();
            for (int i = 0; i < 6; ++i)
                m.to.append({QString(), QStringLiteral("assistant%1@club.example").arg(i)});
            m.cc = {{QString(), QStringLiteral("head@club.example")}, {QString(), QStringLiteral("x.y@b-c.example")}};
            m.body = MimePart::multi("mixed", {MimePart::plainText(text)});
        }
        return m;
    }

    // Collects the non-multipart parts depth-first, left to right. For example, "HTML and
    // attachment" gives text/plain, text/html, image/png, image/jpeg, application/pdf. The
    // pointers point into part, which must outlive out.
    static void leaves(const MimePart &part, QList<const MimePart *> &out)
    {
        if (part.multipart()) {
            for (const MimePart &child : part.parts)
                leaves(child, out);
        } else {
            out.append(&part);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFileInfo(debianPython()).isExecutable())
            QSKIP("Debian's /usr/bin/python3 is not installed: the mail cannot be read back");
    }

    void readBack_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("fromName");
        QTest::addColumn<int>("toCount");
        QTest::addColumn<int>("ccCount");

        // A shape string is the MIME tree as the reader reports it: each type, with its children
        // in parentheses.
        QTest::newRow("exchange file") << "exchange file" << "multipart/mixed(text/plain,application/octet-stream)"
                                       << "Juniors, Corner play" << "Coach Bob" << 1 << 0;
        QTest::newRow("non-ASCII texts")
            << "non-ASCII texts" << "multipart/mixed(text/plain,application/octet-stream)"
            << QStringLiteral("Überzahl – sechs gegen fünf ✓ 🎯 ") + QString(60, u'ä')
                   + QStringLiteral(" und noch ein paar Wörter am Ende")
            << "Jürgen Müller-Lüdenscheidt" << 1 << 0;
        // The injected text is expected back whole, with only the line break gone, and it stays
        // inside its own header.
        QTest::newRow("header injection") << "header injection" << "multipart/mixed(text/plain)"
                                          << "HelloBcc: victim@else.example" << "EvilBcc: spy@else.example" << 1 << 0;
        QTest::newRow("quoted display name") << "quoted display name" << "multipart/mixed(text/plain)"
                                             << "Juniors, Corner play" << "Smith, \"Coach\" \\ Bob" << 1 << 0;
        QTest::newRow("HTML with pictures")
            << "HTML with pictures" << "multipart/alternative(text/plain,multipart/related(text/html,image/png,image/jpeg))"
            << "Juniors, Corner play" << "Coach Bob" << 1 << 0;
        QTest::newRow("HTML and attachment")
            << "HTML and attachment"
            << "multipart/mixed(multipart/alternative(text/plain,multipart/related(text/html,image/png,image/jpeg)),"
               "application/pdf)"
            << "Juniors, Corner play" << "Coach Bob" << 1 << 0;
        QTest::newRow("many recipients") << "many recipients" << "multipart/mixed(text/plain)"
                                         << "Juniors, Corner play" << "Coach Bob" << 6 << 2;
    }

    void readBack()
    {
        QFETCH(QString, which);
        QFETCH(QString, shape);
        QFETCH(QString, subject);
        QFETCH(QString, fromName);
        QFETCH(int, toCount);
        QFETCH(int, ccCount);

        const MailMessage sent = message(which);
        QString error;
        // An empty object means the reader failed, and error then tells why.
        const QJsonObject read = readMailWithPython(Mime::compose(sent), error);
        QVERIFY2(!read.isEmpty(), qPrintable(error));

        // The reader's defect list and bad-line count must both be empty, so a malformed structure
        // or an overlong line fails the test even when parsing succeeds.
        QCOMPARE(read[u"defects"].toArray().size(), 0);
        QCOMPARE(read[u"bad_lines"].toInt(), 0);
        QCOMPARE(read[u"shape"].toString(), shape);
        QCOMPARE(read[u"subject"].toString(), subject);
        // Only the headers we wrote: nothing smuggled in through a text.
        const QJsonObject headers = read[u"headers"].toObject();
        QVERIFY(!headers.contains(u"bcc"));
        // The reader lists each header's values, and MIME-Version is taken as the first one.
        QCOMPARE(headers[u"mime-version"].toArray().first().toString(), QStringLiteral("1.0"));

        const QJsonArray from = read[u"from"].toArray();
        QCOMPARE(from.size(), 1);
        // Each address comes back as a pair [name, address].
        QCOMPARE(from[0].toArray()[0].toString(), fromName);
        QCOMPARE(from[0].toArray()[1].toString(), sent.from.address);
        const QJsonArray to = read[u"to"].toArray();
        const QJsonArray cc = read[u"cc"].toArray();
        QCOMPARE(to.size(), toCount);
        QCOMPARE(cc.size(), ccCount);
        // To and Cc are compared by address only, in order; their display names are empty.
        for (int i = 0; i < toCount; ++i)
            QCOMPARE(to[i].toArray()[1].toString(), sent.to.at(i).address);
        for (int i = 0; i < ccCount; ++i)
            QCOMPARE(cc[i].toArray()[1].toString(), sent.cc.at(i).address);

        QList<const MimePart *> parts;
        leaves(sent.body, parts);
        const QJsonArray readLeaves = read[u"leaves"].toArray();
        // The leaf counts are compared first, so index i names the same part on both sides.
        QCOMPARE(readLeaves.size(), parts.size());
        for (int i = 0; i < parts.size(); ++i) {
            const MimePart &part = *parts.at(i);
            const QJsonObject leaf = readLeaves[i].toObject();
            // The reader hands each decoded body over as base64, so binary bytes survive the JSON.
            QByteArray body = QByteArray::fromBase64(leaf[u"body64"].toString().toLatin1());
            if (part.text()) {
                QCOMPARE(leaf[u"charset"].toString(), QStringLiteral("utf-8"));
                QCOMPARE(leaf[u"cte"].toString(), QStringLiteral("quoted-printable"));
                // Text bodies come back with CRLF line ends and possibly a final newline the sent
                // text lacked. Both are undone before the byte comparison.
                body.replace("\r\n", "\n");
                if (body.endsWith('\n') && !part.body.endsWith('\n'))
                    body.chop(1);
            } else {
                // Files and pictures must match in file name, in inline or attachment disposition
                // and in content ID. A part with an empty contentId must read back an empty cid.
                QCOMPARE(leaf[u"filename"].toString(), part.fileName);
                QCOMPARE(leaf[u"disposition"].toString(),
                         part.inlinePart ? QStringLiteral("inline") : QStringLiteral("attachment"));
                QCOMPARE(leaf[u"cid"].toString().toLatin1(), part.contentId);
            }
            QCOMPARE(body, part.body);
        }
        QCOMPARE(read[u"unresolved"].toArray().size(), 0);
    }
};

// No GUI objects are needed, so the guiless main is enough.
QTEST_GUILESS_MAIN(TestMimeMessage)
#include "tst_mimemessage.moc"
