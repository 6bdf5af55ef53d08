/*
 * Builds fixed sample projects of different sizes and turns a project into text that tests can
 * compare or check. The builders add controllers first, then directions, phases, cycles, day, week
 * and year plans and the scheme, since each part refers to earlier ones. They finish by refreshing
 * the scheme labels where there are any and clearing Modified. One text function writes out a
 * project's state line by line; the other recomputes links, orders and use counts and returns an
 * empty string when they agree.
 */
#include "sampleprojects.h"

#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tmodel.h"
#include "core/model/ttram.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"
#include "core/scheme/tvxtrendlabel.h"
#include "testsupport.h"

#include <QDate>
#include <QPainter>
#include <QRandomGenerator>

#include <QHash>
#include <QStringList>

#include <bit>
#include <set>
#include <utility>

namespace Rlg {

namespace {

// The catalogue defaults go in before anything else, so values a builder assigns afterwards, such
// as AllRedTime, are the ones that stay.
std::unique_ptr<Project> newProject(const Catalogue &catalogue)
{
    auto project = std::make_unique<Project>();
    project->applyCatalogueDefaults(catalogue.Settings);
    return project;
}

// The first free output of the controller with all colour bits of kind.
TControllerOutput *freeOutput(const TController *controller, quint8 kind)
{
    for (TControllerOutput *output : controller->Outputs()) {
        // Every bit of kind has to be present, not just one: for kind 3 an output of Kind 1 fails
        // and one of Kind 7 passes. Freedom is read at the moment of the call, so the answer
        // depends on which directions are already wired.
        if (output->isFree() && (output->ModelOutput->Kind & kind) == kind) {
            return output;
        }
    }
    return nullptr;
}

// Timing values that keep both falling chains, shifted by seed.
void setTimings(TTrend *head, int seed)
{
    // The shift is 0 to 6, so rows 0 and 7 get the same values. Values 0 to 4 and values 5 to 8
    // each fall strictly for every shift: with s = 5 they are 15, 12, 10, 5, 1 and 25, 9, 3, 1.
    // Keep that when changing a number.
    const int s = seed % 7;
    const quint8 values[TimingCount] = {quint8(10 + s),
                                        quint8(7 + s),
                                        quint8(5 + s),
                                        quint8(3 + s % 3),
                                        quint8(s % 2),
                                        quint8(20 + s),
                                        quint8(4 + s),
                                        quint8(2 + s % 2),
                                        quint8(s % 2),
                                        quint8(3),
                                        quint8(30 + s),
                                        quint8(40 + s)};
    for (int t = 0; t < TimingCount; ++t) {
        head->SetTiming(t, values[t]);
    }
}

// Points step 15 to the right and zigzag by 20, with a radius of 6 on every third point from the
// second. Four points from (10, 30) are (10, 30), (25, 50) with the radius, (40, 30) and (55, 50).
std::unique_ptr<TvxArrow> trajectory(int x, int y, int points, bool startHead, bool endHead)
{
    auto arrow = std::make_unique<TvxArrow>();
    for (int i = 0; i < points; ++i) {
        arrow->Points().Add(QPoint(x + 15 * i, y + (i % 2 ? 20 : 0)), i % 3 == 1 ? 6 : 0);
    }
    arrow->Points().SetStartHead(startHead);
    arrow->Points().SetEndHead(endHead);
    return arrow;
}

// The box has no width or height and no text is set; the builders call refreshSchemeLabels once
// all labels are in the scheme.
std::unique_ptr<TvxTrendLabel> label(int left, int top)
{
    auto label = std::make_unique<TvxTrendLabel>();
    label->SetBounds({left, top, left, top});
    return label;
}

// Two grey roads 40 pixels wide cross under dashed white centre lines, with one green block in a
// corner. Only four flat colours are used.
QImage planImage()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(230, 230, 210));
    QPainter painter(&image);
    painter.fillRect(0, 80, 300, 40, QColor(90, 90, 90));
    painter.fillRect(130, 0, 40, 200, QColor(90, 90, 90));
    painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
    painter.drawLine(0, 100, 300, 100);
    painter.drawLine(150, 0, 150, 200);
    painter.fillRect(20, 20, 60, 40, QColor(40, 140, 60));
    return image;
}

// Noise compresses badly, which makes this small image a large background. The fixed seed and the
// row by row order give the same pixels on every run.
QImage noisePlan()
{
    QRandomGenerator random(2000);
    QImage image(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The top byte is set to opaque, as Format_RGB32 expects; only the lower 24 bits stay
            // random.
            image.setPixel(x, y, random.generate() | 0xff000000);
        }
    }
    return image;
}

} // namespace

// The literal ends with a bare section header, so the keys appended from largeModelKeys belong to
// Model#1. The builders fetch the models with FindModel(1) and FindModel(4), so both numbers have
// to stay valid in this text.
std::unique_ptr<Catalogue> sampleCatalogue()
{
    return catalogueFromText(QStringLiteral("[General]\n"
                                            "MultiCascade=1\n"
                                            "UseYearPlan=1\n"
                                            "UseCollisions=1\n"
                                            "AllRedTime=3\n"
                                            "YBTime=2\n"
                                            "[Model#0]\n"
                                            "Caption=РЛГ-3/8\n"
                                            "ID=1\n"
                                            "ControllerID=3\n"
                                            "RedOrder=1, 2, 4\n"
                                            "YellowOrder=8, 10\n"
                                            "GreenOrder=20, 40, 80\n"
                                            "[Model#1]\n")
                             + largeModelKeys());
}

std::unique_ptr<Project> minimalProject(const Catalogue &catalogue)
{
    auto project = newProject(catalogue);
    project->AddController(catalogue.FindModel(1));
    project->AddDirection(0);
    project->WorkPhases().first()->SetOpen(project->HeadAtRow(0), true);
    // Cleared as the last step, so that whatever the building calls did to the flag doesn't show
    // in the result.
    project->Modified = false;
    return project;
}

// Aims at variety rather than size: unusual wiring, differing values from row to row and built-in
// as well as own cycles. The values are picked to be told apart, so a field that is swapped or
// lost shows in a comparison.
std::unique_ptr<Project> fullProject(const Catalogue &catalogue)
{
    auto project = newProject(catalogue);
    Project &p = *project;
    p.Name = QStringLiteral("Проспект Мира – ул. Садовая");
    p.SystemID = 17;
    p.QuickCall = true;
    p.AllRedTime = 5;

    TController *small = p.AddController(catalogue.FindModel(1));
    small->Options = 0x81; // LED heads and a bit of no meaning, kept as it is
    TController *large = p.AddController(catalogue.FindModel(4));

    // Directions 0 to 5, one of each kind, then the call panel (6), added
    // the way the window adds it: the direction, then call support.
    for (int headType : {0, 1, 2, 3, 4, 9}) {
        p.AddDirection(headType);
    }
    p.AddDirection(CallHeadType);
    p.SetCallPhasesEnabled(true);
    TTrend *vehicle = p.Direction(0)->Head(0);
    TTrend *pedestrian = p.Direction(1)->Head(0);
    TTrend *pedestrianSound = p.Direction(2)->Head(0);
    TTrend *arrow = p.Direction(3)->Head(0);
    // The cast is unchecked and relies on kind 4 standing at index 4 of the list above. Reordering
    // that list would also change what the other names here refer to.
    auto *tram = static_cast<TTram *>(p.Direction(4));
    TTrend *arrowSound = p.Direction(5)->Head(0);
    TTrend *call = p.Direction(6)->Head(0);

    // Wiring across both controllers, one slot left empty.
    vehicle->SetOutput(1, freeOutput(large, OutputKind::Yellow));
    arrowSound->SetOutput(2, nullptr);
    tram->Head(0)->SetOutput(3, freeOutput(large, OutputKind::Green));

    for (int row = 0; row < p.RowCount(); ++row) {
        TTrend *head = p.HeadAtRow(row);
        setTimings(head, row);
        head->SetRedMonitoring(true);
        head->SetGreenMonitoring(true);
        // Every third row has power 0 and the others differ: rows 0 to 4 get 0, 65, 90, 0 and 140.
        head->SetLampPower(quint16(row % 3 == 0 ? 0 : 40 + 25 * row));
    }
    // This has to follow the loop, which turns green monitoring on for every row.
    pedestrian->SetGreenMonitoring(false);

    SetConflict(vehicle, pedestrian, true);
    SetConflict(tram->Head(0), vehicle, true);
    // Two heads of one direction can conflict as well, and the next line uses the tram's
    // forbidding head, so conflicts aren't limited to pairs of separate directions.
    SetConflict(tram->Head(0), tram->Head(2), true);
    SetConflict(arrow, tram->ForbiddingHead(), true);
    SetConflict(arrowSound, pedestrianSound, true);

    // Working phases.
    TPhase *first = p.WorkPhases().first();
    first->SetMinTime(5);
    first->SetOpen(vehicle, true);
    first->SetOpen(tram->Head(1), true);
    TPhase *second = p.AddWorkPhase();
    second->SetMinTime(7);
    second->SetOpen(pedestrian, true);
    second->SetOpen(pedestrianSound, true);
    second->SetOpen(arrow, true);
    TPhase *third = p.AddWorkPhase();
    third->SetMinTime(4);
    third->SetOpen(tram->Head(0), true);
    third->SetOpen(arrowSound, true);
    // The vehicle head is open in the first and third phases but not in the second, so a head that
    // returns after a gap is covered.
    third->SetOpen(vehicle, true);

    // Call phases: the one call support made, with the pedestrian heads, and
    // a copy of it in front with the other pedestrian head instead.
    TPhase *callPhase = p.CallPhases().Items(1);
    callPhase->SetMinTime(6);
    callPhase->SetOpen(pedestrian, true);
    // The copy goes in front of the original, so index 1 no longer means callPhase; the pointer
    // taken before stays the way to reach it.
    TPhase *copy = p.InsertPhaseCopy(callPhase);
    // The copy brings the pedestrian head along open, so it must be closed here for the two call
    // phases to differ.
    copy->SetOpen(pedestrian, false);
    copy->SetOpen(pedestrianSound, true);
    copy->SetMinTime(8);
    // Nothing above opens the call head by hand; this checks that call support did it.
    Q_ASSERT(call && callPhase->IsOpen(call));

    TCycle *morning = p.NewCycle();
    morning->Name = QStringLiteral("Утро");
    TCycle *peak = p.NewCycle();
    peak->Name = QStringLiteral("Вечер – пик");
    // Phases are complete by now, so each one gets a duration for both cycles: phase 2 gets 18 and
    // 35. The shortest, 12, is above the minimum times set here, which go up to 8.
    for (int i = 0; i < p.PhaseCount(); ++i) {
        p.PhaseByIndex(i)->SetCycleTime(0, quint8(12 + 3 * i));
        p.PhaseByIndex(i)->SetCycleTime(1, quint8(25 + 5 * i));
    }

    TDayPlan *weekday = p.DayPlanByIndex(0);
    weekday->Name = QStringLiteral("Будни");
    // A plan starts with entry 0, and AddEntryAfter(n) makes entry n + 1, which is then filled in.
    // Times must rise strictly from entry to entry: here 360, 1050 and 1350 minutes follow the
    // first one.
    weekday->AddEntryAfter(0);
    weekday->SetEntryTime(1, PlanTime::fromMinutes(6 * 60));
    weekday->SetEntryCycle(1, morning);
    weekday->AddEntryAfter(1);
    weekday->SetEntryTime(2, PlanTime::fromMinutes(17 * 60 + 30));
    weekday->SetEntryCycle(2, peak);
    weekday->AddEntryAfter(2);
    weekday->SetEntryTime(3, PlanTime::fromMinutes(22 * 60 + 30));
    weekday->SetEntryCycle(3, p.CycleZhM());
    TDayPlan *weekend = p.NewDayPlan();
    weekend->Name = QStringLiteral("Выходные");
    weekend->SetEntryCycle(0, peak);
    weekend->AddEntryAfter(0);
    weekend->SetEntryTime(1, PlanTime::fromMinutes(23 * 60 + 59));
    weekend->SetEntryCycle(1, p.CycleOS());
    TDayPlan *holiday = p.NewDayPlan();
    holiday->Name = QStringLiteral("Праздник");
    // The first entry of a day plan can be moved off its starting time; this plan has just the
    // one, at 5:00.
    holiday->SetEntryTime(0, PlanTime::fromMinutes(5 * 60));
    holiday->SetEntryCycle(0, p.CycleZhM());

    TWeekPlan *usual = p.WeekPlanByIndex(0);
    usual->Name = QStringLiteral("Основной");
    usual->AddEntryAfter(0);
    usual->SetEntryDay(1, 5);
    usual->SetEntryDayPlan(1, weekend);
    // No day is set for this entry. Days rise strictly and end at 6, so after day 5 only one is
    // left for it.
    usual->AddEntryAfter(1);
    usual->SetEntryDayPlan(2, holiday);
    TWeekPlan *summer = p.NewWeekPlan();
    summer->Name = QStringLiteral("Летний");
    summer->SetEntryDayPlan(0, weekend);
    summer->AddEntryAfter(0);
    summer->SetEntryDay(1, 2);
    summer->SetEntryDayPlan(1, weekday);

    TYearPlan *year = p.YearPlan();
    year->AddEntryAfter(0);
    // Dates are given in 2000, a leap year; in a common year QDate would hold no valid 29
    // February.
    year->SetEntryDate(1, PlanTime::fromDate(QDate(2000, 2, 29)));
    year->SetEntryWeekPlan(1, summer);
    year->AddEntryAfter(1);
    year->SetEntryDate(2, PlanTime::fromDate(QDate(2000, 9, 1)));
    year->SetEntryWeekPlan(2, usual);

    // The scheme: a trajectory and a label on most rows, the rows in between
    // left empty.
    Scheme &scheme = p.scheme();
    for (int row = 0; row < p.RowCount(); ++row) {
        if (row == 2) {
            continue;
        }
        // Rows differ in their number of points, 2 to 5, and in their heads: only row 4 has a
        // start head and only row 5 lacks the end head. The scheme takes over the object, and the
        // returned pointer is used just to select the one in row 1.
        TvxSchemeObject *added = scheme.addObject(trajectory(10 + 20 * row,
                                                             30 + 10 * row,
                                                             2 + row % 4,
                                                             row == 4,
                                                             row != 5),
                                                  row);
        if (row == 1) {
            added->SetSelected(true);
        }
        scheme.addObject(label(12 + 20 * row, 15 + 10 * row), row);
    }
    scheme.setBackgroundImage(planImage());
    // Runs after the directions and all labels are in place, since labels added later would miss
    // this refresh.
    p.refreshSchemeLabels();
    p.Modified = false;
    return project;
}

// Fills the lists up to 255 entries, the largest count one byte can hold, or to the model's own
// limits for phases and week days. Loops that fill a list the project already has an entry in
// start at 1 or reuse index 0, so the totals don't run over.
std::unique_ptr<Project> largestProject(const Catalogue &catalogue)
{
    auto project = newProject(catalogue);
    Project &p = *project;
    // The hold lasts until the function returns. It refers to the Project object itself, which
    // lives on in the returned pointer, so the reference is still good when the hold ends.
    const Project::RecalcHold hold(p);
    // Names of the full 40 bytes.
    p.Name = QStringLiteral("Самый большой перекресток, какой вмещает");
    p.SystemID = 255;
    p.QuickCall = true;
    p.AllRedTime = 255;

    constexpr int Max = 255;
    for (int i = 0; i < Max; ++i) {
        p.AddController(catalogue.FindModel(4))->Options = quint8(i);
    }
    // Every other direction a tram (three rows), the rest every other kind;
    // the last one the call panel.
    static constexpr int Others[] = {0, 1, 2, 3, 9};
    for (int i = 0; i < Max - 1; ++i) {
        // Even indices give trams and odd ones walk through Others: directions 1, 3, 5, 7 and 9
        // get kinds 0, 1, 2, 3 and 9, and 11 starts again at 0. With the call panel this makes 255
        // directions.
        p.AddDirection(i % 2 ? Others[(i / 2) % 5] : 4);
    }
    p.AddDirection(CallHeadType);
    p.SetCallPhasesEnabled(true);
    for (int row = 0; row < p.RowCount(); ++row) {
        TTrend *head = p.HeadAtRow(row);
        setTimings(head, row);
        head->SetRedMonitoring(true);
        head->SetGreenMonitoring(true);
        // The values run from 0 to 1000 and would start again at row 1001.
        head->SetLampPower(quint16(row % 1001));
    }

    std::set<std::pair<int, int>> pairs;
    // Candidates are (0, 3), (1, 10), (2, 17) and so on, wrapped at the row count. Storing them
    // smaller first counts a pair once whichever way round it comes, so exactly 255 conflicts are
    // set. Candidates repeat after RowCount steps, so the loop ends only if the project has enough
    // rows to give 255 distinct pairs; keep that in mind before reducing the directions.
    for (int i = 0; int(pairs.size()) < Max; ++i) {
        const int a = i % p.RowCount();
        const int b = (i * 7 + 3) % p.RowCount();
        if (a != b && pairs.insert(std::minmax(a, b)).second) {
            SetConflict(p.HeadAtRow(a), p.HeadAtRow(b), true);
        }
    }

    constexpr int WorkPhases = 8;
    for (int i = 1; i < WorkPhases; ++i) {
        p.AddWorkPhase();
    }
    // Call phases fill whatever room the eight working phases leave, so a change to WorkPhases
    // shifts the split but not the total.
    while (p.PhaseCount() < Project::MaxPhaseCount) {
        p.AddCallPhase();
    }
    for (int i = 0; i < p.PhaseCount(); ++i) {
        TPhase *phase = p.PhaseByIndex(i);
        phase->SetMinTime(quint8(1 + i));
        int open = 0;
        // Even phases take even rows and odd phases odd rows, so neighbouring phases open
        // different heads. At most 255 heads are opened here for a phase.
        for (int row = i % 2; row < p.RowCount() && open < Max; row += 2) {
            if (p.HeadAtRow(row)->IsEditable()) {
                phase->SetOpen(p.HeadAtRow(row), true);
                ++open;
            }
        }
    }

    for (int c = 0; c < Max; ++c) {
        // The number keeps the names distinct and the padding brings each to 40 characters.
        // leftJustified doesn't shorten, so the text before the padding must stay under that
        // length.
        p.NewCycle()->Name = QStringLiteral("Цикл %1 ").arg(c + 1).leftJustified(40, u'ж');
        for (int i = 0; i < p.PhaseCount(); ++i) {
            // Durations stay between 20 and 219 and so fit a byte: for phase 0, cycle 199 gets 219
            // and cycle 200 gets 20 again.
            p.PhaseByIndex(i)->SetCycleTime(c, quint8(20 + (c + i) % 200));
        }
    }

    for (int d = 0; d < Max; ++d) {
        TDayPlan *plan = d == 0 ? p.DayPlanByIndex(0) : p.NewDayPlan();
        plan->Name = QStringLiteral("Суточный план %1 ").arg(d + 1).leftJustified(40, u'с');
        for (int i = 0; i < Max; ++i) {
            if (i > 0) {
                plan->AddEntryAfter(i - 1);
            }
            // Steps of 5 minutes put the last of 255 entries at minute 1270, or 21:10, so the
            // whole list fits into one day in rising order. Steps of 6 would run past midnight.
            plan->SetEntryTime(i, PlanTime::fromMinutes(5 * i));
            // Codes 0 to 253 are cycle indices, and the last two stand for the built-in cycles.
            // Adding d moves the sequence by one from plan to plan: entry 254 has the code 254 in
            // plan 0, 255 in plan 1 and 0 in plan 2.
            const int code = (d + i) % 256;
            plan->SetEntryCycle(i,
                                code == 254   ? p.CycleOS()
                                : code == 255 ? p.CycleZhM()
                                              : p.CycleByIndex(code % 254));
        }
    }

    for (int w = 0; w < Max; ++w) {
        TWeekPlan *plan = w == 0 ? p.WeekPlanByIndex(0) : p.NewWeekPlan();
        plan->Name = QStringLiteral("Недельный план %1 ").arg(w + 1).leftJustified(40, u'н');
        for (int day = 0; day < TWeekPlan::MaxEntries; ++day) {
            if (day > 0) {
                plan->AddEntryAfter(day - 1);
            }
            // Each plan starts one day plan later than the one before and wraps at the end: week
            // plan 254 begins with day plans 254, 0 and 1. All day plans are used this way.
            plan->SetEntryDayPlan(day, p.DayPlanByIndex((w + day) % Max));
        }
    }

    TYearPlan *year = p.YearPlan();
    for (int i = 0; i < Max; ++i) {
        if (i > 0) {
            year->AddEntryAfter(i - 1);
        }
        // Entry i refers to week plan i, so each week plan is used exactly once. The dates are
        // left as AddEntryAfter gives them.
        year->SetEntryWeekPlan(i, p.WeekPlanByIndex(i));
    }

    Scheme &scheme = p.scheme();
    for (int row = 0; row < p.RowCount(); ++row) {
        // The last of the six points lies 75 to the right of the first, so x reaches at most 179 +
        // 75 = 254.
        scheme.addObject(trajectory(row % 180, row / 3, 6, true, true), row);
        scheme.addObject(label(row % 190, row / 3), row);
    }
    scheme.setBackgroundImage(noisePlan());
    p.refreshSchemeLabels();
    p.Modified = false;
    return project;
}

namespace {

// Names a head by place, as direction and head index, so that heads of two separate projects can
// be compared. The sign of d is tested before the direction is used: a head of no known direction
// gives "-1.-1".
QString headPlace(const Project &project, const TTrend *head)
{
    const int d = project.IndexOfDirection(head->Direction());
    return QStringLiteral("%1.%2").arg(d).arg(d >= 0 ? head->Direction()->Heads().IndexOf(head)
                                                     : -1);
}

QString phaseText(const Project &project, const TPhase *phase)
{
    QStringList open;
    for (const TTrend *head : phase->OpenTrends()) {
        open << headPlace(project, head);
    }
    // The order in which heads were opened shouldn't make two phases differ, so it is sorted away.
    // It is a text sort, with "10.0" before "2.0". Cycle and step times keep their order, as their
    // position has a meaning.
    open.sort();
    QStringList cycles;
    for (int value : phase->CycleTimes()) {
        cycles << QString::number(value);
    }
    QStringList steps;
    for (int value : phase->StepTimes()) {
        steps << QString::number(value);
    }
    return QStringLiteral("min %1 open [%2] cycles [%3] steps [%4]")
        .arg(phase->MinTime())
        .arg(open.join(u' '), cycles.join(u' '), steps.join(u' '));
}

// Seventeen digits are enough to tell any two finite doubles apart, and the bit pattern also
// separates cases such as 0 and -0. The value 0.25 gives "0.25 (3fd0000000000000)".
QString doubleText(double value)
{
    return QStringLiteral("%1 (%2)")
        .arg(value, 0, 'g', 17)
        .arg(std::bit_cast<quint64>(value), 16, 16, QLatin1Char('0'));
}

// The built-in cycles are compared by address before the index lookup, because they aren't part of
// the Cycles list.
QString cycleName(const Project &project, const TCycle *cycle)
{
    if (cycle == project.CycleOS()) {
        return QStringLiteral("ОС");
    }
    if (cycle == project.CycleZhM()) {
        return QStringLiteral("ЖМ");
    }
    return QStringLiteral("cycle %1").arg(project.Cycles().IndexOf(cycle));
}

} // namespace

// Objects are written as indices rather than addresses, so a project and its copy read back from a
// file give equal text. A property left out here can change unnoticed by a test that compares
// descriptions, so new ones should be added.
QString describeProject(const Project &p)
{
    QStringList lines;
    lines << QStringLiteral("name \"%1\" system %2 quick %3 all-red %4 YB %5")
                 .arg(p.Name)
                 .arg(p.SystemID)
                 .arg(p.QuickCall)
                 .arg(p.AllRedTime)
                 .arg(p.YBTime);
    for (int c = 0; c < p.ControllerCount(); ++c) {
        const TController *controller = p.Controller(c);
        QStringList outputs;
        for (const TControllerOutput *output : controller->Outputs()) {
            // Shows the link from output to direction; the slots below show the same wiring from
            // the other side, so a mismatch between the two is visible.
            outputs << QString::number(p.IndexOfDirection(output->Direction));
        }
        lines << QStringLiteral("controller %1 model %2 options %3 outputs [%4]")
                     .arg(c)
                     .arg(controller->Model()->ID)
                     .arg(controller->Options)
                     .arg(outputs.join(u' '));
    }
    for (int d = 0; d < p.DirectionCount(); ++d) {
        const TTrendGroup *direction = p.Direction(d);
        QStringList slotTexts;
        for (int s = 0; s < SlotCount; ++s) {
            const TControllerOutput *output = direction->Slot(s);
            slotTexts << (output ? QStringLiteral("%1/%2")
                                       .arg(p.IndexOfController(output->Controller))
                                       .arg(output->Controller->IndexOfOutput(output))
                                 : QStringLiteral("-"));
        }
        lines << QStringLiteral("direction %1 kind %2 slots [%3]")
                     .arg(d)
                     .arg(direction->KindCode())
                     .arg(slotTexts.join(u' '));
        for (const TTrend *head : direction->Heads()) {
            QStringList timing;
            for (int t = 0; t < TimingCount; ++t) {
                timing << QString::number(head->GetTiming(t));
            }
            QStringList conflicts;
            for (const TTrend *other : head->Conflicts()) {
                conflicts << headPlace(p, other);
            }
            // Sorted for the same reason as open heads: the order in which conflicts were set
            // carries no meaning.
            conflicts.sort();
            lines << QStringLiteral("  head %1 type %2 timing [%3] red %4 green %5 power %6 "
                                    "conflicts [%7]")
                         .arg(headPlace(p, head))
                         .arg(head->HeadType())
                         .arg(timing.join(u' '))
                         .arg(head->RedMonitoring())
                         .arg(head->GreenMonitoring())
                         .arg(head->LampPower())
                         .arg(conflicts.join(u' '));
        }
    }
    // One table lets the three phase lists share a loop. The name starts each line, so a phase
    // that moves from one list to another changes the text.
    const std::pair<const char *, const TOwningObjList<TPhase> *> sequences[]
        = {{"work", &p.WorkPhases()}, {"call", &p.CallPhases()}, {"all-red", &p.AllRedPhases()}};
    for (const auto &[name, phases] : sequences) {
        for (int i = 0; i < phases->Count(); ++i) {
            lines << QStringLiteral("%1 phase %2 %3")
                         .arg(QLatin1StringView(name))
                         .arg(i)
                         .arg(phaseText(p, phases->Items(i)));
        }
    }
    for (int c = 0; c < p.CycleCount(); ++c) {
        lines << QStringLiteral("cycle %1 \"%2\" used %3")
                     .arg(c)
                     .arg(p.CycleByIndex(c)->Name)
                     .arg(p.CycleByIndex(c)->UseCount());
    }
    lines << QStringLiteral("ОС used %1, ЖМ used %2")
                 .arg(p.CycleOS()->UseCount())
                 .arg(p.CycleZhM()->UseCount());
    for (int d = 0; d < p.DayPlans().Count(); ++d) {
        const TDayPlan *plan = p.DayPlanByIndex(d);
        lines << QStringLiteral("day plan %1 \"%2\" used %3")
                     .arg(d)
                     .arg(plan->Name)
                     .arg(plan->UseCount());
        for (int i = 0; i < plan->ItemCount(); ++i) {
            lines << QStringLiteral("  %1 %2").arg(doubleText(plan->EntryTime(i)),
                                                   cycleName(p, plan->EntryCycle(i)));
        }
    }
    for (int w = 0; w < p.WeekPlans().Count(); ++w) {
        const TWeekPlan *plan = p.WeekPlanByIndex(w);
        lines << QStringLiteral("week plan %1 \"%2\" used %3")
                     .arg(w)
                     .arg(plan->Name)
                     .arg(plan->UseCount());
        for (int i = 0; i < plan->ItemCount(); ++i) {
            lines << QStringLiteral("  day %1 day plan %2")
                         .arg(plan->EntryDay(i))
                         .arg(p.DayPlans().IndexOf(plan->EntryDayPlan(i)));
        }
    }
    const TYearPlan *year = p.YearPlan();
    for (int i = 0; i < year->ItemCount(); ++i) {
        lines << QStringLiteral("year %1 week plan %2")
                     .arg(doubleText(year->EntryDate(i)))
                     .arg(p.WeekPlans().IndexOf(year->EntryWeekPlan(i)));
    }
    const Scheme &scheme = p.scheme();
    lines << QStringLiteral("scheme rows %1 background %2 bytes, hash %3")
                 .arg(scheme.rowCount())
                 .arg(scheme.backgroundGif().size())
                 .arg(qHash(scheme.backgroundGif()));
    for (int i = 0; i < scheme.objectCount(); ++i) {
        const TvxSchemeObject *object = scheme.object(i);
        QString text = QStringLiteral("object %1 class %2 row %3 at %4")
                           .arg(i)
                           .arg(object->ClassCode())
                           .arg(scheme.rowOf(object))
                           .arg(scheme.positionInRow(object));
        // Arrows and labels add their own details; an object of another class gets just the common
        // line above.
        if (const auto *arrow = dynamic_cast<const TvxArrow *>(object)) {
            text += QStringLiteral(" flags %1 heads %2 points")
                        .arg(arrow->Flags())
                        .arg(arrow->Points().HeadFlags());
            for (int k = 0; k < arrow->Points().Count(); ++k) {
                const TvxArrowPoint *point = arrow->Points().Items(k);
                text += QStringLiteral(" (%1,%2,%3)")
                            .arg(point->X())
                            .arg(point->Y())
                            .arg(point->Radius());
            }
        } else if (const auto *label = dynamic_cast<const TvxTrendLabel *>(object)) {
            text += QStringLiteral(" at (%1,%2) \"%3\"")
                        .arg(label->Box().left)
                        .arg(label->Box().top)
                        .arg(label->Text());
        }
        lines << text;
    }
    return lines.join(u'\n');
}

// Reads the model without changing it and collects every fault, one a line, instead of stopping at
// the first.
QString modelFaults(const Project &p)
{
    QStringList faults;
    for (int c = 0; c < p.ControllerCount(); ++c) {
        for (const TControllerOutput *output : p.Controller(c)->Outputs()) {
            const TTrendGroup *holder = nullptr;
            for (const TTrendGroup *direction : p.Directions()) {
                for (int s = 0; s < SlotCount; ++s) {
                    if (direction->Slot(s) == output) {
                        // An output in two slots of the same direction passes; only a second
                        // direction is a fault. The search goes on after a match, as stopping
                        // there would miss the second holder.
                        if (holder && holder != direction) {
                            faults << QStringLiteral("output %1/%2 in two directions")
                                          .arg(c)
                                          .arg(output->Controller->IndexOfOutput(output));
                        }
                        holder = direction;
                    }
                }
            }
            // For a free output both sides are null and agree. A difference means that the
            // output's link and the direction's slots were not updated together.
            if (output->Direction != holder) {
                faults << QStringLiteral("output %1/%2 names direction %3, held by %4")
                              .arg(c)
                              .arg(output->Controller->IndexOfOutput(output))
                              .arg(p.IndexOfDirection(output->Direction))
                              .arg(p.IndexOfDirection(holder));
            }
        }
    }
    if (p.WorkPhases().isEmpty() || p.PhaseCount() > Project::MaxPhaseCount) {
        faults << QStringLiteral("%1 phases").arg(p.PhaseCount());
    }
    // The all-red phases are not held to these two rules.
    for (const auto *phases : {&p.WorkPhases(), &p.CallPhases()}) {
        for (const TPhase *phase : *phases) {
            if (phase->CycleTimeCount() != p.CycleCount()) {
                faults << QStringLiteral("a phase with %1 durations").arg(phase->CycleTimeCount());
            }
            for (const TTrend *head : phase->OpenTrends()) {
                if (p.IndexOfDirection(head->Direction()) < 0) {
                    faults << QStringLiteral("an open head of no direction");
                }
            }
        }
    }
    if (p.scheme().rowCount() != p.RowCount()) {
        faults << QStringLiteral("scheme rows %1, rows %2")
                      .arg(p.scheme().rowCount())
                      .arg(p.RowCount());
    }
    // Counts how often plans refer to each object, for comparison with the counts the objects keep
    // themselves. The keys are base class addresses, so cycles, day plans and week plans share one
    // table.
    QHash<const TLinkedObject *, int> uses;
    for (const TDayPlan *plan : p.DayPlans()) {
        for (int i = 0; i < plan->ItemCount(); ++i) {
            const int minute = PlanTime::minutes(plan->EntryTime(i));
            // Compares whole minutes, not doubles, so rounding can't hide or invent a fault. The
            // range is 0 to 1439, and two entries at the same minute count as out of order.
            if (minute < 0 || minute > PlanTime::MinutesPerDay - 1
                || (i > 0 && minute <= PlanTime::minutes(plan->EntryTime(i - 1)))) {
                faults << QStringLiteral("day plan \"%1\" entry %2 out of order")
                              .arg(plan->Name)
                              .arg(i);
            }
            ++uses[plan->EntryCycle(i)];
        }
    }
    for (const TWeekPlan *plan : p.WeekPlans()) {
        if (plan->ItemCount() < 1 || plan->ItemCount() > TWeekPlan::MaxEntries) {
            faults << QStringLiteral("week plan with %1 entries").arg(plan->ItemCount());
        }
        for (int i = 0; i < plan->ItemCount(); ++i) {
            if (plan->EntryDay(i) > 6 || (i > 0 && plan->EntryDay(i) <= plan->EntryDay(i - 1))) {
                faults << QStringLiteral("week plan \"%1\" entry %2 out of order")
                              .arg(plan->Name)
                              .arg(i);
            }
            ++uses[plan->EntryDayPlan(i)];
        }
    }
    const TYearPlan *year = p.YearPlan();
    for (int i = 0; i < year->ItemCount(); ++i) {
        const int day = PlanTime::days(year->EntryDate(i));
        // Both end dates are allowed, and two entries on one day are a fault, as with the minutes
        // above.
        if (day < PlanTime::days(TYearPlan::FirstDate())
            || day > PlanTime::days(TYearPlan::LastDate())
            || (i > 0 && day <= PlanTime::days(year->EntryDate(i - 1)))) {
            faults << QStringLiteral("year plan entry %1 out of order").arg(i);
        }
        ++uses[year->EntryWeekPlan(i)];
    }
    const auto checkUses = [&](const TLinkedObject *object) {
        // Has to run after all three plan loops, when the counts are complete. An object that no
        // entry refers to is absent from the table and reads as 0, so a leftover count on an
        // unused one is reported.
        if (object->UseCount() != uses.value(object)) {
            faults << QStringLiteral("\"%1\" used %2 times, counts %3")
                          .arg(object->Name)
                          .arg(uses.value(object))
                          .arg(object->UseCount());
        }
    };
    // The built-in cycles need calls of their own, since the loop over Cycles doesn't reach them.
    checkUses(p.CycleOS());
    checkUses(p.CycleZhM());
    for (const TCycle *cycle : p.Cycles()) {
        checkUses(cycle);
    }
    for (const TDayPlan *plan : p.DayPlans()) {
        checkUses(plan);
    }
    for (const TWeekPlan *plan : p.WeekPlans()) {
        checkUses(plan);
    }
    return faults.join(u'\n');
}

} // namespace Rlg
