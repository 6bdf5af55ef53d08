// rlg-export-host: calls the export plug-in for the configurator in a
// process of its own (core/io/flash/exporthostprotocol.h). Plain C++ and the
// system's loader only: nothing of the program is loaded beside the plug-in.

#include "core/io/flash/exporthostprotocol.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

namespace Protocol = Rlg::ExportHostProtocol;

extern "C" {
using ExportDataFunction = void (*)(const std::uint8_t *image, std::int32_t size);
}

// The image on standard input; false when it cannot be read or is larger
// than any image can be.
bool readImage(std::vector<std::uint8_t> &image)
{
    std::uint8_t chunk[4096];
    while (true) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return !image.empty();
        }
        image.insert(image.end(), chunk, chunk + got);
        if (image.size() > std::size_t(Protocol::MaxImageSize)) {
            return false;
        }
    }
}

bool writeAll(int fd, const char *text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text += written;
        left -= std::size_t(written);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 || argv[1][0] != '/') {
        std::fprintf(stderr, "usage: %s /PROGRAM/FOLDER < IMAGE\n", Protocol::ProgramName);
        return Protocol::Usage;
    }
    // The report goes to the real standard output; whatever the plug-in
    // prints lands on standard error instead.
    const int report = ::dup(STDOUT_FILENO);
    if (report < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        return Protocol::Usage;
    }

    std::vector<std::uint8_t> image;
    if (!readImage(image)) {
        return Protocol::ImageUnreadable;
    }
    const std::string library = std::string(argv[1]) + "/" + Protocol::LibraryName;
    void *handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return Protocol::NotLoadable;
    }
    const auto exportData = reinterpret_cast<ExportDataFunction>(
        ::dlsym(handle, Protocol::EntryPointName));
    if (!exportData) {
        return Protocol::NoEntryPoint;
    }
    try {
        exportData(image.data(), std::int32_t(image.size()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return Protocol::Threw;
    } catch (...) {
        return Protocol::Threw;
    }
    // Unloaded before the answer, so a fault there counts as well.
    ::dlclose(handle);
    if (!writeAll(report, Protocol::DoneMarker)) {
        return Protocol::Usage;
    }
    return Protocol::Exported;
}
