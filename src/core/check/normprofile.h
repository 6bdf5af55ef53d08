#pragma once

// NormProfile: the timing rules of one national norm for signal heads, read
// from a small JSON file (data/norms/*.json), so that another country's rules
// need a file, not code. A rule limits how long one signal lasts on heads of
// the named direction kinds and names the section of the document it comes
// from; the signal program check measures the signals in the flash images
// and reports every value a rule does not allow.
//
// The file:
//     {
//         "format": "rlg-norm-profile",
//         "name": "ОДМ 218.6.003-2011 (Россия)",
//         "document": "ОДМ 218.6.003-2011",
//         "rules": [
//             {"signal": "yellow", "kinds": ["vehicle"], "min": 3, "max": 3,
//              "section": "§9.2"},
//             ...
//         ]
//     }
// "signal" is "greenFlashing", "yellow" or "redYellow"; "kinds" are the
// direction kind words of the project's JSON form ("vehicle", "arrow", ...);
// "min" and "max" are whole seconds from 0 to 255, either may be left out;
// "section" may be left out too.
//
// A default-constructed profile has no rules: the check then looks at
// conflicts and the image alone.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Rlg {

class ProgramFolder;

class NormProfile
{
public:
    // The signals a rule can time; each is one state of a head.
    enum class Signal { GreenFlashing, Yellow, RedYellow };

    struct Rule
    {
        Signal signal = Signal::Yellow;
        // Bit t: heads of type t.
        quint16 headTypes = 0;
        int min = 0;
        // -1: no upper limit.
        int max = -1;
        QString section;

        bool appliesTo(int headType) const { return headType >= 0 && (headTypes >> headType) & 1; }
        bool allows(int seconds) const { return seconds >= min && (max < 0 || seconds <= max); }
        // "3 с", "не более 2 с", "не менее 3 с", "от 3 до 5 с".
        QString limitText() const;
    };

    static constexpr char FormatName[] = "rlg-norm-profile";
    // The folder of profiles beside the program and in the data folders, and
    // the profile a check uses unless another is chosen.
    static constexpr char FolderName[] = "norms";
    static constexpr char DefaultFileName[] = "ru-odm-218.6.003-2011.json";

    NormProfile() = default;

    const QString &name() const { return m_name; }
    const QString &document() const { return m_document; }
    const QList<Rule> &rules() const { return m_rules; }
    bool isEmpty() const { return m_rules.isEmpty(); }

    // "ОДМ 218.6.003-2011, §9.2".
    QString citation(const Rule &rule) const;
    // "зеленый мигающий", "желтый", "красный с желтым".
    static QString signalName(Signal signal);

    // Throws RlgError naming the place of the fault ("rules[1].max: ...").
    static NormProfile fromJson(const QByteArray &text);
    // Throws RlgError with the file's name in front of the fault.
    static NormProfile readFile(const QString &path);

    // The profile files in the "norms" folders of folder, by file name: one
    // beside the program hides one of the same name in a data folder.
    static QStringList profileFiles(const ProgramFolder &folder);
    // The default profile's file, or the first profile file; empty when
    // there is none.
    static QString defaultProfileFile(const ProgramFolder &folder);

private:
    QString m_name;
    QString m_document;
    QList<Rule> m_rules;
};

} // namespace Rlg
