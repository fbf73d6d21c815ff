#pragma once
// Receives the animation events of the animator on this object and turns them into the unit's
// weapon actions through its hub and attack dispatcher. Events that land a blow or release a shot
// also stamp the movement's `lastTime_Attack` with now, after the weapon action, which holds the
// unit out of ATTACK for its attack interval. `attackRangedWeapon` picks what the generic ranged
// event fires: 0 all five ranged weapons in turn, 1 … 5 that one only, anything else nothing.
// Event names this listener does not know are left to other receivers.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/animation/AnimationEventReceiver.h"

namespace rf {

class AllReferencesManager;
class BotAttack;

class AnimationEventListener : public Behaviour<AnimationEventListener>, public AnimationEventReceiver {
public:
    Ref<AllReferencesManager> referencesManager;  // the unit's hub (template, else on this object)
    int32_t attackRangedWeapon = 0;               // what the generic ranged event fires

    // Finds the hub on this object unless the template gave one.
    void Awake() override;
    // Runs the operation an event names; false for names it does not know.
    bool OnAnimationEvent(const AnimationEvent& event) override;

private:
    // Fires ranged weapon `slot` (1 … 5) and stamps the attack time.
    void RangedEvent(int slot);
    // The movement's lastTime_Attack = now.
    void Stamp();
    BotAttack* Attack() const;
};

}  // namespace rf
