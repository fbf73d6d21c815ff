// Level_Manager: which battlefield design is on show, and the sandbox's choice of design.
#include <string>

#include "army/Level_Manager.h"
#include "platform/ui/Image.h"

namespace rf {

void Level_Manager::SetLevelDesign(LevelDesign tempDesign) {
    // Only the six designs have a battlefield; any other value shows none and leaves the picture.
    const auto i = static_cast<int32_t>(tempDesign);
    if (i < 1 || i > 6) {
        shownDesign = LevelDesign::None;
        return;
    }
    shownDesign = tempDesign;
    if (Image* img = levelDesign_Img.Get()) img->sprite = "icon/design/" + std::string(LevelDesignName(tempDesign));
}

void Level_Manager::ChangeLevelDesignCustom() {
    const auto i = static_cast<int32_t>(customDesign);
    if (i >= 1 && i <= 6) customDesign = static_cast<LevelDesign>(i % 6 + 1);
}

}  // namespace rf
