#pragma once

// TTrend: one signal head of a direction. Its head type fixes which of the
// direction's lamp slots it uses and which of its twelve timing values apply.
// The timing values keep 1 >= 2 >= 3 >= 4 and 6 >= 7 >= 8 at all times. A
// head also keeps the set of heads it conflicts with; the relation is
// symmetric, irreflexive and live (a head leaves every other head's set when
// it is destroyed), and only SetConflict changes it.
//
// A head knows the phases it is open in, the other side of each phase's open
// set, kept by TPhase alone: it makes the open test of the step view cheap,
// and a destroyed head leaves every phase.
//
// The direction owns its heads; a head's wiring lives on its direction.

#include "core/model/headtypes.h"
#include "core/model/tsafeobjlist.h"

#include <QtGlobal>

#include <array>
#include <vector>

namespace Rlg {

class TPhase;
class TTrendGroup;
struct TControllerOutput;

class TTrend
{
public:
    TTrend(TTrendGroup *direction, int headType);
    ~TTrend();
    Q_DISABLE_COPY_MOVE(TTrend)

    TTrendGroup *Direction() const { return m_direction; }
    int HeadType() const { return m_headType; }

    bool IsShown() const { return isHeadTypeShown(m_headType); }
    bool IsEditable() const { return isHeadTypeEditable(m_headType); }
    bool usesSlot(int slot) const { return headTypeUsesSlot(m_headType, slot); }
    bool usesTiming(int index) const { return headTypeUsesTiming(m_headType, index); }

    // The direction's output in slot (0 to 6), or null.
    TControllerOutput *GetOutput(int slot) const;
    // Wires slot to output (null unwires it) through the direction. Ignored
    // for a slot this head type does not use. Unwiring slot 0 switches red
    // monitoring off and clears the lamp power, unwiring slot 2 switches green
    // monitoring off; wiring an output of another colour there switches the
    // matching monitoring off too.
    void SetOutput(int slot, TControllerOutput *output);

    // Seconds; 0 outside 0 to 11.
    quint8 GetTiming(int index) const
    {
        return index >= 0 && index < TimingCount ? m_timing[size_t(index)] : 0;
    }
    // Stores value at index when the index applies to this head type, keeping
    // the ordering of values 1 to 4 and 6 to 8 by moving the neighbours as
    // needed, and has the owning project recompute its transitions. Nothing
    // happens (and nothing is recomputed) when the value is already there.
    void SetTiming(int index, quint8 value);
    // States 2, 3 and 7 are used when their value exceeds the next one, states
    // 4 and 8 when their value is above 0; no other state is.
    bool IsStateUsed(int index) const;

    bool RedMonitoring() const { return m_redMonitoring; }
    // Switching on takes effect only while slot 0 holds a red output.
    void SetRedMonitoring(bool value);
    bool GreenMonitoring() const { return m_greenMonitoring; }
    // Switching on takes effect only while slot 2 holds a green output.
    void SetGreenMonitoring(bool value);
    // Watts.
    quint16 LampPower() const { return m_lampPower; }
    void SetLampPower(quint16 value) { m_lampPower = value; }

    const TSafeObjList<TTrend> &Conflicts() const { return m_conflicts; }

private:
    friend void SetConflict(TTrend *a, TTrend *b, bool on);
    friend class TPhase;
    friend class Project;

    // Re-checks the monitoring switches after slot 0 or 2 changed.
    void outputChanged(int slot);

    TTrendGroup *m_direction;
    int m_headType;
    std::array<quint8, TimingCount> m_timing{};
    bool m_redMonitoring = false;
    bool m_greenMonitoring = false;
    quint16 m_lampPower = 0;
    TSafeObjList<TTrend> m_conflicts;
    // The phases whose open set holds this head; a handful at most.
    std::vector<TPhase *> m_openIn;
    // Where the project last listed this head among its rows: a hint the
    // project checks against its rows before it trusts it.
    int m_rowHint = -1;
};

// Records (on) or drops the conflict between a and b on both heads. A head
// never conflicts with itself: a == b changes nothing.
void SetConflict(TTrend *a, TTrend *b, bool on);
bool IsConflict(const TTrend *a, const TTrend *b);

} // namespace Rlg
