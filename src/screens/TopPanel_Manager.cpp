/*
 * Moves one panel between its layout place and a place above the screen, with topPanelState
 * telling which of the two it is in or heading for. Bind comes before Initialize, which attaches
 * the click listeners to the bound buttons, computes both places and then resets the panel to the
 * first. The arrow button toggles, while TopPanelOpen and TopPanelClose go one way only. All three
 * refuse to move a locked panel, and the lock changes only while topPanelState is true, so a
 * locked panel stays in place.
 */
#include "screens/TopPanel_Manager.h"

#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/Prefs_Settings.h"
#include "screens/SlidingPanel.h"
#include "screens/layout/LayoutBinder.h"

namespace rf {

namespace {
constexpr float kArrowSlide = 0.4f;
}

void TopPanel_Manager::Bind(LayoutBinder& b) {
    b.Bind("topPanel", TopPanel_Rect);
    b.Bind("topPanel_Btn", topPanel_Btn);
    b.Bind("topPanel_Btn", topPanel_Image);
    b.Bind("lockPanel_Btn", lockPanel_Btn);
    b.Bind("lockPanel_Btn", lockPanel_Image);
}

void TopPanel_Manager::Initialize() {
    // Without a preference store isLocked keeps its default, false.
    if (const PreferenceStore* s = world().preferences()) isLocked = Prefs_Settings::LoadLockedTopPanel(*s);
    if (topPanel_Btn)
        topPanel_Btn->onClick.AddListener([this] {
            TopPanelAnimation();
            if (audio_Manager) audio_Manager->MenuClick();
        });
    if (lockPanel_Btn)
        lockPanel_Btn->onClick.AddListener([this] {
            // The flag flips first because SetLock draws the picture and hides the arrow from
            // isLocked.
            SetStateLock();
            SetLock();
            if (audio_Manager) audio_Manager->MenuClick();
        });
    InitializePositions();
    ResetTopPanelPanel();
    SetLock();
}

void TopPanel_Manager::InitializePositions() {
    if (!TopPanel_Rect) return;
    screen_ = SlidingPanel::ScreenOf(*TopPanel_Rect);
    StartPosition = TopPanel_Rect->transform().position();
    const float k = SlidingPanel::ScaleOf(*TopPanel_Rect);
    // A panel 200 high at scale 1.5 on a 1080-pixel-high screen gets y = 200 * 1.5 + 1080 = 1380.
    TopOutPosition = {StartPosition.x, TopPanel_Rect->height() * k + screen_.y, StartPosition.z};
}

void TopPanel_Manager::ResetTopPanelPanel() {
    topPanelState = true;
    if (TopPanel_Rect) SlidingPanel::Put(*TopPanel_Rect, StartPosition);
    SlidingPanel::SetArrow(topPanel_Image, outTopPanel);
}

void TopPanel_Manager::SetLock() {
    SlidingPanel::SetArrow(lockPanel_Image, isLocked ? lockPanel : unlockPanel);
    if (topPanel_Btn) topPanel_Btn->gameObject().SetActive(!isLocked);
}

void TopPanel_Manager::SetStateLock() {
    if (!topPanelState) return;
    isLocked = !isLocked;
    if (PreferenceStore* s = world().preferences()) Prefs_Settings::SaveLockedTopPanel(*s, isLocked);
}

void TopPanel_Manager::TopPanelAnimation() {
    if (isLocked || !TopPanel_Rect) return;
    // Target and arrow are both chosen from the old state, so the flip comes last: from true, the
    // panel heads for TopOutPosition and shows inTopPanel.
    SlidingPanel::Slide(*TopPanel_Rect, topPanelState ? TopOutPosition : StartPosition, kArrowSlide);
    SlidingPanel::SetArrow(topPanel_Image, topPanelState ? inTopPanel : outTopPanel);
    topPanelState = !topPanelState;
}

void TopPanel_Manager::TopPanelClose() {
    // A repeated call returns here, so it starts no second slide.
    if (isLocked || !topPanelState || !TopPanel_Rect) return;
    SlidingPanel::Slide(*TopPanel_Rect, TopOutPosition, time);
    SlidingPanel::SetArrow(topPanel_Image, inTopPanel);
    topPanelState = false;
}

void TopPanel_Manager::TopPanelOpen() {
    if (isLocked || topPanelState || !TopPanel_Rect) return;
    SlidingPanel::Slide(*TopPanel_Rect, StartPosition, time);
    SlidingPanel::SetArrow(topPanel_Image, outTopPanel);
    topPanelState = true;
}

void TopPanel_Manager::LateUpdate() {
    if (!TopPanel_Rect || !SlidingPanel::Resized(*TopPanel_Rect, screen_)) return;
    InitializePositions();
    ResetTopPanelPanel();
}

}  // namespace rf
