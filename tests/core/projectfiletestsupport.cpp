/*
 * Supplies project file tests with reference data, sample projects and byte-level tools. Reference
 * files are read from the test data directory, either as raw bytes or as annotated hex text. The
 * project builders fill a Project through its public calls, and projectBytes and projectFromBytes
 * send it through the writer and the reader. The remaining helpers find fields in a finished file
 * and overwrite them, renewing the checksum so that a test reaches the checks behind it.
 */
#include "projectfiletestsupport.h"

#include "core/bytes/crc.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/ttram.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxtrendlabel.h"
#include "sampleprojects.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <bit>

namespace Rlg {

// TEST_DATA_DIR has to be a string literal, since it is joined to the rest of the path at compile
// time.
QString goldenPath(const QString &name)
{
    return QStringLiteral(TEST_DATA_DIR "/%1/project.RLG").arg(name);
}

// Turns a hex listing into bytes. Values are separated by spaces, and text from # to the end of a
// line is a remark. The result is empty if the file cannot be opened.
QByteArray goldenHex(const QString &name)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/%1/project.hex").arg(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QByteArray bytes;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString line : lines) {
        line.truncate(line.indexOf(u'#') < 0 ? line.size() : line.indexOf(u'#'));
        for (const QString &pair : line.split(u' ', Qt::SkipEmptyParts)) {
            // A word that is not valid hex becomes a zero byte, because toInt returns 0 on failure
            // and no flag is asked for.
            bytes.append(char(pair.toInt(nullptr, 16)));
        }
    }
    return bytes;
}

QByteArray goldenFile(const QString &name)
{
    QFile file(goldenPath(name));
    // An unreadable file gives an empty array, which a caller cannot tell from an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<Project> smallGoldenProject(const Catalogue &catalogue)
{
    auto project = std::make_unique<Project>();
    Project &p = *project;
    p.applyCatalogueDefaults(catalogue.Settings);
    p.Name = QStringLiteral("Перекресток улицы Ленина и проспекта Победы №1");
    p.SystemID = 200;
    p.QuickCall = true;
    p.AllRedTime = 4;
    // The controller comes before the directions, because a direction takes its outputs from those
    // free at the moment it is added.
    p.AddController(catalogue.FindModel(1))->SetLed(true);
    p.AddDirection(4);
    p.AddDirection(CallHeadType);
    p.SetCallPhasesEnabled(true);

    // The cast relies on the order above: direction 0 was created from head type 4, which makes a
    // tram.
    auto *tram = static_cast<TTram *>(p.Direction(0));
    TTrend *left = tram->Head(0);
    for (const auto &[index, value] : {std::pair{0, 10}, {1, 5}, {5, 20}, {6, 4}, {8, 1}, {11, 9}}) {
        left->SetTiming(index, quint8(value));
    }
    left->SetRedMonitoring(true);
    left->SetLampPower(100);
    tram->Head(1)->SetTiming(0, 7);
    TTrend *call = p.Direction(1)->Head(0);
    call->SetGreenMonitoring(true);

    SetConflict(tram->Head(2), left, true);
    // Uses the tram's head that has no row, so that a conflict with a hidden head is part of the
    // sample as well.
    SetConflict(call, tram->ForbiddingHead(), true);

    TPhase *first = p.WorkPhases().first();
    first->SetMinTime(5);
    first->SetOpen(tram->Head(1), true);
    TPhase *second = p.AddWorkPhase();
    second->SetMinTime(3);
    second->SetOpen(left, true);
    second->SetOpen(tram->Head(2), true);
    p.CallPhases().Items(1)->SetMinTime(2);

    TCycle *cycle = p.NewCycle();
    cycle->Name = QStringLiteral("Основной");
    // Phases 0, 1 and 2 get 30, 25 and 15 as their duration at index 0.
    const quint8 durations[] = {30, 25, 15};
    for (int i = 0; i < 3; ++i) {
        p.PhaseByIndex(i)->SetCycleTime(0, durations[i]);
    }

    TDayPlan *day = p.DayPlanByIndex(0);
    // Each call creates the entry after the given one, so entry 1 has to be added before its time
    // and cycle are set. The times are minutes since midnight: 7 * 60 + 30 is 450, half past
    // seven.
    day->AddEntryAfter(0);
    day->SetEntryTime(1, PlanTime::fromMinutes(7 * 60 + 30));
    day->SetEntryCycle(1, cycle);
    day->AddEntryAfter(1);
    day->SetEntryTime(2, PlanTime::fromMinutes(21 * 60));
    day->SetEntryCycle(2, p.CycleZhM());
    TWeekPlan *week = p.WeekPlanByIndex(0);
    week->AddEntryAfter(0);
    week->SetEntryDay(1, 5);
    p.YearPlan()->AddEntryAfter(0);
    p.YearPlan()->SetEntryDate(1, PlanTime::fromDate(QDate(2000, 5, 1)));

    auto arrow = std::make_unique<TvxArrow>();
    arrow->Points().Add(QPoint(10, 20), 0);
    arrow->Points().Add(QPoint(50, 20), 0);
    arrow->Points().SetEndHead(true);
    // The scheme takes over the arrow, so its points have to be set before this; the pointer is
    // empty afterwards.
    p.scheme().addObject(std::move(arrow), 1);
    auto label = std::make_unique<TvxTrendLabel>();
    label->SetBounds({60, 5, 60, 5});
    p.scheme().addObject(std::move(label), 3);
    // Runs after the label has joined the scheme, so that the label is included.
    p.refreshSchemeLabels();
    // Cleared last, so that none of the edits above leaves the sample marked as changed.
    p.Modified = false;
    return project;
}

std::vector<NamedProject> roundTripProjects(const Catalogue &catalogue)
{
    std::vector<NamedProject> projects;
    auto fresh = std::make_unique<Project>();
    fresh->applyCatalogueDefaults(catalogue.Settings);
    projects.push_back({"new project", std::move(fresh)});
    projects.push_back({"minimal", minimalProject(catalogue)});
    auto small = smallGoldenProject(catalogue);
    // Shortened to the layout's name limit, so that the name's length cannot make the project
    // differ after a round trip.
    small->Name.truncate(ProjectFileLayout::MaxNameBytes);
    projects.push_back({"small", std::move(small)});
    projects.push_back({"full", fullProject(catalogue)});
    projects.push_back({"largest", largestProject(catalogue)});
    return projects;
}

QByteArray projectBytes(const Project &project)
{
    return ProjectFileWriter(project).toBytes();
}

std::unique_ptr<Project> projectFromBytes(const QByteArray &bytes, const Catalogue &catalogue)
{
    return ProjectFileReader(catalogue, QStringLiteral("test.RLG")).read(bytes);
}

// The field is a byte offset, not a running number. Four bytes are read there without a range
// check, so the file has to reach at least to field + 4.
int headerField(const QByteArray &file, int field)
{
    return qFromLittleEndian<qint32>(file.constData() + field);
}

// Goes through the header: the section's field holds the position at which the section starts.
int sectionOffset(const QByteArray &file, ProjectFileLayout::Section section)
{
    return headerField(file, ProjectFileLayout::sectionField(section));
}

QByteArray resealed(const QByteArray &body)
{
    return SealWithCrc(body);
}

// Drops the two checksum bytes, overwrites as many bytes as are given, and seals the body again.
// The length stays the same, so other offsets remain valid. The file needs at least two bytes, and
// the patched range has to lie inside the body.
QByteArray patched(const QByteArray &file, int offset, const QByteArray &bytes)
{
    QByteArray body = file.first(file.size() - 2);
    body.replace(offset, bytes.size(), bytes);
    return resealed(body);
}

// Least significant byte first: 1 becomes 01 00 00 00 on any host.
QByteArray leInt32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray leDouble(double value)
{
    QByteArray bytes(8, '\0');
    // The cast keeps the bit pattern, where a conversion would round to a whole number. So 1.0
    // becomes six zero bytes, then F0 3F.
    qToLittleEndian(std::bit_cast<quint64>(value), bytes.data());
    return bytes;
}

} // namespace Rlg
