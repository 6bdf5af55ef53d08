// The signal program check on many generated projects, against the model's
// own step view: the check reads its steps and conflicts from the images,
// so where the two agree, both the images and the check are right.

#include "core/check/imagegraph.h"
#include "core/check/normprofile.h"
#include "core/check/signalprogramcheck.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/io/flash/flashimagedecoder.h"
#include "core/io/flash/flashlamptables.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "projectgenerator.h"

#include <QHash>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace Rlg {
namespace {

constexpr int ProjectCount = 120;

// The check sees a head's green only through its wired lamps; the call
// panel lights nothing in advance green, where the model counts it open.
bool greenFullyWired(const TTrend *head)
{
    if (head->HeadType() == CallHeadType) {
        return false;
    }
    const quint8 green = FlashLampTables::greenSlots(head->HeadType());
    for (int s = 0; s < SlotCount; ++s) {
        if (green >> s & 1) {
            const TControllerOutput *output = head->Direction()->Slot(s);
            if (!output || output->ModelOutput->Code == 0) {
                return false;
            }
        }
    }
    return true;
}

TEST(SignalProgramCheckRandom, StepsAndConflictsAgreeWithTheModel)
{
    size_t conflicts = 0;
    for (unsigned seed = 1; seed <= ProjectCount; ++seed) {
        SCOPED_TRACE(seed);
        ProjectGenerator generator(seed);
        CatalogueProject p = generator.project();
        Project &project = *p.project;
        generator.addConflicts(project, 30);

        const QByteArray image = FlashImageBuilder::BuildFlashImage(project, 0);
        const FlashImageDecoder::Image decoded = FlashImageDecoder::decode(image);
        const ImageGraph graph(decoded);
        EXPECT_TRUE(graph.problems().isEmpty()) << graph.problems().join(u'\n').toStdString();

        // Every step of the phases grid is one record, named as the grid
        // names it; only the steps into the call branch may be out of reach
        // (the quick transition goes through all red instead).
        std::set<int> reachableSteps;
        int steps = 0;
        for (const ImageGraph::Node &node : graph.nodes()) {
            if (node.step < 0) {
                continue;
            }
            ++steps;
            const StepLocation location = project.LocateStep(node.step, true, -1);
            EXPECT_TRUE(node.place.startsWith(
                QStringLiteral("Такт %1, ").arg(project.StepNumberText(node.step, true))))
                << node.place.toStdString();
            EXPECT_EQ(node.phaseIndex, location.PhaseIndex) << node.place.toStdString();
            if (node.reachable) {
                reachableSteps.insert(node.step);
            } else {
                EXPECT_TRUE(project.QuickCall && location.Phase == project.CallPhases().Items(0))
                    << node.place.toStdString();
            }
        }
        EXPECT_EQ(steps, project.TotalStepCount(true));

        // The conflicts of the reachable steps, by step and rows.
        std::set<std::tuple<int, QString, QString>> expected;
        for (int step : reachableSteps) {
            for (int a = 0; a < project.RowCount(); ++a) {
                const TTrend *head = project.HeadAtRow(a);
                if (!greenFullyWired(head)
                    || !TrendState::isPermissive(project.StepTrendState(step, a, true))) {
                    continue;
                }
                for (int b = a + 1; b < project.RowCount(); ++b) {
                    if (IsConflict(head, project.HeadAtRow(b))
                        && greenFullyWired(project.HeadAtRow(b))
                        && TrendState::isPermissive(project.StepTrendState(step, b, true))) {
                        expected.emplace(step, project.HeadName(a), project.HeadName(b));
                    }
                }
            }
        }
        // Project images of every controller, the check against no norm.
        const CheckReport report = SignalProgramCheck::check(project, NormProfile());
        QHash<QString, const TTrend *> heads;
        for (int r = 0; r < project.RowCount(); ++r) {
            heads.insert(project.HeadName(r), project.HeadAtRow(r));
        }
        std::set<std::tuple<int, QString, QString>> found;
        for (const CheckFinding &finding : report.findings()) {
            EXPECT_NE(finding.kind, CheckFinding::Kind::Damage) << finding.line().toStdString();
            if (finding.kind == CheckFinding::Kind::Conflict && finding.step >= 0
                && greenFullyWired(heads.value(finding.heads.value(0)))
                && greenFullyWired(heads.value(finding.heads.value(1)))) {
                found.emplace(finding.step, finding.heads.value(0), finding.heads.value(1));
            }
        }
        EXPECT_EQ(found, expected);
        conflicts += found.size();
    }
    // The projects do release conflicting heads together, in many steps.
    EXPECT_GT(conflicts, size_t(ProjectCount));
}

} // namespace
} // namespace Rlg
