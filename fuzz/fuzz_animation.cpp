// Feeds any bytes, read as a play file, to the animation: the plan of
// movers, matches and courts, the walk through its pictures, and the
// painter's first pictures. A picture of the wrong size or of a sequence
// the play does not have aborts; a walk that never moves on shows as a
// time-out.
#include "animation/animationframes.h"
#include "animation/animationpainter.h"
#include "animation/animationplan.h"
#include "render/sketch.h"
#include "store/playsnapshot.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdlib>

namespace {

// Fonts for the numbers and texts need a GUI application.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_animation";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QGuiApplication(argc, argv);
    }
}

} // namespace

// The font library keeps its caches until the process ends; that is no leak
// of ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureApplication();
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PlaySnapshot play;
    if (!play.load(buffer, PlaySnapshot::Format::PlayFile, QStringLiteral("fuzz")).ok())
        return 0;

    const AnimationPlan plan = AnimationPlan::build(play.data);
    AnimationPainter painter(play.data, plan, QString());
    AnimationPictureWalk walk(plan, size % 2 == 1);
    AnimationPicture picture;
    for (int shown = 0; shown < 200 && walk.next(picture); ++shown) {
        if (picture.sequence < 1 || picture.sequence > plan.count())
            std::abort();
        if (shown < 8 && painter.paint(picture).size() != sketchSize(1))
            std::abort();
    }
    return 0;
}
