/*
 * Runs the shop's paging through the bosses: one index selects both the figure on stage and the
 * entry whose price, buttons and texts are shown. Start builds the figures and shows the first;
 * paging moves the index and refreshes both views. BuyPlayer unlocks the current entry and pays
 * from the gem model. Figures are matched to the boss table by position, so reordering the table
 * after Start would pair them wrongly.
 */
#include "progress/Shop_Manager.h"

#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "platform/Log.h"
#include "army/Roster.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "progress/Prefs_Players.h"
#include "screens/Ui_Manager.h"

namespace rf {

KestrandApp& Shop_Manager::GetArchitecture() const { return rf::GetArchitecture(world()); }

// Gives -1 for a missing or empty table, which makes the range checks refuse every index and keeps
// Next from moving.
int32_t Shop_Manager::LastIndex() const { return prefs_Players ? static_cast<int32_t>(prefs_Players->Players_SetUp.size()) - 1 : -1; }

void Shop_Manager::Start() {
    currentIndex = 0;
    PlayersSetUp();
    Set_Player_Button_Active(0);
    SetShopGui(0);
}

void Shop_Manager::PlayersSetUp() {
    Players.clear();
    GameObject* stage = ShopGOs.Get();
    const Roster* roster = level_Manager ? level_Manager->roster : nullptr;
    if (!stage || !roster || !prefs_Players) return;
    // The rf:: is needed because inside this class the plain name PlayersSetUp means the method.
    for (const rf::PlayersSetUp& e : prefs_Players->Players_SetUp) {
        const ArmyInspector* boss = roster->FindBoss(e.columnName);
        GameObject* figure = nullptr;
        if (boss && boss->GO) {
            figure = &world().Instantiate(*boss->GO, &stage->transform());
            figure->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            figure->SetName("Shop " + e.columnName);
            figure->SetActive(true);
        }
        // Added even when no figure could be made, since a skipped boss would shift all later
        // figures by one.
        Players.emplace_back(figure);
    }
}

// A target outside the list hides every figure.
void Shop_Manager::Set_Player_Button_Active(int target) {
    gui.shownFigure = target;
    for (std::size_t i = 0; i < Players.size(); ++i)
        if (GameObject* figure = Players[i].Get()) figure->SetActive(static_cast<int>(i) == target);
    if (onGuiChanged) onGuiChanged();
}

void Shop_Manager::SetShopGui(int target) {
    if (!prefs_Players || target < 0 || target > LastIndex()) return;
    const rf::PlayersSetUp& e = prefs_Players->Players_SetUp[static_cast<size_t>(target)];
    gui.buyPanelActive = !e.IsUnlocked();
    if (gui.buyPanelActive) gui.priceText = std::to_string(e.price);
    gui.previousInteractable = target != 0;
    gui.nextInteractable = target != LastIndex();
    // The texts are copied only after the call has returned true; otherwise the previous boss's
    // texts stay.
    if (level_Manager && level_Manager->SetTroopBossValues(e.columnName)) gui.bossTexts = level_Manager->troopBossInfo;
    if (onGuiChanged) onGuiChanged();
}

// Stops at both ends instead of wrapping: with 3 bosses, Next at index 2 stays at 2 and Previous
// at 0 stays at 0.
int32_t Shop_Manager::Choose_Handler(ChooseOption option) {
    if (option == ChooseOption::Next && currentIndex < LastIndex()) ++currentIndex;
    else if (option == ChooseOption::Previous && currentIndex > 0) --currentIndex;
    return currentIndex;
}

void Shop_Manager::ChooseNext() {
    Choose_Handler(ChooseOption::Next);
    SetShopGui(currentIndex);
    Set_Player_Button_Active(currentIndex);
}

void Shop_Manager::ChoosePrevious() {
    Choose_Handler(ChooseOption::Previous);
    SetShopGui(currentIndex);
    Set_Player_Button_Active(currentIndex);
}

void Shop_Manager::CheckIfBossIsLocked() {
    if (!prefs_Players || currentIndex < 0 || currentIndex > LastIndex()) return;
    gui.buyPanelActive = !prefs_Players->Players_SetUp[static_cast<size_t>(currentIndex)].IsUnlocked();
    if (onGuiChanged) onGuiChanged();
}

// Every refusal comes before the first change, so a failed purchase leaves gems, entry and store
// as they were.
bool Shop_Manager::BuyPlayer() {
    if (!prefs_Players || currentIndex < 0 || currentIndex > LastIndex()) return false;
    rf::PlayersSetUp& e = prefs_Players->Players_SetUp[static_cast<size_t>(currentIndex)];
    GameModel& gems = GetArchitecture().Model();
    if (e.IsUnlocked()) {
        if (audio_Manager) audio_Manager->BossBuyFailed();
        return false;
    }
    // A price equal to the count passes: 50 gems buy a boss costing 50 and leave 0.
    if (gems.Consumables() < e.price) {
        if (ui_Manager) ui_Manager->OpenToast("你需要更多钻石");
        if (audio_Manager) audio_Manager->BossBuyFailed();
        return false;
    }
    world().log().Write("Player Bought");
    e.ShowUnlocked();
    // Must come before Spend, whose write ends with the flush; placed after it, the unlock would
    // wait for some later flush with the gems already paid.
    if (PreferenceStore* store = world().preferences()) store->SetString(e.columnName, "unlocked");  // flushed with the gems
    gems.Spend(e.price);
    // Hides the buy panel, as the entry now reports itself unlocked.
    SetShopGui(currentIndex);
    if (audio_Manager) audio_Manager->BossBuySucceed();
    return true;
}

}  // namespace rf
