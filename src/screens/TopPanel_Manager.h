#pragma once
// The set-up screen's sliding top panel (budgets, level, bonuses): its arrow button slides it off
// the top of the screen and back (0.4 s), a placement slides it away (0.25 s), and its lock button
// pins it in place, a choice kept in the settings store. While locked the arrow is hidden and does
// nothing; the lock only changes while the panel is in place.
//
// Places are screen pixels: `StartPosition` is where the layout put the panel, `TopOutPosition`
// the same x with y = panel height × canvas scale + screen height. Both are computed at start and
// again whenever the screen changes size, and the panel is then put back in place.
#include <string>

#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/Component.h"

namespace rf {

class Audio_Manager;
class Button;
class Image;
class LayoutBinder;
class RectTransform;

class TopPanel_Manager : public Behaviour<TopPanel_Manager> {
public:
    Audio_Manager* audio_Manager = nullptr;
    RectTransform* TopPanel_Rect = nullptr;
    Button* topPanel_Btn = nullptr;
    Button* lockPanel_Btn = nullptr;
    Image* topPanel_Image = nullptr;
    Image* lockPanel_Image = nullptr;  // the lock button's picture
    std::string inTopPanel = "icon/arrowDown", outTopPanel = "icon/arrowUp";
    std::string lockPanel = "icon/lock", unlockPanel = "icon/unlock";
    float time = 0.25f;
    bool isLocked = false;
    bool topPanelState = true;
    Vector3 StartPosition{}, TopOutPosition{};

    // The panel `topPanel`, the buttons `topPanel_Btn` and `lockPanel_Btn` and their pictures.
    void Bind(LayoutBinder& b);
    void Start() override { Initialize(); }
    // Loads the lock, binds the two buttons, computes the places, puts the panel in place and
    // shows the lock.
    void Initialize();
    void InitializePositions();
    void ResetTopPanelPanel();
    void SetLock();
    void SetStateLock();
    void TopPanelAnimation();
    void TopPanelOpen();
    void TopPanelClose();

    void LateUpdate() override;

private:
    Vector2 screen_{};
};

}  // namespace rf
