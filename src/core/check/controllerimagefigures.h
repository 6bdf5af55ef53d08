#pragma once

// ControllerImageFigures: what a printed passport says about each
// controller's flash image, so that field staff can compare the paper with
// the controller: the image's size, its 16-bit checksum (the sum the image
// ends with) and its CRC-16/KERMIT (over the whole image, checksum
// included), and the outcome of the signal program check for that
// controller with the name of the norm profile it was checked against.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace Rlg {

class CheckReport;
class NormProfile;
class Project;

struct ControllerImageFigures
{
    int controllerIndex = 0;
    int size = 0;
    quint16 checksum = 0;
    quint16 crc = 0;
    // "без замечаний", "ошибок: 1, предупреждений: 2".
    QString checkResult;
    // Empty when no norm profile was used.
    QString profileName;

    // One entry per controller, in controller order; the whole check's
    // report goes to report when it is not null. Throws what
    // FlashImageBuilder::BuildFlashImage throws.
    static QList<ControllerImageFigures> ofProject(const Project &project,
                                                   const NormProfile &profile,
                                                   CheckReport *report = nullptr);
};

} // namespace Rlg
