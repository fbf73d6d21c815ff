#include "screens/MainScene.h"

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "battle/PhysicsLayers.h"
#include "platform/Camera.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "screens/Ui_Manager.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/CrossPoolManager.h"
#include "weapons/Particles_Manager.h"
#include "audio/AudioBattleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"

namespace rf {

namespace {

template <class T>
T& Manager(World& world, const char* name, const char* tag) {
    GameObject& go = world.CreateObject(name);
    go.SetTag(tag);
    return go.AddComponent<T>();
}

// The battle sound limiter with three voices of every kind of battle sound; clip lengths are those
// of the game's own sounds.
void AddSoundLimiter(World& w) {
    GameObject& go = w.CreateObject("AudioBattleManager");
    go.SetTag("AudioBattleManager");
    auto& limiter = go.AddComponent<AudioBattleManager>();
    static const struct {
        AudioBattleType kind;
        const char* clip;
        float length;
    } kClips[] = {{AudioBattleType::SWORD, "sword", 0.35f},      {AudioBattleType::ARROW, "arrow", 0.4f},
                  {AudioBattleType::CANNON, "cannon", 1.2f},     {AudioBattleType::CATAPULT, "catapult", 0.9f},
                  {AudioBattleType::MUSKET, "musket", 0.6f},     {AudioBattleType::GIANT, "giant", 0.8f},
                  {AudioBattleType::GENERIC, "generic", 0.3f},   {AudioBattleType::BALLISTA, "ballista", 0.5f},
                  {AudioBattleType::EXPLOSION, "explosion", 1.4f}, {AudioBattleType::MACHINE_GUN, "machine_gun", 0.25f},
                  {AudioBattleType::FIRE_BALL, "fire_ball", 0.7f}, {AudioBattleType::FIRE_EXPLOSION, "fire_explosion", 1.2f},
                  {AudioBattleType::HWACHA, "hwacha", 0.8f}};
    for (const auto& c : kClips)
        for (int i = 0; i < 3; ++i) {
            GameObject& voice = w.CreateObject(std::string(c.clip) + " voice " + std::to_string(i), &go.transform());
            voice.AddComponent<AudioSource>().clip = {c.clip, c.length};
            limiter.Voices(c.kind).push_back(&voice.transform());
        }
}

// The particle manager with four effects of every kind, switched off until played.
void AddParticleEffects(World& w) {
    GameObject& go = w.CreateObject("Particles_Manager");
    go.SetTag("Particles_Manager");
    auto& manager = go.AddComponent<Particles_Manager>();
    auto add = [&](std::vector<Ref<GameObject>>& list, const char* name, float duration, float lifetime, float size) {
        for (int i = 0; i < 4; ++i) {
            GameObject& effect = w.CreateObject(std::string(name) + " " + std::to_string(i), &go.transform());
            auto& p = effect.AddComponent<ParticleSystem>();
            p.duration = duration;
            p.emission.startLifetime = lifetime;
            p.emission.startSize = size;
            effect.SetActive(false);
            list.push_back(&effect);
        }
    };
    add(manager.PistolParticles, "Pistol Flash", 0.1f, 0.15f, 0.3f);
    add(manager.CannonParticles, "Cannon Blast", 0.3f, 0.8f, 1.2f);
    add(manager.GiantParticles, "Giant Impact", 0.3f, 0.7f, 1.5f);
    add(manager.MachineGunParticles, "Machine Gun Flash", 0.1f, 0.1f, 0.25f);
    add(manager.HwachaParticles, "Rocket Launch", 0.4f, 0.6f, 0.6f);
}

}  // namespace

void RegisterMainScene(World& world, GameContent& content, const MainSceneSettings& settings) {
    world.RegisterScene("MainScene", {[&content, settings](World& w) {
        SetUpPhysicsLayers(w.system<PhysicsWorld>());

        // Managers the others look up by tag when they wake come first.
        Manager<Audio_Manager>(w, "Audio_Manager", "Audio_Manager");
        AddSoundLimiter(w);
        AddParticleEffects(w);
        auto& ui = Manager<Ui_Manager>(w, "Ui_Manager", "Ui_Manager");
        auto& crosses = Manager<CrossPoolManager>(w, "CrossPoolManager", "CrossPoolManager");
        auto& arrows = Manager<BasicPoolManager>(w, "PoolManager_ArrowBow", "PoolManager_ArrowBow");
        auto& cannonBalls = Manager<BasicPoolManager>(w, "PoolManager_BulletCannon", "PoolManager_BulletCannon");
        auto& stones = Manager<BasicPoolManager>(w, "PoolManager_BulletCatapult", "PoolManager_BulletCatapult");

        GameObject& ground = w.CreateObject("Ground");
        ground.SetTag("Ground");
        ground.SetLayer(layers::kGround);
        auto& groundBox = ground.AddComponent<BoxCollider>();
        groundBox.SetSize({200.0f, 1.0f, 160.0f});
        groundBox.SetCenter({0.0f, -0.5f, 0.0f});

        GameObject& rig = w.CreateObject("CameraShake");
        GameObject& camObject = w.CreateObject("Main Camera", &rig.transform());
        camObject.SetTag("MainCamera");
        camObject.AddComponent<Camera>();
        rig.transform().SetPosition(settings.cameraPosition);
        camObject.transform().SetLocalRotation(Quaternion::Euler(settings.cameraEuler));

        auto& gc = Manager<GameController>(w, "GameController", "GameController");
        gc.ui_Manager = &ui;
        gc.crossPoolManager = &crosses;
        gc.poolManager_ArrowBow = &arrows;
        gc.poolManager_BulletCannon = &cannonBalls;
        gc.poolManager_BulletCatapult = &stones;
        gc.cameraShake = &rig.transform();

        auto& lm = Manager<Level_Manager>(w, "Level_Manager", "Level_Manager");
        lm.roster = &content.roster;
        lm.gc = &gc;
        lm.troopsNumber = settings.troopsNumber;
        lm.bossesNumber = settings.bossesNumber;
        gc.level_Manager = &lm;
    }});
}

}  // namespace rf
