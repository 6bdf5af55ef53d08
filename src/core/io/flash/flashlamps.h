#pragma once

// FlashLamps: the lamps of one controller's outputs as a flash image sees
// them. Every head of every direction (the tram's forbidding head included)
// lights, for its head type and state, the lamp slots of its direction that
// the constant lit table marks, and flashes those the flashing table marks;
// a slot counts only when its output belongs to this controller, and then
// with the output's channel code. The sets of a state are the ORs of those
// codes.

#include <QtGlobal>

#include <array>
#include <vector>

namespace Rlg {

class Project;
class TController;
class TPhase;
class TTrend;
class TTrendGroup;

class FlashLamps
{
public:
    struct Sets
    {
        // Lit, steady or flashing.
        quint32 lit = 0;
        // Lit and not flashing.
        quint32 steady = 0;
    };

    FlashLamps(const Project &project, const TController &controller);

    // Phase's main step (step < 0) or intermediate step `step` of its
    // transition. In a main step a head flashes as it does while it stays
    // open (state 1) or stays closed (state 6).
    Sets stateSets(const TPhase &phase, int step) const;
    // Every head in "ЖМ"; everything lit flashes, so nothing is steady.
    Sets startSets() const;
    // The green (slot 2) lamps of heads with green monitoring, and the red
    // (slot 0) lamps of heads with red monitoring.
    quint32 greenMonitoring() const;
    quint32 redMonitoring() const;
    // The lamps the first head of the first call direction lights in state 3;
    // 0 without a call direction.
    quint32 callLamps() const { return m_callLamps; }

private:
    // The channel codes of this controller's outputs in a direction's slots.
    struct DirectionLamps
    {
        const TTrendGroup *direction = nullptr;
        std::array<quint32, 7> codes{};
    };
    // A head with a lamp on this controller; no other adds anything to a set.
    struct HeadLamps
    {
        const DirectionLamps *direction = nullptr;
        const TTrend *head = nullptr;
        // Its head type has a lamp that may flash.
        bool flashes = false;
    };

    static quint32 codes(const DirectionLamps &lamps, quint8 slotBits);

    const Project &m_project;
    std::vector<DirectionLamps> m_directions;
    std::vector<HeadLamps> m_heads;
    bool m_callDirectionSeen = false;
    quint32 m_callLamps = 0;
};

} // namespace Rlg
