#pragma once

// PassportCheck: what the passport prints about the controllers' flash
// images, so that field staff can compare the paper with the controller and
// the engineer who signs it sees what the check found: per controller the
// image's figures (size, 16-bit checksum, CRC-16/KERMIT), and the rows of
// the check's results: per controller its outcome against the named norm
// profile, then every finding. A project of which no image can be built gets
// one error row with the reason and no figures.
//
// A default-constructed PassportCheck is empty: the passport then shows
// neither section.

#include "core/check/controllerimagefigures.h"

#include <QList>
#include <QString>

namespace Rlg {

class NormProfile;
class Project;

class PassportCheck
{
public:
    // The codes of the passport's data script: 0 passed, 1 warning, 2 error.
    enum class Level { Passed = 0, Warning = 1, Error = 2 };

    struct Row
    {
        Level level = Level::Passed;
        QString text;
    };

    PassportCheck() = default;

    // Builds the images and checks them; never throws.
    static PassportCheck ofProject(const Project &project, const NormProfile &profile);

    const QList<ControllerImageFigures> &images() const { return m_images; }
    const QList<Row> &rows() const { return m_rows; }
    bool isEmpty() const { return m_images.isEmpty() && m_rows.isEmpty(); }

    // "сумма 0x1A2B, CRC-16/KERMIT 0x3C4D".
    static QString checksumsText(const ControllerImageFigures &figures);
    // "норма", "предупреждение", "ошибка", as the passport's pages name them.
    static QString levelName(Level level);

private:
    QList<ControllerImageFigures> m_images;
    QList<Row> m_rows;
};

} // namespace Rlg
