/*
 * Fills 32 fixed-length channel entries in two passes. The first gives each entry a yellow link of
 * -1 and a matching checksum, so that channels without an output still hold a readable entry. The
 * second walks the controller's outputs, picks the entry from the output's code, writes timing
 * bytes chosen by its slot in the direction and seals the entry again. The buffer's position must
 * stand at the table's place on entry and is moved past the table at the end.
 */
#include "core/io/flash/flashchanneltable.h"

#include "core/io/flash/flashimagebuffer.h"
#include "core/io/flash/flashimagelayout.h"
#include "core/model/headtypes.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"

#include <bit>

namespace Rlg {

using namespace FlashImageLayout;

namespace {

// The head types whose green lamp has a sound signal beside it.
bool hasSoundSignal(int headType)
{
    return headType == 2 || headType == 9;
}

// The channel of the direction's yellow (slot 1) output when it belongs to
// controller and has a channel bit, else -1.
int yellowChannel(const TTrendGroup &direction, const TController &controller)
{
    const TControllerOutput *yellow = direction.Slot(1);
    if (!yellow || yellow->Controller != &controller || !yellow->ModelOutput
        || yellow->ModelOutput->Code == 0) {
        return -1;
    }
    // The lowest set bit gives the channel: code 0x0C gives 2. Zero was turned away above, since
    // it would give 32, past the last entry.
    return std::countr_zero(yellow->ModelOutput->Code);
}

} // namespace

void FlashChannelTable::write(const TController &controller, FlashImageBuffer &buffer)
{
    const int table = buffer.pos();
    buffer.put16(ChannelTableOffsetField, quint16(table));
    const auto entryAt = [table](int channel) {
        return table + ChannelEntryLength * channel;
    };
    const auto seal = [&buffer](int entry) {
        // ChannelChecksumField is both the place of the checksum and the number of bytes before
        // it, so the sum does not include itself.
        buffer.putSum(entry + ChannelChecksumField, entry, ChannelChecksumField);
    };
    for (int c = 0; c < ChannelCount; ++c) {
        buffer.put16(entryAt(c) + ChannelYellowField, quint16(-1));
        seal(entryAt(c));
    }

    for (const TControllerOutput *output : controller.Outputs()) {
        const TTrendGroup *direction = output->Direction;
        const quint32 code = output->ModelOutput ? output->ModelOutput->Code : 0;
        if (!direction || code == 0) {
            continue;
        }
        const int e = entryAt(std::countr_zero(code));
        const TTrend &head = *direction->Head(0);
        const auto t = [&head](int index) {
            return head.GetTiming(index);
        };
        switch (direction->SlotOf(output)) {
        case 0:
            buffer.put8(e + 0, t(4));
            buffer.put8(e + 4, t(7));
            buffer.put8(e + 5, t(8));
            buffer.put16(e + ChannelYellowField, quint16(-1));
            break;
        case 1:
            buffer.put8(e + 4, t(3));
            buffer.put8(e + 5, t(4));
            buffer.put8(e + 0, t(7));
            buffer.put8(e + 1, t(8));
            break;
        case 2: {
            buffer.put8(e + 4, t(2));
            buffer.put8(e + 5, t(3));
            buffer.put8(e + 6, t(2));
            buffer.put8(e + 7, t(3));
            buffer.put8(e + 0, t(8));
            if (hasSoundSignal(head.HeadType())) {
                buffer.put8(e + 2, t(8));
            }
            // Always written: an earlier output on this channel may have left
            // another direction's link here.
            buffer.put16(e + ChannelYellowField, quint16(yellowChannel(*direction, controller)));
            break;
        }
        default:
            buffer.put8(e + 0, t(2));
            buffer.put8(e + 1, t(4));
            buffer.put8(e + 4, t(7));
            buffer.put8(e + 5, t(8));
            break;
        }
        // The sum from the first pass, or from an earlier output on this channel, no longer
        // matches the changed bytes.
        seal(e);
    }
    buffer.advance(ChannelTableLength);
}

} // namespace Rlg
