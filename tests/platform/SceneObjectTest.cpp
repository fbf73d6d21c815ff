#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"

using namespace rf;

namespace {

// Records every callback, with the object name, into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};

class Recorder : public Behaviour<Recorder> {
public:
    explicit Recorder(Journal* j = nullptr) : journal(j) {}
    Journal* journal;
    void Note(const char* what) {
        if (journal) journal->lines.push_back(gameObject().name() + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// A component with references inside and outside its tree, and plain values.
class Linker : public Behaviour<Linker> {
public:
    Ref<GameObject> childObject;
    Ref<Transform> childTransform;
    Ref<Recorder> childRecorder;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> bones;
    float speed = 1.0f;
};

}  // namespace

TEST(SceneObjects, CallbacksRunInDocumentedOrder) {
    Journal j;  // outlives the world, whose teardown still reports OnDisable
    World world;
    world.CreateObject("A").AddComponent<Recorder>(&j);
    world.CreateObject("B").AddComponent<Recorder>(&j);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    j.lines.clear();
    world.StepFrame();  // 1/60 s: no physics step yet
    EXPECT_EQ(j.lines, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    j.lines.clear();
    world.StepFrame();  // 2/60 s: the first 0.02 s physics step
    EXPECT_EQ(j.lines, (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST(SceneObjects, ActivationFollowsTheHierarchy) {
    Journal j;  // outlives the world, whose teardown still reports OnDisable
    World world;
    GameObject& parent = world.CreateObject("P");
    GameObject& child = world.CreateObject("C", &parent.transform());
    child.AddComponent<Recorder>(&j);
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(world.Find("C"), nullptr);  // finds only active objects
    parent.SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));

    // An object created under an inactive parent wakes only when it first becomes active.
    parent.SetActive(false);
    j.lines.clear();
    world.CreateObject("D", &parent.transform()).AddComponent<Recorder>(&j);
    EXPECT_TRUE(j.lines.empty());
    parent.SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"C.OnEnable", "D.Awake", "D.OnEnable"}));
}

TEST(SceneObjects, TransformsComposeAndKeepWorldPoseOnReparent) {
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B", &a.transform());
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    b.transform().SetLocalPosition({0, 0, 2});  // 2 m ahead of A, which faces +x
    Vector3 p = b.transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    b.transform().SetParent(nullptr, true);
    EXPECT_NEAR(b.transform().position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(b.transform().eulerAngles().y, 90.0f, 1e-3f);
    GameObject& c = world.CreateObject("C", &b.transform());
    world.CreateObject("D", &c.transform());
    EXPECT_EQ(b.transform().Find("C/D")->gameObject().name(), "D");
    EXPECT_EQ(b.transform().FindDeep("D")->gameObject().name(), "D");
    EXPECT_EQ(b.transform().Find("D"), nullptr);
}

// A parent's move reaches every descendant whose world pose was read since, whichever way the
// tree changed in between: a child read, moved to another parent, or destroyed.
TEST(SceneObjects, MovesReachDescendantsReadSinceTheLastMove) {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& mid = world.CreateObject("Mid", &root.transform());
    GameObject& leaf = world.CreateObject("Leaf", &mid.transform());
    GameObject& other = world.CreateObject("Other", &root.transform());
    GameObject& gone = world.CreateObject("Gone", &root.transform());
    mid.transform().SetLocalPosition({0, 1, 0});
    leaf.transform().SetLocalPosition({0, 1, 0});
    other.transform().SetLocalPosition({5, 0, 0});
    for (float x : {1.0f, 2.0f, 3.0f}) {
        root.transform().SetPositionAndRotation({x, 0, 0}, Quaternion::Identity());
        EXPECT_NEAR(leaf.transform().position().x, x, 1e-6f);
        EXPECT_NEAR(leaf.transform().position().y, 2.0f, 1e-6f);
        EXPECT_NEAR(gone.transform().position().x, x, 1e-6f);
    }
    world.Destroy(gone);
    leaf.transform().SetParent(&other.transform(), false);  // keeps (0, 1, 0) under Other
    EXPECT_NEAR(leaf.transform().position().x, 8.0f, 1e-6f);
    root.transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    const Vector3 p = leaf.transform().position();  // Other stands 5 m along the root's +x, now -z
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, -5.0f, 1e-5f);
    mid.transform().SetLocalPosition({0, 3, 0});  // no longer Leaf's parent
    EXPECT_NEAR(leaf.transform().position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(mid.transform().position().y, 3.0f, 1e-5f);
}

TEST(SceneObjects, TemplateCopyIsDeepRemappedAndIndependent) {
    Journal j;  // outlives the world, whose teardown still reports OnDisable
    World world;
    GameObject& outside = world.CreateObject("Outside");
    GameObject& tpl = world.CreateTemplate("Unit");
    GameObject& arm = world.CreateTemplate("Arm", &tpl.transform());
    arm.transform().SetLocalPosition({1, 2, 3});
    arm.SetTag("Player");
    arm.SetLayer(9);
    auto& rec = arm.AddComponent<Recorder>(&j);
    auto& link = tpl.AddComponent<Linker>();
    link.childObject = &arm;
    link.childTransform = &arm.transform();
    link.childRecorder = &rec;
    link.outside = &outside;
    link.bones = {&arm.transform(), &outside.transform()};
    link.speed = 7.5f;
    EXPECT_TRUE(j.lines.empty());  // templates get no callbacks

    GameObject& copy = world.Instantiate(tpl);
    auto* cl = copy.GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    GameObject* carm = copy.transform().Find("Arm") ? &copy.transform().Find("Arm")->gameObject() : nullptr;
    ASSERT_NE(carm, nullptr);
    EXPECT_EQ(cl->childObject.Get(), carm);
    EXPECT_EQ(cl->childTransform.Get(), &carm->transform());
    EXPECT_EQ(cl->childRecorder.Get(), carm->GetComponent<Recorder>());
    EXPECT_EQ(cl->outside.Get(), &outside);  // references outside the tree are kept
    EXPECT_EQ(cl->bones[0].Get(), &carm->transform());
    EXPECT_EQ(cl->bones[1].Get(), &outside.transform());
    EXPECT_EQ(cl->speed, 7.5f);
    EXPECT_EQ(carm->tag(), "Player");
    EXPECT_EQ(carm->layer(), 9);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"Arm.Awake", "Arm.OnEnable"}));

    // Independence: changing the copy leaves the template alone and vice versa.
    cl->speed = 1.0f;
    carm->transform().SetLocalPosition({9, 9, 9});
    link.speed = 3.0f;
    EXPECT_EQ(link.speed, 3.0f);
    EXPECT_EQ(cl->speed, 1.0f);
    EXPECT_EQ(arm.transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(link.childObject.Get(), &arm);

    // A second copy is a tree of its own.
    GameObject& copy2 = world.Instantiate(tpl);
    EXPECT_NE(copy2.GetComponent<Linker>()->childObject.Get(), carm);
}

TEST(SceneObjects, HandlesReadNoneOnceTheTargetIsDestroyed) {
    World world;
    GameObject& a = world.CreateObject("A");
    auto& rec = world.CreateObject("B", &a.transform()).AddComponent<Recorder>();
    Ref<GameObject> ra = &a;
    Ref<Recorder> rr = &rec;
    Ref<Transform> rt = &a.transform();
    world.Destroy(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(rt);
    // A new object reusing the slot is not mistaken for the old one.
    GameObject& c = world.CreateObject("C");
    EXPECT_EQ(ra.Get(), nullptr);
    EXPECT_NE(&c, nullptr);
}

TEST(SceneObjects, FindByTagNameAndTypeIncludingInactive) {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& hidden = world.CreateObject("Hidden", &root.transform());
    hidden.AddComponent<Recorder>();
    hidden.SetTag("GameController");
    hidden.SetActive(false);
    EXPECT_EQ(world.FindWithTag("GameController"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    std::vector<Recorder*> all;
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
    hidden.SetActive(true);
    EXPECT_EQ(world.FindWithTag("GameController"), &hidden);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), hidden.GetComponent<Recorder>());
}

TEST(SceneObjects, ScenesReplaceLoadAdditivelyAndKeepSurvivors) {
    World world;
    world.RegisterScene("Main", {[](World& w) { w.CreateObject("Menu"); }});
    world.RegisterScene("Forest", {[](World& w) { w.CreateObject("Tree1"); }, [](World& w) { w.CreateObject("Tree2"); }});
    world.RegisterScene("Tutorial", {[](World& w) { w.CreateObject("Coach"); }});
    EXPECT_FALSE(world.LoadScene("Nowhere"));

    ASSERT_TRUE(world.LoadScene("Main"));
    GameObject& keeper = world.CreateObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    Ref<GameObject> menu = world.Find("Menu");
    EXPECT_EQ(world.activeSceneName(), "Main");

    // Additive, in steps with progress: nothing of the new scene is live until it is done.
    auto load = world.LoadSceneAsync("Forest", LoadSceneMode::Additive);
    ASSERT_TRUE(load);
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    world.StepFrame();
    EXPECT_FLOAT_EQ(load->progress(), 0.5f);
    EXPECT_EQ(world.Find("Tree1"), nullptr);
    world.StepFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(world.Find("Tree2"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(world.Find("Tree1")->sceneName(), "Forest");

    // Single replaces both, keeps the survivor.
    world.LoadScene("Tutorial");
    EXPECT_FALSE(menu);
    EXPECT_EQ(world.Find("Tree1"), nullptr);
    EXPECT_NE(world.Find("Coach"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Tutorial");
}

// Background loads of added scenes run side by side, one step each a frame; one asked for inside a
// callback is made at once (it destroys nothing). A replacing load waits for the front of the queue.
TEST(SceneObjects, AdditiveLoadsRunSideBySideAndAReplacingLoadWaitsItsTurn) {
    World world;
    world.RegisterScene("Main", {});
    world.RegisterScene("Long", {[](World&) {}, [](World&) {}, [](World& w) { w.CreateObject("LongRoot"); }});
    world.RegisterScene("Short", {[](World& w) { w.CreateObject("ShortRoot"); }});
    world.RegisterScene("Next", {[](World& w) { w.CreateObject("NextRoot"); }});
    world.LoadScene("Main");
    auto longLoad = world.LoadSceneAsync("Long", LoadSceneMode::Additive);
    auto shortLoad = world.LoadSceneAsync("Short", LoadSceneMode::Additive);
    auto replacing = world.LoadSceneAsync("Next", LoadSceneMode::Single);
    world.StepFrame();
    EXPECT_TRUE(shortLoad->isDone()) << "the later, shorter load finishes first";
    EXPECT_FALSE(longLoad->isDone());
    EXPECT_FALSE(replacing->isDone());
    world.StepFrame();
    world.StepFrame();
    EXPECT_TRUE(longLoad->isDone());
    EXPECT_NE(world.Find("LongRoot"), nullptr) << "the replacing load took nothing down before its turn";
    EXPECT_FALSE(replacing->isDone());
    world.StepFrame();
    EXPECT_TRUE(replacing->isDone());
    EXPECT_EQ(world.Find("LongRoot"), nullptr);
    EXPECT_NE(world.Find("NextRoot"), nullptr);

    struct Adder : Behaviour<Adder> {
        bool found = false;
        void Start() override {
            world().LoadScene("Short", LoadSceneMode::Additive);
            found = world().Find("ShortRoot") != nullptr;
        }
    };
    Adder& adder = world.CreateObject("Adder").AddComponent<Adder>();
    world.StepFrame();
    EXPECT_TRUE(adder.found);
}

TEST(SceneObjects, LoadFromInsideACallbackWaitsForTheNextFrame) {
    World world;
    struct Loader : Behaviour<Loader> {
        bool asked = false;
        void Update() override {
            if (!asked) {
                asked = true;
                world().LoadScene("Other");
                // Still alive here: the load is deferred.
                EXPECT_EQ(gameObject().name(), "Loader");
            }
        }
    };
    world.RegisterScene("Other", {[](World& w) { w.CreateObject("Fresh"); }});
    world.CreateObject("Loader").AddComponent<Loader>();
    world.StepFrame();
    EXPECT_NE(world.Find("Loader"), nullptr);
    world.StepFrame();
    EXPECT_EQ(world.Find("Loader"), nullptr);
    EXPECT_NE(world.Find("Fresh"), nullptr);
}

// A load held back keeps its finished scene out of play, the old one live, until it is let go.
TEST(SceneObjects, AHeldLoadGoesLiveOnlyWhenLetGo) {
    World world;
    world.RegisterScene("Loading", {[](World& w) { w.CreateObject("Bar"); }});
    world.RegisterScene("Main", {[](World& w) { w.CreateObject("Menu"); }, [](World& w) { w.CreateObject("Pools"); }});
    world.LoadScene("Loading");
    auto load = world.LoadSceneAsync("Main");
    load->allowSceneActivation = false;
    for (int i = 0; i < 4; ++i) world.StepFrame();
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(world.Find("Bar"), nullptr);
    EXPECT_EQ(world.Find("Menu"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Loading");
    load->allowSceneActivation = true;
    world.StepFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world.Find("Bar"), nullptr);
    EXPECT_NE(world.Find("Pools"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Main");
}
