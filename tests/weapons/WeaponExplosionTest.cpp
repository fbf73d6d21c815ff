// The bomb carrier's weapon in a battle scene: units with physics volumes on their side's layer,
// found by the blast's overlap query, hurt through the battle controller's registry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioBattleManager.h"
#include "battle/BattleFixture.h"
#include "platform/Camera.h"
#include "platform/physics/LayerMask.h"
#include "platform/tween/TweenManager.h"
#include "units/BotAudio.h"
#include "weapons/EffectsKit.h"
#include "weapons/WeaponExplosion.h"

using namespace rf;
using rf::test::BattleFixture;

namespace {

constexpr float kDt = 0.125f;  // exact in binary

struct CarrierOptions {
    bool blue = true;
    bool blueEffect = true;  // has its own blast effect for the blue side
    float wait = 0.0f;
    int32_t penetration = 15;
    bool dieFromExplosion = true;
};

// A carrier at the origin whose bomb (a child one metre up) blasts 5 m around, with a red and a
// blue blast effect, a visible bomb, the EXPLOSION attack sound and camera shakes; units made by
// Unit() stand still where they are put, body volumes tagged "Player".
struct BombScene {
    BattleFixture f;
    AudioBattleManager* limiter = nullptr;
    GameObject* rig = nullptr;
    BotInfo* carrier = nullptr;
    WeaponExplosion* bomb = nullptr;
    GameObject* bombMesh = nullptr;
    ParticleSystem* blast = nullptr;
    ParticleSystem* blastBlue = nullptr;

    explicit BombScene(CarrierOptions o = {}) {
        limiter = &rf::test::AddSoundLimiter(f.world, 2, 1.0f);
        rig = &f.world.CreateObject("CameraRig");
        GameObject& cam = f.world.CreateObject("Camera", &rig->transform());
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        f.gc->cameraShake = &rig->transform();

        carrier = &Unit("Carrier", o.blue, {0, 0, 0}, [&](GameObject& go) {
            go.AddComponent<BotAudio>().audioType = AudioBattleType::EXPLOSION;
            GameObject& weapon = f.world.CreateObject("Bomb", &go.transform());
            weapon.transform().SetLocalPosition({0, 1, 0});
            bomb = &weapon.AddComponent<WeaponExplosion>();
            bomb->explosionWait = o.wait;
            bomb->penetration = o.penetration;
            bomb->dieFromExplosion = o.dieFromExplosion;
            bomb->bot1Layer = LayerMask::GetMask("Bot");
            bomb->bot2Layer = LayerMask::GetMask("Bot2");
            bombMesh = &f.world.CreateObject("BombMesh", &weapon.transform());
            bomb->bombParent = bombMesh;
            blast = &rf::test::AddEffect(f.world, "Blast", 0.5f, 0.5f, &weapon.transform());
            blast->gameObject().SetActive(true);
            bomb->explosionParticle = blast;
            blastBlue = &rf::test::AddEffect(f.world, "BlastBlue", 0.5f, 0.5f, &weapon.transform());
            blastBlue->gameObject().SetActive(true);
            if (o.blueEffect) bomb->explosionParticlePlayer = blastBlue;
            BotAttack& attack = *go.GetComponent<BotAttack>();
            attack.weaponExplosion = bomb;
            attack.shakeCamera = true;
        });
    }

    BotInfo& Unit(const std::string& name, bool blue, Vector3 at, std::function<void(GameObject&)> extra = nullptr) {
        BotInfo& u = f.AddUnit(name, blue, at, {.beforeHub = extra});
        u.unitObject->SetTag("Player");
        u.unitObject->DestroyComponent(*u.unitObject->GetComponent<HumanMovement>());
        return u;
    }
    // Starts the battle and runs its first frame.
    void Begin() {
        f.Start();
        f.Frames(1, kDt);
    }
    void Run(float seconds) { f.Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    BotAttack& attack() { return *carrier->referencesManager->botAttack; }
    static float Health(BotInfo& u) { return BattleFixture::Move(u).m_health; }
    bool CarrierDead() { return BattleFixture::Move(*carrier).isDead; }
};

}  // namespace

// The blast reaches at most `penetration` volumes of the searched layer (the volumes made first),
// never friends next to it nor enemies beyond its radius, and kills its own carrier.
TEST(WeaponExplosion, TheBlastHurtsUpToItsPenetrationOfEnemiesInRange) {
    struct Case {
        int32_t penetration;
        int enemiesInRange;
        int expectedHurt;
    };
    for (const Case c : {Case{15, 20, 15}, Case{3, 5, 3}, Case{15, 4, 4}, Case{0, 2, 0}}) {
        SCOPED_TRACE(c.penetration);
        BombScene s({.penetration = c.penetration});
        std::vector<BotInfo*> enemies;
        for (int i = 0; i < c.enemiesInRange; ++i) {
            std::string name = "E";
            name += std::to_string(i);
            enemies.push_back(&s.Unit(name, false,
                                      {1.0f + 0.7f * static_cast<float>(i % 5), 0, -1.4f + 0.7f * static_cast<float>(i / 5)}));
        }
        BotInfo& far = s.Unit("Far", false, {12, 0, 0});
        BotInfo& friend1 = s.Unit("F1", true, {-1, 0, 1});
        BotInfo& friend2 = s.Unit("F2", true, {0, 0, -1});
        s.Begin();
        ASSERT_GT(s.bomb->damage, 0.0f);

        s.attack().Attack_Explosion();
        s.Run(kDt);
        for (int i = 0; i < c.enemiesInRange; ++i)
            EXPECT_FLOAT_EQ(BombScene::Health(*enemies[i]), i < c.expectedHurt ? 100.0f - s.bomb->damage : 100.0f) << i;
        for (BotInfo* u : {&far, &friend1, &friend2}) EXPECT_FLOAT_EQ(BombScene::Health(*u), 100.0f);
        EXPECT_TRUE(s.CarrierDead());
        EXPECT_EQ(s.f.gc->playerBotsDied, 1);
    }
}

// A carrier with a wait of 1 s explodes 1 s after its attack, hurts the enemy in range once and
// dies; its death does not blast again. The blast shakes the camera, plays the carrier's attack
// sound where it stands, shows the blue effect and hides the bomb.
TEST(WeaponExplosion, ABlastAfterTheWaitKillsTheCarrierOnceWithItsShowAndSound) {
    BombScene s({.wait = 1.0f});
    BotInfo& enemy = s.Unit("Enemy", false, {2, 0, 0});
    s.Begin();
    EXPECT_TRUE(s.bombMesh->activeSelf());
    const float hurt = 100.0f - s.bomb->damage;

    s.attack().Attack_Explosion();
    s.Run(0.875f);
    EXPECT_FLOAT_EQ(BombScene::Health(enemy), 100.0f);
    EXPECT_FALSE(s.CarrierDead());
    EXPECT_FALSE(s.bomb->exploded);
    s.Run(kDt);
    EXPECT_FLOAT_EQ(BombScene::Health(enemy), hurt);
    EXPECT_TRUE(s.CarrierDead());
    EXPECT_TRUE(s.bomb->exploded);
    EXPECT_FALSE(s.bombMesh->activeSelf());
    EXPECT_TRUE(s.blastBlue->isPlaying());
    EXPECT_FALSE(s.blast->isPlaying());
    EXPECT_TRUE(s.f.world.system<TweenManager>().IsTweening(&s.rig->transform()));
    ASSERT_EQ(AudioBattleManager::FreeVoiceCount(AudioBattleType::EXPLOSION), 1);
    EXPECT_FLOAT_EQ(s.limiter->Voices(AudioBattleType::EXPLOSION)[0]->position().x, 0.0f);

    s.attack().Attack_Explosion();  // exploded: nothing
    s.Run(2.0f);
    EXPECT_FLOAT_EQ(BombScene::Health(enemy), hurt);
    EXPECT_EQ(s.f.gc->playerBotsDied, 1);

    // Back in the pool: the bomb shows again, and the next battle's InitBot arms it anew.
    s.attack().ResetEverything();
    EXPECT_TRUE(s.bombMesh->activeSelf());
    s.bomb->InitBot(s.carrier->referencesManager.Get(), &s.carrier->unitObject->transform(), true);
    EXPECT_FALSE(s.bomb->exploded);
}

// Shot dead before its attack or during the wait, the carrier explodes at once where it falls;
// the pending blast is cancelled, so the enemy is hurt once.
TEST(WeaponExplosion, ACarrierKilledBeforeItsBlastExplodesAtOnce) {
    for (bool attackFirst : {false, true}) {
        SCOPED_TRACE(attackFirst);
        BombScene s({.wait = 1.0f});
        BotInfo& enemy = s.Unit("Enemy", false, {2, 0, 0});
        s.Begin();
        if (attackFirst) {
            s.attack().Attack_Explosion();
            s.Run(0.5f);
        }
        BattleFixture::Move(*s.carrier).ReceiveDamage(1000.0f, {3, 0, 0}, 1.0f);
        EXPECT_TRUE(s.CarrierDead());
        EXPECT_TRUE(s.bomb->exploded);
        EXPECT_FLOAT_EQ(BombScene::Health(enemy), 100.0f - s.bomb->damage);
        s.Run(2.0f);
        EXPECT_FLOAT_EQ(BombScene::Health(enemy), 100.0f - s.bomb->damage);
    }
}

// Without dieFromExplosion every attack blasts after the wait, the carrier survives its blasts,
// and its death blasts once more.
TEST(WeaponExplosion, WithoutDieFromExplosionEveryAttackAndTheDeathBlast) {
    BombScene s({.dieFromExplosion = false});
    BotInfo& enemy = s.Unit("Enemy", false, {2, 0, 0});
    s.Begin();
    const float d = s.bomb->damage;
    ASSERT_LT(3.0f * d, 100.0f);

    for (int i = 0; i < 2; ++i) {
        s.attack().Attack_Explosion();
        s.Run(kDt);
    }
    EXPECT_FLOAT_EQ(BombScene::Health(enemy), 100.0f - 2.0f * d);
    EXPECT_FALSE(s.CarrierDead());
    EXPECT_FALSE(s.bomb->exploded);
    EXPECT_FALSE(s.bombMesh->activeSelf());
    BattleFixture::Kill(*s.carrier);
    EXPECT_FLOAT_EQ(BombScene::Health(enemy), 100.0f - 3.0f * d);
}

// A red carrier searches the blue layer; a blue one shows its own effect when it has one, the
// common one otherwise.
TEST(WeaponExplosion, TheSideSelectsTheLayerSearchedAndTheEffectShown) {
    struct Case {
        bool blue, blueEffect, expectBlueEffect;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(c.blue * 10 + c.blueEffect);
        BombScene s({.blue = c.blue, .blueEffect = c.blueEffect});
        BotInfo& foe = s.Unit("Foe", !c.blue, {2, 0, 0});
        BotInfo& mate = s.Unit("Mate", c.blue, {-2, 0, 0});
        s.Begin();
        s.attack().Attack_Explosion();
        s.Run(kDt);
        EXPECT_LT(BombScene::Health(foe), 100.0f);
        EXPECT_FLOAT_EQ(BombScene::Health(mate), 100.0f);
        EXPECT_EQ(s.blastBlue->isPlaying(), c.expectBlueEffect);
        EXPECT_EQ(s.blast->isPlaying(), !c.expectBlueEffect);
        EXPECT_EQ(s.bomb->gameObject().layer(), LayerMask::NameToLayer(c.blue ? "Weapon2" : "Weapon"));
    }
}
