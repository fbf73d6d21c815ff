#pragma once
// The boss shop screen's controller, on the shop screen's object: binds its buttons to the boss
// shop logic, opens and closes the screen, keeps the gem count shown, and draws the boss shop
// logic's screen model (buy panel, price, paging, the boss's statistics) into the screen.
#include "platform/Component.h"
#include "screens/GemCounter.h"

namespace rf {

class Button;
class Canvas;
class CanvasGroup;
class LayoutBinder;
class Shop_Gui;
class Shop_Manager;
class Text;
class Ui_Manager;
class UiTouchInput;

class ShopPanel : public Behaviour<ShopPanel> {
public:
    static constexpr int32_t kVideoGems = 1000;
    static constexpr int32_t kShopState = 7;  // the host's screen state of the shop

    Canvas* thisCanvas = nullptr;
    UiTouchInput* thisTouchInput = nullptr;
    CanvasGroup* thisFadeGroup = nullptr;
    Button* next_Btn = nullptr;
    Button* previous_Btn = nullptr;
    Button* buy_Btn = nullptr;
    Button* infoBoss_Btn = nullptr;
    Button* infoBossBack_Btn = nullptr;
    Button* back_Btn = nullptr;
    Text* consumables_Txt = nullptr;
    Button* addGemBtn = nullptr;
    Ui_Manager* _uiManager = nullptr;
    Shop_Manager* shop_Manager = nullptr;
    Shop_Gui* shop_Gui = nullptr;  // the same screen, as the boss shop logic writes it

    // Finds its controls among the screen's elements.
    void Bind(LayoutBinder& b);
    void Start() override;
    void OnDestroy() override;

    // Host state 7, the boss's lock state refreshed, then the opening fade.
    void OpenPanel();
    void ClosePanel();
    void UpdateView();
    // Draws the boss shop logic's model of the boss shown.
    void ShowShopModel();

private:
    GemCounter gems_;
};

}  // namespace rf
