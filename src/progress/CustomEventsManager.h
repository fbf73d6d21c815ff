#pragma once
// The level events: each campaign or epic battle's outcome, recorded with the analytics facility
// as "Unique_Level_Won" or "Unique_Level_Lost" with "level_id" = "ID_" + the level's id
// ("Level 3" for the fourth campaign level, "Epic Level 2" for the third epic level).
#include <string>

namespace rf {

class World;

class CustomEventsManager {
public:
    static void Send_LevelWon(World& world, const std::string& levelID);
    static void Send_LevelLost(World& world, const std::string& levelID);
    // The id of a level: "Level " or "Epic Level " and its 0-based index.
    static std::string LevelID(bool epic, int index);
};

}  // namespace rf
