/*
 * Turns the collected findings into counts, an outcome and the Russian texts that show them.
 * Totals count a finding once, while a controller's figures count it for each controller it names,
 * so the controllers' numbers can add up to more than the total. Both ways end in resultText and
 * outcomeOf, which keeps their wording and ranking alike. Counts are taken from the list at each
 * call, so they follow every add.
 */
#include "core/check/checkreport.h"

#include <algorithm>

namespace Rlg {

namespace {

QString resultText(int errors, int warnings)
{
    QStringList parts;
    if (errors > 0) {
        parts << QStringLiteral("ошибок: %1").arg(errors);
    }
    if (warnings > 0) {
        parts << QStringLiteral("предупреждений: %1").arg(warnings);
    }
    return parts.isEmpty() ? QStringLiteral("без замечаний") : parts.join(QStringLiteral(", "));
}

CheckReport::Outcome outcomeOf(int errors, int warnings)
{
    return errors > 0     ? CheckReport::Outcome::Errors
           : warnings > 0 ? CheckReport::Outcome::Warnings
                          : CheckReport::Outcome::Clean;
}

struct Counts
{
    int errors = 0;
    int warnings = 0;
};

// A finding whose controllers list is empty counts for no controller: the total may then show an
// error while each controller reads "без замечаний".
Counts countsFor(const QList<CheckFinding> &findings, int controllerIndex)
{
    Counts counts;
    for (const CheckFinding &finding : findings) {
        if (finding.controllers.contains(controllerIndex)) {
            ++(finding.isError() ? counts.errors : counts.warnings);
        }
    }
    return counts;
}

} // namespace

QString CheckFinding::line() const
{
    return place.isEmpty() ? text : QStringLiteral("%1: %2").arg(place, text);
}

int CheckReport::errorCount() const
{
    return int(std::count_if(m_findings.begin(), m_findings.end(), [](const CheckFinding &f) {
        return f.isError();
    }));
}

int CheckReport::warningCount() const
{
    // Whatever isError does not claim is a warning, so a new Kind lands here unless isError names
    // it.
    return int(m_findings.size()) - errorCount();
}

CheckReport::Outcome CheckReport::outcome() const
{
    return outcomeOf(errorCount(), warningCount());
}

CheckReport::Outcome CheckReport::outcome(int controllerIndex) const
{
    const Counts counts = countsFor(m_findings, controllerIndex);
    return outcomeOf(counts.errors, counts.warnings);
}

QString CheckReport::result() const
{
    return resultText(errorCount(), warningCount());
}

QString CheckReport::controllerResult(int controllerIndex) const
{
    const Counts counts = countsFor(m_findings, controllerIndex);
    return resultText(counts.errors, counts.warnings);
}

QString CheckReport::summary() const
{
    // Raises the first letter only: "ошибок: 2" becomes "Ошибок: 2".
    const QString outcome = m_findings.isEmpty() ? QStringLiteral("Замечаний нет")
                                                 : result().left(1).toUpper() + result().mid(1);
    return QStringLiteral("%1 (%2)").arg(outcome, profileText(m_profileName));
}

QString CheckReport::profileText(const QString &profileName)
{
    return profileName.isEmpty() ? QStringLiteral("нормы не проверялись")
                                 : QStringLiteral("нормы: %1").arg(profileName);
}

QStringList CheckReport::lines() const
{
    QStringList lines;
    for (const CheckFinding &finding : m_findings) {
        lines << finding.line();
    }
    return lines;
}

} // namespace Rlg
