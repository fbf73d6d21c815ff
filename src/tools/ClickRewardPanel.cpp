/*
 * Runs a bar that taps raise and time lowers, and every change goes through SetClickValue, which
 * redraws the bar and fires at the threshold.
 */
#include "tools/ClickRewardPanel.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tools/Constant.h"

namespace rf {

// Clamps below at 0, so draining can't go negative. Six quick taps give about 0.48; the seventh
// gives about 0.56, passes 0.5 and closes the panel.
void ClickRewardPanel::SetClickValue(float v) {
    ClickValue = std::max(v, 0.0f);
    if (Image* bar = sliderValue.Get()) bar->SetFillAmount(ClickValue);
    if (ClickValue > 0.5f) {
        ClosePanel();
        if (Constant* c = Constant::instance.Get()) c->openVideo([] {});
    }
}

void ClickRewardPanel::Start() {
    if (Button* b = clickBtn.Get()) b->onClick.AddListener([this] { Tap(); });
}

void ClickRewardPanel::Tap() {
    SetClickValue(ClickValue + kStep);
    // The tap animation starts over from its first frame.
    if (Animator* a = playAnim.Get()) {
        a->SetEnabled(true);
        a->Rebind();
    }
}

void ClickRewardPanel::Update() {
    if (ClickValue > 0.0f) SetClickValue(ClickValue - kStep * world().clock().deltaTime());
}

void ClickRewardPanel::OpenPanel() {
    // Closing leaves the old value above 0.5, so it must be reset before Update runs again, or the
    // panel could close and open a video once more.
    SetClickValue(0.0f);
    gameObject().SetActive(true);
}

void ClickRewardPanel::Init() { SetClickValue(0.0f); }

void ClickRewardPanel::ClosePanel() {
    if (Animator* a = playAnim.Get()) a->SetEnabled(false);
    gameObject().SetActive(false);
}

}  // namespace rf
