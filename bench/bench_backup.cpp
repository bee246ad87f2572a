// A backup of a playbook of 2,000 plays, and its restore into an empty
// playbook, against copying the play files of the data folder as cp -r
// would. Each should cost at most twice the copy.

#include "benchmarkplay.h"
#include "ratioreporter.h"
#include "playbookfolder.h"
#include "store/backupexporter.h"
#include "store/backuprestore.h"
#include "store/datamodule.h"
#include "store/playfile/playfile.h"
#include "store/playfolder.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// The loop that writes the playbook gives each category the plays numbered from its own index
// upward in steps of CategoryCount. Here that is 2000 / 20 = 100 plays per category, so category 3
// holds Play 3, Play 23, …, Play 1983.
constexpr int PlayCount = 2000;
constexpr int CategoryCount = 20;

// The playbook, written once by the program's own writer, with its index.
struct Book {
    PlaybookFolder folder;
    QList<BackupPlay> plays;
    // Each path is category/name.dat, so appending it to either data folder gives the file's place
    // there. The copy benchmark walks this same list.
    QStringList files; // relative to data/
    // The sum of all play file sizes. BM_CopyDataFolder checks its copied byte count against it.
    qint64 bytes = 0;

    // Every file gets the same timestamp string, so files differ only by category and name. The
    // play files are all written before the scan, so the index covers every one. A wrong count
    // stops the program, so no timing is measured on a partial playbook.
    Book()
    {
        Tables tables;
        DataModule data(tables);
        addBenchmarkPlay(data);
        PlayRow header;
        header.Type = QStringLiteral("Drill");
        header.Createdby = QStringLiteral("Coach");
        for (int c = 0; c < CategoryCount; ++c) {
            const QString category = QStringLiteral("Category %1").arg(c);
            QDir().mkpath(folder.data() + category);
            for (int n = c; n < PlayCount; n += CategoryCount) {
                const QString name = QStringLiteral("Play %1").arg(n);
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                PlayFile::write(buffer, data, header, category, name, QStringLiteral("1-1-2024 12:00:00"));
                const QString file = category + u'/' + name + QStringLiteral(".dat");
                if (!writeFile(folder.data() + file, buffer.data()))
                    qFatal("cannot write %s", qPrintable(file));
                files.append(file);
                bytes += buffer.size();
            }
        }
        folder.store.FillPlayDataset();
        // The backup benchmarks work from this list, taken from the index the scan just filled.
        plays = BackupExporter::playsOf(folder.session.tables.plays, PlayFolder(folder.session.folders.data));
        if (plays.size() != PlayCount)
            qFatal("the scan found %d plays", int(plays.size()));
    }
};

// Built on the first call, before any timed loop, and shared by all three benchmarks.
const Book &book()
{
    static const Book made;
    return made;
}

// Lives until the program exits, so the backup file written by BM_Backup stays there for
// BM_Restore.
QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString backupFile()
{
    return scratch().filePath(QStringLiteral("plays.bak"));
}

// Every iteration overwrites the same backup file. Only the last run's count of written plays is
// checked and reported.
void BM_Backup(benchmark::State &state)
{
    const Book &playbook = book();
    int written = 0;
    for (auto _ : state) {
        BackupExporter exporter(playbook.plays, scratch().path());
        NoProgress progress;
        if (exporter.writeFile(backupFile(), true, progress).failed())
            state.SkipWithError("the backup was not written");
        written = exporter.written();
    }
    if (written != PlayCount)
        state.SkipWithError("the backup left plays out");
    state.counters["plays"] = written;
}

// Into an empty playbook each time; making it and clearing it away are not
// timed.
void BM_Restore(benchmark::State &state)
{
    book();
    // If BM_Backup was filtered out, BM_Restore writes the backup file itself, outside the timed
    // loop.
    if (!QFileInfo::exists(backupFile())) {
        BackupExporter exporter(book().plays, scratch().path());
        NoProgress progress;
        exporter.writeFile(backupFile(), false, progress);
    }
    int restored = 0;
    for (auto _ : state) {
        // Making and indexing the empty playbook is paused, so only recover2 is timed.
        state.PauseTiming();
        auto target = std::make_unique<PlaybookFolder>();
        target->store.FillPlayDataset();
        state.ResumeTiming();
        restored = BackupRestore(target->session, target->store).recover2(backupFile()).restored;
        state.PauseTiming();
        // A message from the prompter means the restore complained, so the first message becomes
        // the skip reason.
        if (!target->prompter.messages.isEmpty())
            state.SkipWithError(qPrintable(target->prompter.messages.first()));
        target.reset();
        state.ResumeTiming();
    }
    if (restored != PlayCount)
        state.SkipWithError("the restore left plays out");
    state.counters["plays"] = restored;
}

// The play files copied one by one into a new data folder, as cp -r does:
// a folder per category, each file read and written by the system's calls.
void BM_CopyDataFolder(benchmark::State &state)
{
    const Book &playbook = book();
    static char buffer[1 << 16];
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh folder each iteration, so the copy creates new files instead of overwriting the
        // last run's.
        auto target = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        qint64 total = 0;
        const QString to = target->path() + QStringLiteral("/data/");
        QDir().mkpath(to);
        for (int c = 0; c < CategoryCount; ++c)
            QDir().mkdir(to + QStringLiteral("Category %1").arg(c));
        for (const QString &file : playbook.files) {
            const int in = ::open(QFile::encodeName(playbook.folder.data() + file).constData(), O_RDONLY);
            const int out = ::open(QFile::encodeName(to + file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // If either open fails, this loop never runs. The byte check after the file loop then
            // catches the shortfall.
            for (ssize_t n; in >= 0 && out >= 0 && (n = ::read(in, buffer, sizeof buffer)) > 0;)
                total += ::write(out, buffer, size_t(n));
            ::close(in);
            ::close(out);
        }
        if (total != playbook.bytes)
            state.SkipWithError("not every byte was copied");
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    // Reports throughput as iterations times the playbook's total bytes.
    state.SetBytesProcessed(state.iterations() * playbook.bytes);
}

// Real time is used because waiting on the disk is part of the cost being compared.
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyDataFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // RatioReporter stores the median, or the only run, under each benchmark's function name. A
    // benchmark that did not run reads as 0 and is skipped by the > 0 test.
    const double copy = reporter.times["BM_CopyDataFolder"];
    for (const char *name : {"BM_Backup", "BM_Restore"}) {
        const double time = reporter.times[name];
        if (time > 0 && copy > 0) {
            std::printf("%s of %d plays (%.1f MB of play files): %.1f ms, copy of the data folder: %.1f ms, "
                        "ratio %.2f (target: at most 2)\n",
                        name + 3, PlayCount, double(book().bytes) / 1e6, time, copy, time / copy);
        }
    }
    benchmark::Shutdown();
    return 0;
}
