#pragma once
// One cell of the enemy heat map that plans flights: the share of the counted enemy units that
// stand in it, its column and row (0 to 7 along x and z) and its centre. `distanceFromDragon` is
// the planar distance from the centre to the flyer, written only for the cells chosen as waypoints.
#include <cstdint>
#include <vector>

namespace rf {

struct FlyHeatMap {
    float percent = 0.0f;
    int32_t i = 0;
    int32_t j = 0;
    float xPos = 0.0f;
    float zPos = 0.0f;
    float distanceFromDragon = 0.0f;

    FlyHeatMap() = default;
    FlyHeatMap(float percentValue, int32_t column, int32_t row, float x, float z)
        : percent(percentValue), i(column), j(row), xPos(x), zPos(z) {}
};

// Stable sort of cells by `before` without a scratch buffer (a few dozen cells once per take-off),
// so cells that compare equal keep their order.
template <class Before>
void StableSortCells(std::vector<FlyHeatMap>& cells, Before before) {
    for (std::size_t k = 1; k < cells.size(); ++k) {
        const FlyHeatMap cell = cells[k];
        std::size_t n = k;
        for (; n > 0 && before(cell, cells[n - 1]); --n) cells[n] = cells[n - 1];
        cells[n] = cell;
    }
}

}  // namespace rf
