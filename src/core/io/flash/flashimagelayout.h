#pragma once

// The fixed numbers of a controller's flash image, shared by the builder and
// the decoder. All multi-byte values are little-endian, offsets are 16-bit
// positions from the start of the image and checksums are 16-bit sums of
// bytes (modulo 65536, no complement).
//
// The image, in order: the header; the start record; the steps of the way
// into all red; the all-red record; the steps of the way out of all red;
// each working phase's record followed by its steps; with call support, the
// steps into the call branch and each call phase's record with its steps;
// the day plan, week plan and year plan records; the channel table; the
// image checksum.

#include <QtGlobal>

namespace Rlg::FlashImageLayout {

constexpr int HeaderLength = 40;
constexpr char Signature[] = "RLG";

// Header fields.
constexpr int HeaderLengthField = 0;
constexpr int SignatureField = 1;
constexpr int ControllerIdField = 4;
constexpr int SizeField = 5;
constexpr int YearPlanOffsetField = 7;
// Both hold the offset of the record after the start record.
constexpr int FirstLinkField = 9;
constexpr int SecondLinkField = 11;
constexpr int StartOffsetField = 13;
constexpr int PhaseCountField = 15;
constexpr int SystemIdField = 16;
constexpr int ControllerIndexField = 17;
constexpr int ControllerCountField = 18;
constexpr int GreenMonitoringField = 19;
constexpr int RedMonitoringField = 23;
constexpr int ReservedField = 27;
constexpr int CallLampsField = 31;
constexpr int OptionsField = 35;
constexpr int ChannelTableOffsetField = 36;
constexpr int HeaderChecksumField = 38;

// Signal-state records (start, step, all-red) are 19 bytes; a phase record
// adds one byte per cycle before its checksum.
constexpr int SignalRecordLength = 19;
constexpr int RecordLengthField = 0;
constexpr int RecordTypeField = 1;
constexpr int LitField = 2;
constexpr int SteadyField = 6;
constexpr int NextLinkField = 10;
constexpr int SecondLinkRecordField = 12;
constexpr int CallLinkField = 14;
constexpr int DurationField = 16;
constexpr int CycleExtrasField = 17;

// Record types: 1 to 12 are phase numbers.
constexpr int MaxPhaseNumber = 12;
constexpr int StepRecordType = 13;
constexpr int StartRecordType = 14;
constexpr quint16 NoLink = 0xFFFF;

constexpr bool isPhaseRecordType(int type)
{
    return type >= 1 && type <= MaxPhaseNumber;
}

// The record after the start record.
constexpr int StartOffset = HeaderLength;
constexpr int AfterStartOffset = StartOffset + SignalRecordLength;

// Day plan cycle codes besides cycle index + 1.
constexpr int ZhMCycleCode = 254;
constexpr int OSCycleCode = 255;

// Plan records: a length byte, entries, a checksum.
constexpr int DayPlanEntryLength = 3;
constexpr int WeekPlanEntryLength = 3;
constexpr int YearPlanEntryLength = 4;
constexpr int PlanRecordOverhead = 3;
// The length byte limits every record.
constexpr int MaxRecordLength = 255;

// The channel table: one entry per channel bit 0 to 31.
constexpr int ChannelCount = 32;
constexpr int ChannelEntryLength = 12;
constexpr int ChannelTimingBytes = 8;
constexpr int ChannelYellowField = 8;
constexpr int ChannelChecksumField = 10;
constexpr int ChannelTableLength = ChannelCount * ChannelEntryLength;

constexpr int ChecksumLength = 2;
// Header, start record, all-red record, channel table and image checksum.
constexpr int FixedSize = HeaderLength + 2 * SignalRecordLength + ChannelTableLength
                          + ChecksumLength;
// Offsets are 16-bit, so an image must stay below this size.
constexpr int AddressableSize = 65536;

} // namespace Rlg::FlashImageLayout
