/*
 * Puts a file name first in the list, removing its old entry before trimming, so re-adding evicts
 * nothing else.
 */
#include "core/model/recentfiles.h"

namespace Rlg {

void RecentFiles::AddRecent(const QString &fileName)
{
    if (fileName.isEmpty()) {
        return;
    }
    m_files.removeAll(fileName);
    while (m_files.size() >= MaxCount) {
        m_files.removeLast();
    }
    m_files.prepend(fileName);
}

} // namespace Rlg
