#pragma once

// RecentFiles: the recently opened projects that the window's open menu
// lists, newest first, at most five. Adding a file that is already listed
// (same text, letter case counting) moves it to the top.

#include <QStringList>

namespace Rlg {

class RecentFiles
{
public:
    static constexpr int MaxCount = 5;

    void AddRecent(const QString &fileName);
    const QStringList &files() const { return m_files; }
    void clear() { m_files.clear(); }

private:
    QStringList m_files;
};

} // namespace Rlg
