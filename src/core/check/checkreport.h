#pragma once

// CheckReport: what the signal program check found in the flash images of a
// project, one CheckFinding per fault, in the order the check met them:
// damage to the images first, then conflicts, heads that close without
// yellow, and the norm profile's timings.
//
// Conflicts and damage are errors: such images must not reach a controller.
// Heads that close without yellow and timings outside the norm are
// warnings: the engineer decides.

#include <QList>
#include <QString>
#include <QStringList>

namespace Rlg {

struct CheckFinding
{
    enum class Kind {
        // A record, link, checksum or length of an image is wrong, or the
        // images of the controllers do not run one program.
        Damage,
        // Two conflicting heads are permissive in the same record.
        Conflict,
        // A vehicle head stops being permissive without showing yellow.
        NoYellow,
        // A signal lasts longer or shorter than the norm profile allows.
        Norm,
    };

    Kind kind = Kind::Damage;
    // Where: "Такт 5, Ф2", "«Все красные»", "Контроллер 2"; empty when the
    // whole image is meant.
    QString place;
    // The heads involved, by name ("1Т").
    QStringList heads;
    // The finding in words, without the place.
    QString text;
    // The controllers (indexes from 0) whose images show it.
    QList<int> controllers;
    // The phase (combined index) and the step (position among the expanded
    // steps of the phases grid) of the record, for the editor to show; -1
    // where the record has none (the start and all-red records, damage).
    int phaseIndex = -1;
    int step = -1;

    bool isError() const { return kind == Kind::Damage || kind == Kind::Conflict; }
    // "Такт 5, Ф2: конфликт: 1Т и 3Т разрешены одновременно".
    QString line() const;
};

class CheckReport
{
public:
    enum class Outcome { Clean, Warnings, Errors };

    CheckReport() = default;
    explicit CheckReport(QString profileName)
        : m_profileName(std::move(profileName))
    {}

    // The norm profile the timings were checked against; empty for none.
    const QString &profileName() const { return m_profileName; }
    const QList<CheckFinding> &findings() const { return m_findings; }
    void add(CheckFinding finding) { m_findings << std::move(finding); }

    int errorCount() const;
    int warningCount() const;
    bool hasErrors() const { return errorCount() > 0; }
    Outcome outcome() const;
    // The same for the findings that name the controller at index.
    Outcome outcome(int controllerIndex) const;

    // The outcome in words: "без замечаний", "ошибок: 2, предупреждений: 1".
    QString result() const;
    // The same for the findings that name the controller at index, for the
    // passport.
    QString controllerResult(int controllerIndex) const;
    // A line to show: "Замечаний нет (нормы: ОДМ …)", "Ошибок: 2 (нормы не
    // проверялись)".
    QString summary() const;
    // "нормы: ОДМ …", or "нормы не проверялись" for no profile.
    static QString profileText(const QString &profileName);
    // Every finding's line.
    QStringList lines() const;

private:
    QString m_profileName;
    QList<CheckFinding> m_findings;
};

} // namespace Rlg
