/*
 * Writes an exporter's output through QSaveFile, which writes to a temporary file and replaces the
 * file at path only on commit. A failure at any step, whether opening, the exporter, the hook or
 * the commit, returns its error and leaves the old file as it was.
 */
#include "store/exporter.h"

#include <QSaveFile>

ExportError exportToFile(Exporter &exporter, const QString &path, ExportProgress &progress)
{
    return exportToFile(exporter, path, progress, {});
}

ExportError exportToFile(Exporter &exporter, const QString &path, ExportProgress &progress,
                         const std::function<ExportError()> &beforeReplacing)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString())};
    if (ExportError error = exporter.write(file, progress); error.failed()) {
        file.cancelWriting();
        return error;
    }
    // The hook runs after the whole output is written but before commit, so its error still
    // cancels and the old file stays.
    if (beforeReplacing) {
        if (ExportError error = beforeReplacing(); error.failed()) {
            file.cancelWriting();
            return error;
        }
    }
    if (!file.commit())
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString())};
    return {};
}
