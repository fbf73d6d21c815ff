#pragma once
// A pool of ready-made copies of one projectile kind, with up to three looks (levels: the unit's
// upgrade level picks a bigger or fancier projectile). The copies are children of the pool's
// object, made when the pool wakes (`startNumber` of each level, interleaved by level) and never
// destroyed. A copy is free exactly while its object is switched off: a weapon takes one with
// Trigger, which places and shows it, and the projectile hides itself when spent, which gives it
// back. When every copy of a level is in use the pool makes exactly one more; it never shrinks.
//
// One pool per projectile kind sits in the battle scene on an object tagged with one of kTags.
// The templates are usually switched-off children of the pool's own object.
#include <array>
#include <cstdint>
#include <deque>
#include <string_view>

#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Arrow;
class Arrow_Bomb;
class Bullet;
class Bullet_Cannon;
class GameObject;
class Transform;

class BasicPoolManager : public Behaviour<BasicPoolManager> {
public:
    // One copy of the pool.
    struct PoolData {
        Ref<GameObject> sceneObject;  // shown while in use, hidden while free
        Ref<Transform> transform;     // placed on each use
        Vector3 startScale;           // local scale when made; restored by a reset
        // The copy's projectile behaviour, looked up once when it is made (a template carries the
        // one of its kind; the others stay none).
        Ref<Arrow> arrow;
        Ref<Arrow_Bomb> arrow_bomb;
        Ref<Bullet> bullet;
        Ref<Bullet_Cannon> bulletCannon;

        // Hides the copy, gives it back its start scale and stops its projectile behaviour.
        void ResetEverything();
    };

    // Tags of the projectile pools of a battle scene, one pool each.
    static constexpr std::array<std::string_view, 13> kTags = {
        "PoolManager_ArrowBow",          "PoolManager_BulletCannon",       "PoolManager_BulletCatapult",
        "PoolManager_BulletPistol",      "PoolManager_ArrowSentinelBlue",  "PoolManager_ArrowSentinelRed",
        "PoolManager_ArrowCrossbow",     "PoolManager_SpearBallistaBlue",  "PoolManager_SpearBallistaRed",
        "PoolManager_Shuriken",          "PoolManager_FireballBlue",       "PoolManager_FireballRed",
        "PoolManager_Javellin"};

    Ref<GameObject> item_level1;  // template of level 1 (a pool without it makes no copies)
    Ref<GameObject> item_level2;  // template of level 2, may be none
    Ref<GameObject> item_level3;  // template of level 3, may be none
    int32_t startNumber = 0;      // copies of each level made when the pool wakes
    // Copies of each level in the order they were made (a deque keeps handed-out entries in place).
    std::deque<PoolData> list_level1;
    std::deque<PoolData> list_level2;
    std::deque<PoolData> list_level3;
    int32_t maxLevel = 1;         // highest level with a template
    int32_t resetCount = 0;       // battle resets seen (diagnostics)

    // Sets maxLevel and makes the start copies.
    void Awake() override;

    // Places a free copy of `level` (clamped to maxLevel) with that level's template scale and
    // shows it; null when the level has no template.
    PoolData* Trigger(Vector3 position, Quaternion rotation, int32_t level);
    // The same with a world scale of the caller's choice.
    PoolData* Trigger(Vector3 position, Quaternion rotation, int32_t level, Vector3 scale);
    // Hides every copy of every level and restores its start scale.
    void ResetEverything();
    // Makes one more hidden copy of `level` and appends it; null when the level has no template.
    PoolData* AddToList(int32_t level);

private:
    // Levels 3 and 2 are their own; every other value is level 1.
    std::deque<PoolData>& ListFor(int32_t level);
    const Ref<GameObject>& ItemFor(int32_t level) const;
    int32_t Clamp(int32_t level) const { return level < maxLevel ? level : maxLevel; }
};

}  // namespace rf
