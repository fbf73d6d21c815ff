// Checking controller data: every bad field is named by its path and refuses the controller.
#include <gtest/gtest.h>

#include "AnimatorTestRig.h"

using namespace rf;
using namespace rf::animtest;
using M = AnimatorConditionMode;
using P = AnimatorParameterType;

namespace {

// The sound definition that both tests start from. The refused cases reach into it by index
// (clips[0] is Swing, baseLayer.states[0] Idle, states[1] Dead, anyStateTransitions[0] the way to
// Dead), so adding or reordering entries here also changes which part they spoil and the paths
// they expect. The three parameters are why a fourth one is reported as parameters[3].
AnimatorControllerDef Valid() {
    AnimatorControllerDef def;
    def.parameters = {Param("Attack", P::Bool), Param("AttackID", P::Int), Param("Die", P::Trigger)};
    def.clips = {Clip("Swing", 1.0f, false, {{0.5f, "AnimationEvent_AttackMelee", 0}})};
    AnimatorStateMachineDef attack;
    attack.name = "Attack Machine";
    // With no conditions, the exit time of 1.0 is all that lets this transition wait for
    // something. One case below clears hasExitTime, which leaves it with neither and must be
    // refused.
    attack.states = {State("Swing0", "Swing", {ToExit({}, 1.0f)})};
    attack.defaultState = "Swing0";
    // Idle's transition names a state machine rather than a state; a destination may be either.
    def.baseLayer.states = {State("Idle", {}, {To("Attack Machine", {When("Attack", M::If)})}), State("Dead")};
    def.baseLayer.stateMachines = {attack};
    def.baseLayer.defaultState = "Idle";
    def.anyStateTransitions = {To("Dead", {When("Die", M::If)})};
    return def;
}

}  // namespace

TEST(AnimatorControllerBuild, CompilesSharedReadOnlyData) {
    auto c = BuildOrFail(Valid());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->machines().size(), 2u);
    EXPECT_EQ(c->machines()[0].name, "Base Layer");
    EXPECT_EQ(c->states().size(), 3u);
    EXPECT_GE(c->FindParameter(Animator::StringToHash("AttackID")), 0);
    // The base layer's own two states take indexes 0 and 1, so Swing0 from the nested machine
    // comes out as 2. The IsInside check below relies on the same index.
    EXPECT_EQ(c->FindState(Animator::StringToHash("Swing0")), 2);
    EXPECT_TRUE(c->IsInside(2, c->FindMachine(Animator::StringToHash("Attack Machine"))));
}

TEST(AnimatorControllerBuild, RefusesBadDataNamingTheField) {
    struct Case {
        const char* label;
        std::function<void(AnimatorControllerDef&)> spoil;
        // Matched as a part of a message, so a row may leave out the path, as the duplicate name
        // row does.
        std::string error;
    };
    const std::vector<Case> cases = {
        {"unknown clip", [](auto& d) { d.baseLayer.states[1].clip = "Fall"; },
         "baseLayer.states[1].clip: unknown clip \"Fall\""},
        {"unknown destination", [](auto& d) { d.anyStateTransitions[0].destination = "Daed"; },
         "anyStateTransitions[0].destination: unknown state or state machine \"Daed\""},
        {"mode that does not fit the type",
         [](auto& d) { d.baseLayer.states[0].transitions[0].conditions[0].mode = M::Greater; },
         "baseLayer.states[0].transitions[0].conditions[0].mode: Greater does not apply to the bool parameter "
         "\"Attack\""},
        {"unknown parameter", [](auto& d) { d.anyStateTransitions[0].conditions[0].parameter = "Dye"; },
         "anyStateTransitions[0].conditions[0].parameter: unknown parameter \"Dye\""},
        {"fractional int threshold",
         [](auto& d) { d.anyStateTransitions[0].conditions = {When("AttackID", M::Equals, 1.5f)}; },
         "anyStateTransitions[0].conditions[0].threshold: must be a whole number"},
        {"event outside the clip", [](auto& d) { d.clips[0].events[0].time = 1.5f; },
         "clips[0].events[0].time: 1.5 is outside the clip (length 1)"},
        {"duplicate name", [](auto& d) { d.baseLayer.states[1].name = "Swing0"; }, "is used by another state"},
        {"transition that could never wait",
         [](auto& d) { d.baseLayer.stateMachines[0].states[0].transitions[0].hasExitTime = false; },
         "baseLayer.stateMachines[0].states[0].transitions[0]: needs a condition or an exit time"},
        {"default outside its machine", [](auto& d) { d.baseLayer.stateMachines[0].defaultState = "Idle"; },
         "baseLayer.stateMachines[0].defaultState: \"Idle\" is not a state or state machine of \"Attack Machine\""},
        {"speed from a non-float parameter", [](auto& d) { d.baseLayer.states[0].speedParameter = "AttackID"; },
         "baseLayer.states[0].speedParameter: \"AttackID\" is not a float parameter"},
        {"keys out of order",
         [](auto& d) {
             AnimationBoneCurveDef c;
             c.bone = "Arm";
             // The second key lies before the first. The expected path blames the later entry,
             // positionKeys[1], where the order breaks.
             c.positionKeys = {{0.5f, {}}, {0.25f, {}}};
             d.clips[0].bones = {c};
         },
         "clips[0].bones[0].positionKeys[1].time: keys must be in time order"},
        {"exit transitions on the base layer", [](auto& d) { d.baseLayer.exitTransitions = {To("Idle")}; },
         "baseLayer.exitTransitions: the base layer has no parent"},
        {"duplicate parameter", [](auto& d) { d.parameters.push_back(Param("Attack", P::Float)); },
         "parameters[3].name: \"Attack\" is declared twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Built anew for each case, so one spoiled field cannot carry over into the next row.
        AnimatorControllerDef def = Valid();
        c.spoil(def);
        std::vector<std::string> errors;
        EXPECT_EQ(AnimatorController::Build(def, &errors), nullptr);
        bool found = false;
        // One spoil can upset more than one field: renaming Dead to Swing0 also takes away the
        // name that the any-state transition points to. So the expected text may stand anywhere in
        // the list, and other errors beside it do not fail the case.
        for (const auto& e : errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << c.error << "\" among " << ::testing::PrintToString(errors);
    }
}
