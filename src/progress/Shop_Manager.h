#pragma once
// The boss shop: pages through the boss table, shows one boss with its stats and price, and
// unlocks a locked boss for its gem price. `gui` is what the shop screen shows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "army/TroopInfoTexts.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Audio_Manager;
class GameObject;
class KestrandApp;
class Level_Manager;
class Prefs_Players;
class Ui_Manager;

enum class ChooseOption : int32_t { None = 0, Next = 1, Previous = 2 };

// The shop screen's state for the boss shown.
struct ShopGui {
    bool buyPanelActive = false;
    std::string priceText;
    bool previousInteractable = false;
    bool nextInteractable = false;
    TroopInfoTexts bossTexts;
    int32_t shownFigure = -1;  // the stage figure shown
};

class Shop_Manager : public Behaviour<Shop_Manager> {
public:
    Ui_Manager* ui_Manager = nullptr;
    Level_Manager* level_Manager = nullptr;
    Prefs_Players* prefs_Players = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    int32_t currentIndex = 0;
    ShopGui gui;
    // The shop's stage group: the boss figures stand on it, one per table entry, in table order,
    // and only the one shown is active.
    Ref<GameObject> ShopGOs;
    std::vector<Ref<GameObject>> Players;
    // Called after every change of `gui` (the shop screen redraws from it).
    std::function<void()> onGuiChanged;

    void Start() override;
    // Stands one copy of each boss's figure on the stage (none without a stage or a roster).
    void PlayersSetUp();
    void Set_Player_Button_Active(int target);
    void SetShopGui(int target);
    void ChooseNext();
    void ChoosePrevious();
    int32_t Choose_Handler(ChooseOption chooseOption);
    void CheckIfBossIsLocked();
    // Unlocks the boss shown. Refused with the toast "你需要更多钻石" and the failure sound when
    // the gems do not cover the price, and with the failure sound alone when it is already
    // unlocked. The unlock is stored first and the gems last, so one flush carries both.
    bool BuyPlayer();
    KestrandApp& GetArchitecture() const;

private:
    int32_t LastIndex() const;
};

}  // namespace rf
