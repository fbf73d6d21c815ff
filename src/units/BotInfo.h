#pragma once
// The record of one unit copy, made by the army manager when it creates the unit and kept for as
// long as the game runs: the unit's object, its roster entry, side, stat level, hub, placement
// box and its nearest-enemy record. The battle registry, the army manager's lists and the unit's
// movement share it; handles to it read as none once it is deleted.
//
// `boxSize` is half the "BoxCenter" marker's scale with x and z exchanged, because units stand
// turned by 90 or 270 degrees while placement overlaps are tested with world-aligned boxes.
#include <cstdint>
#include <optional>

#include "core/Vector3.h"
#include "platform/Ref.h"
#include "units/BotDistance.h"

namespace rf {

class AllReferencesManager;
class ArmyInspector;
class BotMovement;
class BotInfoSetUp;
class Component;
class GameObject;
class Level_Manager;
class Transform;

class BotInfo final : public Identity {
public:
    Ref<GameObject> unitObject;                 // the unit; its name is its registry key
    ArmyInspector* armyInspector = nullptr;     // roster entry of the troop type
    Ref<Transform> boxCenter;                   // the "BoxCenter" marker (deactivated)
    Vector3 boxSize;                            // half extents of the placement box
    bool isPlayer = false;                      // blue side; false until SetUp
    int32_t statsLvL = 0;                       // stat level the unit fights with
    Ref<Level_Manager> level_Manager;           // the army manager
    Ref<AllReferencesManager> referencesManager;  // the unit's hub
    Ref<BotInfoSetUp> botInfoUpgrades;          // the unit's appearance component, may be none
    std::optional<BotDistance> closestEnemy;    // nearest-enemy record; none before the first sweep
    int32_t sendID = 0;                         // creation sequence number
    int32_t receiveID = -1;                     // unused by the battle

    // Takes the unit's marker, hub and army manager; locks the body to sliding and yaw turns.
    BotInfo(GameObject& unit, ArmyInspector* armyInspector, int32_t sendID);
    BotInfo(const BotInfo&) = delete;
    BotInfo& operator=(const BotInfo&) = delete;

    // Stores the stat level.
    void SetUpStatsLvL(int32_t level) { statsLvL = level; }
    // Joins a side: kinematic body, no nearest enemy, the movement told its side and record, and
    // the unit's physics layer ("Bot" for blue, "Bot2" for red).
    void SetUp(bool player);
    // Applies the troop's stats at the unit's level through the hub.
    void InitStats();

    // The unit's movement state machine, or null when the hub or the movement is missing.
    BotMovement* movement() const;

private:
    // The hub's movement once it has woken (it never changes after): the nearest-target sweep
    // asks for it thousands of times a frame, and the hub itself then stays out of the cache.
    mutable Ref<BotMovement> movement_;
};

}  // namespace rf
