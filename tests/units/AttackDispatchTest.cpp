/*
 * Checks what animation events do to a soldier: which sword they arm or disarm, whether they stamp
 * the attack time, and how they reach the mount, the impact effects and the camera. The first
 * tests let a clip fire its own events while the world steps; later ones build an AnimationEvent
 * by hand and give it straight to the listener, so the result of one event is seen alone. The
 * outcome is read from the swords' IsArmed and from lastTime_Attack on the movement. The last
 * tests cover what the weapons receive when the battle starts and how death or a reset disarms
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Camera.h"
#include "platform/physics/LayerMask.h"
#include "platform/tween/TweenManager.h"
#include "units/HorseMovement.h"
#include "units/UnitAnimationKit.h"
#include "weapons/EffectsKit.h"
#include "weapons/Particles_Manager.h"

using namespace rf;
using namespace rf::test;

namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary: clip times add up without rounding

// When the first swing of a soldier entered "Swing", armed its sword and disarmed it again.
struct SwingTimes {
    // World times in seconds; -1 means the moment has not been seen. The two stamps are copies of
    // lastTime_Attack taken at arming and at disarming, so a test can tell whether the second
    // event changed it.
    float entered = -1.0f, armed = -1.0f, disarmed = -1.0f, stampAtArm = -1.0f, stampAfterDisarm = -1.0f;
};

// Runs one soldier against an enemy 2 units away and samples it after each frame until its first
// sword has been armed and disarmed. The clip carries its events at 0.5 s and 0.75 s;
// attackSpeedPercent has to be set before the soldier is added and the battle starts.
SwingTimes FirstSwing(float attackSpeedPercent) {
    BattleFixture f;
    f.inspector.StatsValuesLvL[0].attackSpeedPercent = attackSpeedPercent;
    auto controller = SoldierController({{0.5f, "AnimationEvent_AttackMelee1"}, {0.75f, "AnimationEvent_ResetMelee1"}});
    Soldier s = AddSoldier(f, "B", true, {0, 0, 0}, controller, {.timeBetweenAttacks = 1.0f});
    f.AddUnit("R", false, {2, 0, 0});
    f.Start();
    SwingTimes t;
    // Gives up after 256 frames, which is 4 s of world time, so a swing that never comes leaves -1
    // in the result instead of hanging the test.
    for (int i = 0; i < 256 && t.disarmed < 0.0f; ++i) {
        f.world.StepFrame(kDt);
        const float now = f.world.clock().time();
        if (t.entered < 0.0f && s.animator->currentStateName() == "Swing") t.entered = now;
        // The "< 0" guard keeps the first sighting only. On the frame that arms the sword the
        // disarm check below still sees it armed, so the two moments can't fall on one frame.
        if (t.armed < 0.0f && s.sword1->IsArmed()) {
            t.armed = now;
            t.stampAtArm = s.move().lastTime_Attack;
        }
        if (t.armed >= 0.0f && t.disarmed < 0.0f && !s.sword1->IsArmed()) {
            t.disarmed = now;
            t.stampAfterDisarm = s.move().lastTime_Attack;
        }
    }
    // Both clip events end in 1, so the second sword must be unarmed when the swing is over.
    EXPECT_FALSE(s.sword2->IsArmed());
    return t;
}

}  // namespace

TEST(AttackEvents, TheStrikeFrameOfTheClipArmsTheWeaponAndStampsTheAttack) {
    const SwingTimes t = FirstSwing(100.0f);
    // A time still at -1 would make the differences below meaningless. Checking disarmed covers
    // armed too, since disarming is recorded only after arming.
    ASSERT_GE(t.entered, 0.0f);
    ASSERT_GE(t.disarmed, 0.0f);
    // At 64 frames a second the strike comes 32 frames after the state was entered and the reset
    // 48 frames after it, both exact in binary.
    EXPECT_FLOAT_EQ(t.armed - t.entered, 0.5f);
    EXPECT_FLOAT_EQ(t.disarmed - t.entered, 0.75f);
    EXPECT_FLOAT_EQ(t.stampAtArm, t.armed);
    EXPECT_FLOAT_EQ(t.stampAfterDisarm, t.armed);  // disarming stamps nothing
}

TEST(AttackEvents, AttackSpeedMultiplierTwoHalvesTheTimeToTheStrike) {
    const SwingTimes t = FirstSwing(200.0f);
    ASSERT_GE(t.entered, 0.0f);
    ASSERT_GE(t.disarmed, 0.0f);
    // 200 percent plays the clip twice as fast: 0.5 s / 2 = 0.25 s, or 16 frames, and 0.75 s / 2 =
    // 0.375 s, or 24 frames. The stamp still has to match the frame of the strike.
    EXPECT_FLOAT_EQ(t.armed - t.entered, 0.25f);
    EXPECT_FLOAT_EQ(t.disarmed - t.entered, 0.375f);
    EXPECT_FLOAT_EQ(t.stampAtArm, t.armed);
}

// One event handed to the listener: what it arms or disarms and whether it stamps the attack.
struct EventCase {
    const char* name;
    int32_t attackRangedWeapon;
    // True arms both swords before the event, so a row can show what a reset clears or what an
    // unrelated event leaves alone.
    bool startArmed;
    bool armed1, armed2;
    bool stamps;
    // Expected return value of OnAnimationEvent. An event can be handled and still change neither
    // sword nor stamp.
    bool handled;
};
// GoogleTest finds this overload by argument lookup and prints it for a failing row instead of the
// raw bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name << " (attackRangedWeapon " << c.attackRangedWeapon << ")"; }
class EventTable : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventTable, EachEventDoesItsWeaponActionAndStampsOnlyBlowsAndShots) {
    const EventCase& c = GetParam();
    BattleFixture f;
    Soldier s = AddSoldier(f, "B", true, {0, 0, 0}, ParameterController());
    f.Frames(1, kDt);  // the swords' first frame leaves them unarmed
    // Arms through BotAttack, not through an event, so the attack stamp stays at its starting
    // value. The rows with startArmed and no stamp rely on that.
    if (c.startArmed) s.attack->Attack_Melee();
    ASSERT_EQ(s.sword1->IsArmed(), c.startArmed);
    s.listener->attackRangedWeapon = c.attackRangedWeapon;
    // Moves the clock on, so a stamp made by the event carries a time of its own. The swords keep
    // their armed state over these frames.
    f.Frames(3, kDt);
    const float now = f.world.clock().time();

    AnimationEvent e{c.name, Animator::StringToHash(c.name), 0, 0.0f, s.animator};
    EXPECT_EQ(s.listener->OnAnimationEvent(e), c.handled);
    EXPECT_EQ(s.sword1->IsArmed(), c.armed1);
    EXPECT_EQ(s.sword2->IsArmed(), c.armed2);
    // -100 is the value before any attack; finding it again proves the event stamped nothing.
    EXPECT_FLOAT_EQ(s.move().lastTime_Attack, c.stamps ? now : -100.0f);
}

// A plain Melee event acts on both swords and a trailing 1 or 2 on one: ResetMelee1 with both
// armed leaves only the second armed. AttackRanged without a number depends on attackRangedWeapon,
// where 0 and 3 stamp the attack but 7 is handled without a stamp; AttackRanged5 names its weapon
// itself. A name without the AnimationEvent_ prefix, or with an unknown ending, is refused and
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Events, EventTable,
    ::testing::Values(EventCase{"AnimationEvent_AttackMelee", 0, false, true, true, true, true},
                      EventCase{"AnimationEvent_AttackMelee1", 0, false, true, false, true, true},
                      EventCase{"AnimationEvent_AttackMelee2", 0, false, false, true, true, true},
                      EventCase{"AnimationEvent_ResetMelee", 0, true, false, false, false, true},
                      EventCase{"AnimationEvent_ResetMelee1", 0, true, false, true, false, true},
                      EventCase{"AnimationEvent_ResetMelee2", 0, true, true, false, false, true},
                      EventCase{"AnimationEvent_AttackRanged", 0, false, false, false, true, true},
                      EventCase{"AnimationEvent_AttackRanged", 3, false, false, false, true, true},
                      EventCase{"AnimationEvent_AttackRanged", 7, false, false, false, false, true},
                      EventCase{"AnimationEvent_AttackRanged5", 0, false, false, false, true, true},
                      EventCase{"AnimationEvent_AttackExplosion", 0, false, false, false, true, true},
                      EventCase{"AnimationEvent_Reload", 0, true, true, true, false, true},
                      EventCase{"AnimationEvent_AttackLanded", 0, true, true, true, false, true},
                      EventCase{"AnimationEvent_StopSideEffects", 0, true, true, true, false, true},
                      EventCase{"Attack_Melee1", 0, false, false, false, false, false},
                      EventCase{"AnimationEvent_Unknown", 0, true, true, true, false, false}));

// No frame runs between the two checks of the flag, so the mount must be told within the event
// call itself.
TEST(AttackEvents, AMountedBlowStartsTheMountsCharge) {
    BattleFixture f;
    Soldier s = AddSoldier(f, "B", true, {0, 0, 0}, ParameterController(), {.ground = Ground::Horse});
    HorseMovement* mount = s.hub->horseMovement.Get();
    ASSERT_NE(mount, nullptr);
    ASSERT_FALSE(mount->attacked);
    AnimationEvent e{"AnimationEvent_AttackMelee", Animator::StringToHash("AnimationEvent_AttackMelee"), 0, 0.0f, s.animator};
    s.listener->OnAnimationEvent(e);
    EXPECT_TRUE(mount->attacked);
}

TEST(AttackDispatch, WeaponsGetTheUnitsStatsSideAndLayerAtTheStart) {
    BattleFixture f;
    f.inspector.damage = 25.0f;
    Soldier blue = AddSoldier(f, "B", true, {-3, 0, 0}, ParameterController());
    Soldier red = AddSoldier(f, "R", false, {3, 0, 0}, ParameterController());
    // These fields are set before Start, because that is when the weapons receive them. The values
    // are chosen to stand out, so a weapon left at its own settings would show.
    blue.attack->penetration = 3;
    blue.attack->force = 7.0f;
    blue.attack->particleType = AttackParticleType::GIANT;
    blue.attack->playAudioFromAnimationEvents = true;
    f.Start();

    for (WeaponMelee* w : {blue.sword1, blue.sword2}) {
        EXPECT_EQ(w->gameObject().layer(), LayerMask::NameToLayer("Weapon2"));
        EXPECT_FLOAT_EQ(w->damage, 25.0f);
        EXPECT_EQ(w->penetration, 3);
        EXPECT_FLOAT_EQ(w->force, 7.0f);
        EXPECT_TRUE(w->isPlayer);
        EXPECT_EQ(w->parent.Get(), &blue.info->unitObject->transform());
        EXPECT_EQ(w->referencesManager.Get(), blue.hub);
        EXPECT_EQ(w->attackParticleType, AttackParticleType::GIANT);
        EXPECT_TRUE(w->playAudioFromAnimationEvents);
    }
    // The side decides the weapon layer: Weapon2 for the player's units, Weapon for the others.
    EXPECT_EQ(red.sword1->gameObject().layer(), LayerMask::NameToLayer("Weapon"));
    EXPECT_FALSE(red.sword1->isPlayer);
    EXPECT_EQ(blue.info->unitObject->layer(), LayerMask::NameToLayer("Bot"));  // the unit itself stays put
}

TEST(AttackDispatch, TheLandedBlowPicksItsWeaponsEffectAndShakesOnlyWhenAsked) {
    BattleFixture f;
    Particles_Manager& particles = AddParticlesManager(f.world, 3);
    // The shake works on the rig, the parent of the tagged camera, so the tween is looked for on
    // the rig's transform.
    GameObject& rig = f.world.CreateObject("CameraRig");
    GameObject& cam = f.world.CreateObject("Camera", &rig.transform());
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    f.gc->cameraShake = &rig.transform();
    TweenManager& tweens = f.world.system<TweenManager>();

    Soldier s = AddSoldier(f, "B", true, {-3, 0, 0}, ParameterController());
    s.sword1->transform().SetLocalPosition({0.5f, 2.0f, 0.25f});
    s.sword2->transform().SetLocalPosition({-0.5f, 3.0f, 1.0f});
    s.attack->particleType = AttackParticleType::GIANT;
    f.AddUnit("R", false, {3, 0, 0});
    f.Start();

    const int landed = Animator::StringToHash("AnimationEvent_AttackLanded");
    // The event's integer picks the weapon, counted from 0: 0 is sword1, 1 is sword2, and 2 has no
    // sword behind it.
    for (int i : {0, 1, 2}) s.listener->OnAnimationEvent({"AnimationEvent_AttackLanded", landed, i, 0.0f, s.animator});
    const std::vector<ParticlesValues>& impacts = particles.GiantParticlesValues;
    ASSERT_TRUE(impacts[0].thisParticle->isPlaying());
    ASSERT_TRUE(impacts[1].thisParticle->isPlaying());
    EXPECT_FALSE(impacts[2].thisParticle->isPlaying());  // weapon 2 does not exist
    const Vector3 first = impacts[0].thisTransform->position(), second = impacts[1].thisTransform->position();
    // The effect takes x and z from the sword: -3 + 0.5 = -2.5 for the first and -3 - 0.5 = -3.5
    // for the second. Its height is 0.2 although the sword hangs at 2.
    EXPECT_FLOAT_EQ(first.x, -2.5f);
    EXPECT_FLOAT_EQ(first.y, 0.2f);
    EXPECT_FLOAT_EQ(first.z, 0.25f);
    EXPECT_FLOAT_EQ(second.x, -3.5f);
    EXPECT_FLOAT_EQ(second.z, 1.0f);
    EXPECT_FALSE(tweens.IsTweening(&rig.transform()));  // shakeCamera is off

    s.attack->shakeCamera = true;
    // Index 2 has no weapon and so no effect, yet the camera still shakes: the shake depends on
    // shakeCamera alone, not on a weapon being found.
    s.listener->OnAnimationEvent({"AnimationEvent_AttackLanded", landed, 2, 0.0f, s.animator});
    EXPECT_TRUE(tweens.IsTweening(&rig.transform()));
}

TEST(AttackDispatch, DeathAndResetDisarmBothWeapons) {
    BattleFixture f;
    Soldier dying = AddSoldier(f, "B", true, {-3, 0, 0}, ParameterController());
    Soldier reset = AddSoldier(f, "B2", true, {-3, 0, 4}, ParameterController());
    f.AddUnit("R", false, {3, 0, 0});
    f.Start();
    // The swords' first frame leaves them unarmed, so it has to pass before they are armed by
    // hand.
    f.Frames(1, kDt);
    dying.attack->Attack_Melee();
    reset.attack->Attack_Melee();
    // Gives the reset a target to clear; without it the null check at the end would prove nothing.
    // The last entry is the red unit, added after the two blue ones.
    reset.attack->enemyTarget = f.infos.back()->movement();
    ASSERT_TRUE(dying.sword1->IsArmed() && dying.sword2->IsArmed() && reset.sword1->IsArmed());

    BattleFixture::Kill(*dying.info);
    EXPECT_FALSE(dying.sword1->IsArmed());
    EXPECT_FALSE(dying.sword2->IsArmed());

    // A unit reset in mid-swing starts its next battle harmless.
    reset.move().ResetEverything();
    EXPECT_FALSE(reset.sword1->IsArmed());
    EXPECT_FALSE(reset.sword2->IsArmed());
    EXPECT_EQ(reset.attack->enemyTarget.Get(), nullptr);
}
