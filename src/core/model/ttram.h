#pragma once

// TTram: a tram track with three direction heads (left, straight, right,
// types 4 to 6, sharing the lamp of slot 6) and a forbidding head (type 7,
// its last head), which is neither shown nor editable. The forbidding head is
// open in a phase exactly when none of the three direction heads is, and in a
// step it shows green exactly when all three show advance red or red.

#include "core/model/ttrendgroup.h"

namespace Rlg {

class TTram : public TTrendGroup
{
public:
    static const TDirectionKind Kind;
    static constexpr int ForbiddingHeadIndex = 3;

    explicit TTram(Project *project = nullptr);

    TTrend *ForbiddingHead() const { return Head(ForbiddingHeadIndex); }

    void AdjustOpenSet(TPhase &phase) const override;
    int StepState(const TTrend *head,
                  int time,
                  const TPhase &current,
                  const TPhase &next) const override;
};

} // namespace Rlg
