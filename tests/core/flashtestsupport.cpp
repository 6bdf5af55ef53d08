/*
 * Supplies flash image tests with both sides of a comparison: a project built in code for a named
 * case, and the bytes written by hand for that case in a hex text file. The project builders share
 * addHead, and one case extends another's project. The remaining functions work on image bytes:
 * one decodes them and reports whether they check out, and two recompute checksums after a test
 * has altered bytes, working from the inner record outwards to the whole image.
 */
#include "flashtestsupport.h"

#include "core/io/flash/flashimagedecoder.h"
#include "core/io/flash/flashimagelayout.h"
#include "core/io/flash/flashimagelisting.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tdayplan.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>

namespace Rlg {

namespace {

using Timings = std::vector<std::pair<int, int>>;

// Adds a direction and returns the head at the row AddDirection reports. Timings are pairs of
// index and value; indexes not listed keep whatever the new head came with.
TTrend *addHead(Project &project, int headType, const Timings &timings = {})
{
    TTrend *head = project.HeadAtRow(project.AddDirection(headType));
    for (const auto &[index, value] : timings) {
        head->SetTiming(index, quint8(value));
    }
    return head;
}

// Green flashing from 6 s, yellow from 3 s before the end when closing; red
// with yellow for the last 2 s when opening.
const Timings VehicleTimings = {{3, 3}, {2, 6}, {7, 2}};

CatalogueProject onePhase()
{
    // The catalogue is the struct's first member, so it is destroyed after the project whose
    // controller uses one of its models.
    CatalogueProject p{smallCatalogue(), std::make_unique<Project>()};
    Project &project = *p.project;
    project.AddController(p.catalogue->Models.Items(0));
    TTrend *vehicle = addHead(project, 0, VehicleTimings);
    project.WorkPhases().Items(0)->SetOpen(vehicle, true);
    return p;
}

CatalogueProject twoPhases()
{
    CatalogueProject p{smallCatalogue(), std::make_unique<Project>()};
    Project &project = *p.project;
    project.AddController(p.catalogue->Models.Items(0));
    TTrend *vehicle = addHead(project, 0, VehicleTimings);
    TTrend *walker = addHead(project, 2, {{2, 4}, {4, 1}, {8, 3}});
    project.AddWorkPhase();
    TPhase *first = project.WorkPhases().Items(0);
    TPhase *second = project.WorkPhases().Items(1);
    first->SetOpen(vehicle, true);
    second->SetOpen(walker, true);
    first->SetMinTime(5);
    second->SetMinTime(7);
    // Both cycles are created before the phases get times for cycle indexes 0 and 1. The phase
    // times add up to 10 + 8 = 18 in cycle 0 and 5 + 20 = 25 in cycle 1, and none is below its
    // phase's minimum of 5 or 7.
    project.NewCycle();
    project.NewCycle();
    first->SetCycleTime(0, 10);
    first->SetCycleTime(1, 5);
    second->SetCycleTime(0, 8);
    second->SetCycleTime(1, 20);
    return p;
}

// Serves two golden cases that differ only in QuickCall, so a difference between their projects
// can come from nothing else.
CatalogueProject callBranch(bool quick)
{
    CatalogueProject p{smallCatalogue(), std::make_unique<Project>()};
    Project &project = *p.project;
    project.AddController(p.catalogue->Models.Items(0));
    TTrend *vehicle = addHead(project, 0, VehicleTimings);
    project.WorkPhases().Items(0)->SetOpen(vehicle, true);
    addHead(project, CallHeadType, {{4, 2}});
    project.SetCallPhasesEnabled(true);
    // Call phases are enabled before this one is reached by index. The vehicle head is closed in
    // call phase 1 explicitly; its state in the others is left as enabling made it.
    project.CallPhases().Items(1)->SetOpen(vehicle, false);
    project.QuickCall = quick;
    return p;
}

CatalogueProject tram()
{
    CatalogueProject p{smallCatalogue(), std::make_unique<Project>()};
    Project &project = *p.project;
    project.AddController(p.catalogue->Models.Items(0));
    TTrend *vehicle = addHead(project, 0, VehicleTimings);
    TTrend *left = addHead(project, 4, {{4, 3}, {8, 2}});
    project.AddWorkPhase();
    project.WorkPhases().Items(0)->SetOpen(vehicle, true);
    project.WorkPhases().Items(1)->SetOpen(left, true);
    return p;
}

CatalogueProject plans()
{
    // Starts from the one-phase project, so a change to onePhase changes this case and its
    // expected image as well.
    CatalogueProject p = onePhase();
    Project &project = *p.project;
    project.SystemID = 7;
    project.Controller(0)->SetLed(true);
    project.YBTime = 2;
    project.AllRedTime = 4;
    TCycle *first = project.NewCycle();
    TCycle *second = project.NewCycle();
    TPhase *phase = project.WorkPhases().Items(0);
    phase->SetCycleTime(0, 30);
    phase->SetCycleTime(1, 45);

    // Six one-hour steps from midnight do not add up to exactly 0.25.
    double sixHours = 0;
    for (int i = 0; i < 6; ++i) {
        sixHours += PlanTime::Hour;
    }
    TDayPlan *day0 = project.DayPlanByIndex(0);
    day0->SetEntryCycle(0, first);
    // The plan already has entry 0, so three additions give entries 0 to 3, the indexes used
    // below. The year plan further down grows the same way.
    for (int i = 0; i < 3; ++i) {
        day0->AddEntryAfter(i);
    }
    day0->SetEntryTime(1, sixHours);
    day0->SetEntryCycle(1, project.CycleZhM());
    day0->SetEntryTime(2, PlanTime::fromMinutes(7 * 60 + 30));
    day0->SetEntryCycle(2, second);
    // 23:59 is minute 1439, the last one of the day.
    day0->SetEntryTime(3, PlanTime::fromMinutes(23 * 60 + 59));
    day0->SetEntryCycle(3, project.CycleOS());

    TDayPlan *day1 = project.NewDayPlan();
    day1->SetEntryCycle(0, project.CycleZhM());
    day1->AddEntryAfter(0);
    day1->SetEntryTime(1, PlanTime::fromMinutes(12 * 60 + 5));
    day1->SetEntryCycle(1, first);

    TWeekPlan *week0 = project.WeekPlanByIndex(0);
    week0->AddEntryAfter(0);
    week0->SetEntryDay(1, 5);
    week0->SetEntryDayPlan(1, day1);
    TWeekPlan *week1 = project.NewWeekPlan();
    // day1 is used by both week plans: from Saturday in week0 and from the first entry in week1.
    week1->SetEntryDayPlan(0, day1);

    TYearPlan *year = project.YearPlan();
    for (int i = 0; i < 3; ++i) {
        year->AddEntryAfter(i);
    }
    year->SetEntryDate(1, PlanTime::fromDate(QDate(2000, 2, 29)));
    year->SetEntryWeekPlan(1, week1);
    // Falls short of 1 June by a tiny fraction of a day, so code that cut the value down to whole
    // days instead of rounding would get 31 May.
    year->SetEntryDate(2, PlanTime::fromDate(QDate(2000, 6, 1)) - 1e-10);
    year->SetEntryWeekPlan(2, week0);
    // The last entry's period is a single day, the final one of the year.
    year->SetEntryDate(3, PlanTime::fromDate(QDate(2000, 12, 31)));
    year->SetEntryWeekPlan(3, week1);
    return p;
}

// Two vehicle directions whose green outputs share channel 2: the first's
// yellow has channel 1, the second's yellow no channel at all.
CatalogueProject issue24()
{
    CatalogueProject p{catalogueFromText(QStringLiteral("[Model#0]\n"
                                                        "Caption=Общий зеленый канал\n"
                                                        "ID=1\n"
                                                        "RedOrder=1, 3, 10\n"
                                                        "YellowOrder=2, 6, 0\n"
                                                        "GreenOrder=4, C, 8\n")),
                       std::make_unique<Project>()};
    Project &project = *p.project;
    TController *controller = project.AddController(p.catalogue->Models.Items(0));
    TTrend *first = addHead(project, 0);
    TTrend *second = addHead(project, 0);
    // Outputs: 1к 2к 3к, 1ж 2ж 3ж, 1з 2з 3з.
    second->SetOutput(1, controller->Output(5));
    // Output 4 is 2ж. The second direction has by now been given output 5, 3ж, whose place in
    // YellowOrder holds 0; that is the yellow without a channel.
    first->SetOutput(1, controller->Output(4));
    project.WorkPhases().Items(0)->SetOpen(first, true);
    return p;
}

} // namespace

CatalogueProject goldenFlashProject(const QString &name)
{
    if (name == QLatin1StringView("one_phase")) {
        return onePhase();
    }
    if (name == QLatin1StringView("two_phases")) {
        return twoPhases();
    }
    if (name == QLatin1StringView("call_branch")) {
        return callBranch(false);
    }
    if (name == QLatin1StringView("call_quick")) {
        return callBranch(true);
    }
    if (name == QLatin1StringView("tram")) {
        return tram();
    }
    if (name == QLatin1StringView("plans")) {
        return plans();
    }
    if (name == QLatin1StringView("issue24")) {
        return issue24();
    }
    // ADD_FAILURE records the failure without returning, which a function with a return value
    // needs. The result then holds two null pointers, so a caller must not dereference it. A name
    // added to GoldenFlashCases needs a branch above.
    ADD_FAILURE() << "no golden case " << name.toStdString();
    return {};
}

QString goldenFlashPath(const QString &name, const QString &file)
{
    // The two-argument arg() replaces both places in one pass, so "tram" and "image.hex" give
    // flash_tram/image.hex under the data directory.
    return QStringLiteral(TEST_DATA_DIR "/flash_%1/%2").arg(name, file);
}

QByteArray goldenFlashImage(const QString &name)
{
    QFile file(goldenFlashPath(name, QStringLiteral("image.hex")));
    // Text mode turns CRLF into LF. A leftover carriage return would stick to the last token of a
    // line and fail the two-character check.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    static const QRegularExpression repeat(QStringLiteral(R"(^\s*repeat\s+(\d+)\s*:(.*)$)"));
    QByteArray bytes;
    int lineNumber = 0;
    for (const QString &rawLine : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        ++lineNumber;
        // The comment is cut off before the repeat pattern is tried, so text after "#" is never
        // parsed. Blank and comment-only lines yield no tokens and add nothing.
        QString line = rawLine.section(QLatin1Char('#'), 0, 0);
        int count = 1;
        if (const auto match = repeat.match(line); match.hasMatch()) {
            count = match.captured(1).toInt();
            line = match.captured(2);
        }
        QByteArray lineBytes;
        for (const QString &token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const uint value = token.toUInt(&ok, 16);
            // Both conditions are needed: "F" parses as hexadecimal but has one character, and
            // "GG" has two but does not parse. One bad token discards the whole image rather than
            // returning part of it.
            if (!ok || token.size() != 2) {
                ADD_FAILURE() << file.fileName().toStdString() << ":" << lineNumber
                              << ": not a byte: " << token.toStdString();
                return {};
            }
            lineBytes.append(char(value));
        }
        // The line's bytes are collected once and appended count times: "repeat 3: FF 00" adds six
        // bytes, and a count of 0 adds none.
        for (int i = 0; i < count; ++i) {
            bytes.append(lineBytes);
        }
    }
    return bytes;
}

testing::AssertionResult isSoundImage(const QByteArray &image)
{
    const FlashImageDecoder::Image decoded = FlashImageDecoder::decode(image);
    if (decoded.isClean()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << FlashImageListing::text(decoded).toStdString();
}

// The length byte counts the whole record, itself and the two checksum bytes included. With length
// 6 at offset 100, bytes 100 to 103 are summed and the sum goes to 104 and 105, low byte first.
// The length must be at least 2 and the record must lie within the image.
void resealRecord(QByteArray &image, int offset)
{
    const int length = quint8(image[offset]);
    quint16 sum = 0;
    for (int i = offset; i < offset + length - 2; ++i) {
        // The cast to quint8 keeps bytes from 0x80 up from being added as negative numbers where
        // char is signed. The sum wraps at 65536.
        sum = quint16(sum + quint8(image[i]));
    }
    image[offset + length - 2] = char(sum);
    image[offset + length - 1] = char(sum >> 8);
    // The record's new checksum bytes are themselves part of the image sum, so this has to come
    // last.
    resealImage(image);
}

// Leaves record checksums alone; after a change inside a record, resealRecord is the one to call.
// The image must be long enough to hold the header checksum field and the two closing bytes.
void resealImage(QByteArray &image)
{
    const auto seal = [&image](int from, int length) {
        quint16 sum = 0;
        for (int i = from; i < from + length; ++i) {
            sum = quint16(sum + quint8(image[i]));
        }
        image[from + length] = char(sum);
        image[from + length + 1] = char(sum >> 8);
    };
    // The header goes first because the image sum covers its checksum field; in the opposite order
    // the image sum would be out of date at once. The second call sums everything but the last two
    // bytes and writes the result there.
    seal(0, FlashImageLayout::HeaderChecksumField);
    seal(0, int(image.size()) - 2);
}

} // namespace Rlg
