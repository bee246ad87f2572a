/*
 * Runs the image export for one sequence. It checks that the sequence has a drawing and asks the
 * user for a file. It then copies the loaded play's sequences and parts, with the session's
 * settings, into a PlaySnapshot and hands that to a SketchFileExporter. The smoothing level comes
 * from Antiexp2, or from Antiexp3 at 200 %. If the exporter had to use a lower factor, that factor
 * is stored back in both the parameter and the runtime copy.
 */
#include "shell/imageexport.h"

#include "platform/filedialogs.h"
#include "platform/prompter.h"
#include "render/sketchfileexporter.h"
#include "store/exchange.h"
#include "store/playbook.h"
#include "store/playnames.h"
#include "store/playsnapshot.h"

#include <QFileInfo>

QString exportSketchImage(Playbook &session, FileDialogs &dialogs, const QString &playName, int sequence,
                          bool large)
{
    if (session.data.getdrawingnr(sequence) <= 0)
        return {};
    FileDialogRequest request;
    // The proposed name is the play name with the sequence number appended, passed through
    // removechars.
    request.fileName = PlayNames::removechars(playName + QString::number(sequence));
    request.filter = QStringLiteral("Windows Bitmap (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg|"
                                    "Portable Network Graphics (*.png)|*.png");
    request.defaultExtension = QStringLiteral("bmp");
    request.title = large ? QStringLiteral("Export image 200%") : QStringLiteral("Export image");
    QString path = Exchange::chooseSaveFile(session, dialogs, request, "Imginit");
    if (path.isEmpty())
        return {};
    // A name with no extension gets ".bmp", which matches the bitmap that formatOf picks for such
    // a name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".bmp");

    // The loaded play as it stands, with the settings it is drawn with.
    PlaySnapshot play;
    play.useSettings(session.tables.params);
    play.data.clearplay();
    play.tables.sequences = session.tables.sequences;
    // Only the sequence and part tables are copied into the snapshot.
    play.tables.parts = session.tables.parts;

    const QString levelKey = large ? QStringLiteral("Antiexp3") : QStringLiteral("Antiexp2");
    const ParamValue level = session.data.getparam(levelKey);
    SketchFileExporter::Settings settings;
    settings.sequence = sequence;
    settings.scale = large ? 2 : 1;
    settings.smoothing = level.number;
    settings.format = SketchFileExporter::formatOf(path);
    settings.programFolder = session.folders.program;
    SketchFileExporter exporter(play, settings);
    NoProgress progress;
    const ExportError error = exportToFile(exporter, path, progress);
    // A factor that could not be drawn is not tried again.
    if (level.number > 0 && exporter.smoothingUsed() < level.number) {
        session.data.setparam(levelKey, level.text, level.filled, exporter.smoothingUsed());
        (large ? session.runtime.antiExp3 : session.runtime.antiExp2) = exporter.smoothingUsed();
    }
    if (error.failed()) {
        session.prompter.error(error.message);
        return {};
    }
    return path;
}
