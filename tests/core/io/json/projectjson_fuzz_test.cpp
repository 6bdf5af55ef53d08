// Damaged JSON documents must end in an error that names its place, or in a
// sound project that writes and builds back the same: never in a crash, a
// leak, a hang or an error from deep inside the model. Run under the
// sanitizers in CI. The variants are the same on every run.

#include "core/io/json/projectjsonreader.h"
#include "core/io/json/projectjsonwriter.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "jsontestsupport.h"
#include "projectfiletestsupport.h"
#include "sampleprojects.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <exception>

namespace Rlg {
namespace {

using namespace Qt::StringLiterals;

class ProjectJsonFuzz : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    int builtCount = 0;
    int refusedCount = 0;

    // Builds json: an RlgError whose message starts with its place, or a
    // sound project whose own JSON builds back to the same project.
    void buildEither(const QByteArray &json)
    {
        static const QRegularExpression placed(
            QStringLiteral("^([A-Za-z]+(\\[\\d+\\]|\\.[A-Za-z]+)*|строка \\d+, столбец \\d+): "
                           "|^Ожидается объект JSON с проектом$"));
        std::unique_ptr<Project> project;
        try {
            project = ProjectJsonReader(*catalogue).read(json);
        } catch (const RlgError &e) {
            ASSERT_TRUE(placed.match(e.message()).hasMatch()) << e.message().toStdString();
            ++refusedCount;
            return;
        } catch (const std::exception &e) {
            FAIL() << "not an RlgError: " << e.what();
        }
        ++builtCount;
        const QString faults = modelFaults(*project);
        ASSERT_TRUE(faults.isEmpty()) << faults.toStdString();
        try {
            projectBytes(*project);
        } catch (const RlgError &) {
            // A call phase may gather more open heads than the file holds;
            // the writer refuses it in words.
            return;
        }
        const auto again = ProjectJsonReader(*catalogue).read(ProjectJsonWriter(*project).toJson());
        ASSERT_EQ(describeProject(*again), describeProject(*project));
    }
};

TEST_F(ProjectJsonFuzz, MutatedDocuments)
{
    auto full = fullProject(*catalogue);
    // The picture is mutated in a few variants only: decoding it is slow.
    QJsonObject source = ProjectJsonWriter(*full).toJsonObject();
    const QJsonValue picture = source[u"scheme"][u"background"];
    source = edited(source, u"scheme.background"_s, std::nullopt);
    const QJsonValue interesting[] = {-1,
                                      0,
                                      1,
                                      2,
                                      3,
                                      7,
                                      8,
                                      12,
                                      254,
                                      255,
                                      256,
                                      65536,
                                      1e300,
                                      0.5,
                                      QJsonValue(),
                                      true,
                                      u""_s,
                                      u"x"_s,
                                      u"ОС"_s,
                                      u"Пн"_s,
                                      u"23:59"_s,
                                      u"29.02"_s,
                                      u"tram"_s,
                                      u"callPanel"_s,
                                      u"label"_s,
                                      QJsonArray(),
                                      QJsonArray{0, 1},
                                      QJsonObject(),
                                      QJsonObject{{u"forbiddingHeadOf"_s, 4}},
                                      QJsonObject{{u"controller"_s, 1}, {u"output"_s, 3}}};
    QRandomGenerator random(20260815);
    for (int i = 0; i < 1500; ++i) {
        QJsonObject document = source;
        for (int e = int(random.bounded(1, 4)); e > 0; --e) {
            const QStringList now = jsonPlaces(document);
            const QString place = now[random.bounded(int(now.size()))];
            if (random.bounded(5) == 0) {
                document = edited(document, place, std::nullopt);
            } else {
                document = edited(document,
                                  place,
                                  interesting[random.bounded(int(std::size(interesting)))]);
            }
        }
        if (random.bounded(50) == 0) {
            document = edited(document, u"scheme.background"_s, picture);
        }
        QByteArray json = QJsonDocument(document).toJson();
        if (random.bounded(8) == 0) {
            // Damaged text as well.
            for (int e = int(random.bounded(1, 4)); e > 0; --e) {
                json[random.bounded(int(json.size()))] = char(random.bounded(256));
            }
        }
        buildEither(json);
        if (HasFatalFailure()) {
            ADD_FAILURE() << "variant " << i;
            return;
        }
    }
    // Both outcomes were reached often enough to mean something.
    EXPECT_GT(builtCount, 100);
    EXPECT_GT(refusedCount, 300);
}

} // namespace
} // namespace Rlg
