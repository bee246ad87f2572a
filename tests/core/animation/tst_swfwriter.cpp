#include "swfpeer.h"

#include "animation/swfwriter.h"

#include <QTest>

#include <cmath>

namespace {

QJsonArray array(std::initializer_list<int> values)
{
    QJsonArray result;
    for (int value : values)
        result.append(value);
    return result;
}

QImage filled(QSize size, QRgb color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// Twice the area an outline encloses; positive when it runs clockwise on
// the screen (y downwards), which puts fill style 1 inside.
qint64 clockwiseArea(const QJsonArray &points)
{
    qint64 twice = 0;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QJsonArray a = points[i].toArray(), b = points[i + 1].toArray();
        twice += qint64(a[0].toInt()) * b[1].toInt() - qint64(b[0].toInt()) * a[1].toInt();
    }
    return twice;
}

} // namespace

class TestSwfWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void header_data();
    void header();
    void bitmapPixels_data();
    void bitmapPixels();
    void rectangle();
    void disk();
    void buttonActions();
    void shortAndLongTagHeaders();
    void displayList();
    void protect();
};

void TestSwfWriter::header_data()
{
    QTest::addColumn<QSize>("stage");
    QTest::addColumn<double>("framesPerSecond");
    QTest::addColumn<double>("rate"); // as the file can hold it
    QTest::addColumn<int>("frames");

    QTest::newRow("pictures at 10 a second") << QSize(289, 361) << 10.0 << 10.0 << 3;
    QTest::newRow("with the bar, a tenth") << QSize(289, 391) << 0.1 << 26 / 256.0 << 1;
    QTest::newRow("a third of 100") << QSize(289, 361) << 100 / 3.0 << 33 + 85 / 256.0 << 2;
    QTest::newRow("below the smallest step") << QSize(10, 10) << 0.001 << 1 / 256.0 << 1;
    QTest::newRow("no frames") << QSize(1, 1) << 12.0 << 12.0 << 0;
}

// The compressed header, the stage in twips, the rate in 8.8 fixed point
// and the frame count as a parser reads them.
void TestSwfWriter::header()
{
    QFETCH(QSize, stage);
    QFETCH(double, framesPerSecond);
    QFETCH(double, rate);
    QFETCH(int, frames);

    SwfWriter movie(stage, framesPerSecond);
    movie.setBackgroundColor(qRgb(1, 2, 250));
    for (int i = 0; i < frames; ++i)
        movie.showFrame();
    QCOMPARE(movie.frameCount(), frames);
    const QByteArray bytes = movie.finish();
    QCOMPARE(bytes.left(4), QByteArray("CWS\x06"));

    const SwfInfo info = readSwf(bytes);
    QVERIFY2(info.ok, qPrintable(info.error));
    QCOMPARE(info.header["signature"].toString(), QStringLiteral("CWS"));
    QCOMPARE(info.header["version"].toInt(), 6);
    // The parser itself checks that the length is that of the file
    // uncompressed; the file is shorter.
    QVERIFY(info.header["fileLength"].toInt() > 8);
    QCOMPARE(info.header["frameSize"].toArray(), array({0, stage.width() * 20, 0, stage.height() * 20}));
    QCOMPARE(info.header["frameRate"].toDouble(), rate);
    QCOMPARE(info.header["frameCount"].toInt(), frames);
    QCOMPARE(info.tags.size(), frames + 1);
    QCOMPARE(info.tags[0]["tag"].toString(), QStringLiteral("SetBackgroundColor"));
    QCOMPARE(info.tags[0]["color"].toArray(), array({1, 2, 250}));
    QCOMPARE(info.tagsNamed(QStringLiteral("ShowFrame")).size(), frames);
}

// A picture of at most 256 colours goes as a colour table with an index a
// pixel (rows padded to 4 bytes), a picture of more as a reserved zero byte
// and red, green, blue a pixel; either way the alpha is left out and the
// peer reads back every pixel.
void TestSwfWriter::bitmapPixels_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("expected");

    QImage few(3, 2, QImage::Format_ARGB32);
    const QRgb colors[] = {qRgba(255, 0, 0, 255), qRgba(0, 128, 0, 0x80), qRgba(0, 0, 255, 255),
                           qRgba(1, 2, 3, 255),   qRgba(250, 251, 252, 255), qRgba(9, 8, 7, 0)};
    for (int i = 0; i < 6; ++i)
        few.setPixel(i % 3, i / 3, colors[i]);
    QTest::newRow("six colours, padded rows") << few << 3
                                              << QByteArray("\0\xFF\0\0" "\0\0\x80\0" "\0\0\0\xFF"
                                                            "\0\x01\x02\x03" "\0\xFA\xFB\xFC" "\0\x09\x08\x07",
                                                            24);

    QImage one(5, 1, QImage::Format_RGB32);
    one.fill(qRgb(7, 7, 7));
    QTest::newRow("one colour") << one << 3 << xrgbBytes(one);

    // 256 colours still fit the table; one more does not.
    for (const int count : {256, 257}) {
        QImage many(count, 1, QImage::Format_RGB32);
        for (int x = 0; x < count; ++x)
            many.setPixel(x, 0, qRgb(x % 256, x / 256, 9));
        QTest::newRow(qPrintable(QStringLiteral("%1 colours").arg(count)))
            << many << (count <= 256 ? 3 : 5) << xrgbBytes(many);
    }
}

void TestSwfWriter::bitmapPixels()
{
    QFETCH(QImage, picture);
    QFETCH(int, format);
    QFETCH(QByteArray, expected);

    SwfWriter movie(picture.size(), 1);
    const quint16 first = movie.defineBitmap(filled(QSize(1, 1), qRgb(0, 0, 0)));
    const quint16 second = movie.defineBitmap(picture);
    QCOMPARE(first, 1);
    QCOMPARE(second, 2);
    const SwfInfo info = readSwf(movie.finish(), second);
    QVERIFY2(info.ok, qPrintable(info.error));
    const QList<QJsonObject> bitmaps = info.tagsNamed(QStringLiteral("DefineBitsLossless"));
    QCOMPARE(bitmaps.size(), 2);
    QCOMPARE(bitmaps[1]["id"].toInt(), 2);
    QCOMPARE(bitmaps[1]["format"].toInt(), format);
    QCOMPARE(bitmaps[1]["width"].toInt(), picture.width());
    QCOMPARE(bitmaps[1]["height"].toInt(), picture.height());
    QCOMPARE(info.pixels, expected);
}

// A rectangle from (0,0), its bitmap stretched over it by the fill matrix,
// four straight edges round it; placed in twips, also left of and above
// the origin.
void TestSwfWriter::rectangle()
{
    SwfWriter movie(QSize(40, 40), 10);
    const quint16 bitmap = movie.defineBitmap(filled(QSize(10, 5), qRgb(9, 9, 9)));
    const quint16 shape = movie.defineRectangle(bitmap, QSize(10, 5), QSize(20, 20));
    QVERIFY(movie.place(shape, 3, QPoint(7, -2)));
    const SwfInfo info = readSwf(movie.finish());
    QVERIFY2(info.ok, qPrintable(info.error));

    const QList<QJsonObject> shapes = info.tagsNamed(QStringLiteral("DefineShape"));
    QCOMPARE(shapes.size(), 1);
    const QJsonObject &rectangle = shapes[0];
    QCOMPARE(rectangle["id"].toInt(), int(shape));
    QCOMPARE(rectangle["bounds"].toArray(), array({0, 400, 0, 400}));
    QCOMPARE(rectangle["lineStyles"].toInt(), 0);
    const QJsonArray fills = rectangle["fills"].toArray();
    QCOMPARE(fills.size(), 1);
    QCOMPARE(fills[0]["type"].toInt(), 0x41);
    QCOMPARE(fills[0]["bitmap"].toInt(), int(bitmap));
    QCOMPARE(fills[0]["matrix"]["scale"].toArray(), QJsonArray({40.0, 80.0}));
    QCOMPARE(fills[0]["matrix"]["translate"].toArray(), array({0, 0}));
    const QJsonArray points = rectangle["points"].toArray();
    QCOMPARE(points, QJsonArray({array({0, 0}), array({400, 0}), array({400, 400}), array({0, 400}), array({0, 0})}));
    QCOMPARE(rectangle["edges"].toArray(), QJsonArray({"straight", "straight", "straight", "straight"}));
    QVERIFY(clockwiseArea(points) > 0);

    const QList<QJsonObject> placed = info.tagsNamed(QStringLiteral("PlaceObject2"));
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed[0]["depth"].toInt(), 3);
    QCOMPARE(placed[0]["character"].toInt(), int(shape));
    QCOMPARE(placed[0]["move"].toInt(), 0);
    QCOMPARE(placed[0]["matrix"]["translate"].toArray(), array({140, -40}));
    QVERIFY(!placed[0]["matrix"].toObject().contains("scale"));
}

// A disk of eight quadratic curves round (0,0), closed, clockwise, every
// anchor on the circle; its picture at its own size, centred.
void TestSwfWriter::disk()
{
    SwfWriter movie(QSize(40, 40), 10);
    const quint16 bitmap = movie.defineBitmap(filled(QSize(26, 26), qRgb(9, 9, 9)));
    movie.defineDisk(bitmap, QSize(26, 26), 13);
    const SwfInfo info = readSwf(movie.finish());
    QVERIFY2(info.ok, qPrintable(info.error));
    const QList<QJsonObject> shapes = info.tagsNamed(QStringLiteral("DefineShape"));
    QCOMPARE(shapes.size(), 1);
    const QJsonObject &disk = shapes[0];
    QCOMPARE(disk["bounds"].toArray(), array({-260, 260, -260, 260}));
    const QJsonObject fill = disk["fills"][0].toObject();
    QCOMPARE(fill["type"].toInt(), 0x41);
    QCOMPARE(fill["bitmap"].toInt(), int(bitmap));
    QCOMPARE(fill["matrix"]["scale"].toArray(), QJsonArray({20.0, 20.0}));
    QCOMPARE(fill["matrix"]["translate"].toArray(), array({-260, -260}));

    QCOMPARE(disk["edges"].toArray(),
             QJsonArray({"curved", "curved", "curved", "curved", "curved", "curved", "curved", "curved"}));
    const QJsonArray points = disk["points"].toArray();
    QCOMPARE(points.size(), 9);
    QCOMPARE(points.first().toArray(), array({260, 0}));
    QCOMPARE(points.last().toArray(), array({260, 0}));
    for (const QJsonValue &point : points) {
        const double distance = std::hypot(point[0].toInt(), point[1].toInt());
        QVERIFY2(std::abs(distance - 260) <= 1, qPrintable(QString::number(distance)));
    }
    QVERIFY(clockwiseArea(points) > 0);
}

// The records of a button with their states and depths, and the actions
// run when it is released: frame numbers count from 0, a URL and its
// target are UTF-8.
void TestSwfWriter::buttonActions()
{
    SwfWriter movie(QSize(40, 40), 10);
    quint16 disks[3];
    for (quint16 &disk : disks)
        disk = movie.defineDisk(movie.defineBitmap(filled(QSize(26, 26), qRgb(1, 1, 1))), QSize(26, 26), 13);
    SwfWriter::ButtonRecord up{disks[0]}, over{disks[1]}, down{disks[2]};
    up.up = up.hitArea = true;
    over.over = true;
    down.down = true;
    const QString url = QStringLiteral("https://example.org/f\u00fchren?a=1&b=2");
    const quint16 button = movie.defineButton(
        {up, over, down},
        {SwfAction::play(), SwfAction::stop(), SwfAction::gotoAndStop(7), SwfAction::getUrl(url, "_blank")});
    QVERIFY(movie.place(button, 2, QPoint(19, 376)));
    const SwfInfo info = readSwf(movie.finish());
    QVERIFY2(info.ok, qPrintable(info.error));

    const QList<QJsonObject> buttons = info.tagsNamed(QStringLiteral("DefineButton2"));
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons[0]["id"].toInt(), int(button));
    const QJsonArray records = buttons[0]["records"].toArray();
    QCOMPARE(records.size(), 3);
    const int states[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}}; // up, over, down, hit
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(records[i]["character"].toInt(), int(disks[i]));
        QCOMPARE(records[i]["depth"].toInt(), 1);
        QCOMPARE(records[i]["up"].toInt(), states[i][0]);
        QCOMPARE(records[i]["over"].toInt(), states[i][1]);
        QCOMPARE(records[i]["down"].toInt(), states[i][2]);
        QCOMPARE(records[i]["hit"].toInt(), states[i][3]);
        QCOMPARE(records[i]["matrix"]["translate"].toArray(), array({0, 0}));
    }
    const QJsonArray conditions = buttons[0]["conditions"].toArray();
    QCOMPARE(conditions.size(), 1);
    QCOMPARE(conditions[0]["overDownToOverUp"].toInt(), 1);
    QCOMPARE(conditions[0]["others"].toInt(), 0);
    const QJsonArray actions = conditions[0]["actions"].toArray();
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions[0]["action"].toString(), QStringLiteral("ActionPlay"));
    QCOMPARE(actions[1]["action"].toString(), QStringLiteral("ActionStop"));
    QCOMPARE(actions[2]["action"].toString(), QStringLiteral("ActionGotoFrame"));
    QCOMPARE(actions[2]["frame"].toInt(), 7);
    QCOMPARE(actions[3]["action"].toString(), QStringLiteral("ActionStop"));
    QCOMPARE(actions[4]["action"].toString(), QStringLiteral("ActionGetURL"));
    QCOMPARE(actions[4]["url"].toString(), url);
    QCOMPARE(actions[4]["target"].toString(), QStringLiteral("_blank"));

    const QJsonObject placed = info.tagsNamed(QStringLiteral("PlaceObject2")).value(0);
    QCOMPARE(placed["character"].toInt(), int(button));
    QCOMPARE(placed["matrix"]["translate"].toArray(), array({380, 7520}));
}

// Tags whose bodies grow byte by byte across 63 bytes: below, the length
// fits the short header; from 63 on it takes the long one.
void TestSwfWriter::shortAndLongTagHeaders()
{
    SwfWriter movie(QSize(40, 40), 10);
    const quint16 disk = movie.defineDisk(movie.defineBitmap(filled(QSize(2, 2), qRgb(1, 1, 1))), QSize(2, 2), 1);
    SwfWriter::ButtonRecord record{disk};
    record.up = record.hitArea = true;
    QStringList urls;
    for (int length = 20; length <= 60; ++length) {
        urls.append(QString(length, u'u'));
        movie.defineButton({record}, {SwfAction::getUrl(urls.last(), "_self")});
    }
    const SwfInfo info = readSwf(movie.finish());
    QVERIFY2(info.ok, qPrintable(info.error));
    const QList<QJsonObject> buttons = info.tagsNamed(QStringLiteral("DefineButton2"));
    QCOMPARE(buttons.size(), urls.size());
    for (int i = 0; i < urls.size(); ++i)
        QCOMPARE(buttons[i]["conditions"][0]["actions"][0]["url"].toString(), urls[i]);
}

// A depth holds one character: placing on a taken depth is refused and
// writes nothing; remove() frees it, and removing a free depth writes
// nothing either.
void TestSwfWriter::displayList()
{
    SwfWriter movie(QSize(40, 40), 10);
    const quint16 bitmap = movie.defineBitmap(filled(QSize(1, 1), qRgb(1, 1, 1)));
    const quint16 a = movie.defineRectangle(bitmap, QSize(1, 1), QSize(1, 1));
    const quint16 b = movie.defineRectangle(bitmap, QSize(1, 1), QSize(1, 1));
    QVERIFY(!movie.depthTaken(4));
    QVERIFY(movie.place(a, 4, QPoint(0, 0)));
    QVERIFY(movie.depthTaken(4));
    QVERIFY(!movie.place(b, 4, QPoint(0, 0)));
    movie.remove(9);
    movie.remove(4);
    QVERIFY(!movie.depthTaken(4));
    QVERIFY(movie.place(b, 4, QPoint(0, 0)));
    const SwfInfo info = readSwf(movie.finish());
    QVERIFY2(info.ok, qPrintable(info.error));

    QStringList list;
    for (const QJsonValue &tag : info.tags) {
        const QString name = tag["tag"].toString();
        if (name == u"PlaceObject2")
            list.append(QStringLiteral("place %1 at %2").arg(tag["character"].toInt()).arg(tag["depth"].toInt()));
        else if (name == u"RemoveObject2")
            list.append(QStringLiteral("remove %1").arg(tag["depth"].toInt()));
    }
    QCOMPARE(list, QStringList({QStringLiteral("place %1 at 4").arg(a), QStringLiteral("remove 4"),
                                QStringLiteral("place %1 at 4").arg(b)}));
}

// The password as an MD5 crypt that Python's crypt module makes again from
// the password and the stored salt; the same on every export.
void TestSwfWriter::protect()
{
    const auto protectedMovie = [] {
        SwfWriter movie(QSize(10, 10), 10);
        if (!movie.protect("pass word#7"))
            return QByteArray();
        return movie.finish();
    };
    const QByteArray bytes = protectedMovie();
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(protectedMovie(), bytes);
    const SwfInfo info = readSwf(bytes);
    QVERIFY2(info.ok, qPrintable(info.error));
    const QList<QJsonObject> protects = info.tagsNamed(QStringLiteral("Protect"));
    QCOMPARE(protects.size(), 1);
    const QString hash = protects[0]["password"].toString();
    QVERIFY2(hash.startsWith(u"$1$") && hash.count(u'$') == 3, qPrintable(hash));
    QCOMPARE(pythonCrypt(QStringLiteral("pass word#7"), hash), hash);
    QVERIFY(pythonCrypt(QStringLiteral("pass word#8"), hash) != hash);
}

QTEST_MAIN(TestSwfWriter)
#include "tst_swfwriter.moc"
