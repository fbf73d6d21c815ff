#pragma once
// The level statistics grid of the settings screen's second tab: a scroll view whose content
// gets one cell per campaign level, two per row, copied from the first template cell. The three
// templates (two cells of the first row, the first of the second) give the grid's measures and
// are hidden afterwards. The grid has no layer of its own: its root sits in the settings
// screen's statistics tab.
#include <string>
#include <vector>

#include "core/Vector2.h"
#include "platform/ui/Color.h"
#include "screens/holders/ScreenHolder.h"

namespace rf {

class GameObject;
class RectTransform;
class ScrollView;

class LevelStats_Gui : public Behaviour<LevelStats_Gui, ScreenHolder> {
public:
    std::vector<GameObject*> defaultItems;  // hidden at start
    ScrollView* maskScroll = nullptr;
    RectTransform* scrollView = nullptr;    // the scroll view's content
    RectTransform* img1_Row1 = nullptr;
    RectTransform* img2_Row1 = nullptr;
    RectTransform* img1_Row2 = nullptr;
    // A cell's mark, and the colour of the cell behind it, for a completed and a not yet
    // completed level.
    std::string completed = "icon/check";
    std::string incompleted = "icon/lock";
    Color completedColor = Color::White();
    Color incompletedColor = Color::White();

    // Measured from the templates.
    Vector2 img_Size;
    float imgDiffY = 0.0f;
    float img1PosX = 0.0f;
    float img2PosX = 0.0f;
    float imgY = 0.0f;

    void Bind(LayoutBinder& b) override;
    void InitializeImagesValues();
    void CloseDefault_Items();
    // Puts the grid into `content` (the settings screen's statistics tab), filling it.
    void PlaceIn(GameObject& content);
};

}  // namespace rf
