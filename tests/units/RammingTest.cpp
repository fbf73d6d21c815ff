/*
 * Checks how a ramming chariot deals damage, takes recoil and pauses between rams. Two tests drive
 * real bodies into each other through the physics; the others park the units far apart and hand
 * the chariot's BotCrash a contact built by hand, so that the moment and the partner are exact.
 * Across them one ram costs the enemy 25 health and the chariot 20, from a full 100. Health is
 * filled in the first frame after the start, so a test that needs other values sets them after
 * that frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "platform/physics/CapsuleCollider.h"

using namespace rf;
using namespace rf::test;

namespace {

float Health(BotInfo& unit) { return unit.movement()->m_health; }

// A blue ramming chariot far from two red units and a blue friend, all tagged like unit bodies.
struct RamField {
    // Must stay the first member: the references below are initialised by calling AddUnit on it,
    // and members are initialised in order of declaration.
    BattleFixture f;
    BotInfo& chariot = f.AddUnit("Chariot", true, {-40, 0, 0}, {.ground = Ground::Chariot, .rams = true});
    BotInfo& a = f.AddUnit("A", false, {40, 0, 0});
    BotInfo& b = f.AddUnit("B", false, {40, 0, 10});
    BotInfo& ally = f.AddUnit("Ally", true, {-40, 0, 10});

    // A contact with an enemy that lacks this tag is ignored, so without it no ram here would
    // count.
    RamField() {
        for (BotInfo* u : {&chariot, &a, &b, &ally}) u->unitObject->SetTag("Player");
    }
    BotCrash& crash() const { return *chariot.referencesManager->botCrash; }
    ChariotMovement& wheels() const { return *chariot.referencesManager->chariotMovement; }
    void Begin() {
        f.Start();
        f.Frames(1);  // first frame: full health
    }
    // The chariot's body starts touching `other`'s body.
    void Touch(GameObject& other) const {
        Collision c;
        c.collider = other.GetComponent<CapsuleCollider>();
        c.rigidbody = other.GetComponent<Rigidbody>();
        crash().OnCollisionStart(c);
    }
    void Ram(BotInfo& other) const { Touch(*other.unitObject); }
};

}  // namespace

TEST(Ramming, RamsTheEnemyItRunsIntoOncePerContact) {
    BattleFixture f;
    f.inspector.movementSpeed = 10.0f;
    BotInfo& chariot = f.AddUnit("Chariot", true, {-2, 0, 0}, {.ground = Ground::Chariot, .rams = true});
    BotInfo& foe = f.AddUnit("Foe", false, {2, 0, 0});
    for (BotInfo* u : {&chariot, &foe}) {
        u->unitObject->SetTag("Player");
        u->movement()->keepKinematic = false;  // real bodies that touch
    }
    // The two start 4 m apart on the x axis. A yaw of 90 faces +x and 270 faces -x, so they drive
    // at each other.
    chariot.unitObject->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    foe.unitObject->transform().SetRotation(Quaternion::Euler(0, 270, 0));
    f.Start();
    // Stops at the first damage, or after 100 frames (2 s) if they never meet, in which case the
    // checks below fail.
    for (int i = 0; i < 100 && Health(foe) == 100.0f; ++i) f.Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(Health(foe), 75.0f);
    EXPECT_FLOAT_EQ(Health(chariot), 80.0f);
    EXPECT_TRUE(chariot.referencesManager->chariotMovement->attacked);

    f.Run(0.5f, 0.02f);  // still pressed together, and within the pause
    EXPECT_FLOAT_EQ(Health(foe), 75.0f);
    EXPECT_FLOAT_EQ(Health(chariot), 80.0f);
}

// Two rammers meet head on in one physics step; one has only its recoil's worth of health left,
// so the ram delivered first may kill it by its own recoil. The other still rams it: whichever
// side is the weak one, the strong one takes a blow and its recoil and charges on.
TEST(Ramming, TwoRammersThatMeetRamEachOtherWhicheverContactComesFirst) {
    for (bool blueIsWeak : {true, false}) {
        SCOPED_TRACE(blueIsWeak ? "blue weak" : "red weak");
        BattleFixture f;
        f.inspector.movementSpeed = 10.0f;
        BotInfo& blue = f.AddUnit("Blue", true, {-2, 0, 0}, {.ground = Ground::Chariot, .rams = true});
        BotInfo& red = f.AddUnit("Red", false, {2, 0, 0}, {.ground = Ground::Chariot, .rams = true});
        for (BotInfo* u : {&blue, &red}) {
            u->unitObject->SetTag("Player");
            u->movement()->keepKinematic = false;
        }
        blue.unitObject->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        red.unitObject->transform().SetRotation(Quaternion::Euler(0, 270, 0));
        f.Start();
        // This frame fills the health, so the weak side's 20 has to be set after it or it would be
        // overwritten.
        f.Frames(1, 0.02f);
        BotInfo& weak = blueIsWeak ? blue : red;
        BotInfo& strong = blueIsWeak ? red : blue;
        weak.movement()->m_health = 20.0f;
        for (int i = 0; i < 100 && !weak.movement()->isDead; ++i) f.Frames(1, 0.02f);
        ASSERT_TRUE(weak.movement()->isDead);
        // 55 is left: 25 for the blow taken and 20 for its own recoil. A result of 80 or 75 would
        // mean that the death of the weak side had swallowed one of the two rams.
        EXPECT_FLOAT_EQ(Health(strong), 100.0f - 25.0f - 20.0f);
        EXPECT_TRUE(strong.referencesManager->chariotMovement->attacked);
    }
}

TEST(Ramming, HurtsTheEnemyThenChargesThenHurtsItself) {
    RamField r;
    r.Begin();
    // Exactly one recoil and one blow, so a single ram kills both sides. Each death records
    // whether the charge had begun, which exposes the order of the three steps.
    r.chariot.movement()->m_health = 20.0f;
    r.a.movement()->m_health = 25.0f;
    std::vector<std::string> deaths;
    r.f.gc->onBotDied = [&](BotInfo& unit) {
        deaths.push_back(unit.unitObject->name() + (r.wheels().attacked ? " charging" : " still"));
    };
    r.Ram(r.a);
    EXPECT_EQ(deaths, (std::vector<std::string>{"A still", "Chariot charging"}));
}

TEST(Ramming, PausesOneSecondBetweenRams) {
    RamField r;
    r.Begin();
    r.Ram(r.a);
    EXPECT_FLOAT_EQ(Health(r.a), 75.0f);
    EXPECT_FLOAT_EQ(Health(r.chariot), 80.0f);
    EXPECT_EQ(r.crash().temp_bot.Get(), r.a.movement());

    // 49 steps of 0.02 s, just short of the second. The two further steps below bring it to 1.02
    // s, just past it, which leaves room for rounding on either side.
    r.f.Run(0.98f, 0.02f);
    r.Ram(r.b);  // within the second: nothing
    EXPECT_FLOAT_EQ(Health(r.b), 100.0f);
    EXPECT_FLOAT_EQ(Health(r.chariot), 80.0f);

    r.f.Run(0.04f, 0.02f);
    r.Ram(r.b);
    EXPECT_FLOAT_EQ(Health(r.b), 75.0f);
    // Two recoils in all, 100 - 20 - 20. The ram that was ignored cost the chariot nothing either.
    EXPECT_FLOAT_EQ(Health(r.chariot), 60.0f);
}

// Contacts that must do nothing and start no pause.
enum class Touched { Friend, DeadEnemy, UntaggedEnemy, OwnBody, Scenery, BeforeTheBattle };
class RamIgnored : public ::testing::TestWithParam<Touched> {};

TEST_P(RamIgnored, HurtsNobodyAndStartsNoPause) {
    RamField r;
    // Has the tag and a collider but belongs to no unit, so the tag alone must not be enough for a
    // ram.
    GameObject& rock = r.f.world.CreateObject("Rock");
    rock.AddComponent<CapsuleCollider>();
    rock.SetTag("Player");
    // Runs the frame without starting the battle, so the units have their full health but contacts
    // must not count yet.
    if (GetParam() == Touched::BeforeTheBattle) r.f.Frames(1);
    else r.Begin();

    switch (GetParam()) {
        case Touched::Friend: r.Ram(r.ally); break;
        case Touched::DeadEnemy:
            BattleFixture::Kill(r.a);
            r.Ram(r.a);
            break;
        case Touched::UntaggedEnemy:
            r.a.unitObject->SetTag("Untagged");
            r.Ram(r.a);
            break;
        case Touched::OwnBody: r.Ram(r.chariot); break;
        case Touched::Scenery: r.Touch(rock); break;
        case Touched::BeforeTheBattle: r.Ram(r.a); break;
    }
    EXPECT_FLOAT_EQ(Health(r.chariot), 100.0f);
    EXPECT_FLOAT_EQ(Health(r.ally), 100.0f);
    // The dead enemy was killed on purpose, so it is not held to full health.
    if (GetParam() != Touched::DeadEnemy) {
        EXPECT_FLOAT_EQ(Health(r.a), 100.0f);
    }
    // -100 is the value before any ram. It lies far enough back that the one-second pause is over
    // when a battle begins, so the first ram counts. An ignored contact must leave it alone, or it
    // would block a real ram that follows.
    EXPECT_FLOAT_EQ(r.crash().lastTime_Collide, -100.0f);
    EXPECT_FALSE(r.wheels().attacked);
}

INSTANTIATE_TEST_SUITE_P(Cases, RamIgnored,
                         ::testing::Values(Touched::Friend, Touched::DeadEnemy, Touched::UntaggedEnemy, Touched::OwnBody,
                                           Touched::Scenery, Touched::BeforeTheBattle));

TEST(Ramming, ABattleResetForgetsTheLastRam) {
    RamField r;
    r.Begin();
    r.Ram(r.a);
    ASSERT_TRUE(r.wheels().attacked);
    r.f.gc->ResetEverything();
    EXPECT_FALSE(r.wheels().attacked);
    EXPECT_FLOAT_EQ(r.crash().lastTime_Collide, -100.0f);
    EXPECT_EQ(r.crash().temp_bot.Get(), nullptr);

    // Until the next battle starts, contacts are ignored; then the first ram counts at once.
    for (BotInfo* u : {&r.chariot, &r.a, &r.b, &r.ally}) u->unitObject->SetActive(true);
    r.Ram(r.a);
    EXPECT_FALSE(r.wheels().attacked);
    // Starting again also refills the health: one blow leaves 75, where a wound carried over from
    // the first battle would leave 50. Little time has passed since the first ram, so a remembered
    // pause could swallow this one.
    r.Begin();
    r.Ram(r.a);
    EXPECT_FLOAT_EQ(Health(r.a), 75.0f);
    EXPECT_TRUE(r.wheels().attacked);
}
