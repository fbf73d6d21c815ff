/*
 * Fills a unit's components from template fields and registers one reader for each component name.
 * Most readers copy values and references straight into members, with a lower bound on one time
 * and one distance. The looks reader also queues work for later: it runs Init, then inspects the
 * level pieces and adds an error for each one that holds forbidden content. That queued step
 * reaches the component and the error list through pointers, so both must outlive the reader call.
 */
#include "units/readers/UnitReaders.h"

#include "platform/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/templates/ComponentRegistry.h"
#include "units/AllReferencesManager.h"
#include "units/BotFly.h"
#include "units/BotInfoSetUp.h"
#include "units/BotMovement.h"
#include "units/DetectGroundTarget.h"
#include "platform/animation/Animator.h"
#include "units/BotMovement_Menu.h"
#include "weapons/PartContents.h"
#include "weapons/WeaponSideEffects.h"

namespace rf {

namespace {

void ReadBotMovement(BotMovement& m, FieldReader& f) {
    f.Ref("headCamera", m.headCamera);
    f.Float("walkDistance", m.walkDistance);
    f.Float("hitDistance", m.hitDistance, true);
    std::vector<float> reaches;
    // A list that reads successfully replaces the whole set: 1.5 and 3 give two entries, whatever
    // was there before. When FloatList returns false the existing entries stay.
    if (f.FloatList("attackDistances", reaches)) {
        m.attackDistances.clear();
        for (float r : reaches) m.attackDistances.push_back(BotMovement::AttackDistance{r});
    }
    if (f.Float("timeBetweenAttacks", m.timeBetweenAttacks, true)) f.AtLeast("timeBetweenAttacks", m.timeBetweenAttacks, 0.0f);
    f.Float("rotateSpeed", m.rotateSpeed);
    f.Bool("canFly", m.canFly);
    f.Bool("keepKinematic", m.keepKinematic);
    f.Bool("hasBigCollider", m.hasBigCollider);
    // The flag read on the line before is passed along here, so hasBigCollider has to be read
    // first.
    f.Ref("bigCollider", m.bigCollider, m.hasBigCollider);
    f.Float("minTimeBetween_Fly", m.minTimeBetween_Fly);
    f.Float("maxTimeBetween_Fly", m.maxTimeBetween_Fly);
}

void ReadHub(AllReferencesManager& h, FieldReader& f) {
    f.Ref("rotateTransform", h.rotateTransform);
    f.RefList("secondaryRotateTransforms", h.secondaryRotateTransforms);
    f.Ref("fly_shadow", h.fly_shadow);
    f.Ref("detectGroundTarget", h.detectGroundTarget);
    f.Ref("weaponSideEffects", h.weaponSideEffects);
}

// Takes no fields; registration still needs a reader to pair with the name.
void ReadBotFly(BotFly&, FieldReader&) {}

void ReadDetector(DetectGroundTarget& d, FieldReader& f) { f.Ref("thisAnimator", d.thisAnimator, true); }

// The level pieces and the badge are found by name once the template's tree exists (Init); the
// pieces are looks only, so one holding what the battle reads refuses the template.
void ReadLooks(BotInfoSetUp& s, FieldReader& f) {
    f.Bool("isBoss", s.isBoss);
    ReferenceResolver* refs = f.references();
    // Without a resolver neither Init nor the piece check is queued; only isBoss is read.
    if (refs == nullptr) return;
    refs->AfterAll([looks = &s, errors = &f.errors()](GameObject& root) {
        // Init has to come first, since it finds the pieces for the three lists walked below.
        looks->Init();
        for (const auto* list : {&looks->Level_0_GOs, &looks->Level_1_GOs, &looks->Level_2_GOs})
            for (const Ref<GameObject>& piece : *list) {
                const std::string held = ForbiddenContentOf(*piece, root);
                if (held.empty()) continue;
                std::string path = piece->name();
                // Walks up to the root and leaves the root's name out: a piece Hat under Body
                // gives Body/Hat, and a direct child of the root gives just its own name.
                for (const Transform* t = piece->transform().parent(); t && t != &root.transform(); t = t->parent())
                    path = t->gameObject().name() + "/" + path;
                errors->Add(path + ": the level piece holds " + held);
            }
    });
}

// The target is another fighter, given when the fight is stood (MenuFight); the rest is the
// template's.
void ReadMenuFighter(BotMovement_Menu& m, FieldReader& f) {
    f.Enum("thisCharacter", m.thisCharacter,
           {{"SHIELD_MAN", MenuCharacter::SHIELD_MAN}, {"AXE_MAN", MenuCharacter::AXE_MAN},
            {"MUSKETEER", MenuCharacter::MUSKETEER}, {"ARCHER", MenuCharacter::ARCHER}},
           true);
    f.Ref("startPos", m.startPos);
    f.Ref("reloadTransform", m.reloadTransform);
    if (f.Float("soundDistance", m.soundDistance)) f.AtLeast("soundDistance", m.soundDistance, 0.0f);
}

}  // namespace

void RegisterUnitComponents(ComponentRegistry& registry) {
    registry.Add<BotMovement>("BotMovement", ReadBotMovement);
    registry.Add<AllReferencesManager>("AllReferencesManager", ReadHub);
    registry.Add<BotInfoSetUp>("BotInfoSetUp", ReadLooks);
    registry.Add<BotFly>("BotFly", ReadBotFly);
    registry.Add<DetectGroundTarget>("DetectGroundTarget", ReadDetector);
    registry.Add<BotMovement_Menu>("BotMovement_Menu", ReadMenuFighter);
}

}  // namespace rf
