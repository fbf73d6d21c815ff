#pragma once
// The units of one side that can be targeted (alive, on the ground, with a movement), bucketed by
// where they stand on the ground plane, for nearest-enemy queries by rings of cells. The answer is
// exactly the battle's distance measure (GameController::CalculateDistance): the grid only rules
// out units that cannot be nearer, using each unit's reach (how far its big body's bounds stretch
// from where it stands; 0 for other units). Among equally near units the first in side order wins.
//
// Rebuilt from the side list at every use, since units move every frame. The buffers grow to the
// largest side seen and are then reused, so rebuilding in a running battle allocates nothing.
#include <cstdint>
#include <vector>

#include "core/MathUtil.h"

namespace rf {

class BotInfo;
class BotMovement;

class SideGrid {
public:
    struct Hit {
        BotInfo* enemy = nullptr;  // none when the grid holds no unit
        float distance = kFloatMax;
    };

    // Buckets the targetable units of `side` (its order is the order ties are decided in). In the
    // same pass, sets the flag in `targetless` (one per side position) of each of them whose
    // nearest-enemy record is missing or names no living enemy.
    void Rebuild(const std::vector<BotInfo*>& side, std::vector<uint8_t>& targetless);
    // The unit of the grid nearest to `unit` by the battle's distance measure. `evaluations`
    // counts the distances measured.
    Hit Nearest(const BotInfo& unit, uint64_t& evaluations) const;
    std::size_t size() const { return entries_.size(); }

    // Whether the targeting sweeps pass over the unit: dead, in flight or without a movement.
    static bool Skipped(const BotInfo* unit);

private:
    struct Entry {
        float x = 0.0f, z = 0.0f;  // where the unit stands
        float reach = 0.0f;        // its big body's farthest extent from there
        float margin = 0.0f;       // what the distance measure adds for its big body
        uint32_t order = 0;        // position in the side list
        BotInfo* unit = nullptr;
    };
    static bool SkippedMovement(const BotMovement* m);
    static Entry Describe(const BotMovement& m, uint32_t order, BotInfo* unit);
    // Takes the entry if it is nearer than `best` (or as near and earlier in side order).
    void Consider(const BotInfo& unit, const Entry& query, const Entry& e, Hit& best, uint32_t& bestOrder,
                  uint64_t& evaluations) const;
    Hit NearestByAll(const BotInfo& unit, const Entry& query, uint64_t& evaluations) const;

    std::vector<Entry> entries_;      // bucketed by cell
    std::vector<Entry> unsorted_;     // gathered in side order before bucketing
    std::vector<uint32_t> cellStart_;  // entries of cell c: [cellStart_[c], cellStart_[c + 1])
    std::vector<uint32_t> cellOf_;     // cell of each unsorted entry
    float originX_ = 0.0f, originZ_ = 0.0f, cellSize_ = 1.0f;
    int32_t columns_ = 0, rows_ = 0;
    float maxReach_ = 0.0f;
};

}  // namespace rf
