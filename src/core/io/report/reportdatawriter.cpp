/*
 * Turns a project into the files a passport page set reads: the phase pictures, the scheme picture
 * and a script of JavaScript statements. Each public Write method builds a full path, writes the
 * file and then passes the path to listed(), so a file reaches the help project after it has been
 * written. WriteGeneralJs runs the section writers in a set order, and the sections refer to each
 * other by list index. Those indexes come from the project and the catalogue, so neither may
 * change between sections.
 */
#include "core/io/report/reportdatawriter.h"

#include "core/io/report/reporttexts.h"
#include "core/io/report/ts_textstream.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/rlgerror.h"
#include "core/scheme/schemepictures.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <set>

namespace Rlg {

namespace {

// Gives the bytes that %s in WriteLnFmt takes. The result is a temporary, so callers use
// constData() inside the same statement; a pointer kept beyond it would dangle.
QByteArray literal(const QString &text)
{
    return ReportText::JsLiteral(text);
}

// Writes one file through render (which returns false when the device did
// not take everything), replacing any file of that name.
void writeFile(const QString &path, const std::function<bool(QIODevice &)> &render)
{
    // The file closes when this object goes out of scope, on the normal path and when an exception
    // leaves the function.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The two-argument arg() fills both places in one pass, so a path that itself contains %2
        // is not taken for the place of the error text.
        throw RlgError(
            QStringLiteral("Не удалось создать файл %1: %2").arg(path, file.errorString()));
    }
    // QFile buffers writes, so a full disk may show up no earlier than flush(). Without that call
    // a render that returned true could still leave a short file behind and no exception.
    if (!render(file) || !file.flush()) {
        throw RlgError(
            QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
    }
}

// Called after the file is complete, so an exception during writing keeps its path out of the help
// project. The one-item list lets callers append or return it directly.
QStringList listed(const QString &path, TS_TextStream *helpProject)
{
    if (helpProject) {
        // encodeName gives the 8-bit form of the path that native file functions use, which is not
        // the script's JavaScript escaping.
        helpProject->WriteLn(QFile::encodeName(path));
    }
    return {path};
}

} // namespace

ReportDataWriter::ReportDataWriter(const Project &project,
                                   const Catalogue &catalogue,
                                   QDateTime creationTime)
    : m_project(project)
    , m_catalogue(catalogue)
    , m_creationTime(std::move(creationTime))
{}

QString ReportDataWriter::phasePictureName(int phaseIndex)
{
    return QStringLiteral("Phase_%1.gif").arg(phaseIndex);
}

QStringList ReportDataWriter::WritePhasePictures(const QString &folder,
                                                 TS_TextStream *helpProject) const
{
    // One SchemePictures object serves the whole loop instead of being built again for each phase.
    SchemePictures pictures(m_project);
    QStringList paths;
    // The number in the file name is the same n that writePhases uses for PhaseList[n], so a page
    // can find the picture from the phase's index. If phase 3 fails, the files of phases 0 to 2
    // are already written and listed.
    for (int n = 0; n < m_project.PhaseCount(); ++n) {
        const QString path = QDir(folder).filePath(phasePictureName(n));
        // The lambda captures n and pictures by reference, which works because writeFile calls it
        // before it returns.
        writeFile(path, [&](QIODevice &out) { return pictures.RenderPhasePicture(n, out); });
        paths += listed(path, helpProject);
    }
    return paths;
}

QStringList ReportDataWriter::WriteSchemePicture(const QString &folder,
                                                 TS_TextStream *helpProject) const
{
    SchemePictures pictures(m_project);
    const QString path = QDir(folder).filePath(QString::fromUtf16(SchemePictureName));
    writeFile(path, [&](QIODevice &out) { return pictures.RenderSchemePicture(out); });
    return listed(path, helpProject);
}

QStringList ReportDataWriter::WriteDataScript(const QString &folder,
                                              TS_TextStream *helpProject) const
{
    const QString path = QDir(folder).filePath(QString::fromUtf16(DataScriptName));
    TS_TextStream script(path, TS_TextStream::Mode::Create);
    WriteGeneralJs(script);
    // Closing comes before listing, so the path is handed on once the script has been finished.
    script.Close();
    return listed(path, helpProject);
}

QStringList ReportDataWriter::WriteAll(const QString &folder, TS_TextStream *helpProject) const
{
    // One after the other: the help project lists them in this order.
    QStringList paths = WritePhasePictures(folder, helpProject);
    paths += WriteSchemePicture(folder, helpProject);
    paths += WriteDataScript(folder, helpProject);
    return paths;
}

void ReportDataWriter::WriteGeneralJs(TS_TextStream &out) const
{
    writeGeneral(out);
    writeModels(out);
    writeControllers(out);
    writeDirections(out);
    writePhases(out);
    writeSteps(out);
    writeCycles(out);
    writeDayPlans(out);
    writeWeekPlans(out);
    writeYearPlan(out);
    // The call branch's first steps look like the last working phase's
    // transition; the template numbers the steps as the program does only
    // when it knows where the working cycle ends.
    if (m_project.CallStepCount(true) > 0) {
        // With 12 working steps and some call steps this writes "WorkStepCount = 12;". Without
        // call steps the statement is absent, so a reader has to cope with the name being
        // undefined.
        out.WriteLnFmt("WorkStepCount = %d;", m_project.WorkStepCount(true));
    }
    // Sections added later follow here, so the template's readers of the
    // sections above never change.
    writeCheck(out);
}

void ReportDataWriter::writeGeneral(TS_TextStream &out) const
{
    out.WriteLnFmt("Description = '%s';", literal(m_project.Name).constData());
    out.WriteLnFmt("CreationDate = '%s';",
                   literal(ReportText::CreationDateText(m_creationTime)).constData());
    out.WriteLnFmt("SystemID = %d;", int(m_project.SystemID));
}

void ReportDataWriter::writeModels(TS_TextStream &out) const
{
    // A set gives each model once and in ascending order: controllers with the model indexes 4, 1
    // and 4 produce ModelList[1] and then ModelList[4]. The numbers are catalogue indexes, so the
    // list may have gaps.
    std::set<int> used;
    for (const TController *controller : m_project.Controllers()) {
        // writeControllers finds the model number with the same IndexOf call, and that is what
        // ties a controller to its ModelList entry.
        used.insert(m_catalogue.Models.IndexOf(controller->Model()));
    }
    for (const int index : used) {
        const TModel *model = m_catalogue.Models.Items(index);
        if (!model) {
            continue;
        }
        out.WriteLnFmt("ModelList[%d] = new Model('%s');",
                       index,
                       literal(model->Caption).constData());
        // Inside the with block a bare Outputs means the member of the object made by the
        // statement before, so that statement has to come first. The other sections with nested
        // entries use the same pattern.
        out.WriteLnFmt("with (ModelList[%d]) {", index);
        for (int i = 0; i < model->OutputCount(); ++i) {
            out.WriteLnFmt("\tOutputs[%d] = new ModelOutput(%d);",
                           i,
                           ReportText::OutputColourCode(*model->Output(i)));
        }
        out.WriteLn("}");
    }
}

void ReportDataWriter::writeControllers(TS_TextStream &out) const
{
    for (int c = 0; c < m_project.ControllerCount(); ++c) {
        const TController *controller = m_project.Controller(c);
        out.WriteLnFmt("ControllerList[%d] = new Controller(%d,%d,%d);",
                       c,
                       m_catalogue.Models.IndexOf(controller->Model()),
                       controller->IsLed() ? 1 : 0,
                       int(m_project.SystemID));
        out.WriteLnFmt("with (ControllerList[%d]){", c);
        for (int i = 0; i < controller->OutputCount(); ++i) {
            const TControllerOutput *output = controller->Output(i);
            // A free output gets no statement, and this test also stands before Direction is used.
            // The others keep their own index: if output 1 of three is free, Outputs[0] and
            // Outputs[2] are written.
            if (output->isFree()) {
                continue;
            }
            // The link goes from the output to a direction and a slot in it. writeDirections
            // writes the opposite link, from a head's slot to a controller and its output, so a
            // change to either numbering must be made in both.
            out.WriteLnFmt("\tOutputs[%d] = new ControllerOutput(%d, %d);",
                           i,
                           m_project.IndexOfDirection(output->Direction),
                           output->Direction->SlotOf(output));
        }
        out.WriteLn("}");
    }
}

void ReportDataWriter::writeDirections(TS_TextStream &out) const
{
    for (int d = 0; d < m_project.DirectionCount(); ++d) {
        const TTrendGroup *direction = m_project.Direction(d);
        out.WriteLnFmt("TrendGroupList[%d] = new TrendGroup(%d);",
                       d,
                       ReportText::DirectionKindCode(*direction));
        out.WriteLnFmt("with (TrendGroupList[%d]){", d);
        for (int h = 0; h < direction->ShownHeadCount(); ++h) {
            const TTrend *head = direction->ShownHead(h);
            out.WriteLnFmt("\tTrends[%d] = new Trend(%d, %d, %d);",
                           h,
                           head->HeadType(),
                           head->RedMonitoring() ? 1 : 0,
                           head->GreenMonitoring() ? 1 : 0);
            out.WriteLnFmt("\twith (Trends[%d]){", h);
            for (int slot = 0; slot < SlotCount; ++slot) {
                // GetOutput is asked only for slots the head uses. A used slot with no output
                // connected also yields null and is left out, so slot numbers may have gaps.
                const TControllerOutput *output = head->usesSlot(slot) ? head->GetOutput(slot)
                                                                       : nullptr;
                if (!output) {
                    continue;
                }
                out.WriteLnFmt("\t\tOutputs[%d] = new TrendOutput(%d, %d);",
                               slot,
                               m_project.IndexOfController(output->Controller),
                               output->Controller->IndexOfOutput(output));
            }
            // Timings that are not listed have no statement at all, so a reader cannot assume that
            // Times[k] exists for a given k.
            for (const int k : ReportText::ListedTimings(*head)) {
                out.WriteLnFmt("\t\tTimes[%d] = %d;", k, int(head->GetTiming(k)));
            }
            out.WriteLn("\t}");
        }
        out.WriteLn("}");
    }
}

void ReportDataWriter::writePhases(TS_TextStream &out) const
{
    for (int n = 0; n < m_project.PhaseCount(); ++n) {
        const TPhase *phase = m_project.PhaseByIndex(n);
        out.WriteLnFmt("PhaseList[%d] = new Phase();", n);
        out.WriteLnFmt("with (PhaseList[%d]){", n);
        for (int c = 0; c < phase->CycleTimeCount(); ++c) {
            // Cycles counts from 0 here, while CycleList counts from 1: the time in Cycles[0]
            // belongs to the cycle named in CycleList[1].
            out.WriteLnFmt("\tCycles[%d] = %d;", c, int(phase->CycleTime(c)));
        }
        out.WriteLn("}");
    }
}

void ReportDataWriter::writeSteps(TS_TextStream &out) const
{
    constexpr bool Expanded = true;
    // Every step query below passes the same Expanded flag. Mixing it with the other numbering
    // would make s mean different steps in different calls.
    const int steps = m_project.TotalStepCount(Expanded);
    for (int s = 0; s < steps; ++s) {
        const TPhase *phase = m_project.StepPhase(s, Expanded);
        // A step may have no phase. It is then written with 0 and -1 as its first two values, and
        // the null test keeps IndexOf and LocateStep from being asked about it.
        const bool callPhase = phase && m_project.CallPhases().IndexOf(phase) >= 0;
        out.WriteLnFmt("StepList[%d] = new Step(%d, %d, %d);",
                       s,
                       callPhase ? 1 : 0,
                       phase ? m_project.LocateStep(s, Expanded, -1).PhaseIndex : -1,
                       int(m_project.StepDuration(s, Expanded)));
        out.WriteLnFmt("with (StepList[%d]){", s);
        for (int row = 0; row < m_project.RowCount(); ++row) {
            // Each step carries a state for every row, unchanged ones included, so the script
            // grows with steps times rows: 20 steps of 12 rows give 240 of these lines.
            out.WriteLnFmt("\tTProms[%d] = %d;", row, m_project.StepTrendState(s, row, Expanded));
        }
        out.WriteLn("}");
    }
}

void ReportDataWriter::writeCycles(TS_TextStream &out) const
{
    for (int c = 0; c < m_project.CycleCount(); ++c) {
        // The shift by one matches CycleCode, which the day plans use: the cycle at index 2 is
        // CycleList[3] and has code 3. This leaves 0 and the negative codes free for the special
        // cases.
        out.WriteLnFmt("CycleList[%d] = '%s';",
                       c + 1,
                       literal(ReportText::CycleName(m_project, c)).constData());
    }
}

void ReportDataWriter::writeDayPlans(TS_TextStream &out) const
{
    for (int p = 0; p < m_project.DayPlans().Count(); ++p) {
        const TDayPlan *plan = m_project.DayPlanByIndex(p);
        out.WriteLnFmt("DayPlanList[%d] = new DayPlan('%s');",
                       p,
                       literal(ReportText::DayPlanName(m_project, p)).constData());
        out.WriteLnFmt("with (DayPlanList[%d]){", p);
        // Entries go out in the order the plan holds them; nothing is sorted here. The last value
        // is a code from CycleCode and may be negative, so it is not always a CycleList index.
        for (int i = 0; i < plan->ItemCount(); ++i) {
            out.WriteLnFmt("\tItems[%d] = new DayPlanItem('%s', %d);",
                           i,
                           literal(ReportText::TimeText(plan->EntryTime(i))).constData(),
                           ReportText::CycleCode(m_project, plan->EntryCycle(i)));
        }
        out.WriteLn("}");
    }
}

void ReportDataWriter::writeWeekPlans(TS_TextStream &out) const
{
    for (int p = 0; p < m_project.WeekPlans().Count(); ++p) {
        const TWeekPlan *plan = m_project.WeekPlanByIndex(p);
        out.WriteLnFmt("WeekPlanList[%d] = new WeekPlan('%s');",
                       p,
                       literal(ReportText::WeekPlanName(m_project, p)).constData());
        out.WriteLnFmt("with (WeekPlanList[%d]){", p);
        for (int i = 0; i < plan->ItemCount(); ++i) {
            // The second value is a position in DayPlanList, which writeDayPlans fills by the same
            // index. Reordering day plans between the two sections would point week entries at the
            // wrong plan.
            out.WriteLnFmt("\tItems[%d] = new WeekPlanItem(%d, %d);",
                           i,
                           plan->EntryDay(i),
                           m_project.DayPlans().IndexOf(plan->EntryDayPlan(i)));
        }
        out.WriteLn("}");
    }
}

void ReportDataWriter::writeYearPlan(TS_TextStream &out) const
{
    // The plan is used without a null test, so the project must have a year plan, though it may be
    // empty; then nothing is written.
    const TYearPlan *plan = m_project.YearPlan();
    for (int i = 0; i < plan->ItemCount(); ++i) {
        // The leading tab is only indentation: no with block is open here, so YearPlan is a global
        // list like WeekPlanList. The date text holds a day and a month but no year.
        out.WriteLnFmt("\tYearPlan[%d] = new YearPlanItem('%s', %d);",
                       i,
                       literal(ReportText::DateText(plan->EntryDate(i))).constData(),
                       m_project.WeekPlans().IndexOf(plan->EntryWeekPlan(i)));
    }
}

void ReportDataWriter::writeCheck(TS_TextStream &out) const
{
    // Images are keyed by their controller's index and not by their place in the list. Images for
    // controllers 0 and 2 alone give ImageList[0] and ImageList[2].
    for (const ControllerImageFigures &image : m_check.images()) {
        out.WriteLnFmt("ImageList[%d] = new ControllerImage(%d, '%s');",
                       image.controllerIndex,
                       image.size,
                       literal(PassportCheck::checksumsText(image)).constData());
    }
    const QList<PassportCheck::Row> &rows = m_check.rows();
    // Check rows are numbered by position, so their order in m_check is the order a page sees. The
    // level goes out as its enumerator's number, so renumbering the levels changes the script's
    // meaning.
    for (int i = 0; i < rows.size(); ++i) {
        out.WriteLnFmt("CheckList[%d] = new CheckResult(%d, '%s');",
                       i,
                       int(rows[i].level),
                       literal(rows[i].text).constData());
    }
}

} // namespace Rlg
