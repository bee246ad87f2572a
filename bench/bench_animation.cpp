// One animation frame of a typical play: court 3, fourteen players (chairs
// and turned pops among them, with facing lines) and two balls gliding from
// the first sequence to the second. Targets: a frame at zoom 1 median <= 1 ms;
// maximised on a 1080p screen (zoom (1080 - 32) / 361, about 2.9) <= 4 ms.

#include "animation/animationpainter.h"
#include "animation/animationplan.h"
#include "animation/animationtiming.h"
#include "store/playsnapshot.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

PartFields part(const char *type, int number, int x, int y, int rotation = 0)
{
    PartFields fields;
    fields.Type = QString::fromLatin1(type);
    fields.Graphicnr = number;
    fields.x1 = qint16(x);
    fields.y1 = qint16(y);
    fields.rotation = rotation;
    fields.arrow = rotation != 0 ? 2 : 0;
    fields.thickness = 1;
    fields.level = default_level(fields.Type);
    return fields;
}

// Two sequences of the same players; in the second everyone has swum on.
struct TypicalPlay {
    PlaySnapshot play;
    AnimationPlan plan;
    std::unique_ptr<AnimationPainter> painter;
    int frames = 0;

    TypicalPlay()
    {
        const char *offense[] = {"Circle", "Otriangl", "Osquare", "Ochair", "Opop", "Circle", "Circlef"};
        const char *defense[] = {"Dcircle", "Triangle", "Dsquare", "Dchair", "Dpop", "Dcircle", "Triangf"};
        for (int s = 1; s <= 2; ++s) {
            play.data.addsequence(s, s, false);
            play.data.addpart(s, part("Court", 3, 0, 0));
            const int shift = s == 1 ? 0 : 60;
            for (int k = 0; k < 7; ++k) {
                const int turn = k == 3 || k == 4 ? 45 : 0;
                play.data.addpart(s, part(offense[k], k + 1, 30 + 33 * k, 170 + (k % 2) * 20 - shift, turn));
                play.data.addpart(s, part(defense[k], k + 1, 35 + 33 * k, 120 + (k % 2) * 15 - shift / 2, turn));
            }
            play.data.addpart(s, part("Ball", 0, 140 + shift, 150));
            play.data.addpart(s, part("Ballf", 0, 90, 230 - shift));
        }
        plan = AnimationPlan::build(play.data);
        frames = framesPerStep(plan.sequence(1).longest);
        painter = std::make_unique<AnimationPainter>(play.data, plan, QString());
    }
};

TypicalPlay &typical()
{
    static TypicalPlay play;
    return play;
}

void frameAt(benchmark::State &state, double zoom, const char *target)
{
    TypicalPlay &play = typical();
    play.painter->setZoom(zoom);
    int frame = 1;
    for (auto _ : state) {
        frame = frame % play.frames + 1;
        const QImage &image = play.painter->paint(AnimationPicture::moving(1, frame));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(target);
}

void BM_animation_frame_zoom1(benchmark::State &state)
{
    frameAt(state, 1, "target: median <= 1 ms");
}

void BM_animation_frame_1080p(benchmark::State &state)
{
    frameAt(state, (1080.0 - 32) / 361, "target: median <= 4 ms");
}

BENCHMARK(BM_animation_frame_zoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_animation_frame_1080p)->Unit(benchmark::kMillisecond);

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
    return 0;
}
