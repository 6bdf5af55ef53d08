/*
 * Decodes the images, builds the graph of their records and the heads' states in each, and derives
 * findings from both. The work runs in one direction inside Checking: decode fills m_images,
 * replay builds m_graph and then m_heads from them, and the conflict and transition checks read
 * these. Findings collect in m_findings, and run sorts them and moves them to the report at the
 * end, so a replay that stops early still reports what it had found.
 */
#include "core/check/signalprogramcheck.h"

#include "core/check/headsignals.h"
#include "core/check/imagegraph.h"
#include "core/check/normprofile.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/io/flash/flashimagedecoder.h"
#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/ttrend.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <set>

namespace Rlg {

namespace {

using Image = FlashImageDecoder::Image;
using Kind = CheckFinding::Kind;
using Signal = NormProfile::Signal;

// A run of one signal may branch where a call can be served; no run of a
// sound program comes near this many records.
constexpr int MaxRunVisits = 10000;

int stateOf(Signal signal)
{
    switch (signal) {
    case Signal::GreenFlashing:
        return TrendState::GreenFlashing;
    case Signal::Yellow:
        return TrendState::Yellow;
    case Signal::RedYellow:
        return TrendState::RedYellow;
    }
    return HeadSignals::Unknown;
}

// Flashing green counts as green, so the step from steady to flashing green is not a closing.
bool isGreen(int state)
{
    return state == TrendState::Green || state == TrendState::GreenFlashing;
}

// The head went from `from` to `to` where signal belongs between them but
// was not shown: green flashing before a steady green closes, yellow after
// a green closes, red with yellow before a red opens.
bool leftOut(Signal signal, int from, int to)
{
    switch (signal) {
    case Signal::GreenFlashing:
        // Only a steady green can lack its flashing. A head that leaves flashing green for yellow
        // has already shown it, and its length is measured as a run instead.
        return from == TrendState::Green && !isGreen(to);
    case Signal::Yellow:
        return isGreen(from) && !isGreen(to) && to != TrendState::Yellow;
    case Signal::RedYellow:
        // Needs a plain red directly before the green; a head that passes through red with yellow
        // is at RedYellow when it opens and does not match.
        return from == TrendState::Red && to == TrendState::Green;
    }
    return false;
}

QString leftOutText(Signal signal)
{
    switch (signal) {
    case Signal::GreenFlashing:
        return QStringLiteral("закрывается без зеленого мигающего");
    case Signal::Yellow:
        return QStringLiteral("закрывается без желтого");
    case Signal::RedYellow:
        return QStringLiteral("открывается без красного с желтым");
    }
    return {};
}

QString secondsText(int min, int max)
{
    return min == max ? QStringLiteral("%1 с").arg(min)
                      : QStringLiteral("%1…%2 с").arg(min).arg(max);
}

// What differs between the programs of two images: the signal records
// without their lamps, the plans and the header fields that describe the
// program; empty when they run the same program.
QString programDifference(const Image &a, const Image &b)
{
    const auto &ha = a.header;
    const auto &hb = b.header;
    // controllerIndex is not compared, since it has to differ from image to image; decode tests it
    // against the image's position. Differences are looked for from the header down, and the first
    // one found is the only one named.
    if (ha.size != hb.size || ha.yearPlanOffset != hb.yearPlanOffset
        || ha.phaseCount != hb.phaseCount || ha.systemId != hb.systemId
        || ha.controllerCount != hb.controllerCount) {
        return QStringLiteral("заголовок");
    }
    if (a.records.size() != b.records.size()) {
        return QStringLiteral("число записей состояний %1, а не %2")
            .arg(b.records.size())
            .arg(a.records.size());
    }
    for (int i = 0; i < a.records.size(); ++i) {
        const auto &ra = a.records[i];
        const auto &rb = b.records[i];
        if (ra.offset != rb.offset || ra.length != rb.length || ra.type != rb.type
            || ra.next != rb.next || ra.second != rb.second || ra.call != rb.call
            || ra.duration != rb.duration || ra.cycleExtras != rb.cycleExtras) {
            return QStringLiteral("запись @%1").arg(ra.offset);
        }
    }
    if (!a.records.isEmpty() && a.bytes.size() == b.bytes.size()) {
        const auto &last = a.records.constLast();
        // The plans are the bytes from the end of the last record to the channel table. With the
        // last record at 200, 20 bytes long, and the table at 300, bytes 220 to 299 are compared;
        // the table itself is left out of the comparison.
        const qsizetype plans = last.offset + last.length;
        const qsizetype length = ha.channelTableOffset - plans;
        if (length > 0 && a.bytes.mid(plans, length) != b.bytes.mid(plans, length)) {
            return QStringLiteral("планы");
        }
    }
    return {};
}

// Carries one check from images to findings. It keeps references to the project, the profile and
// the report, so all three must outlive it. m_graph and m_heads stay null until replay creates
// them, and the check methods use them without a test, so they may be called only from there.
class Checking
{
public:
    Checking(const Project &project, const NormProfile &profile, CheckReport &report)
        : m_project(project)
        , m_profile(profile)
        , m_report(report)
    {}

    // Checks images and hands the findings to the report, by kind, then in
    // the order of the records.
    void run(const QList<QByteArray> &images);

private:
    void replay(const QList<QByteArray> &images);
    void decode(const QList<QByteArray> &images);
    void checkConflicts();
    void checkTransitions(int head);
    void checkRun(int head, const NormProfile::Rule &rule, int node);
    // The lengths (shortest, longest) of the runs of state starting at node.
    std::set<std::pair<int, int>> runLengths(int head, int state, int node) const;
    void add(Kind kind,
             int node,
             const QStringList &heads,
             const QString &text,
             const QList<int> &controllers);
    QList<int> allControllers() const;

    const Project &m_project;
    const NormProfile &m_profile;
    CheckReport &m_report;
    // In controller order: the index is the controller's zero-based number, and the first image is
    // the one whose records are replayed.
    QList<Image> m_images;
    std::unique_ptr<ImageGraph> m_graph;
    std::unique_ptr<HeadSignals> m_heads;
    // Each finding with the node it was found at (-1 for none).
    QList<std::pair<int, CheckFinding>> m_findings;
    // Each finding once, however many ways lead to it.
    QSet<QString> m_seen;
};

void Checking::run(const QList<QByteArray> &images)
{
    replay(images);
    // Sorts by kind and then by node. Findings without a node carry -1 and so come first within
    // their kind; the stable sort keeps equal ones in the order they were found.
    std::stable_sort(m_findings.begin(), m_findings.end(), [](const auto &a, const auto &b) {
        return std::pair(a.second.kind, a.first) < std::pair(b.second.kind, b.first);
    });
    for (auto &entry : m_findings) {
        m_report.add(std::move(entry.second));
    }
}

void Checking::replay(const QList<QByteArray> &images)
{
    decode(images);
    if (m_images.isEmpty() || m_images.first().records.isEmpty()) {
        return;
    }
    // One graph serves all controllers, because their images should hold the same program. Where
    // another image departs from the first, decode has already added a finding.
    m_graph = std::make_unique<ImageGraph>(m_images.first());
    for (const QString &problem : m_graph->problems()) {
        add(Kind::Damage, -1, {}, problem, allControllers());
    }
    if (m_graph->startNode() < 0) {
        return;
    }
    m_heads = std::make_unique<HeadSignals>(m_project, *m_graph, m_images);
    // Conflicts need only reachable records and their states, so they are checked before the test
    // for a first phase; transitions are skipped when there is no such node.
    checkConflicts();
    if (m_graph->firstPhaseNode() < 0) {
        return;
    }
    for (int h = 0; h < m_heads->headCount(); ++h) {
        checkTransitions(h);
    }
}

void Checking::decode(const QList<QByteArray> &images)
{
    const int controllers = m_project.ControllerCount();
    if (images.size() != controllers) {
        // A wrong count is reported but does not stop the check; the images that were given are
        // still decoded.
        add(Kind::Damage,
            -1,
            {},
            QStringLiteral("Образов %1, а контроллеров в проекте %2")
                .arg(images.size())
                .arg(controllers),
            allControllers());
    }
    for (int c = 0; c < images.size(); ++c) {
        m_images << FlashImageDecoder::decode(images[c]);
        const Image &image = m_images.constLast();
        // Appends directly instead of through add, because the place here is a controller and not
        // a node. These findings therefore skip the test for repeats.
        const auto damage = [&](const QString &text) {
            CheckFinding finding;
            finding.kind = Kind::Damage;
            finding.place = QStringLiteral("Контроллер %1").arg(c + 1);
            finding.text = text;
            finding.controllers = {c};
            m_findings.append({-1, finding});
        };
        for (const QString &problem : image.problems) {
            damage(problem);
        }
        // An image without records has its decoding problems listed already; comparing its header
        // and program would only add follow-on findings.
        if (image.records.isEmpty()) {
            continue;
        }
        if (image.header.controllerIndex != c || image.header.controllerCount != controllers) {
            damage(QStringLiteral("образ помечен как образ контроллера %1 из %2")
                       .arg(image.header.controllerIndex + 1)
                       .arg(image.header.controllerCount));
        }
        if (c > 0) {
            const QString difference = programDifference(m_images.first(), image);
            if (!difference.isEmpty()) {
                damage(QStringLiteral("программа отличается от программы контроллера 1: %1")
                           .arg(difference));
            }
        }
    }
}

void Checking::checkConflicts()
{
    const HeadSignals &heads = *m_heads;
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < heads.headCount(); ++a) {
        for (const TTrend *other : heads.head(a).trend->Conflicts()) {
            const int b = heads.indexOf(other);
            // When two conflicting heads list each other, the pair turns up from both sides;
            // keeping only b > a takes it once.
            if (b > a) {
                pairs.emplace_back(a, b);
            }
        }
    }
    for (int n = 0; n < m_graph->nodeCount(); ++n) {
        // Records that the controller cannot get to are left out, so a clash of lamps in one of
        // them is no finding.
        if (!m_graph->node(n).reachable) {
            continue;
        }
        for (const auto &[a, b] : pairs) {
            if (heads.isPermissive(n, a) && heads.isPermissive(n, b)) {
                const HeadSignals::Head &first = heads.head(a);
                const HeadSignals::Head &second = heads.head(b);
                // The finding names each controller that switches the green of either head, once:
                // {0} and {0, 1} give {0, 1}.
                QList<int> controllers = first.greenControllers;
                for (int c : second.greenControllers) {
                    if (!controllers.contains(c)) {
                        controllers << c;
                    }
                }
                add(Kind::Conflict,
                    n,
                    {first.name, second.name},
                    QStringLiteral("конфликт: %1 и %2 разрешены одновременно")
                        .arg(first.name, second.name),
                    controllers);
            }
        }
    }
}

// Works in two stages. The first goes over the links between reachable nodes, reports signals that
// were left out and collects the nodes where a timed signal begins; the second measures the run
// from each of those nodes.
void Checking::checkTransitions(int head)
{
    const HeadSignals &heads = *m_heads;
    const HeadSignals::Head &h = heads.head(head);
    const bool vehicle = h.type == 0;
    std::vector<const NormProfile::Rule *> rules;
    for (const NormProfile::Rule &rule : m_profile.rules()) {
        // A rule for a signal this head cannot show is dropped here, so the head is not blamed for
        // leaving it out. The pointers kept refer to the profile's own list, which must not change
        // while the check runs.
        if (rule.appliesTo(h.type) && heads.canShow(head, stateOf(rule.signal))) {
            rules.push_back(&rule);
        }
    }
    // Where a run of a rule's signal starts, whatever leads there.
    std::set<std::pair<const NormProfile::Rule *, int>> runs;
    for (int x = 0; x < m_graph->nodeCount(); ++x) {
        if (!m_graph->node(x).reachable) {
            continue;
        }
        const int from = heads.state(x, head);
        for (int y : m_graph->runningSuccessors(x)) {
            const int to = heads.state(y, head);
            // This test does not depend on the profile, so it also works when there are no rules.
            // It looks at the state directly after the permissive one: yellow there is enough, and
            // its length is left to the rules.
            if (vehicle && heads.isPermissive(x, head) && !heads.isPermissive(y, head)
                && to != TrendState::Yellow) {
                add(Kind::NoYellow,
                    y,
                    {h.name},
                    QStringLiteral("%1 закрывается без желтого сигнала").arg(h.name),
                    h.controllers);
            }
            for (const NormProfile::Rule *rule : rules) {
                const int state = stateOf(rule->signal);
                // A run begins where the signal appears and the record before did not show it.
                // Several links may lead to the same start, and the set keeps it once. If the
                // signal was skipped, the rule matters only when it forbids zero seconds: a
                // minimum of 0 accepts the absence, a minimum of 3 does not.
                if (to == state && from != state) {
                    runs.emplace(rule, y);
                } else if (leftOut(rule->signal, from, to) && !rule->allows(0)
                           && !(vehicle && rule->signal == Signal::Yellow)) {
                    // A vehicle head's missing yellow is a finding of its own.
                    add(Kind::Norm,
                        y,
                        {h.name},
                        QStringLiteral("%1 %2, норма %3 (%4)")
                            .arg(h.name,
                                 leftOutText(rule->signal),
                                 rule->limitText(),
                                 m_profile.citation(*rule)),
                        h.controllers);
                }
            }
        }
    }
    // The way into all red begins in the middle of a transition, entered from
    // the header: a signal shown there starts where the way starts.
    const int entry = m_graph->headerLinkNode();
    if (entry >= 0 && m_graph->node(entry).reachable) {
        for (const NormProfile::Rule *rule : rules) {
            if (heads.state(entry, head) == stateOf(rule->signal)) {
                runs.emplace(rule, entry);
            }
        }
    }
    // The set is filled completely before measuring, so a start that is reached over many links is
    // walked once for each rule.
    for (const auto &[rule, node] : runs) {
        checkRun(head, *rule, node);
    }
}

void Checking::checkRun(int head, const NormProfile::Rule &rule, int node)
{
    const HeadSignals::Head &h = m_heads->head(head);
    for (const auto &[min, max] : runLengths(head, stateOf(rule.signal), node)) {
        // The allowed lengths form one unbroken range, so testing both ends covers everything
        // between them. Under a rule of exactly 3 s, a run of 3 to 5 s passes at its minimum,
        // fails at its maximum and is reported as "3…5 с".
        if (rule.allows(min) && rule.allows(max)) {
            continue;
        }
        add(Kind::Norm,
            node,
            {h.name},
            QStringLiteral("%1: %2 %3, норма %4 (%5)")
                .arg(h.name,
                     NormProfile::signalName(rule.signal),
                     secondsText(min, max),
                     rule.limitText(),
                     m_profile.citation(rule)),
            h.controllers);
    }
}

// Walks depth first through successors that show the same state, adding up durations on the way.
// Ways with equal totals merge in the set, while different totals stay separate pairs. A record of
// 1 s followed by one of 2 to 4 s gives (3, 5).
std::set<std::pair<int, int>> Checking::runLengths(int head, int state, int node) const
{
    std::set<std::pair<int, int>> lengths;
    std::vector<bool> onPath(size_t(m_graph->nodeCount()), false);
    int visits = 0;
    const std::function<void(int, int, int)> walk = [&](int at, int min, int max) {
        // Counts visits over the whole walk, not its depth, because branches multiply the number
        // of ways. Once the limit is passed no further record is entered, and the lengths already
        // collected are returned.
        if (++visits > MaxRunVisits) {
            return;
        }
        const ImageGraph::Node &current = m_graph->node(at);
        min += current.minDuration;
        max += current.maxDuration;
        onPath[size_t(at)] = true;
        // A record with no running successor ends the run as well, otherwise its time would never
        // be recorded.
        bool ends = m_graph->runningSuccessors(at).empty();
        for (int next : m_graph->runningSuccessors(at)) {
            // A record can both end the run and continue it, when one successor changes the signal
            // and another keeps it. Then the sum up to here is stored and the longer way is walked
            // too.
            if (m_heads->state(next, head) != state) {
                ends = true;
            } else if (!onPath[size_t(next)]) {
                walk(next, min, max);
            }
        }
        // Only records on the current way are blocked, which stops loops. Clearing the mark on the
        // way back lets another branch pass through the same record; min and max are copies and
        // need no undoing.
        onPath[size_t(at)] = false;
        if (ends) {
            lengths.emplace(min, max);
        }
    };
    walk(node, 0, 0);
    return lengths;
}

// Common entry for findings from the graph. The node supplies the place, the phase and the step;
// with -1 they keep their defaults, and m_graph is not touched.
void Checking::add(Kind kind,
                   int node,
                   const QStringList &heads,
                   const QString &text,
                   const QList<int> &controllers)
{
    CheckFinding finding;
    finding.kind = kind;
    finding.heads = heads;
    finding.text = text;
    finding.controllers = controllers;
    if (node >= 0) {
        const ImageGraph::Node &at = m_graph->node(node);
        finding.place = at.place;
        finding.phaseIndex = at.phaseIndex;
        finding.step = at.step;
    }
    // Built after the place has been filled in, because the key takes the finding's finished line.
    // Of findings with the same kind and line the first stays, with its node and controllers.
    const QString key = QStringLiteral("%1|%2").arg(int(kind)).arg(finding.line());
    if (!m_seen.contains(key)) {
        m_seen.insert(key);
        m_findings.append({node, std::move(finding)});
    }
}

QList<int> Checking::allControllers() const
{
    QList<int> all;
    for (int c = 0; c < m_project.ControllerCount(); ++c) {
        all << c;
    }
    return all;
}

} // namespace

CheckReport SignalProgramCheck::check(const Project &project, const NormProfile &profile)
{
    QList<QByteArray> images;
    for (int c = 0; c < project.ControllerCount(); ++c) {
        // The order matters: checkImages takes the position in the list as the controller's index
        // and compares it with the one in the header.
        images << FlashImageBuilder::BuildFlashImage(project, c);
    }
    return checkImages(project, images, profile);
}

CheckReport SignalProgramCheck::checkImages(const Project &project,
                                            const QList<QByteArray> &images,
                                            const NormProfile &profile)
{
    CheckReport report(profile.isEmpty() ? QString() : profile.name());
    // The temporary object writes into report through its reference, so report has to exist first
    // and is complete when run returns.
    Checking(project, profile, report).run(images);
    return report;
}

} // namespace Rlg
