#pragma once

// The settings file "RLG-3.ini": section "Recent", keys "1" (oldest) to "5"
// (newest), each the full path of a recently opened project. Nothing else is
// kept there, and other lines of the file are left as they are.
//
// The file is single-byte Windows-1251 text. A path it cannot give back as it
// stands (a character outside Windows-1251, a line break, blanks at either
// end) is stored as a file URL instead: "file://" and the path in UTF-8,
// percent-encoded (RFC 8089), which is plain ASCII. A stored path never
// starts with "file:" otherwise (paths are absolute), so both forms read
// back unambiguously, and every path Windows-1251 holds keeps its old form.

#include <QString>

#include <functional>

namespace Rlg {

class RecentFiles;

class SettingsFile
{
public:
    static constexpr const char *FileName = "RLG-3.ini";

    // Adds the listed files to recent, oldest first, leaving out those for
    // which exists() is false. A missing or unreadable file adds nothing.
    static void loadRecent(const QString &path,
                           RecentFiles &recent,
                           const std::function<bool(const QString &)> &exists);

    // Writes the list; keys are only written, never removed. Throws RlgError
    // when the file cannot be written.
    static void SaveRecent(const QString &path, const RecentFiles &recent);

    // A path as a value of the file, and back (empty for a file URL that
    // names no local file).
    static QString storedPath(const QString &path);
    static QString pathFromStored(const QString &value);
};

} // namespace Rlg
