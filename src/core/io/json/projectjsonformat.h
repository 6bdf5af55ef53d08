#pragma once

// The fixed vocabulary of the project's JSON form, shared by its writer and
// its reader: the format marker, the words that name direction kinds, lamp
// types and scheme objects, and the readable forms of plan times ("hh:mm"),
// weekdays ("Пн" to "Вс") and year-plan dates ("dd.mm" in the year 2000).
// docs/PROJECT_JSON.md describes the whole form.

#include <QString>
#include <QStringView>

namespace Rlg {
class JsonInput;
}

namespace Rlg::ProjectJson {

// What the project file holds: one-byte counts, names of 40 bytes.
constexpr int MaxCount = 255;
constexpr int MaxNameBytes = 40;

// The value of the top-level "format" key and the version of the form.
inline constexpr QStringView FormatName = u"rlg-project";
constexpr int FormatVersion = 1;

// "vehicle", "pedestrian", "pedestrianSound", "arrow", "arrowSound", "tram",
// "callPanel": the word of the kind a direction of headType has; empty
// outside 0 to 9.
QString kindWord(int headType);
// The head type a direction of that kind word is made from; -1 for an
// unknown word.
int headTypeForKindWord(QStringView word);
// Every kind word, comma-separated, for messages.
QString kindWords();

inline constexpr QStringView LedLamps = u"led";
inline constexpr QStringView IncandescentLamps = u"lamp";

inline constexpr QStringView TrajectoryObject = u"trajectory";
inline constexpr QStringView LabelObject = u"label";

// "hh:mm" of a minute of the day (0 to 1439).
QString minuteText(int minute);
// The minute of the day "hh:mm" names (00:00 to 23:59, two digits each);
// -1 for any other text.
int minuteFromText(QStringView text);

// "Пн" to "Вс" for weekdays 0 to 6; -1 for any other text.
int weekdayFromText(QStringView text);

// "dd.mm" of a date given as whole days since 30 December 1899.
QString dateText(int days);
// The whole days since 30 December 1899 of "dd.mm" in the year 2000; -1 for
// any other text or a day that does not exist.
int daysFromDateText(QStringView text);

// A name as the project file stores it: Windows-1251, at most maxBytes
// bytes and no zero character (the file ends a name there). Throws the
// input's RlgError.
QString fileText(const JsonInput &input, int maxBytes);

} // namespace Rlg::ProjectJson
