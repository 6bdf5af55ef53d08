/*
 * Turns the check of the controllers' images into printable rows. ofProject has
 * ControllerImageFigures::ofProject produce the figures and fill one report in the same call, then
 * writes a row for each figures entry and, after those, a row for each finding. The remaining
 * functions only format single values.
 */
#include "core/check/passportcheck.h"

#include "core/check/checkreport.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QStringList>

namespace Rlg {

namespace {

PassportCheck::Level levelOf(CheckReport::Outcome outcome)
{
    switch (outcome) {
    case CheckReport::Outcome::Clean:
        return PassportCheck::Level::Passed;
    case CheckReport::Outcome::Warnings:
        return PassportCheck::Level::Warning;
    case CheckReport::Outcome::Errors:
        break;
    }
    // Errors leaves the switch, so a value outside the enumerators reads as an error too, not as
    // passed.
    return PassportCheck::Level::Error;
}

// " (контроллер 2)" when a finding is not in every controller's image.
QString controllersText(const CheckFinding &finding, int controllerCount)
{
    // A list with no controllers and one that covers them all both give no suffix. With two
    // controllers, {1} gives " (контроллер 2)" and {0, 1} gives nothing.
    if (finding.controllers.isEmpty() || finding.controllers.size() >= controllerCount) {
        return {};
    }
    QStringList numbers;
    for (const int c : finding.controllers) {
        numbers << QString::number(c + 1);
    }
    return numbers.size() == 1
               ? QStringLiteral(" (контроллер %1)").arg(numbers.constFirst())
               : QStringLiteral(" (контроллеры %1)").arg(numbers.join(QStringLiteral(", ")));
}

} // namespace

PassportCheck PassportCheck::ofProject(const Project &project, const NormProfile &profile)
{
    PassportCheck check;
    CheckReport report;
    try {
        check.m_images = ControllerImageFigures::ofProject(project, profile, &report);
    } catch (const RlgError &error) {
        // The assignment to m_images did not happen when the call threw, so this row is the whole
        // result.
        check.m_rows << Row{Level::Error,
                            QStringLiteral("Образы не построены: %1").arg(error.message())};
        return check;
    }
    for (const ControllerImageFigures &figures : std::as_const(check.m_images)) {
        check.m_rows << Row{levelOf(report.outcome(figures.controllerIndex)),
                            QStringLiteral("Контроллер %1: %2 (%3)")
                                .arg(figures.controllerIndex + 1)
                                .arg(figures.checkResult,
                                     CheckReport::profileText(figures.profileName))};
    }
    for (const CheckFinding &finding : report.findings()) {
        check.m_rows << Row{finding.isError() ? Level::Error : Level::Warning,
                            finding.line() + controllersText(finding, project.ControllerCount())};
    }
    return check;
}

QString PassportCheck::checksumsText(const ControllerImageFigures &figures)
{
    const auto hex = [](quint16 value) {
        // Pads to four digits and raises the case before the prefix is joined, so the x stays
        // small: 0x1a2 becomes 0x01A2.
        return QStringLiteral("0x") + QString::number(value, 16).rightJustified(4, u'0').toUpper();
    };
    return QStringLiteral("сумма %1, CRC-16/KERMIT %2").arg(hex(figures.checksum), hex(figures.crc));
}

QString PassportCheck::levelName(Level level)
{
    switch (level) {
    case Level::Passed:
        return QStringLiteral("норма");
    case Level::Warning:
        return QStringLiteral("предупреждение");
    case Level::Error:
        break;
    }
    return QStringLiteral("ошибка");
}

} // namespace Rlg
