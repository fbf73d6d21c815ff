#pragma once
// The component hub of one unit, on its root object. It knows the unit's components, forwards
// calls to whichever movement, animation, attack, ragdoll, sound, crash and flight components the
// unit has (an absent one makes the call do nothing), applies the troop's stats to them, and
// holds the references to the scene-wide managers that every unit shares.
//
// Shared references: each world keeps its own set (SharedManagers, world.system<SharedManagers>()),
// each entry filled by the first hub of that world woken while it is empty; units read their own
// world's set, so several worlds (the main world and a battle, battles side by side) never share
// one. They are handles, so when their scene is replaced (main scene and tutorial) they read as
// none and the next hub created finds the new managers.
//
// Forwarding to the ground movement takes the first present of the walking, mounted and wheeled
// kinds; to the animation driver, the first present driver. Kinds that do not exist yet in the
// game are absent on every unit, and forwarding to them does nothing.
#include <vector>

#include "army/StatsFinal.h"
#include "core/MovementState.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class AnimationDriver;
class AudioBattleManager;
class BotAnimation;
class BotAnimation_Chariot;
class BotAnimation_Machine;
class BotAttack;
class BotAudio;
class BotMovement;
class CrossPoolManager;
class GameController;
class GameObject;
class HumanMovement;
class HorseMovement;
class ChariotMovement;
class BotCrash;
class BotFly;
class DetectGroundTarget;
class BotRagdollDeath;
class Particles_Manager;
class Rigidbody;
class Transform;
class ScreenController;
class WeaponSideEffects;
class World;

class AllReferencesManager : public Behaviour<AllReferencesManager> {
public:
    // Template references.
    Ref<DetectGroundTarget> detectGroundTarget;  // flyers: the ground target detector
    Ref<GameObject> fly_shadow;         // flyers: ground shadow, hidden in flight
    Ref<WeaponSideEffects> weaponSideEffects;  // side effects of the weapon; default the first under the unit
    Ref<Transform> rotateTransform;     // part that turns towards the target, may be none
    std::vector<Ref<Transform>> secondaryRotateTransforms;  // further turning parts (chariots)

    // The unit's own components, found at creation.
    Ref<BotMovement> botMovement;
    Ref<HumanMovement> humanMovement;
    Ref<HorseMovement> horseMovement;
    Ref<ChariotMovement> chariotMovement;
    Ref<BotAttack> botAttack;
    Ref<BotAnimation> botAnimation;                // animation driver of soldiers, riders, beasts
    Ref<BotAnimation_Machine> botAnimationMachine;  // animation driver of crewed machines
    Ref<BotAnimation_Chariot> botAnimationChariot;  // animation driver of chariots
    Ref<BotAudio> botAudio;  // attack sounds, may be none
    Ref<BotCrash> botCrash;  // ramming detector, may be none
    Ref<BotFly> botFly;      // flight executor, may be none
    std::vector<Ref<BotRagdollDeath>> botRagdollDeath;  // every ragdoll of the unit, may be empty
    Ref<Transform> thisTR;
    Ref<Rigidbody> thisRB;
    int32_t level = 1;  // stat level, set by InitializeStats

    // Finds the unit's components, then fills the empty shared references by scene tag.
    void Awake() override;

    // Applies a troop's computed stats at `statLevel` to health, speeds, attack interval, damage.
    void InitializeStats(const StatsFinal& stats, int32_t statLevel);
    // Prepares the weapons (and the crash detector) for the unit's side.
    void InitializeWeapons();
    // Initialises every present ground movement kind with the body and the three speeds.
    void InitiazeMovement(Rigidbody* rb, Transform* tr, float runSpeed, float walkSpeed, float rotateSpeed);
    // The ground movement's step for `state`.
    void Move(MovementState state);
    // The ground movement turns towards `position`.
    void RotateToTarget(Vector3 position);
    // The animation driver's frame.
    void Animate();
    // Ragdolls take over, then weapon side effects and the explosive weapon stop.
    void Die(Vector3 fromPosition, float force);
    // Stops the swing side effects of the weapon.
    void StopWeaponSideEffects();
    // Ragdolls, animator, flight, attacks and ground movement back to their reusable state.
    void ResetEverything();
    // Switches off the animators of crewed machines and chariots.
    void DisableAnimators();
    // The animation driver back to its start.
    void ResetAnimator();
    // The first present animation driver (soldier, machine, chariot), null without one.
    AnimationDriver* animationDriver() const;
    // Plays attack effect `i` of the dispatcher.
    void PlayAttackParticle(int i);
    // Plays attack sound 0 / `id`.
    void PlayAttackAudio();
    void PlayAttackAudio(int id);
    // The dispatcher's camera shake for a heavy blow.
    void PlayAttackCameraShake();
    // The flight executor takes off. A take-off always goes through the movement's FLY state: a
    // unit not yet in FLY is handed to its movement's StartFlying, which comes back here. A unit
    // without a flight executor stays on the ground (FlyEnded at once).
    void StartFlying();
    // Called by the flight executor once airborne: ground detector on, body volume off, shadow
    // hidden.
    void FlyBegan();
    // Called by the flight executor on landing: detector off, state IDLE, next take-off pause
    // drawn, body volume on, shadow shown.
    void FlyEnded();
    // Stamps the movement's last attack time with now.
    void Attacked();
    // A ram landed (wheeled movement only).
    void Crashed();
    // No wheeled movement and a first ranged weapon.
    bool IsRanged() const;
    // Walking movement marked stationary.
    bool IsStationary() const;
    // The movement's side.
    bool IsPlayer() const;
    // The movement's current target, may be null.
    BotMovement* GetTargetEnemy() const;
    // The dispatcher's push for units it kills (0 without a dispatcher).
    float GetForce() const;
    // Pauses or resumes the looping weapon sounds.
    void PauseWeaponEffectAudio(bool pause);
};

}  // namespace rf
