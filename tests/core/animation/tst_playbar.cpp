#include "animation/playbar.h"
#include "model/color.h"

#include <QTest>

namespace {

using Pictures = PlayBarPictures;

int lightness(const QImage &image, int x, int y)
{
    return rgbToHls(fromQRgb(image.pixel(x, y))).luminosity;
}

bool dark(QRgb pixel)
{
    return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += dark(image.pixel(x, y));
    return count;
}

void colorsData()
{
    QTest::addColumn<int>("color");
    QTest::newRow("default blue") << rgb(24, 173, 247);
    QTest::newRow("black") << Black;
    QTest::newRow("white") << White;
    QTest::newRow("dark red") << rgb(120, 0, 0);
    QTest::newRow("pure blue") << rgb(0, 0, 255);
}

// The column of the bar between the Stop and Info buttons.
constexpr int OpenColumn = 150;

} // namespace

// The play bar's pictures: what the movie's buttons and the export
// window's preview show.
class TestPlayBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizes_data() { colorsData(); }
    void sizes()
    {
        QFETCH(int, color);
        const Pictures pictures = paint_play_bar(color);
        QCOMPARE(pictures.bar.size(), QSize(289, 30));
        QCOMPARE(pictures.bar.format(), QImage::Format_RGB32);
        for (const auto &states : pictures.buttons)
            for (const QImage &picture : states) {
                QCOMPARE(picture.size(), QSize(26, 26));
                QCOMPARE(picture.format(), QImage::Format_RGB32);
            }
    }

    // White at the top to the colour's lightness at the bottom, also for a
    // black bar, which must not be mistaken for its own mask.
    void gradient_data() { colorsData(); }
    void gradient()
    {
        QFETCH(int, color);
        const QImage bar = paint_play_bar(color).bar;
        const int wanted = rgbToHls(color).luminosity;
        QVERIFY2(lightness(bar, OpenColumn, 0) >= 234, qPrintable(QString::number(lightness(bar, OpenColumn, 0))));
        QVERIFY2(qAbs(lightness(bar, OpenColumn, 15) - (240 + wanted) / 2) <= 8,
                 qPrintable(QString::number(lightness(bar, OpenColumn, 15))));
        QVERIFY2(qAbs(lightness(bar, OpenColumn, 29) - wanted) <= 8,
                 qPrintable(QString::number(lightness(bar, OpenColumn, 29))));
        for (int y = 1; y < 30; ++y)
            QVERIFY(lightness(bar, OpenColumn, y) <= lightness(bar, OpenColumn, y - 1));
        // A black bar is grey all over: no trace of the blue mask.
        if (color == Black)
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 289; ++x)
                    QVERIFY(qAbs(qBlue(bar.pixel(x, y)) - qRed(bar.pixel(x, y))) <= 8);
    }

    // Pointed at, a button is a shade darker; pressed, darker again.
    void statesDarken_data() { colorsData(); }
    void statesDarken()
    {
        QFETCH(int, color);
        const Pictures pictures = paint_play_bar(color);
        for (int button = 0; button < Pictures::ButtonCount; ++button) {
            // Inside the disk, away from the symbol.
            const int up = lightness(pictures.buttons[button][Pictures::Up], 6, 6);
            const int over = lightness(pictures.buttons[button][Pictures::Over], 6, 6);
            const int down = lightness(pictures.buttons[button][Pictures::Down], 6, 6);
            QVERIFY2(up - over >= 8 && over - down >= 8,
                     qPrintable(QStringLiteral("button %1: %2 %3 %4").arg(button).arg(up).arg(over).arg(down)));
        }
    }

    // The up pictures are the buttons as the bar shows them.
    void upPicturesAreOnTheBar()
    {
        const Pictures pictures = paint_play_bar(rgb(24, 173, 247));
        const QPoint corners[] = {{6, 2}, {36, 2}, {66, 2}, {257, 2}};
        for (int button = 0; button < Pictures::ButtonCount; ++button)
            QCOMPARE(pictures.buttons[button][Pictures::Up], pictures.bar.copy(QRect(corners[button], QSize(26, 26))));
    }

    // Dark symbols on light disks: the Play triangle, the two Pause bars
    // with a gap, the Stop square and the Info letter.
    void symbols_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QPoint>("outside");
        QTest::newRow("play") << int(Pictures::Play) << QPoint(11, 13) << QPoint(20, 8);
        QTest::newRow("pause, left bar") << int(Pictures::Pause) << QPoint(9, 13) << QPoint(13, 13);
        QTest::newRow("pause, right bar") << int(Pictures::Pause) << QPoint(16, 13) << QPoint(20, 13);
        QTest::newRow("stop") << int(Pictures::Stop) << QPoint(13, 13) << QPoint(20, 20);
    }
    void symbols()
    {
        QFETCH(int, button);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        const Pictures pictures = paint_play_bar(rgb(24, 173, 247));
        for (const QImage &picture : pictures.buttons[button]) {
            QVERIFY(dark(picture.pixel(inside)));
            QVERIFY(!dark(picture.pixel(outside)));
        }
    }

    void infoLetter()
    {
        const Pictures pictures = paint_play_bar(rgb(24, 173, 247));
        for (const QImage &picture : pictures.buttons[Pictures::Info]) {
            // A stem of some height in the middle, nothing at the sides.
            QVERIFY(darkPixels(picture, QRect(8, 5, 10, 16)) >= 8);
            QCOMPARE(darkPixels(picture, QRect(2, 5, 5, 16)), 0);
            QCOMPARE(darkPixels(picture, QRect(19, 5, 5, 16)), 0);
        }
    }

    // The corners outside the rounded rectangle stay white: a corner pixel
    // of the bar is mostly white where the bar's row beside it is not.
    void roundCorners_data() { colorsData(); }
    void roundCorners()
    {
        QFETCH(int, color);
        const QImage bar = paint_play_bar(color).bar;
        for (const QPoint corner : {QPoint(0, 0), QPoint(288, 0), QPoint(0, 29), QPoint(288, 29)}) {
            const int row = lightness(bar, OpenColumn, corner.y());
            QVERIFY2(lightness(bar, corner.x(), corner.y()) >= row + (240 - row) * 3 / 4,
                     qPrintable(QStringLiteral("%1 beside %2").arg(lightness(bar, corner.x(), corner.y())).arg(row)));
        }
        // A few pixels in, the row has the bar's colour.
        QCOMPARE(bar.pixel(3, 29), bar.pixel(OpenColumn, 29));
    }
};

QTEST_MAIN(TestPlayBar)
#include "tst_playbar.moc"
