// Rebuilding the play index of a playbook of 10,000 plays, against reading
// the same files whole. The scan reads only each file's header, so it should
// cost at most twice the raw reading.

#include "benchmarkplay.h"
#include "ratioreporter.h"
#include "store/datamodule.h"
#include "store/playfile/playfile.h"
#include "store/playfolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace {

// 10000 / 25 = 400 plays per category, spread the same way as in the backup benchmark.
constexpr int PlayCount = 10000;
constexpr int CategoryCount = 25;

// The playbook, written once by the program's own writer.
struct Playbook {
    QTemporaryDir dir;
    // Encoded once here, so the timed raw read pays no name conversion.
    QList<QByteArray> paths; // encoded for open(2)
    // Total file bytes; BM_ReadRaw checks its count against this.
    qint64 bytes = 0;

    Playbook()
    {
        Tables tables;
        DataModule data(tables);
        addBenchmarkPlay(data);
        PlayRow header;
        header.Type = QStringLiteral("Drill");
        header.Createdby = QStringLiteral("Coach");
        for (int c = 0; c < CategoryCount; ++c) {
            const QString category = QStringLiteral("Category %1").arg(c);
            const QString folder = dir.path() + QStringLiteral("/data/") + category + u'/';
            QDir().mkpath(folder);
            for (int n = c; n < PlayCount; n += CategoryCount) {
                const QString name = QStringLiteral("Play %1").arg(n);
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                PlayFile::write(buffer, data, header, category, name, QStringLiteral("1-1-2024 12:00:00"));
                const QString path = folder + name + QStringLiteral(".dat");
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size())
                    qFatal("cannot write %s", qPrintable(path));
                paths.append(QFile::encodeName(path));
                bytes += buffer.size();
            }
        }
    }
};

const Playbook &playbook()
{
    static const Playbook book;
    return book;
}

void BM_Scan(benchmark::State &state)
{
    const Playbook &book = playbook();
    // Folder, tables and data module are made once. Each iteration rescans into the same data
    // module.
    const PlayFolder folder(book.dir.path() + u'/');
    Tables tables;
    DataModule data(tables);
    for (auto _ : state) {
        folder.FillPlayDataset(data, QStringLiteral("1-1-2024 12:00:00"));
        // Keeps the compiler from discarding the scan's result.
        benchmark::DoNotOptimize(tables.plays.data());
    }
    // Checked once after the loop: the index must list exactly PlayCount plays.
    if (tables.plays.size() != PlayCount)
        state.SkipWithError("the scan did not list every play");
    state.counters["plays"] = double(tables.plays.size());
}

// Every file opened and read to its end, as cat would.
void BM_ReadRaw(benchmark::State &state)
{
    const Playbook &book = playbook();
    // One static 64 KiB buffer, reused for every read of every file.
    static char buffer[1 << 16];
    for (auto _ : state) {
        qint64 total = 0;
        for (const QByteArray &path : book.paths) {
            const int fd = ::open(path.constData(), O_RDONLY);
            // A file that fails to open adds no bytes, so the total check after the loop reports
            // it.
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                total += n;
            if (fd >= 0)
                ::close(fd);
        }
        if (total != book.bytes)
            state.SkipWithError("not every byte was read");
    }
    // Throughput is iterations times the playbook's byte total.
    state.SetBytesProcessed(state.iterations() * book.bytes);
}

// Neither benchmark uses real time, but the ratio in main comes from RatioReporter, which stores
// each run's real time.
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Medians stored by function name. A benchmark that did not run reads as 0, and then no ratio
    // is printed.
    const double scan = reporter.times["BM_Scan"];
    const double raw = reporter.times["BM_ReadRaw"];
    if (scan > 0 && raw > 0) {
        std::printf("scan of %d plays (%.1f MB): %.1f ms, raw reading: %.1f ms, ratio %.2f "
                    "(target: at most 2)\n",
                    PlayCount, double(playbook().bytes) / 1e6, scan, raw, scan / raw);
    }
    benchmark::Shutdown();
    return 0;
}
