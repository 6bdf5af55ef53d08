#pragma once

// FontConfigWarmUp: fontconfig's configuration, loaded on a thread of its own
// while the main thread starts up.
//
// Before the first text can be measured, fontconfig reads and parses every
// configuration file of the system: on a desktop about a third of the time
// the window takes to appear. Nothing else of the start needs it, so a thread
// loads it while the main thread loads Qt's platform, the translations and
// the catalogue; wait() lets the main thread catch up before it first
// measures text. Both threads must not load it at once: fontconfig would then
// load it twice and drop one copy.

#include <QtGlobal>

#include <thread>

namespace Rlg {

class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    // Waits, so that the thread never outlives the program's start.
    ~FontConfigWarmUp() = default;
    Q_DISABLE_COPY_MOVE(FontConfigWarmUp)

    // Returns once the configuration is loaded; later calls return at once.
    void wait();

private:
    std::jthread m_thread;
};

} // namespace Rlg
