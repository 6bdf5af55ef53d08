#pragma once

// The fixed facts about signal heads: the ten head types with the lamp slots
// and timing values each uses, the seven lamp slots of a direction, the
// twelve timing values (whose indexes are also the state codes of a head in a
// step) and the state codes themselves. Everything here is constant.

#include <QStringView>
#include <QtGlobal>

#include <array>

namespace Rlg {

constexpr int HeadTypeCount = 10;
// Lamp slots of a direction: 0 red, 1 yellow, 2 green, 3 to 5 the tram's
// left, straight and right lamps, 6 the lamp the tram's three heads share.
constexpr int SlotCount = 7;
constexpr int TimingCount = 12;

// The head type of the tram's forbidding head, the only head that is neither
// shown nor editable.
constexpr int TramForbiddingHeadType = 7;
constexpr int CallHeadType = 8;

namespace Detail {
// Bit n = slot n.
constexpr std::array<quint8, HeadTypeCount> HeadTypeSlots
    = {0x07, 0x05, 0x05, 0x04, 0x48, 0x50, 0x60, 0x38, 0x06, 0x04};
// Bit n = timing value n.
constexpr std::array<quint16, HeadTypeCount> HeadTypeTimings
    = {0x0FFF, 0x0B77, 0x0B77, 0x0977, 0x0973, 0x0973, 0x0973, 0x0B73, 0x0973, 0x0977};
// The tram-left prefix starts with the Latin T, every other one with the
// Cyrillic Т; files and printed passports carry exactly these.
constexpr std::array<QStringView, HeadTypeCount> HeadTypePrefixes
    = {u"Т", u"П", u"Пм", u"С", u"Tл", u"Тв", u"Тп", u"", u"ТВП", u"См"};
constexpr std::array<QStringView, SlotCount> SlotLetters = {u"к", u"ж", u"з", u"л", u"в", u"п", u"н"};
constexpr std::array<QStringView, TimingCount> TimingNames = {u"Зеленый",
                                                              u"Доп. зеленый",
                                                              u"Зеленый мигающий",
                                                              u"Желтый",
                                                              u"Опережающий красный",
                                                              u"Красный",
                                                              u"Доп. красный",
                                                              u"Красный с желтым",
                                                              u"Опережающий зеленый",
                                                              u"Все красные",
                                                              u"ЖМ",
                                                              u"ОС"};
} // namespace Detail

constexpr bool isValidHeadType(int headType)
{
    return headType >= 0 && headType < HeadTypeCount;
}

// The slots a head type uses (bit n = slot n); 0 for an unknown type.
constexpr quint8 headTypeSlots(int headType)
{
    return isValidHeadType(headType) ? Detail::HeadTypeSlots[size_t(headType)] : 0;
}

// The timing values that apply to a head type (bit n = value n); 0 for an
// unknown type.
constexpr quint16 headTypeTimings(int headType)
{
    return isValidHeadType(headType) ? Detail::HeadTypeTimings[size_t(headType)] : 0;
}

constexpr bool headTypeUsesSlot(int headType, int slot)
{
    return slot >= 0 && slot < 8 && (headTypeSlots(headType) >> slot) & 1;
}

constexpr bool headTypeUsesTiming(int headType, int index)
{
    return index >= 0 && index < 16 && (headTypeTimings(headType) >> index) & 1;
}

// The head's part of its name ("3П", "5Tл"); empty for the forbidding head.
constexpr QStringView headTypePrefix(int headType)
{
    return isValidHeadType(headType) ? Detail::HeadTypePrefixes[size_t(headType)] : QStringView();
}

// Shown heads have a row in the grids and are stored in the project file.
constexpr bool isHeadTypeShown(int headType)
{
    return isValidHeadType(headType) && headType != TramForbiddingHeadType;
}

// Editable heads may be deleted from the directions page and switched in the
// phases grid.
constexpr bool isHeadTypeEditable(int headType)
{
    return isHeadTypeShown(headType) && headType != CallHeadType;
}

constexpr QStringView slotLetter(int slot)
{
    return slot >= 0 && slot < SlotCount ? Detail::SlotLetters[size_t(slot)] : QStringView();
}

// The name of timing value index, which is also the name of state code index.
constexpr QStringView timingName(int index)
{
    return index >= 0 && index < TimingCount ? Detail::TimingNames[size_t(index)] : QStringView();
}

// What a head shows in a step. The codes equal the indexes of the timing
// values of the same name.
namespace TrendState {
constexpr int Green = 1;
constexpr int GreenFlashing = 2;
constexpr int Yellow = 3;
constexpr int AdvanceRed = 4;
constexpr int Red = 6;
constexpr int RedYellow = 7;
constexpr int AdvanceGreen = 8;
// Collapsed view only: the head opens, or closes, over the whole transition.
constexpr int Opening = 10;
constexpr int Closing = 11;

// States in which the head lets traffic through; the conflict check looks
// at these only.
constexpr bool isPermissive(int code)
{
    return code == 0 || code == Green || code == GreenFlashing || code == AdvanceGreen;
}
} // namespace TrendState

} // namespace Rlg
