/*
 * Data-driven Qt tests check the helpers that turn page titles into web file names, escape text
 * for HTML, percent-encode addresses, keep file names unique, and correct the numbers and keys
 * typed into the export windows. Each slot ending in _data declares named columns and adds rows.
 * QTest then runs the slot of the same name once per row, and that slot reads the row back with
 * QFETCH under the same column names. The uniqueness test instead drives one UniqueNames object
 * through a fixed series of calls, so each expected name depends on the calls before it.
 */
#include "publish/exportwindowmodel.h"
#include "publish/webnames.h"

#include <QTest>

// The names and texts of web pages, and the numbers the export windows
// take.
class TestWebNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void webName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces, capitals") << "Attack Plays" << "attack_plays";
        // Every character between the a and the b is removed, so nothing of them is left and no
        // underscore takes their place.
        QTest::newRow("every dropped character") << "a!#$%&()*,/:<>\\^|@b" << "ab";
        // The angle brackets and the ampersand are dropped, while the double quote, the dot and
        // the apostrophe pass through and the capitals become lower case.
        QTest::newRow("quotes and dots stay") << "A<b>&\"c.d'e" << "ab\"c.d'e";
        // Accented letters survive, and lower-casing applies to the capitals D and Z.
        QTest::newRow("accents are kept") << QStringLiteral("Défense Zoné") << QStringLiteral("défense_zoné");
    }
    void webName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(WebNames::webName(text), name);
        // The proposed file name is the web name followed by a dot and the extension given without
        // one.
        QCOMPARE(HtmlExporter::proposedFileName(text, QStringLiteral("html")), name + QStringLiteral(".html"));
    }

    void escapeHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << "A<b>&\"c" << "A&lt;b&gt;&amp;&quot;c";
        // Escaping does not recognise entities: the ampersand of an existing entity is escaped
        // again, so escaping twice changes the text twice.
        QTest::newRow("an entity stays text") << "&amp;" << "&amp;amp;";
        QTest::newRow("plain") << "Set 1" << "Set 1";
    }
    void escapeHtml()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(WebNames::escapeHtml(text), escaped);
    }

    void encodeAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("space and quote") << "attack plays/ab\"c_1.png" << "attack%20plays/ab%22c_1.png";
        QTest::newRow("hash and percent") << "a#b%c.html" << "a%23b%25c.html";
        // Non-ASCII characters are written as their UTF-8 bytes, so é becomes two percent escapes.
        QTest::newRow("accent as UTF-8") << QStringLiteral("é.png") << "%C3%A9.png";
    }
    void encodeAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, encoded);
        QCOMPARE(WebNames::encodeAddress(address), encoded);
    }

    // Names are given once, whatever their letter case.
    void uniqueNames()
    {
        UniqueNames names;
        // A reserved name blocks later takes of the same name whatever its case, so the index page
        // below cannot be index.html.
        names.reserve(QStringLiteral("Index.html"));
        QCOMPARE(names.take(QStringLiteral("index"), QStringLiteral(".html")), QStringLiteral("index-2.html"));
        QCOMPARE(names.take(QStringLiteral("set_1"), QStringLiteral(".png")), QStringLiteral("set_1.png"));
        // The returned name keeps the caller's capitals, but it collides with set_1.png regardless
        // of case and gets the -2 suffix.
        QCOMPARE(names.take(QStringLiteral("SET_1"), QStringLiteral(".png")), QStringLiteral("SET_1-2.png"));
        // The requested set_1-2 clashes with the SET_1-2.png given above, so a second -2 is
        // appended rather than the first being counted up to -3.
        QCOMPARE(names.take(QStringLiteral("set_1-2"), QStringLiteral(".png")), QStringLiteral("set_1-2-2.png"));
    }

    void fixedWidth_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fixed");
        // Widths are clamped into the range 350 to 2000, and text that is not a whole number,
        // including empty text, falls back to 776.
        QTest::newRow("too narrow") << "100" << "350";
        QTest::newRow("too wide") << "2500" << "2000";
        QTest::newRow("not whole") << "7.5" << "776";
        QTest::newRow("empty") << "" << "776";
        QTest::newRow("bounds") << "350" << "350";
        QTest::newRow("in range") << "1024" << "1024";
    }
    void fixedWidth()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fixed);
        QCOMPARE(ExportWindowModel::fixedWidth(typed), fixed);
    }

    void fixedTimes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fixed");
        // Times are clamped into the range 1 to 32767, and text that is not a number gives 1.
        QTest::newRow("zero") << "0" << "1";
        QTest::newRow("text") << "x" << "1";
        QTest::newRow("above") << "40000" << "32767";
        // Eleven digits overflow a 32-bit int and still come out as the upper bound.
        QTest::newRow("far above") << "99999999999" << "32767";
        QTest::newRow("three") << "3" << "3";
    }
    void fixedTimes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fixed);
        QCOMPARE(ExportWindowModel::fixedTimes(typed), fixed);
    }

    void widthKeys_data()
    {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("accepted");
        // The width field takes digits, the dot, backspace and control characters such as Ctrl-C
        // (code 3), but rejects Enter, letters and the minus sign.
        QTest::newRow("digit") << QChar(u'7') << true;
        QTest::newRow("dot") << QChar(u'.') << true;
        QTest::newRow("backspace") << QChar(u'\b') << true;
        QTest::newRow("ctrl-c") << QChar(3) << true;
        QTest::newRow("enter") << QChar(u'\r') << false;
        QTest::newRow("letter") << QChar(u'a') << false;
        QTest::newRow("minus") << QChar(u'-') << false;
    }
    void widthKeys()
    {
        QFETCH(QChar, key);
        QFETCH(bool, accepted);
        QCOMPARE(ExportWindowModel::widthKeyAccepted(key), accepted);
    }
};

QTEST_MAIN(TestWebNames)
#include "tst_webnames.moc"
