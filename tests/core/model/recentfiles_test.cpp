/*
 * Checks the list of recent files: it holds at most five paths, newest first, and a path added
 * again moves to the top.
 */
#include "core/model/recentfiles.h"

#include <gtest/gtest.h>

namespace Rlg {
namespace {

TEST(RecentFiles, KeepsFiveNewestFirstAndMovesReopenedToTop)
{
    RecentFiles recent;
    for (int i = 1; i <= 6; ++i) {
        recent.AddRecent(QStringLiteral("/p/%1.RLG").arg(i));
    }
    // Six paths were added, so the oldest, number 1, has dropped out.
    EXPECT_EQ(recent.files(),
              (QStringList{QStringLiteral("/p/6.RLG"),
                           QStringLiteral("/p/5.RLG"),
                           QStringLiteral("/p/4.RLG"),
                           QStringLiteral("/p/3.RLG"),
                           QStringLiteral("/p/2.RLG")}));
    recent.AddRecent(QStringLiteral("/p/4.RLG"));
    // Number 4 is moved, not added a second time, so the list stays at five and number 2 is not
    // pushed out.
    EXPECT_EQ(recent.files(),
              (QStringList{QStringLiteral("/p/4.RLG"),
                           QStringLiteral("/p/6.RLG"),
                           QStringLiteral("/p/5.RLG"),
                           QStringLiteral("/p/3.RLG"),
                           QStringLiteral("/p/2.RLG")}));
}

TEST(RecentFiles, LetterCaseCountsAndNoneIsIgnored)
{
    RecentFiles recent;
    recent.AddRecent(QStringLiteral("/p/a.RLG"));
    recent.AddRecent(QStringLiteral("/p/A.RLG"));
    recent.AddRecent(QString());
    // Paths differing only in case are two entries, and the empty string adds none.
    EXPECT_EQ(recent.files(), (QStringList{QStringLiteral("/p/A.RLG"), QStringLiteral("/p/a.RLG")}));
}

} // namespace
} // namespace Rlg
