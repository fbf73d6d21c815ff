#include "progress/RankingCalculations.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {
// The expected score of a player rated `a` against one rated `b`.
float Expected(float a, float b) { return 1.0f / (1.0f + std::pow(10.0f, (b - a) / 400.0f)); }
}  // namespace

float RankingCalculations::ReturnC(float gamesPlayed) { return 60.0f - 35.0f * std::min(1.0f, gamesPlayed / 20.0f); }

float RankingCalculations::WinElo(float eloPlayer, float eloEnemy, float C) {
    return eloPlayer + C * (1.0f - Expected(eloPlayer, eloEnemy));
}

// Computed through the enemy's expected score, as the online service does.
float RankingCalculations::LoseElo(float eloPlayer, float eloEnemy, float C) {
    return eloPlayer - C * (1.0f - Expected(eloEnemy, eloPlayer));
}

}  // namespace rf
