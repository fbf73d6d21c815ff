#pragma once
// The ramming detector of chariots and war beasts, on the unit's root object. When the unit's
// body starts touching a living enemy unit's body, the enemy takes `start_damage`, the unit's
// wheeled movement starts its straight charge (the hub's Crashed) and the rammer takes
// `receive_damage` itself, in that order; both throws are tiny (0.04). Then no ram counts for
// `timeBetween_Collide` seconds.
//
// Units are found by the name of the touched body's object through the battle controller, and
// only bodies tagged "Player" count. Contacts with friends, the dead, scenery, untagged bodies or
// the unit itself do nothing and start no pause; an enemy killed earlier in the same physics
// step's contacts still counts (it takes no damage, the ram and the recoil happen), so two
// rammers that meet ram each other whichever contact comes first. Contacts are ignored until the
// battle start hands the detector its hub (InitBot), and again after a battle reset.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class AllReferencesManager;
class BotMovement;
class Transform;

class BotCrash : public Behaviour<BotCrash> {
public:
    Ref<AllReferencesManager> referencesManager;  // set at the battle start; none: contacts ignored
    float timeBetween_Collide = 1.0f;             // seconds between two rams (template)
    float start_damage = 25.0f;                   // damage to the unit rammed (template)
    float receive_damage = 20.0f;                 // damage the rammer takes (template)
    Ref<BotMovement> temp_bot;                    // the unit rammed last
    Ref<Transform> parent;                        // the unit's root transform
    bool isPlayer = false;                        // the rammer's side
    float lastTime_Collide = -100.0f;             // game time of the last ram

    // Battle start: the hub, the unit's root and its side.
    void InitBot(AllReferencesManager* hub, Transform* root, bool player);
    // Rams the touched unit when the rules above allow.
    void OnCollisionStart(const Collision& collision) override;
    // Back to the reusable state: no hub (contacts ignored until the next battle start), no
    // last ram.
    void ResetEverything();
};

}  // namespace rf
