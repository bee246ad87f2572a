#include "animation/swfwriter.h"

#include <QHash>
#include <QRect>

#include <crypt.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int Twips = 20; // per pixel

enum TagCode {
    End = 0,
    ShowFrame = 1,
    DefineShape = 2,
    SetBackgroundColor = 9,
    DefineBitsLossless = 20,
    Protect = 24,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
    DefineButton2 = 34,
};

enum ActionCode {
    ActionEnd = 0x00,
    ActionPlay = 0x06,
    ActionStop = 0x07,
    ActionGotoFrame = 0x81,
    ActionGetUrl = 0x83,
};

// The bytes of a tag body. Numbers are little-endian; bit fields are packed
// from the most significant bit on and padded to a whole byte before the
// next byte-sized value, as every SWF record is.
class Record {
public:
    void u8(int value)
    {
        align();
        bytes.append(char(value & 0xFF));
    }
    void u16(int value)
    {
        u8(value);
        u8(value >> 8);
    }
    void u32(quint32 value)
    {
        u16(int(value & 0xFFFF));
        u16(int(value >> 16));
    }
    void append(const QByteArray &data)
    {
        align();
        bytes.append(data);
    }
    void string(const QByteArray &text)
    {
        append(text);
        u8(0);
    }
    void bits(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            pending = (pending << 1) | ((value >> i) & 1);
            if (++used == 8)
                flush();
        }
    }
    void signedBits(qint32 value, int count) { bits(quint32(value), count); }
    void align()
    {
        if (used > 0) {
            pending <<= 8 - used;
            flush();
        }
    }
    const QByteArray &data()
    {
        align();
        return bytes;
    }

private:
    void flush()
    {
        bytes.append(char(pending & 0xFF));
        pending = 0;
        used = 0;
    }

    QByteArray bytes;
    quint32 pending = 0;
    int used = 0;
};

// The width of a signed bit field that holds value (two's complement).
int signedWidth(qint32 value)
{
    int width = 1;
    while (value < -(qint64(1) << (width - 1)) || value >= (qint64(1) << (width - 1)))
        ++width;
    return width;
}

int signedWidth(std::initializer_list<qint32> values)
{
    int width = 1;
    for (qint32 value : values)
        width = std::max(width, signedWidth(value));
    return width;
}

// RECT: the field width, then Xmin, Xmax, Ymin, Ymax in twips.
void writeRect(Record &record, const QRect &twips)
{
    const qint32 xmin = twips.left(), xmax = twips.left() + twips.width();
    const qint32 ymin = twips.top(), ymax = twips.top() + twips.height();
    const int width = signedWidth({xmin, xmax, ymin, ymax});
    record.bits(quint32(width), 5);
    for (qint32 value : {xmin, xmax, ymin, ymax})
        record.signedBits(value, width);
    record.align();
}

// MATRIX without rotation: scale (16.16 fixed point, left out when 1) and
// translation in twips.
void writeMatrix(Record &record, double scaleX, double scaleY, QPoint translate)
{
    const bool scaled = scaleX != 1 || scaleY != 1;
    record.bits(scaled, 1);
    if (scaled) {
        const auto sx = qint32(std::lround(scaleX * 65536)), sy = qint32(std::lround(scaleY * 65536));
        const int width = signedWidth({sx, sy});
        record.bits(quint32(width), 5);
        record.signedBits(sx, width);
        record.signedBits(sy, width);
    }
    record.bits(0, 1); // no rotation
    const int width = signedWidth({translate.x(), translate.y()});
    record.bits(quint32(width), 5);
    record.signedBits(translate.x(), width);
    record.signedBits(translate.y(), width);
    record.align();
}

// The outline of a shape in twips, drawn with fill style 1 on the right of
// each edge: outlines run clockwise on the screen (y downwards).
class Outline {
public:
    explicit Outline(Record &record) : record(record) {}

    // The style change record that starts the outline: move to the start
    // and take fill style 1 (one fill style, so one bit for its index).
    void start(QPoint point)
    {
        record.bits(0, 1);                // a style change record
        record.bits(0b00101, 5);          // new styles, line, fill 1, fill 0, move to
        const int width = signedWidth({point.x(), point.y()});
        record.bits(quint32(width), 5);
        record.signedBits(point.x(), width);
        record.signedBits(point.y(), width);
        record.bits(1, 1); // fill style 1 is the first of the array
        at = point;
    }

    void lineTo(QPoint point)
    {
        const QPoint delta = point - at;
        record.bits(1, 1); // an edge
        record.bits(1, 1); // straight
        if (delta.x() != 0 && delta.y() != 0) {
            const int width = edgeWidth({delta.x(), delta.y()});
            record.bits(quint32(width - 2), 4);
            record.bits(1, 1); // a general line
            record.signedBits(delta.x(), width);
            record.signedBits(delta.y(), width);
        } else {
            const bool vertical = delta.x() == 0;
            const qint32 length = vertical ? delta.y() : delta.x();
            const int width = edgeWidth({length});
            record.bits(quint32(width - 2), 4);
            record.bits(0, 1);
            record.bits(vertical, 1);
            record.signedBits(length, width);
        }
        at = point;
    }

    // A quadratic curve through control to anchor.
    void curveTo(QPoint control, QPoint anchor)
    {
        const QPoint toControl = control - at, toAnchor = anchor - control;
        const int width = edgeWidth({toControl.x(), toControl.y(), toAnchor.x(), toAnchor.y()});
        record.bits(1, 1); // an edge
        record.bits(0, 1); // curved
        record.bits(quint32(width - 2), 4);
        for (qint32 value : {toControl.x(), toControl.y(), toAnchor.x(), toAnchor.y()})
            record.signedBits(value, width);
        at = anchor;
    }

    // The end shape record.
    void end()
    {
        record.bits(0, 6);
        record.align();
    }

private:
    // Edge fields are at least 2 bits wide: the record stores width - 2.
    static int edgeWidth(std::initializer_list<qint32> values) { return std::max(2, signedWidth(values)); }

    Record &record;
    QPoint at;
};

QByteArray compressed(const QByteArray &data)
{
    uLongf length = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    if (compress(reinterpret_cast<Bytef *>(out.data()), &length,
                 reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()))
        != Z_OK)
        qFatal("zlib cannot compress %lld bytes", qlonglong(data.size()));
    out.truncate(qsizetype(length));
    return out;
}

// The colours of an RGB32 picture as a table of at most 256 and the index
// of every pixel, rows padded to whole 32-bit words; false when the picture
// has more colours than that.
bool colorIndices(const QImage &pixels, QList<QRgb> &table, QByteArray &indices)
{
    const int stride = (pixels.width() + 3) & ~3;
    indices = QByteArray(qsizetype(stride) * pixels.height(), '\0');
    QHash<QRgb, uchar> known;
    QRgb last = 0;
    uchar lastIndex = 0;
    bool any = false;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        auto *out = reinterpret_cast<uchar *>(indices.data()) + qsizetype(stride) * y;
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb color = row[x];
            if (!any || color != last) {
                auto found = known.constFind(color);
                if (found == known.constEnd()) {
                    if (table.size() == 256)
                        return false;
                    found = known.insert(color, uchar(table.size()));
                    table.append(color);
                }
                last = color;
                lastIndex = *found;
                any = true;
            }
            out[x] = lastIndex;
        }
    }
    return true;
}

} // namespace

SwfWriter::SwfWriter(QSize stage, double framesPerSecond)
    : stage(stage), rate(quint16(std::clamp(std::lround(framesPerSecond * 256), 1L, 0xFFFFL)))
{
}

void SwfWriter::setBackgroundColor(QRgb color)
{
    Record body;
    body.u8(qRed(color));
    body.u8(qGreen(color));
    body.u8(qBlue(color));
    tag(SetBackgroundColor, body.data());
}

quint16 SwfWriter::defineBitmap(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const quint16 id = nextCharacter();
    Record body;
    body.u16(id);
    QList<QRgb> table;
    QByteArray indices;
    if (colorIndices(pixels, table, indices) && !table.isEmpty()) {
        // Format 3: the colour table (red, green, blue each), then one index
        // a pixel. A sketch has a few dozen colours, so its bitmap is a
        // quarter of the data to compress.
        QByteArray data;
        data.reserve(table.size() * 3 + indices.size());
        for (QRgb color : table) {
            data.append(char(qRed(color)));
            data.append(char(qGreen(color)));
            data.append(char(qBlue(color)));
        }
        data.append(indices);
        body.u8(3);
        body.u16(pixels.width());
        body.u16(pixels.height());
        body.u8(int(table.size()) - 1);
        body.append(compressed(data));
    } else {
        // Format 5: a reserved byte (0), red, green and blue for every pixel;
        // rows of whole 32-bit words need no padding.
        QByteArray raw(qsizetype(pixels.width()) * pixels.height() * 4, Qt::Uninitialized);
        auto *out = reinterpret_cast<uchar *>(raw.data());
        for (int y = 0; y < pixels.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x, out += 4) {
                out[0] = 0;
                out[1] = uchar(qRed(row[x]));
                out[2] = uchar(qGreen(row[x]));
                out[3] = uchar(qBlue(row[x]));
            }
        }
        body.u8(5);
        body.u16(pixels.width());
        body.u16(pixels.height());
        body.append(compressed(raw));
    }
    tag(DefineBitsLossless, body.data());
    return id;
}

quint16 SwfWriter::defineRectangle(quint16 bitmap, QSize bitmapSize, QSize size)
{
    const quint16 id = nextCharacter();
    const QRect bounds(0, 0, size.width() * Twips, size.height() * Twips);
    Record body;
    body.u16(id);
    writeRect(body, bounds);
    body.u8(1);    // one fill style:
    body.u8(0x41); // a clipped bitmap, scaled to the rectangle
    body.u16(bitmap);
    writeMatrix(body, double(bounds.width()) / bitmapSize.width(), double(bounds.height()) / bitmapSize.height(),
                QPoint(0, 0));
    body.u8(0);          // no line styles
    body.bits(1, 4);     // fill style index bits
    body.bits(0, 4);     // line style index bits
    Outline outline(body);
    outline.start(bounds.topLeft());
    outline.lineTo(QPoint(bounds.width(), 0));
    outline.lineTo(QPoint(bounds.width(), bounds.height()));
    outline.lineTo(QPoint(0, bounds.height()));
    outline.lineTo(QPoint(0, 0));
    outline.end();
    tag(DefineShape, body.data());
    return id;
}

quint16 SwfWriter::defineDisk(quint16 bitmap, QSize bitmapSize, int radius)
{
    const quint16 id = nextCharacter();
    const int r = radius * Twips;
    Record body;
    body.u16(id);
    writeRect(body, QRect(-r, -r, 2 * r, 2 * r));
    body.u8(1);
    body.u8(0x41);
    body.u16(bitmap);
    writeMatrix(body, Twips, Twips, QPoint(-bitmapSize.width() * Twips / 2, -bitmapSize.height() * Twips / 2));
    body.u8(0);
    body.bits(1, 4);
    body.bits(0, 4);
    // Eight quadratic curves of 45 degrees each; every control point lies
    // where the tangents of its two anchors meet.
    constexpr int Segments = 8;
    const double step = 2 * std::numbers::pi / Segments;
    const double controlRadius = r / std::cos(step / 2);
    const auto on = [](double distance, double angle) {
        return QPoint(int(std::lround(distance * std::cos(angle))), int(std::lround(distance * std::sin(angle))));
    };
    Outline outline(body);
    outline.start(on(r, 0));
    for (int k = 1; k <= Segments; ++k)
        outline.curveTo(on(controlRadius, (k - 0.5) * step), on(r, (k % Segments) * step));
    outline.end();
    tag(DefineShape, body.data());
    return id;
}

quint16 SwfWriter::defineButton(const QList<ButtonRecord> &records, const QList<SwfAction> &onClick)
{
    const quint16 id = nextCharacter();
    Record characters;
    for (const ButtonRecord &record : records) {
        characters.bits(0, 4); // reserved, no blend mode, no filters
        characters.bits(record.hitArea, 1);
        characters.bits(record.down, 1);
        characters.bits(record.over, 1);
        characters.bits(record.up, 1);
        characters.u16(record.shape);
        characters.u16(record.depth);
        writeMatrix(characters, 1, 1, QPoint(0, 0));
        characters.bits(0, 1); // colour transform: no add terms,
        characters.bits(0, 1); // no multiply terms,
        characters.bits(0, 4); // no field width
        characters.align();
    }
    characters.u8(0); // end of the records

    Record actions;
    if (!onClick.isEmpty()) {
        actions.u16(0);    // the last (only) condition
        actions.u8(0x08);  // released over the button (OverDownToOverUp)
        actions.u8(0);
        for (const SwfAction &action : onClick) {
            switch (action.kind) {
            case SwfAction::Kind::Play:
                actions.u8(ActionPlay);
                break;
            case SwfAction::Kind::Stop:
                actions.u8(ActionStop);
                break;
            case SwfAction::Kind::GotoAndStop:
                actions.u8(ActionGotoFrame);
                actions.u16(2);
                actions.u16(action.frame);
                actions.u8(ActionStop);
                break;
            case SwfAction::Kind::GetUrl: {
                Record strings;
                strings.string(action.url.toUtf8());
                strings.string(action.target.toUtf8());
                actions.u8(ActionGetUrl);
                actions.u16(int(strings.data().size()));
                actions.append(strings.data());
                break;
            }
            }
        }
        actions.u8(ActionEnd);
    }

    Record body;
    body.u16(id);
    body.u8(0); // not tracked as a menu
    // The offset of the actions counts from this field itself.
    body.u16(onClick.isEmpty() ? 0 : 2 + int(characters.data().size()));
    body.append(characters.data());
    body.append(actions.data());
    tag(DefineButton2, body.data());
    return id;
}

bool SwfWriter::place(quint16 character, quint16 depth, QPoint at)
{
    if (taken.contains(depth))
        return false;
    Record body;
    body.u8(0x06); // a character and a matrix
    body.u16(depth);
    body.u16(character);
    writeMatrix(body, 1, 1, at * Twips);
    tag(PlaceObject2, body.data());
    taken.insert(depth);
    return true;
}

void SwfWriter::remove(quint16 depth)
{
    if (!taken.remove(depth))
        return;
    Record body;
    body.u16(depth);
    tag(RemoveObject2, body.data());
}

bool SwfWriter::protect(const QByteArray &password)
{
    // A fixed salt keeps the movie the same from one export to the next.
    auto work = std::make_unique<crypt_data>();
    const char *hash = crypt_r(password.constData(), "$1$quorvane$", work.get());
    if (!hash || hash[0] != '$')
        return false;
    Record body;
    body.u16(0); // reserved
    body.string(QByteArray(hash));
    tag(Protect, body.data());
    return true;
}

void SwfWriter::showFrame()
{
    Q_ASSERT(frames < MaxFrames);
    tag(ShowFrame, {});
    ++frames;
}

QByteArray SwfWriter::finish()
{
    tag(End, {});
    Record movie;
    writeRect(movie, QRect(0, 0, stage.width() * Twips, stage.height() * Twips));
    movie.u16(rate);
    movie.u16(frames);
    movie.append(tags);
    tags.clear();

    // Only the 8 bytes of the header stay uncompressed; the length they
    // give is that of the whole file uncompressed.
    Record file;
    file.append("CWS");
    file.u8(6);
    file.u32(quint32(8 + movie.data().size()));
    file.append(compressed(movie.data()));
    return file.data();
}

void SwfWriter::tag(int code, const QByteArray &body)
{
    Record header;
    // Bitmaps always take the long header, as players expect of them.
    if (body.size() >= 0x3F || code == DefineBitsLossless) {
        header.u16((code << 6) | 0x3F);
        header.u32(quint32(body.size()));
    } else {
        header.u16((code << 6) | int(body.size()));
    }
    tags.append(header.data());
    tags.append(body);
}

quint16 SwfWriter::nextCharacter()
{
    Q_ASSERT(characters < MaxCharacters);
    return ++characters;
}
