#pragma once

// ImageGraph: the signal program of a decoded flash image as the controller
// runs it. The signal records are the nodes, their next, second and call
// links the edges. It finds the start record, the all-red record the start
// leads to, the first working phase (the first phase 1 record on the next
// links from all red) and the working loop, which runs along next links from
// the first working phase back to it; the phase records on the loop are the
// working phases, the records laid out after it the call branch.
//
// Each node knows its place in words ("Такт 5, Ф2", "«Все красные»") and its
// phase and step in the phases grid, counted from the image's own layout.
//
// What cannot be found is a problem, and so is a circle of next links off the
// loop that the controller can reach (it would never come back to the working
// cycle); what the decoder already reports (links that land nowhere, wrong
// lengths and checksums) is not repeated.

#include "core/io/flash/flashimagedecoder.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Rlg {

class ImageGraph
{
public:
    struct Node
    {
        const FlashImageDecoder::SignalRecord *record = nullptr;
        // Node indexes; -1 for no link or one that lands on no record.
        int next = -1;
        int second = -1;
        int call = -1;
        // Seconds: a phase record lasts its minimum, or more in a cycle.
        int minDuration = 0;
        int maxDuration = 0;
        // Some chain of links from where the controller enters leads here.
        bool reachable = false;
        bool onLoop = false;
        QString place;
        // Combined phase index and expanded step position, or -1.
        int phaseIndex = -1;
        int step = -1;
    };

    // image must outlive the graph.
    explicit ImageGraph(const FlashImageDecoder::Image &image);

    const std::vector<Node> &nodes() const { return m_nodes; }
    const Node &node(int index) const { return m_nodes[size_t(index)]; }
    int nodeCount() const { return int(m_nodes.size()); }
    // -1 when not found.
    int startNode() const { return m_start; }
    int allRedNode() const { return m_allRed; }
    int firstPhaseNode() const { return m_firstPhase; }
    // The node the header's links name, where the way into all red begins;
    // -1 when it names no record.
    int headerLinkNode() const { return m_headerLink; }

    // The links along which signals are timed: next links, and the call
    // links of the call branch. Not the second links (the controller's
    // jumps into all red or back to the start, on a command or a fault), nor
    // the quick transition's call links into and out of all red.
    const std::vector<int> &runningSuccessors(int node) const { return m_running[size_t(node)]; }

    const QStringList &problems() const { return m_problems; }

private:
    int indexOf(int offset) const;
    // Follows next links from node for at most nodeCount() steps until
    // stop(index) holds; returns that index or -1.
    template<typename Stop>
    int followNext(int node, Stop stop) const;
    bool findLoop();
    void markReachable();
    void checkReturnsToLoop();
    void label();
    void linkRunning();

    const FlashImageDecoder::Image &m_image;
    std::vector<Node> m_nodes;
    std::vector<std::vector<int>> m_running;
    int m_start = -1;
    int m_allRed = -1;
    int m_firstPhase = -1;
    int m_headerLink = -1;
    QStringList m_problems;
};

} // namespace Rlg
