#pragma once

// Reads a Flash movie with Debian's python3-yaswfp, through the small
// script tests/fixtures/swf/swfinfo.py, to check what the program writes
// against a real parser.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

struct SwfInfo {
    bool ok = false;
    QString error;
    QJsonObject header;
    QJsonArray tags;     // in the order of the file (without End)
    QByteArray pixels;   // of the bitmap asked for: reserved, red, green, blue
    QString text;        // the whole JSON, for messages

    QList<QJsonObject> tagsNamed(const QString &name) const
    {
        QList<QJsonObject> found;
        for (const QJsonValue &tag : tags) {
            if (tag[QLatin1String("tag")].toString() == name)
                found.append(tag.toObject());
        }
        return found;
    }
};

inline QString runPython(const QStringList &arguments, QString *error = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), arguments);
    const bool finished = process.waitForFinished(60000);
    if (error)
        *error = QString::fromUtf8(process.readAllStandardError());
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The movie as yaswfp reads it; with bitmap > 0 also that bitmap's pixels.
inline SwfInfo readSwf(const QByteArray &movie, int bitmap = 0)
{
    SwfInfo info;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("movie.swf"));
    const QString pixels = folder.filePath(QStringLiteral("pixels"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(movie) != movie.size()) {
        info.error = QStringLiteral("cannot write the movie for the parser");
        return info;
    }
    file.close();
    QStringList arguments{QStringLiteral(QUORVANE_FIXTURES "/swf/swfinfo.py"), path};
    if (bitmap > 0)
        arguments << QString::number(bitmap) << pixels;
    info.text = runPython(arguments, &info.error);
    const QJsonObject json = QJsonDocument::fromJson(info.text.toUtf8()).object();
    if (json.isEmpty())
        return info;
    info.header = json[QLatin1String("header")].toObject();
    info.tags = json[QLatin1String("tags")].toArray();
    QFile read(pixels);
    if (bitmap > 0 && read.open(QIODevice::ReadOnly))
        info.pixels = read.readAll();
    info.ok = true;
    return info;
}

// The pixels of a picture as the movie reader gives back a lossless bitmap:
// a reserved zero byte, then red, green and blue.
inline QByteArray xrgbBytes(const QImage &picture)
{
    QByteArray bytes;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            bytes.append('\0');
            bytes.append(char(qRed(pixel)));
            bytes.append(char(qGreen(pixel)));
            bytes.append(char(qBlue(pixel)));
        }
    }
    return bytes;
}

// What Python's crypt module makes of password with the salt of hash
// ("$1$salt$..."): the peer for the movie's import password.
inline QString pythonCrypt(const QString &password, const QString &hash)
{
    return runPython({QStringLiteral("-W"), QStringLiteral("ignore"), QStringLiteral("-c"),
                      QStringLiteral("import crypt, sys; print(crypt.crypt(sys.argv[1], sys.argv[2]), end='')"),
                      password, hash});
}
