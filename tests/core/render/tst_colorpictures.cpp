// The pictures the colour dialogs share: the swatch grid with its picking
// rule, and the small court preview.
#include "render/courtpreview.h"
#include "render/renderer.h"
#include "render/swatchgrid.h"

#include <QTest>

namespace {

constexpr int Face = rgb(240, 240, 240);
constexpr int Navy = rgb(0, 0, 112);
constexpr int Water = rgb(24, 173, 247);
constexpr int Sand = rgb(248, 248, 210);

} // namespace

class TestColorPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pickingTakesTheSwatchUnderThePointer_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("picked"); // -1: nothing

        QTest::newRow("first swatch, its corner") << QPoint(2, 2) << rgb(10, 20, 30);
        QTest::newRow("first swatch, last pixel") << QPoint(21, 21) << rgb(10, 20, 30);
        QTest::newRow("second column") << QPoint(27 + 10, 10) << rgb(40, 50, 60);
        QTest::newRow("second row: past the list, black") << QPoint(10, 27 + 10) << int(Black);
        QTest::newRow("last swatch") << QPoint(5 * 27 + 12, 5 * 27 + 12) << int(Black);
        QTest::newRow("shadow edge") << QPoint(1, 10) << -1;
        QTest::newRow("light edge") << QPoint(22, 10) << -1;
        QTest::newRow("gap between cells") << QPoint(25, 10) << -1;
        QTest::newRow("outside") << QPoint(10, 200) << -1;
        QTest::newRow("negative") << QPoint(-5, 10) << -1;
    }

    void pickingTakesTheSwatchUnderThePointer()
    {
        QFETCH(QPoint, point);
        QFETCH(int, picked);
        const QStringList colors{QString::number(rgb(10, 20, 30)), QString::number(rgb(40, 50, 60))};
        const QImage grid = SwatchGrid::picture(colors, Face);
        QCOMPARE(grid.size(), QSize(160, 160));
        const std::optional<int> color = SwatchGrid::pick(grid, point);
        QCOMPARE(color.value_or(-1), picked);
    }

    void cellsAreRaised()
    {
        const QImage grid = SwatchGrid::picture({}, Face);
        const auto at = [&](int x, int y) { return fromQRgb(grid.pixel(x, y)); };
        QCOMPARE(at(28 + 27, 27 + 10), rgb(128, 128, 128)); // left edge
        QCOMPARE(at(27 + 10, 27 + 1), rgb(128, 128, 128));  // top edge
        QCOMPARE(at(27 + 23, 27 + 10), rgb(255, 251, 240)); // right edge
        QCOMPARE(at(27 + 10, 27 + 22), rgb(255, 251, 240)); // bottom edge
        QCOMPARE(at(26, 10), Face);
        QCOMPARE(at(159, 159), Face);
    }

    void customColorsAreTheFirstSixteen()
    {
        QStringList colors;
        for (int k = 0; k < 20; ++k)
            colors.append(QString::number(k * 1000));
        const QList<int> custom = SwatchGrid::customColors(colors);
        QCOMPARE(custom.size(), 16);
        QCOMPARE(custom.first(), 0);
        QCOMPARE(custom.last(), 15000);
        QCOMPARE(SwatchGrid::customColors({QStringLiteral("7")}), QList<int>{7});
    }

    void previewOfACourt()
    {
        Tables tables;
        DataModule data(tables);
        RenderContext context(data, {});
        QImage image(185, 231, QImage::Format_RGB32);
        const CourtColors colors{Navy, Water, White, Sand};
        draw_court_preview(image, colors, 0.64, context);
        const auto at = [&](int x, int y) { return fromQRgb(image.pixel(rnd(x * 0.64), rnd(y * 0.64))); };
        QCOMPARE(at(5, 5), Navy);             // the border all round
        QCOMPARE(at(100, 200), Water);        // the water
        QCOMPARE(at(100, 102), int(Red));     // the red line across
        QCOMPARE(at(100, 138), int(Yellow));  // the yellow line
        QCOMPARE(at(16, 200), Sand);          // the pool border strip
        QCOMPARE(fromQRgb(image.pixel(0, 0)), int(Black)); // the frame
    }

    void previewLinesOverAnArea()
    {
        QImage image(185, 231, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        draw_court_preview_lines(image, CourtColors{Navy, Water, White, Sand}, 0.64);
        const auto at = [&](int x, int y) { return fromQRgb(image.pixel(rnd(x * 0.64), rnd(y * 0.64))); };
        QCOMPARE(at(100, 200), fromQRgb(QColor(Qt::magenta).rgb())); // water not filled again
        QCOMPARE(at(100, 102), int(Red));
        QCOMPARE(at(16, 200), Sand);

        image.fill(Qt::magenta);
        draw_court_preview_lines(image, CourtColors{White, White, White, White}, 0.64);
        QCOMPARE(at(100, 102), int(Black)); // every stroke black when all are white
        QCOMPARE(at(16, 200), int(Black));
    }

    void allWhiteShowsTheBlackAndWhiteHalfPool()
    {
        Tables tables;
        DataModule data(tables);
        RenderContext context(data, {});
        QImage preview(185, 231, QImage::Format_RGB32);
        draw_court_preview(preview, CourtColors{White, White, White, White}, 0.64, context);
        QImage court(185, 231, QImage::Format_RGB32);
        Canvas canvas(court);
        canvas.setPen(Black);
        canvas.setBrush(White);
        canvas.rectangle(0, 0, 185, 231);
        draw_court(canvas, 0, 0, 0.64, context);
        QCOMPARE(preview, court);
    }
};

QTEST_GUILESS_MAIN(TestColorPictures)
#include "tst_colorpictures.moc"
