/*
 * Builds small templates from JSON text and checks what the readers made of them, both on the
 * template and on instances in a running world. Each test owns a Library, whose constructor
 * registers the platform and ragdoll readers before Build adds a text and builds it. A refused
 * template comes back as null, with the reason left in the shared error list, so tests assert on
 * the pointer first and print that list. The ragdoll test then follows one prepared template into
 * a copy and ends with a blow to that copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/templates/TemplateLibrary.h"
#include "units/BotRagdollDeath.h"
#include "units/CustomGravity.h"
#include "units/readers/RagdollReaders.h"

using namespace rf;

namespace {

// The physics skeleton is listed first on purpose: preparing the ragdoll puts it after the
// animated one, where the animator's search by bone name does not reach it first.
const char* kDummy = R"({"root": {
  "components": {"BotRagdollDeath": {"forceMultiplier": 2, "waitForBury": 4, "hideY": -3}},
  "children": {
    "Skeleton Ragdoll": {"children": {
      "chest": {"layer": 17, "position": [0, 1.3, 0],
        "components": {"Rigidbody": {"mass": 3}, "BoxCollider": {"size": [0.45, 0.4, 0.25], "isTrigger": true}},
        "children": {
          "head": {"layer": 17, "position": [0, 0.4, 0],
            "components": {"Rigidbody": {"mass": 1}, "SphereCollider": {"radius": 0.15},
                           "CharacterJoint": {"connectedBody": "Skeleton Ragdoll/chest", "axis": [1, 0, 0],
                                              "swingAxis": [0, 0, 1], "twistLimits": [-20, 30],
                                              "swingLimits": [30, 30]}}}}}}},
    "Skeleton": {"children": {
      "chest": {"position": [0, 1.3, 0], "components": {"Shape": {"kind": "box", "size": [0.45, 0.4, 0.25]}},
        "children": {
          "head": {"position": [0, 0.4, 0], "components": {"Shape": {"kind": "sphere", "size": [0.3, 0.3, 0.3]}}},
          "Shield": {"position": [0, 0, 0.2], "components": {"Shape": {"kind": "box", "size": [0.5, 0.6, 0.05]},
                                                              "Shape#2": {"kind": "sphere", "size": [0.1, 0.1, 0.1]}}}}}}}
  }}})";

// Built-in gravity is off, so the CustomGravity pull is the one downward force on this body. The
// mass of 2 is there so that a force and an acceleration give different speeds.
const char* kStone = R"({"root": {"components": {
  "SphereCollider": {"radius": 0.3}, "Rigidbody": {"mass": 2, "useGravity": false},
  "CustomGravity": {"gravity": 4}}}})";

struct Library {
    World world;
    ComponentRegistry registry;
    TemplateLibrary templates;
    DataErrors errors;
    Library() {
        RegisterPlatformComponents(registry);
        RegisterRagdollComponents(registry);
    }
    // The text has to be added under the name before it can be built by that name. The name plus
    // ".json" stands in as the file name for error messages.
    GameObject* Build(const std::string& name, const char* text) {
        templates.AddText(name, text, name + ".json", errors);
        return templates.Build(world, name, registry, errors);
    }
};

// The true takes in inactive objects. The prepared ragdoll skeleton is switched off, so its shapes
// would be missed without it.
int ShapesUnder(const Transform& t) {
    std::vector<ShapeRenderer*> found;
    t.gameObject().GetComponentsInChildren(found, true);
    return static_cast<int>(found.size());
}

}  // namespace

TEST(RagdollReaders, PreparesTheRagdollWithTheTemplateAndCopiesCarryIt) {
    Library lib;
    GameObject* tpl = lib.Build("Dummy", kDummy);
    ASSERT_NE(tpl, nullptr) << lib.errors.Text();
    const BotRagdollDeath& t = *tpl->GetComponent<BotRagdollDeath>();
    EXPECT_TRUE(t.prepared);
    EXPECT_EQ(t.forceMultiplier, 2.0f);
    EXPECT_EQ(t.waitForBury, 4.0f);
    EXPECT_EQ(t.hideY, -3.0f);
    const Ragdoll& r = t.thisRagdoll;
    ASSERT_EQ(r.parts.size(), 2u);
    EXPECT_EQ(r.ragdollChest.Get(), tpl->transform().Find("Skeleton Ragdoll/chest"));
    // The head's body, not the chest's, takes the blow at death.
    EXPECT_EQ(t.forceRB.Get(), tpl->transform().Find("Skeleton Ragdoll/chest/head")->gameObject().GetComponent<Rigidbody>());
    // The text lists the ragdoll skeleton first, so this order can come only from preparing, not
    // from the data.
    EXPECT_LT(r.skeletonRoot->GetSiblingIndex(), r.skeletonRagdollRoot->GetSiblingIndex());
    EXPECT_FALSE(r.skeletonRagdollRoot->gameObject().activeSelf());
    // At rest the bones must neither move nor collide. The chest's box is declared a trigger in
    // the text and the head's sphere is not, so both cases pass through this loop.
    for (const RagdollPart& p : r.parts) {
        EXPECT_TRUE(p.rigidbody->isKinematic());
        EXPECT_FALSE(p.collider->enabled());
        EXPECT_FALSE(p.collider->isTrigger());  // a bone's volume is always solid
    }
    // Copies of the chest's and the head's shapes on their bones, the shield's two on one object.
    EXPECT_EQ(ShapesUnder(*r.skeletonRagdollRoot), 4);
    Transform* shield = r.skeletonRagdollRoot->Find("chest/Shield");
    ASSERT_NE(shield, nullptr);
    // Two shapes and nothing else: both of the shield's shapes share one object instead of getting
    // one each.
    EXPECT_EQ(shield->gameObject().components().size(), 2u);
    EXPECT_EQ(r.skeletonRagdollRoot->Find("chest")->childCount(), 2);  // head and the one shield

    GameObject& copy = lib.world.Instantiate(*tpl);
    BotRagdollDeath& d = *copy.GetComponent<BotRagdollDeath>();
    const Ragdoll& c = d.thisRagdoll;
    ASSERT_EQ(c.parts.size(), 2u);
    // References into the template's own bones would still look valid here, so the test checks
    // ancestry: each must have been redirected into the copy.
    for (const RagdollPart& p : c.parts) EXPECT_TRUE(p.transform->IsChildOf(copy.transform()));
    for (const auto& s : c.ragdollShapes) EXPECT_TRUE(s->transform().IsChildOf(copy.transform()));
    EXPECT_TRUE(c.ragdollHead->transform->IsChildOf(copy.transform()));
    EXPECT_EQ(ShapesUnder(*c.skeletonRagdollRoot), 4);  // not prepared a second time

    // The copy's impulse lands on its own head: from due west, force 1, doubled.
    d.Die(copy.transform().position() - Vector3{1, 0, 0}, 1.0f);
    // The head has mass 1, so its speed equals the impulse: 1 times the multiplier 2 gives 2 along
    // x, away from the hit, with an equal lift along y.
    Vector3 v = d.forceRB->velocity();
    EXPECT_NEAR(v.x, 2.0f, 1e-5f);
    EXPECT_NEAR(v.y, 2.0f, 1e-5f);
    EXPECT_TRUE(d.forceRB->transform().IsChildOf(copy.transform()));
}

TEST(RagdollReaders, RefusesANegativeWaitAndNamesTheField) {
    Library lib;
    // A bad value refuses the whole template, and the error text must carry the path to the field.
    EXPECT_EQ(lib.Build("Bad", R"({"root": {"components": {"BotRagdollDeath": {"waitForBury": -1}}}})"), nullptr);
    EXPECT_NE(lib.errors.Text().find("components.BotRagdollDeath.waitForBury"), std::string::npos) << lib.errors.Text();
}

TEST(CustomGravity, PullsDownWithAForceSoMassMatters) {
    Library lib;
    GameObject* tpl = lib.Build("Stone", kStone);
    ASSERT_NE(tpl, nullptr) << lib.errors.Text();
    GameObject& stone = lib.world.Instantiate(*tpl, {0, 50, 0}, Quaternion::Identity());
    // 50 steps of 0.02 s make one second. Taken as an acceleration, the 4 would give -4 instead of
    // -2. The stone falls about a metre from y = 50.
    for (int i = 0; i < 50; ++i) lib.world.StepFrame(0.02f);
    // 4 N on 2 kg for one second.
    EXPECT_NEAR(stone.GetComponent<Rigidbody>()->velocity().y, -2.0f, 1e-3f);
    EXPECT_NEAR(stone.GetComponent<Rigidbody>()->velocity().x, 0.0f, 1e-6f);
}
