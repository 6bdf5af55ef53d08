#pragma once

// Conversion between Qt strings and the single-byte Windows-1251 text that the
// program's files hold.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Rlg {

QString fromCp1251(QByteArrayView bytes);

// A character that Windows-1251 cannot hold becomes "?".
QByteArray toCp1251(QStringView text);

} // namespace Rlg
