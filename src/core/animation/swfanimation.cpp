#include "animation/swfanimation.h"

// Stands in until the movie writer is built: every export is refused.

SwfAnimationExporter::SwfAnimationExporter(const PlaySnapshot &play, SwfAnimationSettings settings)
    : play(play), settings(std::move(settings))
{
}

ExportError SwfAnimationExporter::write(QIODevice &, ExportProgress &)
{
    return {ExportError::Kind::BadRequest, QStringLiteral("not built")};
}

QString SwfAnimationExporter::infoAddress()
{
    return QStringLiteral(QUORVANE_WEBSITE_TEXT);
}

QByteArray SwfAnimationExporter::importPassword()
{
    return QByteArrayLiteral("kvyr#7");
}
