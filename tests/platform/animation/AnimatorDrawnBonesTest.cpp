// Bones only pictures show take their pose when something draws or the animator is disabled; bones
// the battle reads are posed every advance.
#include <gtest/gtest.h>

#include "AnimatorTestRig.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/render/ShapeRenderer.h"

using namespace rf;
using namespace rf::animtest;
using M = AnimatorConditionMode;
using P = AnimatorParameterType;

namespace {

// "Idle" loops a 1 s clip sliding the arm x 0 -> 2; "Aim" (bool "Aim") plays a clip without the arm.
AnimatorControllerDef SlidingArm() {
    AnimatorControllerDef def;
    def.parameters = {Param("Aim", P::Bool)};
    AnimationBoneCurveDef arm;
    arm.bone = "Arm";
    arm.positionKeys = {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}};
    def.clips = {Clip("IdleClip", 1.0f, true, {}, {arm}), Clip("AimClip", 1.0f, true)};
    def.baseLayer.states = {State("Idle", "IdleClip", {To("Aim", {When("Aim", M::If)})}), State("Aim", "AimClip")};
    def.baseLayer.defaultState = "Idle";
    return def;
}

// A rig whose arm carries a shape, bound again so that the animator sees it.
struct DrawnArm : Rig {
    DrawnArm() : Rig(SlidingArm()) {
        arm.gameObject().AddComponent<ShapeRenderer>();
        animator.Rebind();
    }
    float armX() const { return arm.localPosition().x; }
    void Draw() { world.system<AnimatorSystem>().WritePendingPoses(); }
};

}  // namespace

TEST(AnimatorDrawnBones, WhatTheBattleReadsIsPosedAtOnceTheRestWhenDrawn) {
    struct Case {
        const char* what;
        void (*dress)(DrawnArm&);
        bool posedAtOnce;
    };
    const Case cases[] = {
        {"a shape only", [](DrawnArm&) {}, false},
        {"a component besides the shape", [](DrawnArm& r) { r.arm.gameObject().AddComponent<EventLog>(); }, true},
        {"a marker point below", [](DrawnArm& r) { r.world.CreateObject("Start", &r.arm); }, true},
        {"named by a template's reference", [](DrawnArm& r) { r.arm.gameObject().MarkHeldByReference(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnArm rig;
        c.dress(rig);
        rig.animator.Rebind();
        rig.Step(0.25f);
        EXPECT_NEAR(rig.armX(), c.posedAtOnce ? 0.5f : 0.0f, 1e-5f);
        rig.Draw();
        EXPECT_NEAR(rig.armX(), 0.5f, 1e-5f) << "drawing shows the current pose";
        rig.arm.SetLocalPosition({7, 0, 0});
        rig.Draw();
        EXPECT_NEAR(rig.armX(), 7.0f, 1e-5f) << "a pose is written once";
    }
}

TEST(AnimatorDrawnBones, AClipWithoutTheBoneLeavesItAtTheLastPoseOfTheOldClip) {
    DrawnArm rig;
    rig.Step(0.25f, 2);
    rig.animator.SetBool("Aim", true);
    rig.Step(0.25f);  // takes the transition and poses the new clip at once
    rig.Step(0.25f);
    ASSERT_EQ(rig.state(), "Aim");
    rig.Draw();
    EXPECT_NEAR(rig.armX(), 1.0f, 1e-5f) << "the pose the old clip wrote last, at 0.5 s";
}

TEST(AnimatorDrawnBones, DisablingWritesThePendingPoseFirst) {
    DrawnArm rig;
    rig.Step(0.25f);
    rig.animator.SetEnabled(false);  // a ragdoll takes over from here
    EXPECT_NEAR(rig.armX(), 0.5f, 1e-5f);
}

TEST(AnimatorDrawnBones, WhereTwoAnimatorsPoseOneBoneTheLaterPoseWins) {
    DrawnArm rig;
    // A second animator on the hips poses the same arm with a clip that holds it at x = 5.
    AnimatorControllerDef def;
    AnimationBoneCurveDef arm;
    arm.bone = "Arm";
    arm.positionKeys = {{0.0f, {5, 0, 0}}};
    def.clips = {Clip("Hold", 1.0f, true, {}, {arm})};
    def.baseLayer.states = {State("Hold", "Hold")};
    def.baseLayer.defaultState = "Hold";
    Animator& second = rig.hips.gameObject().AddComponent<Animator>(BuildOrFail(def));
    rig.Step(0.25f);
    rig.Draw();
    EXPECT_NEAR(rig.armX(), 5.0f, 1e-5f) << "the second advances after the first";
    second.SetEnabled(false);
    rig.Step(0.25f);
    rig.Draw();
    EXPECT_NEAR(rig.armX(), 1.0f, 1e-5f) << "only the first poses it now";
}
