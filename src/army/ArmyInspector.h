#pragma once
// The roster entry of one troop type: display name, gold price, placement counter bounds, base
// stats and the percents of each stat level, and the preference key under which the player's
// stat level of the type is kept. Levels are 0, 1 and 2 (shown as 1, 2, 3); Giant, Guard and
// Hwacha always count as level 2. The preference store is bound from outside and may be absent:
// without it nothing is stored and stored levels read as 0.
#include "army/StatsFinal.h"
#include "army/StatsValues.h"
#include "core/Army.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rf {

class PreferenceStore;

class ArmyInspector {
public:
    Ref<GameObject> GO;                     // Unit template of the type; units are copies of it.
    Army army = Army::None;
    std::string name;                       // Display name.
    int32_t price = 0;                      // Gold to place one unit.
    int32_t counterMax = 0;                 // Upper bound of the placement counter.
    int32_t counterPlayer = 0;              // The placement counter.
    float health = 0.0f;                    // Base health.
    float damage = 0.0f;                    // Base damage.
    float attackSpeed = 0.0f;               // Base attack speed, attacks per second.
    float movementSpeed = 0.0f;             // Base movement speed in points (0.4 m/s of running each).
    float hitDistance = 0.0f;               // Attack reach shown to the player.
    int32_t penetration = 0;                // Enemies hurt per attack, shown to the player.
    std::vector<StatsValues> StatsValuesLvL;  // One entry per stat level, index = level.

    // Preference store that holds the stat levels; null means none.
    void SetPreferenceStore(PreferenceStore* store) { prefs_ = store; }
    PreferenceStore* GetPreferenceStore() const { return prefs_; }

    // Key of the stored stat level; empty until InitTroopSaveStats/InitTroopSaveStatsBoss ran.
    const std::string& SaveColumn() const { return saveColumn_; }
    void SetSaveColumn(std::string key) { saveColumn_ = std::move(key); }

    // Regular troops: the key is the value name; stores 0 under it if the store lacks it.
    void InitTroopSaveStats();
    // Bosses: the same with "Boss" appended to the value name.
    void InitTroopSaveStatsBoss();
    // 2 for Giant, Guard and Hwacha; otherwise the stored level clamped to 0-2 (0 if absent or the
    // key is unset).
    int32_t LoadStatsLvL() const;
    // Stores `lvl` under the key (nothing happens while the key is unset or no store is bound).
    void SaveStatsLvL(int lvl);
    // Stores the highest level, 2.
    void SaveMaxStatsLvL();
    // Final stats at level `index`: base × (percent / 100) in 32-bit floats. An index with no
    // StatsValues entry is a configuration fault and yields the base stats (100 %).
    StatsFinal ReturnFinalStats(int index) const;
    // "等级 " followed by the level as the player sees it (LoadStatsLvL() + 1).
    std::string ReturnLevelInfo() const;
    const std::string& ReturnName() const { return name; }
    const std::string& ReturnTroopBossInfo() const { return name; }

    // Placement counter: adds `tempValue`; the counter text shows the count, the fill amount is
    // count / counterMax when `setPercent` (else 0), and a fill of exactly 1 shows "Max".
    void SetCounterValues(int tempValue, bool setPercent);
    // Counter back to 0: text "0", fill 0.
    void ResetCounterValues();
    bool CanAddMoreTroops() const { return counterPlayer < counterMax; }
    // What the selection toggle shows for the counter.
    const std::string& CounterText() const { return counterText_; }
    float FillAmount() const { return fillAmount_; }

private:
    void InitSaveColumn(std::string key);

    std::string saveColumn_;
    PreferenceStore* prefs_ = nullptr;
    std::string counterText_ = "0";
    float fillAmount_ = 0.0f;
};

}  // namespace rf
