/*
 * Builds the inputs of the check's tests: the bundled norm profile, and a project read from JSON
 * together with the catalogue it was read against.
 */
#include "check/checktestsupport.h"

#include "core/check/normprofile.h"
#include "core/check/signalprogramcheck.h"
#include "core/io/json/projectjsonreader.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "testsupport.h"

namespace Rlg {

NormProfile odmProfile()
{
    return NormProfile::readFile(QStringLiteral(NORM_PROFILE_DIR "/")
                                 + QLatin1StringView(NormProfile::DefaultFileName));
}

// Two controllers give {"controllers": [{"model": 4}, {"model": 4}], followed by the fragment. The
// fragment must not be empty, or a comma is left before the closing brace.
CatalogueProject projectFromJson(const char *fragment, int controllers)
{
    CatalogueProject p{largeCatalogue(), nullptr};
    QByteArray json = "{\"controllers\": [";
    for (int c = 0; c < controllers; ++c) {
        json += c == 0 ? "{\"model\": 4}" : ", {\"model\": 4}";
    }
    json += "], " + QByteArray(fragment) + '}';
    p.project = ProjectJsonReader(*p.catalogue).read(json);
    return p;
}

QStringList findingLines(const Project &project)
{
    return SignalProgramCheck::check(project, odmProfile()).lines();
}

} // namespace Rlg
