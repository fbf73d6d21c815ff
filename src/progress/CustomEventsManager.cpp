/*
 * Builds level ids and records battle outcomes through Analytics; LevelID(true, 2) gives "Epic
 * Level 2", sent as "ID_Epic Level 2", so callers pass the id without the prefix.
 */
#include "progress/CustomEventsManager.h"

#include "platform/Analytics.h"

namespace rf {

void CustomEventsManager::Send_LevelWon(World& world, const std::string& levelID) {
    world.system<Analytics>().CustomEvent("Unique_Level_Won", {{"level_id", "ID_" + levelID}});
}

void CustomEventsManager::Send_LevelLost(World& world, const std::string& levelID) {
    world.system<Analytics>().CustomEvent("Unique_Level_Lost", {{"level_id", "ID_" + levelID}});
}

std::string CustomEventsManager::LevelID(bool epic, int index) { return (epic ? "Epic Level " : "Level ") + std::to_string(index); }

}  // namespace rf
