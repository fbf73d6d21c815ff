#pragma once
// `ragfield-sim matrix`: equal-gold battles between every two of a list of troops, at seeds 1 ... N
// and with both colour assignments, run in worker processes and gathered in a fixed order, so the
// printed line is the same bytes for any number of workers. `--mirror` runs every troop against
// itself instead (10 v 10) and reports how often each colour won.
#include <iosfwd>
#include <string>
#include <vector>

#include "core/Army.h"
#include "tools/sim/MatrixJson.h"
#include "tools/sim/SimOptions.h"

namespace rf {

class GameContent;

namespace sim {

// Everything a matrix run needs, checked against the game's data.
struct MatrixPlan {
    std::vector<Army> troops;
    std::vector<int> counts;     // units of each troop per side
    std::vector<float> pitches;  // layout spacing of each troop
    std::vector<int> levels;     // the level each troop fights at
    int seeds = 10;
    double maxSeconds = 120.0;
    bool mirror = false;

    // Battles in the run: pairs × seeds × 2 colours, or troops × seeds for the mirror.
    int BattleCount() const;
};

inline constexpr int kMirrorUnits = 10;

// The plan for the options, or one line saying what is wrong with them (an unknown troop, a
// troop the gold cannot buy, an army too large for the field ...).
struct MatrixPlanResult {
    std::vector<MatrixPlan> plan;  // one element on success
    std::string error;
    int status = 0;  // 2 for bad options, 1 when the game's data fails
};
MatrixPlanResult PlanMatrix(GameContent& content, const SimOptions& options);

// Battle `task` of the plan: which troop is blue and which red, and the seed.
struct MatrixBattle {
    Army blue = Army::None, red = Army::None;
    size_t blueIndex = 0, redIndex = 0;
    uint32_t seed = 1;
};
MatrixBattle MatrixBattleAt(const MatrixPlan& plan, int task);
// Runs one battle of the plan in a fresh world.
MatrixOutcome RunMatrixBattle(GameContent& content, const MatrixPlan& plan, const MatrixBattle& battle);

// Counts the outcomes (in task order) into the matrix or the mirror figure.
Matrix GatherMatrix(const MatrixPlan& plan, const std::vector<MatrixOutcome>& outcomes);
MirrorFigure GatherMirror(const MatrixPlan& plan, const std::vector<MatrixOutcome>& outcomes);

// The whole command: prints the JSON line to `out`, progress and errors to stderr. Returns the
// exit status (0, 2 for bad options, 1 for an internal failure).
int RunMatrixCommand(GameContent& content, const SimOptions& options, std::ostream& out);

}  // namespace sim
}  // namespace rf
