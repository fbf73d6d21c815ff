#pragma once
// The seven texts of a troop information panel: the set-up screen's panel for the selected type
// and the boss shop's panel for a boss. Stats are those of the player's current stat level of
// the type, written as NumberText does (2 decimals, halves to even; reach unrounded).
#include <optional>
#include <string>
#include <string_view>

namespace rf {

class ArmyInspector;
class Roster;

struct TroopInfoTexts {
    std::string info;           // Name (with " - " and the level text on the set-up panel).
    std::string health;
    std::string damage;
    std::string attackSpeed;
    std::string movementSpeed;
    std::string hitDistance;
    std::string penetration;

    bool operator==(const TroopInfoTexts&) const = default;
};

// The set-up screen's panel for `troop`: info = name + " - " + level text.
TroopInfoTexts MakeTroopInfoTexts(const ArmyInspector& troop);
// The boss shop's panel for the boss with identifier `bossId` ("Spartan" ... "Wolf", exact):
// info = name alone. No texts for any other identifier, so the shop leaves its texts as they are.
std::optional<TroopInfoTexts> MakeTroopBossTexts(const Roster& roster, std::string_view bossId);

}  // namespace rf
