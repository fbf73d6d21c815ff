#pragma once
// What the gem corners of the menu, shop and upgrade screens share: a view of the gem count kept
// up to date on every change of the count for as long as its owner lives, and a rewarded-video
// button that pays a fixed number of gems.
#include <cstdint>
#include <functional>

#include "platform/EventBus.h"

namespace rf {

class Button;
class World;

class GemCounter {
public:
    // Calls `show` now and after every change of the gem count until Stop.
    void Start(World& world, std::function<void()> show);
    void Stop() { changed_.UnRegister(); }

    // A tap on `button` plays a rewarded video that adds `gems` when watched; the button carries
    // the host's REWARD role, so it shows only while the host offers rewards.
    static void BindVideoReward(Button* button, World& world, int32_t gems);

private:
    UnRegisterHandle changed_;
};

}  // namespace rf
