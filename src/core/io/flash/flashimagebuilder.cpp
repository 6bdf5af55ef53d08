/*
 * Builds one controller's image in a buffer whose size is worked out beforehand. BuildFlashImage
 * first refuses projects whose phases, total size or single records cannot be represented, then
 * lets the header code and the signal, plan and channel table writers fill one shared buffer in
 * that order, and adds the two outer checksums last. The size calculation and the writers must
 * agree byte for byte, so a change to what is written needs the same change in imageSize.
 */
#include "core/io/flash/flashimagebuilder.h"

#include "core/io/flash/flashchanneltable.h"
#include "core/io/flash/flashimagebuffer.h"
#include "core/io/flash/flashimagelayout.h"
#include "core/io/flash/flashlamps.h"
#include "core/io/flash/flashplanwriter.h"
#include "core/io/flash/flashsignalwriter.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/model/tmodel.h"
#include "core/model/tphase.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "core/rlgerror.h"

namespace Rlg {

using namespace FlashImageLayout;

namespace {

// Two items of the list are not counted: with 5 items there are 3 call phases. Without call
// support the answer is 0, whatever the list holds.
int callPhaseCount(const Project &project)
{
    return project.CallPhasesEnabled() ? project.CallPhases().Count() - 2 : 0;
}

// Step records of the image: both all-red transitions, every working
// phase's and, with call support, the entry copy's and every call phase's.
int stepRecordCount(const Project &project)
{
    const auto &allRed = project.AllRedPhases();
    int steps = allRed.Items(0)->StepCount(true) + allRed.Items(1)->StepCount(true);
    for (const TPhase *phase : project.WorkPhases()) {
        steps += phase->StepCount(true);
    }
    const int callPhases = callPhaseCount(project);
    // Index 0 is the entry copy, hence the inclusive end: 3 call phases add the steps of items 0
    // to 3. A count of 0 skips the entry copy too.
    for (int j = 0; callPhases > 0 && j <= callPhases; ++j) {
        steps += project.CallPhases().Items(j)->StepCount(true);
    }
    return steps;
}

int planRecordLength(const TLinkedObject &plan, int entryLength)
{
    return PlanRecordOverhead + entryLength * plan.ItemCount();
}

bool recordsFitLengthByte(const Project &project)
{
    // A phase record grows by one byte per cycle, so the cycle count alone can make it too long
    // for its length byte.
    if (SignalRecordLength + project.CycleCount() > MaxRecordLength) {
        return false;
    }
    for (const TDayPlan *plan : project.DayPlans()) {
        if (planRecordLength(*plan, DayPlanEntryLength) > MaxRecordLength) {
            return false;
        }
    }
    for (const TWeekPlan *plan : project.WeekPlans()) {
        if (planRecordLength(*plan, WeekPlanEntryLength) > MaxRecordLength) {
            return false;
        }
    }
    return planRecordLength(*project.YearPlan(), YearPlanEntryLength) <= MaxRecordLength;
}

void writeHeader(const Project &project,
                 int controllerIndex,
                 const FlashLamps &lamps,
                 FlashImageBuffer &buffer)
{
    const TController &controller = *project.Controller(controllerIndex);
    buffer.put8(HeaderLengthField, HeaderLength);
    for (int i = 0; i < 3; ++i) {
        buffer.put8(SignatureField + i, quint8(Signature[i]));
    }
    buffer.put8(ControllerIdField, controller.Model()->ControllerID);
    buffer.put16(SizeField, quint16(buffer.size()));
    buffer.put16(StartOffsetField, StartOffset);
    buffer.put8(PhaseCountField, quint8(project.PhaseCount()));
    buffer.put8(SystemIdField, project.SystemID);
    buffer.put8(ControllerIndexField, quint8(controllerIndex));
    buffer.put8(ControllerCountField, quint8(project.ControllerCount()));
    buffer.put32(GreenMonitoringField, lamps.greenMonitoring());
    buffer.put32(RedMonitoringField, lamps.redMonitoring());
    buffer.put32(CallLampsField, project.CallPhasesEnabled() ? lamps.callLamps() : 0);
    buffer.put8(OptionsField, controller.Options);
}

} // namespace

QString FlashImageBuilder::tooLargeMessage()
{
    return QStringLiteral("Размер данных слишком велик!");
}

// Sums in 64 bits, so that an oversized project gives its true size for fitsIn to refuse.
qint64 FlashImageBuilder::imageSize(const Project &project)
{
    qint64 size = FixedSize;
    size += qint64(SignalRecordLength) * stepRecordCount(project);
    size += qint64(SignalRecordLength + project.CycleCount())
            * (project.WorkPhases().Count() + callPhaseCount(project));
    for (const TDayPlan *plan : project.DayPlans()) {
        size += planRecordLength(*plan, DayPlanEntryLength);
    }
    for (const TWeekPlan *plan : project.WeekPlans()) {
        size += planRecordLength(*plan, WeekPlanEntryLength);
    }
    size += planRecordLength(*project.YearPlan(), YearPlanEntryLength);
    return size;
}

bool FlashImageBuilder::fitsIn(const Project &project, qint64 limit)
{
    return imageSize(project) <= limit && recordsFitLengthByte(project);
}

void FlashImageBuilder::checkPhaseCount(const Project &project)
{
    project.checkPhaseCount();
}

void FlashImageBuilder::checkProject(const Project &project)
{
    checkPhaseCount(project);
    // fitsIn takes an inclusive limit, so the - 1 refuses an image of exactly AddressableSize
    // bytes.
    if (!fitsIn(project, AddressableSize - 1)) {
        throw RlgError(tooLargeMessage());
    }
}

QByteArray FlashImageBuilder::BuildFlashImage(const Project &project, int controllerIndex)
{
    checkProject(project);
    if (controllerIndex < 0 || controllerIndex >= project.ControllerCount()) {
        throw RlgError(QStringLiteral("Incorrect controller index %1").arg(controllerIndex));
    }
    const TController &controller = *project.Controller(controllerIndex);
    // The size fits an int, since checkProject has already bounded it.
    FlashImageBuffer buffer(int(imageSize(project)));
    const FlashLamps lamps(project, controller);
    writeHeader(project, controllerIndex, lamps, buffer);
    FlashSignalWriter(project, lamps, buffer).write();
    FlashPlanWriter::write(project, buffer);
    FlashChannelTable::write(controller, buffer);
    // Catches imageSize and the writers drifting apart: only the image checksum may remain to be
    // written.
    Q_ASSERT(buffer.pos() == buffer.size() - ChecksumLength);
    // The channel table has put its offset into the header by now, so the header can be summed.
    // The image sum comes second because it covers the header checksum.
    buffer.putSum(HeaderChecksumField, 0, HeaderChecksumField);
    buffer.putSum(buffer.pos(), 0, buffer.pos());
    return buffer.bytes();
}

} // namespace Rlg
