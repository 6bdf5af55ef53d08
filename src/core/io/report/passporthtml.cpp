/*
 * Builds the passport as a sequence of HTML fragments, each with a flag telling whether it begins
 * a new page. parts() calls the section writers in document order; each gathers markup in a local
 * string and hands it over through endPart, which empties the string for the next fragment.
 * document() joins the same fragments into one page and leaves the flags aside. The helpers for
 * cells, headings and tables take ready markup, so names entered in the project go through esc()
 * first. Nothing is cached: each call reads the project again.
 */
#include "core/io/report/passporthtml.h"

#include "core/io/report/reportdatawriter.h"
#include "core/io/report/reporttexts.h"
#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace Rlg {

namespace {

// The order of the legend. A state added here also needs its mark, name and colour in the three
// functions below.
constexpr std::array<int, 7> States = {TrendState::Green,
                                       TrendState::GreenFlashing,
                                       TrendState::Yellow,
                                       TrendState::AdvanceRed,
                                       TrendState::Red,
                                       TrendState::RedYellow,
                                       TrendState::AdvanceGreen};
// Each number serves twice: as the index given to GetTiming and as the state given to stateMark
// and stateName. The order is that of the table's columns, in the header and in the rows alike.
constexpr std::array<int, 5> ListedTimingIndexes = {2, 3, 4, 7, 8};
constexpr size_t LegendPerRow = 4;

// The letters and colours of the step table, as Passport.css and
// Passport.js have them.
QString stateMark(int state)
{
    // A state without a letter is shown by its number, so an unexpected value stays visible in the
    // table.
    switch (state) {
    case TrendState::Green:
        return QStringLiteral("З");
    case TrendState::GreenFlashing:
        return QStringLiteral("ЗМ");
    case TrendState::Yellow:
        return QStringLiteral("Ж");
    case TrendState::AdvanceRed:
        return QStringLiteral("ОК");
    case TrendState::Red:
        return QStringLiteral("К");
    case TrendState::RedYellow:
        return QStringLiteral("КЖ");
    case TrendState::AdvanceGreen:
        return QStringLiteral("ОЗ");
    default:
        return QString::number(state);
    }
}

// Green and red are named here; the other states take the name of the timing with the same number.
QString stateName(int state)
{
    switch (state) {
    case TrendState::Green:
        return QStringLiteral("Зеленый");
    case TrendState::Red:
        return QStringLiteral("Красный");
    default:
        return timingName(state).toString();
    }
}

// The colours are written into each cell as an attribute, so the fragments need no style sheet. An
// unknown state gets white, which together with its number from stateMark sets it apart.
const char *stateColour(int state)
{
    switch (state) {
    case TrendState::Green:
        return "#22b14c";
    case TrendState::GreenFlashing:
        return "#a8e4a0";
    case TrendState::Yellow:
        return "#ffe100";
    case TrendState::AdvanceRed:
        return "#ff9a9a";
    case TrendState::Red:
        return "#e53935";
    case TrendState::RedYellow:
        return "#ff8c00";
    case TrendState::AdvanceGreen:
        return "#c8f060";
    default:
        return "#ffffff";
    }
}

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// text is inserted as markup, not escaped: this lets callers pass entities and line breaks, and
// obliges them to escape plain text themselves.
QString cell(const QString &text, bool left = false)
{
    return left ? QStringLiteral("<td align=\"left\">%1</td>").arg(text)
                : QStringLiteral("<td align=\"center\">%1</td>").arg(text);
}

QString cell(int value)
{
    return cell(QString::number(value));
}

// Red is the one state with white lettering, for contrast with its dark background.
QString stateCell(int state)
{
    const QString text = state == TrendState::Red
                             ? QStringLiteral("<font color=\"#ffffff\">%1</font>")
                                   .arg(stateMark(state))
                             : esc(stateMark(state));
    return QStringLiteral("<td align=\"center\" bgcolor=\"%1\">%2</td>")
        .arg(QLatin1String(stateColour(state)), text);
}

// Like cell, takes ready markup; one caller relies on this for a line break inside a heading.
QString head(const QString &text, bool left = false)
{
    return QStringLiteral("<th bgcolor=\"#e6eef7\" align=\"%1\">%2</th>")
        .arg(left ? QStringLiteral("left") : QStringLiteral("center"), text);
}

// small: a smaller font, for a table of many columns.
QString tableStart(bool small = false)
{
    // Leaves the table open: the caller adds the rows and the closing tag, and must do so before
    // endPart, or the fragment would end inside a table.
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                          "style=\"border-collapse: collapse; border-color: #003c73;%1\">")
        .arg(small ? QStringLiteral(" font-size: 8pt;") : QString());
}

QString section(const QString &title)
{
    return QStringLiteral("<h2>%1</h2>").arg(title);
}

// Ends a part: html becomes the next part of the passport.
void endPart(std::vector<PassportPart> &parts, QString &html, bool newPage)
{
    // The text is stored before the string is cleared, so the caller can go on with the same
    // variable. Anything it gathered earlier without ending a part, such as a section heading,
    // goes into this one.
    parts.push_back({html, newPage});
    html.clear();
}

QString note(const QString &text)
{
    return QStringLiteral("<p><i>%1</i></p>").arg(text);
}

// Makes a table cell, so it has to stand inside a row. The image is referred to by name only;
// whatever renders the fragment must be able to find a picture of that name.
QString picture(const QString &name, const QString &caption)
{
    return QStringLiteral(
               "<td align=\"center\"><img src=\"%1\" width=\"200\" height=\"200\"><br>%2</td>")
        .arg(name, caption);
}

} // namespace

// The project is held by reference and read on each call of parts(), so it must outlive this
// object. The time and the check are kept as own values.
PassportHtml::PassportHtml(const Project &project, QDateTime creationTime, PassportCheck check)
    : m_project(project)
    , m_creationTime(std::move(creationTime))
    , m_check(std::move(check))
{}

// The order of these calls is the order of the document. The writers share nothing but the list,
// so each must end its last fragment itself; text left in its local string is lost.
std::vector<PassportPart> PassportHtml::parts() const
{
    std::vector<PassportPart> parts;
    writeGeneral(parts);
    writeControllers(parts);
    writeDirections(parts);
    writeSteps(parts);
    writeCycles(parts);
    writePlans(parts);
    writePictures(parts);
    writeProgramPictures(parts);
    writeCheck(parts);
    writeSignatures(parts);
    return parts;
}

// Runs the whole build once and keeps the fragments' order. The page flags have no effect here.
QString PassportHtml::document() const
{
    QString html = QStringLiteral("<html><body>");
    for (const PassportPart &part : parts()) {
        html += part.html;
    }
    return html + QStringLiteral("</body></html>");
}

void PassportHtml::writeGeneral(std::vector<PassportPart> &parts) const
{
    QString html;
    html += QStringLiteral("<h1 align=\"center\">Паспорт светофорного объекта</h1>");
    html += QStringLiteral("<p align=\"center\"><b>%1</b></p>").arg(esc(m_project.Name));
    html += section(QStringLiteral("Общие сведения")) + tableStart();
    // Adds one row to the open table. The value goes in as markup, which is why the project's name
    // and the date are escaped at the calls while the plain numbers are not.
    const auto fact = [&](const QString &name, const QString &value) {
        html += QStringLiteral("<tr>") + head(name, true) + cell(value, true)
                + QStringLiteral("</tr>");
    };
    fact(QStringLiteral("Светофорный объект"), esc(m_project.Name));
    fact(QStringLiteral("Системный номер"), QString::number(m_project.SystemID));
    fact(QStringLiteral("Контроллеров"), QString::number(m_project.ControllerCount()));
    fact(QStringLiteral("Направлений"), QString::number(m_project.DirectionCount()));
    fact(QStringLiteral("Фаз"), QString::number(m_project.PhaseCount()));
    fact(QStringLiteral("Рабочих циклов"), QString::number(m_project.CycleCount()));
    fact(QStringLiteral("Паспорт составлен"), esc(ReportText::CreationDateText(m_creationTime)));
    html += QStringLiteral("</table>");
    html += section(QStringLiteral("Схема перекрестка"));
    // The picture helper gives a bare cell, so a one-cell table is put around it.
    html += QStringLiteral("<table><tr>%1</tr></table>")
                .arg(picture(QString::fromUtf16(ReportDataWriter::SchemePictureName), QString()));
    endPart(parts, html, false);
}

void PassportHtml::writeControllers(std::vector<PassportPart> &parts) const
{
    QString html;
    html += section(QStringLiteral("Контроллеры"));
    for (int c = 0; c < m_project.ControllerCount(); ++c) {
        const TController *controller = m_project.Controller(c);
        const TModel *model = controller->Model();
        html += QStringLiteral("<h3>Контроллер %1: %2</h3>").arg(c + 1).arg(esc(model->Caption));
        html += QStringLiteral("<p>Светофоры: %1. Выходов: %2.</p>")
                    .arg(controller->IsLed() ? QStringLiteral("светодиодные")
                                             : QStringLiteral("ламповые"))
                    .arg(model->OutputCount());
        // The rows are gathered before the table is opened, so that a controller with no connected
        // output gets a sentence instead of an empty table.
        QString rows;
        for (const TControllerOutput *output : controller->Outputs()) {
            // A free output is passed over before its direction is read, because the columns below
            // use that direction without a null check.
            if (output->isFree()) {
                continue;
            }
            const TTrendGroup *direction = output->Direction;
            rows += QStringLiteral("<tr>") + cell(m_project.OutputLabel(output))
                    + cell(m_project.IndexOfDirection(direction) + 1)
                    + cell(direction->KindName(), true)
                    + cell(slotLetter(direction->SlotOf(output)).toString())
                    + QStringLiteral("</tr>");
        }
        if (rows.isEmpty()) {
            html += QStringLiteral("<p>Ни один выход не подключен.</p>");
        } else {
            html += tableStart() + QStringLiteral("<tr>") + head(QStringLiteral("Выход"))
                    + head(QStringLiteral("Направление")) + head(QStringLiteral("Вид"), true)
                    + head(QStringLiteral("Лампа")) + QStringLiteral("</tr>") + rows
                    + QStringLiteral("</table>");
        }
        // The first controller's fragment also holds the section heading and begins a page; the
        // others follow on without a forced break.
        endPart(parts, html, c == 0);
    }
    // After at least one controller the string is empty here. It still holds the heading only when
    // there are no controllers, and then the heading becomes a fragment of its own.
    if (!html.isEmpty()) {
        endPart(parts, html, true);
    }
}

void PassportHtml::writeDirections(std::vector<PassportPart> &parts) const
{
    QString html;
    // The small font makes room for ten columns: five fixed ones and one for each listed timing.
    html += section(QStringLiteral("Направления и сигналы")) + tableStart(true);
    html += QStringLiteral("<tr>") + head(QStringLiteral("Сигнал"))
            + head(QStringLiteral("Направление"), true) + head(QStringLiteral("Выходы"))
            + head(QStringLiteral("Контроль<br>красных"))
            + head(QStringLiteral("Контроль<br>зеленых"));
    // Filled in the same loop as the column headings, so that the note under the table explains
    // exactly the marks shown, in the same order.
    QStringList names;
    for (const int k : ListedTimingIndexes) {
        html += head(stateMark(k) + QStringLiteral(", с"));
        names += stateMark(k) + QStringLiteral(" — ") + stateName(k).toLower();
    }
    html += QStringLiteral("</tr>");
    for (int row = 0; row < m_project.RowCount(); ++row) {
        const TTrend *trend = m_project.HeadAtRow(row);
        QStringList outputs;
        for (int slot = 0; slot < SlotCount; ++slot) {
            // The slot's use is asked before its output is fetched. A slot the signal does not use
            // and a slot with nothing connected both leave no entry, and a signal without entries
            // gets a dash.
            if (const TControllerOutput *output = trend->usesSlot(slot) ? trend->GetOutput(slot)
                                                                        : nullptr) {
                outputs += slotLetter(slot).toString() + QStringLiteral(": ")
                           + m_project.OutputLabel(output);
            }
        }
        html += QStringLiteral("<tr>") + cell(esc(m_project.HeadName(row)))
                + QStringLiteral("<td align=\"left\" nowrap>%1</td>")
                      .arg(trend->Direction()->KindName())
                + cell(outputs.isEmpty() ? QStringLiteral("—") : outputs.join(QStringLiteral(", ")))
                + cell(trend->RedMonitoring() ? QStringLiteral("да") : QStringLiteral("нет"))
                + cell(trend->GreenMonitoring() ? QStringLiteral("да") : QStringLiteral("нет"));
        const std::vector<int> listed = ReportText::ListedTimings(*trend);
        for (const int k : ListedTimingIndexes) {
            // A timing that does not apply to this signal leaves an empty cell instead of its
            // stored value. The cell itself must stay, or the later values would move under the
            // wrong headings.
            const bool shown = std::find(listed.begin(), listed.end(), k) != listed.end();
            html += cell(shown ? QString::number(trend->GetTiming(k)) : QString());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    html += note(QStringLiteral("Промтакты (%1) даны в секундах до конца перехода; показаны только "
                                "действующие.")
                     .arg(names.join(QStringLiteral(", "))));
    endPart(parts, html, true);
}

void PassportHtml::writeSteps(std::vector<PassportPart> &parts) const
{
    QString html;
    // Passed to every step query below. The count, the step numbers and the states must all use
    // the same setting, since a step index has a meaning only within one way of counting.
    constexpr bool Expanded = true;
    html += section(QStringLiteral("Фазы и такты")) + tableStart() + QStringLiteral("<tr>");
    for (size_t i = 0; i < States.size(); ++i) {
        // Breaks the legend once: the seven states stand as four and three. More than eight would
        // make the second row longer than the first, as there is no further break.
        if (i == LegendPerRow) {
            html += QStringLiteral("</tr><tr>");
        }
        html += stateCell(States[i]) + cell(stateName(States[i]), true);
    }
    html += QStringLiteral("</tr></table>");
    const int steps = m_project.TotalStepCount(Expanded);
    // Long programs are split into tables of at most StepsPerTable columns. With 20 per table, for
    // example, 45 steps give the ranges 0 to 19, 20 to 39 and 40 to 44; last is one past the
    // range's end.
    for (int first = 0; first < steps; first += StepsPerTable) {
        const int last = std::min(first + StepsPerTable, steps);
        // Three header rows grow side by side in one pass over the steps, so each step adds
        // exactly one cell to each of them.
        QString numbers = QStringLiteral("<tr>") + head(QStringLiteral("Такт"));
        QString phases = QStringLiteral("<tr>") + head(QStringLiteral("Фаза"));
        QString durations = QStringLiteral("<tr>") + head(QStringLiteral("Длит., с"));
        for (int s = first; s < last; ++s) {
            numbers += head(m_project.StepNumberText(s, Expanded));
            // Only a step that belongs to a phase proper shows the phase number, counted from 1.
            // The steps between phases show an arrow, written as entities because cell does not
            // escape.
            const bool main = m_project.IsPhaseStep(s, Expanded);
            phases += cell(main ? QStringLiteral("Ф%1").arg(
                               m_project.LocateStep(s, Expanded, -1).PhaseIndex + 1)
                                : QStringLiteral("&gt;&gt;"));
            durations += cell(m_project.StepDuration(s, Expanded));
        }
        // The step numbers are marked as the table's head, which lets a renderer repeat them where
        // a table runs over a page.
        html += tableStart() + QStringLiteral("<thead>") + numbers + QStringLiteral("</tr>")
                + QStringLiteral("</thead>") + phases + QStringLiteral("</tr>") + durations
                + QStringLiteral("</tr>");
        // Each table repeats all signals with their names, so it can be read without the one
        // before it.
        for (int row = 0; row < m_project.RowCount(); ++row) {
            html += QStringLiteral("<tr>") + head(esc(m_project.HeadName(row)));
            for (int s = first; s < last; ++s) {
                html += stateCell(m_project.StepTrendState(s, row, Expanded));
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table><p></p>");
        // The last table is not ended here, so that the note on call steps stays in the same
        // fragment. Of the fragments ended in this loop, only the first, which holds the legend,
        // begins a page.
        if (last < steps) {
            endPart(parts, html, first == 0);
        }
    }
    if (m_project.CallStepCount(Expanded) > 0) {
        html += note(QStringLiteral("Такты со звездочкой — ветвь вызова (ТВП), выполняется вместо "
                                    "перехода от последней фазы рабочего цикла к первой."));
    }
    // True only when the loop has ended no fragment, so the legend is still in this one and it has
    // to begin the page. With 20 per table, 20 steps give one fragment with a new page; with 21
    // the first fragment took the page and this one follows it. A project without steps gives the
    // legend alone.
    endPart(parts, html, steps <= StepsPerTable);
}

void PassportHtml::writeCycles(std::vector<PassportPart> &parts) const
{
    QString html;
    html += section(QStringLiteral("Рабочие циклы"));
    const int cycles = m_project.CycleCount();
    // Without cycles a sentence takes the table's place, and the early return avoids a table that
    // would show minimum times only.
    if (cycles == 0) {
        html += QStringLiteral("<p>Рабочих циклов нет.</p>");
        endPart(parts, html, false);
        return;
    }
    html += tableStart() + QStringLiteral("<tr>") + head(QStringLiteral("Фаза"))
            + head(QStringLiteral("Мин., с"));
    // One column for each cycle, in the project's order. The phase rows and the total row run over
    // the same indexes, which keeps the values under their names.
    for (int c = 0; c < cycles; ++c) {
        html += head(esc(ReportText::CycleName(m_project, c)) + QStringLiteral(", с"));
    }
    html += QStringLiteral("</tr>");
    for (int p = 0; p < m_project.PhaseCount(); ++p) {
        const TPhase *phase = m_project.PhaseByIndex(p);
        html += QStringLiteral("<tr>") + head(QStringLiteral("Ф%1").arg(p + 1))
                + cell(phase->MinTime());
        for (int c = 0; c < cycles; ++c) {
            html += cell(phase->CycleTime(c));
        }
        html += QStringLiteral("</tr>");
    }
    // The empty cell stands in the column of minimum times, which has no total; it keeps the cycle
    // totals in their own columns.
    html += QStringLiteral("<tr>") + head(QStringLiteral("Время цикла")) + cell(QString());
    for (int c = 0; c < cycles; ++c) {
        html += cell(m_project.CycleTimeText(c));
    }
    html += QStringLiteral("</tr></table>");
    endPart(parts, html, false);
}

void PassportHtml::writePlans(std::vector<PassportPart> &parts) const
{
    QString html;
    // The code counts from 1, so code 3 names the cycle at index 2. A code of 0 or less has no
    // such index, and the cycle's own name is used instead. The result is plain text that the
    // caller escapes.
    const auto cycleName = [&](const TCycle *cycle) {
        const int code = ReportText::CycleCode(m_project, cycle);
        return code > 0 ? ReportText::CycleName(m_project, code - 1) : cycle->Name;
    };
    html += section(QStringLiteral("Суточные планы"));
    for (int p = 0; p < m_project.DayPlans().Count(); ++p) {
        const TDayPlan *plan = m_project.DayPlanByIndex(p);
        html += QStringLiteral("<h3>%1</h3>").arg(esc(ReportText::DayPlanName(m_project, p)));
        html += tableStart() + QStringLiteral("<tr>") + head(QStringLiteral("Начало"))
                + head(QStringLiteral("Цикл"), true) + QStringLiteral("</tr>");
        for (int i = 0; i < plan->ItemCount(); ++i) {
            html += QStringLiteral("<tr>") + cell(ReportText::TimeText(plan->EntryTime(i)))
                    + cell(esc(cycleName(plan->EntryCycle(i))), true) + QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        // Each plan is a fragment, so a page can end between plans. The first carries the section
        // heading and begins a page. With no day plans the heading stays in html and opens the
        // next fragment.
        endPart(parts, html, p == 0);
    }
    html += section(QStringLiteral("Недельные планы"));
    for (int p = 0; p < m_project.WeekPlans().Count(); ++p) {
        const TWeekPlan *plan = m_project.WeekPlanByIndex(p);
        html += QStringLiteral("<h3>%1</h3>").arg(esc(ReportText::WeekPlanName(m_project, p)));
        html += tableStart() + QStringLiteral("<tr>") + head(QStringLiteral("Дни"))
                + head(QStringLiteral("Суточный план"), true) + QStringLiteral("</tr>");
        for (int i = 0; i < plan->ItemCount(); ++i) {
            const int from = plan->EntryDay(i);
            const int to = plan->LastDay(i);
            // An entry covering one day shows that day alone; a longer one shows its first and
            // last day joined by a dash.
            const QString days = from == to ? TWeekPlan::dayName(from)
                                            : TWeekPlan::dayName(from) + QStringLiteral("–")
                                                  + TWeekPlan::dayName(to);
            // The entry refers to a plan object, while names are made from the position in the
            // project's list, so the position is looked up first.
            const int dayPlan = m_project.DayPlans().IndexOf(plan->EntryDayPlan(i));
            html += QStringLiteral("<tr>") + cell(days)
                    + cell(esc(ReportText::DayPlanName(m_project, dayPlan)), true)
                    + QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        endPart(parts, html, false);
    }
    html += section(QStringLiteral("Годовой план")) + tableStart() + QStringLiteral("<tr>")
            + head(QStringLiteral("Начало периода")) + head(QStringLiteral("Недельный план"), true)
            + QStringLiteral("</tr>");
    // An entry gives only the first date of its period; the row shows that date and the weekly
    // plan that starts then.
    const TYearPlan *year = m_project.YearPlan();
    for (int i = 0; i < year->ItemCount(); ++i) {
        const int weekPlan = m_project.WeekPlans().IndexOf(year->EntryWeekPlan(i));
        html += QStringLiteral("<tr>") + cell(ReportText::DateText(year->EntryDate(i)))
                + cell(esc(ReportText::WeekPlanName(m_project, weekPlan)), true)
                + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // The yearly table is one fragment, and it also takes in the weekly heading when there are no
    // weekly plans to carry it.
    endPart(parts, html, false);
}

void PassportHtml::writePictures(std::vector<PassportPart> &parts) const
{
    QString html;
    html += section(QStringLiteral("Фазы на схеме"));
    QString line;
    const int phases = m_project.PhaseCount();
    for (int p = 0; p < phases; ++p) {
        line += picture(ReportDataWriter::phasePictureName(p), QStringLiteral("Фаза %1").arg(p + 1));
        // A row is closed when it is full or when the phases run out. With three per row, seven
        // phases give rows of three, three and one. Each row is a fragment, and only the first,
        // whose last index is still below PicturesPerRow, begins a page. With no phases nothing is
        // added, not even the heading.
        if ((p + 1) % PicturesPerRow == 0 || p + 1 == phases) {
            html += QStringLiteral("<table cellpadding=\"6\"><tr>%1</tr></table>").arg(line);
            line.clear();
            endPart(parts, html, p < PicturesPerRow);
        }
    }
}

void PassportHtml::writeProgramPictures(std::vector<PassportPart> &parts) const
{
    // Wider pictures are shown smaller to fit the page (the PDF's body is
    // about 680 layout pixels wide).
    constexpr qreal PageWidth = 660;
    QString html;
    bool first = true;
    bool calendar = false;
    // Inside this loop the name picture means the list entry and hides the helper function of that
    // name.
    for (const ProgramPictures::Picture &picture : m_programPictures) {
        // The heading for the diagrams is written only when the first picture belongs to a cycle,
        // so a list holding just the calendar starts with the calendar's own heading.
        if (first && picture.Cycle >= 0) {
            html += section(QStringLiteral("Временные диаграммы циклов"));
        }
        // A negative cycle number marks the calendar. The flag stays set from here on, so the
        // calendar and whatever follows it each begin a page.
        if (picture.Cycle < 0) {
            html += section(QStringLiteral("Календарь"));
            calendar = true;
        }
        // Pictures are reduced but not enlarged: a width of 1320 gives 0.5, so a height of 400
        // becomes 200, while a width of 500 keeps its size. Both sides take the same factor, which
        // keeps the proportions.
        const qreal scale = std::min(qreal(1), PageWidth / picture.Size.width());
        html += QStringLiteral("<p>%1</p><p><img src=\"%2\" width=\"%3\" height=\"%4\"></p>")
                    .arg(esc(picture.Caption), picture.Name)
                    .arg(qRound(picture.Size.width() * scale))
                    .arg(qRound(picture.Size.height() * scale));
        endPart(parts, html, first || calendar);
        first = false;
    }
}

void PassportHtml::writeCheck(std::vector<PassportPart> &parts) const
{
    QString html;
    // The two tables are independent: either is left out, heading included, when it has no
    // entries, so a passport made without a check shows no trace of one.
    if (!m_check.images().isEmpty()) {
        html += section(QStringLiteral("Флэш-память контроллеров")) + tableStart()
                + QStringLiteral("<tr>") + head(QStringLiteral("Контроллер"))
                + head(QStringLiteral("Размер, байт"))
                + head(QStringLiteral("Контрольные суммы"), true) + QStringLiteral("</tr>");
        for (const ControllerImageFigures &image : m_check.images()) {
            html += QStringLiteral("<tr>") + cell(image.controllerIndex + 1) + cell(image.size)
                    + cell(esc(PassportCheck::checksumsText(image)), true)
                    + QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        endPart(parts, html, false);
    }
    if (!m_check.rows().isEmpty()) {
        html += section(QStringLiteral("Результаты проверки")) + tableStart()
                + QStringLiteral("<tr>") + head(QStringLiteral("№"))
                + head(QStringLiteral("Результат")) + head(QStringLiteral("Сообщение"), true)
                + QStringLiteral("</tr>");
        const QList<PassportCheck::Row> &rows = m_check.rows();
        // Walked by index because the row's number, counted from 1, is printed too. The message is
        // escaped, as its text may contain characters that have a meaning in HTML.
        for (int i = 0; i < rows.size(); ++i) {
            html += QStringLiteral("<tr>") + cell(i + 1)
                    + cell(PassportCheck::levelName(rows[i].level)) + cell(esc(rows[i].text), true)
                    + QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        endPart(parts, html, false);
    }
}

void PassportHtml::writeSignatures(std::vector<PassportPart> &parts) const
{
    QString html;
    html += QStringLiteral("<p></p><table cellpadding=\"8\">");
    // One line for each role, to be filled in by hand: the blanks are plain characters, so they
    // print the same wherever the table is shown.
    for (const char16_t *role : {u"Составил", u"Проверил", u"Утвердил"}) {
        html += QStringLiteral(
                    "<tr><td>%1:</td><td>____________________</td>"
                    "<td>____________________</td><td>«___» ____________ 20___ г.</td></tr>")
                    .arg(QString::fromUtf16(role));
    }
    html += QStringLiteral("</table>");
    endPart(parts, html, false);
}

} // namespace Rlg
