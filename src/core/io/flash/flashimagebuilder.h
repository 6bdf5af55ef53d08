#pragma once

// FlashImageBuilder: builds the flash image one controller of a project runs
// from (layout in flashimagelayout.h). The image holds the whole signal
// program of the intersection as a linked graph of signal-state records,
// with the lamps of this controller's outputs only, then the plans and the
// controller's channel table. It reads the project as it is (the transitions
// must be current, as the project keeps them) and changes nothing.
//
// Every controller's image of a project has the same size; imageSize gives it
// without building. An image that could not be addressed or read is never
// built: more than MaxPhaseCount phases would make phase numbers collide with
// the step and start record types, and an image of AddressableSize bytes or
// more, or a record longer than its length byte can tell, would be read
// wrongly.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Rlg {

class Project;

class FlashImageBuilder
{
public:
    static constexpr int MaxPhaseCount = 12;

    // "Размер данных слишком велик!"
    static QString tooLargeMessage();

    // The exact size in bytes of every controller's image of project,
    // checksum included; not limited to what can be built.
    static qint64 imageSize(const Project &project);
    // The image fits in limit bytes and every record fits its length byte.
    static bool fitsIn(const Project &project, qint64 limit);

    // Throws RlgError when project has more than MaxPhaseCount phases.
    static void checkPhaseCount(const Project &project);
    // Throws RlgError when no image of project can be built: what
    // checkPhaseCount throws, or tooLargeMessage() when the image would not
    // fit its 16-bit offsets or a record its length byte.
    static void checkProject(const Project &project);

    // The image of the controller at controllerIndex, exactly imageSize()
    // bytes. Throws what checkProject throws, "Incorrect output!" for a wired
    // output its direction does not hold, and RlgError for a controller index
    // outside the list or a plan entry naming something outside the project.
    static QByteArray BuildFlashImage(const Project &project, int controllerIndex);
};

} // namespace Rlg
