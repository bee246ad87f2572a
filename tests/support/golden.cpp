/*
 * Checks test output against stored golden files, both pictures and text. On a mismatch it leaves
 * the actual output, and for pictures a difference map, in a golden-failures folder beside the
 * test program. Both entry points first look at QUORVANE_REGEN_GOLDEN; when it asks for
 * regeneration, they write the golden file from the output and pass. Pictures go through
 * comparable before any comparison or save, so the stored file and the check see the same pixels.
 * message is written only when false is returned.
 */
#include "golden.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString goldenPath(const QString &name)
{
    // QUORVANE_FIXTURES is a string literal macro, joined to the rest by adjacent-literal
    // concatenation.
    return QStringLiteral(QUORVANE_FIXTURES "/golden/") + name + QStringLiteral(".png");
}

// Opaque RGB32, so that pictures compare by their colours alone.
QImage comparable(const QImage &image)
{
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            row[x] |= 0xff000000u;
    }
    return copy;
}

// The expected picture washed out, with every differing pixel in red.
QImage difference(const QImage &expected, const QImage &actual, int *count, QPoint *first)
{
    // actual must be at least as large as expected, and matchesGolden calls this only after the
    // sizes match. count grows by one for each differing pixel, and first is set at the first one
    // met, top row first and left to right.
    QImage diff(expected.size(), QImage::Format_RGB32);
    *count = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            if (want == actual.pixel(x, y)) {
                // Matching pixels become a pale grey between 192 and 255, so the red stands out: a
                // grey value of 100 gives 192+25=217.
                const int grey = 192 + qGray(want) / 4;
                diff.setPixel(x, y, qRgb(grey, grey, grey));
                continue;
            }
            if ((*count)++ == 0)
                *first = {x, y};
            diff.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    return diff;
}

QString colorText(QRgb color)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
}

} // namespace

bool matchesGolden(const QImage &actualImage, const QString &name, QString *message)
{
    const QImage actual = comparable(actualImage);
    // Here only the exact value "1" turns on regeneration. The folder is made first, because save
    // does not create folders.
    if (qEnvironmentVariable("QUORVANE_REGEN_GOLDEN") == QLatin1String("1")) {
        QDir().mkpath(QStringLiteral(QUORVANE_FIXTURES "/golden"));
        if (actual.save(goldenPath(name), "PNG"))
            return true;
        *message = QStringLiteral("cannot write ") + goldenPath(name);
        return false;
    }

    // A missing or unreadable PNG loads as a null image.
    const QImage stored(goldenPath(name));
    if (stored.isNull()) {
        *message = QStringLiteral("no golden picture %1; make it with scripts/regen-golden").arg(goldenPath(name));
        return false;
    }
    const QImage expected = comparable(stored);
    // Both sides went through comparable, so == compares size and pixel values in the same format.
    if (expected == actual)
        return true;

    const QDir failures(QCoreApplication::applicationDirPath() + QStringLiteral("/golden-failures"));
    failures.mkpath(QStringLiteral("."));
    const QString actualPath = failures.filePath(name + QStringLiteral(".actual.png"));
    // The actual picture is saved before the size check, so it is there for either kind of
    // mismatch; a failed save is not reported.
    actual.save(actualPath, "PNG");
    if (expected.size() != actual.size()) {
        *message = QStringLiteral("%1: size %2x%3, expected %4x%5; see %6")
                       .arg(name)
                       .arg(actual.width()).arg(actual.height())
                       .arg(expected.width()).arg(expected.height())
                       .arg(actualPath);
        return false;
    }
    int count = 0;
    QPoint first;
    const QString diffPath = failures.filePath(name + QStringLiteral(".diff.png"));
    // The difference map is drawn only now that the sizes are equal.
    difference(expected, actual, &count, &first).save(diffPath, "PNG");
    *message = QStringLiteral("%1: %2 pixels differ, the first at (%3,%4): %5 instead of %6; see %7 and %8")
                   .arg(name)
                   .arg(count)
                   .arg(first.x()).arg(first.y())
                   .arg(colorText(actual.pixel(first)), colorText(expected.pixel(first)), actualPath, diffPath);
    return false;
}

bool matchesGoldenText(const QByteArray &actual, const QString &name, QString *message)
{
    const QString path = QStringLiteral(QUORVANE_FIXTURES "/golden/") + name;
    // Here any value that reads as the integer 1 turns on regeneration. name may hold subfolders,
    // so the golden file's own folder is made first.
    if (qEnvironmentVariableIntValue("QUORVANE_REGEN_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A short write counts as failure, so a truncated golden file is never reported as
        // written.
        if (!file.open(QIODevice::WriteOnly) || file.write(actual) != actual.size()) {
            *message = QStringLiteral("cannot write ") + path;
            return false;
        }
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *message = QStringLiteral("no golden file ") + path + QStringLiteral(" (scripts/regen-golden makes it)");
        return false;
    }
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return true;
    const QString failures = QCoreApplication::applicationDirPath() + QStringLiteral("/golden-failures/");
    const QString actualPath = failures + name;
    QDir().mkpath(QFileInfo(actualPath).path());
    QFile out(actualPath);
    if (out.open(QIODevice::WriteOnly))
        out.write(actual);
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    *message = QStringLiteral("%1 differs from %2 at line %3:\n  expected: %4\n  actual:   %5")
                   .arg(actualPath, path)
                   .arg(line + 1)
                   .arg(QString::fromUtf8(want.value(line)).trimmed(), QString::fromUtf8(got.value(line)).trimmed());
    return false;
}
