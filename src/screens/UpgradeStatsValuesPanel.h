#pragma once
// The stat upgrade screen's controller, on the upgrade screen's object: its back and gem buttons,
// the gem count, the opening and closing, and at start the grid of upgrade cells (measured once
// from the screen's templates, one cell per regular troop type).
#include "platform/Component.h"
#include "screens/GemCounter.h"

namespace rf {

class Button;
class Canvas;
class CanvasGroup;
class LayoutBinder;
class Level_Manager;
class Text;
class Ui_Manager;
class UiTouchInput;
class UpgradeStatsValues_Gui;

class UpgradeStatsValuesPanel : public Behaviour<UpgradeStatsValuesPanel> {
public:
    static constexpr int32_t kVideoGems = 1000;
    static constexpr int32_t kUpgradeState = 5;  // the host's screen state of the upgrades

    Canvas* thisCanvas = nullptr;
    UiTouchInput* thisTouchInput = nullptr;
    CanvasGroup* thisFadeGroup = nullptr;
    Text* consumables_Txt = nullptr;
    Button* back_Btn = nullptr;
    Ui_Manager* _uiManager = nullptr;
    Button* _addGemBtn = nullptr;
    Level_Manager* level_Manager = nullptr;
    UpgradeStatsValues_Gui* grid = nullptr;  // the same screen's grid record

    void Bind(LayoutBinder& b);
    // After the army manager's start (its upgrade records exist by then): the bindings, the gem
    // count and the cells.
    void Start() override;
    void OnDestroy() override;

    void OpenPanel();
    void ClosePanel();
    void UpdateView();

private:
    GemCounter gems_;
};

}  // namespace rf
