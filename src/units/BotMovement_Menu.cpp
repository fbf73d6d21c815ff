/*
 * Plays one fighter of the menu's display fight, driven by animation events and trigger contacts
 * instead of by battle decisions. A shot event aims, takes a projectile from the matching pool,
 * then plays its effects and launches it; a reload event brings the nocked arrow back. Manager
 * references are filled lazily, in Awake and again at each shot, and missing ones silence or skip
 * their part.
 */
#include "units/BotMovement_Menu.h"

#include "audio/AudioBattleManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "units/BotInfoSetUp.h"
#include "weapons/Arrow.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/Bullet.h"
#include "weapons/Particles_Manager.h"

namespace rf {

namespace {
// The menu fighters wear the look of the top stat level.
constexpr int kMenuLook = 2;

// Null covers both cases: no object carries the tag, or the object lacks the component.
template <class T>
T* Tagged(World& world, std::string_view tag) {
    GameObject* go = world.FindWithTag(tag);
    return go ? go->GetComponent<T>() : nullptr;
}

void SetShown(const Ref<Transform>& t, bool on) {
    if (Transform* at = t.Get()) at->gameObject().SetActive(on);
}
}  // namespace

void BotMovement_Menu::Awake() {
    thisAnimator = gameObject().GetComponent<Animator>();
    FindManagers();
    if (BotInfoSetUp* looks = gameObject().GetComponent<BotInfoSetUp>()) {
        // ResetGOs must come first because SetGOs does not hide the pieces of other levels.
        looks->ResetGOs();
        looks->SetGOs(kMenuLook);
        looks->SetTeam(IsBlue());
    }
}

void BotMovement_Menu::FindManagers() {
    // Only empty references are searched for, so repeated calls keep what was found or assigned
    // before.
    if (!audioManager) audioManager = Tagged<AudioBattleManager>(world(), "AudioBattleManager");
    if (!poolManager_Bullet) poolManager_Bullet = Tagged<BasicPoolManager>(world(), "PoolManager_BulletPistol");
    if (!poolManager_ArrowBow) poolManager_ArrowBow = Tagged<BasicPoolManager>(world(), "PoolManager_ArrowBow");
    if (!particles_Manager) particles_Manager = Tagged<Particles_Manager>(world(), "Particles_Manager");
}

bool BotMovement_Menu::IsBlue() const {
    return thisCharacter == MenuCharacter::SHIELD_MAN || thisCharacter == MenuCharacter::MUSKETEER;
}

void BotMovement_Menu::Aim() {
    const Transform* from = startPos.Get();
    const Transform* at = target.Get();
    // Leaves `tempDir` and `tempRot` as they were, so a shot without a target flies along the last
    // rotation.
    if (from == nullptr || at == nullptr) return;
    const float h = thisCharacter == MenuCharacter::ARCHER ? kArrowAimHeight : kBulletAimHeight;
    // For a start point at height 1.5 and a target at height 0, an arrow's direction rises by 0 +
    // 3 - 1.5 = 1.5, while a bullet's stays level at 0 + 1.5 - 1.5 = 0.
    tempDir = at->position() + Vector3::Up() * h - from->position();
    tempRot = Quaternion::LookRotation(tempDir, Vector3::Up());
}

Vector3 BotMovement_Menu::SoundPoint() const { return transform().position() + Vector3{0.0f, 0.0f, soundDistance}; }

// The result says whether the event was one of the two handled here.
bool BotMovement_Menu::OnAnimationEvent(const AnimationEvent& event) {
    if (event.name == "AnimationEvent_AttackRanged") {
        AnimationEvent_AttackRanged();
        return true;
    }
    if (event.name == "AnimationEvent_Reload") {
        AnimationEvent_Reload();
        return true;
    }
    return false;
}

void BotMovement_Menu::AnimationEvent_AttackRanged() {
    const bool archer = thisCharacter == MenuCharacter::ARCHER;
    // The other characters may share clips with shot events; they leave here before any pool is
    // touched.
    if (!archer && thisCharacter != MenuCharacter::MUSKETEER) return;
    // Fighters stood before the battle scene's managers existed find them at their first shot.
    FindManagers();
    Transform* from = startPos.Get();
    BasicPoolManager* pool = (archer ? poolManager_ArrowBow : poolManager_Bullet).Get();
    if (from == nullptr || pool == nullptr) return;
    // Aim has to run before Trigger, which takes the fresh `tempRot`.
    Aim();
    BasicPoolManager::PoolData* shot = pool->Trigger(from->position(), tempRot, 1);
    // When the pool gives nothing, the nocked arrow stays visible and no sound is played.
    if (shot == nullptr) return;
    AudioBattleManager* sounds = audioManager.Get();
    if (archer) {
        // The arrow on the bow vanishes as the pooled one leaves, so the two are not seen
        // together; AnimationEvent_Reload shows it again.
        SetShown(reloadTransform, false);
        if (sounds) sounds->PlayAudio_FireArrow(SoundPoint());
        if (Arrow* arrow = shot->arrow.Get()) {
            // Stats and shooter are set before Begin because pooled projectiles are reused and may
            // hold values from an earlier shot.
            arrow->InitStats(0.0f, kArrowSpeed, 0.0f);
            arrow->InitBot(&transform(), false);
            arrow->Begin();
            ++shots;
        }
    } else {
        if (Particles_Manager* particles = particles_Manager.Get()) particles->PlayPistolParticle(from);
        if (sounds) sounds->PlayAudio_FireMusket(SoundPoint());
        if (Bullet* bullet = shot->bullet.Get()) {
            bullet->InitStats(0.0f, kBulletSpeed, 0.0f);
            bullet->InitBot(&transform(), true);
            bullet->Begin();
            ++shots;
        }
    }
}

void BotMovement_Menu::AnimationEvent_Reload() { SetShown(reloadTransform, true); }

void BotMovement_Menu::OnTriggerStart(Collider& other) {
    // Contacts with other volumes are ignored, so only props tagged for the menu cause a reaction.
    if (!other.gameObject().CompareTag("WeaponMenu")) return;
    if (thisCharacter == MenuCharacter::SHIELD_MAN || thisCharacter == MenuCharacter::AXE_MAN)
        if (AudioBattleManager* sounds = audioManager.Get()) sounds->PlayAudio_Sword(SoundPoint());
    if (Animator* animator = thisAnimator.Get()) animator->SetTrigger(Animator::StringToHash("GetHit"));
    ++hitReactions;
}

}  // namespace rf
