#include "weapons/readers/WeaponReaders.h"

#include "platform/templates/ComponentRegistry.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/CrossPoolManager.h"
#include "weapons/WeaponMelee.h"

namespace rf {

namespace {

// Damage, penetration and force are overwritten from the unit's stats before every battle, and
// the side, owner and impact effect come from the attack dispatcher; only the sound is the
// weapon's own, the rest may be given for a weapon used outside a unit.
void ReadWeaponMelee(WeaponMelee& w, FieldReader& f) {
    if (f.Int("attackSoundID", w.attackSoundID)) f.AtLeast("attackSoundID", static_cast<float>(w.attackSoundID), -1.0f);
    f.Float("damage", w.damage);
    f.Int("penetration", w.penetration);
    f.Float("force", w.force);
}

void ReadStartNumber(int32_t& out, FieldReader& f) {
    if (f.Int("startNumber", out)) f.AtLeast("startNumber", static_cast<float>(out), 0.0f);
}

void ReadBasicPool(BasicPoolManager& p, FieldReader& f) {
    f.Ref("item_level1", p.item_level1, true);
    f.Ref("item_level2", p.item_level2);
    f.Ref("item_level3", p.item_level3);
    ReadStartNumber(p.startNumber, f);
}

void ReadMaterial(FieldReader& f, std::string_view key, MaterialSlot& out) {
    f.Enum(key, out,
           {{"team", MaterialSlot::Team}, {"skin", MaterialSlot::Skin}, {"metal", MaterialSlot::Metal}, {"wood", MaterialSlot::Wood},
            {"leather", MaterialSlot::Leather}, {"cloth", MaterialSlot::Cloth}, {"stone", MaterialSlot::Stone}, {"gold", MaterialSlot::Gold},
            {"dark", MaterialSlot::Dark}, {"fire", MaterialSlot::Fire}});
}

void ReadCrossPool(CrossPoolManager& p, FieldReader& f) {
    f.Ref("cross", p.cross, true);
    ReadStartNumber(p.startNumber, f);
    ReadMaterial(f, "materialPlayer", p.materialPlayer);
    ReadMaterial(f, "materialEnemy", p.materialEnemy);
}

}  // namespace

void RegisterWeaponComponents(ComponentRegistry& registry) {
    registry.Add<WeaponMelee>("WeaponMelee", ReadWeaponMelee);
    registry.Add<BasicPoolManager>("BasicPoolManager", ReadBasicPool);
    registry.Add<CrossPoolManager>("CrossPoolManager", ReadCrossPool);
}

}  // namespace rf
