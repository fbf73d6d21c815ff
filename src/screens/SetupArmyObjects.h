#pragma once
// The battle scene's army set-up objects: the two placement quads covering the battle bounds (on
// their own layer, tinted by their side while open), the set-up camera rig with its move joystick
// at the bottom right, the full-screen touch panel behind every other panel, and the battle
// screen's tap detector that gives a tapped unit the head camera.
#include "core/Vector3.h"

namespace rf {

class GameController;
class GameObject;
class Level_Manager;
class TapManager;
class World;

struct SetupArmySettings {
    bool placing = false;                             // the world opens on army placement
    Vector3 cameraStartPos{0.0f, 30.0f, -40.0f};      // the set-up camera inside its rig: south of
    float cameraPitch = 36.869898f;                   // the field, looking at (0, 0, 0)
};

// Names of the objects made here, for the screens that show and hide them.
inline constexpr const char* kSetupCameraRig = "SetupArmyCamera";
inline constexpr const char* kSetupTouchCanvas = "SetupArmy_TouchCanvas";
inline constexpr const char* kSetupJoystickCanvas = "SetupArmy_JoystickCanvas";
inline constexpr const char* kBattleTapCanvas = "Battle_TapCanvas";

// Makes the objects and hands them to the army manager, with the scene's placement values (both
// unit layers for `blockMask` and `botMask`, the quads' own layer, 100 units a side in Custom, the
// automatic action on). With `placing`, the set-up rig, touch panel, joystick and both quads are
// on (the scene switches its battle rig off); otherwise they are off and the tap detector is on.
// What the screens switch later: the battle screen's tap manager and the layer of its detector.
struct BattleTapObjects {
    TapManager* tapManager = nullptr;
    GameObject* tapLayer = nullptr;
};
BattleTapObjects AddSetupArmyObjects(World& world, Level_Manager& lm, GameController& gc, const SetupArmySettings& settings);

}  // namespace rf
