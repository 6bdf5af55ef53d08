/*
 * Translates between the texts of the JSON form and the numbers the model works with: kinds of
 * directions, minutes, weekdays and dates. The functions that read a text answer -1 for one they
 * do not know and leave the message to the caller, who knows the place. Times and dates share one
 * strict pattern of two digits, a separator and two digits. fileText is different: it checks that
 * a name survives the project file's encoding and throws at the input's place itself.
 */
#include "core/io/json/projectjsonformat.h"

#include "core/bytes/cp1251.h"
#include "core/io/json/jsoninput.h"
#include "core/model/headtypes.h"
#include "core/model/plantime.h"
#include "core/model/tweekplan.h"

#include <QDate>
#include <QStringList>

#include <array>

namespace Rlg::ProjectJson {

namespace {

// One row of the table that the lookups in both directions and the list of known words search, so
// a kind's word and code are written down once.
struct KindWord
{
    int headType;
    QStringView word;
};

// In the order of the kinds' codes, the order the directions page offers
// them.
constexpr std::array<KindWord, 7> KindWords = {{{0, u"vehicle"},
                                                {1, u"pedestrian"},
                                                {2, u"pedestrianSound"},
                                                {3, u"arrow"},
                                                {9, u"arrowSound"},
                                                {4, u"tram"},
                                                {CallHeadType, u"callPanel"}}};

// The two digits of text from position, or -1.
int twoDigits(QStringView text, int position)
{
    // The text must have two characters from position on; twoNumbers makes sure of that by its
    // length test. The comparison with 0 to 9 is deliberate in its narrowness: QChar::isDigit also
    // accepts digits of other scripts, for which the subtraction below gives wrong numbers.
    const QChar high = text[position];
    const QChar low = text[position + 1];
    if (high < u'0' || high > u'9' || low < u'0' || low > u'9') {
        return -1;
    }
    return (high.unicode() - u'0') * 10 + (low.unicode() - u'0');
}

// "nn<separator>nn" as its two numbers; false for any other text.
bool twoNumbers(QStringView text, QChar separator, int &first, int &second)
{
    if (text.size() != 5 || text[2] != separator) {
        return false;
    }
    // With the right shape but a wrong digit, one or both numbers are left at -1, so callers look
    // at them only after a true result.
    first = twoDigits(text, 0);
    second = twoDigits(text, 3);
    return first >= 0 && second >= 0;
}

} // namespace

// Several head types share the word "tram", so this is not an exact inverse of
// headTypeForKindWord: type 5 gives "tram", and "tram" gives 4.
QString kindWord(int headType)
{
    // The tram's other head types make a tram as well.
    if (headType >= 5 && headType <= TramForbiddingHeadType) {
        headType = 4;
    }
    for (const KindWord &kind : KindWords) {
        if (kind.headType == headType) {
            return kind.word.toString();
        }
    }
    return {};
}

// The word must match exactly, upper and lower case included. Callers have to test for -1 before
// they create a direction from the result.
int headTypeForKindWord(QStringView word)
{
    for (const KindWord &kind : KindWords) {
        if (kind.word == word) {
            return kind.headType;
        }
    }
    return -1;
}

QString kindWords()
{
    QStringList words;
    for (const KindWord &kind : KindWords) {
        words << kind.word.toString();
    }
    return words.join(QStringLiteral(", "));
}

QString minuteText(int minute)
{
    // Both numbers are padded to two digits, as minuteFromText demands: minute 65 becomes "01:05".
    return QStringLiteral("%1:%2")
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

int minuteFromText(QStringView text)
{
    int hours = 0;
    int minutes = 0;
    // "24:00" and "08:60" have the right shape and are refused by the ranges; "8:30" fails
    // earlier, on its length.
    if (!twoNumbers(text, u':', hours, minutes) || hours > 23 || minutes > 59) {
        return -1;
    }
    return hours * 60 + minutes;
}

int weekdayFromText(QStringView text)
{
    // The names are the model's own, so the texts read are exactly those that dayName writes;
    // another case or spelling gives -1.
    for (int day = 0; day < TWeekPlan::MaxEntries; ++day) {
        if (TWeekPlan::dayName(day) == text) {
            return day;
        }
    }
    return -1;
}

QString dateText(int days)
{
    return PlanTime::toDate(days).toString(QStringLiteral("dd.MM"));
}

int daysFromDateText(QStringView text)
{
    int day = 0;
    int month = 0;
    if (!twoNumbers(text, u'.', day, month)) {
        return -1;
    }
    const QDate date(2000, month, day);
    // 2000 is a leap year, so 29.02 is a valid date, while 30.02 and 01.13 make an invalid QDate
    // and give -1.
    return date.isValid() ? PlanTime::days(PlanTime::fromDate(date)) : -1;
}

QString fileText(const JsonInput &input, int maxBytes)
{
    const QString text = input.toString();
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate is taken together with the unit after it, so that the test and the
        // message deal with the whole character and not with half of it.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = QStringView(text).sliced(i, length);
        if (character.front() == QChar::Null) {
            input.fail(QStringLiteral("нулевой символ недопустим"));
        }
        // The character is encoded and decoded again; one that Windows-1251 does not have does not
        // come back as itself. Refusing it here keeps the name from being changed silently when
        // the project is saved.
        if (fromCp1251(toCp1251(character)) != character) {
            input.fail(QStringLiteral("символ «%1» не может быть записан в файл проекта "
                                      "(Windows-1251)")
                           .arg(character));
        }
        i += length;
    }
    // The limit is on the encoded form. Windows-1251 takes one byte for each character, which is
    // why the message can give the byte count as a number of characters.
    const qsizetype bytes = toCp1251(text).size();
    if (bytes > maxBytes) {
        input.fail(QStringLiteral("не более %1 символов, а здесь %2").arg(maxBytes).arg(bytes));
    }
    return text;
}

} // namespace Rlg::ProjectJson
