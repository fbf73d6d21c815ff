/*
 * Writes the campaign and epic lists as a single JSON object on one line. One pass over each
 * level's red army gathers its total price and its distinct troop names, and these go into the
 * level's entry beside its budgets and rewards.
 */
#include "tools/sim/LevelsJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "army/LevelsFile.h"
#include "army/Roster.h"

namespace rf::sim {

std::string LevelsJsonText(const LevelsContent& levels, const Roster& roster) {
    using ojson = nlohmann::ordered_json;
    // The ordered JSON type keeps keys in the order they are assigned below, so moving an
    // assignment changes the printed line.
    ojson list = ojson::array();
    for (const bool epic : {false, true}) {
        const auto& source = epic ? levels.epic : levels.campaign;
        for (size_t i = 0; i < source.size(); ++i) {
            const LevelValues& l = source[i];
            int64_t value = 0;
            std::vector<std::string> troops;
            for (const LevelsArmyValues& u : l.levelSetUp.ArmySetUp) {
                // A unit missing from the roster adds nothing to the value, yet is still part of
                // "units".
                if (const ArmyInspector* e = roster.Find(u.armyValue)) value += e->price;
                const std::string name(ArmyName(u.armyValue));
                // A linear search instead of a set, which would lose the order of first
                // appearance.
                if (std::find(troops.begin(), troops.end(), name) == troops.end()) troops.push_back(name);
            }
            ojson level;
            level["mode"] = epic ? "epic" : "campaign";
            // Printed from 1, while LevelName on the next line takes the index from 0.
            level["number"] = i + 1;
            level["name"] = LevelName(epic, i, l.isBossLevel);
            level["availableGold"] = l.availableGold;
            level["availableArmy"] = l.availableArmy;
            level["bonusGold"] = l.BonusGoldValue();
            level["bonusArmy"] = l.BonusArmyValue();
            level["design"] = std::string(LevelDesignName(l.design));
            level["isBossLevel"] = l.isBossLevel;
            // A braced list of pairs that each start with a string becomes a JSON object, not an
            // array.
            level["rewards"] = {{"bossReward", l.bossReward}, {"epic_Reward_First_Time", l.epic_Reward_First_Time}, {"epic_Reward", l.epic_Reward}};
            level["red"] = {{"units", l.levelSetUp.ArmySetUp.size()}, {"value", value}, {"troops", troops}};
            list.push_back(level);
        }
    }
    ojson out;
    out["unlockEpicLevelsIndex"] = levels.unlockEpicLevelsIndex;
    out["levels"] = list;
    return out.dump();
}

}  // namespace rf::sim
