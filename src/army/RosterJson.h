#pragma once
// The roster as JSON text for tools (the headless runner's `roster` command): an array in Army
// order of {"troop", "value", "name", "price", "levels": [{"level", "health", "damage",
// "attackSpeed", "movementSpeed", "hitDistance", "penetration", "attackSpeedMultiplier",
// "movementSpeedMultiplier"}, ...]}, one object per stat level with that level's final stats.
// Every float is the shortest decimal that reads back as the same 32-bit float.
#include <string>

namespace rf {

class Roster;

// The JSON text on one line, without a line end.
std::string RosterJsonText(const Roster& roster);
// A float as a JSON number: the shortest decimal that reads back as the same float ("300",
// "0.8", "1e+06"); infinities and NaN, which JSON cannot hold, are written as null.
std::string JsonFloat(float value);

}  // namespace rf
