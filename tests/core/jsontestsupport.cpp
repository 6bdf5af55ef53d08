/*
 * Rebuilds a JSON document with one value changed and lists where its values sit. A path is cut
 * into steps, and each level of the recursion returns a changed copy of its node, so the caller's
 * root stays as it was. Listed places use the notation that paths are read in.
 */
#include "jsontestsupport.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace Rlg {

namespace {

// steps must hold at least one step, as takeFirst needs one. It is passed by value, so each level
// consumes its own copy.
QJsonValue editedValue(const QJsonValue &node,
                       QStringList steps,
                       const std::optional<QJsonValue> &value)
{
    const QString step = steps.takeFirst();
    if (step.startsWith(u'[')) {
        QJsonArray array = node.toArray();
        const int index = step.mid(1, step.size() - 2).toInt();
        if (steps.isEmpty() && !value) {
            array.removeAt(index);
        } else {
            // The index must already exist: unlike object members, array elements are not made on
            // the way.
            array[index] = steps.isEmpty() ? *value : editedValue(array.at(index), steps, value);
        }
        return array;
    }
    QJsonObject object = node.toObject();
    if (steps.isEmpty() && !value) {
        object.remove(step);
    } else {
        object[step] = steps.isEmpty() ? *value : editedValue(object.value(step), steps, value);
    }
    return object;
}

void collectPlaces(const QJsonValue &value, const QString &place, QStringList &places)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString child = place.isEmpty() ? it.key() : place + u'.' + it.key();
            places << child;
            collectPlaces(it.value(), child, places);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i) {
            const QString child = QStringLiteral("%1[%2]").arg(place).arg(i);
            places << child;
            collectPlaces(array.at(i), child, places);
        }
    }
}

} // namespace

QJsonObject edited(const QJsonObject &root, const QString &path, std::optional<QJsonValue> value)
{
    QStringList steps;
    // "directions[3].slots[2]" gives directions, [3], slots, [2]. The brackets stay in the token
    // because they tell an index from a key.
    static const QRegularExpression token(QStringLiteral("[^.\\[\\]]+|\\[\\d+\\]"));
    for (auto it = token.globalMatch(path); it.hasNext();) {
        steps << it.next().captured();
    }
    return editedValue(QJsonValue(root), steps, value).toObject();
}

QStringList jsonPlaces(const QJsonValue &root)
{
    QStringList places;
    collectPlaces(root, QString(), places);
    return places;
}

} // namespace Rlg
