/*
 * Feeds JSON templates to the template library and checks the objects it builds, or the error
 * lines it collects instead. Text goes in through AddText, links between templates are followed
 * when Build is called, and components are filled by the readers held in the registry. A failed
 * Build returns null and leaves its reasons in the DataErrors passed to it, so the tests look at
 * both. Some tests go on to copy a built template with Instantiate and examine or run the copy.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/templates/TemplateLibrary.h"

using namespace rf;

namespace {

// Holds one of each kind of reference the tests need: a transform, a component and a list. The
// default speed of 1 differs from the 2 in the base template and the 5 in Knight, so a field that
// was not read would show.
class Pointer : public Behaviour<Pointer> {
public:
    Ref<Transform> head;
    Ref<CapsuleCollider> body;
    std::vector<Ref<Transform>> hands;
    float speed = 1.0f;
};

struct Fixture {
    World world;
    ComponentRegistry registry;
    TemplateLibrary library;
    DataErrors errors;
    Fixture() {
        // A template can only use component types registered by name; any other name, such as
        // Telepathy below, is reported as unknown.
        RegisterPlatformComponents(registry);
        registry.Add<Pointer>("Pointer", [](Pointer& p, FieldReader& f) {
            f.Ref("head", p.head, true);
            f.Ref("body", p.body);
            f.RefList("hands", p.hands);
            f.Float("speed", p.speed);
        });
    }
    // The file name is derived from the template name, Knight giving Knight.json, and becomes the
    // prefix that the expected error lines start with. Problems found while adding go to the
    // fixture's own errors.
    void Add(const std::string& name, const std::string& text) { library.AddText(name, text, name + ".json", errors); }
};

// Reference paths start at the template's root, and "." is the root itself, so body finds the
// CapsuleCollider beside Pointer. The constraints value 84 is 64 + 16 + 4, a sum of permitted
// parts.
const char* kBase = R"({"abstract": true, "root": {
    "layer": 3,
    "components": {"Rigidbody": {"mass": 80, "constraints": 84},
                   "CapsuleCollider": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
                   "Pointer": {"head": "Body/Head", "body": ".", "hands": ["Body/HandL", "Body/HandR"], "speed": 2}},
    "children": {"BoxCenter": {"position": [0, 1, 0], "scale": [1, 2, 1]},
                 "Body": {"children": {"Head": {"components": {"Shape": {"kind": "sphere", "size": [0.3, 0.3, 0.3], "material": "skin"}}},
                                       "HandL": {}, "HandR": {}}}}}})";

}  // namespace

TEST(Templates, ChildTemplateSaysOnlyWhatDiffersAndReferencesResolve) {
    Fixture fx;
    fx.Add("humanoid", kBase);
    // Child data is merged key by key: Sword joins the inherited children, while null removes
    // HandR. The hands list is inherited unchanged and therefore still names the removed object.
    fx.Add("Knight", R"({"extends": "humanoid", "root": {"components": {"Pointer": {"speed": 5}},
                        "children": {"Body": {"children": {"HandR": null, "Sword": {"position": [0.3, 1, 0.5]}}}}}})");
    ASSERT_TRUE(fx.errors.empty()) << fx.errors.Text();
    EXPECT_TRUE(fx.library.IsAbstract("humanoid", fx.errors));
    EXPECT_FALSE(fx.library.IsAbstract("Knight", fx.errors));

    // Removing HandR breaks the inherited reference list: reported with file and path.
    GameObject* broken = fx.library.Build(fx.world, "Knight", fx.registry, fx.errors);
    // One unresolved reference is enough to refuse the whole template; the message counts list
    // entries from 0, so HandR is hands[1].
    EXPECT_EQ(broken, nullptr);
    EXPECT_NE(fx.errors.Text().find("Knight.json: root.components.Pointer.hands[1]: no object \"Body/HandR\""), std::string::npos)
        << fx.errors.Text();

    // A second fixture keeps the first Knight and its errors out of the successful build.
    Fixture ok;
    ok.Add("humanoid", kBase);
    ok.Add("Knight", R"({"extends": "humanoid", "root": {"components": {"Pointer": {"speed": 5}}}})");
    GameObject* knight = ok.library.Build(ok.world, "Knight", ok.registry, ok.errors);
    ASSERT_NE(knight, nullptr) << ok.errors.Text();
    EXPECT_EQ(knight->name(), "Knight");
    EXPECT_EQ(knight->layer(), 3);
    auto* p = knight->GetComponent<Pointer>();
    ASSERT_NE(p, nullptr);
    // Knight's 5 replaces the inherited 2, while fields it does not mention, such as the layer and
    // the references, come from humanoid.
    EXPECT_EQ(p->speed, 5.0f);
    EXPECT_EQ(p->head.Get(), knight->transform().Find("Body/Head"));
    // The type of the Ref decides what a path yields: the collider on the named object here, the
    // object's transform for head.
    EXPECT_EQ(p->body.Get(), knight->GetComponent<CapsuleCollider>());
    ASSERT_EQ(p->hands.size(), 2u);
    EXPECT_EQ(p->hands[1].Get(), knight->transform().Find("Body/HandR"));
    EXPECT_EQ(knight->GetComponent<Rigidbody>()->constraints(), RigidbodyConstraints(84));
    EXPECT_FLOAT_EQ(knight->GetComponent<CapsuleCollider>()->height(), 1.8f);
    EXPECT_EQ(knight->transform().Find("BoxCenter")->localScale(), (Vector3{1, 2, 1}));
    auto* shape = knight->transform().Find("Body/Head")->gameObject().GetComponent<ShapeRenderer>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->material, MaterialSlot::Skin);

    // A copy of the template points into itself.
    GameObject& unit = ok.world.Instantiate(*knight);
    // Comparing with the copy's own Body/Head shows that Instantiate redirects references within
    // the copied hierarchy. A pointer copied as it stands would still lead to the knight's head.
    EXPECT_EQ(unit.GetComponent<Pointer>()->head.Get(), unit.transform().Find("Body/Head"));
}

TEST(Templates, EveryBadFieldIsReportedWithFileAndPath) {
    Fixture fx;
    fx.Add("humanoid", kBase);
    fx.Add("Bad", R"({"extends": "humanoid", "root": {"layer": "Nowhere",
        "components": {"Rigidbody": {"mass": "heavy", "constraints": 5}, "Telepathy": {},
                       "CapsuleCollider": {"direction": 7, "colour": "red"}},
        "children": {"Body": {"children": {"Head": {"components": {"Shape": {"kind": "pyramid"}}}}},
                     "Bo\u001b[2Jdy\nX": {"components": {"Shape": {"kind\u007f": 1}}}}}})");
    EXPECT_EQ(fx.library.Build(fx.world, "Bad", fx.registry, fx.errors), nullptr);
    std::string text = fx.errors.Text();
    // One Build has to collect all of these rather than stop at the first problem. Each is
    // searched for separately, so their order in the text does not matter.
    for (const char* expected : {
             "Bad.json: root.layer: expected a layer name or a number 0-31",
             "Bad.json: root.components.Rigidbody.mass: expected a number",
             "Bad.json: root.components.Rigidbody.constraints: expected a sum of 2, 4, 8, 16, 32 and 64",
             "Bad.json: root.components.Telepathy: unknown component type \"Telepathy\"",
             "Bad.json: root.components.CapsuleCollider.direction: expected 0 (x), 1 (y) or 2 (z)",
             "Bad.json: root.components.CapsuleCollider.colour: unknown field",
             "Bad.json: root.children.Body.children.Head.components.Shape.kind: \"pyramid\" is not one of box, sphere, capsule, cylinder, cone, disc",
             // Keys with control characters are escaped: every problem stays one printable line.
             "Bad.json: root.children.Bo\\x1b[2Jdy\\nX.components.Shape.kind\\x7f: unknown field",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << text;
    // The cast to unsigned keeps bytes from 0x80 up from counting as negative, and so as control
    // characters, where char is signed.
    for (const std::string& line : fx.errors.lines)
        for (const char c : line) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << line;
    // Nothing of a refused template stays behind.
    fx.world.StepFrame();
    EXPECT_EQ(fx.world.objectCount(), 0u);

    // Collects what Build reports. The syntax error in D is already found while adding, so it is
    // looked up in loops.errors instead.
    DataErrors e2;
    Fixture loops;
    loops.Add("A", R"({"extends": "B", "root": {}})");
    loops.Add("B", R"({"extends": "A", "root": {}})");
    loops.Add("C", R"({"extends": "Nobody", "root": {}})");
    loops.Add("D", R"({"root": )");
    EXPECT_EQ(loops.library.Build(loops.world, "A", loops.registry, e2), nullptr);
    EXPECT_EQ(loops.library.Build(loops.world, "C", loops.registry, e2), nullptr);
    EXPECT_NE(e2.Text().find("loops back"), std::string::npos) << e2.Text();
    EXPECT_NE(e2.Text().find("extends: no template named \"Nobody\""), std::string::npos) << e2.Text();
    EXPECT_NE(loops.errors.Text().find("D.json: not valid JSON: parse error"), std::string::npos) << loops.errors.Text();
}

TEST(Templates, AnimatorControllerFromDataFiresItsEvents) {
    Fixture fx;
    // The Attack trigger leads from Idle to Swing, whose 0.5 s clip raises Hit with argument 7 at
    // 0.25 s. The transition back to Idle needs no trigger.
    fx.Add("Dummy", R"({"root": {"children": {"Arm": {}}, "components": {"Animator": {"controller": {
        "parameters": {"Attack": "Trigger", "AttackSpeedMultiplier": {"type": "Float", "default": 1}},
        "clips": {"Idle": {"length": 1, "loop": true},
                  "Swing": {"length": 0.5, "bones": {"Arm": {"rotation": [[0, 0, 0, 0], [0.5, -90, 0, 0]]}},
                            "events": [[0.25, "Hit", 7]]}},
        "layer": {"default": "Idle", "states": {
            "Idle": {"clip": "Idle", "transitions": [{"to": "Swing", "when": [["Attack"]]}]},
            "Swing": {"clip": "Swing", "speedParameter": "AttackSpeedMultiplier", "transitions": [{"to": "Idle", "exitTime": 1}]}}}}}}}})");
    GameObject* tpl = fx.library.Build(fx.world, "Dummy", fx.registry, fx.errors);
    ASSERT_NE(tpl, nullptr) << fx.errors.Text();

    // Placed on the same object as the Animator to receive its events. It returns true only for
    // Hit, the one event it handles.
    struct Listener : Behaviour<Listener, Component>, AnimationEventReceiver {
        int hits = 0, lastArg = 0;
        bool OnAnimationEvent(const AnimationEvent& e) override {
            if (e.name != "Hit") return false;
            ++hits;
            lastArg = e.intParameter;
            return true;
        }
    };
    GameObject& unit = fx.world.Instantiate(*tpl);
    auto& listener = unit.AddComponent<Listener>();
    auto* animator = unit.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    fx.world.StepFrame();
    animator->SetTrigger("Attack");
    for (int i = 0; i < 60; ++i) fx.world.StepFrame();
    // Exactly one hit also shows that taking the transition uses up the trigger; if it stayed set,
    // Swing could start again from Idle.
    EXPECT_EQ(listener.hits, 1);
    EXPECT_EQ(listener.lastArg, 7);

    Fixture bad;
    // The clip lacks a length and also has an event without a name. Both are expected in the
    // errors, so reading must continue past the first fault in a clip.
    bad.Add("Broken", R"({"root": {"components": {"Animator": {"controller": {"parameters": {"X": "Colour"},
        "clips": {"A": {"events": [[0.1]]}}, "layer": {"states": {}}}}}}})");
    EXPECT_EQ(bad.library.Build(bad.world, "Broken", bad.registry, bad.errors), nullptr);
    std::string text = bad.errors.Text();
    EXPECT_NE(text.find("controller.parameters.X: unknown parameter type \"Colour\""), std::string::npos) << text;
    EXPECT_NE(text.find("controller.clips.A.length: missing field"), std::string::npos) << text;
    EXPECT_NE(text.find("controller.clips.A.events[0]: expected [time, name]"), std::string::npos) << text;
    EXPECT_NE(text.find("controller.layer.default: missing field"), std::string::npos) << text;
}
