/*
 * Adds up image bytes modulo 65536 and stores a record's sum in its last two bytes.
 */
#include "core/io/flash/flashimagebuffer.h"

namespace Rlg {

FlashImageBuffer::FlashImageBuffer(int size)
    : m_bytes(size, '\0')
{}

quint16 FlashImageBuffer::sum(int from, int length) const
{
    quint16 total = 0;
    for (int i = from; i < from + length; ++i) {
        total = quint16(total + byteAt(i));
    }
    return total;
}

void FlashImageBuffer::sealRecord(int offset)
{
    // The length byte must be set beforehand; it is also part of the sum.
    const int length = byteAt(offset);
    putSum(offset + length - 2, offset, length - 2);
}

} // namespace Rlg
