/*
 * Finds the boss shop's panels, buttons and texts in the layout. Many of them are nested, so their
 * paths depend on the layout's hierarchy as well as on the names.
 */
#include "screens/holders/Shop_Gui.h"

#include "screens/layout/LayoutBinder.h"

namespace rf {

void Shop_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("BuyPanel", buyPanel);
    b.Bind("InfoBossPanel", infoBossPanel);
    // The string is what is looked up, not the field's name: here the layout's name starts with a
    // capital and the field's does not.
    b.Bind("Next_Btn", next_Btn);
    b.Bind("Previous_Btn", previous_Btn);
    b.Bind("BuyPanel/Buy_Btn", buy_Btn);
    b.Bind("Consumables_BG/InfoBoss_Btn", infoBoss_Btn);
    b.Bind("InfoBossPanel/Info_Panel/InfoBossBack_Btn", infoBossBack_Btn);
    b.Bind("Back_Btn", back_Btn);
    b.Bind("Info_Panel/troopBossInfo_Txt", troopBossInfo_Txt);
    // Each statistic's text is reached through its picture element, so renaming or moving that
    // picture in the layout means changing the path here too.
    b.Bind("Info_Panel/Health_Img/troopBossHealth_Txt", troopBossHealth_Txt);
    b.Bind("Info_Panel/Damage_Img/troopBossDamage_Txt", troopBossDamage_Txt);
    b.Bind("Info_Panel/AttackSpeed_Img/troopBossAttackSpeed_Txt", troopBossAttackSpeed_Txt);
    b.Bind("Info_Panel/MovementSpeed_Img/troopBossMovementSpeed_Txt", troopBossMovementSpeed_Txt);
    b.Bind("Info_Panel/HitDistance_Img/troopBossHitDistance_Txt", troopBossHitDistance_Txt);
    b.Bind("Info_Panel/Penetration_Img/troopBossPenetration_Txt", troopBossPenetration_Txt);
    b.Bind("Consumables_BG/Consumables_Txt", consumables_Txt);
    b.Bind("BuyPanel/Price_Txt", price_Txt);
}

}  // namespace rf
