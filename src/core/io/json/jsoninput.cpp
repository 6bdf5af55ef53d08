/*
 * Reads JSON strictly and reports errors with the place where they occur. parse() turns text into
 * a document or throws with line and column. After that, each JsonInput pairs a value with its
 * path; member() and element() extend the path without checking anything, and the conversions
 * check type and range when the value is needed. Every failure ends in fail(), which always
 * throws, so the code after a failed check can rely on the check.
 */
#include "core/io/json/jsoninput.h"

#include "core/rlgerror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Rlg {

namespace {

// Longer strings are cut in messages.
constexpr int ShownStringLength = 40;

// The shortest form that reads back as the same double, so 0.1 is shown as 0.1 and not with a tail
// of digits.
QString numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The switch has no default; NoError and any code not listed fall through to the general text at
// the end.
QString parseErrorText(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("объект не закрыт");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("после ключа нет двоеточия");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("массив не закрыт");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("между значениями нет запятой");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("недопустимое значение");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("текст обрывается на числе");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("недопустимое число");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("недопустимая escape-последовательность");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("текст не в кодировке UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("строка не закрыта");
    case QJsonParseError::MissingObject:
        return QStringLiteral("после запятой нет значения");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("документ слишком велик");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("лишний текст после конца документа");
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("ошибка разбора");
}

// "строка L, столбец C" of the character a parse error names, both from 1.
// Qt's offset lies just past that character.
QString textPosition(const QByteArray &text, int offset)
{
    // For the text "{", a line feed, two spaces and "x", an error at x comes with offset 5 and
    // gives index 4. The clamp keeps an offset of 0 from becoming negative.
    offset = qBound(0, offset - 1, int(text.size()));
    const QByteArrayView before = QByteArrayView(text).first(offset);
    const int line = int(before.count('\n')) + 1;
    // Without an earlier line feed lastIndexOf gives -1, so the line starts at 0.
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    // Decoding first makes the column count characters and not bytes: a Cyrillic letter takes two
    // bytes in UTF-8 but one column.
    const int column = int(QString::fromUtf8(before.sliced(lineStart)).size()) + 1;
    return QStringLiteral("строка %1, столбец %2").arg(line).arg(column);
}

} // namespace

JsonInput::JsonInput(QJsonValue value, QString place)
    : m_value(std::move(value))
    , m_place(std::move(place))
{}

QJsonDocument JsonInput::parse(const QByteArray &text)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        const QString place = textPosition(text, error.offset);
        // The place is passed twice: inside the message and on its own as the second argument.
        throw RlgError(QStringLiteral("%1: ошибка JSON: %2").arg(place, parseErrorText(error.error)),
                       place);
    }
    return document;
}

// A value without a path, such as the root, gives the bare problem with no leading colon.
void JsonInput::fail(const QString &problem) const
{
    if (m_place.isEmpty()) {
        throw RlgError(problem);
    }
    throw RlgError(QStringLiteral("%1: %2").arg(m_place, problem), m_place);
}

void JsonInput::wrongType(const QString &expected) const
{
    if (!isPresent()) {
        fail(QStringLiteral("значение не задано"));
    }
    fail(QStringLiteral("ожидается %1, а не %2").arg(expected, describe(m_value)));
}

// Refuses keys outside the list but does not ask for those in it; a missing one shows up only when
// its value is converted.
void JsonInput::expectObject(std::initializer_list<QStringView> known) const
{
    if (!m_value.isObject()) {
        wrongType(QStringLiteral("объект"));
    }
    // A local copy, so that begin() and end() belong to the same object; two calls of toObject()
    // would give iterators of two different temporaries.
    const QJsonObject object = m_value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (std::find(known.begin(), known.end(), QStringView(key)) == known.end()) {
            member(key).fail(QStringLiteral("неизвестный ключ"));
        }
    }
}

// A missing key, or a value that is no object, yields an undefined value and no error here.
// Chained calls build paths such as plans[2].name.
JsonInput JsonInput::member(QStringView key) const
{
    const QString place = m_place.isEmpty() ? key.toString()
                                            : QStringLiteral("%1.%2").arg(m_place, key);
    return JsonInput(m_value.toObject().value(key), place);
}

int JsonInput::arraySize(int min, int max) const
{
    if (!m_value.isArray()) {
        wrongType(QStringLiteral("массив"));
    }
    const qsizetype size = m_value.toArray().size();
    if (size < min || size > max) {
        // The wording follows the limits: an exact count if they are equal, only a lower bound if
        // max is the largest int, which stands for no upper limit, and a range otherwise.
        if (min == max) {
            fail(QStringLiteral("число элементов должно быть %1, а не %2").arg(min).arg(size));
        }
        if (max == std::numeric_limits<int>::max()) {
            fail(QStringLiteral("число элементов должно быть не меньше %1, а не %2")
                     .arg(min)
                     .arg(size));
        }
        fail(QStringLiteral("число элементов должно быть от %1 до %2, а не %3")
                 .arg(min)
                 .arg(max)
                 .arg(size));
    }
    return int(size);
}

// An index outside the array gives an undefined value, so callers normally take the bound from
// arraySize().
JsonInput JsonInput::element(int index) const
{
    return JsonInput(m_value.toArray().at(index), QStringLiteral("%1[%2]").arg(m_place).arg(index));
}

int JsonInput::toInt(int min, int max) const
{
    const double value = m_value.toDouble();
    if (!m_value.isDouble() || value != std::floor(value) || value < min || value > max) {
        wrongType(QStringLiteral("целое число от %1 до %2").arg(min).arg(max));
    }
    return int(value);
}

int JsonInput::toIndex(int count, const QString &noun) const
{
    const double number = m_value.toDouble(-1);
    if (!m_value.isDouble() || number < 0 || number != std::floor(number)) {
        wrongType(QStringLiteral("номер (целое число от 0)"));
    }
    // The count is exclusive: with 3 items, 0 to 2 pass and 3 is reported as not existing. A count
    // of 0 refuses every index.
    if (number >= count) {
        fail(QStringLiteral("%1 %2 не существует").arg(noun, describe(m_value)));
    }
    return int(number);
}

double JsonInput::toDouble() const
{
    // The constructor accepts any QJsonValue, including one built in code from an infinity or NaN,
    // hence the finite test.
    if (!m_value.isDouble() || !std::isfinite(m_value.toDouble())) {
        wrongType(QStringLiteral("число"));
    }
    return m_value.toDouble();
}

// Nothing is converted: the string "true" and the number 1 are both refused.
bool JsonInput::toBool() const
{
    if (!m_value.isBool()) {
        wrongType(QStringLiteral("true или false"));
    }
    return m_value.toBool();
}

QString JsonInput::toString() const
{
    if (!m_value.isString()) {
        wrongType(QStringLiteral("строка"));
    }
    return m_value.toString();
}

QString JsonInput::describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::String: {
        const QString text = value.toString();
        // A string of 40 characters is shown whole; one of 41 loses its last character to the
        // ellipsis.
        if (text.size() > ShownStringLength) {
            return QStringLiteral("\"%1…\"").arg(text.left(ShownStringLength));
        }
        return QStringLiteral("\"%1\"").arg(text);
    }
    // Arrays and objects are named by kind only, which keeps the message short whatever they
    // contain.
    case QJsonValue::Array:
        return QStringLiteral("массив");
    case QJsonValue::Object:
        return QStringLiteral("объект");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("ничего");
}

} // namespace Rlg
