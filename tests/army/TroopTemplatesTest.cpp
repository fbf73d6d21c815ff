// The troop templates of data/troops: they load and build, every regular melee, cavalry, chariot and
// beast troop has one, each troop carries what a unit needs, their clips bind and fire only known events,
// and the attack variants the reach rules pick actually reach that far.
#include <gtest/gtest.h>

#include "army/ContentFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "units/AllReferencesManager.h"
#include "units/BotAnimation.h"
#include "units/BotAnimation_Chariot.h"
#include "units/BotAnimation_Machine.h"
#include "units/BotAttack.h"
#include "units/BotCrash.h"
#include "units/BotMovement.h"
#include "units/ChariotMovement.h"
#include "units/HorseMovement.h"
#include "units/HumanMovement.h"
#include "weapons/WeaponExplosion.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponRanged.h"

using namespace rf;

namespace {

// The regular troops that fight hand to hand and must come with a template.
const std::set<std::string> kHandToHand = {"Man",     "Gladiator", "AxeMan",   "ShieldMan", "SpearMan",
                                           "Ninja",   "Pirate",    "Berseker", "Guard",     "Knight",
                                           "Camel",   "BearRider", "Chariot",  "WarElephant"};

class TroopTemplates : public test::TroopTemplatesWorldTest {
protected:
    // Regular troops that have a template.
    static std::vector<const ArmyInspector*> Troops() {
        std::vector<const ArmyInspector*> out;
        for (const ArmyInspector& e : content_->roster.Entries())
            if (!IsBoss(e.army) && e.GO) out.push_back(&e);
        return out;
    }

    // A working copy of the troop's template, awake in the scene.
    GameObject& Copy(const ArmyInspector& troop) { return world.Instantiate(*troop.GO); }

};


int Count(std::initializer_list<bool> flags) { return static_cast<int>(std::count(flags.begin(), flags.end(), true)); }

// Does any point of the armed volume lie inside a foot soldier's capsule (radius 0.35, standing
// from 0.05 to 1.85 m) whose axis is at (x, z) in the unit's own frame?
bool TouchesSoldier(const Collider& volume, const Transform& unit, float x, float z) {
    const ColliderShape shape = volume.shape();
    const Transform& tr = volume.transform();
    constexpr float kRadius = 0.35f, kLow = 0.4f, kHigh = 1.5f;
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j)
            for (int k = 0; k <= 2 * kSteps; ++k) {
                const float u = static_cast<float>(i) / kSteps - 0.5f, v = static_cast<float>(j) / kSteps - 0.5f,
                            w = static_cast<float>(k) / (2 * kSteps) - 0.5f;
                Vector3 local = shape.center;
                if (shape.kind == ColliderShape::Kind::Box) local = local + Vector3{shape.size.x * u, shape.size.y * v, shape.size.z * w};
                else local = local + Vector3{2 * shape.radius * u, 2 * shape.radius * v, 2 * shape.radius * w} * 0.7f;
                const Vector3 p = unit.InverseTransformPoint(tr.TransformPoint(local));
                const float dy = std::max({0.0f, kLow - p.y, p.y - kHigh});
                const float dx = p.x - x, dz = p.z - z;
                if (dx * dx + dy * dy + dz * dz <= kRadius * kRadius) return true;
            }
    return false;
}

struct Swing {
    std::string state;     // the attack variant played
    bool armed = false;    // some weapon was armed during it
    bool disarmed = true;  // every armed weapon was disarmed again before the variant ended
    bool reached = false;  // an armed weapon touched the target
};

// Starts an attack the way the animation driver does (AttackID by reach, then Attack), plays it to
// its end and watches the weapons against a soldier standing at (x, z).
Swing PlayAttack(Animator& animator, const std::vector<WeaponMelee*>& weapons, const Transform& unit, int attackId, float x, float z) {
    constexpr float kDt = 1.0f / 240.0f;
    const int attacks = Animator::StringToHash("Attacks");
    animator.Rebind();
    animator.SetFloat("AttackSpeedMultiplier", 1.0f);
    animator.SetInteger("AttackID", attackId);
    animator.SetBool("Attack", true);
    Swing s;
    for (int i = 0; i < 240 && animator.GetCurrentStateInfo().machineHash != attacks; ++i) animator.Advance(kDt);
    if (animator.GetCurrentStateInfo().machineHash != attacks) return s;
    s.state = std::string(animator.currentStateName());
    animator.SetBool("Attack", false);
    for (int i = 0; i < 2400 && animator.GetCurrentStateInfo().machineHash == attacks; ++i) {
        animator.Advance(kDt);
        for (WeaponMelee* w : weapons) {
            const Collider* volume = w->coll.Get();
            if (volume == nullptr || !volume->enabled()) continue;
            s.armed = true;
            s.reached |= TouchesSoldier(*volume, unit, x, z);
        }
    }
    for (WeaponMelee* w : weapons)
        if (w->IsArmed()) s.disarmed = false;
    return s;
}

}  // namespace

TEST_F(TroopTemplates, EveryTemplateInTheFolderBuilds) {
    // The bases included: a broken base would otherwise only show through its troops.
    World other;
    for (const std::string& name : content_->templates.Names()) {
        DataErrors errors;
        GameObject* root = content_->templates.Build(other, name, content_->registry, errors);
        EXPECT_NE(root, nullptr) << name << ": " << errors.Text();
        EXPECT_TRUE(errors.empty()) << errors.Text();
    }
}

TEST_F(TroopTemplates, EveryHandToHandTroopHasOneAndNoBaseIsATroop) {
    std::set<std::string> withTemplate;
    for (const ArmyInspector* t : Troops()) withTemplate.insert(std::string(ArmyName(t->army)));
    for (const std::string& name : kHandToHand) EXPECT_TRUE(withTemplate.count(name)) << name << " has no template";
    // The roster's melee and cavalry tabs are all covered.
    for (const ArmyInspector& e : content_->roster.Entries()) {
        const TroopCategory c = content_->roster.CategoryOf(e.army);
        if (!IsBoss(e.army) && (c == TroopCategory::Melee || c == TroopCategory::Cavalry)) {
            EXPECT_TRUE(kHandToHand.count(std::string(ArmyName(e.army)))) << ArmyName(e.army);
        }
    }
    // Other concrete templates are the battle scene's own (projectiles, grave cross), never units.
    DataErrors errors;
    for (const std::string& name : content_->templates.Names())
        if (!ParseArmy(name) && !content_->templates.IsAbstract(name, errors)) {
            const Json* data = content_->templates.Resolved(name, errors);
            ASSERT_NE(data, nullptr) << name;
            const Json* components = data->contains("root") ? &(*data)["root"] : nullptr;
            if (components && components->contains("components")) components = &(*components)["components"];
            EXPECT_FALSE(components && components->is_object() && components->contains("BotMovement"))
                << name << " is a unit but not a troop";
        }
}

TEST_F(TroopTemplates, EveryTroopCarriesWhatAUnitNeeds) {
    for (const ArmyInspector* troop : Troops()) {
        SCOPED_TRACE(std::string(ArmyName(troop->army)));
        GameObject& unit = Copy(*troop);
        EXPECT_TRUE(unit.CompareTag("Player"));
        ASSERT_NE(unit.GetComponent<Rigidbody>(), nullptr);
        std::vector<Collider*> volumes;
        unit.GetComponents(volumes);
        ASSERT_FALSE(volumes.empty());
        EXPECT_FALSE(volumes.front()->isTrigger()) << "the first volume of the root is the body weapons hit";

        const Transform* marker = unit.transform().Find("BoxCenter");
        ASSERT_NE(marker, nullptr);
        EXPECT_GT(std::min({marker->localScale().x, marker->localScale().y, marker->localScale().z}), 0.5f);

        auto* hub = unit.GetComponent<AllReferencesManager>();
        auto* move = unit.GetComponent<BotMovement>();
        auto* attack = unit.GetComponent<BotAttack>();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(move, nullptr);
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(hub->botMovement.Get(), move);
        EXPECT_EQ(Count({bool(hub->humanMovement), bool(hub->horseMovement), bool(hub->chariotMovement)}), 1);
        EXPECT_EQ(Count({bool(hub->botAnimation), bool(hub->botAnimationMachine), bool(hub->botAnimationChariot)}), 1);
        ASSERT_NE(hub->animationDriver(), nullptr);

        // Reach and blows as the roster shows them.
        EXPECT_FLOAT_EQ(move->hitDistance, troop->hitDistance);
        EXPECT_EQ(attack->penetration, troop->penetration);
        ASSERT_FALSE(move->attackDistances.empty());
        for (const auto& reach : move->attackDistances) {
            EXPECT_GT(reach.hitDitance, 0.0f);
            EXPECT_LE(reach.hitDitance, move->hitDistance);
        }
        EXPECT_GE(move->timeBetweenAttacks, 0.0f);
        if (move->hasBigCollider) {
            EXPECT_NE(move->bigCollider.Get(), nullptr);
        }

        // Weapons: a blade, a launcher or a bomb, on objects below the root; blades are trigger
        // volumes.
        ASSERT_TRUE(attack->weaponMelee1 || attack->weaponRanged || attack->weaponExplosion);
        for (const Component* w : {static_cast<const Component*>(attack->weaponRanged.Get()),
                                   static_cast<const Component*>(attack->weaponExplosion.Get())})
            if (w != nullptr) {
                EXPECT_NE(&w->gameObject(), &unit);
                EXPECT_TRUE(w->transform().IsChildOf(unit.transform()));
            }
        for (WeaponMelee* w : {attack->weaponMelee1.Get(), attack->weaponMelee2.Get()}) {
            if (w == nullptr) continue;
            EXPECT_NE(&w->gameObject(), &unit);
            EXPECT_TRUE(w->transform().IsChildOf(unit.transform()));
            ASSERT_NE(w->coll.Get(), nullptr);
            EXPECT_TRUE(w->coll->isTrigger());
        }
        // Wheeled units ram; so do the mounts with a big body (machines and giants only stand big).
        if (hub->chariotMovement || (hub->horseMovement && move->hasBigCollider)) {
            EXPECT_NE(hub->botCrash.Get(), nullptr);
        }

        // The drivers' parameters exist on every animator they drive.
        AnimationDriver* driver = hub->animationDriver();
        for (int i = 0; i < driver->AnimatorCount(); ++i) {
            Animator* a = driver->AnimatorAt(i);
            ASSERT_NE(a, nullptr);
            for (const char* p : {"Attack", "AttackID", "AttackSpeedMultiplier", "MovementSpeedMultiplier"})
                EXPECT_TRUE(a->HasParameter(Animator::StringToHash(p))) << p << " on animator " << i;
            if (i > 0) continue;
            for (const char* p : {"Move", "Speed", "Die"}) EXPECT_TRUE(a->HasParameter(Animator::StringToHash(p))) << p;
        }
    }
}

TEST_F(TroopTemplates, ClipsBindEveryBoneAndFireOnlyKnownEvents) {
    for (const ArmyInspector* troop : Troops()) {
        SCOPED_TRACE(std::string(ArmyName(troop->army)));
        GameObject& unit = Copy(*troop);
        std::vector<Animator*> animators;
        unit.GetComponentsInChildren(animators, true);
        ASSERT_FALSE(animators.empty());
        for (Animator* a : animators) {
            SCOPED_TRACE(a->gameObject().name());
            ASSERT_TRUE(a->isInitialized());
            EXPECT_EQ(static_cast<size_t>(a->boundBoneCount()), a->controller()->bones().size()) << "a clip names a missing bone";
            // Every state once, to its end: each event it fires must reach a receiver.
            for (const auto& state : a->controller()->states()) {
                a->SetEnabled(true);  // a crash clip switches the vehicle's animator off at its end
                a->Rebind();
                ASSERT_TRUE(a->Play(state.hash));
                for (int i = 0; i < 200; ++i) a->Advance(1.0f / 60.0f);
            }
            EXPECT_GT(a->firedEventCount(), 0u);
            EXPECT_EQ(a->unhandledEventCount(), 0u);
        }
    }
}

TEST_F(TroopTemplates, AttackVariantsReachTheDistancesThatPickThem) {
    // A foot soldier's target stands straight ahead at the reach of the variant; a rider's passes on
    // its right, where the mount aims it, at the distance the blow lands while charging.
    int checked = 0;
    for (const ArmyInspector* troop : Troops()) {
        GameObject& unit = Copy(*troop);
        auto* move = unit.GetComponent<BotMovement>();
        auto* horse = unit.GetComponent<HorseMovement>();
        if (!unit.GetComponent<BotAnimation>() || move->hasBigCollider) continue;  // big beasts ram and sweep wide
        auto* attack = unit.GetComponent<BotAttack>();
        if (!attack->weaponMelee1) continue;  // launchers and bombs reach as far as their projectile or blast
        SCOPED_TRACE(std::string(ArmyName(troop->army)));
        ++checked;
        std::vector<WeaponMelee*> weapons;
        for (WeaponMelee* w : {attack->weaponMelee1.Get(), attack->weaponMelee2.Get()})
            if (w) weapons.push_back(w);
        Animator& animator = *unit.GetComponent<Animator>();
        for (size_t k = 0; k < move->attackDistances.size(); ++k) {
            const float reach = move->attackDistances[k].hitDitance;
            const float x = horse ? horse->lookAtRightDist : 0.0f;
            const float z = horse ? 1.5f : reach;
            std::set<std::string> variants;
            for (int draw = 0; draw < 12; ++draw) {
                Swing far = PlayAttack(animator, weapons, unit.transform(), static_cast<int>(k) + 1, x, z);
                ASSERT_FALSE(far.state.empty()) << "no attack started";
                variants.insert(far.state);
                EXPECT_TRUE(far.armed) << far.state << " never arms a weapon";
                EXPECT_TRUE(far.disarmed) << far.state << " leaves a weapon armed";
                EXPECT_TRUE(far.reached) << far.state << " misses a target at " << z << " m (AttackID " << k + 1 << ")";
                // Close in, the swings land as well.
                const float close = horse ? 0.9f : 0.8f;
                Swing near = PlayAttack(animator, weapons, unit.transform(), static_cast<int>(k) + 1, x, close);
                EXPECT_TRUE(near.reached) << near.state << " misses a target at " << close << " m";
            }
            EXPECT_FALSE(variants.empty());
        }
    }
    EXPECT_GE(checked, 12);
}
