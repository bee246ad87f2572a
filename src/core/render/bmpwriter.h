#pragma once

class QIODevice;
class QImage;

// Writes a picture as a Windows bitmap file (BITMAPINFOHEADER, rows bottom
// up, each padded to whole 4-byte units) of 4, 8 or 24 bits per pixel. For
// 4 and 8 bits the picture is an 8-bit indexed one whose colour table (at
// most 16 or 256 entries; black fills the rest) and indices are written as
// they are; for 24 bits any picture, written as its RGB pixels. False when
// the picture does not suit the depth or the device does not take it all.
bool writeBitmap(QIODevice &device, const QImage &picture, int bits);
