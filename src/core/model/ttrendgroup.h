#pragma once

// TTrendGroup: a direction, one controlled movement of the intersection. It
// owns one head per head type of its kind, in ascending head type (so its
// shown heads come first), and holds the seven lamp slots that all its heads
// share: each slot is empty or holds the controller output wired to it, and
// an output in a slot names this direction as the one it serves.
//
// The kinds are subclasses. What is asked of a kind before any direction of
// it exists (its head types, code and name, and how to make one) is its
// TDirectionKind, reached through the class (TTram::Kind), through
// KindByHeadType or through a direction (kind()).
//
// A direction may belong to a project (the back pointer is non-owning). Only
// then does it take free outputs when it is made and have the project
// recompute its transitions after a timing change. The project alone adds
// directions to its list and removes them; destroying a direction frees its
// outputs and takes its heads out of every conflict set, and the project
// takes the heads out of every phase before that.

#include "core/model/headtypes.h"
#include "core/model/tsafeobjlist.h"
#include "core/model/ttrend.h"

#include <QString>
#include <QStringView>

#include <array>
#include <memory>

namespace Rlg {

class Project;
class TPhase;
class TTrendGroup;
struct TControllerOutput;

struct TDirectionKind
{
    // Bit t = the kind has a head of type t.
    quint16 HeadTypes;
    int KindCode;
    QStringView KindName;
    // A new direction of this kind; see TTrendGroup's constructor.
    std::unique_ptr<TTrendGroup> (*Create)(Project *project);
};

// The kind a direction made from a head type has (the project file stores a
// direction as the head type of its first head); null outside 0 to 9.
const TDirectionKind *KindByHeadType(int headType);
// The first head type, 0 to 9, whose kind has kindCode; -1 when none has.
int DirectionKindForCode(int kindCode);

class TTrendGroup
{
public:
    virtual ~TTrendGroup();
    Q_DISABLE_COPY_MOVE(TTrendGroup)

    // A new direction of the kind of headType for project (or alone, when
    // project is null), its slots empty; null for a head type outside 0 to 9.
    static std::unique_ptr<TTrendGroup> Create(int headType, Project *project);

    // The editor's new direction: wires each empty slot the heads use to
    // the free output the project offers for it, then switches on the lamp
    // monitoring the kind starts with where its colour is wired. Nothing
    // for a direction without a project.
    void WireAsNew();

    const TDirectionKind &kind() const { return *m_kind; }
    quint16 HeadTypes() const { return m_kind->HeadTypes; }
    int KindCode() const { return m_kind->KindCode; }
    QString KindName() const { return m_kind->KindName.toString(); }

    Project *project() const { return m_project; }

    const TOwningObjList<TTrend> &Heads() const { return m_heads; }
    int HeadCount() const { return m_heads.Count(); }
    TTrend *Head(int index) const { return m_heads.Items(index); }
    int ShownHeadCount() const { return m_shownHeadCount; }
    // Head index when it is shown, else null.
    TTrend *ShownHead(int index) const;

    // The output in slot (0 to 6), or null.
    TControllerOutput *Slot(int slot) const;
    // The slot holding output; throws "Incorrect output!" when none does.
    int SlotOf(const TControllerOutput *output) const;

    // Puts output (or nothing) into slot for head. The output given up is
    // freed unless another slot of this direction still holds it. An output
    // that serves another direction is refused: one output never drives two
    // directions.
    virtual void AssignOutput(TTrend *head, int slot, TControllerOutput *output);
    // Brings a phase's open set in line with this kind's rules. Only trams
    // have one.
    virtual void AdjustOpenSet(TPhase &phase) const;
    // The state code head shows at time seconds before the end of the
    // transition from current to next, or in a main step when time is -1 (then
    // current and next are the same phase).
    virtual int StepState(const TTrend *head,
                          int time,
                          const TPhase &current,
                          const TPhase &next) const;

protected:
    // Creates the heads of the kind, every slot empty.
    TTrendGroup(const TDirectionKind &kind, Project *project);

    // Switches on the monitoring a new direction of the kind starts with;
    // none by default.
    virtual void monitorNewWiring() {}

private:
    const TDirectionKind *m_kind;
    Project *m_project;
    TOwningObjList<TTrend> m_heads;
    int m_shownHeadCount = 0;
    // Bit s = some head of the kind uses slot s.
    quint8 m_usedSlots = 0;
    std::array<TControllerOutput *, SlotCount> m_slots{};
};

} // namespace Rlg
