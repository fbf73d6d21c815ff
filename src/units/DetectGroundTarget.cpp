/*
 * Turns contacts in a trigger volume into an attack trigger on an animator, with the volume's
 * object switched on by Begin and off by Stop.
 */
#include "units/DetectGroundTarget.h"

#include "battle/PhysicsLayers.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "units/AnimationHash.h"

namespace rf {

void DetectGroundTarget::Begin(bool isPlayer) {
    // Set before activation, so the volume does not wake on a layer left from earlier.
    gameObject().SetLayer(isPlayer ? layers::kDetectBot2 : layers::kDetectBot);
    gameObject().SetActive(true);
}

void DetectGroundTarget::Stop() { gameObject().SetActive(false); }

void DetectGroundTarget::OnTriggerStart(Collider&) {
    if (Animator* a = thisAnimator.Get()) a->SetTrigger(AnimationHash::FLY_ATTACK);
}

}  // namespace rf
