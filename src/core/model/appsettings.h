#pragma once

// The program-wide switches and defaults that the catalogue sets, one copy
// for the whole run, owned by the application and passed to whoever needs it.

#include <QtGlobal>

namespace Rlg {

struct AppSettings
{
    // A project may hold more than one controller.
    bool MultiCascade = false;
    // The year plan can be edited and more than one week plan may exist.
    bool UseYearPlan = false;
    // The conflicts page can be reached.
    bool UseCollisions = false;
    // The all-red duration, in seconds, that a new project starts with.
    quint8 AllRedTime = 3;
    // Written into every flash image; not stored in the project.
    quint8 YBTime = 1;
};

} // namespace Rlg
