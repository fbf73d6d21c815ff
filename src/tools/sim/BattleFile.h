#pragma once
// Battle descriptions read by the headless runner, checked field by field. Every problem is
// reported as one line naming the field by its path, e.g. `red[3].troop: unknown troop "Knigt"`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Army.h"
#include "core/BattleBounds.h"
#include "core/Bounds.h"
#include "core/LevelDesign.h"

namespace rf::sim {

struct PlacedUnit {
    Army troop = Army::None;
    float x = 0.0f;
    float z = 0.0f;
    int level = 0;
};

// `battle` files: units at given positions, and the battlefield design they were placed on
// (`environment`, optional: None when the file names none).
struct BattleFile {
    uint32_t seed = 0;
    std::vector<PlacedUnit> blue;
    std::vector<PlacedUnit> red;
    LevelDesign environment = LevelDesign::None;
};

// `balance` files: units laid out by the balance battle.
struct BalanceUnit {
    Army troop = Army::None;
    int level = 0;
};
struct BalanceFile {
    uint32_t seed = 0;
    float xPos = 0.0f;
    float zTop = 15.0f;
    float xOffset = 5.0f;
    float zOffset = 5.0f;
    std::vector<BalanceUnit> blue;
    std::vector<BalanceUnit> red;
};

template <class T>
struct FileResult {
    std::optional<T> value;
    std::string error;  // one line, empty on success
};

struct FieldLimits {
    float boundsX = kBattleBoundsX;  // blue needs -boundsX < x < 0, red 0 <= x < boundsX
    float boundsZ = kBattleBoundsZ;  // both |z| < boundsZ
};

// The world-aligned placement box of a unit standing at (x, 0, z), facing its side's way.
using PlacementBoxFn = std::function<Bounds(Army troop, float x, float z, bool isPlayer)>;

// Parses and checks a battle description. With `placementBox`, units whose boxes overlap are
// refused, naming both.
FileResult<BattleFile> ParseBattleFile(std::string_view text, const FieldLimits& limits,
                                       const PlacementBoxFn& placementBox);
// Parses and checks a balance description. The battle lays units out in columns from (xPos, zTop)
// down by zOffset, a column further out by xOffset once below -zTop (red carries on from where
// blue ended); every unit laid out must stand on the field as battle files must.
FileResult<BalanceFile> ParseBalanceFile(std::string_view text, const FieldLimits& limits = {});
// The first pair of units whose placement boxes overlap ("blue[1] (Knight) overlaps blue[0] (Man)"),
// or empty. Boxes that only touch do not overlap.
std::string FindOverlap(const BattleFile& file, const PlacementBoxFn& placementBox);

}  // namespace rf::sim
