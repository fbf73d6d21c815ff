// Bone poses, rebinding, enabling, culling, copies and the world's stepping order.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimatorTestRig.h"
#include "platform/animation/AnimatorSystem.h"

using namespace rf;
using namespace rf::animtest;
using M = AnimatorConditionMode;
using P = AnimatorParameterType;

namespace {

// "Idle" (default) loops a 1 s clip: the arm slides x 0 -> 2 and turns yaw 0 -> 90, an event at 0.5.
// "Run" is reached by the bool "Move"; "AttackSpeedMultiplier" defaults to 1.5.
AnimatorControllerDef Standard() {
    AnimatorControllerDef def;
    AnimatorParameterDef mult = Param("AttackSpeedMultiplier", P::Float);
    // Set apart from zero so that the rebind test can tell a restored default from a cleared
    // value. No state here uses it as its speedParameter, so clip time still equals world time.
    mult.defaultFloat = 1.5f;
    // No transition reads Fire, so nothing uses the trigger up and only a rebind is left to clear
    // it.
    def.parameters = {Param("Move", P::Bool), mult, Param("Fire", P::Trigger)};
    AnimationBoneCurveDef arm;
    arm.bone = "Arm";
    arm.positionKeys = {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}};
    arm.rotationKeys = {{0.0f, Quaternion::Identity()}, {1.0f, Quaternion::Euler(0, 90, 0)}};
    // RunClip has no events and no bones: once in Run, the log stays silent and the arm is not
    // posed.
    def.clips = {Clip("IdleClip", 1.0f, true, {{0.0f, "Start", 0}, {0.5f, "Mid", 0}}, {arm}),
                 Clip("RunClip", 1.0f, true)};
    // Run has no way back, so a test that finds Idle again got there by Rebind, by enabling or by
    // Play.
    def.baseLayer.states = {State("Idle", "IdleClip", {To("Run", {When("Move", M::If)})}), State("Run", "RunClip")};
    def.baseLayer.defaultState = "Idle";
    return def;
}

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The limit lets through a difference of about half a degree.
bool Near(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 0.99999f; }

}  // namespace

TEST(AnimatorPlayback, BonePosesInterpolateAndWrapIntoTheChildTransform) {
    Rig rig(Standard());
    // The rig also has hips, but only the arm is keyed by a clip, so only the arm is bound.
    EXPECT_EQ(rig.animator.boundBoneCount(), 1);
    rig.Step(0.25f);
    EXPECT_NEAR(rig.arm.localPosition().x, 0.5f, 1e-5f);
    // A quarter of the way to 90 degrees at constant turning speed. Blending the components
    // linearly and normalising would give about 21.6 degrees, too far off for Near; the halfway
    // check below could not tell the two apart.
    EXPECT_TRUE(Near(rig.arm.localRotation(), Quaternion::Euler(0, 22.5f, 0)));
    rig.Step(0.25f);
    EXPECT_NEAR(rig.arm.localPosition().x, 1.0f, 1e-5f);
    EXPECT_TRUE(Near(rig.arm.localRotation(), Quaternion::Euler(0, 45, 0)));
    rig.Step(0.5f);  // 1.0: the loop starts again
    EXPECT_NEAR(rig.arm.localPosition().x, 0.0f, 1e-5f);
    // State time is now 1.75, so the pose is taken at 0.75 of the second pass: x = 2 * 0.75 = 1.5.
    rig.Step(0.75f);
    EXPECT_NEAR(rig.arm.localPosition().x, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.hips.localPosition().x, 0.0f) << "bones no clip keys are left alone";
}

TEST(AnimatorPlayback, RebindReturnsToTheDefaultStateParametersAndPoses) {
    Rig rig(Standard());
    rig.animator.SetBool("Move", true);
    rig.animator.SetFloat("AttackSpeedMultiplier", 4.0f);
    rig.animator.SetTrigger("Fire");
    // One step with Move set is enough to reach Run, so the rebind has a changed state to undo as
    // well as changed parameters.
    rig.Step(0.25f);
    EXPECT_EQ(rig.state(), "Run");
    rig.arm.SetLocalPosition({9, 9, 9});  // say a ragdoll threw it

    rig.animator.Rebind();
    EXPECT_EQ(rig.state(), "Idle");
    EXPECT_FLOAT_EQ(rig.animator.GetCurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_FALSE(rig.animator.GetBool("Move"));
    EXPECT_FLOAT_EQ(rig.animator.GetFloat("AttackSpeedMultiplier"), 1.5f);
    // A trigger can be read like a bool; false shows that the rebind took back the pending one.
    EXPECT_FALSE(rig.animator.GetBool("Fire"));
    EXPECT_EQ(rig.arm.localPosition(), Vector3(0, 0, 0)) << "the pose it had when first bound";

    rig.log.names.clear();
    // Reaches only the event at 0; Mid at 0.5 stays out of the log.
    rig.Step(0.1f);
    EXPECT_EQ(rig.log.names, (std::vector<std::string>{"Start"})) << "the pass starts again";
}

TEST(AnimatorPlayback, DisabledAnimatorNeitherAdvancesNorFires) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep state on disable" : "rebind on enable");
        Rig rig(Standard());
        rig.animator.SetKeepStateOnDisable(keep);
        rig.Step(0.25f);
        // Set after the last step before disabling, so no transition is taken: the state remains
        // Idle, and Move alone tells later whether parameters were kept.
        rig.animator.SetBool("Move", true);
        rig.log.names.clear();

        rig.animator.SetEnabled(false);
        EXPECT_FALSE(rig.animator.isInitialized());
        rig.Step(0.25f, 8);
        EXPECT_TRUE(rig.log.names.empty());
        EXPECT_EQ(rig.state(), "Idle");
        // The old state and time can still be read while disabled, in both modes. The reset for
        // the mode that does not keep them shows up only once the animator runs again.
        EXPECT_FLOAT_EQ(rig.animator.GetCurrentStateInfo().normalizedTime, 0.25f * 1.0f);

        rig.unit.SetActive(false);
        rig.animator.SetEnabled(true);  // still off: the object is inactive
        rig.Step(0.25f, 4);
        EXPECT_TRUE(rig.log.names.empty());

        // Enabled flag and active object are both needed; this supplies the second, and the
        // animator initializes at once, without a step. With keep it resumes at 0.25 with Move
        // set, otherwise at 0 with Move false.
        rig.unit.SetActive(true);
        EXPECT_TRUE(rig.animator.isInitialized());
        EXPECT_EQ(rig.animator.GetBool("Move"), keep);
        EXPECT_FLOAT_EQ(rig.animator.GetCurrentStateInfo().normalizedTime, keep ? 0.25f : 0.0f);
    }
}

TEST(AnimatorPlayback, CullingModes) {
    struct Case {
        AnimatorCullingMode mode;
        bool visible;
        // Whether state time moves, and with it events and transitions. Bones have a flag of their
        // own because CullUpdateTransforms stops only the writing of poses.
        bool advances;
        bool writesBones;
    };
    const std::vector<Case> cases = {
        {AnimatorCullingMode::AlwaysAnimate, false, true, true},
        {AnimatorCullingMode::CullUpdateTransforms, false, true, false},
        {AnimatorCullingMode::CullCompletely, false, false, false},
        {AnimatorCullingMode::CullUpdateTransforms, true, true, true},
        {AnimatorCullingMode::CullCompletely, true, true, true},
    };
    for (const Case& c : cases) {
        for (bool byWorld : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " visible " << c.visible
                                              << (byWorld ? " (world test)" : " (own flag)"));
            Rig rig(Standard());
            rig.animator.SetCullingMode(c.mode);
            if (byWorld) {
                rig.world.system<AnimatorSystem>().SetVisibilityTest([&](const Animator&) { return c.visible; });
                // The flag says the opposite of the world test, so a mode that depends on
                // visibility would fail its row if the flag were still consulted.
                rig.animator.SetVisible(!c.visible);  // ignored while the world test is set
            } else {
                rig.animator.SetVisible(c.visible);
            }
            // The clip keeps x between 0 and 2, so a 7 afterwards means that no pose was written.
            rig.arm.SetLocalPosition({7, 0, 0});
            // Passes Start at 0 and Mid at 0.5, hence two names, and puts the arm at 2 * 0.75 =
            // 1.5.
            rig.Step(0.75f);
            EXPECT_EQ(rig.log.names.size(), c.advances ? 2u : 0u);
            EXPECT_FLOAT_EQ(rig.animator.GetCurrentStateInfo().normalizedTime, c.advances ? 0.75f : 0.0f);
            EXPECT_FLOAT_EQ(rig.arm.localPosition().x, c.writesBones ? 1.5f : 7.0f);
            // Transitions follow the time, drawn or not.
            rig.animator.SetBool("Move", true);
            rig.Step(0.25f);
            EXPECT_EQ(rig.state(), c.advances ? "Run" : "Idle");
        }
    }
}

TEST(AnimatorPlayback, CopiesShareTheControllerAndBindTheirOwnBones) {
    World world;
    world.log().SetEchoToStderr(false);
    GameObject& tmpl = world.CreateTemplate("Knight");
    world.CreateTemplate("Arm", &tmpl.transform());
    Animator& original = tmpl.AddComponent<Animator>(BuildOrFail(Standard()));
    // Set on the template before copying, so that finding it on a copy shows that settings are
    // carried over.
    original.SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
    EXPECT_FALSE(original.isInitialized()) << "templates never play";

    GameObject& a = world.Instantiate(tmpl);
    GameObject& b = world.Instantiate(tmpl);
    Animator* aa = a.GetComponent<Animator>();
    Animator* ba = b.GetComponent<Animator>();
    ASSERT_TRUE(aa && ba);
    EXPECT_EQ(aa->controller().get(), original.controller().get());
    EXPECT_EQ(ba->cullingMode(), AnimatorCullingMode::CullUpdateTransforms);
    // Starts one copy half a pass ahead. After the step of 0.25 they stand at 0.25 and 0.75, arm x
    // 0.5 and 1.5, which shows that they share the controller but neither playing state nor bones.
    ba->Play("Idle", 0.5f);
    world.StepFrame(0.25f);
    EXPECT_NEAR(a.transform().Find("Arm")->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.transform().Find("Arm")->localPosition().x, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(tmpl.transform().Find("Arm")->localPosition().x, 0.0f);
    // The two copies count; the template's animator does not.
    EXPECT_EQ(world.system<AnimatorSystem>().animatorCount(), 2u);
}

TEST(AnimatorPlayback, WorldStepsAnimatorsInCreationOrderAfterRoutines) {
    World world;
    world.log().SetEchoToStderr(false);
    std::vector<std::string> journal;
    auto make = [&](const char* name) -> Animator& {
        GameObject& go = world.CreateObject(name);
        EventLog& log = go.AddComponent<EventLog>();
        log.onEvent = [&journal, name](const AnimationEvent& e) {
            journal.push_back(std::string(name) + "." + std::string(e.name));
        };
        return go.AddComponent<Animator>(BuildOrFail(Standard()));
    };
    Animator& first = make("First");
    Animator& second = make("Second");
    Animator& third = make("Third");
    // A routine on the third runs before any animator in the frame.
    third.StartRoutine("Mark", [](std::vector<std::string>* j) -> Routine {
        // Puts the entry off until the world steps; without it the test would not show where
        // routines run within a frame. The journal comes in as an argument, not a capture, because
        // the lambda is a temporary that is gone when the routine resumes, while arguments are
        // kept with the routine.
        co_await NextFrame{};
        j->push_back("routine");
    }(&journal));
    // The first one's event switches the second off in the middle of the pass.
    first.gameObject().GetComponent<EventLog>()->onEvent = [&](const AnimationEvent& e) {
        journal.push_back("First." + std::string(e.name));
        // Second has not had its turn in this pass, so it must be left out, while Third behind it
        // must still get its own.
        second.SetEnabled(false);
    };
    world.StepFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"routine", "First.Start", "Third.Start"}));
    // A disabled animator leaves the count, so First and Third remain.
    EXPECT_EQ(world.system<AnimatorSystem>().animatorCount(), 2u);
}

TEST(AnimatorPlayback, PlayAndStateInfo) {
    Rig rig(Standard());
    EXPECT_FALSE(rig.animator.Play("Nowhere"));
    // The second argument is in normalized time and applies at once: the info below reads 0.5
    // without a step.
    EXPECT_TRUE(rig.animator.Play("Run", 0.5f));
    AnimatorStateInfo info = rig.animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Run"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_TRUE(info.loop);
    // Without a start time the state begins at 0, so the half second that follows passes both
    // Start and Mid.
    EXPECT_TRUE(rig.animator.Play(Animator::StringToHash("Idle")));
    rig.Step(0.5f);
    EXPECT_EQ(rig.log.names, (std::vector<std::string>{"Start", "Mid"}));
    EXPECT_FALSE(rig.animator.IsInTransition());
    // Checked while compiling: names can be hashed in constant expressions, both functions agree,
    // and upper and lower case count as different.
    static_assert(Animator::StringToHash("Attack") == AnimatorStringToHash("Attack"));
    static_assert(Animator::StringToHash("Attack") != Animator::StringToHash("attack"));
}
