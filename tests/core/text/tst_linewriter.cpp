/*
 * Tests LineWriter, which writes lines of an optional key followed by a number or a text, each
 * ending in CR LF, with text encoded as Windows-1252. Each test writes through a LineWriter into a
 * QBuffer, calls finish(), and only then reads the bytes; finish() returns false when the device
 * did not take the output.
 */
#include "text/linewriter.h"

#include <QBuffer>
#include <QTest>

#include <climits>

// The lines of the program's text files: keyed lines of numbers and texts
// as the play records write them, in Windows-1252 with CR LF.
class TestLineWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Keys carry their own padding and " = ". The number follows in decimal, INT_MIN included, and
    // an empty key gives a line with the bare value.
    void keyedNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("zero") << "x1       = " << 0 << QByteArray("x1       = 0\r\n");
        QTest::newRow("negative") << "color2   = " << -1 << QByteArray("color2   = -1\r\n");
        QTest::newRow("largest") << "tagnr    = " << INT_MAX << QByteArray("tagnr    = 2147483647\r\n");
        QTest::newRow("lowest") << "level    = " << INT_MIN << QByteArray("level    = -2147483648\r\n");
        QTest::newRow("bare value") << "" << 4000 << QByteArray("4000\r\n");
    }

    void keyedNumbers()
    {
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(QByteArray, bytes);
        // QLatin1StringView does not own its bytes, so latin must stay alive for the whole write
        // call.
        const QByteArray latin = key.toLatin1();
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        LineWriter lines(device);
        lines.write(QLatin1StringView(latin), value);
        QVERIFY(lines.finish());
        QCOMPARE(device.data(), bytes);
    }

    void keyedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << "Subcat1  = " << "Caf\u00e9 \u20ac" << QByteArray("Subcat1  = Caf\xe9 \x80\r\n");
        // Each character outside Windows-1252 becomes one ?, so the surrogate pair of U+1F3CA
        // gives a single ?.
        QTest::newRow("outside the code page") << "Playname = " << "\u03a9 \U0001F3CA" << QByteArray("Playname = ? ?\r\n");
        QTest::newRow("empty value") << "Intro    = " << "" << QByteArray("Intro    = \r\n");
        QTest::newRow("no key") << "" << "Sequence 1" << QByteArray("Sequence 1\r\n");
    }

    void keyedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        const QByteArray latin = key.toLatin1();
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        LineWriter lines(device);
        lines.write(QLatin1StringView(latin), value);
        QVERIFY(lines.finish());
        QCOMPARE(device.data(), bytes);
    }

    // Output larger than one piece arrives whole and in order.
    void manyLines()
    {
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        LineWriter lines(device);
        QByteArray expected;
        // The single-argument write puts the text alone on its line; 50,000 pairs give output far
        // larger than a single write.
        for (int i = 0; i < 50000; ++i) {
            lines.write(QLatin1StringView("n = "), i);
            lines.write(QStringLiteral("line %1 \u00e9").arg(i));
            expected += "n = " + QByteArray::number(i) + "\r\nline " + QByteArray::number(i) + " \xe9\r\n";
        }
        QVERIFY(lines.finish());
        // Sizes are compared first, so a mismatch reports two lengths instead of dumping two large
        // arrays.
        QCOMPARE(device.data().size(), expected.size());
        QVERIFY(device.data() == expected);
    }

    // A device that takes nothing makes finish report it.
    void failingDevice()
    {
        QBuffer device;
        // A buffer opened read-only refuses writes, so finish() must return false.
        device.open(QIODevice::ReadOnly);
        LineWriter lines(device);
        lines.write(QStringLiteral("a"));
        QVERIFY(!lines.finish());
    }
};

QTEST_GUILESS_MAIN(TestLineWriter)
#include "tst_linewriter.moc"
