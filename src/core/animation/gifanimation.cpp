#include "animation/gifanimation.h"

// Scaffold while the GIF writer is written. Replaced before this reaches
// main.
GifAnimationExporter::GifAnimationExporter(const PlaySnapshot &play, GifAnimationSettings settings)
    : play(play), settings(settings)
{
}

ExportError GifAnimationExporter::write(QIODevice &, ExportProgress &)
{
    return {ExportError::Kind::Failed, QStringLiteral("The GIF writer is not built yet")};
}
