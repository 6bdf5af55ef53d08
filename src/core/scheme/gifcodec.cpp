/*
 * Converts pictures between QImage and GIF bytes. Encoding first runs quantize, which counts the
 * colours, takes them as the palette or lets medianCut choose one, and maps pixels to palette
 * indices; encode then passes the indexed rows to giflib, which appends its output to a byte array
 * through a callback. planPicture draws onto a fixed square before encoding. Decoding and reading
 * files go through QImageReader, but decode reports failure as a null image while readImageFile
 * throws.
 */
#include "core/scheme/gifcodec.h"

#include "core/rlgerror.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QPainter>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace Rlg {

namespace {

// One distinct colour and the number of pixels that have it, which serves as its weight in the
// median cut.
struct ColorCount
{
    QRgb color;
    qint64 count;
};

int channel(QRgb color, int c)
{
    switch (c) {
    case 0:
        return qRed(color);
    case 1:
        return qGreen(color);
    default:
        return qBlue(color);
    }
}

// A box of the median cut: a run of the colour list.
struct Box
{
    // The run is half open: end is one past the last colour. It holds indices into the colour
    // list, so sorting inside the run leaves the box valid.
    size_t begin;
    size_t end;
    std::array<int, 3> low;
    std::array<int, 3> high;
    // Counts pixels, not distinct colours.
    qint64 population;

    int longestChannel() const
    {
        int best = 0;
        for (int c = 1; c < 3; ++c) {
            // The strict comparison settles ties in the order red, green, blue.
            if (high[size_t(c)] - low[size_t(c)] > high[size_t(best)] - low[size_t(best)]) {
                best = c;
            }
        }
        return best;
    }
    int range() const
    {
        const int c = longestChannel();
        return high[size_t(c)] - low[size_t(c)];
    }
};

Box makeBox(const std::vector<ColorCount> &colors, size_t begin, size_t end)
{
    // The bounds start inverted, so the first colour sets both low and high.
    Box box{begin, end, {255, 255, 255}, {0, 0, 0}, 0};
    for (size_t i = begin; i < end; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int v = channel(colors[i].color, c);
            box.low[size_t(c)] = std::min(box.low[size_t(c)], v);
            box.high[size_t(c)] = std::max(box.high[size_t(c)], v);
        }
        box.population += colors[i].count;
    }
    return box;
}

// The palette of the median cut: boxes are split at the weighted median of
// their longest side, always the box with the longest side first (the more
// populous on a tie), until there are maxColors boxes or none can be split.
// Each box gives the weighted mean of its colours.
std::vector<QRgb> medianCut(std::vector<ColorCount> colors, int maxColors)
{
    std::vector<Box> boxes{makeBox(colors, 0, colors.size())};
    while (int(boxes.size()) < maxColors) {
        int chosen = -1;
        for (int i = 0; i < int(boxes.size()); ++i) {
            const Box &b = boxes[size_t(i)];
            // A box with one colour cannot be divided.
            if (b.end - b.begin < 2) {
                continue;
            }
            if (chosen < 0 || b.range() > boxes[size_t(chosen)].range()
                || (b.range() == boxes[size_t(chosen)].range()
                    && b.population > boxes[size_t(chosen)].population)) {
                chosen = i;
            }
        }
        if (chosen < 0) {
            break;
        }
        // A copy is needed, because the chosen element is overwritten below while box.end is still
        // to be used.
        const Box box = boxes[size_t(chosen)];
        const int c = box.longestChannel();
        // Sorts the run of this box alone; the other boxes keep their colours and so their bounds.
        std::stable_sort(colors.begin() + qsizetype(box.begin),
                         colors.begin() + qsizetype(box.end),
                         [c](const ColorCount &a, const ColorCount &b) {
                             return channel(a.color, c) < channel(b.color, c);
                         });
        qint64 running = 0;
        size_t split = box.begin + 1;
        // Stopping before the last colour keeps the upper part from being empty. Counts 6, 3, 1
        // split after the first, since 2 * 6 >= 10. Counts 1, 1, 8 never reach half within the
        // loop and split after the second.
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            running += colors[i].count;
            split = i + 1;
            if (2 * running >= box.population) {
                break;
            }
        }
        boxes[size_t(chosen)] = makeBox(colors, box.begin, split);
        boxes.push_back(makeBox(colors, split, box.end));
    }
    std::vector<QRgb> palette;
    palette.reserve(boxes.size());
    for (const Box &box : boxes) {
        std::array<qint64, 3> sum{0, 0, 0};
        for (size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c) {
                sum[size_t(c)] += qint64(channel(colors[i].color, c)) * colors[i].count;
            }
        }
        auto mean = [&](int c) {
            // Adding half the population rounds to the nearest value: a sum of 7 over 2 pixels
            // gives (7 + 1) / 2 = 4. The population is at least 1, as a box holds at least one
            // counted colour.
            return int((sum[size_t(c)] + box.population / 2) / box.population);
        };
        palette.push_back(qRgb(mean(0), mean(1), mean(2)));
    }
    return palette;
}

int nearestIndex(const std::vector<QRgb> &palette, QRgb color)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(palette[size_t(i)]) - qRed(color);
        const int dg = qGreen(palette[size_t(i)]) - qGreen(color);
        const int db = qBlue(palette[size_t(i)]) - qBlue(color);
        // At most 3 * 255 * 255 = 195075, well within int.
        const int distance = dr * dr + dg * dg + db * db;
        // On equal distance the earlier palette entry stays, so the result depends only on palette
        // order.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// The image as opaque 32-bit pixels, transparency laid over white.
QImage opaqueRgb(const QImage &image)
{
    // Without an alpha channel there is nothing to blend, and a format conversion is enough.
    if (!image.hasAlphaChannel()) {
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage rgb(image.size(), QImage::Format_RGB32);
    rgb.fill(Qt::white);
    QPainter painter(&rgb);
    painter.drawImage(0, 0, image);
    return rgb;
}

int writeToByteArray(GifFileType *gif, const GifByteType *data, int length)
{
    // UserData is the byte array given to EGifOpen. Returning the full length tells giflib that
    // the write succeeded.
    auto *bytes = static_cast<QByteArray *>(gif->UserData);
    bytes->append(reinterpret_cast<const char *>(data), length);
    return length;
}

[[noreturn]] void throwGifError(int code)
{
    throw RlgError(QStringLiteral("GIF encoding failed"), QString::fromLatin1(GifErrorString(code)));
}

} // namespace

QImage GifCodec::decode(const QByteArray &gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&buffer, "gif");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    // Callers get one of these two pixel formats, whichever one the reader produced.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

QImage GifCodec::quantize(const QImage &image, int maxColors)
{
    if (image.isNull()) {
        return {};
    }
    maxColors = std::clamp(maxColors, 2, MaxColors);
    const QImage rgb = opaqueRgb(image);
    const int width = rgb.width();
    const int height = rgb.height();

    QHash<QRgb, qint64> histogram;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // Forcing the top byte to 0xff gives a colour a single key, whatever that byte holds.
            // The lookup in the mapping below must use the same mask.
            ++histogram[line[x] | 0xff000000];
        }
    }
    std::vector<ColorCount> colors;
    colors.reserve(size_t(histogram.size()));
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it) {
        colors.push_back({it.key(), it.value()});
    }
    // The iteration order of a QHash is not fixed. Sorting makes the palette, and with it the
    // encoded bytes, the same for the same picture.
    std::sort(colors.begin(), colors.end(), [](const ColorCount &a, const ColorCount &b) {
        return a.color < b.color;
    });

    std::vector<QRgb> palette;
    // A picture with few enough colours keeps them exactly; only a larger set goes through the
    // median cut.
    if (int(colors.size()) <= maxColors) {
        for (const ColorCount &c : colors) {
            palette.push_back(c.color);
        }
    } else {
        palette = medianCut(colors, maxColors);
    }

    // Map every distinct colour to its nearest palette entry, then keep only
    // the entries some pixel uses.
    QHash<QRgb, int> mapping;
    // A palette entry can stay unused: when two boxes round to the same mean, the first one takes
    // all their colours.
    std::vector<qint64> use(palette.size(), 0);
    for (const ColorCount &c : colors) {
        const int index = nearestIndex(palette, c.color);
        mapping.insert(c.color, index);
        use[size_t(index)] += c.count;
    }
    // Closes the gaps left by unused entries: use counts 5, 0, 3 give the new numbers 0, -1, 1. No
    // pixel meets a -1, since the mapping leads only to entries with a count.
    std::vector<int> renumber(palette.size(), -1);
    QList<QRgb> table;
    for (size_t i = 0; i < palette.size(); ++i) {
        if (use[i] > 0) {
            renumber[i] = int(table.size());
            table.append(palette[i]);
        }
    }

    QImage indexed(width, height, QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // The index fits a byte because the table has at most MaxColors entries.
            out[x] = uchar(renumber[size_t(mapping.value(in[x] | 0xff000000))]);
        }
    }
    return indexed;
}

QByteArray GifCodec::encode(const QImage &image)
{
    if (image.isNull()) {
        return {};
    }
    const QImage indexed = quantize(image);
    const QList<QRgb> table = indexed.colorTable();
    // The colour map of a GIF has a power-of-two size of at least 2; the
    // entries past the used colours are black.
    int mapSize = 2;
    // Five colours give a map of 8; the full 256 give 256.
    while (mapSize < table.size()) {
        mapSize *= 2;
    }

    QByteArray bytes;
    int error = 0;
    // giflib keeps the address of bytes, so the array must outlive the encoder.
    GifFileType *gif = EGifOpen(&bytes, writeToByteArray, &error);
    if (!gif) {
        throwGifError(error);
    }
    ColorMapObject *map = GifMakeMapObject(mapSize, nullptr);
    if (!map) {
        // The throw leaves the function, so the encoder has to be released first.
        EGifCloseFile(gif, &error);
        throwGifError(E_GIF_ERR_NOT_ENOUGH_MEM);
    }
    for (int i = 0; i < mapSize; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map->Colors[i] = GifColorType{GifByteType(qRed(c)),
                                      GifByteType(qGreen(c)),
                                      GifByteType(qBlue(c))};
    }
    const int width = indexed.width();
    const int height = indexed.height();
    // The chain stops at the first failure. The image has no colour map of its own (nullptr) and
    // uses the one of the screen.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    // EGifPutLine takes a writable row, so each row is copied out of the const image.
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int y = 0; ok && y < height; ++y) {
        std::copy_n(indexed.constScanLine(y), width, line.begin());
        ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
    }
    // Read before closing, because EGifCloseFile frees gif.
    const int putError = gif->Error;
    // EGifPutScreenDesc makes its own copy of the map, so this one is freed here on success and
    // failure alike.
    GifFreeMapObject(map);
    int closeError = 0;
    // Closing runs even after a failed write, to free the encoder. It also writes the end of the
    // file, so its own failure counts as well; an earlier write error is reported first.
    const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
    if (!ok) {
        throwGifError(putError);
    }
    if (!closed) {
        throwGifError(closeError);
    }
    return bytes;
}

QByteArray GifCodec::planPicture(const QImage &image)
{
    QImage plan(PlanSize, PlanSize, QImage::Format_RGB32);
    plan.fill(Qt::white);
    // A null image leaves the square white. The block ends the painter before plan is encoded.
    if (!image.isNull()) {
        QPainter painter(&plan);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fills the whole square, so a picture that is not square changes its proportions.
        painter.drawImage(plan.rect(), image);
    }
    return encode(plan);
}

QImage GifCodec::readImageFile(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        throw RlgError(reader.errorString(), path);
    }
    return image;
}

} // namespace Rlg
