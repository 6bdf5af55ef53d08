#pragma once

// FileError: why a file could not be opened, read or written, in the
// program's own words. A file device's errorString() is the C library's text
// (Qt gives its own English words for the commonest reasons, whatever the
// locale), which the user must not get as it stands: the known reasons are
// said in Russian, a text that is Russian already (Qt's translated messages,
// a Russian system) is kept, and any other falls back to what failed (open,
// read, write...).

#include <QString>

class QFileDevice;

namespace Rlg::FileError {

// The reason file failed, lower case, to follow a colon.
QString reason(const QFileDevice &file);

} // namespace Rlg::FileError
