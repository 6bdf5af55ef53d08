#pragma once

// SignalProgramCheck: the safety check of a project's signal program, made
// on the flash images the controllers run rather than on the model's own
// view of the steps. Every controller's image is decoded (every checksum,
// length and link), the images must run one program (the same records,
// links, durations and plans), and the program is replayed from where the
// controller enters it (the start record and the header's link) through
// every link: all red, every phase and step, the call branch and the quick
// transition. In every record the controller can reach, the lamps of the
// images give each head's state (HeadSignals); along the links it runs
// (ImageGraph::runningSuccessors), the states give how long each signal
// lasts.
//
// It finds: damage to the images; two conflicting heads permissive in one
// record; a vehicle head that stops being permissive without showing yellow;
// and, for each rule of the norm profile, a signal that lasts longer or
// shorter than the rule allows, or is left out where it belongs (green
// flashing before a head closes, yellow as it closes, red with yellow before
// it opens).

#include "core/check/checkreport.h"

#include <QByteArray>
#include <QList>

namespace Rlg {

class NormProfile;
class Project;

class SignalProgramCheck
{
public:
    // Builds the image of every controller and checks them. Throws what
    // FlashImageBuilder::BuildFlashImage throws for a project of which no
    // image can be built.
    static CheckReport check(const Project &project, const NormProfile &profile);

    // Checks the images given, one per controller in controller order (as
    // built, or as read back from flash files), against the project's
    // wiring and conflicts.
    static CheckReport checkImages(const Project &project,
                                   const QList<QByteArray> &images,
                                   const NormProfile &profile);
};

} // namespace Rlg
