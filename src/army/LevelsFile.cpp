/*
 * Turns the JSON text of the levels into the campaign and epic lists, or into an error message
 * with no levels at all. LoadLevels reads the file and hands its text to ParseLevels, which sends
 * each entry through ReadLevel and its red army through ReadRed. One JsonFields travels through
 * all of them, collecting the failure with its path in the document, and its ok() stops the loops.
 * ReadCampaignLevel offers the same checks for a single campaign level and leaves the error in the
 * caller's JsonFields.
 */
#include "army/LevelsFile.h"

#include "army/DefaultContent.h"

#include "platform/JsonText.h"
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "army/JsonFields.h"

namespace rf {

namespace {

using nlohmann::json;

void ReadRed(JsonFields& f, const json& list, const std::string& path, LevelValues& level, const RedBoxFn& box) {
    // Runs parallel to ArmySetUp, so boxes[j] belongs to unit j and the message below can name it.
    // That holds only if the level's army is empty on entry.
    std::vector<Bounds> boxes;
    for (size_t i = 0; i < list.size() && f.ok(); ++i) {
        const std::string at = JsonFields::Index(path, i);
        const json& u = list[i];
        std::string troop;
        double x = 0, z = 0;
        int32_t lvl = 0;
        if (!f.Only(u, at, {"troop", "x", "z", "level"}) || !f.Text(u, at, "troop", troop) || !f.Number(u, at, "x", x) ||
            !f.Number(u, at, "z", z) || !f.Int(u, at, "level", lvl))
            return;
        const std::optional<Army> army = ParseArmy(troop);
        if (!army || *army == Army::None) {
            f.Fail(at + ".troop", "unknown troop " + QuotedForMessage(troop));
            return;
        }
        if (lvl < 0 || lvl > 2) {
            f.Fail(at + ".level", "level " + std::to_string(lvl) + " is outside 0-2");
            return;
        }
        // Coordinates are read as doubles so that 12.5 is refused here instead of being cut to 12;
        // 12.0 passes.
        if (x != std::floor(x) || x < 0 || x > 69) {
            f.Fail(at + ".x", "red units stand at whole-number x 0-69");
            return;
        }
        if (z != std::floor(z) || std::fabs(z) > 49) {
            f.Fail(at + ".z", "red units stand at whole-number z with |z| <= 49");
            return;
        }
        // Without a box function overlaps go unchecked. With one, each unit is compared with all
        // earlier ones, so every pair is tested once.
        if (box) {
            const Bounds b = box(*army, float(x), float(z));
            for (size_t j = 0; j < boxes.size(); ++j)
                if (PlacementBoxesOverlap(b, boxes[j])) {
                    f.Fail(at, "overlaps " + JsonFields::Index(path, j) + " (" + std::string(ArmyName(level.levelSetUp.ArmySetUp[j].armyValue)) + ")");
                    return;
                }
            boxes.push_back(b);
        }
        LevelsArmyValues v;
        v.armyValue = *army;
        v.position = {float(x), 0.0f, float(z)};
        v.statsLvL = lvl;
        level.levelSetUp.ArmySetUp.push_back(v);
    }
}

// `epic`: the list pays both epic rewards and only boss levels belong in it; the campaign pays
// `bossReward` on its boss levels.
void ReadLevel(JsonFields& f, const json& l, const std::string& at, bool epic, LevelValues& level, const RedBoxFn& box) {
    std::string design;
    // Unknown keys are refused first, then missing ones, then wrong types; the chain stops at the
    // first failure.
    if (!f.Only(l, at, {"availableGold", "availableArmy", "design", "isBossLevel", "bossReward", "epic_Reward_First_Time", "epic_Reward", "red"}) ||
        !f.Require(l, at, {"availableGold", "availableArmy", "design", "isBossLevel", "bossReward", "epic_Reward_First_Time", "epic_Reward", "red"}) ||
        !f.Int(l, at, "availableGold", level.availableGold) || !f.Int(l, at, "availableArmy", level.availableArmy) ||
        !f.Text(l, at, "design", design) || !f.Bool(l, at, "isBossLevel", level.isBossLevel) ||
        !f.Int(l, at, "bossReward", level.bossReward) || !f.Int(l, at, "epic_Reward_First_Time", level.epic_Reward_First_Time) ||
        !f.Int(l, at, "epic_Reward", level.epic_Reward))
        return;
    if (level.availableGold <= 0) {
        f.Fail(at + ".availableGold", "the gold budget must be above 0");
        return;
    }
    if (level.availableArmy <= 0) {
        f.Fail(at + ".availableArmy", "the troop allowance must be above 0");
        return;
    }
    const std::optional<LevelDesign> d = ParseLevelDesign(design);
    if (!d || *d == LevelDesign::None) {
        f.Fail(at + ".design", "unknown design \"" + design + "\"");
        return;
    }
    level.design = *d;
    if (epic && !level.isBossLevel) {
        f.Fail(at + ".isBossLevel", "every epic level is a boss level (epic progress counts boss wins only)");
        return;
    }
    // A reward must be positive where it is paid and exactly 0 where it is not. A campaign boss
    // level may have 50, 0, 0 in the order checked below, an ordinary level only 0, 0, 0, and an
    // epic level something like 0, 50, 20.
    const auto reward = [&](const char* key, int32_t value, bool paid) {
        if (paid && value <= 0) return f.Fail(at + "." + key, "must be above 0 here");
        if (!paid && value != 0) return f.Fail(at + "." + key, "must be 0 here (this level never pays it)");
        return true;
    };
    if (!reward("bossReward", level.bossReward, !epic && level.isBossLevel) ||
        !reward("epic_Reward_First_Time", level.epic_Reward_First_Time, epic) || !reward("epic_Reward", level.epic_Reward, epic))
        return;
    if (const json* red = f.List(l, at, "red")) ReadRed(f, *red, at + ".red", level, box);
}

}  // namespace

// On failure the level may be partly filled, so check f.ok() before using it.
void ReadCampaignLevel(JsonFields& f, const json& l, const std::string& at, LevelValues& level, const RedBoxFn& box) {
    ReadLevel(f, l, at, false, level, box);
}

LevelsLoadResult ParseLevels(std::string_view text, const std::string& source, const RedBoxFn& box) {
    JsonFields f(source);
    json doc;
    LevelsLoadResult out;
    if (f.Parse(text, doc) && f.Only(doc, "", {"about", "unlockEpicLevelsIndex", "campaign", "epic"}) &&
        f.Require(doc, "", {"unlockEpicLevelsIndex", "campaign", "epic"})) {
        if (doc.contains("about")) f.Text(doc, "", "about", out.levels.about);
        f.Int(doc, "", "unlockEpicLevelsIndex", out.levels.unlockEpicLevelsIndex);
        for (const char* list : {"campaign", "epic"}) {
            const json* levels = f.List(doc, "", list);
            const bool epic = list[0] == 'e';
            // A missing list gives null and skips the loop. A level that failed is still appended,
            // which does no harm because the error return below drops everything.
            for (size_t i = 0; levels && i < levels->size() && f.ok(); ++i) {
                LevelValues level;
                ReadLevel(f, (*levels)[i], JsonFields::Index(list, i), epic, level, box);
                (epic ? out.levels.epic : out.levels.campaign).push_back(std::move(level));
            }
        }
        const int32_t unlock = out.levels.unlockEpicLevelsIndex;
        // The upper end is inclusive: with 30 campaign levels 30 is accepted and 31 refused.
        // Testing f.ok() first avoids judging the index against a campaign that was only partly
        // read.
        if (f.ok() && (unlock < 0 || unlock > static_cast<int32_t>(out.levels.campaign.size())))
            f.Fail("unlockEpicLevelsIndex", std::to_string(unlock) + " is beyond the campaign of " +
                                                std::to_string(out.levels.campaign.size()) + " levels");
    }
    // Partly read lists are never handed out; the caller gets either all levels or just the error.
    if (!f.ok()) return {{}, f.error()};
    return out;
}

LevelsLoadResult LoadLevels(const std::filesystem::path& file, const RedBoxFn& box) {
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, file.string() + ": cannot read the file"};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseLevels(ss.str(), file.string(), box);
}

std::filesystem::path DefaultLevelsFile() { return DefaultContentDir() / "levels.json"; }

}  // namespace rf
