#pragma once

// JsonInput: one value of a JSON document being read, with its place in the
// document ("directions[3].slots[2]"). Its accessors check the value's type
// and range and throw RlgError with a message that starts with the place, so
// a reader built on it refuses bad input in the program's words and names
// where the fault is. A key that is absent gives an undefined input; asking
// an undefined input for a value reports the key as missing.
//
// The input holds a copy of the value (Qt's JSON values share their data) and
// owns nothing else.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <limits>

namespace Rlg {

class JsonInput
{
public:
    // place: empty for the document's root.
    JsonInput(QJsonValue value, QString place);

    // The document text holds. Throws RlgError "строка L, столбец C: ошибка
    // JSON: <what>" for text that is not JSON.
    static QJsonDocument parse(const QByteArray &text);

    const QJsonValue &value() const { return m_value; }
    const QString &place() const { return m_place; }
    // The key was present (an input made from an array element always is).
    bool isPresent() const { return !m_value.isUndefined(); }
    bool isNull() const { return m_value.isNull(); }

    // Throws RlgError "<place>: <problem>".
    [[noreturn]] void fail(const QString &problem) const;

    // Checks that the value is an object whose keys are all in known; an
    // unknown key is refused at its own place.
    void expectObject(std::initializer_list<QStringView> known) const;
    // The member key of an object (undefined when absent).
    JsonInput member(QStringView key) const;

    // Checks that the value is an array of min to max elements (no upper
    // limit by default) and returns its size.
    int arraySize(int min, int max = std::numeric_limits<int>::max()) const;
    // Element index of an array.
    JsonInput element(int index) const;

    // An integral number from min to max.
    int toInt(int min, int max) const;
    // A reference to an element of a list of count: a number from 0. noun
    // names the element in the message ("контроллер 3 не существует").
    int toIndex(int count, const QString &noun) const;
    // Any finite number.
    double toDouble() const;
    bool toBool() const;
    QString toString() const;

    // A value as messages show it: strings quoted, "объект", "массив".
    static QString describe(const QJsonValue &value);

private:
    [[noreturn]] void wrongType(const QString &expected) const;

    QJsonValue m_value;
    QString m_place;
};

} // namespace Rlg
