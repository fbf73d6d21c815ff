// The campaign file as the game and `--levels` read it, with a placement box per red unit so the
// overlap rule runs too. An accepted file keeps its promises: lists not empty, every red unit on
// the red half at a whole-number x.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "army/LevelsFile.h"

using namespace rf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto box = [](Army, float x, float z) { return Bounds{{x, 0.5f, z}, {0.4f, 0.5f, 0.4f}}; };
    const LevelsLoadResult r = ParseLevels(text, "levels.json", box);
    if (!r.ok()) {
        fuzz::RequireOneLine(r.error);
        return 0;
    }
    fuzz::Require(!r.levels.campaign.empty() && !r.levels.epic.empty(), "an accepted file has both lists");
    for (const auto* list : {&r.levels.campaign, &r.levels.epic})
        for (const LevelValues& level : *list) {
            fuzz::Require(!level.levelSetUp.ArmySetUp.empty(), "every level has red units");
            for (const LevelsArmyValues& u : level.levelSetUp.ArmySetUp)
                fuzz::Require(u.position.x >= 0.0f && u.position.x == std::floor(u.position.x), "red units at whole x on their half");
        }
    return 0;
}
