// Both project formats over many generated projects: the project file read
// back gives the same project and the same bytes, and so does its JSON form
// built again.

#include "core/io/json/projectjsonreader.h"
#include "core/io/json/projectjsonwriter.h"
#include "core/model/project.h"
#include "projectfiletestsupport.h"
#include "projectgenerator.h"
#include "sampleprojects.h"

#include <gtest/gtest.h>

namespace Rlg {
namespace {

TEST(GeneratedProjectsTest, RoundTripThroughTheFileAndJson)
{
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const CatalogueProject p = ProjectGenerator(seed).project();
        const Project &original = *p.project;
        ASSERT_TRUE(modelFaults(original).isEmpty()) << modelFaults(original).toStdString();
        const QByteArray bytes = projectBytes(original);
        const QByteArray json = ProjectJsonWriter(original).toJson();

        const auto fromFile = projectFromBytes(bytes, *p.catalogue);
        const auto fromJson = ProjectJsonReader(*p.catalogue).read(json);
        for (Project *copy : {fromFile.get(), fromJson.get()}) {
            // The yellow-blink time comes from the catalogue, not the file.
            copy->YBTime = original.YBTime;
            EXPECT_EQ(describeProject(*copy), describeProject(original));
            EXPECT_EQ(projectBytes(*copy), bytes);
        }
        EXPECT_EQ(ProjectJsonWriter(*fromJson).toJson(), json);
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace Rlg
