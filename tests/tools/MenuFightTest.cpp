// The main menu's display fight on the real content: what it does in ten seconds (the same every
// run), harmless shots from the battle's pools aimed at the target raised by 3 m (arrows, red) or
// 1.5 m (bullets, blue), sounds moved 20 m along z, and none of the battle machinery on the
// fighters.
#include <gtest/gtest.h>

#include "support/RealContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "army/MenuFight.h"
#include "audio/AudioBattleManager.h"
#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "tools/sim/MenuRun.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfoSetUp.h"
#include "units/BotMovement.h"
#include "units/BotMovement_Menu.h"
#include "weapons/Arrow.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/Bullet.h"

using namespace rf;
using namespace rf::sim;

namespace {

BotMovement_Menu* Fighter(World& world, MenuCharacter who) {
    std::vector<BotMovement_Menu*> all;
    world.Find("MenuFight")->GetComponentsInChildren(all, true);
    for (BotMovement_Menu* f : all)
        if (f->thisCharacter == who) return f;
    return nullptr;
}

// The copies of a pool shown now.
template <class T>
std::vector<T*> InFlight(World& world, const char* tag) {
    std::vector<T*> out;
    for (const auto& d : world.FindWithTag(tag)->GetComponent<BasicPoolManager>()->list_level1)
        if (d.sceneObject->activeSelf()) out.push_back(d.sceneObject->GetComponent<T>());
    return out;
}

// The voice of a kind that played last is where the sound was heard.
Vector3 VoiceAt(World& world, AudioBattleType kind) {
    const AudioBattleManager& limiter = *world.FindWithTag("AudioBattleManager")->GetComponent<AudioBattleManager>();
    for (const Ref<Transform>& voice : limiter.audio[static_cast<std::size_t>(kind)])
        if (voice->gameObject().GetComponent<AudioSource>()->playCount() > 0) return voice->position();
    return {1e9f, 1e9f, 1e9f};
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

// Ten seconds: an arrow every 2 s, a bullet every 2.5 s, each with its sound; every blade that
// reaches a fighter sets its hit reaction and sounds; the same line on a second run. The fighters
// are in no registry and carry no movement, hub or battle weapon.
TEST(MenuFight, TenSecondsOfTheFightAreTheSameEveryRun) {
    std::string lines[2];
    for (std::string& line : lines) {
        MenuRun run(test::RealContent());
        ASSERT_TRUE(run.ok()) << run.error();
        const MenuOutcome o = run.Run(10.0);
        EXPECT_EQ(o.frames, 600);
        EXPECT_EQ(o.arrows, 5);
        EXPECT_EQ(o.bullets, 4);
        EXPECT_EQ(o.arrowSounds, o.arrows);
        EXPECT_EQ(o.musketSounds, o.bullets);
        EXPECT_GE(o.hitReactions, 4);
        EXPECT_EQ(o.swordSounds, o.hitReactions);  // only the blades reach: both melee fighters sound
        line = ToJsonLine(o);

        World& w = run.world();
        EXPECT_TRUE(w.FindWithTag("GameController")->GetComponent<GameController>()->bots().empty());
        for (MenuCharacter who : {MenuCharacter::SHIELD_MAN, MenuCharacter::AXE_MAN, MenuCharacter::MUSKETEER, MenuCharacter::ARCHER}) {
            BotMovement_Menu* f = Fighter(w, who);
            ASSERT_NE(f, nullptr);
            const GameObject& go = f->gameObject();
            EXPECT_EQ(go.GetComponent<BotMovement>(), nullptr);
            EXPECT_EQ(go.GetComponent<AllReferencesManager>(), nullptr);
            EXPECT_EQ(go.GetComponent<BotInfoSetUp>()->isPlayerTeam, who == MenuCharacter::SHIELD_MAN || who == MenuCharacter::MUSKETEER);
        }
        EXPECT_GT(Fighter(w, MenuCharacter::SHIELD_MAN)->hitReactions, 0);
        EXPECT_GT(Fighter(w, MenuCharacter::AXE_MAN)->hitReactions, 0);
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[0].rfind("{\"seconds\": 10, \"frames\": 600, \"arrows\": 5, \"bullets\": 4, \"hitReactions\": ", 0), 0u) << lines[0];
}

// At its first shot each gunner's projectile leaves its start point toward the target raised by
// its aim height, with damage 0 and force 0, on its side; the shot's sound is heard 20 m along z
// from the shooter; the archer's nocked arrow is hidden until the reload shows it.
TEST(MenuFight, ShotsAreHarmlessAimedAboveTheTargetAndHeardAside) {
    struct Case {
        MenuCharacter who;
        const char* pool;
        float height;
        AudioBattleType sound;
        bool blue;
    };
    const Case cases[] = {
        {MenuCharacter::ARCHER, "PoolManager_ArrowBow", 3.0f, AudioBattleType::ARROW, false},
        {MenuCharacter::MUSKETEER, "PoolManager_BulletPistol", 1.5f, AudioBattleType::MUSKET, true},
    };
    for (const Case& c : cases) {
        MenuRun run(test::RealContent());
        ASSERT_TRUE(run.ok()) << run.error();
        World& w = run.world();
        BotMovement_Menu& f = *Fighter(w, c.who);
        for (int i = 0; i < 200 && f.shots == 0; ++i) run.Run(static_cast<double>(i + 1) / 60.0);
        ASSERT_EQ(f.shots, 1);
        const Vector3 aim = f.target->position() + Vector3{0, c.height, 0} - f.startPos->position();
        ExpectNear(f.tempDir, aim, 1e-4f);
        ExpectNear(f.tempRot * Vector3::Forward(), aim.Normalized(), 1e-4f);
        if (c.who == MenuCharacter::ARCHER) {
            const std::vector<Arrow*> arrows = InFlight<Arrow>(w, c.pool);
            ASSERT_EQ(arrows.size(), 1u);
            EXPECT_EQ(arrows[0]->damage, 0.0f);
            EXPECT_EQ(arrows[0]->force, 0.0f);
            EXPECT_EQ(arrows[0]->isPlayer, c.blue);
            EXPECT_FALSE(f.reloadTransform->gameObject().activeSelf());
            run.Run(static_cast<double>(run.Run(0).frames) / 60.0 + 1.0);
            EXPECT_TRUE(f.reloadTransform->gameObject().activeSelf());
        } else {
            const std::vector<Bullet*> bullets = InFlight<Bullet>(w, c.pool);
            ASSERT_EQ(bullets.size(), 1u);
            EXPECT_EQ(bullets[0]->damage, 0.0f);
            EXPECT_EQ(bullets[0]->force, 0.0f);
            EXPECT_EQ(bullets[0]->isPlayer, c.blue);
        }
        ExpectNear(VoiceAt(w, c.sound), f.transform().position() + Vector3{0, 0, 20}, 1e-3f);
    }
}
