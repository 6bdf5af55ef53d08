#pragma once

// The fixed layout of the project file (".RLG"), shared by its writer and its
// reader: a 101-byte header holding the project values and the absolute
// offsets of the sections, nine model sections (controllers, directions,
// conflicts, working phases, call phases, cycles, day plans, week plans, year
// plan), the background picture and the scheme section when there are any,
// and a CRC-16/KERMIT trailer. All integers are little-endian, counts are
// single bytes, text is Windows-1251.

#include <QtGlobal>

#include <array>

namespace Rlg::ProjectFileLayout {

// Header fields: offset from the start of the file.
constexpr int HeaderSizeField = 0; // int32, written as HeaderSize
constexpr int SignatureField = 4;  // "РЛГ" in Windows-1251
constexpr int VersionField = 7;
constexpr int SystemIdField = 8;
constexpr int NameField = 9;
constexpr int FirstSectionField = 50; // nine int32 offsets, one per section
constexpr int PictureSizeField = 86;
constexpr int PictureOffsetField = 90;
constexpr int SchemeOffsetField = 94;
constexpr int FlagsField = 98; // uint16, bit 0 the quick transition to the call phase
constexpr int AllRedTimeField = 100;
constexpr int HeaderSize = 101;

// Shorter headers come from older versions of the format: the picture fields
// need 94 bytes, the scheme offset 98 and the flags and all-red duration 101.
constexpr int PictureHeaderSize = 94;
constexpr int SchemeHeaderSize = 98;
constexpr int FlagsHeaderSize = 101;

constexpr std::array<char, 3> Signature = {'\xD0', '\xCB', '\xC3'};
constexpr quint8 Version = 3;
constexpr quint16 QuickCallFlag = 0x0001;

constexpr int SectionCount = 9;
enum class Section {
    Controllers,
    Directions,
    Conflicts,
    Phases,
    CallPhases,
    Cycles,
    DayPlans,
    WeekPlans,
    YearPlan
};

constexpr int sectionField(Section section)
{
    return FirstSectionField + 4 * int(section);
}

// A name field: the name's bytes, then zero bytes up to its end.
constexpr int NameFieldSize = 41;
constexpr int MaxNameBytes = NameFieldSize - 1;

// Every list is stored with a one-byte count.
constexpr int MaxCount = 255;

constexpr int ControllerRecordSize = 5;
constexpr int DirectionRecordSize = 16;
constexpr int HeadRecordSize = 20;
constexpr int ConflictRecordSize = 4;
// A day-plan or year-plan entry: a double (time of day or date) and a
// one-byte cycle code or week-plan index.
constexpr int TimedEntrySize = 9;
// A lamp slot without an output: controller and output index both 255.
constexpr quint8 EmptySlot = 255;

// Day plan cycle codes of the two pseudo-cycles; any other code is a cycle
// index, so only the first 254 cycles can be chosen by a day plan.
constexpr quint8 CycleCodeOS = 254;
constexpr quint8 CycleCodeZhM = 255;

} // namespace Rlg::ProjectFileLayout
