#include "ui/fontconfigwarmup.h"

#include <fontconfig/fontconfig.h>

namespace Rlg {

FontConfigWarmUp::FontConfigWarmUp()
    // Qt's font database finds the configuration loaded and uses it.
    : m_thread([] { FcInit(); })
{}

void FontConfigWarmUp::wait()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

} // namespace Rlg
