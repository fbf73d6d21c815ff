/*
 * Keeps the two bonus buttons, their size texts and check marks in step. MarkUsed turns one bonus
 * off for further taps and ResetBonuses undoes that for both; elements that are null are skipped.
 */
#include "screens/Levels_UIs.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/layout/LayoutBinder.h"

namespace rf {

void Levels_UIs::Bind(LayoutBinder& b) {
    b.Bind("bonusGold_Btn", bonusGold_Btn);
    b.Bind("bonusArmy_Btn", bonusArmy_Btn);
    b.Bind("bonusGold_Txt", bonusGold_Txt);
    b.Bind("bonusArmy_Txt", bonusArmy_Txt);
    b.Bind("bonusGoldChecked", bonusGoldChecked);
    b.Bind("bonusArmyChecked", bonusArmyChecked);
}

// A gold bonus of 250 is shown as +250.
void Levels_UIs::SetBonusTexts(int bonusGold, int bonusArmy) {
    if (bonusGold_Txt) bonusGold_Txt->text = std::string("+").append(std::to_string(bonusGold));
    if (bonusArmy_Txt) bonusArmy_Txt->text = std::string("+").append(std::to_string(bonusArmy));
}

void Levels_UIs::ResetBonuses() {
    if (bonusGold_Btn) bonusGold_Btn->interactable = true;
    if (bonusArmy_Btn) bonusArmy_Btn->interactable = true;
    if (bonusGoldChecked) bonusGoldChecked->SetActive(false);
    if (bonusArmyChecked) bonusArmyChecked->SetActive(false);
}

void Levels_UIs::MarkUsed(bool gold) {
    // The flag picks the gold pair when true and the army pair when false; the other bonus keeps
    // its state.
    if (Button* b = gold ? bonusGold_Btn : bonusArmy_Btn) b->interactable = false;
    if (GameObject* mark = gold ? bonusGoldChecked : bonusArmyChecked) mark->SetActive(true);
}

}  // namespace rf
