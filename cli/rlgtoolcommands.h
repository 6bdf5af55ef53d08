#pragma once

// The commands of rlgtool. Each writes its results to out and its errors, in
// the program's own words, to err, and returns the exit code: 0 success,
// 1 failure.

#include <QString>

class QTextStream;

namespace Rlg::Tool {

enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

// Writes input with a CRC trailer to output; with cp1251 the input is UTF-8
// text that is converted to Windows-1251 first.
int seal(const QString &input, const QString &output, bool cp1251, QTextStream &err);

// Success when the file's CRC trailer verifies.
int verify(const QString &file, QTextStream &out, QTextStream &err);

// Lists the catalogue's models with their outputs.
int models(const QString &catalogue, QTextStream &out, QTextStream &err);

// Reads a flash image (raw, or a 1024-byte flash file) and lists its header,
// records, plans and channel table; the problems found go to err. Success
// only when every checksum, length and link is right.
int decode(const QString &file, QTextStream &out, QTextStream &err);

} // namespace Rlg::Tool
