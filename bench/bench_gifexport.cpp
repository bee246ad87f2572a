// The animated GIF of a ten-sequence play (about 200 frames) at zoom 1:
// target median <= 1 s, with the frames made as fast as they can be (no
// frame timer). Reports the time per frame spent drawing, comparing with
// the previous frame, reducing to the palette and encoding, and the file's
// size beside ImageMagick's `convert` of the same pictures.

#include "animation/animationplan.h"
#include "animation/exportframes.h"
#include "animation/gifanimation.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Unlike the passes and swim lines below, this sets no end point (x2, y2). The drawing level comes
// from default_level for the type.
PartFields part(const char *type, int number, int x, int y)
{
    PartFields fields;
    fields.Type = QString::fromLatin1(type);
    fields.Graphicnr = number;
    fields.x1 = qint16(x);
    fields.y1 = qint16(y);
    fields.level = default_level(fields.Type);
    return fields;
}

// Ten sequences of seven players a side and a ball on court 3; every
// sequence the players swim about 110 units up or down the pool and each
// sequence has a pass and a swim line.
struct TenSequencePlay {
    PlaySnapshot play;

    TenSequencePlay()
    {
        const char *offense[] = {"Circle", "Otriangl", "Osquare", "Circle", "Circle", "Circle", "Circlef"};
        const char *defense[] = {"Dcircle", "Triangle", "Dsquare", "Dcircle", "Dcircle", "Dcircle", "Triangf"};
        for (int s = 1; s <= 10; ++s) {
            play.data.addsequence(s, s, false);
            play.data.addpart(s, part("Court", 3, 0, 0));
            // Odd sequences sit at the base positions and even ones 110 units further. Offense
            // player 0 is at (30, 90) in sequence 1 and at (30, 200) in sequence 2.
            const int shift = s % 2 == 0 ? 110 : 0;
            for (int k = 0; k < 7; ++k) {
                play.data.addpart(s, part(offense[k], k + 1, 30 + 33 * k, 90 + (k % 2) * 20 + shift));
                play.data.addpart(s, part(defense[k], k + 1, 35 + 33 * k, 70 + (k % 2) * 15 + shift));
            }
            play.data.addpart(s, part("Ball", 0, 140, 120 + shift));
            PartFields pass = part("ppass", 0, 63, 110 + shift);
            pass.x2 = 162;
            pass.y2 = 130 + shift;
            play.data.addpart(s, pass);
            PartFields swim = part("ploop", 0, 96, 100 + shift);
            swim.x2 = 96;
            // The swim line's end moves only half as far: y2 is 200 in odd sequences and 145 in
            // even ones.
            swim.y2 = 200 - shift / 2;
            play.data.addpart(s, swim);
        }
    }
};

TenSequencePlay &tenSequences()
{
    // Built once and shared by the benchmark and the ImageMagick comparison, so both draw the same
    // play.
    static TenSequencePlay play;
    return play;
}

// Kept at file scope so compareWithConvert, which runs after the benchmarks, can print our size
// and frame count. Both stay 0 if the benchmark did not run.
qint64 lastSize = 0;
int lastFrames = 0;

void BM_gif_export_10_sequences(benchmark::State &state)
{
    TenSequencePlay &ten = tenSequences();
    GifAnimationExporter::Timings total;
    int runs = 0;
    for (auto _ : state) {
        // A new exporter each iteration, so the timings read below cover only that run.
        GifAnimationExporter exporter(ten.play, {});
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        NoProgress progress;
        if (exporter.write(buffer, progress).failed()) {
            // Returns at once, so no counters are set from a failed run.
            state.SkipWithError("the export failed");
            return;
        }
        lastSize = buffer.size();
        lastFrames = exporter.frameCount();
        const GifAnimationExporter::Timings &t = exporter.timings();
        total.render += t.render;
        total.compare += t.compare;
        total.reduce += t.reduce;
        total.encode += t.encode;
        ++runs;
    }
    // The phase totals cover every run, so they are divided by frames times runs. Example: 200
    // frames over 5 runs divides by 1000. The counter names give the per-frame results in
    // microseconds after the division by 1000.
    const double frames = double(lastFrames) * std::max(runs, 1);
    state.counters["frames"] = lastFrames;
    state.counters["render_us_per_frame"] = double(total.render) / frames / 1000;
    state.counters["compare_us_per_frame"] = double(total.compare) / frames / 1000;
    state.counters["reduce_us_per_frame"] = double(total.reduce) / frames / 1000;
    state.counters["encode_us_per_frame"] = double(total.encode) / frames / 1000;
    state.counters["file_KB"] = double(lastSize) / 1024;
    state.SetLabel("target: median <= 1 s");
}

// Repeats the export until at least 2 s of runs have gathered, so the median draws on several
// runs.
BENCHMARK(BM_gif_export_10_sequences)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same pictures joined by ImageMagick, for the file size.
void compareWithConvert()
{
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
        std::printf("convert (ImageMagick) not found: no size comparison\n");
        return;
    }
    TenSequencePlay &ten = tenSequences();
    QTemporaryDir folder;
    const AnimationPlan plan = AnimationPlan::build(ten.play.data);
    // The frames are walked again, apart from the exporter, and saved as PNG files for convert.
    ExportFrameWalk walk(ten.play.data, plan, QString(), true);
    QStringList arguments{QStringLiteral("-loop"), QStringLiteral("0")};
    int index = 0;
    const int count = walk.count();
    const FrameDelays delays;
    while (walk.next()) {
        // Names are zero-padded to four digits, for example f0007.png.
        const QString name = folder.filePath(QStringLiteral("f%1.png").arg(index, 4, 10, QChar(u'0')));
        walk.image().save(name, "PNG");
        // Each frame gets its own -delay, computed by FrameDelays from its index, the frame count
        // and whether it is a sketch frame.
        arguments << QStringLiteral("-delay") << QString::number(delays.of(index, count, walk.sketchFrame())) << name;
        ++index;
    }
    const QString out = folder.filePath(QStringLiteral("convert.gif"));
    arguments << out;
    QProcess convert;
    convert.start(QStringLiteral("convert"), arguments);
    // Waits up to 300000 ms, that is five minutes. A time-out or a nonzero exit both give up the
    // comparison.
    if (!convert.waitForFinished(300000) || convert.exitCode() != 0) {
        std::printf("convert failed: no size comparison\n");
        return;
    }
    const qint64 theirs = QFileInfo(out).size();
    std::printf("GIF of %d frames: ours %.1f KB, convert %.1f KB (ours is %.0f %% of it)\n", lastFrames,
                double(lastSize) / 1024, double(theirs) / 1024, 100.0 * double(lastSize) / double(theirs));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the benchmarks while app is still alive, because drawing the frames needs the GUI
    // application.
    compareWithConvert();
    return 0;
}
