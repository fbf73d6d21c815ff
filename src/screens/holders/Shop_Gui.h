#pragma once
// The boss shop screen as the screen flow and the boss shop logic see it: the buy panel, the boss
// information panel, the paging, buy and information buttons, the boss's statistics texts, the
// gem count and the price. Its controller ShopPanel sits on the same object.
#include "screens/holders/ScreenHolder.h"

namespace rf {

class Button;
class GameObject;
class Text;

class Shop_Gui : public Behaviour<Shop_Gui, ScreenHolder> {
public:
    GameObject* buyPanel = nullptr;
    GameObject* infoBossPanel = nullptr;
    Button* next_Btn = nullptr;
    Button* previous_Btn = nullptr;
    Button* buy_Btn = nullptr;
    Button* infoBoss_Btn = nullptr;
    Button* infoBossBack_Btn = nullptr;
    Button* back_Btn = nullptr;
    Text* troopBossInfo_Txt = nullptr;
    Text* troopBossHealth_Txt = nullptr;
    Text* troopBossDamage_Txt = nullptr;
    Text* troopBossAttackSpeed_Txt = nullptr;
    Text* troopBossMovementSpeed_Txt = nullptr;
    Text* troopBossHitDistance_Txt = nullptr;
    Text* troopBossPenetration_Txt = nullptr;
    Text* consumables_Txt = nullptr;
    Text* price_Txt = nullptr;

    void Bind(LayoutBinder& b) override;
};

}  // namespace rf
