#pragma once

// Images: the pictures of the main window, drawn in code so that they scale
// and need no resource files: the toolbar commands, the lamp of an output's
// colour and the marker of a controller that cannot be deleted.
//
// The pictures of the grids come as icons that draw themselves at the size
// and device pixel ratio they are painted at (cached per size), so they stay
// sharp at any screen scaling; a state picture may also be stretched over a
// whole cell.

#include "ui/command.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace Rlg {

class Images
{
public:
    static constexpr int CommandSize = 24;
    static constexpr int CellImageSize = 11;

    static QIcon commandIcon(Command command);
    // A round lamp of that colour.
    static QPixmap lamp(const QColor &color);
    static QPixmap lockMarker();
    // The small picture of a direction kind (by its kind code: vehicle,
    // pedestrian, arrow, tram, call panel).
    static QPixmap directionKind(int kindCode);
    // The lamp of a lamp slot: red, yellow, green, then the tram's white lamps.
    static QPixmap slotLamp(int slot);

    // The picture of a head type (0 to 9): its direction's kind; the tram's
    // heads show the direction of their white bar.
    static QIcon headTypeIcon(int headType);
    // The lamp of a lamp slot (0 to 6): red, yellow, green, then the tram's
    // left, straight and right bars and the lamp they share.
    static QIcon slotIcon(int slot);
    // Lamp monitoring of slot 0 (red) or slot 2 (green).
    static QIcon monitoringIcon(int slot);
    // The lamp power of a head.
    static QIcon lampPowerIcon();
    // What a head shows in a step, by state code: green (1 and 8), green
    // flashing (2), yellow (3), red (4 and 6), red with yellow (7), closing
    // (11) and opening (10) over a whole transition. A null icon for any
    // other code. The picture fills whatever rectangle it is painted into.
    static QIcon stateIcon(int stateCode);
    // The mark of a head that lets traffic through together with a head it
    // conflicts with: a red disc with a white exclamation mark, which stands
    // out on any state picture.
    static QIcon conflictIcon();

    // The pictures of the plan trees and their menus, numbered as in the
    // anchor image list.
    enum class Anchor {
        // A plan or cycle that an entry of a higher plan chooses.
        UsedPlan = 1,
        // The pseudo-cycle "ОС" (signals off).
        CycleOS = 3,
        // The pseudo-cycle "ЖМ" (yellow flashing).
        CycleZhM = 4,
        WorkingCycle = 5,
        DayPlan = 6,
        WeekPlan = 7,
    };
    static QIcon anchorIcon(Anchor image);

    static QColor redLamp() { return {230, 30, 30}; }
    static QColor yellowLamp() { return {250, 200, 0}; }
    static QColor greenLamp() { return {20, 180, 40}; }
    static QColor tramLamp() { return {235, 235, 245}; }
};

} // namespace Rlg
