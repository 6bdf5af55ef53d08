#pragma once

// Helpers shared by the tests of the project's JSON form: editing a document
// at a place named as the reader's messages name it.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace Rlg {

// root with the value at path ("directions[3].slots[2]") replaced, or
// removed when value is empty. Missing objects on the way are made.
QJsonObject edited(const QJsonObject &root, const QString &path, std::optional<QJsonValue> value);

// The place of every value in the document below root, in document order.
QStringList jsonPlaces(const QJsonValue &root);

} // namespace Rlg
