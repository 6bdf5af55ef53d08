// Damaged images must end in findings, never crash or hang the check. Run
// under the sanitizers in CI.

#include "check/checktestsupport.h"
#include "core/check/normprofile.h"
#include "core/check/signalprogramcheck.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/model/project.h"
#include "projectgenerator.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

TEST(SignalProgramCheckFuzz, MutatedImagesOfGeneratedProjects)
{
    const NormProfile profile = odmProfile();
    QRandomGenerator random(5);
    for (unsigned seed = 1; seed <= 12; ++seed) {
        ProjectGenerator generator(seed);
        const CatalogueProject p = generator.project();
        const Project &project = *p.project;
        QList<QByteArray> built;
        for (int c = 0; c < project.ControllerCount(); ++c) {
            built << FlashImageBuilder::BuildFlashImage(project, c);
        }
        for (int round = 0; round < 150; ++round) {
            QList<QByteArray> images = built;
            QByteArray &image = images[int(random.bounded(int(images.size())))];
            const int changes = 1 + int(random.bounded(4));
            for (int c = 0; c < changes; ++c) {
                image[int(random.bounded(int(image.size())))] = char(random.bounded(256));
            }
            // Keep the checksums right in most rounds, so that the damage
            // reaches the replay.
            const bool resealed = random.bounded(4) != 0;
            if (resealed) {
                resealImage(image);
            }
            const CheckReport report = SignalProgramCheck::checkImages(project, images, profile);
            // An image whose checksum does not fit it is never let through.
            quint16 sum = 0;
            for (qsizetype i = 0; i < image.size() - 2; ++i) {
                sum = quint16(sum + quint8(image[i]));
            }
            if (sum != quint16(quint8(image[image.size() - 2]) | quint8(image.back()) << 8)) {
                EXPECT_TRUE(report.hasErrors()) << seed << " " << round;
            }
        }
    }
}

} // namespace
} // namespace Rlg
