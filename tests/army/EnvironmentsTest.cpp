// Battlefield designs: the six background loads of the main world, showing and switching designs
// (scenery, fog, sky, ground, light and troop materials in the world's look), the sandbox's design
// cycle, the design files, and the props each design is named for.
#include <gtest/gtest.h>

#include "support/ContentSuite.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "army/EnvironmentFile.h"
#include "army/EnvironmentScenes.h"
#include "army/Level_Manager.h"
#include "army/PropKinds.h"
#include "core/BattleBounds.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/WorldLook.h"
#include "tools/sim/SimSession.h"
#include "units/TroopMaterialManager.h"

namespace rf {
namespace {

constexpr LevelDesign kSix[] = {LevelDesign::Forest, LevelDesign::Icy, LevelDesign::Island,
                                LevelDesign::Volcano, LevelDesign::AncientGreece, LevelDesign::Epic};

class Environments : public test::ContentSuite<> {
protected:
    // The main world: every design loads in the background. `scenes` may register stand-in
    // content scenes first (the real ones are registered only where the world has none).
    void StartMain(const std::function<void(World&)>& scenes = nullptr) {
        ASSERT_NE(content_, nullptr) << loadErrors_;
        MainSceneSettings scene;
        scene.environments.loadAll = true;
        session_ = std::make_unique<sim::SimSession>(*content_, 1, false, scenes, scene);
        ASSERT_TRUE(session_->ok()) << session_->error();
        lm().onEnvironmentsLoaded = [this] { completions_.push_back(session_->frames()); };
    }
    World& world() { return session_->world(); }
    Level_Manager& lm() { return session_->levelManager(); }
    const WorldLook& look() { return world().system<WorldLook>(); }
    // Steps frames until every load is in (at most `frames`).
    void LoadAll(int frames = 300) {
        for (int i = 0; i < frames && lm().loadedEnvironments < 6; ++i) session_->StepFrame();
    }
    const GameObject* DesignRoot(LevelDesign d) { return lm().LevelsDesignValues[static_cast<size_t>(d)].levelDesignGO.Get(); }

    std::unique_ptr<sim::SimSession> session_;
    std::vector<uint64_t> completions_;
};

TEST_F(Environments, TheMainWorldLoadsAllSixOverSeveralFramesAndShowsTheMenuBackdrop) {
    StartMain();
    ASSERT_EQ(lm().LevelsDesignValues.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(lm().LevelsDesignValues[i].design, static_cast<LevelDesign>(i));
    // The loads run in the background: after the first frame none is in yet.
    EXPECT_EQ(lm().loadedEnvironments, 0);
    EXPECT_EQ(look().design, "None");
    EXPECT_GT(look().PropCount("hill"), 0);
    LoadAll();
    EXPECT_EQ(lm().loadedEnvironments, 6);
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_GT(completions_[0], 1u) << "the loads took a single frame";
    // Every root sits under its design's root; only the backdrop is on.
    for (LevelDesign d : kSix) {
        const GameObject* design = DesignRoot(d);
        ASSERT_TRUE(design);
        ASSERT_EQ(design->transform().childCount(), 1);
        EXPECT_EQ(design->transform().GetChild(0)->gameObject().name(), EnvironmentRootName(d));
        EXPECT_FALSE(design->activeInHierarchy());
    }
    EXPECT_TRUE(DesignRoot(LevelDesign::None)->activeInHierarchy());
    for (int i = 0; i < 30; ++i) session_->StepFrame();
    EXPECT_EQ(completions_.size(), 1u) << "completion is reported once";
}

// Showing Icy after Forest: forest scenery off, ice on, fog, sky, ground, light and materials changed.
TEST_F(Environments, SwitchingDesignsSwitchesSceneryFogSkyAndMaterials) {
    StartMain();
    LoadAll();
    lm().SetLevelDesign(LevelDesign::Forest);
    const WorldLook forest = look();
    EXPECT_TRUE(DesignRoot(LevelDesign::Forest)->activeInHierarchy());
    lm().SetLevelDesign(LevelDesign::Icy);
    EXPECT_FALSE(DesignRoot(LevelDesign::Forest)->activeInHierarchy());
    EXPECT_TRUE(DesignRoot(LevelDesign::Icy)->activeInHierarchy());
    const WorldLook& icy = look();
    const EnvironmentDesign& file = *content_->environments.Find(LevelDesign::Icy);
    EXPECT_EQ(icy.design, "Icy");
    EXPECT_EQ(icy.fog, file.fog);
    EXPECT_EQ(icy.sky, file.sky);
    EXPECT_EQ(icy.ground, file.ground);
    EXPECT_NE(icy.fog, forest.fog);
    EXPECT_NE(icy.sky, forest.sky);
    EXPECT_GT(icy.fog.density, forest.fog.density) << "the ice field has the denser fog";
    const auto metal = static_cast<size_t>(MaterialSlot::Metal);
    ASSERT_TRUE(icy.materials[metal] && forest.materials[metal]);
    EXPECT_EQ(*icy.materials[metal], *file.materials[metal]);
    EXPECT_NE(*icy.materials[metal], *forest.materials[metal]);
    EXPECT_FALSE(icy.materials[static_cast<size_t>(MaterialSlot::Team)]) << "team colours are never a troop material";
    EXPECT_EQ(lm().levelDesignPicture, "icon/design/Icy");
    EXPECT_EQ(lm().shownDesign, LevelDesign::Icy);
}

// A design value without an entry shows nothing and leaves fog, sky and materials as they were.
TEST_F(Environments, ADesignWithoutAnEntryShowsNothingAndKeepsTheLook) {
    StartMain();
    LoadAll();
    lm().SetLevelDesign(LevelDesign::Volcano);
    const WorldLook before = look();
    std::erase_if(lm().LevelsDesignValues, [](const LevelDesignValues& v) { return v.design == LevelDesign::Epic; });
    lm().SetLevelDesign(LevelDesign::Epic);
    lm().SetLevelDesign(static_cast<LevelDesign>(42));
    EXPECT_EQ(look().fog, before.fog);
    EXPECT_EQ(look().sky, before.sky);
    EXPECT_EQ(look().materials, before.materials);
    for (const LevelDesignValues& v : lm().LevelsDesignValues) EXPECT_FALSE(v.levelDesignGO->activeSelf());
    EXPECT_EQ(lm().shownDesign, LevelDesign::None);
}

// Stand-in content scenes: each builds its root after `steps` frames.
void RegisterStandIns(World& w, const std::map<LevelDesign, int>& steps, LevelDesign withoutRoot = LevelDesign::None) {
    for (const auto& [design, count] : steps) {
        World::SceneSteps list(static_cast<size_t>(count - 1), [](World&) {});
        const std::string root = design == withoutRoot ? "Stray Object" : EnvironmentRootName(design);
        list.push_back([root](World& world) { world.CreateObject(root); });
        w.RegisterScene(std::string(LevelDesignName(design)), std::move(list));
    }
}

// Loads started Icy ... Forest finish in whatever order their sizes give; completion comes once,
// on the frame the last one is in.
TEST_F(Environments, LoadsFinishingInAnyOrderReportCompletionOnceAfterTheSixth) {
    const std::vector<std::map<LevelDesign, int>> orders = {
        // Forest (started last) first, Icy (started first) last.
        {{LevelDesign::Icy, 9}, {LevelDesign::Island, 7}, {LevelDesign::Volcano, 5}, {LevelDesign::AncientGreece, 4},
         {LevelDesign::Epic, 3}, {LevelDesign::Forest, 1}},
        // Mixed, two at once.
        {{LevelDesign::Icy, 2}, {LevelDesign::Island, 8}, {LevelDesign::Volcano, 2}, {LevelDesign::AncientGreece, 6},
         {LevelDesign::Epic, 11}, {LevelDesign::Forest, 4}},
    };
    for (const auto& order : orders) {
        completions_.clear();
        StartMain([&](World& w) { RegisterStandIns(w, order); });
        int longest = 0;
        for (const auto& [d, n] : order) longest = std::max(longest, n);
        std::vector<int> counts;
        for (int frame = 1; frame <= longest + 5; ++frame) {
            session_->StepFrame();
            counts.push_back(lm().loadedEnvironments);
        }
        EXPECT_EQ(lm().loadedEnvironments, 6);
        ASSERT_EQ(completions_.size(), 1u);
        // Counted on the frame of the longest load's last step (its routine looks after the loads
        // advance), and not before.
        EXPECT_LT(counts[static_cast<size_t>(longest - 2)], 6);
        EXPECT_EQ(counts[static_cast<size_t>(longest - 1)], 6);
        EXPECT_EQ(completions_[0], static_cast<uint64_t>(longest - 1)) << "frames() counts the frames done before";
        for (LevelDesign d : kSix) EXPECT_EQ(DesignRoot(d)->transform().childCount(), 1) << LevelDesignName(d);
    }
}

// A content scene without its root never counts: one line names it, the rest load, no completion.
TEST_F(Environments, AContentSceneWithoutItsRootNeverCountsAndSaysSoOnce) {
    std::map<LevelDesign, int> steps;
    for (LevelDesign d : kSix) steps[d] = 2;
    StartMain([&](World& w) { RegisterStandIns(w, steps, LevelDesign::Volcano); });
    for (int i = 0; i < 60; ++i) session_->StepFrame();
    EXPECT_EQ(lm().loadedEnvironments, 5);
    EXPECT_TRUE(completions_.empty());
    const std::string line = "Level_Manager: content scene \"Volcano\" has no \"Volcano Environment\"";
    EXPECT_EQ(std::count(world().log().Lines().begin(), world().log().Lines().end(), line), 1);
    EXPECT_EQ(DesignRoot(LevelDesign::Volcano)->transform().childCount(), 0);
    lm().SetLevelDesign(LevelDesign::Volcano);  // shows its (empty) design, without a crash
    EXPECT_EQ(look().design, "Volcano");
    EXPECT_TRUE(look().props.empty());
}

TEST_F(Environments, TheSandboxCycleRunsForestToEpicAndBackAndLeavesOtherValues) {
    StartMain();
    const struct {
        LevelDesign from, to;
    } cases[] = {{LevelDesign::Forest, LevelDesign::Icy},          {LevelDesign::Icy, LevelDesign::Island},
                 {LevelDesign::Island, LevelDesign::Volcano},      {LevelDesign::Volcano, LevelDesign::AncientGreece},
                 {LevelDesign::AncientGreece, LevelDesign::Epic},  {LevelDesign::Epic, LevelDesign::Forest},
                 {LevelDesign::None, LevelDesign::None},           {static_cast<LevelDesign>(9), static_cast<LevelDesign>(9)}};
    for (const auto& c : cases) {
        lm().customDesign = c.from;
        lm().ChangeLevelDesignCustom();
        EXPECT_EQ(lm().customDesign, c.to) << LevelDesignName(c.from);
    }
}

// Each design has the props it is named for; standing props stay off the field, none has a
// physics volume, and building them draws nothing from the world's random source.
TEST_F(Environments, EachDesignHasThePropsItIsNamedForOffTheFieldAndWithoutVolumes) {
    const std::map<LevelDesign, std::vector<const char*>> named = {
        {LevelDesign::Forest, {"pine", "broadTree", "bush", "rock", "log", "patch", "path"}},
        {LevelDesign::Icy, {"snowyPine", "iceSpike", "iceSheet"}},
        {LevelDesign::Island, {"palm", "rock", "sea", "shore", "surf"}},
        {LevelDesign::Volcano, {"basaltRock", "lavaRiver", "lavaPool", "volcano"}},
        {LevelDesign::AncientGreece, {"paving", "column", "fallenColumn", "templeFront", "oliveTree"}},
        {LevelDesign::Epic, {"arenaWall", "stand", "banner", "brazier"}},
    };
    StartMain();
    LoadAll();
    for (const auto& [design, kinds] : named) {
        SCOPED_TRACE(LevelDesignName(design));
        lm().SetLevelDesign(design);
        for (const char* kind : kinds) EXPECT_GT(look().PropCount(kind), 0) << kind;
        const Transform& root = *DesignRoot(design)->transform().GetChild(0);
        int props = 0;
        for (const Transform* prop : root.children()) {
            ++props;
            const std::string& kind = prop->gameObject().name();
            const Vector3 at = prop->position();
            if (!IsFlatMark(kind)) {
                EXPECT_FALSE(InsideBattleBounds(at.x, at.z)) << kind << " at " << at.x << ", " << at.z;
            }
            EXPECT_EQ(prop->gameObject().GetComponentInChildren<Collider>(true), nullptr) << kind;
            EXPECT_EQ(prop->gameObject().GetComponentInChildren<Rigidbody>(true), nullptr) << kind;
        }
        int tallied = 0;
        for (const PropTally& t : look().props) tallied += t.count;
        EXPECT_EQ(tallied, props);
    }
    // The arena flies both sides' colours.
    std::set<std::string> banners;
    for (const Transform* prop : DesignRoot(LevelDesign::Epic)->transform().GetChild(0)->children())
        if (prop->gameObject().name() == "banner")
            for (const auto& c : prop->gameObject().components())
                if (auto* s = dynamic_cast<const ShapeRenderer*>(c.get()); s && s->size.y > 3.0f)
                    banners.insert(s->paint.b > s->paint.r ? "blue" : "red");
    EXPECT_EQ(banners, (std::set<std::string>{"blue", "red"}));
    // Building every design's scenery draws nothing from the world's random source.
    World built(4), untouched(4);
    built.RegisterScene("S", {});
    built.LoadScene("S");
    for (LevelDesign d : kSix) BuildEnvironmentRoot(built, *content_->environments.Find(d));
    EXPECT_EQ(built.random().Range(0, 1000000), untouched.random().Range(0, 1000000));
}

// A battle world builds its own design only, at once, before a frame passes.
TEST_F(Environments, ABattleWorldBuildsOnlyItsDesignAtOnce) {
    ASSERT_NE(content_, nullptr) << loadErrors_;
    MainSceneSettings scene;
    scene.environments.battleDesign = LevelDesign::Island;
    sim::SimSession session(*content_, 3, false, nullptr, scene);
    ASSERT_TRUE(session.ok()) << session.error();
    Level_Manager& lm = session.levelManager();
    EXPECT_EQ(lm.shownDesign, LevelDesign::Island);
    EXPECT_EQ(session.world().system<WorldLook>().design, "Island");
    EXPECT_GT(session.world().system<WorldLook>().PropCount("palm"), 0);
    for (const LevelDesignValues& v : lm.LevelsDesignValues)
        EXPECT_EQ(v.levelDesignGO->transform().childCount(), v.design == LevelDesign::Island ? 1 : 0) << LevelDesignName(v.design);
    EXPECT_FALSE(session.world().IsSceneLoaded("Forest"));
}

// Troop materials per environment: 0 changes nothing; 1 ... 6 pick that entry (6: the epic arena,
// which a list of five would have read past); anything beyond a material's list changes nothing.
TEST(TroopMaterialManagerTest, InitMaterialsPicksTheEnvironmentsLookAndIgnoresIndicesOutsideTheList) {
    World w(1);
    w.RegisterScene("S", {});
    w.LoadScene("S");
    auto& manager = w.CreateObject("TroopMaterialManager").AddComponent<TroopMaterialManager>();
    CustomMaterial cloth, shortList;
    cloth.material = MaterialSlot::Cloth;
    for (int i = 0; i < 6; ++i) cloth.texture_env[static_cast<size_t>(i)] = Color(0.1f * static_cast<float>(i + 1), 0, 0);
    shortList.material = MaterialSlot::Metal;
    shortList.texture_env.assign(5, Color(0, 0, 1));
    manager.customMaterials = {cloth, shortList};
    const WorldLook& look = w.system<WorldLook>();
    const auto clothSlot = static_cast<size_t>(MaterialSlot::Cloth), metalSlot = static_cast<size_t>(MaterialSlot::Metal);

    manager.InitMaterials(0);
    EXPECT_FALSE(look.materials[clothSlot]);
    EXPECT_FALSE(look.materials[metalSlot]);
    manager.InitMaterials(3);
    ASSERT_TRUE(look.materials[clothSlot]);
    EXPECT_FLOAT_EQ(look.materials[clothSlot]->r, 0.3f);
    EXPECT_TRUE(look.materials[metalSlot]);
    manager.InitMaterials(6);
    EXPECT_FLOAT_EQ(look.materials[clothSlot]->r, 0.6f);
    EXPECT_EQ(*look.materials[metalSlot], Color(0, 0, 1)) << "a five-entry list keeps its last look at 6";
    const auto before = look.materials;
    manager.InitMaterials(7);
    manager.InitMaterials(-1);
    EXPECT_EQ(look.materials, before);
}

// Design files: every problem is one line naming file and field.
TEST(EnvironmentFileTest, BadFilesAreRefusedWithOneLineNamingTheField) {
    const std::string head = R"({"design": "Forest", "sky": {"zenith": "#3f74c8", "horizon": "#bcd6e8", "sun": [0, 1, 0],
        "sunColor": "#ffffff", "sunSize": 3, "glow": 0.5}, "ground": {"color": "#5e8f3e", "checker": 0.03},
        "light": {"direction": [0, -1, 0], "color": "#ffffff", "ambientSky": "#777777", "ambientGround": "#444444"}, )";
    const std::string fog = R"("fog": {"color": [1, 2, 3, 255], "density": 0.004})";
    const struct {
        std::string text, expected;
    } cases[] = {
        {head + fog + "}", ""},
        {head + R"("fog": {"color": [1, 2, 3, 255], "density": "thick"}})", "Forest.json: fog.density: expected a number, got \"thick\""},
        {head + R"("fog": {"color": [1, 2, 300, 255], "density": 0.1}})", "Forest.json: fog.color: expected four bytes 0-255"},
        {head + fog + R"(, "props": [{"kind": "pine", "at": [10, 10]}]})", "Forest.json: props[0].at: a pine stands inside the field"},
        {head + fog + R"(, "props": [{"kind": "patch", "at": [10, 10], "size": [5, 5]}]})", ""},
        {head + fog + R"(, "props": [{"kind": "tower", "at": [100, 10]}]})", "Forest.json: props[0].kind: unknown prop kind \"tower\""},
        {head + fog + R"(, "props": [{"kind": "pine", "scatter": {"count": 5, "seed": 1, "within": [90, 90], "outside": [20, 20]}}]})",
         "Forest.json: props[0].scatter.outside: standing props keep out of the field"},
        {head + fog + R"(, "materials": {"team": "#ff0000"}})", "Forest.json: materials.team: not a shared troop material"},
        {head + fog + R"(, "materials": {"cloth": "red"}})", "Forest.json: materials.cloth: expected a colour as \"#rrggbb\""},
    };
    for (const auto& c : cases) {
        const EnvironmentFileResult r = ParseEnvironmentFile(c.text, "Forest.json");
        if (c.expected.empty()) {
            EXPECT_TRUE(r.design) << r.error;
        } else {
            EXPECT_FALSE(r.design);
            EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
            EXPECT_EQ(r.error.find('\n'), std::string::npos);
        }
    }
    // A scatter lays its props out the same way every time, all off the field.
    const std::string scatter = head + fog + R"(, "props": [{"kind": "rock", "scatter": {"count": 40, "seed": 7, "within": [120, 90]}, "scale": [0.5, 2]}]})";
    const EnvironmentFileResult a = ParseEnvironmentFile(scatter, "F.json"), b = ParseEnvironmentFile(scatter, "F.json");
    ASSERT_TRUE(a.design && b.design) << a.error;
    ASSERT_EQ(a.design->props.size(), 40u);
    for (size_t i = 0; i < 40; ++i) {
        const PropPlacement& p = a.design->props[i];
        EXPECT_EQ(p.x, b.design->props[i].x);
        EXPECT_EQ(p.z, b.design->props[i].z);
        EXPECT_FALSE(InsideBattleBounds(p.x, p.z));
        EXPECT_TRUE(p.scale >= 0.5f && p.scale <= 2.0f);
    }
}

}  // namespace
}  // namespace rf
