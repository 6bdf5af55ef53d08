/*
 * Builds the flash image of each controller, checks the images together and then takes the figures
 * of each image. The position in the list is the controller index throughout, from building to the
 * findings' controller numbers.
 */
#include "core/check/controllerimagefigures.h"

#include "core/bytes/crc.h"
#include "core/check/normprofile.h"
#include "core/check/signalprogramcheck.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/model/project.h"

namespace Rlg {

QList<ControllerImageFigures> ControllerImageFigures::ofProject(const Project &project,
                                                                const NormProfile &profile,
                                                                CheckReport *report)
{
    QList<QByteArray> images;
    for (int c = 0; c < project.ControllerCount(); ++c) {
        images << FlashImageBuilder::BuildFlashImage(project, c);
    }
    CheckReport checked = SignalProgramCheck::checkImages(project, images, profile);
    QList<ControllerImageFigures> figures;
    for (int c = 0; c < images.size(); ++c) {
        const QByteArray &image = images[c];
        ControllerImageFigures entry;
        entry.controllerIndex = c;
        entry.size = int(image.size());
        // The low byte comes first: 0x34, 0x12 give 0x1234. The quint8 casts keep bytes above 0x7F
        // from spreading their sign. The image must hold at least two bytes.
        entry.checksum = quint16(quint8(image.at(image.size() - 2))
                                 | quint8(image.at(image.size() - 1)) << 8);
        entry.crc = crc16(image);
        entry.checkResult = checked.controllerResult(c);
        entry.profileName = checked.profileName();
        figures << entry;
    }
    // Moved only now, as the loop above still reads checked.
    if (report) {
        *report = std::move(checked);
    }
    return figures;
}

} // namespace Rlg
