#pragma once
// One troop type's cell of the upgrade screen: the portrait, the name, level and four stat texts,
// and the upgrade button with the price as its caption, found by the cell's fixed child order.
// The cell shows its type's upgrade record; its button tries the upgrade and lets the screen flow
// answer (the success sound, or the flash of the cell and the failure sound).
#include "platform/Component.h"

namespace rf {

class Button;
class Image;
class Text;
class Ui_Manager;
class UpgradePanel;

class UpgradeCell : public Behaviour<UpgradeCell> {
public:
    UpgradePanel* entry = nullptr;
    Ui_Manager* ui_Manager = nullptr;
    Image* panelImage = nullptr;  // the cell's own picture, the one that flashes
    Image* portrait = nullptr;
    Text* troopName_Txt = nullptr;
    Text* troopLevel_Txt = nullptr;
    Text* health_Txt = nullptr;
    Text* damage_Txt = nullptr;
    Text* attackSpeed_Txt = nullptr;
    Text* movementSpeed_Txt = nullptr;
    Button* upgrade_Btn = nullptr;
    Text* priceUpgrade_Txt = nullptr;

    // Binds the children, shows the portrait and texts of `record` and wires the button.
    void Init(UpgradePanel& record, Ui_Manager* ui);
    void ShowTexts();
    // The button: the upgrade tried, the texts shown again, the screen flow's answer.
    bool Upgrade();
};

}  // namespace rf
