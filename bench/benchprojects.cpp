#include "benchprojects.h"

#include "core/io/cataloguereader.h"
#include "core/io/cp1251.h"
#include "core/io/crc.h"
#include "core/model/catalogue.h"
#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/ttrend.h"

#include <iterator>

namespace Rlg::Bench {

std::unique_ptr<Catalogue> catalogue32()
{
    const QString text = QStringLiteral(
        "[General]\n"
        "MultiCascade=1\n"
        "[Model#0]\n"
        "Caption=РЛГ-3/32М\n"
        "ID=4\n"
        "ControllerID=4\n"
        "RedOrder=1, 2, 4, 8, 10, 20, 40, 80, 100, 200, 400\n"
        "YellowOrder=800, 1000, 2000, 4000, 8000, 10000, 20000, 40000, 80000, 100000\n"
        "GreenOrder=200000, 400000, 800000, 1000000, 2000000, 4000000, 8000000, 10000000, "
        "20000000, 40000000, 80000000\n"
        "PowerMask=7FF\n");
    return CatalogueReader::read(SealWithCrc(toCp1251(text)), QStringLiteral("RLG-3.cfg"));
}

void fillLargestSignalPlan(Project &project, const Catalogue &catalogue)
{
    for (int c = 0; c < ControllerCount; ++c) {
        project.AddController(catalogue.Models.Items(0));
    }
    project.AddDirection(CallHeadType);
    static constexpr int Kinds[] = {0, 1, 4, 3, 2, 0, 9, 1};
    for (int i = 0; project.HasFreeOutput(); ++i) {
        project.AddDirection(Kinds[i % std::size(Kinds)]);
    }
    for (int r = 0; r < project.RowCount(); ++r) {
        TTrend *head = project.HeadAtRow(r);
        head->SetTiming(2, quint8(4 + r % 7));
        head->SetTiming(3, quint8(1 + r % 3));
        head->SetTiming(4, quint8(r % 2));
        head->SetTiming(7, quint8(2 + r % 3));
        head->SetTiming(8, quint8(r % 2));
    }
    for (int p = 1; p < WorkPhaseCount; ++p) {
        project.AddWorkPhase();
    }
    for (int r = 0; r < project.RowCount(); ++r) {
        TTrend *head = project.HeadAtRow(r);
        if (head->IsEditable()) {
            project.WorkPhases().Items(r % WorkPhaseCount)->SetOpen(head, true);
            project.WorkPhases().Items((r + 3) % WorkPhaseCount)->SetOpen(head, true);
        }
    }
    project.SetCallPhasesEnabled(true);
    TPhase *second = project.InsertPhaseCopy(project.CallPhases().Items(1));
    second->SetOpen(project.HeadAtRow(1), !second->IsOpen(project.HeadAtRow(1)));
}

void addCycles(Project &project, int count)
{
    for (int i = 0; i < count; ++i) {
        project.NewCycle();
        const int c = project.CycleCount() - 1;
        for (int p = 0; p < project.PhaseCount(); ++p) {
            project.PhaseByIndex(p)->SetCycleTime(c, quint8(10 + 5 * c + p));
        }
    }
}

} // namespace Rlg::Bench
