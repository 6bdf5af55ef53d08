// The sample export plug-in: writes every image it receives to a file, so
// that what the configurator hands over can be looked at and checked.
//
// The folder is the one named by the environment variable RLG_EXPORT_DIR,
// else "rlg-export" in the temporary folder ($TMPDIR, else /tmp); it is
// created when missing. The file is "DataExp-<controller index>.bin", the
// index read from header byte 17 of the image ("DataExp.bin" for anything
// that is not an RLG image); an earlier file of that name is replaced as a
// whole. Failures are silent: the entry point returns nothing.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

constexpr std::int32_t HeaderLength = 40;
constexpr int ControllerIndexField = 17;

std::filesystem::path exportFolder()
{
    if (const char *folder = std::getenv("RLG_EXPORT_DIR"); folder && *folder) {
        return folder;
    }
    const char *temp = std::getenv("TMPDIR");
    return std::filesystem::path(temp && *temp ? temp : "/tmp") / "rlg-export";
}

std::string fileNameFor(const std::uint8_t *image, std::int32_t size)
{
    const bool isImage = size >= HeaderLength && image[0] == HeaderLength && image[1] == 'R'
                         && image[2] == 'L' && image[3] == 'G';
    if (!isImage) {
        return "DataExp.bin";
    }
    return "DataExp-" + std::to_string(image[ControllerIndexField]) + ".bin";
}

} // namespace

extern "C" __attribute__((visibility("default"))) void ExportData(const std::uint8_t *image,
                                                                  std::int32_t size)
{
    if (!image || size <= 0) {
        return;
    }
    std::error_code error;
    const std::filesystem::path folder = exportFolder();
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path target = folder / fileNameFor(image, size);
    const std::filesystem::path partial = target.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(image), size);
        if (!out) {
            std::filesystem::remove(partial, error);
            return;
        }
    }
    std::filesystem::rename(partial, target, error);
}
