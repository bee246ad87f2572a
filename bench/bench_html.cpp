// The HTML export of a category of 100 plays of five sequences each, as one
// page: with the default settings it should take at most 5 s. The same with
// sketches smoothed at level 8, drawn on one core and on all of them, shows
// what the parallel drawing gains.

#include "benchmarkplay.h"
#include "ratioreporter.h"
#include "publish/htmlexporter.h"
#include "store/datamodule.h"
#include "store/playfile/playfile.h"
#include "store/playfolder.h"
#include "store/playlistfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <thread>

namespace {

// All 100 plays go into one category, "Attack Plays", exported as one page.
constexpr int PlayCount = 100;

struct Book {
    QTemporaryDir dir;
    QList<HtmlExportPlay> plays;

    Book()
    {
        Tables tables;
        DataModule data(tables);
        addBenchmarkPlay(data);
        PlayRow header;
        header.Type = QStringLiteral("Drill");
        const QString category = QStringLiteral("Attack Plays");
        // The folder path is dir/data/Attack Plays/, the same category as settings.title below.
        const QString folder = dir.path() + QStringLiteral("/data/") + category + u'/';
        QDir().mkpath(folder);
        for (int n = 1; n <= PlayCount; ++n) {
            const QString name = QStringLiteral("Play %1").arg(n);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            PlayFile::write(buffer, data, header, category, name, QStringLiteral("1-1-2024 12:00:00"));
            QFile file(folder + name + QStringLiteral(".dat"));
            if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size())
                qFatal("cannot write %s", qPrintable(file.fileName()));
            // Each entry holds the category, the play name, the file path, and a null fourth
            // field.
            plays.append({category, name, file.fileName(), nullptr});
        }
    }
};

const Book &book()
{
    // Built once on first use, outside any timed section, so every run exports the same 100 files.
    static const Book made;
    return made;
}

// The three benchmarks differ only in smoothing (0 or 8) and threads (1, or 0 for the runs named
// all cores).
void exportCategory(benchmark::State &state, int smoothing, int threads)
{
    HtmlExportSettings settings;
    settings.kind = HtmlExportSettings::Kind::Category;
    settings.title = QStringLiteral("Attack Plays");
    settings.smoothing = smoothing;
    settings.threads = threads;
    const QList<HtmlExportPlay> &plays = book().plays;
    for (auto _ : state) {
        // Creating and removing the output folder are both paused, so only the export is timed.
        state.PauseTiming();
        QTemporaryDir out;
        state.ResumeTiming();
        HtmlExporter exporter(settings, plays);
        NoProgress progress;
        const ExportError error = exporter.exportTo(out.filePath(QStringLiteral("attack_plays.html")), progress);
        // A failed export is reported with its own message instead of a timing.
        if (error.failed())
            state.SkipWithError(qPrintable(error.message));
        state.PauseTiming();
        out.remove();
        state.ResumeTiming();
    }
}

void BM_HtmlCategory100_Default(benchmark::State &state)
{
    state.SetLabel("target: median <= 5 s");
    exportCategory(state, 0, 0);
}
// A single iteration per benchmark. RatioReporter then keeps that lone run's real time, since it
// has no aggregate name.
BENCHMARK(BM_HtmlCategory100_Default)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_HtmlCategory100_Smooth8_AllCores(benchmark::State &state)
{
    exportCategory(state, 8, 0);
}
BENCHMARK(BM_HtmlCategory100_Smooth8_AllCores)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_HtmlCategory100_Smooth8_OneCore(benchmark::State &state)
{
    exportCategory(state, 8, 1);
}
BENCHMARK(BM_HtmlCategory100_Smooth8_OneCore)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Either value reads 0 if its benchmark was filtered out, and then no ratio is printed.
    const double all = reporter.times["BM_HtmlCategory100_Smooth8_AllCores"];
    const double one = reporter.times["BM_HtmlCategory100_Smooth8_OneCore"];
    if (all > 0 && one > 0)
        std::printf("smoothing 8: one core %.0f ms, all %u cores %.0f ms: %.2f times as fast\n", one,
                    std::thread::hardware_concurrency(), all, one / all);
    return 0;
}
