#pragma once
// One decorative fighter of the main menu's display fight, on the fighter's root. Its animator
// loops the fight; the archer's and the musketeer's shot events take an arrow (red) or a pistol
// bullet (blue) from the battle's pools and launch it, harmless (damage 0, force 0), at the target
// raised by 3 m (arrows) or 1.5 m (bullets); the reload event shows the nocked arrow again. A
// volume tagged "WeaponMenu" entering the fighter's trigger sets the animator's "GetHit" trigger
// (and plays a sword sound for the shield man and the axe man). Sounds go through the battle sound
// limiter at the fighter's position moved `soundDistance` metres along the world's z axis, which
// keeps the menu quiet. None of the battle machinery is involved: no movement, no hub, no
// registration with the battle controller.
#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "units/MenuCharacter.h"

namespace rf {

class Animator;
class AudioBattleManager;
class BasicPoolManager;
class Collider;
class Particles_Manager;
class Transform;

class BotMovement_Menu : public Behaviour<BotMovement_Menu>, public AnimationEventReceiver {
public:
    static constexpr float kArrowAimHeight = 3.0f;
    static constexpr float kBulletAimHeight = 1.5f;
    static constexpr float kArrowSpeed = 30.0f;
    static constexpr float kBulletSpeed = 50.0f;

    MenuCharacter thisCharacter = MenuCharacter::SHIELD_MAN;
    Ref<Animator> thisAnimator;              // the animator on this object
    Ref<AudioBattleManager> audioManager;    // "AudioBattleManager"
    Ref<BasicPoolManager> poolManager_Bullet;    // "PoolManager_BulletPistol"
    Ref<BasicPoolManager> poolManager_ArrowBow;  // "PoolManager_ArrowBow"
    Ref<Particles_Manager> particles_Manager;    // "Particles_Manager"
    Vector3 tempDir;                         // from the start point to the raised target
    Quaternion tempRot;                      // the shot's rotation
    Ref<Transform> startPos;                 // where shots leave
    Ref<Transform> target;                   // what the fighter shoots at
    Ref<Transform> reloadTransform;          // the arrow shown on the bow while reloaded
    float soundDistance = 20.0f;             // metres the sounds are moved along world z

    int shots = 0;          // projectiles launched
    int hitReactions = 0;   // "GetHit" triggers set

    // Finds the animator and the scene's managers; blue for the shield man and the musketeer,
    // red for the others, in the look of the top stat level.
    void Awake() override;
    // The fighter's side: the shield man and the musketeer are blue.
    bool IsBlue() const;
    // Turns the shot toward the target raised by the character's aim height.
    void Aim();
    // "AnimationEvent_AttackRanged" shoots, "AnimationEvent_Reload" shows the nocked arrow.
    bool OnAnimationEvent(const AnimationEvent& event) override;
    void AnimationEvent_AttackRanged();
    void AnimationEvent_Reload();
    // A volume entered the fighter's trigger.
    void OnTriggerStart(Collider& other) override;

private:
    // Fills the manager references that are still empty, by their scene tags.
    void FindManagers();
    Vector3 SoundPoint() const;
};

}  // namespace rf
