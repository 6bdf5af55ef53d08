#pragma once

// Helpers shared by the tests of the signal program check: the bundled norm
// profile and small projects written as JSON fragments.

#include "flashtestsupport.h"

#include <QStringList>

namespace Rlg {

class NormProfile;

// The bundled profile "ОДМ 218.6.003-2011 (Россия)".
NormProfile odmProfile();

// A project of controllers of model 4 (32 outputs, largeCatalogue()) and
// whatever else the JSON fragment (top-level keys without the braces) gives.
CatalogueProject projectFromJson(const char *fragment, int controllers = 1);

// The lines of the check's findings against odmProfile().
QStringList findingLines(const Project &project);

// A vehicle head's direction: green flashing 3 s, yellow 3 s, red with
// yellow 2 s, as the norm wants.
// clang-format off
#define RLG_VEHICLE R"({"kind": "vehicle", "heads": [{"timing": [0, 6, 6, 3, 0, 0, 2, 2, 0, 0, 0, 0]}]})"

// Two such vehicles in conflict, each open in a phase of its own.
#define RLG_TWO_PHASES R"("directions": [)" RLG_VEHICLE ", " RLG_VEHICLE R"(], "conflicts": [{"rows": [0, 1]}], "phases": [{"minTime": 10, "open": [0]}, {"minTime": 12, "open": [1]}])"
// clang-format on

} // namespace Rlg
