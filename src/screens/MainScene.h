#pragma once
// The battle scene "MainScene": the managers every battle needs (each on an object with its tag),
// the battlefield ground, the camera rig with the main camera at the battle camera's start pose,
// and the army manager, whose start-up fills the unit pools from the troop templates.
#include <string>
#include <vector>

#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "progress/DateTime.h"
#include "screens/EnvironmentObjects.h"
#include "screens/MainWorld.h"
#include "screens/SetupArmyObjects.h"

namespace rf {

class GameContent;
class GameObject;
class World;
struct LevelsContent;
struct PlayersSetUp;

struct MainSceneSettings {
    int troopsNumber = 2;   // copies made at start per regular troop type
    int bossesNumber = 1;   // per boss type
    Vector3 cameraPosition{0.0f, 13.0f, -30.0f};  // battle camera start pose: south of the field,
    Vector3 cameraEuler{22.0f, 0.0f, 0.0f};       // looking north over both armies
    // Progress: the levels, the boss table and the date a fresh install records (each may be
    // absent; they must outlive the world).
    const LevelsContent* levels = nullptr;
    const std::vector<PlayersSetUp>* bosses = nullptr;
    DateTime now{2000, 1, 1, 0, 0, 0};
    SetupArmySettings setupArmy;                  // army placement: quads, set-up camera, touch
    EnvironmentSettings environments;             // the battlefield's scenery (none by default)
    MainWorldSettings mainWorld;                  // the game's main world: screens, rigs, menu
};

// The plain battlefield ground (tagged "Ground", on the ground layer) in the scene being built.
GameObject& AddBattleGround(World& world);

// Registers "MainScene" in `world`; `content` must outlive the world.
void RegisterMainScene(World& world, GameContent& content, const MainSceneSettings& settings = {});

}  // namespace rf
