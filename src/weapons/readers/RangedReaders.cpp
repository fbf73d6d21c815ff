/*
 * Fills the ranged launcher and projectile components from template fields, with one reader
 * function per component type. RegisterRangedComponents hands each reader to the registry under
 * its type's name, and a FieldReader then carries the keys, values and errors. Readers write
 * straight into the component, so a value read early, such as the salvo flag or the weapon type,
 * decides which later checks apply. Rules that span several fields are reported with Fail under
 * one key, and no reader returns early after a Fail, so the remaining fields are still visited.
 */
#include "weapons/readers/RangedReaders.h"

#include <string>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/templates/ComponentRegistry.h"
#include "weapons/Arrow.h"
#include "weapons/Arrow_Bomb.h"
#include "weapons/Bullet.h"
#include "weapons/Bullet_Cannon.h"
#include "weapons/WeaponRanged.h"

namespace rf {

namespace {

// A reference field given with a path (not absent, not null).
bool Given(FieldReader& f, std::string_view key) {
    const Json* v = f.Has(key) ? f.Get(key) : nullptr;
    return v != nullptr && !v->is_null();
}

// The bound is tested only when Float returns true, so a value that out already held is not judged
// when nothing was read. Zero itself passes.
void NonNegative(FieldReader& f, std::string_view key, float& out) {
    if (f.Float(key, out)) f.AtLeast(key, out, 0.0f);
}

// Damage, force, level and penetration come from the unit's stats before every battle (given
// here only for a launcher used outside a unit); everything else is the weapon's own.
void ReadWeaponRanged(WeaponRanged& w, FieldReader& f) {
    using Kind = RangedWeaponType;
    // Read before penetration, because the fire-ball rule at the end depends on the type.
    f.Enum("rangedWeaponType", w.rangedWeaponType,
           {{"BOW", Kind::BOW}, {"CANNON", Kind::CANNON}, {"CATAPULT", Kind::CATAPULT}, {"GUN", Kind::GUN},
            {"SENTINEL", Kind::SENTINEL}, {"CROSSBOW", Kind::CROSSBOW}, {"BALLISTA", Kind::BALLISTA},
            {"SHURIKEN", Kind::SHURIKEN}, {"MACHINE_GUN", Kind::MACHINE_GUN}, {"FIRE_BALL", Kind::FIRE_BALL},
            {"HWACHA", Kind::HWACHA}, {"ORGAN_GUN", Kind::ORGAN_GUN}, {"JAVELLIN", Kind::JAVELLIN}},
           true);
    // This flag has to be read before the two checks that use it: the level-1 start point below
    // and the salvo list further down.
    f.Bool("hasMultiStartTransforms", w.hasMultiStartTransforms);
    // Without a salvo the level-1 start point is where every shot leaves from.
    const bool hasStart = Given(f, "projectileStartTransform_Level1");
    f.Ref("projectileStartTransform_Level1", w.projectileStartTransform_Level1);
    // The test looks at the JSON through hasStart, not at the reference after Ref. The level-2 and
    // level-3 points carry no such rule.
    if (!w.hasMultiStartTransforms && !hasStart)
        f.Fail("projectileStartTransform_Level1", "required unless the weapon fires a salvo");
    f.Ref("projectileStartTransform_Level2", w.projectileStartTransform_Level2);
    f.Ref("projectileStartTransform_Level3", w.projectileStartTransform_Level3);

    f.Float("minDist", w.minDist);
    f.Float("maxDist", w.maxDist);
    f.Bool("shouldChangeSpeed", w.shouldChangeSpeed);
    f.Float("minSpeed", w.minSpeed);
    f.Float("maxSpeed", w.maxSpeed);
    f.Bool("shouldRotate", w.shouldRotate);
    f.Float("minRot", w.minRot);
    f.Float("maxRot", w.maxRot);
    f.Bool("shouldFollowWeaponRotation", w.shouldFollowWeaponRotation);
    // Only exact equality is refused, since it leaves a distance range of zero width: 10 and 10
    // fail, 10 and 10.5 pass. The members' initial values take part too when a template gives
    // neither distance.
    if ((w.shouldChangeSpeed || w.shouldRotate) && w.minDist == w.maxDist)
        f.Fail("maxDist", "must differ from minDist when shouldChangeSpeed or shouldRotate is on (both are " +
                              std::to_string(w.minDist) + ")");

    f.Ref("particleTransform", w.particleTransform);
    f.Ref("reloadTransform", w.reloadTransform);
    // The key is matched as spelled here, so templates have to use the same spelling.
    f.FloatList("mutlipleAttacks_RotY", w.mutlipleAttacks_RotY);
    f.Bool("muteAudioAndShake", w.muteAudioAndShake);
    NonNegative(f, "timeBetweenShoot", w.timeBetweenShoot);
    f.RefList("multiProjectileStartTransforms", w.multiProjectileStartTransforms);
    // Has to follow the RefList call, which fills the list being tested.
    if (w.hasMultiStartTransforms && w.multiProjectileStartTransforms.empty())
        f.Fail("multiProjectileStartTransforms", "a salvo weapon (hasMultiStartTransforms) needs at least one salvo piece");

    f.Float("damage", w.damage);
    f.Float("force", w.force);
    f.Int("level", w.level);
    f.Int("penetration", w.penetration);
    // A negative penetration is accepted for the other weapon types: -1 passes for a BOW and fails
    // for a FIRE_BALL.
    if (w.rangedWeaponType == Kind::FIRE_BALL && w.penetration < 0)
        f.Fail("penetration", "a fire-ball weapon needs a penetration of 0 or more (its blast's capacity)");
}

void ReadArrow(Arrow& a, FieldReader& f) {
    f.Float("rotateSpeed", a.rotateSpeed);
    f.Bool("isMultiTarget", a.isMultiTarget);
}

void ReadBullet(Bullet& b, FieldReader& f) { f.Float("rotateSpeed", b.rotateSpeed); }

void ReadBulletCannon(Bullet_Cannon& c, FieldReader& f) {
    f.Bool("dontRotate", c.dontRotate);
    NonNegative(f, "delayStopTime", c.delayStopTime);
}

// A list of layer names as a mask.
void ReadLayers(FieldReader& f, std::string_view key, uint32_t& mask) {
    std::vector<std::string> names;
    if (!f.StringList(key, names)) return;
    // The mask is built in a local and assigned once at the end, so it keeps its old value if the
    // list was not read. Layers 8 and 10 give 0x100 | 0x400 = 0x500. A repeated name changes
    // nothing, and a list read as empty gives 0.
    uint32_t m = 0;
    for (const std::string& name : names) {
        const int layer = LayerMask::NameToLayer(name);
        // A negative layer must not reach the shift, which would be undefined. The unknown name is
        // reported and adds no bit, while the other names still count.
        if (layer < 0) f.Fail(key, "no layer named \"" + name + "\"");
        else m |= 1u << layer;
    }
    mask = m;
}

void ReadArrowBomb(Arrow_Bomb& b, FieldReader& f) {
    f.Float("rotateSpeed", b.rotateSpeed);
    NonNegative(f, "explosionRadius", b.explosionRadius);
    NonNegative(f, "explosionTime", b.explosionTime);
    ReadLayers(f, "bot1Layer", b.bot1Layer);
    ReadLayers(f, "bot2Layer", b.bot2Layer);
    f.Ref("explosionParticle", b.explosionParticle);
    f.Ref("bombParent", b.bombParent);
    f.Enum("audioType", b.audioType,
           {{"NOTHING", AudioBattleType::NOTHING}, {"SWORD", AudioBattleType::SWORD}, {"ARROW", AudioBattleType::ARROW},
            {"CANNON", AudioBattleType::CANNON}, {"CATAPULT", AudioBattleType::CATAPULT},
            {"MUSKET", AudioBattleType::MUSKET}, {"GIANT", AudioBattleType::GIANT},
            {"GENERIC", AudioBattleType::GENERIC}, {"BALLISTA", AudioBattleType::BALLISTA},
            {"EXPLOSION", AudioBattleType::EXPLOSION}, {"MACHINE_GUN", AudioBattleType::MACHINE_GUN},
            {"FIRE_BALL", AudioBattleType::FIRE_BALL}, {"FIRE_EXPLOSION", AudioBattleType::FIRE_EXPLOSION},
            {"HWACHA", AudioBattleType::HWACHA}});
}

}  // namespace

void RegisterRangedComponents(ComponentRegistry& registry) {
    registry.Add<WeaponRanged>("WeaponRanged", ReadWeaponRanged);
    registry.Add<Arrow>("Arrow", ReadArrow);
    registry.Add<Bullet>("Bullet", ReadBullet);
    registry.Add<Bullet_Cannon>("Bullet_Cannon", ReadBulletCannon);
    registry.Add<Arrow_Bomb>("Arrow_Bomb", ReadArrowBomb);
}

}  // namespace rf
