#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QIODevice;

// Writes a text file of the program: every line in Windows-1252 followed by
// CR LF. Output is gathered and written in large pieces.
class LineWriter {
public:
    explicit LineWriter(QIODevice &device);

    void write(QStringView line);
    // A line made of key and value (a keyed line of a play record); an empty
    // key gives the bare value.
    void write(QLatin1StringView key, QStringView value);
    void write(QLatin1StringView key, int value);
    // Writes what is still gathered. True when every byte reached the device.
    bool finish();

private:
    bool flush();
    void append(QStringView text);
    void appendBytes(const char *bytes, qsizetype size);
    void endLine();

    QIODevice &device;
    QByteArray pending;
    bool failed = false;
};
