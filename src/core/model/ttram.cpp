/*
 * Makes tram directions and derives the forbidding head from the direction heads, both in a
 * phase's open set and in each step.
 */
#include "core/model/ttram.h"

#include "core/model/tphase.h"

namespace Rlg {

namespace {

std::unique_ptr<TTrendGroup> makeTram(Project *project)
{
    return std::make_unique<TTram>(project);
}

} // namespace

// 0x00F0 sets bits 4 to 7, so type 7 lands at index 3, which ForbiddingHeadIndex relies on.
constinit const TDirectionKind TTram::Kind = {0x00F0, 40, u"Трамвай", &makeTram};

TTram::TTram(Project *project)
    : TTrendGroup(Kind, project)
{}

void TTram::AdjustOpenSet(TPhase &phase) const
{
    bool directionOpen = false;
    for (int i = 0; i < ForbiddingHeadIndex; ++i) {
        directionOpen = directionOpen || phase.IsOpen(Head(i));
    }
    // SetOpen would run the directions' adjustment again from inside it; include changes just this
    // head.
    phase.include(ForbiddingHead(), !directionOpen);
}

int TTram::StepState(const TTrend *head, int time, const TPhase &current, const TPhase &next) const
{
    if (head->HeadType() != TramForbiddingHeadType) {
        return TTrendGroup::StepState(head, time, current, next);
    }
    for (int i = 0; i < ForbiddingHeadIndex; ++i) {
        const int state = TTrendGroup::StepState(Head(i), time, current, next);
        if (state < TrendState::AdvanceRed || state > TrendState::Red) {
            return TrendState::Red;
        }
    }
    return TrendState::Green;
}

} // namespace Rlg
