/*
 * Writes the sketch of one sequence to an open device as a bitmap, JPEG or PNG. write first checks
 * that the sequence has a drawing and that the scale is 1 or 2. It then draws the sketch through
 * sketchImage and encodes the picture in the format given by the settings. Cancellation is checked
 * before and after drawing, so a cancelled export writes nothing. The factor used and the bits per
 * pixel stay on the object after write returns, for the caller to read.
 */
#include "render/sketchfileexporter.h"

#include "render/bmpwriter.h"
#include "render/palettereducer.h"
#include "render/playcolors.h"
#include "render/renderer.h"
#include "render/sketch.h"
#include "store/playsnapshot.h"

#include <QFileInfo>
#include <QIODevice>

SketchFileExporter::SketchFileExporter(const PlaySnapshot &play, Settings settings)
    : play(play), settings(std::move(settings))
{
}

SketchFileExporter::Format SketchFileExporter::formatOf(const QString &path)
{
    // The suffix is compared in lower case, so "PLAY.JPG" gives JPEG; a name without an extension
    // has an empty suffix and gives a bitmap.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg")
        return Format::Jpeg;
    if (suffix == u"png")
        return Format::Png;
    return Format::Bitmap;
}

ExportError SketchFileExporter::write(QIODevice &device, ExportProgress &progress)
{
    // A drawing number of zero or below means the sequence does not exist, and this is checked
    // before anything is drawn.
    const int drawing = play.data.getdrawingnr(settings.sequence);
    if (drawing <= 0)
        return {ExportError::Kind::BadRequest, QStringLiteral("The play has no sequence %1 (it has %2)")
                                                   .arg(settings.sequence)
                                                   .arg(play.data.sequencecount())};
    if (settings.scale != 1 && settings.scale != 2)
        return {ExportError::Kind::BadRequest, QStringLiteral("Pictures are made at 100 % or 200 %")};
    if (progress.cancelled())
        return ExportError::cancelled();

    RenderContext context(play.data, settings.programFolder);
    const SmoothPicture picture = sketchImage(settings.scale, settings.sequence, settings.smoothing, context);
    // Stored before the null check, so the caller sees the factor sketchImage reported even when
    // no picture came back.
    usedFactor = picture.factor;
    if (picture.image.isNull()) {
        // The message gives the size that was asked for, e.g. 578 x 722 at scale 2.
        const QSize size = sketchSize(settings.scale);
        return {ExportError::Kind::Failed,
                QStringLiteral("Cannot make a picture of %1 x %2 pixels").arg(size.width()).arg(size.height())};
    }
    if (progress.cancelled())
        return ExportError::cancelled();

    bool written = false;
    switch (settings.format) {
    case Format::Bitmap: {
        // Reset to 24 first, so a bitmap that falls back to full colour reports 24 bits.
        bits = 24;
        context.readSettings();
        const QList<int> colors = playColorList(context, drawing);
        const bool plugin = drawsPluginPicture(play.data.getcourtnr(drawing), drawing, settings.scale, context);
        PaletteReducer reducer(colors);
        // A palette is used only for an unsmoothed picture (factor 0) whose court is not a plug-in
        // picture and whose colours the reducer can fit; every other bitmap is written at 24 bits
        // as drawn.
        if (usedFactor == 0 && !plugin && reducer.fits()) {
            bits = reducer.bits();
            written = writeBitmap(device, reducer.reduceForBitmap(picture.image), bits);
        } else {
            written = writeBitmap(device, picture.image, 24);
        }
        break;
    }
    case Format::Jpeg:
        written = picture.image.save(&device, "JPG", 100);
        break;
    case Format::Png:
        written = picture.image.save(&device, "PNG");
        break;
    }
    // A failure in any of the three encoders is reported with the device's own error text.
    if (!written)
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write the picture: %1").arg(device.errorString())};
    // The whole export counts as one step, and it is reported only after the file is written.
    progress.advance(1, 1);
    return {};
}
