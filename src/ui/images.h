#pragma once

// Images: the pictures of the main window, drawn in code so that they scale
// and need no resource files: the toolbar commands, the lamp of an output's
// colour and the marker of a controller that cannot be deleted.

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

    static QColor redLamp() { return {230, 30, 30}; }
    static QColor yellowLamp() { return {250, 200, 0}; }
    static QColor greenLamp() { return {20, 180, 40}; }
    static QColor tramLamp() { return {235, 235, 245}; }
};

} // namespace Rlg
