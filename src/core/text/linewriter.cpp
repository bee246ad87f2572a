#include "text/linewriter.h"

#include "text/cp1252.h"

#include <QIODevice>

#include <cstring>

namespace {
constexpr qsizetype FlushBytes = 64 * 1024;
}

LineWriter::LineWriter(QIODevice &device) : device(device) {}

void LineWriter::append(QStringView text)
{
    const qsizetype at = pending.size();
    pending.resize(at + text.size());
    pending.truncate(at + Cp1252::encodeInto(text, pending.data() + at));
}

// Plain copies: QByteArray::append goes through insert, which costs more
// than the few bytes of a key or a line end.
void LineWriter::appendBytes(const char *bytes, qsizetype size)
{
    if (size == 0)
        return;
    const qsizetype at = pending.size();
    pending.resize(at + size);
    std::memcpy(pending.data() + at, bytes, size_t(size));
}

void LineWriter::endLine()
{
    appendBytes("\r\n", 2);
    if (pending.size() >= FlushBytes)
        flush();
}

void LineWriter::write(QStringView line)
{
    append(line);
    endLine();
}

void LineWriter::write(QLatin1StringView key, QStringView value)
{
    appendBytes(key.data(), key.size());
    append(value);
    endLine();
}

void LineWriter::write(QLatin1StringView key, int value)
{
    appendBytes(key.data(), key.size());
    char digits[16];
    char *end = digits + sizeof digits;
    char *at = end;
    // Through unsigned, so that the lowest int has its digits too.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do
        *--at = char('0' + magnitude % 10);
    while ((magnitude /= 10) != 0);
    if (value < 0)
        *--at = '-';
    appendBytes(at, end - at);
    endLine();
}

bool LineWriter::flush()
{
    if (!failed && !pending.isEmpty())
        failed = device.write(pending) != pending.size();
    pending.truncate(0); // the memory is kept for the next lines
    return !failed;
}

bool LineWriter::finish()
{
    return flush();
}
