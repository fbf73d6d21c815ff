/*
 * Builds and checks picture names. Each family of names has its own prefix: IsKnown picks the
 * family by prefix and tests the rest of the name, while All joins the same prefixes to the
 * entries of each table. Icons and age plates are listed here; army and design names come from the
 * core headers.
 */
#include "platform/ui/SpriteNames.h"

#include <algorithm>

#include "core/Army.h"
#include "core/LevelDesign.h"

namespace rf {

namespace {
constexpr std::string_view kIcons[] = {
    "gold",     "gem",        "lock",     "unlock",      "video",    "place",      "remove",   "check",
    "cross",    "close",      "back",     "pause",       "play",     "settings",   "info",     "music",
    "musicOff", "sound",      "soundOff", "star",        "arrowLeft", "arrowRight", "arrowUp", "arrowDown",
    "shield",   "sword",      "heart",    "attackSpeed", "speed",    "range",      "penetration", "next",
    "retry",    "home",       "shop",     "upgrade",     "flag",     "camera",     "troops",   "mirror",
    "export",   "trophy",     "auto",     "skull",       "playAgain", "nextLevel", "firstLevel",
};
constexpr std::string_view kTroopPrefix = "troop/";
constexpr std::string_view kDesignPrefix = "icon/design/";
constexpr std::string_view kIconPrefix = "icon/";
// Used both to build plate names and to recognise them, so a change here alters what AgePlateName,
// IsKnown and All agree on.
constexpr std::string_view kAgePrefix = "My/Textrues/";
constexpr int kAges[] = {8, 12, 16, 18};
}  // namespace

std::span<const std::string_view> SpriteNames::Icons() { return kIcons; }

std::span<const int> SpriteNames::AgePlates() { return kAges; }

std::string SpriteNames::AgePlateName(int age) { return std::string(kAgePrefix) + std::to_string(age); }

bool SpriteNames::IsKnown(std::string_view sprite) {
    // Tested before the plain icon prefix, which these names also start with; there the rest,
    // "design/...", would be looked up among the icons and refused.
    if (sprite.starts_with(kDesignPrefix)) return ParseLevelDesign(sprite.substr(kDesignPrefix.size())).has_value();
    if (sprite.starts_with(kTroopPrefix)) {
        auto army = ParseArmy(sprite.substr(kTroopPrefix.size()));
        // A name that parses as an army still fails unless that army is a troop.
        return army && IsTroop(*army);
    }
    // Comparing whole rebuilt names refuses other spellings of a number: 12 matches, 012 does not.
    if (sprite.starts_with(kAgePrefix))
        return std::ranges::any_of(kAges, [sprite](int age) { return sprite == AgePlateName(age); });
    if (sprite.starts_with(kIconPrefix))
        return std::ranges::find(kIcons, sprite.substr(kIconPrefix.size())) != std::end(kIcons);
    return false;
}

std::vector<std::string> SpriteNames::All() {
    std::vector<std::string> all;
    for (std::string_view icon : kIcons) all.push_back(std::string(kIconPrefix) + std::string(icon));
    for (Army army : kAllArmies) all.push_back(std::string(kTroopPrefix) + std::string(ArmyName(army)));
    for (std::string_view design : kLevelDesignNames) all.push_back(std::string(kDesignPrefix) + std::string(design));
    for (int age : kAges) all.push_back(AgePlateName(age));
    return all;
}

}  // namespace rf
