/*
 * Builds one JSON object from the project, section by section, then reflows Qt's indented text so
 * that short arrays and objects take a single line. toJsonObject() fills m_rows, the map from head
 * to row, before any section is built; the helpers that name or reference heads look rows up
 * there, so they depend on that order. toJson() hands the finished object to Qt, after which
 * parseLine() rebuilds the nesting from the line breaks and emitLine() prints each node flat or
 * spread out. That reflow works on text alone and knows nothing of the project.
 */
#include "core/io/json/projectjsonwriter.h"

#include "core/io/json/plansjson.h"
#include "core/io/json/projectjsonformat.h"
#include "core/io/json/schemejson.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"

#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace Rlg {

namespace {

// One line of QJsonDocument's indented text and the lines it encloses.
struct Line
{
    // For a node that opens, this is the key with its bracket, such as "slots": [; otherwise it is
    // the whole value with any comma after it.
    QString text; // trimmed
    std::vector<Line> children;
    // Keeps the comma when a sibling follows, as in "],", so joining nodes needs nothing but a
    // space.
    QString closing; // trimmed; empty for a line that encloses nothing

    bool opens() const { return !closing.isEmpty(); }
};

bool isOpening(const QString &trimmed)
{
    return trimmed.endsWith(u'[') || trimmed.endsWith(u'{');
}

// Looks at the start of the line, not its end, because a comma may follow the bracket.
bool isClosing(const QString &trimmed)
{
    return trimmed.startsWith(u']') || trimmed.startsWith(u'}');
}

// Strings never hold a line break in Qt's output (it escapes them), and a
// line that ends in a bracket opens an array or object: a string value ends
// in a quote, a comma or a closing bracket.
Line parseLine(const QStringList &lines, int &at)
{
    // The cursor at is shared by the whole recursion: each call consumes its node completely and
    // leaves at on the line after it.
    Line line;
    line.text = lines[at++].trimmed();
    if (!isOpening(line.text)) {
        return line;
    }
    // A closing bracket seen here belongs to this node, since the recursive calls have already
    // consumed those of nested nodes.
    while (at < lines.size() && !isClosing(lines[at].trimmed())) {
        line.children.push_back(parseLine(lines, at));
    }
    line.closing = at < lines.size() ? lines[at++].trimmed() : QString();
    return line;
}

// Joins a node recursively: text "rows": [ with children "0," and "3" and closing "]," becomes
// "rows": [0, 3], and a node without children becomes [] or {}.
QString oneLine(const Line &line)
{
    if (!line.opens()) {
        return line.text;
    }
    QStringList parts;
    for (const Line &child : line.children) {
        parts << oneLine(child);
    }
    return line.text + parts.join(u' ') + line.closing;
}

void emitLine(const Line &line, int depth, int width, QString &out)
{
    const QString indent(4 * depth, u' ');
    const QString flat = oneLine(line);
    // The width counts the indentation and a trailing comma: at depth 2 the indent is 8, so with
    // width 100 up to 92 characters stay on one line. A plain value is written whole even when it
    // is longer, as it has no place to break.
    if (!line.opens() || indent.size() + flat.size() <= width) {
        out += indent + flat + u'\n';
        return;
    }
    out += indent + line.text + u'\n';
    // The children decide again for themselves, so a long array can be spread out while each short
    // object in it stays on one line.
    for (const Line &child : line.children) {
        emitLine(child, depth + 1, width, out);
    }
    out += indent + line.closing + u'\n';
}

} // namespace

ProjectJsonWriter::ProjectJsonWriter(const Project &project)
    : m_project(project)
{}

QByteArray ProjectJsonWriter::compactLines(const QByteArray &indented, int width)
{
    QStringList lines = QString::fromUtf8(indented).split(u'\n');
    // The newline that ends Qt's text leaves an empty last element after the split; parsed as a
    // node, it would add a blank line to the output.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
        lines.removeLast();
    }
    QString out;
    out.reserve(indented.size());
    int at = 0;
    while (at < lines.size()) {
        // parseLine() moves at forward, which is what ends this loop.
        emitLine(parseLine(lines, at), 0, width, out);
    }
    return out.toUtf8();
}

QByteArray ProjectJsonWriter::toJson()
{
    return compactLines(QJsonDocument(toJsonObject()).toJson(QJsonDocument::Indented));
}

QJsonObject ProjectJsonWriter::toJsonObject()
{
    // Checked first, so a project with too many phases throws before m_rows is touched or any
    // section is built.
    m_project.checkPhaseCount();
    // The map outlives the call, so entries from an earlier run must go: the project may have
    // changed in between.
    m_rows.clear();
    for (int row = 0; row < m_project.RowCount(); ++row) {
        m_rows.insert(m_project.HeadAtRow(row), row);
    }

    QJsonObject root;
    root.insert(QStringLiteral("format"), ProjectJson::FormatName.toString());
    root.insert(QStringLiteral("formatVersion"), ProjectJson::FormatVersion);
    root.insert(QStringLiteral("name"), m_project.Name);
    root.insert(QStringLiteral("systemId"), m_project.SystemID);
    root.insert(QStringLiteral("quickCall"), m_project.QuickCall);
    root.insert(QStringLiteral("allRedTime"), m_project.AllRedTime);
    root.insert(QStringLiteral("controllers"), controllers());
    root.insert(QStringLiteral("directions"), directions());
    root.insert(QStringLiteral("conflicts"), conflicts());
    root.insert(QStringLiteral("phases"), phases(false));
    root.insert(QStringLiteral("callPhases"), phases(true));
    if (m_project.CallPhasesEnabled()) {
        // The first call phase is the entry copy, which phases(true) leaves out, so its steps are
        // written here at the root.
        root.insert(QStringLiteral("callEntrySteps"), steps(*m_project.CallPhases().first()));
    }
    root.insert(QStringLiteral("cycles"), cycles());
    root.insert(QStringLiteral("dayPlans"), PlansJson::WriteDayPlans(m_project));
    root.insert(QStringLiteral("weekPlans"), PlansJson::WriteWeekPlans(m_project));
    root.insert(QStringLiteral("yearPlan"), PlansJson::WriteYearPlan(m_project));
    root.insert(QStringLiteral("scheme"), SchemeJson::WriteScheme(m_project));
    return root;
}

QJsonArray ProjectJsonWriter::controllers() const
{
    QJsonArray result;
    for (const TController *controller : m_project.Controllers()) {
        QJsonObject object;
        object.insert(QStringLiteral("model"), controller->Model()->ID);
        object.insert(QStringLiteral("caption"), controller->Model()->Caption);
        object.insert(QStringLiteral("options"), controller->Options);
        object.insert(QStringLiteral("lampType"),
                      (controller->IsLed() ? ProjectJson::LedLamps : ProjectJson::IncandescentLamps)
                          .toString());
        result.append(object);
    }
    return result;
}

QJsonArray ProjectJsonWriter::directions() const
{
    QJsonArray result;
    for (const TTrendGroup *direction : m_project.Directions()) {
        QJsonObject object;
        // The kind is taken from the first head, so a direction must have at least one.
        object.insert(QStringLiteral("kind"), ProjectJson::kindWord(direction->Head(0)->HeadType()));
        QJsonArray lampSlots;
        for (int s = 0; s < SlotCount; ++s) {
            const TControllerOutput *output = direction->Slot(s);
            if (!output) {
                // An unused slot still takes its place, because the position in the array is the
                // slot number.
                lampSlots.append(QJsonValue::Null);
                continue;
            }
            QJsonObject slot;
            slot.insert(QStringLiteral("controller"),
                        m_project.IndexOfController(output->Controller));
            slot.insert(QStringLiteral("output"), output->Controller->IndexOfOutput(output));
            slot.insert(QStringLiteral("label"), m_project.OutputLabel(output));
            lampSlots.append(slot);
        }
        object.insert(QStringLiteral("slots"), lampSlots);
        QJsonArray heads;
        for (int h = 0; h < direction->ShownHeadCount(); ++h) {
            const TTrend *head = direction->ShownHead(h);
            QJsonObject headObject;
            headObject.insert(QStringLiteral("row"), m_rows.value(head, -1));
            headObject.insert(QStringLiteral("name"), headName(head));
            QJsonArray timing;
            for (int t = 0; t < TimingCount; ++t) {
                timing.append(head->GetTiming(t));
            }
            headObject.insert(QStringLiteral("timing"), timing);
            headObject.insert(QStringLiteral("redMonitoring"), head->RedMonitoring());
            headObject.insert(QStringLiteral("greenMonitoring"), head->GreenMonitoring());
            headObject.insert(QStringLiteral("lampPower"), head->LampPower());
            heads.append(headObject);
        }
        object.insert(QStringLiteral("heads"), heads);
        result.append(object);
    }
    return result;
}

QJsonValue ProjectJsonWriter::headReference(const TTrend *head) const
{
    // The default of -1 marks a head without a row; QHash's own default of 0 would be mistaken for
    // the first row.
    const int row = m_rows.value(head, -1);
    if (row >= 0) {
        return row;
    }
    QJsonObject reference;
    reference.insert(QStringLiteral("forbiddingHeadOf"),
                     m_project.IndexOfDirection(head->Direction()));
    return reference;
}

QString ProjectJsonWriter::headName(const TTrend *head) const
{
    const int row = m_rows.value(head, -1);
    if (row >= 0) {
        return m_project.HeadName(row);
    }
    // Counts directions from 1 for the reader, whereas headReference() writes the 0-based index:
    // direction 0 is named with 1 here.
    return QStringLiteral("%1 (запрещающий сигнал)")
        .arg(m_project.IndexOfDirection(head->Direction()) + 1);
}

QJsonArray ProjectJsonWriter::conflicts() const
{
    // Each unordered pair once, in the order of the project file: heads by
    // direction, then by their place in it (the forbidding head included).
    std::vector<const TTrend *> heads;
    // m_rows cannot serve here, since it lacks the heads without a row; this numbering covers
    // every head of every direction.
    QHash<const TTrend *, int> order;
    for (const TTrendGroup *direction : m_project.Directions()) {
        for (const TTrend *head : direction->Heads()) {
            order.insert(head, int(heads.size()));
            heads.push_back(head);
        }
    }
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < int(heads.size()); ++a) {
        for (const TTrend *other : heads[size_t(a)]->Conflicts()) {
            const int b = order.value(other, -1);
            // Keeps a pair only from its lower-numbered head: heads 2 and 5 give (2, 5) when a is
            // 2 and nothing when a is 5. This relies on the conflict being listed on the lower
            // head. An unknown head, at -1, is dropped too.
            if (b > a) {
                pairs.emplace_back(a, b);
            }
        }
    }
    // Makes the output independent of the order in which a head lists its conflicts.
    std::sort(pairs.begin(), pairs.end());
    QJsonArray result;
    for (const auto &[a, b] : pairs) {
        const TTrend *first = heads[size_t(a)];
        const TTrend *second = heads[size_t(b)];
        QJsonObject pair;
        pair.insert(QStringLiteral("rows"), QJsonArray{headReference(first), headReference(second)});
        pair.insert(QStringLiteral("names"), QJsonArray{headName(first), headName(second)});
        result.append(pair);
    }
    return result;
}

QJsonArray ProjectJsonWriter::phases(bool call) const
{
    QJsonArray result;
    if (!call) {
        for (const TPhase *phase : m_project.WorkPhases()) {
            // The loop variable hides the method of the same name, hence this->.
            result.append(this->phase(*phase));
        }
        return result;
    }
    // Between the entry copy and the exit copy.
    const auto &callPhases = m_project.CallPhases();
    // With five call phases this writes indices 1, 2 and 3; with only the two copies the array
    // stays empty.
    for (int i = 1; i < callPhases.Count() - 1; ++i) {
        result.append(phase(*callPhases.Items(i)));
    }
    return result;
}

QJsonObject ProjectJsonWriter::phase(const TPhase &phase) const
{
    std::vector<int> rows;
    for (const TTrend *head : phase.OpenTrends()) {
        const int row = m_rows.value(head, -1);
        // Open heads without a row are left out, as this list can refer to a head only by its row.
        if (row >= 0) {
            rows.push_back(row);
        }
    }
    // Rows are written in ascending order whatever order the phase holds them in, and openNames
    // follows the same order, entry for entry.
    std::sort(rows.begin(), rows.end());
    QJsonArray open;
    QJsonArray names;
    for (int row : rows) {
        open.append(row);
        names.append(m_project.HeadName(row));
    }
    QJsonObject object;
    object.insert(QStringLiteral("minTime"), phase.MinTime());
    object.insert(QStringLiteral("open"), open);
    object.insert(QStringLiteral("openNames"), names);
    object.insert(QStringLiteral("steps"), steps(phase));
    return object;
}

QJsonArray ProjectJsonWriter::steps(const TPhase &phase) const
{
    QJsonArray result;
    for (int k = 0; k < phase.StepTimes().Count(); ++k) {
        QJsonArray states;
        for (int row = 0; row < m_project.RowCount(); ++row) {
            // The position in states is the row, so every step has RowCount() entries, including
            // rows whose state does not change.
            states.append(m_project.TrendStepState(&phase, m_project.HeadAtRow(row), k));
        }
        QJsonObject step;
        step.insert(QStringLiteral("duration"), phase.IntermediateDuration(k));
        step.insert(QStringLiteral("states"), states);
        result.append(step);
    }
    return result;
}

QJsonArray ProjectJsonWriter::cycles() const
{
    QJsonArray result;
    for (int c = 0; c < m_project.CycleCount(); ++c) {
        QJsonArray durations;
        for (int p = 0; p < m_project.PhaseCount(); ++p) {
            // Times are stored per phase, so this turns the table round: durations[p] is the time
            // of phase p in cycle c.
            durations.append(m_project.PhaseByIndex(p)->CycleTime(c));
        }
        QJsonObject cycle;
        cycle.insert(QStringLiteral("name"), m_project.CycleByIndex(c)->Name);
        cycle.insert(QStringLiteral("durations"), durations);
        result.append(cycle);
    }
    return result;
}

} // namespace Rlg
