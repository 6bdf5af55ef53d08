/*
 * Turns a project into the plain text of "rlgtool show", reading the model without changing it.
 * print() writes a line of project values and then calls one section method after another. The
 * sections share the m_project reference and leave no state for each other, so the sequence
 * decides only the order of the text. Within a section, the parts of an item are gathered in
 * string lists and joined when its line is written. The small functions at the top keep the naming
 * of heads and cycles alike across the sections.
 */
#include "projectprinter.h"

#include "core/model/headtypes.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tmodel.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "core/scheme/scheme.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"
#include "core/scheme/tvxtrendlabel.h"

#include <QStringList>
#include <QTextStream>

namespace Rlg {

namespace {

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// "1Т", or "5 (forbidding head)" for the tram's head that has no row.
QString headName(const Project &project, const TTrend *head)
{
    // A negative row means that the head has no row and so no row name. It is then named after its
    // direction, whose index from 0 is raised by one: index 4 gives "5 (forbidding head)".
    const int row = project.RowOfHead(head);
    if (row >= 0) {
        return project.HeadName(row);
    }
    return QStringLiteral("%1 (forbidding head)")
        .arg(project.IndexOfDirection(head->Direction()) + 1);
}

QString quoted(const QString &name)
{
    return QStringLiteral("\"%1\"").arg(name);
}

QString cycleText(const Project &project, const TCycle *cycle)
{
    // A cycle that is not in the project's list has no number, so its bare name is returned. A
    // listed one at index 1 with the name Night becomes: cycle 2 "Night".
    const int index = project.Cycles().IndexOf(cycle);
    if (index < 0) {
        return cycle->Name;
    }
    return QStringLiteral("cycle %1 %2").arg(index + 1).arg(quoted(cycle->Name));
}

} // namespace

// Only a reference is kept, so the project has to outlive the printer.
ProjectPrinter::ProjectPrinter(const Project &project)
    : m_project(project)
{}

void ProjectPrinter::print(QTextStream &out) const
{
    out << QStringLiteral("Project %1: system identifier %2, quick transition to the call phase "
                          "%3, all-red %4 s")
               .arg(quoted(m_project.Name))
               .arg(m_project.SystemID)
               .arg(onOff(m_project.QuickCall))
               .arg(m_project.AllRedTime)
        << Qt::endl;
    printControllers(out);
    printDirections(out);
    printConflicts(out);
    printSteps(out);
    printCycles(out);
    printPlans(out);
    printScheme(out);
}

void ProjectPrinter::printControllers(QTextStream &out) const
{
    out << QStringLiteral("Controllers: %1").arg(m_project.ControllerCount()) << Qt::endl;
    for (int c = 0; c < m_project.ControllerCount(); ++c) {
        const TController *controller = m_project.Controller(c);
        // The options value is printed in hexadecimal with at least two digits, so 10 appears as
        // 0a.
        out << QStringLiteral("  %1 %2 (ID %3), %4 heads, options %5")
                   .arg(c + 1)
                   .arg(quoted(controller->Model()->Caption))
                   .arg(controller->Model()->ID)
                   .arg(controller->IsLed() ? QStringLiteral("LED") : QStringLiteral("lamp"))
                   .arg(controller->Options, 2, 16, QLatin1Char('0'))
            << Qt::endl;
        for (const TControllerOutput *output : controller->Outputs()) {
            QString wiring = QStringLiteral("free");
            if (const TTrendGroup *direction = output->Direction) {
                QStringList slotTexts;
                // One output can fill several slots of its direction, so the search does not stop
                // at the first match: each slot is compared by address and the letters of all
                // matches are joined with commas. An output without a direction stays "free".
                for (int s = 0; s < SlotCount; ++s) {
                    if (direction->Slot(s) == output) {
                        slotTexts << slotLetter(s).toString();
                    }
                }
                wiring = QStringLiteral("direction %1, slot %2")
                             .arg(m_project.IndexOfDirection(direction) + 1)
                             .arg(slotTexts.join(u','));
            }
            // The negative width pads on the right, so a label takes at least six characters and
            // the wiring texts line up. A longer label is not cut.
            out << QStringLiteral("    %1 %2").arg(m_project.OutputLabel(output), -6).arg(wiring)
                << Qt::endl;
        }
    }
}

void ProjectPrinter::printDirections(QTextStream &out) const
{
    out << QStringLiteral("Directions: %1, rows: %2")
               .arg(m_project.DirectionCount())
               .arg(m_project.RowCount())
        << Qt::endl;
    for (int d = 0; d < m_project.DirectionCount(); ++d) {
        const TTrendGroup *direction = m_project.Direction(d);
        QStringList slotTexts;
        // Empty slots are passed over, which is why each output carries its slot letter: its place
        // in the list does not tell the slot.
        for (int s = 0; s < SlotCount; ++s) {
            if (const TControllerOutput *output = direction->Slot(s)) {
                slotTexts << QStringLiteral("%1 %2").arg(slotLetter(s),
                                                         m_project.OutputLabel(output));
            }
        }
        out << QStringLiteral("  %1 %2, slots: %3")
                   .arg(d + 1)
                   .arg(direction->KindName())
                   .arg(slotTexts.isEmpty() ? QStringLiteral("none")
                                            : slotTexts.join(QStringLiteral(", ")))
            << Qt::endl;
        for (int h = 0; h < direction->ShownHeadCount(); ++h) {
            const TTrend *head = direction->ShownHead(h);
            QStringList timing;
            // The values are printed in the order of the timing index and without names, so their
            // position is the only key to them. Reordering the timing constants changes the
            // meaning of this text.
            for (int t = 0; t < TimingCount; ++t) {
                timing << QString::number(head->GetTiming(t));
            }
            out << QStringLiteral("    %1 timing %2; red monitoring %3, green monitoring %4, %5 W")
                       .arg(headName(m_project, head), -5)
                       .arg(timing.join(u' '))
                       .arg(onOff(head->RedMonitoring()))
                       .arg(onOff(head->GreenMonitoring()))
                       .arg(head->LampPower())
                << Qt::endl;
        }
    }
}

void ProjectPrinter::printConflicts(QTextStream &out) const
{
    // The pairs are collected before anything is printed because the heading states their number.
    QStringList pairs;
    for (int d = 0; d < m_project.DirectionCount(); ++d) {
        for (const TTrend *head : m_project.Direction(d)->Heads()) {
            for (const TTrend *other : head->Conflicts()) {
                const int otherDirection = m_project.IndexOfDirection(other->Direction());
                const int position = m_project.Direction(d)->Heads().IndexOf(head);
                const int otherPosition = other->Direction()->Heads().IndexOf(other);
                // A conflict listed on both of its heads is met twice, and only the meeting where
                // the other head comes later is kept. Between directions 0 and 2, the pair is
                // taken at d = 0 because 2 > 0 and dropped at d = 2. Within one direction the
                // position in Heads() decides in the same way. A conflict listed only on the later
                // head would not be printed.
                if (otherDirection > d || (otherDirection == d && otherPosition > position)) {
                    pairs << QStringLiteral("%1 - %2").arg(headName(m_project, head),
                                                           headName(m_project, other));
                }
            }
        }
    }
    out << QStringLiteral("Conflicts: %1").arg(pairs.size()) << Qt::endl;
    for (const QString &pair : pairs) {
        out << QStringLiteral("  ") << pair << Qt::endl;
    }
}

void ProjectPrinter::printSteps(QTextStream &out) const
{
    // Two entries of CallPhases() are left out of the number shown: a list of five gives "3 call",
    // and a list of just two gives "0 call".
    const int callPhases = m_project.CallPhases().Count() - 2;
    out << QStringLiteral("Phases: %1 working, %2 call; steps:")
               .arg(m_project.WorkPhases().Count())
               .arg(callPhases)
        << Qt::endl;
    for (int step = 0; step < m_project.TotalStepCount(true); ++step) {
        // The phase is null for an intermediate step, and the rest of the loop branches on that.
        // The same flag goes to each step query here, because a step index has a meaning only
        // within the sequence that TotalStepCount(true) counted.
        const TPhase *phase = m_project.StepPhase(step, true);
        QStringList heads;
        for (int row = 0; row < m_project.RowCount(); ++row) {
            const int state = m_project.StepTrendState(step, row, true);
            // A main step names the heads that are green. An intermediate step names those that
            // are neither green nor red, each with the name of its state, so heads that stay as
            // they are do not crowd the line.
            if (phase) {
                if (state == TrendState::Green) {
                    heads << m_project.HeadName(row);
                }
            } else if (state != TrendState::Green && state != TrendState::Red) {
                heads << QStringLiteral("%1 %2").arg(m_project.HeadName(row), timingName(state));
            }
        }
        QString line = QStringLiteral("  %1 %2 %3 s")
                           .arg(m_project.StepNumberText(step, true), -4)
                           .arg(m_project.StepPhaseText(step, true), -3)
                           .arg(m_project.StepDuration(step, true));
        // The duration of a main step is marked as a minimum; the times that each cycle gives the
        // phases are in printCycles(). A main step with no green head says "none", while an
        // intermediate step without changing heads ends after its duration.
        if (phase) {
            line += QStringLiteral(" (minimum), open: %1")
                        .arg(heads.isEmpty() ? QStringLiteral("none") : heads.join(u' '));
        } else if (!heads.isEmpty()) {
            line += QStringLiteral(": ") + heads.join(QStringLiteral(", "));
        }
        out << line << Qt::endl;
    }
}

void ProjectPrinter::printCycles(QTextStream &out) const
{
    out << QStringLiteral("Cycles: %1").arg(m_project.CycleCount()) << Qt::endl;
    for (int c = 0; c < m_project.CycleCount(); ++c) {
        // The times are kept by phase, with one value for each cycle, so a cycle's row is put
        // together by asking every phase for its value at index c. They appear in phase order.
        QStringList durations;
        for (int p = 0; p < m_project.PhaseCount(); ++p) {
            durations << QString::number(m_project.PhaseByIndex(p)->CycleTime(c));
        }
        out << QStringLiteral("  %1 %2: %3 s; cycle time %4")
                   .arg(c + 1)
                   .arg(quoted(m_project.CycleByIndex(c)->Name))
                   .arg(durations.join(u' '))
                   .arg(m_project.CycleTimeText(c))
            << Qt::endl;
    }
}

void ProjectPrinter::printPlans(QTextStream &out) const
{
    // This list is used again for the week plans below: their entries hold pointers to day plans,
    // and the number shown is found from the position in it.
    const auto &dayPlans = m_project.DayPlans();
    out << QStringLiteral("Day plans: %1").arg(dayPlans.Count()) << Qt::endl;
    for (int d = 0; d < dayPlans.Count(); ++d) {
        const TDayPlan *plan = dayPlans.Items(d);
        QStringList entries;
        for (int i = 0; i < plan->ItemCount(); ++i) {
            entries << QStringLiteral("%1 %2").arg(PlanTime::text(plan->EntryTime(i)),
                                                   cycleText(m_project, plan->EntryCycle(i)));
        }
        // Both texts go into one arg() call, which fills their places in a single pass. A plan
        // name that contains "%3" is therefore not mistaken for a place to fill.
        out << QStringLiteral("  %1 %2: %3")
                   .arg(d + 1)
                   .arg(quoted(plan->Name), entries.join(QStringLiteral(", ")))
            << Qt::endl;
    }
    const auto &weekPlans = m_project.WeekPlans();
    out << QStringLiteral("Week plans: %1").arg(weekPlans.Count()) << Qt::endl;
    for (int w = 0; w < weekPlans.Count(); ++w) {
        const TWeekPlan *plan = weekPlans.Items(w);
        QStringList entries;
        for (int i = 0; i < plan->ItemCount(); ++i) {
            // The entry is followed to its plan for the name and looked up in the list for the
            // number, so the plan at index 0 is shown as day plan 1. The pointer has to be
            // non-null.
            const TDayPlan *dayPlan = plan->EntryDayPlan(i);
            entries << QStringLiteral("%1 day plan %2 %3")
                           .arg(TWeekPlan::dayName(plan->EntryDay(i)))
                           .arg(dayPlans.IndexOf(dayPlan) + 1)
                           .arg(quoted(dayPlan->Name));
        }
        out << QStringLiteral("  %1 %2: %3")
                   .arg(w + 1)
                   .arg(quoted(plan->Name), entries.join(QStringLiteral(", ")))
            << Qt::endl;
    }
    // There is a single year plan, so it gets one line and no number. Its entries are printed as
    // day and month only, without the year that the converted date carries.
    const TYearPlan *year = m_project.YearPlan();
    QStringList entries;
    for (int i = 0; i < year->ItemCount(); ++i) {
        const TWeekPlan *weekPlan = year->EntryWeekPlan(i);
        entries << QStringLiteral("%1 week plan %2 %3")
                       .arg(PlanTime::toDate(year->EntryDate(i)).toString(QStringLiteral("dd.MM")))
                       .arg(weekPlans.IndexOf(weekPlan) + 1)
                       .arg(quoted(weekPlan->Name));
    }
    out << QStringLiteral("Year plan: %1").arg(entries.join(QStringLiteral(", "))) << Qt::endl;
}

void ProjectPrinter::printScheme(QTextStream &out) const
{
    const Scheme &scheme = m_project.scheme();
    // This text stands unless hasBackground() holds; the picture's size and its GIF data are asked
    // for only then.
    QString background = QStringLiteral("no background");
    if (scheme.hasBackground()) {
        background = QStringLiteral("background %1x%2 (%3 bytes of GIF)")
                         .arg(scheme.background().width())
                         .arg(scheme.background().height())
                         .arg(scheme.backgroundGif().size());
    }
    out << QStringLiteral("Scheme: %1, %2 objects").arg(background).arg(scheme.objectCount())
        << Qt::endl;
    for (int row = 0; row < scheme.rowCount(); ++row) {
        for (const TvxSchemeObject *object : scheme.rowObjects(row)) {
            // The text depends on the object's actual class. An object that is neither a
            // trajectory nor a label still gets its line, with nothing after the colon, so a new
            // kind of object needs a branch of its own here.
            QString text;
            if (const auto *arrow = dynamic_cast<const TvxArrow *>(object)) {
                QStringList points;
                for (int k = 0; k < arrow->Points().Count(); ++k) {
                    const TvxArrowPoint *point = arrow->Points().Items(k);
                    // A radius is shown only when it is not zero: a point at 10, 20 with radius 5
                    // gives "(10,20 r5)", and without one "(10,20)".
                    points << (point->Radius()
                                   ? QStringLiteral("(%1,%2 r%3)")
                                         .arg(point->X())
                                         .arg(point->Y())
                                         .arg(point->Radius())
                                   : QStringLiteral("(%1,%2)").arg(point->X()).arg(point->Y()));
                }
                // These are the arrow's heads at either end of the trajectory, not signal heads.
                QStringList heads;
                if (arrow->Points().HasStartHead()) {
                    heads << QStringLiteral("start head");
                }
                if (arrow->Points().HasEndHead()) {
                    heads << QStringLiteral("end head");
                }
                // The optional parts bring their own leading comma, so an absent one leaves no
                // stray separator behind.
                text = QStringLiteral("trajectory %1%2%3")
                           .arg(points.join(u' '))
                           .arg(heads.isEmpty()
                                    ? QString()
                                    : QStringLiteral(", ") + heads.join(QStringLiteral(", ")))
                           .arg(arrow->Selected() ? QStringLiteral(", selected") : QString());
            } else if (const auto *label = dynamic_cast<const TvxTrendLabel *>(object)) {
                // A label's position is the top left corner of its box.
                text = QStringLiteral("label %1 at (%2,%3)")
                           .arg(quoted(label->Text()))
                           .arg(label->Box().left)
                           .arg(label->Box().top);
            }
            out << QStringLiteral("  %1: %2").arg(m_project.HeadName(row), text) << Qt::endl;
        }
    }
}

} // namespace Rlg
