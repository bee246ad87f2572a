// Feeds any bytes to the play list reader; a list it takes is written back
// as a short list and must read back to the same title and entries.
#include "store/playlistfile.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer input;
    input.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    input.open(QIODevice::ReadOnly);
    const PlayListFormat::Read read = PlayListFormat::read(input);
    if (!read.ok)
        return 0;

    PlayListExporter exporter(read.contents.title, read.contents.entries(), false);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    NoProgress progress;
    if (exporter.write(output, progress).failed())
        std::abort();
    output.close();
    output.open(QIODevice::ReadOnly);
    const PlayListFormat::Read again = PlayListFormat::read(output);
    if (!again.ok || again.contents.title != read.contents.title
        || again.contents.entries() != read.contents.entries())
        std::abort();
    return 0;
}
