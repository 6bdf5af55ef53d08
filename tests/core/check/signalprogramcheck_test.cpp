// The signal program check on hand-made projects, each with one kind of
// finding, checked through the images the builder makes (and, for damage
// and lamps the model does not know, through images changed afterwards).

#include "check/checktestsupport.h"
#include "core/model/project.h"

#include <gtest/gtest.h>

namespace Rlg {
namespace {

struct Case
{
    const char *name;
    const char *json;
    QStringList expected;
};

class CheckCases : public testing::TestWithParam<Case>
{};

TEST_P(CheckCases, FindsWhatTheImageShows)
{
    const CatalogueProject p = projectFromJson(GetParam().json);
    EXPECT_EQ(findingLines(*p.project), GetParam().expected);
}

const Case Cases[] = {
    {"sound", RLG_TWO_PHASES, {}},
    {"conflictInMainStep",
     R"("directions": [)" RLG_VEHICLE ", " RLG_VEHICLE R"(],
        "conflicts": [{"rows": [0, 1]}],
        "phases": [{"minTime": 10, "open": [0, 1]}, {"minTime": 12, "open": []}])",
     {QStringLiteral("Такт 1, Ф1: конфликт: 1Т и 2Т разрешены одновременно"),
      // Both still flash green in the first step after it.
      QStringLiteral("Такт 2, промтакт после Ф1: конфликт: 1Т и 2Т разрешены одновременно")}},
    {"conflictInIntermediateStep",
     // The second vehicle shows advance green from 4 s before the end, while
     // the first still flashes green until 3 s before it.
     R"("directions": [)" RLG_VEHICLE R"(,
         {"kind": "vehicle", "heads": [{"timing": [0, 6, 6, 3, 0, 0, 4, 4, 4, 0, 0, 0]}]}],
        "conflicts": [{"rows": [0, 1]}],
        "phases": [{"minTime": 10, "open": [0]}, {"minTime": 12, "open": [1]}])",
     {QStringLiteral("Такт 3, промтакт после Ф1: конфликт: 1Т и 2Т разрешены одновременно")}},
    {"conflictInCallBranch",
     // The pedestrian shows advance green for the last 3 s into the call
     // phase, while the vehicle stays green.
     R"("directions": [)" RLG_VEHICLE R"(,
         {"kind": "pedestrian", "heads": [{"timing": [0, 4, 4, 0, 0, 0, 3, 3, 3, 0, 0, 0]}]},
         {"kind": "callPanel"}],
        "conflicts": [{"rows": [0, 1]}],
        "phases": [{"minTime": 10, "open": [0]}],
        "callPhases": [{"minTime": 8, "open": [0, 1, 2]}])",
     {QStringLiteral("Такт 2*, промтакт после Ф1: конфликт: 1Т и 2П разрешены одновременно"),
      QStringLiteral("Такт 3*, Ф2: конфликт: 1Т и 2П разрешены одновременно"),
      QStringLiteral("Такт 4*, промтакт после Ф2: конфликт: 1Т и 2П разрешены одновременно")}},
    {"conflictThroughQuickTransition",
     // With the quick transition a call is served through all red straight
     // into the call phase: the steps into it are never run, the call phase
     // and its way back are.
     R"("quickCall": true,
        "directions": [)" RLG_VEHICLE R"(,
         {"kind": "pedestrian", "heads": [{"timing": [0, 4, 4, 0, 0, 0, 3, 3, 3, 0, 0, 0]}]},
         {"kind": "callPanel"}],
        "conflicts": [{"rows": [0, 1]}],
        "phases": [{"minTime": 10, "open": [0]}],
        "callPhases": [{"minTime": 8, "open": [0, 1, 2]}])",
     {QStringLiteral("Такт 3*, Ф2: конфликт: 1Т и 2П разрешены одновременно"),
      QStringLiteral("Такт 4*, промтакт после Ф2: конфликт: 1Т и 2П разрешены одновременно")}},
    {"yellowTooLong",
     R"("directions": [
         {"kind": "vehicle", "heads": [{"timing": [0, 7, 7, 4, 0, 0, 2, 2, 0, 0, 0, 0]}]},
         )" RLG_VEHICLE R"(],
        "phases": [{"minTime": 10, "open": [0]}, {"minTime": 12, "open": [1]}])",
     {QStringLiteral(
         "Такт 3, промтакт после Ф1: 1Т: желтый 4 с, норма 3 с (ОДМ 218.6.003-2011, §9.2)")}},
    {"redYellowTooLong",
     R"("directions": [)" RLG_VEHICLE R"(,
         {"kind": "vehicle", "heads": [{"timing": [0, 6, 6, 3, 0, 0, 3, 3, 0, 0, 0, 0]}]}],
        "phases": [{"minTime": 10, "open": [0]}, {"minTime": 12, "open": [1]}])",
     {QStringLiteral("Такт 3, промтакт после Ф1: 2Т: красный с желтым 3 с, норма не более 2 с "
                     "(ОДМ 218.6.003-2011, §9.2)")}},
    {"greenFlashingTooLong",
     R"("directions": [
         {"kind": "vehicle", "heads": [{"timing": [0, 7, 7, 3, 0, 0, 2, 2, 0, 0, 0, 0]}]},
         )" RLG_VEHICLE R"(],
        "phases": [{"minTime": 10, "open": [0]}, {"minTime": 12, "open": [1]}])",
     {QStringLiteral("Такт 2, промтакт после Ф1: 1Т: зеленый мигающий 4 с, норма 3 с "
                     "(ОДМ 218.6.003-2011, §9.4)")}},
    {"greenFlashingLeftOut",
     R"("directions": [
         {"kind": "vehicle", "heads": [{"timing": [0, 3, 3, 3, 0, 0, 2, 2, 0, 0, 0, 0]}]},
         )" RLG_VEHICLE R"(],
        "phases": [{"minTime": 10, "open": [0]}, {"minTime": 12, "open": [1]}])",
     {QStringLiteral("Такт 2, промтакт после Ф1: 1Т закрывается без зеленого мигающего, норма "
                     "3 с (ОДМ 218.6.003-2011, §9.4)")}},
    {"closesWithoutYellow",
     R"("directions": [
         {"kind": "vehicle", "heads": [{"timing": [0, 3, 3, 0, 0, 0, 2, 2, 0, 0, 0, 0]}]},
         )" RLG_VEHICLE R"(],
        "phases": [{"minTime": 10, "open": [0]}, {"minTime": 12, "open": [1]}])",
     {QStringLiteral("Такт 4, Ф2: 1Т закрывается без желтого сигнала")}},
    {"arrowFlashing",
     // The arrow's green flashing is timed; the arrow with sound flashes its
     // green all the time, so its lamps cannot tell.
     R"("directions": [)" RLG_VEHICLE R"(,
         {"kind": "arrow", "heads": [{"timing": [0, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0]}]},
         {"kind": "arrowSound", "heads": [{"timing": [0, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0]}]}],
        "phases": [{"minTime": 10, "open": [0]}, {"minTime": 12, "open": [1, 2]}])",
     {QStringLiteral("Переход в «Все красные», промтакт 1: 2С: зеленый мигающий 4 с, норма 3 с "
                     "(ОДМ 218.6.003-2011, §9.4)"),
      QStringLiteral("Такт 5, промтакт после Ф2: 2С: зеленый мигающий 4 с, норма 3 с "
                     "(ОДМ 218.6.003-2011, §9.4)")}},
};

INSTANTIATE_TEST_SUITE_P(SignalProgramCheck,
                         CheckCases,
                         testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace Rlg
