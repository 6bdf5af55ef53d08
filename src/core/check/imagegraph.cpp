/*
 * Turns the link offsets of the signal records into node indexes and finds the working loop. The
 * constructor runs its steps in a fixed order: reachability and the loop first, as the check for
 * stray circles needs both, then the names and the running links. It stops early when the start
 * record or the loop is missing; nodes then keep their "Запись @…" place, phase and step -1, and
 * empty successor lists. Node indexes equal record indexes, and label relies on that layout order.
 */
#include "core/check/imagegraph.h"

#include "core/io/flash/flashimagelayout.h"

#include <algorithm>

namespace Rlg {

using namespace FlashImageLayout;

ImageGraph::ImageGraph(const FlashImageDecoder::Image &image)
    : m_image(image)
{
    const auto &records = image.records;
    m_nodes.resize(size_t(records.size()));
    m_running.resize(m_nodes.size());
    for (int i = 0; i < nodeCount(); ++i) {
        const FlashImageDecoder::SignalRecord &record = records[i];
        Node &node = m_nodes[size_t(i)];
        node.record = &record;
        node.next = indexOf(record.next);
        node.second = indexOf(record.second);
        node.call = record.call == NoLink ? -1 : indexOf(record.call);
        node.minDuration = record.duration;
        // The longest cycle decides: duration 10 with extras 0, 4 and 2 gives at most 14. With no
        // extras max_element returns end, which must not be read.
        const auto longest = std::max_element(record.cycleExtras.begin(), record.cycleExtras.end());
        node.maxDuration = record.duration + (longest != record.cycleExtras.end() ? *longest : 0);
        node.place = QStringLiteral("Запись @%1").arg(record.offset);
    }
    m_headerLink = indexOf(image.header.firstLink);
    m_start = indexOf(image.header.startOffset);
    if (m_start < 0 || node(m_start).record->type != StartRecordType) {
        // The decoder reports a missing start record; nothing runs without it.
        m_start = -1;
        return;
    }
    markReachable();
    if (!findLoop()) {
        return;
    }
    checkReturnsToLoop();
    label();
    linkRunning();
}

int ImageGraph::indexOf(int offset) const
{
    // recordAt must point into records itself: the distance from its start is the node index.
    const FlashImageDecoder::SignalRecord *record = m_image.recordAt(offset);
    return record ? int(record - m_image.records.data()) : -1;
}

// Tests the record at from first. The step limit ends the walk when the links run in a circle that
// stop never accepts.
template<typename Stop>
int ImageGraph::followNext(int from, Stop stop) const
{
    int at = from;
    for (int steps = 0; at >= 0 && steps <= nodeCount(); ++steps) {
        if (stop(at)) {
            return at;
        }
        at = node(at).next;
    }
    return -1;
}

void ImageGraph::markReachable()
{
    std::vector<int> pending{m_start};
    if (m_headerLink >= 0) {
        pending.push_back(m_headerLink);
    }
    while (!pending.empty()) {
        const int at = pending.back();
        pending.pop_back();
        Node &current = m_nodes[size_t(at)];
        // A node can be pending several times through different links; the second visit ends here,
        // which also ends circles.
        if (current.reachable) {
            continue;
        }
        current.reachable = true;
        for (int to : {current.next, current.second, current.call}) {
            if (to >= 0 && !node(to).reachable) {
                pending.push_back(to);
            }
        }
    }
}

bool ImageGraph::findLoop()
{
    m_allRed = node(m_start).next;
    if (m_allRed < 0) {
        return false;
    }
    if (node(m_allRed).record->type != StepRecordType) {
        m_problems << QStringLiteral("Стартовая запись ведет не к записи «Все красные», а к @%1")
                          .arg(node(m_allRed).record->offset);
        return false;
    }
    m_firstPhase = followNext(m_allRed, [this](int at) { return node(at).record->type == 1; });
    if (m_firstPhase < 0) {
        m_problems << QStringLiteral("От записи «Все красные» (@%1) нет пути к фазе 1")
                          .arg(node(m_allRed).record->offset);
        return false;
    }
    // Starts at the successor, since followNext would accept m_firstPhase at once. A phase 1
    // record linked to itself makes a loop of one.
    const int back = followNext(node(m_firstPhase).next,
                                [this](int at) { return at == m_firstPhase; });
    if (back < 0) {
        m_problems << QStringLiteral("Рабочий цикл не возвращается к фазе 1 (@%1)")
                          .arg(node(m_firstPhase).record->offset);
        // Without a loop firstPhaseNode must read as not found, although the record exists.
        m_firstPhase = -1;
        return false;
    }
    for (int at = m_firstPhase;;) {
        m_nodes[size_t(at)].onLoop = true;
        at = node(at).next;
        if (at == m_firstPhase) {
            break;
        }
    }
    return true;
}

void ImageGraph::checkReturnsToLoop()
{
    // Whether each record's next links lead into the loop: 1 yes, 0 no, -1
    // not known yet. A chain that lands nowhere was reported by the decoder;
    // one that runs in a circle off the loop is reported at the record whose
    // link closes the circle.
    std::vector<int> returns(m_nodes.size(), -1);
    std::vector<bool> onPath(m_nodes.size(), false);
    for (int i = 0; i < nodeCount(); ++i) {
        if (!node(i).reachable || returns[size_t(i)] >= 0) {
            continue;
        }
        // One walk along next, until it meets the loop, a record already decided, a record of this
        // same walk or the end of the chain. result stays 0 in the last two cases.
        std::vector<int> path;
        int at = i;
        int result = 0;
        while (true) {
            if (node(at).onLoop) {
                result = 1;
                break;
            }
            if (returns[size_t(at)] >= 0) {
                result = returns[size_t(at)];
                break;
            }
            if (onPath[size_t(at)]) {
                m_problems << QStringLiteral("@%1: ссылка next замыкает круг мимо рабочего цикла")
                                  .arg(node(path.back()).record->offset);
                break;
            }
            onPath[size_t(at)] = true;
            path.push_back(at);
            if (node(at).next < 0) {
                break;
            }
            at = node(at).next;
        }
        // The records of the walk share its result, so none is walked twice and a circle is
        // reported once. onPath is cleared, as it holds for one walk only.
        for (int visited : path) {
            returns[size_t(visited)] = result;
            onPath[size_t(visited)] = false;
        }
    }
}

void ImageGraph::label()
{
    m_nodes[size_t(m_start)].place = QStringLiteral("Стартовая запись (ЖМ)");
    m_nodes[size_t(m_allRed)].place = QStringLiteral("«Все красные»");
    // Goes by position in the image, not by links: with the start at 0 and all red at 3, records 1
    // and 2 get the numbers 1 and 2.
    for (int i = m_start + 1, k = 1; i < m_allRed; ++i, ++k) {
        m_nodes[size_t(i)].place = QStringLiteral("Переход в «Все красные», промтакт %1").arg(k);
    }
    for (int i = m_allRed + 1, k = 1; i < m_firstPhase; ++i, ++k) {
        m_nodes[size_t(i)].place = QStringLiteral("Выход из «Все красные», промтакт %1").arg(k);
    }

    // The working cycle, numbered from 1 in layout order; the call branch
    // goes on from the number of the last working phase's main step, with a
    // star, as an alternative to that phase's own steps.
    int phase = 0;
    int number = 0;
    int lastMain = 0;
    int step = 0;
    int i = m_firstPhase;
    // phase carries over between calls, so an intermediate record takes the phase of the last
    // phase record before it. step runs on through the loop and the call branch without a restart.
    const auto name = [&](Node &node, const QString &suffix) {
        const int type = node.record->type;
        if (isPhaseRecordType(type)) {
            phase = type;
            node.place = QStringLiteral("Такт %1%2, Ф%3").arg(number).arg(suffix).arg(type);
        } else {
            node.place
                = QStringLiteral("Такт %1%2, промтакт после Ф%3").arg(number).arg(suffix).arg(phase);
        }
        node.phaseIndex = phase - 1;
        node.step = step++;
    };
    for (; i < nodeCount() && node(i).onLoop; ++i) {
        ++number;
        if (isPhaseRecordType(node(i).record->type)) {
            lastMain = number;
        }
        name(m_nodes[size_t(i)], QString());
    }
    // If the loop has 7 records and its last phase record is number 5, the branch begins at 6*,
    // while step goes on from 7.
    number = lastMain;
    for (; i < nodeCount(); ++i) {
        ++number;
        name(m_nodes[size_t(i)], QStringLiteral("*"));
    }
}

void ImageGraph::linkRunning()
{
    const auto quick = [this](int at) {
        return at == m_start || at == m_allRed;
    };
    for (int i = 0; i < nodeCount(); ++i) {
        const Node &current = node(i);
        std::vector<int> &successors = m_running[size_t(i)];
        if (current.next >= 0) {
            successors.push_back(current.next);
        }
        // A call equal to next would list the same successor twice. A call link with the start or
        // all-red record at either end belongs to the quick transition.
        if (current.call >= 0 && current.call != current.next && !quick(i) && !quick(current.call)) {
            successors.push_back(current.call);
        }
    }
}

} // namespace Rlg
