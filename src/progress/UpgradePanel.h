#pragma once
// The upgrade screen's panel of one regular troop type: the seven texts it shows (name, level,
// the four main stats with the next level's gain, the price) and its upgrade rule. The panel's
// layout belongs to the upgrade screen.
#include <string>

namespace rf {

class ArmyInspector;
class GameModel;
class Image;
class Ui_Manager;

struct UpgradeStatsTexts {
    std::string troopName, troopLevel, health, damage, attackSpeed, movementSpeed, priceUpgrade;
    bool operator==(const UpgradeStatsTexts&) const = default;
};

class UpgradePanel {
public:
    ArmyInspector* entry = nullptr;
    UpgradeStatsTexts texts;

    // Binds the panel to `troop` and fills its texts.
    void InitUpgradePanelValues(ArmyInspector& troop);
    void SetUpgradeStatsTexts();
    // The upgrade button: tries the upgrade, refreshes the texts and lets the screen flow answer
    // with the success sound or the flash (of `image`, the panel's picture) and failure sound.
    // Returns whether it was done.
    bool OnUpgradeClick(GameModel& gems, Ui_Manager* ui_Manager, Image* image = nullptr);

    // Raises `troop` one stat level for the current level's price. Refused (false, nothing
    // changed) at the highest level or when the gems do not cover the price. The level is
    // written first and the gems last, so the gem write's flush stores both.
    static bool UpgradeStats(ArmyInspector& troop, GameModel& gems);
    static UpgradeStatsTexts MakeUpgradeStatsTexts(const ArmyInspector& troop);
};

}  // namespace rf
