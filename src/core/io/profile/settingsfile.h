#pragma once

// The settings file "RLG-3.ini": section "Recent", keys "1" (oldest) to "5"
// (newest), each the full path of a recently opened project. Nothing else is
// kept there, and other lines of the file are left as they are.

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
};

} // namespace Rlg
