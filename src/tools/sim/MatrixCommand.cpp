/*
 * Plans, runs and gathers the battles of a troop matrix or of its mirror variant. PlanMatrix turns
 * the options into a MatrixPlan, and MatrixBattleAt maps each task number to a battle by
 * arithmetic alone. Worker processes run the tasks and send back one letter each. The gathering
 * step calls MatrixBattleAt again with the same numbers to learn which cell a letter belongs to,
 * so the results must stay in task order and the plan must not change in between.
 */
#include "tools/sim/MatrixCommand.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "army/GameContent.h"
#include "platform/process/WorkerProcesses.h"
#include "platform/raster/FontFace.h"
#include "tools/sim/MatrixLayout.h"
#include "tools/sim/MatrixPicture.h"
#include "tools/sim/MatrixProgress.h"
#include "tools/sim/SimSession.h"

namespace rf::sim {

namespace {

// The file is a font collection, so the family has to be named as well.
constexpr const char* kFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kFontFamily = "Noto Sans CJK SC";

// An empty plan list is what marks a failure; the default status 2 stands for bad options.
MatrixPlanResult Refuse(std::string error, int status = 2) { return {{}, std::move(error), status}; }

// Pair number `pair` of the unordered pairs (i < j) of n troops, in row order.
std::pair<size_t, size_t> PairAt(size_t n, int pair) {
    // Row i holds the n - 1 - i pairs that start with i. For n = 4 the rows hold 3, 2 and 1 pairs:
    // pair 4 skips row 0, becomes 1 in row 1 and gives {1, 3}.
    for (size_t i = 0; i + 1 < n; ++i) {
        const int inRow = static_cast<int>(n - 1 - i);
        if (pair < inRow) return {i, i + 1 + static_cast<size_t>(pair)};
        pair -= inRow;
    }
    // Reached only when `pair` is n * (n - 1) / 2 or more, which task numbers below BattleCount()
    // never produce.
    return {0, 0};
}

// Turns the workers' letters back into outcomes. The first result that is not exactly one known
// letter sets `error` and discards the whole list, since a gap would shift the later battles onto
// wrong cells.
std::vector<MatrixOutcome> Outcomes(const std::vector<std::string>& results, std::string& error) {
    std::vector<MatrixOutcome> out;
    out.reserve(results.size());
    for (size_t i = 0; i < results.size(); ++i) {
        const std::string& r = results[i];
        if (r.size() != 1 || std::string_view("BRDT").find(r[0]) == std::string_view::npos) {
            error = "battle " + std::to_string(i) + " sent back a malformed result";
            return {};
        }
        // The cast is valid because the enum's values are these same four characters.
        out.push_back(static_cast<MatrixOutcome>(r[0]));
    }
    return out;
}

}  // namespace

int MatrixPlan::BattleCount() const {
    const int n = static_cast<int>(troops.size());
    // With 4 troops and 10 seeds, the matrix has 6 pairs * 10 * 2 = 120 battles and the mirror 4 *
    // 10 = 40.
    return mirror ? n * seeds : n * (n - 1) / 2 * seeds * 2;
}

// Builds the plan in two passes: first the troop list, then count, pitch and level for each troop.
// It stops at the first problem, so a plan that is returned has passed all the checks.
MatrixPlanResult PlanMatrix(GameContent& content, const SimOptions& o) {
    MatrixPlan plan;
    plan.seeds = o.seeds;
    plan.maxSeconds = o.maxSeconds;
    plan.mirror = o.mirror;
    // Without --troops the plan takes every troop that has a template, bosses left out. A boss can
    // still be named explicitly.
    if (o.troops.empty()) {
        for (Army a : kAllArmies)
            if (!IsBoss(a) && content.HasTemplate(a)) plan.troops.push_back(a);
    }
    for (const std::string& name : o.troops) {
        std::optional<Army> a = ParseArmy(name);
        if (!a || *a == Army::None) return Refuse("--troops: unknown troop \"" + name + "\"");
        if (!content.HasTemplate(*a)) return Refuse("--troops: troop \"" + name + "\" has no template yet");
        // A repeated troop would give a pair of the troop with itself and put battles on the
        // diagonal.
        for (Army seen : plan.troops)
            if (seen == *a) return Refuse("--troops: " + name + " is named twice");
        plan.troops.push_back(*a);
    }
    if (!plan.mirror && plan.troops.size() < 2) return Refuse("--troops: the matrix needs at least two troops");

    // The placement boxes come from the troop templates, which live in a world.
    SimSession boxes(content, 1, false);
    // Status 1, because a session that cannot start is not the fault of the options.
    if (!boxes.ok()) return Refuse(boxes.error(), 1);
    for (Army a : plan.troops) {
        const std::string name(ArmyName(a));
        const int price = content.roster.Get(a).price;
        // The mirror keeps this fixed count, so it needs neither a price nor enough gold.
        int count = kMirrorUnits;
        if (!plan.mirror) {
            if (price <= 0) return Refuse("--troops: " + name + " has no gold price");
            // Integer division leaves the remainder unspent: 1000 gold at a price of 300 buys 3
            // units. The price check above also keeps the divisor from being zero.
            count = o.gold / price;
            if (count < 1)
                return Refuse("--gold " + std::to_string(o.gold) + " buys no " + name + " (" + std::to_string(price) + " gold each)");
        }
        // The box is measured once per side, as MatrixLayout expects the box of a unit standing on
        // that side.
        const Bounds blueBox = boxes.PlacementBox(a, 0.0f, 0.0f, true), redBox = boxes.PlacementBox(a, 0.0f, 0.0f, false);
        // Taken from blue's box and used for both sides, which keeps red an exact mirror image of
        // blue.
        const float pitch = MatrixPitch(blueBox);
        // As the game places them: Giant, Guard and Hwacha at 2, bosses (never upgraded) at 0.
        const int level = IsFixedAtLevel2(a) ? 2 : IsBoss(a) ? 0 : o.level;
        if (!BlockFitsField(MatrixBlock(a, level, count, true, pitch), blueBox, FieldLimits{}) ||
            !BlockFitsField(MatrixBlock(a, level, count, false, pitch), redBox, FieldLimits{}))
            return Refuse("--gold " + std::to_string(o.gold) + ": " + std::to_string(count) + " " + name +
                          " do not fit on the field in rows of " + std::to_string(kMatrixRowLength));
        // These three lists grow in step with plan.troops; RunMatrixBattle reads all of them with
        // the same index.
        plan.counts.push_back(count);
        plan.pitches.push_back(pitch);
        plan.levels.push_back(level);
    }
    return {{std::move(plan)}, "", 0};
}

// Depends on nothing but the plan and the task number, so a worker and the gathering code get the
// same battle. `task` must be in 0 ... BattleCount() - 1, and plan.seeds must not be 0 because it
// divides.
MatrixBattle MatrixBattleAt(const MatrixPlan& plan, int task) {
    MatrixBattle b;
    if (plan.mirror) {
        // With 10 seeds, task 25 is troop 2 against itself at seed 6.
        b.blueIndex = b.redIndex = static_cast<size_t>(task / plan.seeds);
        b.seed = static_cast<uint32_t>(task % plan.seeds + 1);
    } else {
        // Tasks 2k and 2k + 1 are the same pair and seed with the colours exchanged. With 3 troops
        // and 10 seeds, task 25 has run 12: pair 1, which is {0, 2}, at seed 3, and swapped, so
        // troop 2 is blue and troop 0 red.
        const bool swapped = task % 2 == 1;
        const int run = task / 2;
        auto [i, j] = PairAt(plan.troops.size(), run / plan.seeds);
        b.seed = static_cast<uint32_t>(run % plan.seeds + 1);
        b.blueIndex = swapped ? j : i;
        b.redIndex = swapped ? i : j;
    }
    b.blue = plan.troops[b.blueIndex];
    b.red = plan.troops[b.redIndex];
    return b;
}

MatrixOutcome RunMatrixBattle(GameContent& content, const MatrixPlan& plan, const MatrixBattle& b) {
    SimSession session(content, b.seed, false);
    // Thrown because the return type has no value for a battle that could not start.
    if (!session.ok()) throw std::runtime_error(session.error());
    BattleFile file;
    file.seed = b.seed;
    file.blue = MatrixBlock(b.blue, plan.levels[b.blueIndex], plan.counts[b.blueIndex], true, plan.pitches[b.blueIndex]);
    file.red = MatrixBlock(b.red, plan.levels[b.redIndex], plan.counts[b.redIndex], false, plan.pitches[b.redIndex]);
    const BattleOutcome outcome = session.RunBattle(file, plan.maxSeconds);
    if (outcome.result == "Win") return MatrixOutcome::BlueWon;
    if (outcome.result == "Defeat") return MatrixOutcome::RedWon;
    if (outcome.result == "Draw") return MatrixOutcome::Draw;
    // Any other result text counts as a time-out.
    return MatrixOutcome::Timeout;
}

// Each battle is counted twice, once from either troop's side, so cells [i][j] and [j][i] stay
// complements of each other. The position in `outcomes` is the task number.
Matrix GatherMatrix(const MatrixPlan& plan, const std::vector<MatrixOutcome>& outcomes) {
    Matrix m(plan.troops);
    for (size_t task = 0; task < outcomes.size(); ++task) {
        const MatrixBattle b = MatrixBattleAt(plan, static_cast<int>(task));
        m.cells[b.blueIndex][b.redIndex].Add(outcomes[task], true);
        m.cells[b.redIndex][b.blueIndex].Add(outcomes[task], false);
    }
    return m;
}

MirrorFigure GatherMirror(const MatrixPlan& plan, const std::vector<MatrixOutcome>& outcomes) {
    MirrorFigure f;
    f.troops = plan.troops;
    f.counts.resize(plan.troops.size());
    for (size_t task = 0; task < outcomes.size(); ++task) {
        // In a mirror plan both indices are equal, so blueIndex names the one troop that fought.
        MirrorFigure::Counts& c = f.counts[MatrixBattleAt(plan, static_cast<int>(task)).blueIndex];
        switch (outcomes[task]) {
            case MatrixOutcome::BlueWon: ++c.blue; break;
            case MatrixOutcome::RedWon: ++c.red; break;
            case MatrixOutcome::Draw: ++c.draws; break;
            case MatrixOutcome::Timeout: ++c.timeouts; break;
        }
    }
    return f;
}

int RunMatrixCommand(GameContent& content, const SimOptions& o, std::ostream& out) {
    auto report = [](const std::string& line, int status) {
        std::fprintf(stderr, "ragfield-sim: %s\n", line.c_str());
        return status;
    };
    // The picture's target was checked with every other command's before the run started.
    MatrixPlanResult planned = PlanMatrix(content, o);
    if (planned.plan.empty()) return report(planned.error, planned.status);
    // A reference into `planned`, which has to live as long as the plan is used.
    const MatrixPlan& plan = planned.plan.front();

    // The font is loaded before the battles, so a missing font does not waste the run.
    std::unique_ptr<FontFace> font;
    if (!o.picture.empty()) {
        std::string error;
        font = FontFace::Load(kFontFile, kFontFamily, error);
        if (!font) return report("cannot draw the matrix: " + error, 1);
    }

    const int total = plan.BattleCount();
    MatrixProgress progress(stderr, total);
    // The first callback runs a battle and packs its outcome into one letter, the form Outcomes()
    // reads back. Without a positive --jobs the number of processors is used.
    WorkerRun run = RunInWorkerProcesses(
        total, o.jobs > 0 ? o.jobs : ProcessorCount(),
        [&](int task) { return std::string(1, static_cast<char>(RunMatrixBattle(content, plan, MatrixBattleAt(plan, task)))); },
        [&](int done) { progress.Update(done); });
    if (!run.ok()) {
        // The progress display is ended before the error is printed to the same stream.
        progress.Abandon();
        return report("matrix: " + run.error, 1);
    }
    progress.Finish();
    std::string error;
    const std::vector<MatrixOutcome> outcomes = Outcomes(run.results, error);
    if (!error.empty()) return report("matrix: " + error, 1);

    if (plan.mirror) {
        out << MirrorJsonLine(GatherMirror(plan, outcomes)) << "\n";
        return 0;
    }
    const Matrix matrix = GatherMatrix(plan, outcomes);
    out << MatrixJsonLine(matrix) << "\n";
    // Flushed before drawing, so the numbers are already out if the picture fails.
    out.flush();
    // The font is set only when a picture was asked for, so it doubles as that flag.
    if (font) {
        std::vector<std::string> names;
        for (Army a : matrix.troops) names.push_back(content.roster.Get(a).name);
        if (!WriteMatrixPicture(matrix, names, *font, o.picture, error)) return report("picture: " + error, 1);
    }
    return 0;
}

}  // namespace rf::sim
