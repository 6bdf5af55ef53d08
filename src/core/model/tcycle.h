#pragma once

// TCycle: one working cycle of the project, or one of the two pseudo-cycles
// "ЖМ" and "ОС" that a day plan entry may choose instead. The phase durations
// of a cycle are kept by the phases themselves (one entry per cycle, by the
// cycle's index); a cycle's UseCount is the number of day plan entries
// choosing it.

#include "core/model/tlinkedobject.h"

namespace Rlg {

class TCycle : public TLinkedObject
{
public:
    explicit TCycle(QString name)
        : TLinkedObject(std::move(name))
    {}

    static QString newCycleName() { return QStringLiteral("Новый цикл"); }
    static QString zhmName() { return QStringLiteral("ЖМ"); }
    static QString osName() { return QStringLiteral("ОС"); }
};

} // namespace Rlg
