/*
 * Fills the attack, animation and random variant components of a unit from template data and ties
 * each reader to its component name in the registry. Readers copy fields straight into the
 * component and report bad values to the shared error list. Most checks run on the spot; the one
 * that depends on other components is deferred until references are resolved.
 */
#include "units/readers/AttackReaders.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/templates/ComponentRegistry.h"
#include "units/AllReferencesManager.h"
#include "units/AnimationEventListener.h"
#include "units/BotAnimation.h"
#include "units/BotAnimation_Chariot.h"
#include "units/BotAnimation_Machine.h"
#include "units/BotAttack.h"
#include "units/RandomAnim_Attack.h"
#include "units/RandomAnim_Death.h"
#include "weapons/WeaponExplosion.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"

namespace rf {

namespace {

void ReadBotAttack(BotAttack& a, FieldReader& f) {
    f.Float("force", a.force);
    f.Int("penetration", a.penetration);
    f.Ref("weaponMelee1", a.weaponMelee1);
    f.Ref("weaponMelee2", a.weaponMelee2);
    f.Ref("weaponRanged", a.weaponRanged);
    f.Ref("weaponRanged2", a.weaponRanged2);
    f.Ref("weaponRanged3", a.weaponRanged3);
    f.Ref("weaponRanged4", a.weaponRanged4);
    f.Ref("weaponRanged5", a.weaponRanged5);
    f.Ref("weaponExplosion", a.weaponExplosion);
    // The unit's penetration is its fire balls' blast capacity: checked once the weapon
    // references above are resolved (they are queued first).
    if (f.references() != nullptr) {
        // The deferred check runs after this reader has returned, so it captures the addresses of
        // the component and the error list, which must still exist then, and its own copy of the
        // path. The field reader itself must not be captured.
        BotAttack* attack = &a;
        DataErrors* errors = &f.errors();
        f.references()->Defer(".", f.Child("penetration"), [attack, errors, path = f.Child("penetration")](GameObject&) {
            // A negative penetration matters only to a unit with a fire-ball weapon, so the
            // weapons are looked at only in that case.
            if (attack->penetration >= 0) return true;
            for (const Ref<WeaponRanged>* w : {&attack->weaponRanged, &attack->weaponRanged2, &attack->weaponRanged3,
                                               &attack->weaponRanged4, &attack->weaponRanged5})
                if (const WeaponRanged* r = w->Get(); r && r->rangedWeaponType == RangedWeaponType::FIRE_BALL) {
                    errors->Add(path + ": a unit with a fire-ball weapon needs a penetration of 0 or more, got " +
                                std::to_string(attack->penetration));
                    // One error per unit is enough, even if several of its weapons are fire balls.
                    break;
                }
            // The outcome travels through the error list alone; the result is true in either case.
            return true;
        });
    }
    f.Bool("playAudioFromAnimationEvents", a.playAudioFromAnimationEvents);
    f.Bool("shakeCamera", a.shakeCamera);
    f.Enum("particleType", a.particleType,
           {{"NOTHING", AttackParticleType::NOTHING}, {"GIANT", AttackParticleType::GIANT}});
}

void ReadListener(AnimationEventListener& l, FieldReader& f) {
    f.Ref("referencesManager", l.referencesManager);
    f.Int("attackRangedWeapon", l.attackRangedWeapon);
}

void ReadMachine(BotAnimation_Machine& d, FieldReader& f) {
    f.Ref("humanAnimator", d.humanAnimator, true);
}

void ReadChariot(BotAnimation_Chariot& d, FieldReader& f) {
    f.RefList("humanAnimators", d.humanAnimators, true);
    // The bound is tested only when the field was read; otherwise the component's default stands.
    if (f.Float("minAttackDelay", d.minAttackDelay)) f.AtLeast("minAttackDelay", d.minAttackDelay, 0.0f);
    f.Float("maxAttackDelay", d.maxAttackDelay);
    // Compared whether or not either field was given, so a template that sets only the minimum is
    // held against the default maximum. Equal values pass and give a fixed delay.
    if (d.maxAttackDelay < d.minAttackDelay) f.Fail("maxAttackDelay", "must be at least minAttackDelay");
}

// The sub-state machine a random variant listens to, by name.
template <class T>
void ReadMachineName(T& r, FieldReader& f) {
    std::string machine;
    // AttachTo runs only when a name was read; otherwise the component keeps its default hash of
    // 0.
    if (f.String("stateMachine", machine, true)) r.AttachTo(machine);
}

bool ReadRange(FieldReader& f, int32_t& range) {
    if (!f.Int("range", range, true)) return false;
    // The number is already stored when it is tested, so a rejected one stays in `range` and the
    // recorded error is what marks it as bad. At least 1 is needed because the draw excludes its
    // upper bound: [0, 1) holds just 0, [0, 0) nothing.
    if (range < 1) {
        f.Fail("range", "expected at least 1 variant");
        return false;
    }
    return true;
}

void ReadRandomAttack(RandomAnim_Attack& r, FieldReader& f) {
    ReadMachineName(r, f);
    // Read even when a list of ranges follows, since an "AttackID" of 0 or one without an entry
    // still draws from it.
    ReadRange(f, r.range);
    const Json* list = f.Get("attackAnimRanges");
    if (list == nullptr) return;
    if (!list->is_array()) {
        f.Fail("attackAnimRanges", "expected a list of {\"minRange\", \"maxRange\"}");
        return;
    }
    // Replaces whatever the component held, so the entries do not pile up behind older ones. Their
    // order matters: the first serves "AttackID" 1, the second "AttackID" 2.
    r.attackAnimRanges.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The position is part of the path so that an error points at its entry; the second one
        // ends in attackAnimRanges[1].
        const std::string path = f.Child("attackAnimRanges") + "[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            f.errors().Add(path + ": expected {\"minRange\", \"maxRange\"}");
            continue;
        }
        FieldReader e((*list)[i], path, f.errors(), f.references());
        RandomAnim_Attack::AttackAnimRange range;
        // The single & evaluates both reads even if the first fails, so both fields are processed
        // in one pass; && would skip maxRange after a bad minRange.
        const bool ok = e.Int("minRange", range.minRange, true) & e.Int("maxRange", range.maxRange, true);
        // Equal bounds are refused too: {2, 2} holds no value, while {2, 3} yields 2 each time.
        // The test is skipped when a read failed, as the defaults would only add a misleading
        // second error.
        if (ok && range.maxRange <= range.minRange) e.Fail("maxRange", "must be above minRange");
        r.attackAnimRanges.push_back(range);
    }
}

void ReadRandomDeath(RandomAnim_Death& r, FieldReader& f) {
    ReadMachineName(r, f);
    ReadRange(f, r.range);
}

}  // namespace

void RegisterAttackComponents(ComponentRegistry& registry) {
    registry.Add<BotAttack>("BotAttack", ReadBotAttack);
    registry.Add<AnimationEventListener>("AnimationEventListener", ReadListener);
    // Has no template fields; the empty reader is there so that templates can still name the
    // component.
    registry.Add<BotAnimation>("BotAnimation", [](BotAnimation&, FieldReader&) {});
    registry.Add<BotAnimation_Machine>("BotAnimation_Machine", ReadMachine);
    registry.Add<BotAnimation_Chariot>("BotAnimation_Chariot", ReadChariot);
    registry.Add<RandomAnim_Attack>("RandomAnim_Attack", ReadRandomAttack);
    registry.Add<RandomAnim_Death>("RandomAnim_Death", ReadRandomDeath);
}

}  // namespace rf
