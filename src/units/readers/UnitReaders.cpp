#include "units/readers/UnitReaders.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/templates/ComponentRegistry.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfoSetUp.h"
#include "units/BotMovement.h"
#include "weapons/WeaponSideEffects.h"

namespace rf {

namespace {

void ReadBotMovement(BotMovement& m, FieldReader& f) {
    f.Ref("headCamera", m.headCamera);
    f.Float("walkDistance", m.walkDistance);
    f.Float("hitDistance", m.hitDistance, true);
    std::vector<float> reaches;
    if (f.FloatList("attackDistances", reaches)) {
        m.attackDistances.clear();
        for (float r : reaches) m.attackDistances.push_back(BotMovement::AttackDistance{r});
    }
    if (f.Float("timeBetweenAttacks", m.timeBetweenAttacks, true)) f.AtLeast("timeBetweenAttacks", m.timeBetweenAttacks, 0.0f);
    f.Float("rotateSpeed", m.rotateSpeed);
    f.Bool("canFly", m.canFly);
    f.Bool("keepKinematic", m.keepKinematic);
    f.Bool("hasBigCollider", m.hasBigCollider);
    f.Ref("bigCollider", m.bigCollider, m.hasBigCollider);
    f.Float("minTimeBetween_Fly", m.minTimeBetween_Fly);
    f.Float("maxTimeBetween_Fly", m.maxTimeBetween_Fly);
}

void ReadHub(AllReferencesManager& h, FieldReader& f) {
    f.Ref("rotateTransform", h.rotateTransform);
    f.RefList("secondaryRotateTransforms", h.secondaryRotateTransforms);
    f.Ref("fly_shadow", h.fly_shadow);
    f.Ref("weaponSideEffects", h.weaponSideEffects);
}

void ReadLooks(BotInfoSetUp& s, FieldReader& f) {
    f.RefList("Level_0_GOs", s.Level_0_GOs);
    f.RefList("Level_1_GOs", s.Level_1_GOs);
    f.RefList("Level_2_GOs", s.Level_2_GOs);
    f.Ref("spriteLvL", s.spriteLvL);
    f.Bool("isBoss", s.isBoss);
}

}  // namespace

void RegisterUnitComponents(ComponentRegistry& registry) {
    registry.Add<BotMovement>("BotMovement", ReadBotMovement);
    registry.Add<AllReferencesManager>("AllReferencesManager", ReadHub);
    registry.Add<BotInfoSetUp>("BotInfoSetUp", ReadLooks);
}

}  // namespace rf
