#pragma once

// GifCodec: the scheme's pictures as GIF. Decoding goes through Qt's image
// reader; encoding reduces the picture to at most 256 colours by median cut,
// maps every pixel to the nearest of them without dithering, keeps only the
// colours in use, and writes a single-image GIF with giflib.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Rlg {

class GifCodec
{
public:
    // The side of a plan picture in pixels.
    static constexpr int PlanSize = 200;
    static constexpr int MaxColors = 256;

    // The first image of GIF bytes (an animation shows as its first frame);
    // a null image when the bytes are not a readable GIF.
    static QImage decode(const QByteArray &gif);

    // The image with at most maxColors (2 to 256) colours as an 8-bit indexed
    // image whose colour table holds exactly the colours in use. Pixels with
    // transparency are laid over white first.
    static QImage quantize(const QImage &image, int maxColors = MaxColors);

    // The image as a GIF file (quantised as above); empty for a null image.
    // Throws RlgError when the encoder fails.
    static QByteArray encode(const QImage &image);

    // The plan picture of the scheme: image stretched over a white 200 by 200
    // picture, as GIF.
    static QByteArray planPicture(const QImage &image);

    // Reads a picture file of any format Qt reads. Throws RlgError with the
    // reader's own message when the file cannot be read.
    static QImage readImageFile(const QString &path);
};

} // namespace Rlg
