#include "battle/SideGrid.h"

#include <algorithm>
#include <cmath>

#include "battle/GameController.h"
#include "core/Bounds.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"

namespace rf {

namespace {

// Rounding room for the lower bounds, so that a unit exactly as near as the best is never ruled out.
float Slack(float best) { return 1e-3f + best * 1e-5f; }

// Cells the grid may have for `units` units: about two units per cell in a packed army, and a
// bounded number whatever the spread.
double CellLimit(std::size_t units) { return 2.0 * static_cast<double>(units) + 16.0; }

// A query this many cells away from the grid's corner is answered by looking at every unit.
constexpr float kFarCells = 1.0e6f;

}  // namespace

bool SideGrid::Skipped(const BotInfo* unit) { return SkippedMovement(unit ? unit->movement() : nullptr); }

bool SideGrid::SkippedMovement(const BotMovement* m) {
    return m == nullptr || m->isDead || m->currentMovementState == MovementState::FLY;
}

SideGrid::Entry SideGrid::Describe(const BotMovement& m, uint32_t order, BotInfo* unit) {
    Entry e;
    const Vector3 p = m.transform().position();
    e.x = p.x;
    e.z = p.z;
    e.order = order;
    e.unit = unit;
    if (m.hasBigCollider) {
        e.margin = 0.75f;
        // The measure counts from the point of the big body's bounds nearest to the other unit.
        if (const CapsuleCollider* capsule = m.bigCollider.Get()) {
            const Bounds b = capsule->bounds();
            const Vector3 lo = b.Min(), hi = b.Max();
            const float dx = std::max(std::fabs(lo.x - p.x), std::fabs(hi.x - p.x));
            const float dz = std::max(std::fabs(lo.z - p.z), std::fabs(hi.z - p.z));
            e.reach = std::sqrt(dx * dx + dz * dz);
        }
    }
    return e;
}

void SideGrid::Rebuild(const std::vector<BotInfo*>& side, std::vector<uint8_t>& targetless) {
    if (unsorted_.capacity() < side.size()) {
        unsorted_.reserve(side.size());
        entries_.reserve(side.size());
        cellOf_.reserve(side.size());
        cellStart_.reserve(static_cast<std::size_t>(CellLimit(side.size())) + 1);
    }
    unsorted_.clear();
    maxReach_ = 0.0f;
    float minX = kFloatMax, minZ = kFloatMax, maxX = -kFloatMax, maxZ = -kFloatMax;
    for (std::size_t i = 0; i < side.size(); ++i) {
        BotInfo* unit = side[i];
        const BotMovement* m = unit ? unit->movement() : nullptr;
        if (SkippedMovement(m)) continue;
        const BotInfo* enemy = unit->closestEnemy ? unit->closestEnemy->enemy.Get() : nullptr;
        const BotMovement* enemyMovement = enemy ? enemy->movement() : nullptr;
        if (enemyMovement == nullptr || enemyMovement->isDead) targetless[i] = 1;
        const Entry e = Describe(*m, static_cast<uint32_t>(i), unit);
        // A unit at no finite place can be measured to by no one; it is never offered.
        if (!std::isfinite(e.x) || !std::isfinite(e.z) || !std::isfinite(e.reach)) continue;
        unsorted_.push_back(e);
        minX = std::min(minX, e.x);
        maxX = std::max(maxX, e.x);
        minZ = std::min(minZ, e.z);
        maxZ = std::max(maxZ, e.z);
        maxReach_ = std::max(maxReach_, e.reach);
    }
    entries_.clear();
    cellStart_.clear();
    columns_ = rows_ = 0;
    const std::size_t n = unsorted_.size();
    if (n == 0) return;

    // Cells of about two units each over the side's extent, coarser where the units are spread thin.
    const double width = static_cast<double>(maxX) - minX, depth = static_cast<double>(maxZ) - minZ;
    double size = std::max(0.5, std::sqrt(width * depth * 2.0 / static_cast<double>(n)));
    double columns = 0.0, rows = 0.0;
    for (;;) {
        columns = std::floor(width / size) + 1.0;
        rows = std::floor(depth / size) + 1.0;
        if (columns * rows <= CellLimit(n)) break;
        size *= 1.5;
    }
    columns_ = static_cast<int32_t>(columns);
    rows_ = static_cast<int32_t>(rows);
    cellSize_ = static_cast<float>(size);
    originX_ = minX;
    originZ_ = minZ;

    // Counting sort by cell, keeping side order within each cell.
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    cellOf_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = unsorted_[i];
        const int32_t cx = std::clamp(static_cast<int32_t>((e.x - originX_) / cellSize_), 0, columns_ - 1);
        const int32_t cz = std::clamp(static_cast<int32_t>((e.z - originZ_) / cellSize_), 0, rows_ - 1);
        cellOf_[i] = static_cast<uint32_t>(cz * columns_ + cx);
        ++cellStart_[cellOf_[i] + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    entries_.resize(n);
    for (std::size_t i = 0; i < n; ++i) entries_[cellStart_[cellOf_[i]]++] = unsorted_[i];
    // Each start has moved on to the next cell's start: shift them back.
    for (std::size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
}

void SideGrid::Consider(const BotInfo& unit, const Entry& query, const Entry& e, Hit& best, uint32_t& bestOrder,
                        uint64_t& evaluations) const {
    if (best.enemy) {
        // The measured points lie within each unit's reach of where it stands.
        const float dx = query.x - e.x, dz = query.z - e.z;
        const float low = std::sqrt(dx * dx + dz * dz) - query.reach - e.reach + query.margin + e.margin;
        if (low > best.distance + Slack(best.distance)) return;
    }
    const float d = GameController::CalculateDistance(unit, *e.unit);
    ++evaluations;
    if (best.enemy == nullptr || d < best.distance || (d == best.distance && e.order < bestOrder)) {
        best = {e.unit, d};
        bestOrder = e.order;
    }
}

SideGrid::Hit SideGrid::NearestByAll(const BotInfo& unit, const Entry& query, uint64_t& evaluations) const {
    Hit best;
    uint32_t bestOrder = 0;
    for (const Entry& e : entries_) Consider(unit, query, e, best, bestOrder, evaluations);
    return best;
}

SideGrid::Hit SideGrid::Nearest(const BotInfo& unit, uint64_t& evaluations) const {
    const BotMovement* m = unit.movement();
    if (m == nullptr || entries_.empty()) return {};
    const Entry query = Describe(*m, 0, nullptr);
    const float fx = (query.x - originX_) / cellSize_, fz = (query.z - originZ_) / cellSize_;
    if (!(std::fabs(fx) < kFarCells && std::fabs(fz) < kFarCells) || !std::isfinite(query.reach))
        return NearestByAll(unit, query, evaluations);

    // Rings of cells around the query's cell (which may lie outside the grid), nearest first.
    const int32_t cx = static_cast<int32_t>(std::floor(fx)), cz = static_cast<int32_t>(std::floor(fz));
    const float inX = query.x - (originX_ + static_cast<float>(cx) * cellSize_);
    const float inZ = query.z - (originZ_ + static_cast<float>(cz) * cellSize_);
    const float edge = std::max(0.0f, std::min({inX, cellSize_ - inX, inZ, cellSize_ - inZ}));
    const int32_t lastColumn = columns_ - 1, lastRow = rows_ - 1;
    const int32_t first = std::max({0, -cx, cx - lastColumn, -cz, cz - lastRow});
    const int32_t last = std::max({cx, lastColumn - cx, cz, lastRow - cz});

    Hit best;
    uint32_t bestOrder = 0;
    auto visit = [&](int32_t i, int32_t j) {
        const std::size_t c = static_cast<std::size_t>(j) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(i);
        for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k)
            Consider(unit, query, entries_[k], best, bestOrder, evaluations);
    };
    for (int32_t r = first; r <= last; ++r) {
        if (best.enemy) {
            // Every point of a cell r rings out is at least this far from the query.
            const float ring = r == 0 ? 0.0f : static_cast<float>(r - 1) * cellSize_ + edge;
            if (ring - query.reach - maxReach_ + query.margin > best.distance + Slack(best.distance)) break;
        }
        if (r == 0) {
            visit(cx, cz);
            continue;
        }
        const int32_t i0 = std::max(0, cx - r), i1 = std::min(lastColumn, cx + r);
        if (cz - r >= 0)
            for (int32_t i = i0; i <= i1; ++i) visit(i, cz - r);
        if (cz + r <= lastRow)
            for (int32_t i = i0; i <= i1; ++i) visit(i, cz + r);
        const int32_t j0 = std::max(0, cz - r + 1), j1 = std::min(lastRow, cz + r - 1);
        if (cx - r >= 0)
            for (int32_t j = j0; j <= j1; ++j) visit(cx - r, j);
        if (cx + r <= lastColumn)
            for (int32_t j = j0; j <= j1; ++j) visit(cx + r, j);
    }
    return best;
}

}  // namespace rf
