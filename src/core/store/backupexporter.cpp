#include "store/backupexporter.h"

#include "platform/parallel.h"
#include "store/playfile/playrecord.h"
#include "store/playfolder.h"
#include "store/playnames.h"
#include "store/playsnapshot.h"
#include "text/linewriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

#include <unistd.h>

namespace {

constexpr QLatin1StringView VersionLine("Version  = Quorvane 0.7");
constexpr QLatin1StringView BackupKey("Backup   = ");

QString reasonOf(const PlaySnapshot::Loaded &loaded)
{
    if (!loaded.opened)
        return QStringLiteral("it cannot be opened (%1)").arg(loaded.message);
    switch (loaded.error) {
    case PlayReadError::Version:
        return QStringLiteral("it is not a play file of a known version");
    case PlayReadError::Damaged:
        return QStringLiteral("it breaks off or holds impossible counts");
    default:
        return QStringLiteral("its header is damaged");
    }
}

ExportError cannotWrite(const QString &what, const QIODevice &device)
{
    return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot write %1: %2").arg(what, device.errorString())};
}

// Copies what the scratch device holds to the end of device.
bool copyAll(QIODevice &from, QIODevice &to)
{
    if (!from.seek(0))
        return false;
    QByteArray piece;
    while (!from.atEnd()) {
        piece = from.read(1 << 20);
        if (piece.isEmpty() || to.write(piece) != piece.size())
            return false;
    }
    return true;
}

// Plays read and written at once: enough to keep every core busy, few
// enough that their records fit in memory and Cancel is heard within moments.
constexpr int BatchSize = 64;

// One play as its backup record, or why it cannot be read.
struct Record {
    QByteArray bytes;
    QString reason;
};

Record recordOf(const BackupPlay &entry)
{
    PlaySnapshot play;
    const PlaySnapshot::Loaded loaded = play.load(entry.path);
    if (!loaded.ok())
        return {{}, reasonOf(loaded)};
    Record record;
    QBuffer buffer(&record.bytes);
    buffer.open(QIODevice::WriteOnly);
    LineWriter lines(buffer);
    PlayRecord::write(lines, play.data, entry.header, entry.header.Category, entry.header.Drillname);
    if (!lines.finish())
        record.reason = QStringLiteral("its record could not be made");
    return record;
}

} // namespace

BackupExporter::BackupExporter(QList<BackupPlay> plays, QString scratchFolder)
    : plays(std::move(plays)), scratchFolder(std::move(scratchFolder))
{
}

ExportError BackupExporter::write(QIODevice &device, ExportProgress &progress)
{
    writtenCount = 0;
    leftOut.clear();

    // The count comes before the records but is known only after them, so
    // the records wait in a scratch file (in memory when none can be made).
    const QString folder = scratchFolder.isEmpty() ? QDir::tempPath() : scratchFolder;
    QTemporaryFile scratchFile(QDir(folder).filePath(QStringLiteral("backup-XXXXXX.tmp")));
    QBuffer scratchMemory;
    QIODevice *records = &scratchFile;
    if (!scratchFile.open()) {
        scratchMemory.open(QIODevice::ReadWrite);
        records = &scratchMemory;
    }

    // The plays are read and turned into records on all cores, a batch at
    // a time so that memory stays bounded and Cancel is heard soon; the
    // records go out in index order.
    const int total = int(plays.size());
    for (int first = 0; first < total; first += BatchSize) {
        if (progress.cancelled())
            return ExportError::cancelled();
        const int count = std::min(BatchSize, total - first);
        QList<Record> batch(count);
        forEachInParallel(count, [&](int k) { batch[k] = recordOf(plays.at(first + k)); });
        for (int k = 0; k < count; ++k) {
            const BackupPlay &entry = plays.at(first + k);
            if (batch[k].reason.isEmpty()) {
                if (records->write(batch[k].bytes) != batch[k].bytes.size())
                    return cannotWrite(QStringLiteral("the backup's scratch file"), *records);
                ++writtenCount;
            } else {
                leftOut.append({entry.header.Category, entry.header.Drillname, entry.path, batch[k].reason});
            }
            progress.advance(first + k + 1, total);
            if (progress.cancelled())
                return ExportError::cancelled();
        }
    }

    LineWriter head(device);
    head.write(QString(VersionLine));
    head.write(QString(BackupKey + QString::number(writtenCount)));
    if (!head.finish() || !copyAll(*records, device))
        return cannotWrite(QStringLiteral("the backup"), device);
    return {};
}

QList<BackupPlay> BackupExporter::playsOf(const QList<PlayRow> &index, const PlayFolder &folder,
                                          const std::optional<QString> &category)
{
    QList<BackupPlay> chosen;
    for (const PlayRow &row : index) {
        if (category && row.Category != *category)
            continue;
        chosen.append({row, row.filePath.isEmpty() ? folder.playPath(row.Category, row.Drillname) : row.filePath});
    }
    return chosen;
}

QString BackupExporter::offeredName(const std::optional<QString> &category)
{
    // A category with nothing a file name can hold (none at all, in an empty
    // playbook) would offer the bare ".bak", a hidden file.
    const QString name = category ? PlayNames::removechars(*category).trimmed() : QString();
    return (name.isEmpty() ? QStringLiteral("plays") : name) + QStringLiteral(".bak");
}

QString BackupExporter::previousPath(const QString &path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    const QString base = suffix.isEmpty() || file.fileName() == u'.' + suffix
                             ? path
                             : path.left(path.size() - suffix.size() - 1);
    return base + QStringLiteral(".bk2");
}

ExportError BackupExporter::writeFile(const QString &path, bool keepPrevious, ExportProgress &progress)
{
    const auto keepPreviousFile = [&path]() -> ExportError {
        const QString previous = previousPath(path);
        if (!QFileInfo::exists(path) || QFileInfo(previous).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            return {};
        if (QFileInfo::exists(previous) && !QFile::remove(previous))
            return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot replace %1").arg(previous)};
        // A second name for the previous file keeps it in place until the new
        // one takes its name; where links are not to be had, a copy.
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(previous).constData()) == 0
            || QFile::copy(path, previous))
            return {};
        return {ExportError::Kind::CannotWrite, QStringLiteral("Cannot keep %1 as %2").arg(path, previous)};
    };
    if (keepPrevious)
        return exportToFile(*this, path, progress, keepPreviousFile);
    return exportToFile(*this, path, progress);
}
