#pragma once

// Project: one signalised intersection as the program edits it. It owns the
// controllers, the directions wired to their outputs, and the three phase
// sequences built from the directions' heads, and holds the project values
// (name, system identifier, quick-call switch, all-red duration, YBTime) and
// the Modified flag, which model operations leave alone (the window reports
// each finished edit through Edited). Several projects may
// exist side by side: a reader builds a new one and the window takes it over
// only when the whole file was read. The catalogue the controllers' models
// come from must outlive the project.
//
// The project reacts to its own changes: a direction that joins adjusts every
// phase's open set, one that leaves first leaves every phase, and every change
// that can alter a transition (a head opened or closed, a minimum or timing
// value changed, a phase or direction added or removed) recomputes all
// transitions, so the step view is always current.
//
// Rows are the shown heads of all directions, directions in list order, each
// direction's shown heads in order; row r is the same head in every grid, the
// scheme and the project file. Directions join the list only in AddDirection
// and leave it only in DeleteDirection and ClearDirections.
//
// The scheme follows the rows: a new direction inserts its rows at its
// position, a leaving one removes its rows with their objects.
//
// Teardown order (ClearProject, also run when the project goes): the year
// plan, the week plans, the day plans and the cycles, so that no plan entry
// outlives its target; then the phases are reset, the scheme is emptied,
// the directions are destroyed (freeing their outputs), then the
// controllers.

#include "core/model/phasesequences.h"
#include "core/model/schedule.h"
#include "core/model/stepview.h"
#include "core/model/tcontroller.h"
#include "core/model/tphase.h"
#include "core/model/tsafeobjlist.h"
#include "core/model/ttrendgroup.h"
#include "core/scheme/scheme.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Rlg {

struct AppSettings;
class TModel;
class TTrend;

class Project
{
public:
    static constexpr int MaxNameLength = 40;

    Project();
    ~Project();
    Q_DISABLE_COPY_MOVE(Project)

    static QString defaultName();

    // Tears the project down top-down (see above): no controller, no
    // direction, no cycle, no plan.
    void ClearProject();
    // ClearProject, then the values and objects of a new project: the default
    // name, system identifier 1, quick call off, all-red duration 3, one
    // working phase, one day plan (00:00 "ОС"), one week plan (Monday, day
    // plan 0), the year plan (1 January, week plan 0); not modified.
    void NewProjectReset();
    // What the catalogue sets for a new project: YBTime, and the all-red
    // duration (with the all-red phase's minimum) unless the catalogue's is 0.
    void applyCatalogueDefaults(const AppSettings &settings);

    // Project values.
    QString Name;
    quint8 SystemID = 1;
    bool QuickCall = false;
    quint8 AllRedTime = 3;
    bool Modified = false;

    // Hears of every finished edit (the undo history).
    using EditListener = std::function<void(const QString &text, const QString &mergeKey)>;
    // The window's edits end here once the project is consistent again:
    // marks the project modified and tells the edit listener, if any. text
    // names the edit for the user ("Изменить длительность"); consecutive
    // edits with the same non-empty mergeKey (typing into one value) are one
    // step.
    void Edited(const QString &text, const QString &mergeKey = {});
    // How many edits were reported so far: a caller can tell whether an
    // operation it started reported its own edit.
    quint64 editCount() const { return m_editCount; }
    void setEditListener(EditListener listener) { m_editListener = std::move(listener); }
    // Seconds, written into every flash image; set from the catalogue, not
    // stored in the project.
    quint8 YBTime = 1;

    // Controllers, in controller order; a controller's number is its index + 1.
    const TOwningObjList<TController> &Controllers() const { return m_controllers; }
    int ControllerCount() const { return m_controllers.Count(); }
    TController *Controller(int index) const { return m_controllers.Items(index); }
    int IndexOfController(const TController *controller) const
    {
        return m_controllers.IndexOf(controller);
    }

    TController *AddController(TModel *model);
    TController *AddController(std::unique_ptr<TController> controller);
    // Removes and destroys the controller at index with its outputs. Callers
    // check CanDeleteController first.
    void DeleteController(int index);
    // More than one controller, and none of this one's outputs is wired.
    bool CanDeleteController(int index) const;

    // Some output of some controller serves no direction.
    bool HasFreeOutput() const;
    // The free output a new direction's lamp slot takes: the first free one of
    // the slot's preferred colour on the lowest-numbered controller, then of
    // the fallback colours (slot 0: red, yellow, green; slot 2: green, yellow,
    // red; any other slot: yellow, red, green). Null when none is free.
    TControllerOutput *FindFreeOutput(int slot) const;
    // "3з" with one controller, "2-3з" (controller number first) with more;
    // empty for no output.
    QString OutputLabel(const TControllerOutput *output) const;
    // What an output label of controller puts before the model output's
    // label: the controller's number and "-" when the project has more than
    // one controller, else nothing.
    QString OutputLabelPrefix(const TController *controller) const;

    // Directions, in direction order; a direction's number is its index + 1.
    const TOwningObjList<TTrendGroup> &Directions() const { return m_directions; }
    int DirectionCount() const { return m_directions.Count(); }
    TTrendGroup *Direction(int index) const { return m_directions.Items(index); }
    int IndexOfDirection(const TTrendGroup *direction) const
    {
        return m_directions.IndexOf(direction);
    }

    // How a new direction's slots start: wired to free outputs (the editor's
    // new direction), or empty (a reader that wires the stored outputs).
    enum class NewDirectionWiring { FreeOutputs, Empty };
    // Creates a direction of the kind of headType, wires its slots as wiring
    // says, appends it and lets it adjust every phase. Returns the row of its
    // first shown head. Throws "Incorrect head type %1" outside 0 to 9.
    int AddDirection(int headType, NewDirectionWiring wiring = NewDirectionWiring::FreeOutputs);
    // Removes and destroys the direction at index: its heads leave every
    // phase, its outputs are freed and its heads leave every conflict set.
    void DeleteDirection(int index);
    // The same for the direction owning the head of row; nothing for a row
    // without a head.
    void DeleteDirectionAtRow(int row);
    // Destroys every direction as DeleteDirection does, recomputing once.
    void ClearDirections();

    int RowCount() const { return int(m_rows.size()); }
    // The head of row, or null.
    TTrend *HeadAtRow(int row) const
    {
        return row >= 0 && row < RowCount() ? m_rows[size_t(row)] : nullptr;
    }
    // The row of a shown head, or -1.
    int RowOfHead(const TTrend *head) const;
    // "%1%2": the direction's number and the head type's prefix ("3П",
    // "5Tл"); empty for a row without a head.
    QString HeadName(int row) const;
    // SetOutput on the head of row; nothing for a row without a head.
    void SetHeadOutput(int row, int slot, TControllerOutput *output);

    // Phase sequences (see PhaseSequences).
    static constexpr int MaxPhaseCount = PhaseSequences::MaxPhaseCount;
    const TOwningObjList<TPhase> &WorkPhases() const { return m_phases.WorkPhases(); }
    const TOwningObjList<TPhase> &CallPhases() const { return m_phases.CallPhases(); }
    const TOwningObjList<TPhase> &AllRedPhases() const { return m_phases.AllRedPhases(); }
    // The all-red phase between the two all-red border copies.
    TPhase *AllRedPhase() const { return m_phases.AllRedPhases().Items(1); }
    void ResetPhases() { m_phases.ResetPhases(); }
    void RecalcAllSteps() { m_phases.RecalcAllSteps(); }
    // Holds back the recomputation of transitions while many values are set
    // in a row (a reader building the project): every operation that would
    // recompute only notes it, and the end of the last hold recomputes once.
    // The step view is stale while a hold lasts.
    class RecalcHold
    {
    public:
        explicit RecalcHold(Project &project)
            : m_project(project)
        {
            m_project.m_phases.holdRecalc();
        }
        ~RecalcHold() { m_project.m_phases.releaseRecalc(); }
        Q_DISABLE_COPY_MOVE(RecalcHold)

    private:
        Project &m_project;
    };
    void CalcTransition(TPhase &phase, const TPhase &next) const
    {
        m_phases.CalcTransition(phase, next);
    }
    void refreshBorderCopies() { m_phases.refreshBorderCopies(); }
    bool CallPhasesEnabled() const { return m_phases.callPhasesEnabled(); }
    bool canEnableCallPhases() const { return m_phases.canEnableCallPhases(); }
    void SetCallPhasesEnabled(bool on) { m_phases.SetCallPhasesEnabled(on); }
    TPhase *AddWorkPhase() { return m_phases.AddWorkPhase(); }
    TPhase *AddCallPhase() { return m_phases.AddCallPhase(); }
    TPhase *InsertPhaseCopy(TPhase *phase) { return m_phases.InsertPhaseCopy(phase); }
    bool CanDeletePhase(const TPhase *phase) const { return m_phases.CanDeletePhase(phase); }
    void DeletePhase(TPhase *phase) { m_phases.DeletePhase(phase); }
    TPhase *NeighbourPhase(const TPhase *phase) const { return m_phases.NeighbourPhase(phase); }
    int PhaseCount() const { return m_phases.PhaseCount(); }
    void checkPhaseCount() const { m_phases.checkPhaseCount(); }
    TPhase *PhaseByIndex(int index) const { return m_phases.PhaseByIndex(index); }
    QString PhaseNumberText(const TPhase *phase) const { return m_phases.PhaseNumberText(phase); }
    bool isBorderCopy(const TPhase *phase) const { return m_phases.isBorderCopy(phase); }
    TPhase *followingPhase(const TPhase *phase) const { return m_phases.followingPhase(phase); }
    // The number of cycles every working and call phase has a duration for.
    int cycleCount() const { return CycleCount(); }

    // The step view (see StepView).
    int WorkStepCount(bool expanded) const { return m_steps.WorkStepCount(expanded); }
    int CallStepCount(bool expanded) const { return m_steps.CallStepCount(expanded); }
    int TotalStepCount(bool expanded) const { return m_steps.TotalStepCount(expanded); }
    int PhaseStepIndex(const TPhase *phase, bool expanded) const
    {
        return m_steps.PhaseStepIndex(phase, expanded);
    }
    StepLocation LocateStep(int step, bool expanded, int cycle) const
    {
        return m_steps.LocateStep(step, expanded, cycle);
    }
    TPhase *StepPhase(int step, bool expanded) const { return m_steps.StepPhase(step, expanded); }
    bool IsPhaseStep(int step, bool expanded) const { return m_steps.IsPhaseStep(step, expanded); }
    quint8 StepDuration(int step, bool expanded) const
    {
        return m_steps.StepDuration(step, expanded);
    }
    quint8 StepCycleDuration(int step, int cycle, bool expanded) const
    {
        return m_steps.StepCycleDuration(step, cycle, expanded);
    }
    int StepStartTime(int step, bool expanded, int cycle) const
    {
        return m_steps.StepStartTime(step, expanded, cycle);
    }
    int StepTrendState(int step, int row, bool expanded) const
    {
        return m_steps.StepTrendState(step, row, expanded);
    }
    bool StepConflict(int step, int row, bool expanded) const
    {
        return m_steps.StepConflict(step, row, expanded);
    }
    void StepRowStates(int step, bool expanded, std::vector<RowStepState> &states) const
    {
        m_steps.StepRowStates(step, expanded, states);
    }
    int TrendStepState(const TPhase *phase, const TTrend *trend, int k) const
    {
        return m_steps.TrendStepState(phase, trend, k);
    }
    QString StepNumberText(int step, bool expanded) const
    {
        return m_steps.StepNumberText(step, expanded);
    }
    QString StepPhaseText(int step, bool expanded) const
    {
        return m_steps.StepPhaseText(step, expanded);
    }
    QString CycleTimeText(int cycle) const { return m_steps.CycleTimeText(cycle); }

    // The intersection scheme: one row per row of shown heads, kept in step
    // with the directions; label texts follow the head names.
    Scheme &scheme() { return *m_scheme; }
    const Scheme &scheme() const { return *m_scheme; }
    // Replaces the scheme by one read or built elsewhere; it must have one
    // row per row of this project.
    void setScheme(std::unique_ptr<Scheme> scheme);
    // Gives every label the name of its row ("???" for none).
    void refreshSchemeLabels();

    // Cycles and plans (see Schedule).
    TCycle *CycleZhM() const { return m_schedule.CycleZhM(); }
    TCycle *CycleOS() const { return m_schedule.CycleOS(); }
    const TOwningObjList<TCycle> &Cycles() const { return m_schedule.Cycles(); }
    int CycleCount() const { return m_schedule.CycleCount(); }
    TCycle *CycleByIndex(int index) const { return m_schedule.CycleByIndex(index); }
    TCycle *NewCycle() { return m_schedule.NewCycle(); }
    void DeleteCycle(int index) { m_schedule.DeleteCycle(index); }
    const TOwningObjList<TDayPlan> &DayPlans() const { return m_schedule.DayPlans(); }
    TDayPlan *DayPlanByIndex(int index) const { return m_schedule.DayPlanByIndex(index); }
    TDayPlan *NewDayPlan() { return m_schedule.NewDayPlan(); }
    void DeleteDayPlan(int index) { m_schedule.DeleteDayPlan(index); }
    const TOwningObjList<TWeekPlan> &WeekPlans() const { return m_schedule.WeekPlans(); }
    TWeekPlan *WeekPlanByIndex(int index) const { return m_schedule.WeekPlanByIndex(index); }
    TWeekPlan *NewWeekPlan() { return m_schedule.NewWeekPlan(); }
    void DeleteWeekPlan(int index) { m_schedule.DeleteWeekPlan(index); }
    TYearPlan *YearPlan() const { return m_schedule.YearPlan(); }

private:
    std::unique_ptr<TTrendGroup> takeDirection(int index);
    void rebuildRows();

    // Declared in teardown order reversed: the plans and the phases go
    // first, then the cycles, then the directions (which free their outputs),
    // then the controllers. The schedule comes before the phases, which ask
    // it for the number of cycles when they are made.
    TOwningObjList<TController> m_controllers;
    TOwningObjList<TTrendGroup> m_directions;
    std::vector<TTrend *> m_rows;
    std::unique_ptr<Scheme> m_scheme;
    Schedule m_schedule;
    PhaseSequences m_phases;
    StepView m_steps;
    EditListener m_editListener;
    quint64 m_editCount = 0;
};

} // namespace Rlg
