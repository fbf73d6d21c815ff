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

namespace rf {

namespace {

template <class T>
T& Manager(World& world, const char* name, const char* tag) {
    GameObject& go = world.CreateObject(name);
    go.SetTag(tag);
    return go.AddComponent<T>();
}

}  // namespace

void RegisterMainScene(World& world, GameContent& content, const MainSceneSettings& settings) {
    world.RegisterScene("MainScene", {[&content, settings](World& w) {
        SetUpPhysicsLayers(w.system<PhysicsWorld>());

        // Managers the others look up by tag when they wake come first.
        Manager<Audio_Manager>(w, "Audio_Manager", "Audio_Manager");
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
