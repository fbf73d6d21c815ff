/*
 * Takes four template cells from the layout and derives the grid's measures from their size and
 * positions. Bind has to come first: measuring does nothing until all four cells are there, and
 * hiding goes through the list that Bind fills.
 */
#include "screens/holders/UpgradeStatsValues_Gui.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/layout/LayoutBinder.h"

namespace rf {

void UpgradeStatsValues_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("maskScroll", maskScroll);
    b.Bind("maskScroll/Content", scrollView);
    b.Bind("panel1_Row1", panel1_Row1);
    b.Bind("panel2_Row1", panel2_Row1);
    b.Bind("panel3_Row1", panel3_Row1);
    b.Bind("panel1_Row2", panel1_Row2);
    // Emptied first so that binding again does not list a cell twice.
    defaultItems.clear();
    for (RectTransform* cell : {panel1_Row1, panel2_Row1, panel3_Row1, panel1_Row2})
        if (cell) defaultItems.push_back(&cell->gameObject());
    if (panel1_Row1)
        if (const Image* image = panel1_Row1->gameObject().GetComponent<Image>()) failBuyStart = image->color;
}

void UpgradeStatsValues_Gui::InitializeButtonsValues() {
    // With a template missing, measured_ stays false, so a later call can still measure.
    if (measured_ || !panel1_Row1 || !panel2_Row1 || !panel3_Row1 || !panel1_Row2) return;
    measured_ = true;
    Size = panel1_Row1->size();
    // The absolute value drops the direction: rows at y -50 and -170 give a step of 120.
    DiffY = std::abs(panel1_Row2->localPosition().y - panel1_Row1->localPosition().y);
    panel1PosX = panel1_Row1->localPosition().x;
    panel2PosX = panel2_Row1->localPosition().x;
    panel3PosX = panel3_Row1->localPosition().x;
    panelY = panel1_Row1->localPosition().y;
}

void UpgradeStatsValues_Gui::CloseDefault_Items() {
    for (GameObject* item : defaultItems) item->SetActive(false);
}

}  // namespace rf
