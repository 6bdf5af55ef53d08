// libFuzzer target for the flash image decoder behind rlgtool decode: any
// bytes, raw image or flash file, are decoded and listed without a crash, a
// hang or a read outside the data; a clean result must hold the records the
// listing names. The sanitizers catch the rest.

#include "core/io/flash/flashimagedecoder.h"
#include "core/io/flash/flashimagelisting.h"
#include "fuzzsupport.h"

#include <QByteArray>

using Rlg::Fuzz::fault;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto decoded = Rlg::FlashImageDecoder::decode(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString listing = Rlg::FlashImageListing::text(decoded);
    if (decoded.isClean()) {
        if (decoded.records.isEmpty() || decoded.records.front().type != 14
            || decoded.channels.size() != 32) {
            fault("a clean image without its start record or channel table", listing);
        }
        if (!listing.endsWith(QStringLiteral("OK\n"))) {
            fault("a clean image not listed as OK", listing);
        }
    }
    return 0;
}
