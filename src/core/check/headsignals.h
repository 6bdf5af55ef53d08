#pragma once

// HeadSignals: what every shown head of a project shows in every record of
// its controllers' flash images, read back from the lamps: the outputs wired
// to the head's lamp slots (the project's wiring), lit, steady or flashing in
// the image of the controller each output belongs to. The lamps of a head
// become the state whose lamps they are for the head's type (the same tables
// the image builder lights them by); the state is Unknown when they match
// none, which a tram head whose shared lamps another head of the tram lights
// may well do.
//
// A head is permissive where every wired lamp that carries its green is lit,
// steady or flashing; a head without a wired green lamp never is.

#include "core/io/flash/flashimagedecoder.h"
#include "core/model/headtypes.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace Rlg {

class ImageGraph;
class Project;
class TTrend;

class HeadSignals
{
public:
    // Lamps that match no state of the head's type.
    static constexpr int Unknown = -1;

    struct Head
    {
        const TTrend *trend = nullptr;
        QString name;
        int type = 0;
        // Slots wired to an output with a channel (bit s = slot s).
        quint8 wired = 0;
        // The controllers (indexes) whose outputs light the head.
        QList<int> controllers;
        // The controllers of the head's green lamps.
        QList<int> greenControllers;
    };

    // images: the decoded image of each controller, in controller order; the
    // graph is that of the first.
    HeadSignals(const Project &project,
                const ImageGraph &graph,
                const QList<FlashImageDecoder::Image> &images);

    int headCount() const { return int(m_heads.size()); }
    const Head &head(int index) const { return m_heads[size_t(index)]; }
    // The index of a shown head, or -1.
    int indexOf(const TTrend *trend) const;

    // A state code of TrendState (Green, GreenFlashing, Yellow, RedYellow,
    // Red), FlashLampTables::ZhMState, FlashLampTables::OffState, or Unknown.
    int state(int node, int head) const { return m_states[cell(node, head)]; }
    bool isPermissive(int node, int head) const { return m_permissive[cell(node, head)]; }
    // The head can show state, and its lamps tell it from every other state.
    bool canShow(int head, int state) const;

private:
    struct Lamp
    {
        int controller = -1;
        quint32 code = 0;
    };

    size_t cell(int node, int head) const { return size_t(node) * m_heads.size() + size_t(head); }
    // The state of a head whose wired lamps are lit and flashing as given.
    int stateOf(const Head &head, quint8 lit, quint8 flashing) const;

    std::vector<Head> m_heads;
    QHash<const TTrend *, int> m_indexes;
    std::vector<std::array<Lamp, SlotCount>> m_lamps;
    std::vector<qint8> m_states;
    std::vector<bool> m_permissive;
};

} // namespace Rlg
