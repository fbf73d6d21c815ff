#pragma once
// Troop types. Regular troops are 1 to 29, bosses 1000 to 1007, 0 means no troop; values 30 to
// 999 are unused. The value names double as stored key names and boss identifiers, so they are
// spelled exactly as here ("SamuraiNEW", "FireDragonNEW") and compared case-sensitively.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

enum class Army : int32_t {
    None = 0,
    Archer = 1,
    CannonMan = 2,
    Gladiator = 3,
    Knight = 4,
    Man = 5,
    CatapultMan = 6,
    Musketeer = 7,
    AxeMan = 8,
    ShieldMan = 9,
    SpearMan = 10,
    Giant = 11,
    Guard = 12,
    Ballista = 13,
    Crossbow = 14,
    WarElephant = 15,
    Kamikaze = 16,
    Ninja = 17,
    AK47 = 18,
    M16 = 19,
    MageTower = 20,
    Chariot = 21,
    Camel = 22,
    Pirate = 23,
    Hwacha = 24,
    Mage = 25,
    BearRider = 26,
    OrganGun = 27,
    TrebuchetMan = 28,
    Berseker = 29,
    Spartan = 1000,
    Sentinel = 1001,
    SamuraiNEW = 1002,
    FireDragonNEW = 1003,
    Minigun = 1004,
    Rhino = 1005,
    Guardian = 1006,
    Wolf = 1007,
};

inline constexpr std::size_t kRegularTroopCount = 29;
inline constexpr std::size_t kBossTroopCount = 8;
inline constexpr std::size_t kTroopCount = kRegularTroopCount + kBossTroopCount;  // 37

namespace detail {
struct ArmyNameEntry {
    Army army;
    std::string_view name;
};
inline constexpr std::array<ArmyNameEntry, kTroopCount + 1> kArmyNames{{
    {Army::None, "None"},
    {Army::Archer, "Archer"},
    {Army::CannonMan, "CannonMan"},
    {Army::Gladiator, "Gladiator"},
    {Army::Knight, "Knight"},
    {Army::Man, "Man"},
    {Army::CatapultMan, "CatapultMan"},
    {Army::Musketeer, "Musketeer"},
    {Army::AxeMan, "AxeMan"},
    {Army::ShieldMan, "ShieldMan"},
    {Army::SpearMan, "SpearMan"},
    {Army::Giant, "Giant"},
    {Army::Guard, "Guard"},
    {Army::Ballista, "Ballista"},
    {Army::Crossbow, "Crossbow"},
    {Army::WarElephant, "WarElephant"},
    {Army::Kamikaze, "Kamikaze"},
    {Army::Ninja, "Ninja"},
    {Army::AK47, "AK47"},
    {Army::M16, "M16"},
    {Army::MageTower, "MageTower"},
    {Army::Chariot, "Chariot"},
    {Army::Camel, "Camel"},
    {Army::Pirate, "Pirate"},
    {Army::Hwacha, "Hwacha"},
    {Army::Mage, "Mage"},
    {Army::BearRider, "BearRider"},
    {Army::OrganGun, "OrganGun"},
    {Army::TrebuchetMan, "TrebuchetMan"},
    {Army::Berseker, "Berseker"},
    {Army::Spartan, "Spartan"},
    {Army::Sentinel, "Sentinel"},
    {Army::SamuraiNEW, "SamuraiNEW"},
    {Army::FireDragonNEW, "FireDragonNEW"},
    {Army::Minigun, "Minigun"},
    {Army::Rhino, "Rhino"},
    {Army::Guardian, "Guardian"},
    {Army::Wolf, "Wolf"},
}};

constexpr std::array<Army, kTroopCount> MakeAllArmies() {
    std::array<Army, kTroopCount> all{};
    for (std::size_t i = 0; i < kTroopCount; ++i) all[i] = kArmyNames[i + 1].army;
    return all;
}
}  // namespace detail

// The 37 troop types in enumeration order (None left out).
inline constexpr std::array<Army, kTroopCount> kAllArmies = detail::MakeAllArmies();

// Position of a troop type in kAllArmies, or -1 for None and values outside the enumeration.
constexpr int ArmyIndex(Army army) {
    const int32_t v = static_cast<int32_t>(army);
    if (v >= 1 && v <= int32_t(kRegularTroopCount)) return v - 1;
    if (v >= 1000 && v < 1000 + int32_t(kBossTroopCount)) return int(kRegularTroopCount) + (v - 1000);
    return -1;
}

// True for the 37 troop types (not for None or unused values).
constexpr bool IsTroop(Army army) { return ArmyIndex(army) >= 0; }
constexpr bool IsBoss(Army army) { return ArmyIndex(army) >= int(kRegularTroopCount); }
// Giant, Guard and Hwacha always fight at the highest stat level (2) and are never upgraded.
constexpr bool IsFixedAtLevel2(Army army) {
    return army == Army::Giant || army == Army::Guard || army == Army::Hwacha;
}

// The value name as written in the enumeration ("None" for 0); empty for unused values.
constexpr std::string_view ArmyName(Army army) {
    if (army == Army::None) return detail::kArmyNames[0].name;
    const int i = ArmyIndex(army);
    return i < 0 ? std::string_view{} : detail::kArmyNames[std::size_t(i) + 1].name;
}

// The value whose name is exactly `name` (case-sensitive). "None" parses to Army::None; callers
// that want a troop type must refuse it themselves.
constexpr std::optional<Army> ParseArmy(std::string_view name) {
    for (const auto& entry : detail::kArmyNames) {
        if (entry.name == name) return entry.army;
    }
    return std::nullopt;
}

// Name of the troop type's roster field, pool and parent object: the value name, except
// "Samurai" for SamuraiNEW and "FireDragon" for FireDragonNEW. Empty for None and unused values.
constexpr std::string_view RosterFieldName(Army army) {
    if (army == Army::SamuraiNEW) return "Samurai";
    if (army == Army::FireDragonNEW) return "FireDragon";
    return IsTroop(army) ? ArmyName(army) : std::string_view{};
}

// Preference key of the troop type's stat level: the value name, with "Boss" appended for
// bosses ("SamuraiNEWBoss"). Empty for None and unused values.
inline std::string StatLevelKey(Army army) {
    if (!IsTroop(army)) return {};
    std::string key(ArmyName(army));
    if (IsBoss(army)) key += "Boss";
    return key;
}

}  // namespace rf
