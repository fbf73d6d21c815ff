#pragma once
// The stats one unit fights with: a troop type's base stats after the percents of its stat
// level. The unit hub applies health, damage, movement speed and the two multipliers; attack
// speed, hit distance and penetration are only shown to the player.
#include <cstdint>

namespace rf {

struct StatsFinal {
    float healthFinal = 0.0f;                  // Health points at the start of the battle.
    float damageFinal = 0.0f;                  // Damage of one blow or shot.
    float attackSpeedFinal = 0.0f;             // Attacks per second after the level percent.
    float movementSpeedFinal = 0.0f;           // Running speed in points (0.4 m/s each).
    float hitDistance = 0.0f;                  // Attack reach of the type, unchanged.
    int32_t penetration = 0;                   // Enemies one attack can hurt, unchanged.
    float attackSpeedMultiplierFinal = 1.0f;   // The level's attack speed percent / 100.
    float movementSpeedMultiplierFinal = 1.0f; // The level's movement speed percent / 100.

    bool operator==(const StatsFinal&) const = default;
};

}  // namespace rf
