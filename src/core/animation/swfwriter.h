#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <QSet>
#include <QSize>
#include <QString>

// What a button of a movie does when it is clicked (released over it).
struct SwfAction {
    enum class Kind {
        Play,         // the movie runs on
        Stop,         // the movie halts where it is
        GotoAndStop,  // the movie shows frame `frame` (0 = the first) and halts
        GetUrl,       // the address `url` opens in the browser window `target`
    };
    Kind kind = Kind::Play;
    int frame = 0;
    QString url;
    QString target;

    static SwfAction play() { return {Kind::Play, 0, {}, {}}; }
    static SwfAction stop() { return {Kind::Stop, 0, {}, {}}; }
    static SwfAction gotoAndStop(int frame) { return {Kind::GotoAndStop, frame, {}, {}}; }
    static SwfAction getUrl(QString url, QString target) { return {Kind::GetUrl, 0, std::move(url), std::move(target)}; }
};

// A Flash movie (SWF), built in memory and written at the end as one
// zlib-compressed file ("CWS", version 6). Coordinates are in pixels; the
// writer turns them into twips (20 per pixel). Characters (bitmaps, shapes,
// buttons) are numbered from 1 in the order they are defined; the display
// list is kept by depth, and a depth must be freed by remove() before
// another character is placed there. A movie holds at most MaxCharacters
// characters and MaxFrames frames: the caller keeps within them.
class SwfWriter {
public:
    static constexpr int MaxCharacters = 0xFFFF;
    static constexpr int MaxFrames = 0xFFFF;

    // stage: the movie's size in pixels. framesPerSecond is written as
    // 8.8 fixed point, as exactly as that allows (at least 1/256).
    SwfWriter(QSize stage, double framesPerSecond);

    void setBackgroundColor(QRgb color);

    // A picture as a lossless bitmap, zlib-compressed: a colour table and an
    // index a pixel when it has at most 256 colours, else 32-bit xRGB
    // pixels. Any alpha of the image is dropped.
    quint16 defineBitmap(const QImage &image);
    // A rectangle of size whose top-left corner is at (0,0), filled with
    // the bitmap (bitmapSize pixels) scaled to the rectangle and clipped.
    quint16 defineRectangle(quint16 bitmap, QSize bitmapSize, QSize size);
    // A disk of radius centred on (0,0), filled with the bitmap at its own
    // size (one picture pixel per pixel), its centre on the disk's centre.
    quint16 defineDisk(quint16 bitmap, QSize bitmapSize, int radius);

    // One picture of a button, and the states it stands for.
    struct ButtonRecord {
        quint16 shape = 0;
        bool up = false;
        bool over = false;
        bool down = false;
        bool hitArea = false;
        quint16 depth = 1; // within the button
    };
    // A button whose actions run, in order, when it is clicked.
    quint16 defineButton(const QList<ButtonRecord> &records, const QList<SwfAction> &onClick);

    // Places a character at depth with its origin at `at`. The depth must
    // be free (false, nothing written, when it is taken).
    bool place(quint16 character, quint16 depth, QPoint at);
    // Takes the character at depth off the display list.
    void remove(quint16 depth);
    bool depthTaken(quint16 depth) const { return taken.contains(depth); }

    // Marks the movie as not to be imported by an editor; the password is
    // stored as an MD5 crypt hash ("$1$salt$hash"). False when the hash
    // cannot be made (nothing written).
    bool protect(const QByteArray &password);

    // Ends the current frame.
    void showFrame();
    int frameCount() const { return frames; }
    int characterCount() const { return characters; }

    // The whole file: the header, then the compressed frame size, rate,
    // count, the tags and the End tag. The writer is not used afterwards.
    QByteArray finish();

private:
    void tag(int code, const QByteArray &body);
    quint16 nextCharacter();

    QSize stage;
    quint16 rate = 0; // 8.8 fixed point
    QByteArray tags;
    quint16 characters = 0;
    int frames = 0;
    QSet<quint16> taken;
};
