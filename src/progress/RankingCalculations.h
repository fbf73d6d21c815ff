#pragma once
// Elo ratings after a match, all in 32-bit floats. C, the step factor, falls from 60 for a new
// player to 25 after 20 games.
namespace rf {

class RankingCalculations {
public:
    static float ReturnC(float gamesPlayed);
    static float WinElo(float eloPlayer, float eloEnemy, float C);
    static float LoseElo(float eloPlayer, float eloEnemy, float C);
};

}  // namespace rf
