/*
 * Keeps a troop type's stat level in the preference store and scales base stats by a level's
 * percents. A key has to be set before levels can be kept: until then saves are dropped and loads
 * give 0, except for the types fixed at level 2. ReturnFinalStats works from the index its caller
 * passes and does not look up the stored level. The placement counter is separate state, whose
 * text and fill are rewritten together.
 */
#include "army/ArmyInspector.h"

#include "platform/PreferenceStore.h"

#include <algorithm>
#include <cstddef>

namespace rf {

namespace {
constexpr int32_t kHighestLevel = 2;
}  // namespace

void ArmyInspector::InitSaveColumn(std::string key) {
    saveColumn_ = std::move(key);
    // The HasKey test keeps a level that is already stored from being reset to 0.
    if (prefs_ && !prefs_->HasKey(saveColumn_)) prefs_->SetInt(saveColumn_, 0);
}

void ArmyInspector::InitTroopSaveStats() { InitSaveColumn(std::string(ArmyName(army))); }

void ArmyInspector::InitTroopSaveStatsBoss() { InitSaveColumn(std::string(ArmyName(army)) + "Boss"); }

int32_t ArmyInspector::LoadStatsLvL() const {
    if (IsFixedAtLevel2(army)) return kHighestLevel;
    if (!prefs_ || saveColumn_.empty()) return 0;
    // A damaged store may hold any number; the level tables have three entries.
    return std::clamp(prefs_->GetInt(saveColumn_, 0), 0, kHighestLevel);
}

// The level is stored as given; LoadStatsLvL applies the range on reading, so a saved 5 comes back
// as 2.
void ArmyInspector::SaveStatsLvL(int lvl) {
    if (prefs_ && !saveColumn_.empty()) prefs_->SetInt(saveColumn_, lvl);
}

void ArmyInspector::SaveMaxStatsLvL() { SaveStatsLvL(kHighestLevel); }

StatsFinal ArmyInspector::ReturnFinalStats(int index) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    const bool known = index >= 0 && std::size_t(index) < StatsValuesLvL.size();
    const StatsValues level = known ? StatsValuesLvL[std::size_t(index)] : StatsValues{};

    // The quotient first, then the product: base × 1.15f is not always base × 115 / 100.
    const float healthFactor = level.healthPercent / 100.0f;
    const float damageFactor = level.damagePercent / 100.0f;
    const float attackSpeedFactor = level.attackSpeedPercent / 100.0f;
    const float movementSpeedFactor = level.movementSpeedPercent / 100.0f;

    StatsFinal stats;
    stats.healthFinal = health * healthFactor;
    stats.damageFinal = damage * damageFactor;
    stats.attackSpeedFinal = attackSpeed * attackSpeedFactor;
    stats.movementSpeedFinal = movementSpeed * movementSpeedFactor;
    stats.hitDistance = hitDistance;
    stats.penetration = penetration;
    stats.attackSpeedMultiplierFinal = attackSpeedFactor;
    stats.movementSpeedMultiplierFinal = movementSpeedFactor;
    return stats;
}

std::string ArmyInspector::ReturnLevelInfo() const { return "等级 " + std::to_string(int64_t(LoadStatsLvL()) + 1); }

void ArmyInspector::SetCounterValues(int tempValue, bool setPercent) {
    counterPlayer += tempValue;
    counterText_ = std::to_string(counterPlayer);
    // With counterMax 4, a count of 3 fills 0.75 and a count of 4 gives exactly 1, hence "Max".
    // The count is not capped here; CanAddMoreTroops is the test for that.
    fillAmount_ = setPercent ? float(counterPlayer) / float(counterMax) : 0.0f;
    if (fillAmount_ == 1.0f) counterText_ = "Max";
}

void ArmyInspector::ResetCounterValues() {
    counterPlayer = 0;
    counterText_.assign(1, '0');  // (plain = "0" trips a false -Wrestrict in g++ 12)
    fillAmount_ = 0.0f;
}

}  // namespace rf
