/*
 * Connects screens to the gem count: one function shows it through a callback, the other pays gems
 * for a watched video.
 */
#include "screens/GemCounter.h"

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "progress/GameModel.h"
#include "progress/GameModelChangedEvent.h"
#include "progress/KestrandApp.h"
#include "platform/GameObject.h"
#include "tools/ButtonMgr.h"
#include "tools/Constant.h"

namespace rf {

void GemCounter::Start(World& world, std::function<void()> show) {
    show();
    // The event's contents are not passed on, so show must read the count itself.
    changed_ = GetArchitecture(world).RegisterEvent<GameModelChangedEvent>([show](const GameModelChangedEvent&) { show(); });
}

void GemCounter::BindVideoReward(Button* button, World& world, int32_t gems) {
    if (!button) return;
    // A gem video is offered only while the host offers rewards.
    if (!button->gameObject().GetComponent<ButtonMgr>()) button->gameObject().AddComponent<ButtonMgr>().name = ButtonMgr::BTN::REWARD;
    // The world is held by reference, so it must outlive the button's listener.
    button->onClick.AddListener([&world, gems] {
        Constant::In(world).openVideo([&world, gems] { GetGameModel(world).AddConsumables(gems); });
    });
}

}  // namespace rf
