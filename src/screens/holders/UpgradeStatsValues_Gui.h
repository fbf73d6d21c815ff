#pragma once
// The stat upgrade screen's grid record: the scroll view whose content holds one cell per regular
// troop type in three columns, the four template cells it is measured from (the three of the
// first row, the first of the second), the colours of the refused-upgrade flash, and the
// measures. Its controller UpgradeStatsValuesPanel sits on the same object.
#include <vector>

#include "core/Vector2.h"
#include "platform/ui/Color.h"
#include "screens/holders/ScreenHolder.h"

namespace rf {

class GameObject;
class RectTransform;
class ScrollView;

class UpgradeStatsValues_Gui : public Behaviour<UpgradeStatsValues_Gui, ScreenHolder> {
public:
    std::vector<GameObject*> defaultItems;  // hidden once the grid is measured
    ScrollView* maskScroll = nullptr;
    RectTransform* scrollView = nullptr;    // the grid's content
    RectTransform* panel1_Row1 = nullptr;
    RectTransform* panel2_Row1 = nullptr;
    RectTransform* panel3_Row1 = nullptr;
    RectTransform* panel1_Row2 = nullptr;
    // The flash of a refused upgrade runs from the cell's own colour to the warning colour and
    // back, so it leaves no tint.
    Color failBuyStart = Color::White();
    Color failBuyTarget = Color::Red();

    Vector2 Size;
    float DiffY = 0.0f;
    float panel1PosX = 0.0f;
    float panel2PosX = 0.0f;
    float panel3PosX = 0.0f;
    float panelY = 0.0f;

    void Bind(LayoutBinder& b) override;
    // Measures the templates (once: a second call keeps the first measures).
    void InitializeButtonsValues();
    void CloseDefault_Items();
    bool measured() const { return measured_; }

private:
    bool measured_ = false;
};

}  // namespace rf
