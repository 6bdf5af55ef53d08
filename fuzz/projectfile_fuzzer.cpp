// libFuzzer target for the project file reader. An input whose CRC trailer
// verifies is read as it is; any other input is sealed first, so mutations
// reach past the CRC check into the sections. A file that reads must give a
// sound project that writes and reads back the same; anything else must end
// in an RlgError. The sanitizers catch the rest.

#include "core/bytes/crc.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/io/projectfile/schemesection.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "fuzzsupport.h"
#include "sampleprojects.h"

#include <QByteArray>

using Rlg::Fuzz::catalogue;
using Rlg::Fuzz::fault;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!Rlg::VerifyCrc(bytes)) {
        bytes = Rlg::SealWithCrc(bytes);
    }
    std::unique_ptr<Rlg::Project> project;
    try {
        project = Rlg::ProjectFileReader(catalogue(), QStringLiteral("fuzz.RLG")).read(bytes);
    } catch (const Rlg::RlgError &e) {
        // Only the reader's own words: any other message (a list's index
        // error) would mean a check the reader lacks.
        static const QString damaged = Rlg::SchemeSection::damagedFileMessage(
            QStringLiteral("fuzz.RLG"));
        if (e.message() != damaged && e.message() != QStringLiteral("Model not found")
            && e.message() != QStringLiteral("Unknown Scheme Object")) {
            fault("an unexpected error", e.message() + u' ' + e.context());
        }
        return 0;
    }
    const QString faults = Rlg::modelFaults(*project);
    if (!faults.isEmpty()) {
        fault("a read project breaks the model's rules", faults);
    }
    QByteArray written;
    try {
        written = Rlg::ProjectFileWriter(*project).toBytes();
    } catch (const Rlg::RlgError &) {
        return 0; // refused in words: a call phase may gather too many heads
    }
    const auto again = Rlg::ProjectFileReader(catalogue(), QStringLiteral("again.RLG")).read(written);
    if (Rlg::describeProject(*again) != Rlg::describeProject(*project)) {
        fault("a written project reads back differently", Rlg::describeProject(*project));
    }
    return 0;
}
