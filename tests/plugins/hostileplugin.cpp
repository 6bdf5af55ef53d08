// An export plug-in that misbehaves in the way the environment variable
// RLG_HOSTILE names, for the tests of the export host:
//   crash   a segmentation fault inside the call
//   hang    never returns
//   throw   a C++ exception out of the call
//   exit    ends the process inside the call, after printing what the host
//           prints when the call returned
// Anything else returns normally.

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) void ExportData(const std::uint8_t *, std::int32_t)
{
    const char *how = std::getenv("RLG_HOSTILE");
    const auto is = [how](const char *word) {
        return how && std::strcmp(how, word) == 0;
    };
    if (is("crash")) {
        std::raise(SIGSEGV);
    }
    if (is("hang")) {
        while (true) {
            ::pause();
        }
    }
    if (is("throw")) {
        throw std::runtime_error("hostile plug-in");
    }
    if (is("exit")) {
        std::fputs("exported\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    }
}
