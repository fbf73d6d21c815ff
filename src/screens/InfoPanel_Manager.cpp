/*
 * Shows a troop's texts in a panel that slides between two places. InitializePositions computes
 * both places, and the moving methods pick one, set the arrow to match and record the choice in
 * infoState, which is true while the panel is at or heading to its place on screen. Initialize
 * must run first, since the places are zero until then.
 */
#include "screens/InfoPanel_Manager.h"

#include "army/TroopInfoTexts.h"
#include "audio/Audio_Manager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "screens/SlidingPanel.h"
#include "screens/layout/LayoutBinder.h"

namespace rf {

namespace {
constexpr float kArrowSlide = 0.4f;
constexpr float kOutMargin = 5.0f;  // canvas units beyond the left edge
void Put(Text* t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void InfoPanel_Manager::Bind(LayoutBinder& b) {
    b.Bind("Info_Panel", Info_Rect);
    b.Bind("info_Btn", info_Btn);
    b.Bind("info_Btn", arrow_);
    b.Bind("troopInfo_Txt", troopInfo_Txt);
    b.Bind("troopHealth_Txt", troopHealth_Txt);
    b.Bind("troopDamage_Txt", troopDamage_Txt);
    b.Bind("troopAttackSpeed_Txt", troopAttackSpeed_Txt);
    b.Bind("troopMovementSpeed_Txt", troopMovementSpeed_Txt);
    b.Bind("troopHitDistance_Txt", troopHitDistance_Txt);
    b.Bind("troopPenetration_Txt", troopPenetration_Txt);
}

void InfoPanel_Manager::Initialize() {
    if (info_Btn) {
        info_Btn->onClick.AddListener([this] {
            InfoPanelAnimation();
            if (audio_Manager) audio_Manager->MenuClick();
        });
    }
    // The places come first: ResetInfoPanel puts the panel at StartPosition.
    InitializePositions();
    ResetInfoPanel();
}

void InfoPanel_Manager::InitializePositions() {
    if (!Info_Rect) return;
    screen_ = SlidingPanel::ScreenOf(*Info_Rect);
    StartPosition = Info_Rect->transform().position();
    const float k = SlidingPanel::ScaleOf(*Info_Rect);
    // A panel width of 300 at scale 1.5 gives x = -(300 + 5) * 1.5 = -457.5.
    LeftOutPosition = {-(Info_Rect->width() + kOutMargin) * k, StartPosition.y, StartPosition.z};
}

void InfoPanel_Manager::ResetInfoPanel() {
    infoState = true;
    if (Info_Rect) SlidingPanel::Put(*Info_Rect, StartPosition);
    SlidingPanel::SetArrow(arrow_, outInfo);
}

void InfoPanel_Manager::InfoPanelAnimation() {
    if (!Info_Rect) return;
    SlidingPanel::Slide(*Info_Rect, infoState ? LeftOutPosition : StartPosition, kArrowSlide);
    // infoState still holds the state before the move here, so a shown panel gets the arrow for
    // coming back in.
    SlidingPanel::SetArrow(arrow_, infoState ? inInfo : outInfo);
    infoState = !infoState;
}

void InfoPanel_Manager::InfoPanelClose() {
    // A panel already out is left alone, so repeated calls start no new slide.
    if (!infoState || !Info_Rect) return;
    SlidingPanel::Slide(*Info_Rect, LeftOutPosition, time);
    SlidingPanel::SetArrow(arrow_, inInfo);
    infoState = false;
}

void InfoPanel_Manager::InfoPanelOpen() {
    if (infoState || !Info_Rect) return;
    SlidingPanel::Slide(*Info_Rect, StartPosition, time);
    SlidingPanel::SetArrow(arrow_, outInfo);
    infoState = true;
}

void InfoPanel_Manager::ShowTroop(const TroopInfoTexts& texts) {
    Put(troopInfo_Txt, texts.info);
    Put(troopHealth_Txt, texts.health);
    Put(troopDamage_Txt, texts.damage);
    Put(troopAttackSpeed_Txt, texts.attackSpeed);
    Put(troopMovementSpeed_Txt, texts.movementSpeed);
    Put(troopHitDistance_Txt, texts.hitDistance);
    Put(troopPenetration_Txt, texts.penetration);
}

// InitializePositions also stores the new screen size; a panel that was slid out comes back on
// screen, as ResetInfoPanel sets infoState to true.
void InfoPanel_Manager::LateUpdate() {
    if (!Info_Rect || !SlidingPanel::Resized(*Info_Rect, screen_)) return;
    InitializePositions();
    ResetInfoPanel();
}

}  // namespace rf
