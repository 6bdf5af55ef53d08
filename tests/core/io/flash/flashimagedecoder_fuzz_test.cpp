// Damaged flash images must be reported, never crash or hang the decoder or
// make it read outside the bytes it was given. Run under the sanitizers in CI.

#include "core/io/flash/flashimagedecoder.h"
#include "core/io/flash/flashimagelisting.h"

#include "flashtestsupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// Decodes a copy held in a buffer of exactly its size, so that the sanitizers
// catch any read beyond it, and lists the result too.
void decodeAny(const QByteArray &data)
{
    const std::unique_ptr<char[]> exact(new char[size_t(std::max<qsizetype>(data.size(), 1))]);
    std::copy(data.begin(), data.end(), exact.get());
    const FlashImageDecoder::Image image = FlashImageDecoder::decode(
        QByteArrayView(exact.get(), data.size()));
    const QString text = FlashImageListing::text(image);
    EXPECT_FALSE(text.isEmpty());
}

TEST(FlashImageDecoderFuzz, MutatedGoldenImages)
{
    QRandomGenerator random(7);
    for (const char *name : GoldenFlashCases) {
        const QByteArray golden = goldenFlashImage(QString::fromLatin1(name));
        ASSERT_FALSE(golden.isEmpty());
        for (int round = 0; round < 400; ++round) {
            QByteArray image = golden;
            const int changes = 1 + int(random.bounded(4));
            for (int c = 0; c < changes; ++c) {
                image[int(random.bounded(int(image.size())))] = char(random.bounded(256));
            }
            // Keep most checksums right so that the damage reaches deeper.
            if (random.bounded(2)) {
                resealImage(image);
            }
            decodeAny(image);
            if (random.bounded(4) == 0) {
                QByteArray file = image;
                file.append(1024 - file.size(), char(random.bounded(2)));
                decodeAny(file);
            }
        }
        for (qsizetype length = 0; length <= golden.size(); length += 7) {
            decodeAny(golden.first(length));
        }
    }
}

TEST(FlashImageDecoderFuzz, RandomBytes)
{
    QRandomGenerator random(11);
    for (int round = 0; round < 2000; ++round) {
        QByteArray data(int(random.bounded(1100)), '\0');
        for (char &c : data) {
            c = char(random.bounded(256));
        }
        if (data.size() >= 40 && random.bounded(2)) {
            // A plausible header, so that the records get read.
            data[0] = 40;
            data[1] = 'R';
            data[2] = 'L';
            data[3] = 'G';
            data[5] = char(data.size());
            data[6] = char(data.size() >> 8);
        }
        decodeAny(data);
    }
}

} // namespace
} // namespace Rlg
