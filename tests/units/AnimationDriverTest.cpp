/*
 * Tests how a unit's movement state becomes animator parameters. A test sets the state on the
 * movement and calls Animate on the unit's hub; the driver compares the state with the last one it
 * handled and writes to the unit's own animator and, for machines and chariots, to the crew's.
 * Tables list what each change of state may write, and sentinel values expose any other write. The
 * remaining tests run the world in fixed frames to check what depends on time: attack variants,
 * staggered crew attacks, clip events that fire a machine, and the reset.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "units/BotAnimation_Chariot.h"
#include "units/BotAnimation_Machine.h"
#include "units/UnitAnimationKit.h"

using namespace rf;
using namespace rf::test;

namespace {

// A power of two is exact in binary, so 64 frames add up to exactly one second and the tests below
// can compare times for equality.
constexpr float kDt = 1.0f / 64.0f;

// PrintTo indexes its name table with these values, so both lists must keep the same order.
enum class Kind { Soldier, SoldierNoReach, Flyer, Machine, Chariot };

// Plain pointers to objects in the fixture's world, valid only while that fixture lives.
struct DriverUnit {
    BotInfo* info = nullptr;
    AllReferencesManager* hub = nullptr;
    AnimationDriver* driver = nullptr;
    Animator* own = nullptr;
    std::vector<Animator*> crew;
    BotMovement& move() const { return *info->movement(); }
};

// A unit with the driver of `kind`, its own animator and `crewCount` crew animators on children.
// Its movement is switched off, so tests set the state and call Animate themselves.
DriverUnit AddDriverUnit(BattleFixture& f, Kind kind, int crewCount = 2) {
    DriverUnit u;
    UnitOptions o;
    o.canFly = kind == Kind::Flyer;
    // The callback fills u through a reference, so the animators and the driver are known as soon
    // as AddUnit returns.
    o.beforeHub = [&](GameObject& go) {
        u.own = &go.AddComponent<Animator>(ParameterController(kind == Kind::Machine));
        if (kind == Kind::Machine || kind == Kind::Chariot)
            for (int k = 0; k < (kind == Kind::Machine ? 1 : crewCount); ++k) {
                GameObject& member = f.world.CreateObject("Crew" + std::to_string(k), &go.transform());
                u.crew.push_back(&member.AddComponent<Animator>(ParameterController()));
            }
        if (kind == Kind::Machine) {
            auto& d = go.AddComponent<BotAnimation_Machine>();
            d.humanAnimator = u.crew[0];
            u.driver = &d;
        } else if (kind == Kind::Chariot) {
            auto& d = go.AddComponent<BotAnimation_Chariot>();
            for (Animator* a : u.crew) d.humanAnimators.emplace_back(a);
            // The driver keeps the crew count apart from the list, so both have to be set
            // together.
            d.humanAnimatorsLength = static_cast<int32_t>(u.crew.size());
            u.driver = &d;
        } else {
            u.driver = &go.AddComponent<BotAnimation>();
        }
    };
    // The running number keeps names unique when a test adds several units to one fixture.
    u.info = &f.AddUnit("U" + std::to_string(f.infos.size()), true, {-5, 0, 0}, o);
    u.hub = u.info->unitObject->GetComponent<AllReferencesManager>();
    BotMovement& m = u.move();
    m.SetEnabled(false);
    // A SoldierNoReach keeps the reaches it came with, and its attack case expects no AttackID to
    // be written.
    if (kind != Kind::SoldierNoReach) m.attackDistances = {{6.0f}, {3.0f}};
    m.distanceFromTarget = 4.0f;  // within the first reach only: AttackID 1
    return u;
}

// Every bool, trigger and int parameter set to one of two sentinel patterns.
void SetSentinels(Animator& a, bool high) {
    for (const auto& p : a.controller()->parameters()) {
        switch (p.type) {
            case AnimatorParameterType::Bool: a.SetBool(p.hash, high); break;
            case AnimatorParameterType::Trigger: high ? a.SetTrigger(p.hash) : a.ResetTrigger(p.hash); break;
            // 7 and -7 lie outside the values that the tables expect, so an untouched integer
            // cannot pass for a written one.
            case AnimatorParameterType::Int: a.SetInteger(p.hash, high ? 7 : -7); break;
            // Floats get no sentinel, and ExpectWritten skips them too.
            case AnimatorParameterType::Float: break;
        }
    }
}

// Checks that exactly the parameters in `expected` ("Move=1 Speed=0") were set to those values:
// the others still hold their sentinel.
void ExpectWritten(const Animator& a, bool high, const std::string& expected, const std::string& who) {
    std::map<std::string, int> want;
    std::istringstream in(expected);
    // Splits each token at the equals sign: "AttackID=1" becomes the name AttackID with the value
    // 1. An empty string leaves the map empty, so every parameter must still hold its sentinel.
    for (std::string token; in >> token;) want[token.substr(0, token.find('='))] = std::stoi(token.substr(token.find('=') + 1));
    for (const auto& p : a.controller()->parameters()) {
        if (p.type == AnimatorParameterType::Float) continue;
        const bool isInt = p.type == AnimatorParameterType::Int;
        // Bools and triggers are both read as 0 or 1, so a trigger that was set appears in the
        // tables like a bool, as in Die=1.
        const int value = isInt ? a.GetInteger(p.hash) : a.GetBool(p.hash) ? 1 : 0;
        // Must match the values that SetSentinels writes.
        const int sentinel = isInt ? (high ? 7 : -7) : (high ? 1 : 0);
        auto it = want.find(p.name);
        EXPECT_EQ(value, it != want.end() ? it->second : sentinel)
            << who << " \"" << p.name << "\" (" << (it != want.end() ? "set" : "untouched") << ", sentinels " << high << ")";
    }
}

// One row of the tables: the state the driver handled last, the state it is given now, and the
// writes expected from that change. Equal states stand for a repeated call without a change.
struct StateCase {
    Kind kind;
    MovementState from, to;
    const char* own;   // what the driver writes on its own animator
    const char* crew;  // … and on every crew animator
};
// GoogleTest finds this by argument lookup and prints a failing case in words instead of raw
// bytes.
void PrintTo(const StateCase& c, std::ostream* os) {
    static const char* const kinds[] = {"Soldier", "SoldierNoReach", "Flyer", "Machine", "Chariot"};
    *os << kinds[static_cast<int>(c.kind)] << " ";
    PrintTo(c.from, os);
    *os << " -> ";
    PrintTo(c.to, os);
}
class ParametersPerState : public ::testing::TestWithParam<StateCase> {};

}  // namespace

TEST_P(ParametersPerState, TheDriverWritesExactlyTheParametersOfTheNewState) {
    const StateCase& c = GetParam();
    BattleFixture f;
    DriverUnit u = AddDriverUnit(f, c.kind);
    // One pattern is not enough: a driver that writes Move=1 over a true sentinel looks as if it
    // had written nothing. With the opposite sentinel in the other pass, the write shows.
    for (bool high : {true, false}) {
        for (Animator* a : u.crew) SetSentinels(*a, high);
        SetSentinels(*u.own, high);
        u.driver->lastMovementState = c.from;
        // Puts the last choice of an attack variant far in the past. The clock does not move
        // between the two passes, so the limit of one choice per second would otherwise keep
        // AttackID from being written in the second.
        u.driver->lastTime_attackID = -100.0f;
        u.move().currentMovementState = c.to;
        u.hub->Animate();
        EXPECT_EQ(u.driver->lastMovementState, c.to);
        ExpectWritten(*u.own, high, c.own, "own");
        for (Animator* a : u.crew) ExpectWritten(*a, high, c.crew, "crew");
        // A chariot's attack leaves a routine waiting to start its crew; it is stopped so that it
        // cannot write over the next pass's sentinels.
        u.driver->StopAllRoutines();
    }
}

using S = MovementState;
// A repeated state writes nothing, except that a repeated ATTACK may refresh AttackID. Death
// writes no parameter here. The Fly parameter is written only for a flyer; another soldier in the
// FLY state just stops moving and attacking.
INSTANTIATE_TEST_SUITE_P(
    Soldier, ParametersPerState,
    ::testing::Values(StateCase{Kind::Soldier, S::RUN, S::IDLE, "Attack=0 Move=0", ""},
                      StateCase{Kind::Soldier, S::IDLE, S::RUN, "Move=1 Speed=0 Attack=0", ""},
                      StateCase{Kind::Soldier, S::IDLE, S::MOVE_FORWARD, "Move=1 Speed=1 Attack=0", ""},
                      StateCase{Kind::Soldier, S::RUN, S::ATTACK, "AttackID=1 Attack=1 Move=0", ""},
                      StateCase{Kind::SoldierNoReach, S::RUN, S::ATTACK, "Attack=1 Move=0", ""},
                      StateCase{Kind::Soldier, S::ATTACK, S::DEAD, "", ""},
                      StateCase{Kind::Soldier, S::IDLE, S::FLY, "Move=0 Attack=0", ""},
                      StateCase{Kind::Soldier, S::RUN, S::RUN, "", ""},
                      StateCase{Kind::Soldier, S::ATTACK, S::ATTACK, "AttackID=1", ""},
                      StateCase{Kind::Flyer, S::FLY, S::IDLE, "Attack=0 Move=0 Fly=0", ""},
                      StateCase{Kind::Flyer, S::RUN, S::FLY, "Move=0 Attack=0 Fly=1", ""},
                      StateCase{Kind::Flyer, S::IDLE, S::RUN, "Move=1 Speed=0 Attack=0 Fly=0", ""},
                      StateCase{Kind::Flyer, S::RUN, S::ATTACK, "AttackID=1 Attack=1 Move=0 Fly=0", ""}));

// The machine's own animator gets movement and death, while the attack goes to the crew. Entering
// ATTACK therefore leaves the machine's own Attack untouched; a later test shows the crew's clip
// setting it.
INSTANTIATE_TEST_SUITE_P(
    Machine, ParametersPerState,
    ::testing::Values(StateCase{Kind::Machine, S::RUN, S::IDLE, "Move=0", "Attack=0 Move=0"},
                      StateCase{Kind::Machine, S::IDLE, S::RUN, "Move=1 Speed=0", "Move=1 Speed=0 Attack=0"},
                      StateCase{Kind::Machine, S::IDLE, S::MOVE_FORWARD, "Move=1 Speed=1", "Move=1 Speed=1 Attack=0"},
                      StateCase{Kind::Machine, S::RUN, S::ATTACK, "Move=0", "AttackID=1 Attack=1 Move=0"},
                      StateCase{Kind::Machine, S::ATTACK, S::DEAD, "Move=0 Die=1", ""},
                      StateCase{Kind::Machine, S::IDLE, S::FLY, "", ""},
                      StateCase{Kind::Machine, S::ATTACK, S::ATTACK, "", ""}));

// A chariot keeps Move=1 on its own animator while it attacks. Its crew gets AttackID at once but
// not Attack, which follows for each member after a delay.
INSTANTIATE_TEST_SUITE_P(
    Chariot, ParametersPerState,
    ::testing::Values(StateCase{Kind::Chariot, S::ATTACK, S::IDLE, "Move=0", "Attack=0"},
                      StateCase{Kind::Chariot, S::IDLE, S::RUN, "Move=1 Speed=0", "Attack=0"},
                      StateCase{Kind::Chariot, S::IDLE, S::MOVE_FORWARD, "Move=1 Speed=1", "Attack=0"},
                      StateCase{Kind::Chariot, S::RUN, S::ATTACK, "Move=1", "AttackID=1"},
                      StateCase{Kind::Chariot, S::ATTACK, S::DEAD, "Move=0 Die=1", ""},
                      StateCase{Kind::Chariot, S::ATTACK, S::ATTACK, "", ""}));

TEST(AnimationDrivers, TheAttackVariantFollowsTheReachAtMostOncePerSecond) {
    BattleFixture f;
    DriverUnit u = AddDriverUnit(f, Kind::Soldier);
    BotMovement& m = u.move();
    // AttackID is the number of reaches that contain the target: 1.0 lies within 8, 4 and 2 and
    // gives 3, 3.0 gives 2, 7.0 gives 1, and 9.0 gives 0.
    m.attackDistances = {{8.0f}, {4.0f}, {2.0f}};
    m.currentMovementState = S::ATTACK;
    const float reaches[] = {1.0f, 3.0f, 7.0f, 9.0f};  // AttackID 3, 2, 1, 0

    std::vector<float> refreshed;
    int previous = u.own->GetInteger("AttackID");
    for (int i = 0; i <= 224; ++i) {  // 3.5 s
        // The distance changes in every frame, so a variant chosen anew each frame would show up
        // as a changed id.
        m.distanceFromTarget = reaches[i % 4];
        const float before = u.driver->lastTime_attackID;
        u.hub->Animate();
        const int id = u.own->GetInteger("AttackID");
        // A changed time stamp marks a new choice, which must match the current distance; in other
        // frames the id has to stay as it was.
        if (u.driver->lastTime_attackID != before) {
            refreshed.push_back(f.world.clock().time());
            EXPECT_EQ(id, m.GetAttackID()) << "at " << f.world.clock().time();
        } else {
            EXPECT_EQ(id, previous) << "at " << f.world.clock().time();
        }
        previous = id;
        f.Frames(1, kDt);
    }
    EXPECT_EQ(refreshed, (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f}));
}

TEST(AnimationDrivers, StatsSetTheSpeedMultipliersOnEveryAnimatorOfTheDriver) {
    BattleFixture f;
    // Percentages become multipliers: 150 gives 1.5 and 125 gives 1.25.
    f.inspector.StatsValuesLvL[0].attackSpeedPercent = 150.0f;
    f.inspector.StatsValuesLvL[0].movementSpeedPercent = 125.0f;
    DriverUnit u = AddDriverUnit(f, Kind::Chariot, 3);
    f.gc->SetupLevel(f.registry);
    // Adds the chariot's own animator to the three of the crew, so the loop checks all four.
    u.crew.push_back(u.own);
    for (const Animator* a : u.crew) {
        EXPECT_FLOAT_EQ(a->GetFloat("AttackSpeedMultiplier"), 1.5f);
        EXPECT_FLOAT_EQ(a->GetFloat("MovementSpeedMultiplier"), 1.25f);
    }
}

TEST(AnimationDrivers, ChariotCrewAttackOneAfterAnotherAndStopWhenTheChariotStands) {
    for (bool standsEarly : {false, true}) {
        SCOPED_TRACE(standsEarly ? "goes IDLE after the first crew member" : "keeps attacking");
        BattleFixture f;
        DriverUnit u = AddDriverUnit(f, Kind::Chariot, 3);
        auto* chariot = static_cast<BotAnimation_Chariot*>(u.driver);
        chariot->minAttackDelay = 0.1f;
        chariot->maxAttackDelay = 0.5f;
        f.Frames(2, kDt);
        // Seeded after the warm-up frames so that nothing drawn in them shifts the sequence. The
        // second generator, with the same seed, then replays the delays, provided the chariot
        // takes one draw per crew member, in crew order, from the world's generator.
        f.world.random().SetSeed(99);
        Random expected(99);
        const float start = f.world.clock().time();
        u.move().currentMovementState = S::ATTACK;
        u.hub->Animate();

        // -1 means not started yet; the first time each member is seen attacking is kept.
        std::vector<float> started(3, -1.0f);
        for (int i = 0; i < 160; ++i) {  // 2.5 s
            f.Frames(1, kDt);
            for (int k = 0; k < 3; ++k)
                if (started[k] < 0.0f && u.crew[k]->GetBool("Attack")) started[k] = f.world.clock().time();
            // As soon as the first member attacks, the chariot goes idle. The state check lets
            // this happen once, and every crew member must have stopped right after the Animate
            // call.
            if (standsEarly && started[0] >= 0.0f && u.move().currentMovementState == S::ATTACK) {
                u.move().currentMovementState = S::IDLE;
                u.hub->Animate();
                for (const Animator* a : u.crew) EXPECT_FALSE(a->GetBool("Attack"));
            }
        }
        float previous = start;
        for (int k = 0; k < 3; ++k) {
            const float delay = expected.Range(0.1f, 0.5f);
            if (standsEarly && k > 0) {
                // The remaining members must never have started in the whole 2.5 s, so going idle
                // also cancels the attacks still waiting.
                EXPECT_LT(started[k], 0.0f) << "crew " << k;
                continue;
            }
            ASSERT_GE(started[k], 0.0f) << "crew " << k;
            // Each delay counts from the previous member's start, not from the chariot's. Starts
            // are seen only at frame ends, hence up to one frame late: a delay of 0.3 s shows at
            // 20 frames, 0.3125 s. The small margin covers float rounding.
            EXPECT_GE(started[k] - previous, delay - 1e-4f) << "crew " << k;
            EXPECT_LE(started[k] - previous, delay + kDt) << "crew " << k;
            previous = started[k];
        }
        if (!standsEarly) {
            // Three delays of at most 0.5 s, each seen up to one frame late, make about 1.547 s.
            EXPECT_LE(started[2] - start, 1.5f + 3 * kDt);
        }
    }
}

TEST(AnimationDrivers, TheCrewFiresTheMachineWhichDiesVisiblyAndCanBeSwitchedOff) {
    BattleFixture f;
    DriverUnit u = AddDriverUnit(f, Kind::Machine);
    // The crew's own clip fires the machine a quarter second into its attack.
    u.crew[0]->SetController(SoldierController({{0.25f, "AnimationEvent_AttackMachine"}}));
    auto& crewListener = u.crew[0]->gameObject().AddComponent<AnimationEventListener>();
    // The listener sits on the crew member but passes its events to the machine's hub; this link
    // lets the crew's clip fire the machine.
    crewListener.referencesManager = u.hub;
    // Set to a different mode first, so that the AlwaysAnimate expected after death can only come
    // from the code under test.
    u.own->SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);

    u.move().currentMovementState = S::ATTACK;
    u.hub->Animate();
    float entered = -1.0f, fired = -1.0f;
    for (int i = 0; i < 64 && fired < 0.0f; ++i) {
        f.Frames(1, kDt);
        // Measured from the frame in which the swing begins, not from the Animate call, so the
        // time the crew needs to enter it does not count. The event at 0.25 s is exactly 16 frames
        // later.
        if (entered < 0.0f && u.crew[0]->currentStateName() == "Swing") entered = f.world.clock().time();
        if (u.own->GetBool("Attack")) fired = f.world.clock().time();
    }
    ASSERT_GE(entered, 0.0f);
    EXPECT_FLOAT_EQ(fired - entered, 0.25f);
    EXPECT_FALSE(u.own->GetBool("Move"));

    u.move().currentMovementState = S::DEAD;
    u.hub->Animate();
    EXPECT_EQ(u.own->cullingMode(), AnimatorCullingMode::AlwaysAnimate);
    EXPECT_TRUE(u.own->GetBool("Die"));

    crewListener.OnAnimationEvent(
        {"AnimationEvent_DisableAnimators", Animator::StringToHash("AnimationEvent_DisableAnimators"), 0, 0.0f, u.crew[0]});
    // The event comes from the crew member, yet it switches off the machine's animator and leaves
    // the crew's running.
    EXPECT_FALSE(u.own->enabled());
    EXPECT_TRUE(u.crew[0]->enabled());

    // A soldier keeps its animator.
    DriverUnit soldier = AddDriverUnit(f, Kind::Soldier);
    soldier.hub->DisableAnimators();
    EXPECT_TRUE(soldier.own->enabled());
}

TEST(AnimationDrivers, ResetEverythingReturnsTheAnimatorToItsDefaultState) {
    BattleFixture f;
    f.inspector.StatsValuesLvL[0].attackSpeedPercent = 200.0f;
    Soldier s = AddSoldier(f, "B", true, {0, 0, 0}, SoldierController({{0.5f, "AnimationEvent_AttackMelee1"}}));
    f.AddUnit("R", false, {2, 0, 0});
    f.Start();
    for (int i = 0; i < 64 && s.animator->currentStateName() != "Swing"; ++i) f.Frames(1, kDt);
    ASSERT_EQ(s.animator->currentStateName(), "Swing");
    ASSERT_FLOAT_EQ(s.animator->GetFloat("AttackSpeedMultiplier"), 2.0f);
    // Moves on into the swing so that the check for normalized time 0 below has something to undo.
    f.Frames(4, kDt);
    // Switched off by hand, so the reset has to switch the animator on again.
    s.animator->SetEnabled(false);

    s.move().ResetEverything();
    EXPECT_TRUE(s.animator->enabled());
    EXPECT_EQ(s.animator->cullingMode(), AnimatorCullingMode::CullUpdateTransforms);
    EXPECT_EQ(s.animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(s.animator->GetCurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_FALSE(s.animator->GetBool("Attack"));
    // The multiplier of 2.0 that came from the 200 percent stat is dropped as well.
    EXPECT_FLOAT_EQ(s.animator->GetFloat("AttackSpeedMultiplier"), 1.0f);
    // If this stayed at ATTACK, the next attack would count as a repeated state, which writes at
    // most AttackID, and the swing would never start.
    EXPECT_EQ(s.driver->lastMovementState, S::IDLE);

    // The driver and the animator agree again: the next attack starts a swing.
    s.move().currentMovementState = S::ATTACK;
    s.hub->Animate();
    EXPECT_TRUE(s.animator->GetBool("Attack"));
}
