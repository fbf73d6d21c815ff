#pragma once
// The ground target detector of a flying unit: a trigger volume on its own child object, hanging
// below the flyer down to the ground, inactive on the ground. In flight it is put on the flyer's
// detector layer ("DetectBot2" blue, "DetectBot" red), which touches only enemy units, and every
// volume that enters it sets the flyer's "Fly Attack" trigger: the attack from the air.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Animator;

class DetectGroundTarget : public Behaviour<DetectGroundTarget> {
public:
    Ref<Animator> thisAnimator;  // the flyer's animator (template)

    // Switched on, on the detector layer of the flyer's side.
    void Begin(bool isPlayer);
    // Switched off.
    void Stop();
    void OnTriggerStart(Collider& other) override;
};

}  // namespace rf
