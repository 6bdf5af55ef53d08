#pragma once

// FlashChannelTable: writes the channel table of a controller's flash image,
// one 12-byte entry per channel bit 0 to 31: eight lamp timing bytes, the
// channel of the direction's yellow lamp for a green one (else -1), and the
// entry's checksum. Each output of the controller that serves a direction
// fills the entry of the lowest set bit of its code with the timings of the
// direction's first head, by the rule of the lamp slot it occupies; a later
// output on the same channel writes its bytes over what an earlier one left.
// A green output always writes its yellow link, -1 when its direction's
// yellow output is elsewhere or has no channel, so a green channel never
// keeps the link of another direction.

namespace Rlg {

class FlashImageBuffer;
class TController;

class FlashChannelTable
{
public:
    // Writes the table at the buffer's position and its offset into the
    // header. Throws "Incorrect output!" for an output that names a direction
    // which does not hold it.
    static void write(const TController &controller, FlashImageBuffer &buffer);
};

} // namespace Rlg
