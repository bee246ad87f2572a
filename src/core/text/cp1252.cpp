/*
 * Converts between Windows-1252 bytes and UTF-16. The decode table is built at compile time and
 * maps each byte to the unit of the same value, except 0x80–0x9F, which come from upperControls.
 * byteOf does the reverse. Each UTF-16 unit, or surrogate pair, becomes one byte, so text.size()
 * bytes always suffice for encoding.
 */
#include "text/cp1252.h"

#include <array>

namespace Cp1252 {

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> upperControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr std::array<char16_t, 256> decodeTable = [] {
    std::array<char16_t, 256> table{};
    // Identity first, so the Latin-1 part needs no table; the next loop overwrites only the 32
    // upper control bytes.
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = char16_t(byte);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = upperControls[i];
    return table;
}();

// The byte of a character, or -1 when the code page has none.
int byteOf(char16_t c)
{
    // These ranges are the same in Latin-1 and the code page. A unit in 0x80–0x9F has a byte only
    // when the table lists it.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (upperControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text;
    decodeInto(bytes, text);
    return text;
}

void decodeInto(QByteArrayView bytes, QString &text)
{
    // One character per byte, written straight into the string's buffer.
    text.resize(bytes.size());
    QChar *out = text.data();
    for (char byte : bytes)
        *out++ = QChar(decodeTable[static_cast<unsigned char>(byte)]);
}

qsizetype encodeInto(QStringView text, char *out)
{
    char *const begin = out;
    const QChar *c = text.data();
    const QChar *const end = c + text.size();
    for (; c != end; ++c) {
        const char16_t unit = c->unicode();
        if (unit < 0x80) {
            *out++ = char(unit);
            continue;
        }
        // A pair is skipped as one; its low surrogate has no byte, so the pair yields a single
        // '?'.
        if (c->isHighSurrogate() && c + 1 != end && c[1].isLowSurrogate())
            ++c;
        const int byte = byteOf(c->unicode());
        *out++ = byte < 0 ? '?' : char(byte);
    }
    return out - begin;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    // Fewer bytes come out than units when surrogate pairs collapse.
    bytes.truncate(encodeInto(text, bytes.data()));
    return bytes;
}

bool canEncode(QChar c)
{
    return byteOf(c.unicode()) >= 0;
}

} // namespace Cp1252
