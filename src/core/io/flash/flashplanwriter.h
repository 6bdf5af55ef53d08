#pragma once

// FlashPlanWriter: writes the plan records of a flash image at the buffer's
// position: one day plan record per day plan, one week plan record per week
// plan, then the year plan record, whose offset goes into the header. A day
// plan entry holds its start hour and minute in packed BCD (the stored time
// rounded to whole milliseconds first, so that a value a hair below a whole
// minute is that minute) and its cycle as index + 1, 254 for "ЖМ" or 255 for
// "ОС"; week and year plan entries name their plans by record offset.

namespace Rlg {

class FlashImageBuffer;
class Project;

class FlashPlanWriter
{
public:
    // Throws RlgError for a plan entry naming a cycle or plan that is not
    // the project's, or holding a time or date that is no number, and, naming
    // the plan, for day plan times (hours and minutes) or year plan dates
    // (month and day) that do not rise strictly as the image keeps them.
    static void write(const Project &project, FlashImageBuffer &buffer);
};

} // namespace Rlg
