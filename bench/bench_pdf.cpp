// The PDF of a category of 100 plays of five sequences, rows layout with a
// contents page (two runs): with the default settings (sketches drawn
// plainly at zoom 2) and with every sketch smoothed by 8.
#include "benchmarkplay.h"

#include "print/pdfreport.h"
#include "store/datamodule.h"
#include "store/playfile/playfile.h"
#include "store/playfolder.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// 100 plays, all in the one category named by Category.
constexpr int PlayCount = 100;
const QString Category = QStringLiteral("Counter attacks");

struct Book {
    QTemporaryDir dir;
    // The play index of the written folder. BM_CategoryPdf takes the category's keys from it.
    Tables index;
    Book()
    {
        Tables tables;
        DataModule data(tables);
        addBenchmarkPlay(data);
        PlayRow header;
        header.Type = QStringLiteral("Drill");
        const QString folder = dir.path() + QStringLiteral("/data/") + Category + u'/';
        QDir().mkpath(folder);
        for (int n = 0; n < PlayCount; ++n) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            // Names are padded to three digits, "Play 000" to "Play 099", so their text order
            // matches their number order.
            const QString name = QStringLiteral("Play %1").arg(n, 3, 10, QChar(u'0'));
            PlayFile::write(buffer, data, header, Category, name, QStringLiteral("1-1-2024 12:00:00"));
            QFile file(folder + name + QStringLiteral(".dat"));
            if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size())
                qFatal("cannot write a play");
        }
        DataModule indexData(index);
        // Runs once all files exist, so the index can hold all 100 plays. The benchmark checks
        // this before timing.
        PlayFolder(dir.path() + u'/').FillPlayDataset(indexData, QStringLiteral("1-1-2024 12:00:00"));
    }
};

const Book &book()
{
    static const Book playbook;
    return playbook;
}

// PDF size per smoothing level, filled by each run and printed by main after the benchmarks.
std::map<int, qint64> sizes;

void BM_CategoryPdf(benchmark::State &state)
{
    const Book &playbook = book();
    // The argument is 0 or 8, as registered by Arg below.
    const int smoothing = int(state.range(0));
    PlaySnapshot holder;
    // The smoothing level is stored as a parameter in the holder's data, and categoryPdfSettings
    // reads its settings from that same data.
    holder.data.setparam(QStringLiteral("Antiexp2"), QString(), false, smoothing);
    PdfSettings pdf = categoryPdfSettings(holder.data, false);
    pdf.report.contents = true;
    pdf.title = Category;
    const QList<PlayListEntry> keys = FolderPlays::categoryKeys(playbook.index.plays, Category);
    // Fewer or more keys than PlayCount means the index does not match the playbook, so no timing
    // is taken.
    if (keys.size() != PlayCount) {
        state.SkipWithError("the playbook is not whole");
        return;
    }
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        // The play source is built inside the loop, so its setup counts toward each PDF's time.
        FolderPlays plays(playbook.dir.path() + u'/', playbook.index.plays, keys, holder.tables.params);
        PdfReportExporter exporter(plays, pdf);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        NoProgress progress;
        if (exporter.write(out, progress).failed()) {
            state.SkipWithError("the PDF was not written");
            return;
        }
        bytes = out.size();
        pages = exporter.pageCount();
    }
    // Records the last run's byte count; with Iterations(1) that is the only run.
    sizes[smoothing] = bytes;
    state.counters["pages"] = pages;
    state.counters["MB"] = double(bytes) / (1 << 20);
    // Only the default run, smoothing 0, carries the time target.
    if (smoothing == 0)
        state.SetLabel("target: median <= 5 s");
}

BENCHMARK(BM_CategoryPdf)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Text needs the font database of a GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &[smoothing, bytes] : sizes)
        std::printf("PDF size, smoothing %d: %.1f MB\n", smoothing, double(bytes) / (1 << 20));
    return 0;
}
