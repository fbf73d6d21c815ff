// Transitions, triggers, exit times, sub-state machines and cross-fades.
#include <gtest/gtest.h>

#include "AnimatorTestRig.h"

using namespace rf;
using namespace rf::animtest;
using M = AnimatorConditionMode;
using P = AnimatorParameterType;

namespace {

// One condition guarding a transition from A to B. The test runs hold first and expects A to last
// three frames, then runs pass and expects B after one.
struct ConditionCase {
    const char* label;
    AnimatorParameterDef parameter;
    M mode;
    float threshold;
    std::function<void(Animator&)> hold;  // leaves the condition false
    std::function<void(Animator&)> pass;  // makes it true
};

// Sets all three defaults whatever type p has, so a caller fills the unused ones with
// placeholders. The cases use it where a zero default would already meet the condition: "int less"
// has threshold 2, so it starts at 5 and not at 0.
AnimatorParameterDef WithDefault(AnimatorParameterDef p, float f, int i, bool b) {
    p.defaultFloat = f;
    p.defaultInt = i;
    p.defaultBool = b;
    return p;
}

}  // namespace

TEST(AnimatorTransitions, EachConditionKind) {
    // The ordered comparisons are held exactly at their threshold, which pins them as strict:
    // Greater 2 must not fire at 2 but must at 3, and Less 0.5 must not fire at 0.5 but must at
    // 0.4.
    const std::vector<ConditionCase> cases = {
        {"bool true", Param("Move", P::Bool), M::If, 0, [](Animator& a) { a.SetBool("Move", false); },
         [](Animator& a) { a.SetBool("Move", true); }},
        {"bool false", WithDefault(Param("Move", P::Bool), 0, 0, true), M::IfNot, 0,
         [](Animator& a) { a.SetBool("Move", true); }, [](Animator& a) { a.SetBool("Move", false); }},
        {"int equals", Param("AttackID", P::Int), M::Equals, 2, [](Animator& a) { a.SetInteger("AttackID", 3); },
         [](Animator& a) { a.SetInteger("AttackID", 2); }},
        {"int not equal", WithDefault(Param("AttackID", P::Int), 0, 2, false), M::NotEqual, 2,
         [](Animator& a) { a.SetInteger("AttackID", 2); }, [](Animator& a) { a.SetInteger("AttackID", 3); }},
        {"int greater", Param("Speed", P::Int), M::Greater, 2, [](Animator& a) { a.SetInteger("Speed", 2); },
         [](Animator& a) { a.SetInteger("Speed", 3); }},
        {"int less", WithDefault(Param("Speed", P::Int), 0, 5, false), M::Less, 2,
         [](Animator& a) { a.SetInteger("Speed", 2); }, [](Animator& a) { a.SetInteger("Speed", 1); }},
        {"float greater", Param("Blend", P::Float), M::Greater, 0.5f, [](Animator& a) { a.SetFloat("Blend", 0.5f); },
         [](Animator& a) { a.SetFloat("Blend", 0.6f); }},
        {"float less", WithDefault(Param("Blend", P::Float), 1, 0, false), M::Less, 0.5f,
         [](Animator& a) { a.SetFloat("Blend", 0.5f); }, [](Animator& a) { a.SetFloat("Blend", 0.4f); }},
        {"trigger", Param("Die", P::Trigger), M::If, 0, [](Animator& a) { a.ResetTrigger("Die"); },
         [](Animator& a) { a.SetTrigger("Die"); }},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.label);
        AnimatorControllerDef def;
        def.parameters = {c.parameter};
        // B has no transitions of its own, so once reached it stays and the state name shows
        // plainly whether the condition fired.
        def.baseLayer.states = {State("A", {}, {To("B", {When(c.parameter.name, c.mode, c.threshold)})}), State("B")};
        def.baseLayer.defaultState = "A";
        Rig rig(def);
        c.hold(rig.animator);
        rig.Step(0.1f, 3);
        EXPECT_EQ(rig.state(), "A");
        c.pass(rig.animator);
        rig.Step(0.1f);
        EXPECT_EQ(rig.state(), "B");
        // GetBool reads a trigger's flag too. The guard is needed because only the trigger case
        // declares "Die".
        if (c.parameter.type == P::Trigger) {
            EXPECT_FALSE(rig.animator.GetBool("Die")) << "the transition consumes it";
        }
    }
}

TEST(AnimatorTransitions, TriggerStaysSetUntilATransitionUsesIt) {
    AnimatorControllerDef def;
    def.parameters = {Param("Go", P::Bool), Param("Fire", P::Trigger), Param("Die", P::Trigger)};
    // "Fire" is used only by B's transition, so setting it while A plays leaves it pending.
    def.baseLayer.states = {State("A", {}, {To("B", {When("Go", M::If)})}),
                            State("B", {}, {To("C", {When("Fire", M::If)})}), State("C"), State("Dead")};
    def.baseLayer.defaultState = "A";
    def.anyStateTransitions = {To("Dead", {When("Die", M::If)})};
    Rig rig(def);

    rig.animator.SetTrigger("Fire");  // nothing in A uses it
    rig.Step(0.1f, 3);
    EXPECT_TRUE(rig.animator.GetBool("Fire"));
    rig.animator.SetBool("Go", true);
    // "Go" and "Fire" are both set here, yet one frame takes one transition: A goes to B, and C
    // has to wait for the next step.
    rig.Step(0.1f);
    EXPECT_EQ(rig.state(), "B");
    EXPECT_TRUE(rig.animator.GetBool("Fire"));
    rig.Step(0.1f);
    EXPECT_EQ(rig.state(), "C");
    EXPECT_FALSE(rig.animator.GetBool("Fire"));

    // ResetTrigger withdraws it before anything sees it.
    rig.animator.SetTrigger("Die");
    rig.animator.ResetTrigger("Die");
    rig.Step(0.1f);
    EXPECT_EQ(rig.state(), "C");

    // Any-state: taken from anywhere, but not again into the state it already plays.
    rig.animator.SetTrigger("Die");
    rig.Step(0.1f);
    EXPECT_EQ(rig.state(), "Dead");
    EXPECT_FALSE(rig.animator.GetBool("Die"));
    // The frame that enters Dead adds no time. These two steps and the one after the second
    // trigger make 3 x 0.1 = 0.3, while a restart would have put the time back near 0.
    rig.Step(0.1f, 2);
    rig.animator.SetTrigger("Die");
    rig.Step(0.1f);
    EXPECT_EQ(rig.state(), "Dead");
    EXPECT_NEAR(rig.animator.GetCurrentStateInfo().normalizedTime, 0.3f, 1e-5f) << "not restarted";
    EXPECT_TRUE(rig.animator.GetBool("Die")) << "unused, so still set";
}

TEST(AnimatorTransitions, ExitTime) {
    AnimatorControllerDef def;
    def.parameters = {Param("Stop", P::Bool)};
    // Both clips last 1 s, so at normal speed normalised time equals the seconds played.
    def.clips = {Clip("Swing", 1.0f, false), Clip("Walk", 1.0f, true)};
    // Attack leaves on exit time alone, whereas Walk needs its exit time and "Stop" together.
    def.baseLayer.states = {State("Attack", "Swing", {AfterExitTime("Idle", 0.75f)}),
                            State("Walk", "Walk", {AfterExitTime("Idle", 0.5f, {When("Stop", M::If)})}), State("Idle")};
    def.baseLayer.defaultState = "Attack";
    Rig rig(def);

    rig.Step(0.25f, 2);
    EXPECT_EQ(rig.state(), "Attack");
    rig.Step(0.25f);  // normalised time 0.75
    EXPECT_EQ(rig.state(), "Idle");

    // Looping, exit time 0.5: only from the middle of each loop on.
    rig.animator.Play("Walk");
    // Passing 0.5 is not enough while "Stop" is unset, so Walk is still playing here.
    rig.Step(0.25f, 3);  // 0.75
    rig.animator.SetBool("Stop", true);
    // Starting at 1.0 puts the loop fraction back to 0 with "Stop" already set, so from here only
    // the exit time holds the transition back.
    rig.animator.Play("Walk", 1.0f);  // start of the second loop
    rig.Step(0.25f);                  // 1.25: fraction 0.25 < 0.5
    EXPECT_EQ(rig.state(), "Walk");
    rig.Step(0.25f);  // 1.5
    EXPECT_EQ(rig.state(), "Idle");

    // A step that wraps past the exit point still counts it.
    rig.animator.Play("Walk", 1.25f);
    // Scaled by 4, a 0.25 s step advances the clip by a whole loop. The fraction is 0.25 both
    // before and after, so a check of the final fraction alone would miss the exit point at 1.5.
    rig.world.clock().SetTimeScale(4.0f);
    rig.Step(0.25f);  // 1.25 -> 2.25: crossed 1.5, fraction now 0.25
    EXPECT_EQ(rig.state(), "Idle");
}

TEST(AnimatorTransitions, SubStateMachineEnterCallbackSteersTheEntry) {
    AnimatorControllerDef def;
    def.parameters = {Param("Attack", P::Bool), Param("RandomAttackID", P::Int)};
    def.clips = {Clip("Swing", 0.5f, false)};
    AnimatorStateMachineDef attack;
    attack.name = "AttackMachine";
    // Each swing leaves the machine when its clip ends, without a condition. At 0.5 s a clip takes
    // two frames of 0.25 s.
    attack.states = {State("Swing0", "Swing", {ToExit({}, 1.0f)}), State("Swing1", "Swing", {ToExit({}, 1.0f)})};
    attack.defaultState = "Swing0";
    // Tried on entering the machine: a "RandomAttackID" of 1 picks Swing1, and any other value
    // falls back to the default state, Swing0.
    attack.entryTransitions = {To("Swing1", {When("RandomAttackID", M::Equals, 1)})};
    // Looked at when a swing exits the machine, not while it plays, so clearing "Attack" does not
    // cut a swing short.
    attack.exitTransitions = {To("Idle", {When("Attack", M::IfNot)})};
    def.baseLayer.states = {State("Idle", {}, {To("AttackMachine", {When("Attack", M::If)})})};
    def.baseLayer.stateMachines = {attack};
    def.baseLayer.defaultState = "Idle";

    // Built by hand because Rig's unit carries no MachineLog. The listener is added before the
    // animator, so an entry made while the animator is being created would show up in the check
    // below.
    World world;
    GameObject& unit = world.CreateObject("Unit");
    MachineLog& listener = unit.AddComponent<MachineLog>();
    // One value is used per entry: the first draws 1 and gets Swing1, the second draws 0 and gets
    // Swing0.
    listener.script = {1, 0};
    Animator& animator = unit.AddComponent<Animator>(BuildOrFail(def));
    EXPECT_TRUE(listener.entered.empty());

    animator.SetBool("Attack", true);
    world.StepFrame(0.25f);
    EXPECT_EQ(listener.entered, (std::vector<std::string>{"AttackMachine"}));
    EXPECT_EQ(animator.currentStateName(), "Swing1") << "the listener drew variant 1 before the entry";
    EXPECT_EQ(animator.GetCurrentStateInfo().machineHash, Animator::StringToHash("AttackMachine"));

    // The swing ends and leaves; "Attack" still holds, so no exit transition: the base layer starts
    // again at Idle, whose transition enters the machine again (a fresh draw) in the next frame.
    world.StepFrame(0.25f);
    world.StepFrame(0.25f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    world.StepFrame(0.25f);
    EXPECT_EQ(listener.entered.size(), 2u);
    EXPECT_EQ(animator.currentStateName(), "Swing0");

    animator.SetBool("Attack", false);
    // Swing0 was entered in the frame before at time 0, so two frames bring it to 0.5 s, its end,
    // where the exit transition now holds.
    world.StepFrame(0.25f);
    world.StepFrame(0.25f);
    EXPECT_EQ(animator.currentStateName(), "Idle") << "left through the machine's exit transition";
    // With "Attack" false Idle has no way back into the machine, so the entry count must stay at
    // 2.
    for (int i = 0; i < 4; ++i) world.StepFrame(0.25f);
    EXPECT_EQ(listener.entered.size(), 2u);
}

TEST(AnimatorTransitions, CrossFadeSwitchesBonesAtOnceAndHoldsFurtherTransitions) {
    AnimatorControllerDef def;
    def.parameters = {Param("Go", P::Bool), Param("Next", P::Bool)};
    // A single key keeps the arm at one x for the whole clip, so the position tells which clip
    // wrote it: 1 for Low, 5 for High, and something in between if the two were blended.
    auto armAt = [](float x) {
        AnimationBoneCurveDef c;
        c.bone = "Arm";
        c.positionKeys = {{0.0f, {x, 0, 0}}};
        return c;
    };
    def.clips = {Clip("Low", 1.0f, true, {}, {armAt(1.0f)}), Clip("High", 1.0f, true, {}, {armAt(5.0f)})};
    AnimatorTransitionDef fade = To("B", {When("Go", M::If)});
    fade.duration = 0.5f;
    def.baseLayer.states = {State("A", "Low", {fade}), State("B", "High", {To("C", {When("Next", M::If)})}),
                            State("C")};
    def.baseLayer.defaultState = "A";
    Rig rig(def);
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(rig.arm.localPosition().x, 1.0f);

    rig.animator.SetBool("Go", true);
    // Set before B is entered, so B's transition to C is ready from the start and only the running
    // fade can hold it back.
    rig.animator.SetBool("Next", true);
    rig.Step(0.25f);
    EXPECT_EQ(rig.state(), "B");
    // Exactly 5 in the first frame of the fade: the bones take the new state's pose at once, and
    // the fade lives on only as transition state.
    EXPECT_FLOAT_EQ(rig.arm.localPosition().x, 5.0f);
    ASSERT_TRUE(rig.animator.IsInTransition());
    AnimatorTransitionInfo info = rig.animator.GetTransitionInfo();
    EXPECT_EQ(info.sourceNameHash, Animator::StringToHash("A"));
    EXPECT_EQ(info.destinationNameHash, Animator::StringToHash("B"));
    EXPECT_FLOAT_EQ(info.duration, 0.5f);

    // 0.25 s of the 0.5 s fade gives a normalised time of 0.5.
    rig.Step(0.25f);
    EXPECT_TRUE(rig.animator.IsInTransition());
    EXPECT_FLOAT_EQ(rig.animator.GetTransitionInfo().normalizedTime, 0.5f);
    // This step completes the fade but still ends in B. The waiting transition to C is taken one
    // frame later.
    rig.Step(0.25f);
    EXPECT_FALSE(rig.animator.IsInTransition());
    EXPECT_EQ(rig.state(), "B");
    rig.Step(0.25f);
    EXPECT_EQ(rig.state(), "C");
}
