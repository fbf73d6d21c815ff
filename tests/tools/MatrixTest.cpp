// The balance matrix: its block layout, the order of its battles, its JSON and picture, and the
// `ragfield-sim matrix` command run end to end on tiny matrices.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "support/RunSim.h"

#include "army/GameContent.h"
#include "platform/raster/FontFace.h"
#include "tools/sim/MatrixCommand.h"
#include "tools/sim/MatrixJson.h"
#include "tools/sim/MatrixLayout.h"
#include "tools/sim/MatrixPicture.h"

using namespace rf;
using namespace rf::sim;

namespace {

using rf::test::RunSim;
using rf::test::SimRun;

// Only builds a path and creates nothing, so a test that writes there must delete the file itself.
// The process id keeps parallel test processes apart; within one process the same name gives the
// same path.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("ragfield-matrix-" + std::to_string(getpid()) + "-" + name);
}

// The game data is loaded on the first call and then shared by every test in this process. The
// reference is not const, so a test that changed the content would change it for the tests that
// run after it.
GameContent& Content() {
    static std::unique_ptr<GameContent> content = [] {
        DataErrors errors;
        auto c = GameContent::Load(GameContent::DefaultDataDir(), errors);
        if (!c) ADD_FAILURE() << (errors.lines.empty() ? "no game data" : errors.lines.front());
        return c;
    }();
    return *content;
}

}  // namespace

TEST(MatrixLayout, BlocksStandInRowsOfTenCentredBehindTheirFrontRow) {
    struct Case {
        int count;
        // The counts cover a single unit, a partial row, exactly one full row, full rows with a
        // partial last one, and ten full rows.
        float pitch;
    } cases[] = {{1, 1.5f}, {7, 2.0f}, {10, 1.5f}, {23, 3.25f}, {100, 1.5f}};
    for (const Case& c : cases) {
        const auto blue = MatrixBlock(Army::Man, 1, c.count, true, c.pitch);
        const auto red = MatrixBlock(Army::Man, 1, c.count, false, c.pitch);
        ASSERT_EQ(blue.size(), static_cast<size_t>(c.count));
        // Units are grouped by their exact x, so a row whose units differed even slightly in x
        // would split into several and fail the row count at the end. The map sorts by x, and the
        // z values keep the order in which the block lists its units.
        std::map<float, std::vector<float>> rows;  // x -> z of the units in that row
        for (size_t k = 0; k < blue.size(); ++k) {
            EXPECT_EQ(blue[k].level, 1);
            EXPECT_FLOAT_EQ(red[k].x, -blue[k].x) << "red mirrors blue";
            EXPECT_FLOAT_EQ(red[k].z, blue[k].z);
            rows[blue[k].x].push_back(blue[k].z);
        }
        // Blue stands on the negative side, so its front row has the largest x and is the last key
        // of the map.
        EXPECT_FLOAT_EQ(rows.rbegin()->first, -kMatrixFrontX) << c.count;
        float previous = 0.0f;
        bool first = true;
        // Walks from the front row to the back, so x must fall by one pitch at every step.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            if (!first) {
                EXPECT_NEAR(previous - it->first, c.pitch, 1e-4) << "rows one pitch apart";
            }
            previous = it->first, first = false;
            const auto& zs = it->second;
            EXPECT_LE(zs.size(), 10u);
            float sum = 0.0f;
            for (size_t f = 0; f < zs.size(); ++f) {
                sum += zs[f];
                if (f) {
                    // The difference is signed, so units in a row must also be listed by rising z.
                    EXPECT_NEAR(zs[f] - zs[f - 1], c.pitch, 1e-4);
                }
            }
            // With even spacing, a sum of zero means that the row is centred, and this holds for a
            // partial row too. For 23 units at pitch 3.25 the last row has three units, at z =
            // -3.25, 0 and 3.25.
            EXPECT_NEAR(sum, 0.0f, 1e-3) << "row centred on z = 0";
        }
        // Rounds up to whole rows: 23 units give 32 / 10 = 3, while 10 units give 19 / 10 = 1.
        EXPECT_EQ(rows.size(), static_cast<size_t>((c.count + 9) / 10));
    }
}

TEST(MatrixLayout, EveryTroopsGoldArmyFitsTheFieldAndAnOversizedOneDoesNot) {
    // No troops, gold or level are set, so the expectations below also pin the defaults: the
    // regular troops, 1000 gold and level 0.
    SimOptions o;
    o.command = Command::Matrix;
    o.maxSeconds = 120.0;
    MatrixPlanResult planned = PlanMatrix(Content(), o);
    ASSERT_FALSE(planned.plan.empty()) << planned.error;
    const MatrixPlan& plan = planned.plan.front();
    EXPECT_EQ(plan.troops.size(), kRegularTroopCount);
    for (size_t i = 0; i < plan.troops.size(); ++i) {
        const Army a = plan.troops[i];
        // Integer division drops the gold that does not buy a whole unit: at 65 gold each, 1000
        // gold buys 15 Knights.
        EXPECT_EQ(plan.counts[i], 1000 / Content().roster.Get(a).price) << ArmyName(a);
        EXPECT_EQ(plan.levels[i], IsFixedAtLevel2(a) ? 2 : 0) << ArmyName(a);
        EXPECT_GT(plan.pitches[i], kMatrixGap) << ArmyName(a);
    }
    // A row never holds more than ten units, so a bigger army only grows deeper. At the same
    // pitch, 100 units make 10 rows and fit, while 1000 units make 100 rows and run out of field.
    const Bounds box{{0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.5f}};
    EXPECT_TRUE(BlockFitsField(MatrixBlock(Army::Man, 0, 100, true, MatrixPitch(box)), box, FieldLimits{}));
    EXPECT_FALSE(BlockFitsField(MatrixBlock(Army::Man, 0, 1000, true, MatrixPitch(box)), box, FieldLimits{}));
    // This box is longer along z than along x. A block uses one pitch both between rows and within
    // a row, so the longer side has to decide it.
    EXPECT_FLOAT_EQ(MatrixPitch({{0, 0, 0}, {0.5f, 1.0f, 1.25f}}), 3.0f);
}

TEST(MatrixLayout, UnitsFightAtTheLevelTheGamePlacesThem) {
    SimOptions o;
    o.command = Command::Matrix;
    o.level = 1;
    // One troop for each rule: Man takes the requested level 1, Hwacha is fixed at 2, and Spartan,
    // a boss, stays at 0.
    o.troops = {"Man", "Hwacha", "Spartan"};
    MatrixPlanResult planned = PlanMatrix(Content(), o);
    ASSERT_FALSE(planned.plan.empty()) << planned.error;
    EXPECT_EQ(planned.plan.front().levels, (std::vector<int>{1, 2, 0}));  // a boss is never upgraded

    // The other options are kept, so the change in counts comes from mirror alone: each troop now
    // gets the same fixed number of units, whatever its price.
    o.mirror = true;
    planned = PlanMatrix(Content(), o);
    ASSERT_FALSE(planned.plan.empty()) << planned.error;
    EXPECT_EQ(planned.plan.front().counts, (std::vector<int>{kMirrorUnits, kMirrorUnits, kMirrorUnits}));
}

TEST(MatrixBattles, EveryPairMeetsOnceInEachColourAtEverySeed) {
    MatrixPlan plan;
    plan.troops = {Army::Man, Army::Archer, Army::Knight, Army::Giant};
    plan.seeds = 3;
    // Four troops form 6 pairs, and each pair fights at 3 seeds in both colours, which makes 36
    // battles.
    ASSERT_EQ(plan.BattleCount(), 6 * 3 * 2);
    std::set<std::tuple<Army, Army, uint32_t>> seen;
    for (int task = 0; task < plan.BattleCount(); ++task) {
        const MatrixBattle b = MatrixBattleAt(plan, task);
        EXPECT_NE(b.blue, b.red);
        EXPECT_EQ(plan.troops[b.blueIndex], b.blue);
        EXPECT_GE(b.seed, 1u);
        EXPECT_LE(b.seed, 3u);
        // The key keeps blue and red apart, so the same pair with swapped colours counts as a
        // different battle, while a true repeat fails here and names its task.
        EXPECT_TRUE(seen.insert({b.blue, b.red, b.seed}).second) << "battle repeated at task " << task;
    }
    // There are 4 x 3 ordered pairs of different troops and 3 seeds, so 36 distinct keys mean that
    // no combination was left out.
    EXPECT_EQ(seen.size(), 4u * 3u * 3u);

    plan.mirror = true;
    // A troop against itself has no colours to swap, so the factor of 2 is gone: 4 troops at 3
    // seeds are 12 battles.
    ASSERT_EQ(plan.BattleCount(), 4 * 3);
    std::set<std::pair<Army, uint32_t>> mirrors;
    for (int task = 0; task < plan.BattleCount(); ++task) {
        const MatrixBattle b = MatrixBattleAt(plan, task);
        EXPECT_EQ(b.blue, b.red);
        mirrors.insert({b.blue, b.seed});
    }
    EXPECT_EQ(mirrors.size(), 12u);
}

TEST(MatrixJson, CountsAreTheRowTroopsAndTheColumnSeesTheComplement) {
    MatrixPlan plan;
    plan.troops = {Army::Man, Army::Archer};
    plan.seeds = 2;
    // Tasks: seed 1 Man blue, seed 1 Archer blue, seed 2 Man blue, seed 2 Archer blue.
    const Matrix m = GatherMatrix(plan, {MatrixOutcome::BlueWon, MatrixOutcome::BlueWon, MatrixOutcome::Draw, MatrixOutcome::Timeout});
    // A draw is worth half a win, while a timeout earns nothing but still counts as a battle: (1 +
    // 0.5) / 4 = 0.375 for both troops. The comparison is on the exact text, so spacing and key
    // order matter.
    EXPECT_EQ(MatrixJsonLine(m),
              "{\"troops\": [\"Man\", \"Archer\"], \"cells\": [[{\"w\": 0, \"d\": 0, \"l\": 0, \"t\": 0}, "
              "{\"w\": 1, \"d\": 1, \"l\": 1, \"t\": 1}], [{\"w\": 1, \"d\": 1, \"l\": 1, \"t\": 1}, "
              "{\"w\": 0, \"d\": 0, \"l\": 0, \"t\": 0}]], \"share\": [0.375, 0.375]}");
    // Man wins the first battle as blue, the second as red and the third as blue again, then
    // draws: 3.5 of 4. Archer is left with the half point of the draw.
    const Matrix lopsided = GatherMatrix(plan, {MatrixOutcome::BlueWon, MatrixOutcome::RedWon, MatrixOutcome::BlueWon, MatrixOutcome::Draw});
    EXPECT_DOUBLE_EQ(lopsided.RowShare(0), 3.5 / 4);
    EXPECT_DOUBLE_EQ(lopsided.RowShare(1), 0.5 / 4);

    plan.mirror = true;
    // Man wins once as blue and once as red; Archer has one red win and one draw. The blue share
    // leaves the draw out, so it is 1 of 3 decided battles, or 0.3333.
    const MirrorFigure f = GatherMirror(plan, {MatrixOutcome::BlueWon, MatrixOutcome::RedWon, MatrixOutcome::RedWon, MatrixOutcome::Draw});
    EXPECT_EQ(MirrorJsonLine(f),
              "{\"troops\": [\"Man\", \"Archer\"], \"blue\": [1, 0], \"red\": [1, 1], \"draws\": [0, 1], \"timeouts\": [0, 0], "
              "\"decided\": 3, \"drawn\": 1, \"timedOut\": 0, \"blueShare\": 0.3333}");
}

TEST(MatrixPicture, AValidPngWhoseCellsShowTheirShares) {
    std::string error;
    // The troop names drawn below are Chinese, so the test needs a font with those characters and
    // stops here if it is not installed.
    auto font = FontFace::Load("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK SC", error);
    ASSERT_TRUE(font) << error;
    Matrix m({Army::Man, Army::Archer, Army::Knight});
    // Each cell is written as wins, draws, losses, timeouts from the row troop's side, so the
    // mirrored cell has wins and losses swapped.
    m.cells[0][1] = {4, 0, 0, 0}, m.cells[1][0] = {0, 0, 4, 0};  // 100 % / 0 %
    m.cells[0][2] = {1, 2, 1, 0}, m.cells[2][0] = {1, 2, 1, 0};  // 50 % both ways
    m.cells[1][2] = {3, 0, 1, 0}, m.cells[2][1] = {1, 0, 3, 0};  // 75 % / 25 %
    const std::vector<std::string> names{"民兵", "弓箭手", "骑士"};
    const auto path = TempPath("picture.png");
    ASSERT_TRUE(WriteMatrixPicture(m, names, *font, path.string(), error)) << error;

    int w = 0, h = 0, channels = 0;
    // The final 4 asks stb for four bytes per pixel whatever the file holds, and the pixel
    // arithmetic below depends on it. The channels variable receives the file's own count.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_TRUE(pixels) << "not a readable PNG";
    const MatrixPictureLayout l = MatrixPictureLayout::For(names);
    EXPECT_EQ(w, l.width);
    EXPECT_EQ(h, l.height);
    // A cell's colour, read a little inside its top-left corner, away from the written number.
    auto at = [&](size_t row, size_t column) {
        // Pixels are stored row by row from the top: y times the width plus x, times 4 bytes. The
        // cast makes the product size_t before it can grow.
        const unsigned char* p = pixels + (static_cast<size_t>(l.CellY(row) + 2) * w + l.CellX(column) + 2) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Collects the colours of the six cells off the diagonal. The 50 % share appears twice, so
    // five different colours are expected.
    std::set<std::tuple<int, int, int>> colours;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c) {
            const Rgba want = r == c ? kDiagonalColour : ShareColour(Matrix::Share(m.cells[r][c]));
            EXPECT_EQ(at(r, c), want) << r << "," << c;
            if (r != c) colours.insert({at(r, c).r, at(r, c).g, at(r, c).b});
        }
    EXPECT_EQ(colours.size(), 5u) << "the shares 100, 75, 50, 25 and 0 % have five colours";
    EXPECT_EQ(at(0, 2), at(2, 0));
    // The buffer belongs to stb and has to be released with its own function.
    stbi_image_free(pixels);
    std::filesystem::remove(path);
}

TEST(MatrixCommand, TinyMatrixIsTheSameBytesForOneWorkerOrThree) {
    const auto picture = TempPath("tiny.png");
    // Three troops give 3 pairs, and 2 seeds in 2 colours make 12 battles, the total that the
    // progress text must show. Little gold keeps the armies small.
    const std::string args = "matrix --troops Man,Archer,SpearMan --gold 50 --seeds 2 --max-seconds 60";
    const SimRun one = RunSim(args + " --jobs 1");
    // Only this run draws a picture, so equal output also shows that --picture leaves stdout
    // unchanged.
    const SimRun three = RunSim(args + " --jobs 3 --picture " + picture.string());
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(one.out, three.out);
    // Progress is looked for on stderr. It reports elapsed time, which differs between runs and
    // would break the byte comparison if it were on stdout.
    EXPECT_NE(three.err.find("ragfield-sim: matrix 12/12 battles in"), std::string::npos) << three.err;
    // The first newline must also be the last character, so the output is exactly one finished
    // line.
    ASSERT_EQ(one.out.find('\n'), one.out.size() - 1) << "one line";

    // ordered_json keeps the keys as written. The plain json type would sort them, and the order
    // check below would then say nothing about the output.
    const auto doc = nlohmann::ordered_json::parse(one.out);
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"troops", "cells", "share"}));
    EXPECT_EQ(doc["troops"], nlohmann::json::parse(R"(["Man", "Archer", "SpearMan"])"));
    const auto& cells = doc["cells"];
    ASSERT_EQ(cells.size(), 3u);
    for (size_t r = 0; r < 3; ++r) {
        ASSERT_EQ(cells[r].size(), 3u);
        int won = 0, drawn = 0, battles = 0;
        for (size_t c = 0; c < 3; ++c) {
            const auto& a = cells[r][c];
            const auto& b = cells[c][r];
            const int n = a["w"].get<int>() + a["d"].get<int>() + a["l"].get<int>() + a["t"].get<int>();
            // A troop does not meet itself in this mode, so the diagonal stays at zero.
            EXPECT_EQ(n, r == c ? 0 : 4) << "2 seeds x 2 colours";
            EXPECT_EQ(a["w"], b["l"]);
            EXPECT_EQ(a["d"], b["d"]);
            EXPECT_EQ(a["t"], b["t"]);
            won += a["w"].get<int>(), drawn += a["d"].get<int>(), battles += n;
        }
        // Each row holds 8 battles, 4 against each of the two other troops, so the divisor is
        // never zero. The tolerance allows for shares printed with few decimals.
        EXPECT_NEAR(doc["share"][r].get<double>(), (won + drawn / 2.0) / battles, 1e-4);
    }

    std::ifstream png(picture, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    // These are the eight fixed bytes at the start of any PNG file. The explicit length of 8 is
    // needed because the array has no terminating zero.
    EXPECT_EQ(std::string(signature, 8), "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(picture);
}

TEST(MatrixCommand, MirrorRunsEveryTroopAgainstItselfOncePerSeed) {
    const SimRun r = RunSim("matrix --mirror --troops Man,Archer --seeds 3 --jobs 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    int decided = 0, drawn = 0, blue = 0;
    for (size_t i = 0; i < 2; ++i) {
        // Every battle ends in exactly one of the four results, so they add up to the 3 seeds for
        // each troop.
        EXPECT_EQ(doc["blue"][i].get<int>() + doc["red"][i].get<int>() + doc["draws"][i].get<int>() + doc["timeouts"][i].get<int>(), 3);
        decided += doc["blue"][i].get<int>() + doc["red"][i].get<int>();
        drawn += doc["draws"][i].get<int>();
        blue += doc["blue"][i].get<int>();
    }
    EXPECT_EQ(doc["decided"], decided);
    EXPECT_EQ(doc["drawn"], drawn);
    // With no decided battle there is nothing to divide by, and the share is expected to be an
    // even 0.5.
    EXPECT_NEAR(doc["blueShare"].get<double>(), decided ? double(blue) / decided : 0.5, 1e-4);
    EXPECT_NE(r.err.find("6/6 battles"), std::string::npos) << r.err;
}

TEST(MatrixCommand, BadArgumentsExitTwoWithOneLineAndNoOutput) {
    // The parent of this path is never created, so the picture has nowhere to go.
    const auto missing = TempPath("no-such-folder") / "m.png";
    struct Case {
        std::string args;
        const char* expected;
    } cases[] = {
        {"matrix --troops Man,Dragoon", "--troops: unknown troop \"Dragoon\""},
        {"matrix --troops Man", "needs at least two troops"},
        {"matrix --troops Man,Archer,Man", "Man is named twice"},
        {"matrix --troops Man,", "empty troop name"},
        {"matrix --seeds 0", "--seeds: expected a whole number of at least 1"},
        {"matrix --jobs 0", "--jobs: expected a whole number 1 ... 1024"},
        {"matrix --gold lots", "--gold: expected a whole number"},
        {"matrix --gold 12.5", "--gold: expected a whole number"},
        {"matrix --troops Man,Knight --gold 50", "--gold 50 buys no Knight (65 gold each)"},
        {"matrix --troops Man,Archer --gold 100000", "do not fit on the field"},
        {"matrix --picture " + missing.string(), "no folder"},
        {"matrix --mirror --gold 500", "--gold has no meaning with --mirror"},
        {"matrix --level 3", "--level: expected 0, 1 or 2"},
        {"matrix extra.json", "unexpected argument \"extra.json\""},
    };
    for (const Case& c : cases) {
        const SimRun r = RunSim(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        // The expected text may stand anywhere in the message, so the rows quote only the part
        // that tells one error from another.
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << " said: " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}
