// libFuzzer target for the project's JSON form. Text that builds must give a
// sound project whose forms agree: written as a project file, read back,
// shown as JSON and built again, it gives the same file byte for byte (what
// rlgtool resave and build(show --json) rely on), and every controller's
// flash image is refused in words or checks clean in the decoder. Anything
// else must end in an RlgError. The sanitizers catch the rest.

#include "core/io/flash/flashimagebuilder.h"
#include "core/io/flash/flashimagedecoder.h"
#include "core/io/json/projectjsonreader.h"
#include "core/io/json/projectjsonwriter.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "fuzzsupport.h"
#include "sampleprojects.h"

#include <QByteArray>

using Rlg::Fuzz::catalogue;
using Rlg::Fuzz::fault;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    std::unique_ptr<Rlg::Project> built;
    try {
        built = Rlg::ProjectJsonReader(catalogue()).read(text);
    } catch (const Rlg::RlgError &) {
        return 0;
    }
    if (const QString faults = Rlg::modelFaults(*built); !faults.isEmpty()) {
        fault("a built project breaks the model's rules", faults);
    }

    for (int i = 0; i < built->ControllerCount(); ++i) {
        QByteArray image;
        try {
            image = Rlg::FlashImageBuilder::BuildFlashImage(*built, i);
        } catch (const Rlg::RlgError &) {
            break; // refused in words: too large, or plans the image cannot hold
        }
        const auto decoded = Rlg::FlashImageDecoder::decode(image);
        if (!decoded.isClean()) {
            fault("a built image does not check clean", decoded.problems.join(u'\n'));
        }
    }

    QByteArray file;
    try {
        file = Rlg::ProjectFileWriter(*built).toBytes();
    } catch (const Rlg::RlgError &) {
        return 0; // refused in words: a list the file cannot count
    }
    std::unique_ptr<Rlg::Project> read;
    try {
        read = Rlg::ProjectFileReader(catalogue(), QStringLiteral("fuzz.RLG")).read(file);
    } catch (const Rlg::RlgError &e) {
        fault("a written project does not read back", e.message());
    }
    if (Rlg::ProjectFileWriter(*read).toBytes() != file) {
        fault("a project file read and written again changes", Rlg::describeProject(*read));
    }
    const QByteArray json = Rlg::ProjectJsonWriter(*read).toJson();
    std::unique_ptr<Rlg::Project> again;
    try {
        again = Rlg::ProjectJsonReader(catalogue()).read(json);
    } catch (const Rlg::RlgError &e) {
        // A project file may hold what the JSON form refuses (a time between
        // two minutes); one built from JSON never does.
        fault("the JSON of a built project does not build", e.message());
    }
    if (Rlg::ProjectFileWriter(*again).toBytes() != file) {
        fault("build of show --json gives another file", QString::fromUtf8(json));
    }
    return 0;
}
