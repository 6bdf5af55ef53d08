#pragma once

// FlashImageListing: a decoded flash image as text, for a person to read:
// the header, every signal record with its type, lit and steady sets, links,
// duration (and extra seconds per cycle) and checksum, the plans, the
// channel entries that are not empty, the image checksum, and then "OK" or
// every problem found.

#include "core/io/flash/flashimagedecoder.h"

#include <QString>

namespace Rlg {

class FlashImageListing
{
public:
    static QString text(const FlashImageDecoder::Image &image);
};

} // namespace Rlg
