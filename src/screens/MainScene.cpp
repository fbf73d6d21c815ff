#include "screens/MainScene.h"

#include <memory>
#include <string>

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "army/LevelsFile.h"
#include "progress/FirstSave_SetUp.h"
#include "progress/Prefs_Players.h"
#include "progress/Shop_Manager.h"
#include "audio/Audio_Manager.h"
#include "battle/GameController.h"
#include "battle/PhysicsLayers.h"
#include "platform/Camera.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "screens/Ui_Manager.h"
#include "tools/Constant.h"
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

// The projectile template of each pool, in the order of BasicPoolManager::kTags, and the copies
// each pool makes when it wakes.
struct PoolItem {
    const char* templateName;
    int32_t startNumber;
};
constexpr PoolItem kPoolItems[BasicPoolManager::kTags.size()] = {
    {"Projectile_Arrow", 24},           {"Projectile_CannonBall", 6},      {"Projectile_Stone", 4},
    {"Projectile_Bullet", 24},          {"Projectile_SentinelArrowBlue", 4}, {"Projectile_SentinelArrowRed", 4},
    {"Projectile_CrossbowBolt", 12},    {"Projectile_BallistaSpearBlue", 4}, {"Projectile_BallistaSpearRed", 4},
    {"Projectile_Shuriken", 4},         {"Projectile_FireballBlue", 6},    {"Projectile_FireballRed", 6},
    {"Projectile_Javelin", 4}};
constexpr const char* kCrossTemplate = "GraveCross";

// The scene's own templates, built once per world (they live with the templates, across loads).
struct SceneTemplates {
    Ref<GameObject> items[BasicPoolManager::kTags.size()];
    Ref<GameObject> cross;

    void Build(World& w, GameContent& content) {
        for (std::size_t i = 0; i < BasicPoolManager::kTags.size(); ++i)
            if (!items[i]) items[i] = Make(w, content, kPoolItems[i].templateName);
        if (!cross) cross = Make(w, content, kCrossTemplate);
    }
    static GameObject* Make(World& w, GameContent& content, const char* name) {
        // A data folder without the scene templates still gives a battle, without projectiles.
        if (!content.templates.Has(name)) return nullptr;
        DataErrors errors;
        GameObject* go = content.BuildSceneTemplate(w, name, errors);
        if (go == nullptr) w.log().Write("MainScene: template " + std::string(name) + ": " + errors.Text());
        return go;
    }
};

}  // namespace

GameObject& AddBattleGround(World& w) {
    GameObject& ground = w.CreateObject("Ground");
    ground.SetTag("Ground");
    ground.SetLayer(layers::kGround);
    auto& groundBox = ground.AddComponent<BoxCollider>();
    groundBox.SetSize({200.0f, 1.0f, 160.0f});
    groundBox.SetCenter({0.0f, -0.5f, 0.0f});
    return ground;
}

namespace {

// What the main scene's later loading steps build on, made by its first step.
struct MainSceneParts {
    Ref<Ui_Manager> ui;
    Ref<GameController> gc;
    Ref<Level_Manager> lm;
    Ref<Audio_Manager> audio;
    Ref<GameObject> rig;
};

// The managers every battle needs, the ground and the camera rig.
void AddManagers(World& w, GameContent& content, const MainSceneSettings& settings, SceneTemplates& sceneTemplates,
                 MainSceneParts& parts) {
    sceneTemplates.Build(w, content);
    SetUpPhysicsLayers(w.system<PhysicsWorld>());

    // The stored keys exist before anything reads the store: FirstSave_SetUp is made first,
    // so its Start (which creates them) runs before every other start.
    auto& players = Manager<Prefs_Players>(w, "Prefs_Players", "Prefs_Players");
    if (settings.bosses) players.Players_SetUp = *settings.bosses;
    auto& firstSave = Manager<FirstSave_SetUp>(w, "FirstSave_SetUp", "FirstSave_SetUp");
    firstSave.prefs_Players = &players;
    firstSave.now = settings.now;

    // Managers the others look up by tag when they wake come first.
    auto& audio = Manager<Audio_Manager>(w, "Audio_Manager", "Audio_Manager");
    AddSoundLimiter(w);
    AddParticleEffects(w);
    auto& ui = Manager<Ui_Manager>(w, "Ui_Manager", "Ui_Manager");
    auto& crosses = Manager<CrossPoolManager>(w, "CrossPoolManager", "CrossPoolManager");
    crosses.cross = sceneTemplates.cross;
    crosses.startNumber = 8;
    crosses.materialPlayer = MaterialSlot::Metal;
    crosses.materialEnemy = MaterialSlot::Wood;
    BasicPoolManager* pools[BasicPoolManager::kTags.size()] = {};
    for (std::size_t i = 0; i < BasicPoolManager::kTags.size(); ++i) {
        const std::string tag(BasicPoolManager::kTags[i]);
        pools[i] = &Manager<BasicPoolManager>(w, tag.c_str(), tag.c_str());
        pools[i]->item_level1 = sceneTemplates.items[i];
        pools[i]->startNumber = kPoolItems[i].startNumber;
    }
    auto& arrows = *pools[0];
    auto& cannonBalls = *pools[1];
    auto& stones = *pools[2];

    AddBattleGround(w);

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
    lm.ui_Manager = &ui;
    lm.audio_Manager = &audio;
    gc.level_Manager = &lm;
    lm.prefs_Players = &players;
    players.ui_Manager = &ui;
    players.audio_Manager = &audio;
    if (settings.levels) {
        lm.unlockEpicLevelsIndex = settings.levels->unlockEpicLevelsIndex;
        lm.LevelsValues = settings.levels->campaign;
        lm.EpicLevelsValues = settings.levels->epic;
        lm.SetLevelsNames();
        lm.SetEpicLevelsNames();
    }
    auto& shop = Manager<Shop_Manager>(w, "Shop_Manager", "Shop_Manager");
    shop.ui_Manager = &ui;
    shop.level_Manager = &lm;
    shop.prefs_Players = &players;
    shop.audio_Manager = &audio;
    ui.level_Manager = &lm;
    ui.shop_Manager = &shop;
    ui.audio_Manager = &audio;
    parts = {&ui, &gc, &lm, &audio, &rig};
}

// The field's set-up objects and scenery, and in the main world every screen.
void AddFieldAndScreens(World& w, GameContent& content, const MainSceneSettings& settings, MainSceneParts& parts) {
    Level_Manager& lm = *parts.lm.Get();
    GameController& gc = *parts.gc.Get();
    const BattleTapObjects taps = AddSetupArmyObjects(w, lm, gc, settings.setupArmy);
    AddEnvironmentObjects(w, lm, content.environments, settings.environments);
    if (settings.mainWorld.on) {
        AddMainWorld(w, content, *parts.ui.Get(), gc, lm, *parts.audio.Get(), *parts.rig.Get(), taps, settings.levels,
                     settings.mainWorld);
        return;
    }
    // While armies are placed the set-up rig is the main camera.
    parts.rig->SetActive(!settings.setupArmy.placing);
}

}  // namespace

void RegisterMainScene(World& world, GameContent& content, const MainSceneSettings& settings) {
    auto sceneTemplates = std::make_shared<SceneTemplates>();
    auto parts = std::make_shared<MainSceneParts>();
    World::SceneSteps steps;
    steps.push_back([&content, settings, sceneTemplates, parts](World& w) {
        AddManagers(w, content, settings, *sceneTemplates, *parts);
        if (settings.mainWorld.on) {
            // The host bridge of the scene, answering from the host settings from its first call.
            Constant& bridge = Constant::In(w);
            bridge.config = settings.mainWorld.host;
        }
        if (!settings.mainWorld.on) AddFieldAndScreens(w, content, settings, *parts);
    });
    if (settings.mainWorld.on) {
        // The main world loads in steps a loading screen can follow: the screens, the troop
        // portraits, then the copies of one troop type per step (woken by the army manager's Start).
        steps.push_back([&content, settings, parts](World& w) { AddFieldAndScreens(w, content, settings, *parts); });
        steps.push_back([settings](World&) {
            if (settings.mainWorld.drawPortraits) settings.mainWorld.drawPortraits();
        });
        for (Army a : kAllArmies)
            if (content.HasTemplate(a))
                steps.push_back([parts, a](World&) {
                    if (Level_Manager* lm = parts->lm.Get()) lm->PrepareCopies(a);
                });
    }
    world.RegisterScene("MainScene", std::move(steps));
}

}  // namespace rf
