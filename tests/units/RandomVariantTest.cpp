/*
 * Checks that a unit's attack and death animation variants are drawn at random on entering their
 * sub-state machine, early enough for the entry transitions to use the number. A controller with
 * five variant states is entered again and again, and each pass records the parameter and the
 * state reached. A second generator with the world's seed predicts the draws, so one draw too
 * many, too few or out of order makes the two sequences part.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/World.h"
#include "units/RandomAnim_Attack.h"
#include "units/RandomAnim_Death.h"
#include "units/UnitAnimationKit.h"

using namespace rf;
using namespace rf::test;

namespace {

// "Idle" enters the sub-state machine `machine` while "Attack" is true; its entry picks the state
// "<machine>0" … "<machine>4" by the int parameter `variant`, so the state entered shows whether
// the draw happened before the entry was resolved.
std::shared_ptr<const AnimatorController> VariantController(const std::string& machine, const std::string& variant) {
    AnimatorControllerDef def;
    def.name = "Variants";
    def.parameters = DriverParameters();
    def.baseLayer.name = "Base";
    def.baseLayer.defaultState = "Idle";
    AnimatorStateDef idle = State("Idle");
    idle.transitions.push_back(To(machine, "Attack"));
    def.baseLayer.states.push_back(idle);
    AnimatorStateMachineDef sub;
    sub.name = machine;
    // State 0 is both the default and the target for value 0, so only draws above 0 show that an
    // entry transition was really followed.
    sub.defaultState = machine + "0";
    for (int k = 0; k < 5; ++k) {
        sub.states.push_back(State(machine + std::to_string(k)));
        AnimatorTransitionDef pick = To(machine + std::to_string(k));
        // The threshold is a float, hence the cast; the whole numbers 0 to 4 are exact in a float,
        // so Equals can match the int parameter.
        pick.conditions.push_back({variant, AnimatorConditionMode::Equals, static_cast<float>(k)});
        sub.entryTransitions.push_back(pick);
    }
    def.baseLayer.stateMachines.push_back(sub);
    return Build(def);
}

struct Draw {
    int value;
    std::string state;
};

// Enters the machine `times` times through the animator and returns each draw and the state the
// entry led to.
template <class Listener>
std::vector<Draw> Enter(World& world, Animator& animator, Listener& listener, const char* parameter, int times) {
    std::vector<Draw> draws;
    for (int i = 0; i < times; ++i) {
        // The variant states have no transitions out, and Attack stays true from the pass before,
        // so only this jump back to Idle lets the next Advance enter the machine afresh.
        animator.Play("Idle");
        animator.SetBool("Attack", true);
        // This single step has to take the transition, draw and resolve the entry, because the
        // parameter and the state are read right after it.
        animator.Advance(1.0f / 60.0f);
        draws.push_back({animator.GetInteger(parameter), std::string(animator.currentStateName())});
        EXPECT_EQ(draws.back().value, listener.random_id);
    }
    return draws;
}

// `hi` is exclusive: {2, 5} allows the draws 2, 3 and 4.
struct AttackCase {
    int attackID;
    int lo, hi;  // the range drawn from
};
class RandomAttack : public ::testing::TestWithParam<AttackCase> {};

}  // namespace

TEST_P(RandomAttack, DrawsFromTheRangeOfTheReachVariantBeforeTheEntryIsResolved) {
    const AttackCase& c = GetParam();
    World world(42);
    world.log().SetEchoToStderr(false);
    GameObject& go = world.CreateObject("Soldier");
    Animator& animator = go.AddComponent<Animator>(VariantController("Attack", "RandomAttackID"));
    auto& variant = go.AddComponent<RandomAnim_Attack>();
    variant.AttachTo("Attack");
    variant.range = 3;
    // AttackID counts these entries from 1: ID 2 takes {2, 5} and ID 1 takes {0, 2}, while ID 0
    // falls back to 0 up to `range`, here {0, 3}.
    variant.attackAnimRanges = {{0, 2}, {2, 5}};
    animator.SetInteger("AttackID", c.attackID);

    Random expected(42);
    std::set<int> seen;
    // Sixty passes give each of the two or three possible values ample chance to turn up, and the
    // fixed seed makes the outcome repeatable.
    for (const Draw& d : Enter(world, animator, variant, "RandomAttackID", 60)) {
        EXPECT_EQ(d.value, expected.Range(c.lo, c.hi));
        EXPECT_EQ(d.state, "Attack" + std::to_string(d.value));
        seen.insert(d.value);
    }
    std::set<int> all;
    for (int v = c.lo; v < c.hi; ++v) all.insert(v);
    EXPECT_EQ(seen, all);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomAttack,
                         ::testing::Values(AttackCase{2, 2, 5}, AttackCase{1, 0, 2}, AttackCase{0, 0, 3},
                                           AttackCase{3, 0, 3}));  // no entry for 3: the plain range

TEST(RandomVariants, WithoutRangesTheAttackDrawIsPlainAndOtherMachinesDrawNothing) {
    World world(7);
    world.log().SetEchoToStderr(false);
    GameObject& go = world.CreateObject("Soldier");
    Animator& animator = go.AddComponent<Animator>(VariantController("Attack", "RandomAttackID"));
    // If this listener drew too, it would use up numbers of the world's generator and the attack
    // draws would no longer follow `expected`.
    auto& death = go.AddComponent<RandomAnim_Death>();  // listens to another machine
    death.AttachTo("Death");
    death.range = 5;
    auto& variant = go.AddComponent<RandomAnim_Attack>();
    variant.AttachTo("Attack");
    variant.range = 4;
    animator.SetInteger("AttackID", 2);  // ignored without ranges

    Random expected(7);
    for (const Draw& d : Enter(world, animator, variant, "RandomAttackID", 20)) EXPECT_EQ(d.value, expected.Range(0, 4));
    EXPECT_EQ(animator.GetInteger("RandomDeathID"), 0);
}

// The controller gates its machine by Attack whatever the machine is called, so Enter drives the
// Death machine unchanged.
TEST(RandomVariants, TheDeathVariantIsDrawnOnEnteringTheDeathMachine) {
    World world(3);
    world.log().SetEchoToStderr(false);
    GameObject& go = world.CreateObject("Soldier");
    Animator& animator = go.AddComponent<Animator>(VariantController("Death", "RandomDeathID"));
    auto& death = go.AddComponent<RandomAnim_Death>();
    death.AttachTo("Death");
    death.range = 4;

    Random expected(3);
    std::set<int> seen;
    for (const Draw& d : Enter(world, animator, death, "RandomDeathID", 40)) {
        EXPECT_EQ(d.value, expected.Range(0, 4));
        EXPECT_EQ(d.state, "Death" + std::to_string(d.value));
        seen.insert(d.value);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}
