// The ragdolls of the troop templates: every template with a BotRagdollDeath builds, each of its
// ragdolls mirrors its "Skeleton" (same bone names and local positions, bones on the ragdoll
// layer with a body, one volume and a joint to the parent bone), the volumes of bones that are not
// joined do not overlap at rest, and in a real battle the fallen lie as ragdolls that fall asleep
// above the ground, with the result replaying exactly.
#include <gtest/gtest.h>

#include "army/ContentFixture.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "army/GameContent.h"
#include "battle/GameController.h"
#include "battle/PhysicsLayers.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ragdoll/Ragdoll.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimSession.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"
#include "units/BotRagdollDeath.h"

using namespace rf;

namespace {

// How many ragdolls each hand-to-hand troop falls as: the soldier; the rider and the mount; the
// chariot's two crew (the vehicle itself plays its crash).
const std::map<std::string, int> kRagdollsPerTroop = {
    {"Man", 1},      {"Gladiator", 1}, {"AxeMan", 1}, {"ShieldMan", 1}, {"SpearMan", 1},
    {"Ninja", 1},    {"Pirate", 1},    {"Berseker", 1}, {"Guard", 1},   {"Knight", 2},
    {"Camel", 2},    {"BearRider", 2}, {"Chariot", 2}, {"WarElephant", 2}};

// The bones of a soldier's skeleton that must take part in its ragdoll.
const char* const kSoldierBones[] = {"Hips",  "Spine",     "Chest",     "Head",  "Arm_L", "Arm_R",
                                     "Forearm_L", "Forearm_R", "Leg_L", "Leg_R", "Shin_L", "Shin_R"};

std::vector<BotRagdollDeath*> Deaths(GameObject& unit) {
    std::vector<BotRagdollDeath*> out;
    unit.GetComponents(out);
    return out;
}

void Collect(Transform& at, std::vector<Transform*>& out) {
    for (Transform* c : at.children()) {
        out.push_back(c);
        Collect(*c, out);
    }
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class RagdollTemplates : public test::ContentWorldTest {
protected:
    void SetUp() override {
        ContentWorldTest::SetUp();
        if (HasFatalFailure()) return;
        SetUpPhysicsLayers(world.system<PhysicsWorld>());  // templates name their layers
    }

    // Every concrete template of the folder that carries a BotRagdollDeath, built in `world`.
    std::vector<GameObject*> BuildRagdollTemplates() {
        std::vector<GameObject*> out;
        for (const std::string& name : content_->templates.Names()) {
            DataErrors errors;
            if (content_->templates.IsAbstract(name, errors)) continue;
            const Json* data = content_->templates.Resolved(name, errors);
            if (data == nullptr || !data->contains("root")) continue;
            const Json& root = (*data)["root"];
            if (!root.contains("components") || !root["components"].is_object()) continue;
            bool has = false;
            for (auto it = root["components"].begin(); it != root["components"].end(); ++it)
                has |= it.key().rfind("BotRagdollDeath", 0) == 0 && !it.value().is_null();
            if (!has) continue;
            GameObject* go = content_->templates.Build(world, name, content_->registry, errors);
            EXPECT_NE(go, nullptr) << name << ": " << errors.Text();
            EXPECT_TRUE(errors.empty()) << errors.Text();
            if (go) out.push_back(go);
        }
        return out;
    }

};


TEST_F(RagdollTemplates, EveryHandToHandTroopFallsAsItsRagdolls) {
    std::set<std::string> seen;
    for (GameObject* go : BuildRagdollTemplates()) {
        auto expected = kRagdollsPerTroop.find(go->name());
        if (expected == kRagdollsPerTroop.end()) continue;
        seen.insert(go->name());
        EXPECT_EQ(static_cast<int>(Deaths(*go).size()), expected->second) << go->name();
    }
    for (const auto& [troop, count] : kRagdollsPerTroop) EXPECT_TRUE(seen.count(troop)) << troop << " has no ragdoll";
}

TEST_F(RagdollTemplates, EachRagdollMirrorsItsSkeletonWithBodiesVolumesAndJoints) {
    const std::vector<GameObject*> templates = BuildRagdollTemplates();
    ASSERT_FALSE(templates.empty());
    for (GameObject* go : templates) {
        SCOPED_TRACE(go->name());
        std::set<const Transform*> skeletonsCovered;
        for (BotRagdollDeath* death : Deaths(*go)) {
            const Ragdoll& body = death->thisRagdoll;
            ASSERT_TRUE(death->prepared);
            Transform* animated = body.skeletonRoot.Get();
            Transform* physics = body.skeletonRagdollRoot.Get();
            ASSERT_NE(animated, nullptr);
            ASSERT_NE(physics, nullptr);
            SCOPED_TRACE(animated->parent()->gameObject().name());
            EXPECT_TRUE(skeletonsCovered.insert(animated).second) << "two ragdolls share one skeleton";
            EXPECT_EQ(physics->parent(), animated->parent());
            EXPECT_FALSE(physics->gameObject().activeSelf()) << "a living unit shows its physics skeleton";
            ASSERT_NE(death->forceRB.Get(), nullptr);
            ASSERT_NE(death->ragdollChest.Get(), nullptr);
            EXPECT_TRUE(death->ragdollChest->IsChildOf(*physics));
            EXPECT_TRUE(death->forceRB->transform().IsChildOf(*physics));

            std::vector<Transform*> bones;
            Collect(*physics, bones);
            size_t physicsBones = 0;
            for (Transform* bone : bones) {
                GameObject& o = bone->gameObject();
                SCOPED_TRACE(o.name());
                const Transform* twin = animated->FindDeep(o.name());
                ASSERT_NE(twin, nullptr) << "no bone of that name in the Skeleton";
                if (o.layer() != Ragdoll::kLayer) {
                    // Shape holders copied from hands, feet and weapons: drawn, never simulated.
                    EXPECT_EQ(o.GetComponent<Rigidbody>(), nullptr);
                    EXPECT_EQ(o.GetComponent<Collider>(), nullptr);
                    continue;
                }
                ++physicsBones;
                EXPECT_LT((bone->localPosition() - twin->localPosition()).Magnitude(), 1e-4f);
                EXPECT_NE(o.GetComponent<Rigidbody>(), nullptr);
                std::vector<Collider*> volumes;
                o.GetComponents(volumes);
                ASSERT_EQ(volumes.size(), 1u);
                EXPECT_FALSE(volumes[0]->isTrigger());
                EXPECT_FALSE(volumes[0]->enabled()) << "a living unit's physics bone collides";
                const CharacterJoint* joint = o.GetComponent<CharacterJoint>();
                if (bone->parent() == physics) {
                    EXPECT_EQ(joint, nullptr) << "the top bone hangs from nothing";
                } else {
                    ASSERT_NE(joint, nullptr);
                    const Rigidbody* parentBody = bone->parent()->gameObject().GetComponent<Rigidbody>();
                    ASSERT_NE(parentBody, nullptr) << "a physics bone hangs below a bone without a body";
                    EXPECT_EQ(joint->connectedBody(), parentBody);
                }
            }
            EXPECT_EQ(body.parts.size(), physicsBones);
            // A soldier's skeleton falls with all of its limbs.
            if (animated->FindDeep("Chest") && animated->FindDeep("Head"))
                for (const char* name : kSoldierBones) {
                    const Transform* bone = physics->FindDeep(name);
                    EXPECT_TRUE(bone && bone->gameObject().layer() == Ragdoll::kLayer) << name << " has no physics bone";
                }
        }
        // Every skeleton of the unit belongs to one of its ragdolls.
        std::vector<Transform*> all;
        Collect(go->transform(), all);
        for (Transform* t : all)
            if (t->gameObject().name() == Ragdoll::kSkeleton) {
                EXPECT_TRUE(skeletonsCovered.count(t)) << t->parent()->gameObject().name() << " has a skeleton but no ragdoll";
            }
    }
}

// The spheres, boxes and capsule spheres a volume is made of, queried against the ragdoll layer,
// shrunk by a centimetre so that volumes that only touch do not count.
int Overlapping(PhysicsWorld& physics, const Collider& c, Collider** hits, int capacity) {
    constexpr float kSlack = 0.01f;
    const uint32_t mask = 1u << Ragdoll::kLayer;
    const Transform& t = c.transform();
    const ColliderShape local = c.shape();
    const ColliderShape s = local.Scaled(t.lossyScale());
    const Vector3 center = t.TransformPoint(local.center);
    const auto ignore = QueryTriggerInteraction::Ignore;
    if (s.kind == ColliderShape::Kind::Box)
        return physics.OverlapBox(center, s.size * 0.5f - Vector3::One() * kSlack, t.rotation(), hits, capacity, mask, ignore);
    if (s.kind == ColliderShape::Kind::Sphere) return physics.OverlapSphere(center, s.radius - kSlack, hits, capacity, mask, ignore);
    const Vector3 axis = t.rotation() * (s.direction == 0 ? Vector3{1, 0, 0} : s.direction == 1 ? Vector3{0, 1, 0} : Vector3{0, 0, 1});
    const float half = std::max(0.0f, s.height * 0.5f - s.radius);
    int n = 0;
    for (int i = -2; i <= 2 && n < capacity; ++i)
        n += physics.OverlapSphere(center + axis * (half * static_cast<float>(i) / 2.0f), s.radius - kSlack, hits + n,
                                   capacity - n, mask, ignore);
    return n;
}

TEST_F(RagdollTemplates, VolumesOfBonesThatAreNotJoinedDoNotOverlapAtRest) {
    DataErrors errors;
    ASSERT_TRUE(content_->BuildTroopTemplates(world, errors)) << errors.Text();
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    float x = 0.0f;
    for (GameObject* tpl : BuildRagdollTemplates()) {
        SCOPED_TRACE(tpl->name());
        GameObject& unit = world.Instantiate(*tpl);
        unit.transform().SetPosition({x, 0, 0});
        x += 20.0f;  // units apart: only a unit's own bones can meet
        std::vector<const RagdollPart*> parts;
        for (BotRagdollDeath* death : Deaths(unit)) {
            death->thisRagdoll.MakeWalkable();
            for (const RagdollPart& p : death->thisRagdoll.parts) parts.push_back(&p);
        }
        auto joined = [](const RagdollPart& a, const RagdollPart& b) {
            return (a.joint && a.joint->connectedBody() == b.rigidbody.Get()) ||
                   (b.joint && b.joint->connectedBody() == a.rigidbody.Get());
        };
        Collider* hits[64];
        for (const RagdollPart* a : parts) {
            const int n = Overlapping(physics, *a->collider, hits, 64);
            for (int i = 0; i < n; ++i)
                for (const RagdollPart* b : parts)
                    if (b != a && b->collider.Get() == hits[i] && !joined(*a, *b))
                        ADD_FAILURE() << a->boneObject->name() << " overlaps " << b->boneObject->name() << " under "
                                      << a->transform->parent()->gameObject().name();
        }
        unit.SetActive(false);
    }
}

// --- A real battle ---------------------------------------------------------------------------------

sim::BattleFile MixedBattle() {
    sim::BattleFile file;
    file.seed = 11;
    // Face to face in lanes 3 m apart, in the battle camera's view.
    const char* troops[] = {"Man", "Knight", "Chariot", "WarElephant", "BearRider", "Camel", "Guard", "Ninja"};
    float z = -10.5f;
    for (const char* name : troops) {
        const std::optional<Army> a = ParseArmy(name);
        EXPECT_TRUE(a.has_value()) << name;
        file.blue.push_back({a.value_or(Army::Man), -5.0f, z, 0});
        file.red.push_back({a.value_or(Army::Man), 5.0f, z, 0});
        z += 3.0f;
    }
    return file;
}

// One ragdoll of a fallen unit, watched from its fall to its burial.
struct Watched {
    std::string unit;        // "Knight 0 / Mount"
    double diedAt = 0.0;
    bool thrown = false;     // the physics skeleton took over (the body fell in sight)
    double sleptAfter = -1;  // seconds from the fall to the first sleep, -1 while never
    std::vector<std::string> problems;
    std::string restless;    // the fastest bone when last seen awake
    double lyingSeen = 0;    // seconds of its lying time the watch saw (a late fall is cut short)
    double lyingTime = 0;    // seconds from the fall to the burial
};

constexpr float kGround = 0.0f;     // top of the battlefield's ground
constexpr float kSlack = 0.05f;     // how far a resting volume may press into it
// How far a bone may dip for a moment where a fall lands: at 50 physics steps a second a body
// falling at 5 m/s covers 0.1 m in one step before the ground pushes it out.
constexpr float kImpactDip = 0.1f;

// Watches every ragdoll of every fallen unit for 40 s of a mixed battle.
std::vector<Watched> WatchBattle() {
    DataErrors errors;
    auto content = GameContent::Load(GameContent::DefaultDataDir(), errors);
    EXPECT_NE(content, nullptr) << errors.Text();
    if (!content) return {};
    sim::SimSession session(*content, 11, false);
    EXPECT_TRUE(session.ok()) << session.error();
    const sim::BattleFile file = MixedBattle();
    EXPECT_EQ(session.CheckTroops(file), "");
    session.RunBattle(file, 0.0);  // placed and started; the frames are stepped here
    World& world = session.world();
    GameController* gc = world.FindWithTag("GameController")->GetComponent<GameController>();

    std::map<BotRagdollDeath*, Watched> watched;
    std::vector<BotRagdollDeath*> order;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        world.StepFrame(1.0f / 60.0f);
        const double now = world.clock().timeAsDouble();
        for (const auto& [name, unit] : gc->bots()) {
            if (!unit || !unit->movement() || !unit->movement()->isDead || !unit->referencesManager) continue;
            for (const Ref<BotRagdollDeath>& r : unit->referencesManager->botRagdollDeath) {
                BotRagdollDeath* d = r.Get();
                if (d == nullptr) continue;
                const Ragdoll& body = d->thisRagdoll;
                auto [it, fresh] = watched.try_emplace(d);
                Watched& w = it->second;
                if (fresh) {
                    order.push_back(d);
                    w.unit = name + " / " + body.skeletonRoot->parent()->gameObject().name();
                    w.diedAt = now;
                    const Transform* physics = body.skeletonRagdollRoot.Get();
                    w.thrown = d->gameObject().activeInHierarchy() && physics && physics->gameObject().activeInHierarchy() &&
                               !body.skeletonRoot->gameObject().activeInHierarchy();
                }
                // Lying: from the fall to the burial, which starts after waitForBury.
                w.lyingTime = d->waitForBury;
                if (!w.thrown || now - w.diedAt >= d->waitForBury - 1e-6) continue;
                w.lyingSeen = now - w.diedAt;
                const bool asleep = !body.IsAwake();
                float fastest = -1.0f;
                for (const RagdollPart& p : body.parts) {
                    const std::string& bone = p.boneObject->name();
                    const Vector3 at = p.transform->position();
                    if (!Finite(at) || !Finite(p.rigidbody->velocity())) w.problems.push_back(bone + " is not a number");
                    else if (at.y < kGround - kImpactDip) w.problems.push_back(bone + " sank to y " + std::to_string(at.y));
                    if (p.rigidbody->isKinematic()) w.problems.push_back(bone + " is kinematic before the burial");
                    if (asleep && w.sleptAfter < 0 && p.collider->bounds().Min().y < kGround - kSlack)
                        w.problems.push_back(bone + " rests in the ground down to y " + std::to_string(p.collider->bounds().Min().y));
                    if (p.rigidbody->velocity().Magnitude() > fastest) {
                        fastest = p.rigidbody->velocity().Magnitude();
                        w.restless = bone + " at " + std::to_string(fastest) + " m/s";
                    }
                }
                if (asleep && w.sleptAfter < 0) w.sleptAfter = now - w.diedAt;
            }
        }
    }
    std::vector<Watched> out;
    for (BotRagdollDeath* d : order) out.push_back(watched[d]);
    return out;
}

TEST(RagdollBattle, TheFallenLieAsRagdollsThatFallAsleepAboveTheGround) {
    const std::vector<Watched> fallen = WatchBattle();
    std::set<std::string> kinds;
    int thrown = 0;
    for (const Watched& w : fallen) {
        // Only bodies whose whole lying time the watch saw can be judged on falling asleep in it.
        if (!w.thrown || w.lyingSeen < w.lyingTime - 2.0 / 60.0) continue;
        ++thrown;
        kinds.insert(w.unit.substr(0, w.unit.find(' ')));
        for (const std::string& p : w.problems) ADD_FAILURE() << w.unit << ": " << p;
        EXPECT_GE(w.sleptAfter, 0.0) << w.unit << " (fell at " << w.diedAt << " s) never fell asleep while it lay; last " << w.restless;
    }
    EXPECT_GE(thrown, 8) << "too few bodies fell in sight of the camera to judge";
    for (const char* kind : {"Man", "Knight", "Chariot", "Camel"}) EXPECT_TRUE(kinds.count(kind)) << "no " << kind << " fell in sight";
}

TEST(RagdollBattle, TheSameBattleGivesTheSameResultTwice) {
    DataErrors errors;
    auto content = GameContent::Load(GameContent::DefaultDataDir(), errors);
    ASSERT_NE(content, nullptr) << errors.Text();
    std::string lines[2];
    for (std::string& line : lines) {
        sim::SimSession session(*content, 11, false);
        ASSERT_TRUE(session.ok()) << session.error();
        line = sim::ToJsonLine(session.RunBattle(MixedBattle(), 40.0));
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(lines[0].find("\"deaths\": [{"), std::string::npos) << "nobody fell: " << lines[0];
}

}  // namespace
