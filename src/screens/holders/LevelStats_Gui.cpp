/*
 * Collects the grid's three template cells, measures the spacing from them, hides them and moves
 * the whole grid under another object. Measuring and hiding both work on the cells Bind found, so
 * Bind has to run first.
 */
#include "screens/holders/LevelStats_Gui.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "screens/layout/LayoutBinder.h"

namespace rf {

void LevelStats_Gui::Bind(LayoutBinder& b) {
    ScreenHolder::Bind(b);
    b.Bind("maskScroll", maskScroll);
    b.Bind("maskScroll/Content", scrollView);
    b.Bind("img1_Row1", img1_Row1);
    b.Bind("img2_Row1", img2_Row1);
    b.Bind("img1_Row2", img1_Row2);
    // Emptied first so that binding again does not list a cell twice. Missing cells are left out,
    // which lets CloseDefault_Items use each entry without a null check.
    defaultItems.clear();
    for (RectTransform* cell : {img1_Row1, img2_Row1, img1_Row2})
        if (cell) defaultItems.push_back(&cell->gameObject());
}

void LevelStats_Gui::InitializeImagesValues() {
    // Without all three templates the measures keep their earlier values, zero at the start.
    if (!img1_Row1 || !img2_Row1 || !img1_Row2) return;
    img_Size = img1_Row1->size();
    // The row step is a distance without sign: rows at y -60 and -200 give 140.
    imgDiffY = std::abs(img1_Row2->localPosition().y - img1_Row1->localPosition().y);
    img1PosX = img1_Row1->localPosition().x;
    img2PosX = img2_Row1->localPosition().x;
    imgY = img1_Row1->localPosition().y;
}

void LevelStats_Gui::CloseDefault_Items() {
    for (GameObject* item : defaultItems) item->SetActive(false);
}

void LevelStats_Gui::PlaceIn(GameObject& content) {
    Transform& t = transform();
    t.SetParent(&content.transform(), false);
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
        // The root is fitted and its children placed first, because the height of maskScroll is
        // read just below.
        rect->SetFillsParent(true);
        rect->PlaceChildren();
    }
    // The content began as tall as the view was on its own layer; it starts again from the view
    // it has now (the grid then grows it to its rows).
    if (scrollView && maskScroll) scrollView->SetSize({scrollView->width(), maskScroll->height()});
    if (thisCanvas) thisCanvas->SetShown(true);
}

}  // namespace rf
