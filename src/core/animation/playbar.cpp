#include "animation/playbar.h"

#include "model/geometry.h"
#include "render/canvas.h"
#include "render/renderer.h"

namespace {

// Everything is drawn this many times larger than the result.
constexpr int Scale = 4;
constexpr int Width = PlayBarPictures::BarWidth * Scale;   // 1156
constexpr int Height = PlayBarPictures::BarHeight * Scale; // 120
constexpr int Square = Height;                             // one button's square
constexpr int Grey = rgb(128, 128, 128);

// The left edge of each button's square on the large picture, and the
// top-left corner of its picture on the bar.
constexpr int SquareLeft[PlayBarPictures::ButtonCount] = {16, 136, 256, 1020};
constexpr QPoint PictureCorner[PlayBarPictures::ButtonCount] = {{6, 2}, {36, 2}, {66, 2}, {257, 2}};
// How much darker each state is lit, on the 0-240 lightness scale.
constexpr int StateShade[PlayBarPictures::StateCount] = {0, 15, 30};

struct BarColor {
    Hls hls;
    // Marks on the shape picture where the paint picture shows through.
    // Black, unless the bar is black itself.
    int mask = Black;

    int withLightness(double lightness) const { return hlsToRgb({hls.hue, rnd(lightness), hls.saturation}); }
};

QImage whitePicture()
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// Paint shows through shape wherever shape has the mask colour.
void copyWhereMasked(QImage &shape, const QImage &paint, int mask)
{
    const QRgb marked = toQRgb(mask);
    for (int y = 0; y < Height; ++y) {
        auto *to = reinterpret_cast<QRgb *>(shape.scanLine(y));
        const auto *from = reinterpret_cast<const QRgb *>(paint.constScanLine(y));
        for (int x = 0; x < Width; ++x)
            if (to[x] == marked)
                to[x] = from[x];
    }
}

// The whole bar with corners rounded by a 20 x 20 ellipse: two crossing
// rectangles and the four corner ellipses.
void roundedBar(Canvas &canvas)
{
    constexpr int Corner = 20;
    canvas.rectangle(Corner / 2, 0, Width - Corner / 2, Height);
    canvas.rectangle(0, Corner / 2, Width, Height - Corner / 2);
    for (const int left : {0, Width - Corner})
        for (const int top : {0, Height - Corner})
            canvas.ellipse(left, top, left + Corner, top + Corner);
}

void disks(Canvas &canvas)
{
    for (const int left : SquareLeft)
        canvas.ellipse(left + 8, 8, left + Square - 8, Square - 8);
}

// White at the top to the colour's lightness at the bottom.
void rowGradient(Canvas &canvas, const BarColor &color)
{
    const int lightness = color.hls.luminosity;
    for (int y = 0; y <= Height; ++y) {
        canvas.setPen(color.withLightness(240 - rnd(y * (240.0 - lightness) / Height)));
        canvas.line(0, y, Width, y);
    }
}

// Each button's square lit from its top-left corner: lightness 240 - shade
// there, the colour's lightness - shade at the bottom-right corner.
void diagonalGradients(Canvas &canvas, const BarColor &color, int shade)
{
    const double step = (240.0 - color.hls.luminosity) / 240.0;
    for (const int x0 : SquareLeft) {
        double lightness = 240 - shade;
        const auto nextPen = [&] {
            lightness = std::max(0.0, lightness - step);
            canvas.setPen(color.withLightness(lightness));
        };
        for (int j = 0; j < Square; ++j) {
            nextPen();
            canvas.line(x0 + j, 0, x0, j);
        }
        for (int j = 0; j < Square; ++j) {
            nextPen();
            canvas.line(x0 + Square - 1, j, x0 + j, Square - 1);
        }
    }
}

// The disks' outlines and the black Play triangle, Pause bars, Stop square
// and Info letter.
void symbols(Canvas &canvas)
{
    canvas.setPen(Grey);
    canvas.setBrushClear();
    disks(canvas);
    canvas.setBrush(Black);
    canvas.polygon({{56, 38}, {102, 60}, {56, 82}});
    canvas.rectangle(174, 38, 192, 82);
    canvas.rectangle(200, 38, 218, 82);
    canvas.rectangle(294, 38, 338, 82);
    CanvasFont font;
    font.family = QStringLiteral("Arial");
    font.pointSize = 56;
    font.bold = true;
    font.italic = true;
    canvas.setFont(font);
    canvas.setTextColor(Black);
    const QString letter = QStringLiteral("i");
    const QSize size = canvas.textExtent(letter);
    canvas.textOut(rnd(1118 - (Square - size.width()) / 2.0), rnd((Square - size.height()) / 2.0), letter);
}

QImage shrunk(const QImage &large)
{
    QImage small = halve_image(large, Scale);
    if (small.size() != QSize(PlayBarPictures::BarWidth, PlayBarPictures::BarHeight))
        small = large.scaled(PlayBarPictures::BarWidth, PlayBarPictures::BarHeight, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    return small.convertToFormat(QImage::Format_RGB32);
}

} // namespace

PlayBarPictures paint_play_bar(int color)
{
    BarColor bar;
    bar.hls = rgbToHls(color);
    if (color == Black)
        bar.mask = rgb(0, 0, 255);

    QImage shapePicture = whitePicture();
    QImage paintPicture = whitePicture();
    Canvas shape(shapePicture);
    Canvas paint(paintPicture);

    shape.setPen(bar.mask);
    shape.setBrush(bar.mask);
    roundedBar(shape);
    rowGradient(paint, bar);
    copyWhereMasked(shapePicture, paintPicture, bar.mask);

    PlayBarPictures pictures;
    for (int state = 0; state < PlayBarPictures::StateCount; ++state) {
        shape.setPen(bar.mask);
        shape.setBrush(bar.mask);
        disks(shape);
        diagonalGradients(paint, bar, StateShade[state]);
        copyWhereMasked(shapePicture, paintPicture, bar.mask);
        symbols(shape);

        const QImage small = shrunk(shapePicture);
        if (state == PlayBarPictures::Up)
            pictures.bar = small;
        for (int button = 0; button < PlayBarPictures::ButtonCount; ++button)
            pictures.buttons[button][state] = small.copy(
                QRect(PictureCorner[button], QSize(PlayBarPictures::ButtonSize, PlayBarPictures::ButtonSize)));
    }
    return pictures;
}
