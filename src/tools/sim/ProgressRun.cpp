/*
 * Applies a JSON list of progress steps to a game session and reports the outcome as one JSON
 * line. RunProgress opens the preference store, binds the roster and the session's world to it,
 * and lets a Runner take the steps in order. Then it flushes the store and gathers counts, step
 * results, events, log lines and stored keys. A malformed step ends the run with an error and no
 * line, while a level that is not open only gives a refused result and the run goes on.
 */
#include "tools/sim/ProgressRun.h"

#include "platform/JsonText.h"
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "army/ArmyInspector.h"
#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "army/LevelsFile.h"
#include "army/Roster.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "progress/CustomEventsManager.h"
#include "progress/GameModel.h"
#include "progress/KestrandApp.h"
#include "progress/PrefsKeys.h"
#include "progress/Prefs_Account.h"
#include "progress/Prefs_Players.h"
#include "progress/Prefs_Saves.h"
#include "progress/Prefs_Settings.h"
#include "progress/Shop_Manager.h"
#include "screens/Ui_Manager.h"
#include "tools/sim/SimSession.h"

namespace rf::sim {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Gives null when no object has the tag or the object lacks the component.
template <class T>
T* Find(World& w, const char* tag) {
    GameObject* go = w.FindWithTag(tag);
    return go ? go->GetComponent<T>() : nullptr;
}

// Every key the game keeps, sorted.
std::vector<std::string> AllKeys(const std::vector<PlayersSetUp>& bosses) {
    std::vector<std::string> keys;
    for (const auto& k : Prefs_Settings::Keys()) keys.push_back(k.key);
    for (const auto& k : Prefs_Saves::Keys({})) keys.push_back(k.key);
    for (const auto& k : Prefs_Account::Keys()) keys.push_back(k.key);
    for (const auto& b : bosses) keys.push_back(b.columnName);
    // Stat keys are the army's name, with "Boss" added for the bosses.
    for (Army a : kAllArmies) keys.push_back(std::string(ArmyName(a)) + (IsBoss(a) ? "Boss" : ""));
    // The sort has to come first, because std::unique drops only neighbouring duplicates.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Applies single steps to the borrowed world and level manager. A bad step fills `error`, and the
// returned value then means nothing.
struct Runner {
    World& world;
    Level_Manager& lm;

    // A won or lost battle on a level; `refused` says why it could not be played.
    ojson Battle(bool won, const json& step, const std::string& at, std::string& error) {
        // Step has already found this key; operator[] on a const object must not be given a
        // missing one.
        const json& mode = step[won ? "won" : "lost"];
        if (!mode.is_string() || (mode != "campaign" && mode != "epic")) {
            error = at + (won ? ".won" : ".lost") + ": expected \"campaign\" or \"epic\"";
            return {};
        }
        const bool epic = mode == "epic";
        auto number = step.find("number");
        if (number == step.end() || !number->is_number_integer()) {
            error = at + ".number: expected a level number from 1";
            return {};
        }
        // Scripts count levels from 1 and the manager from 0, so "number": 3 is index 2.
        const int index = number->get<int>() - 1;
        ojson out;
        const bool open = epic ? lm.CanStartEpicLevel(index) : lm.CanStartLevel(index);
        // Returns before anything changes, so a refused battle moves no index and sends no event.
        if (!open) {
            out["done"] = false;
            out["refused"] = std::string(epic ? "epic" : "campaign") + " level " + std::to_string(index + 1) + " is not open";
            return out;
        }
        const std::string id = CustomEventsManager::LevelID(epic, index);
        if (epic) {
            lm.gameMode = GameMode::EpicLevels;
            lm.lastPlayedEpicLevelIndex = index;  // set at each battle start
            lm.epicLevelIndex = index;
            // Asked before RefreshEpicLevelsCompleted, so that the answer reflects the progress
            // from before this win. A repeated win takes the same path as a loss, but still sends
            // the won event.
            const bool firstWin = won && lm.IsFirstEpicWin(index);
            if (firstWin) lm.RefreshEpicLevelsCompleted(index + 1);
            else lm.SetTargetEpicLevel();
            out["done"] = true;
            if (won) out["firstWin"] = firstWin;
        } else {
            lm.gameMode = GameMode::Levels;
            lm.lastPlayedLevelIndex = index;
            lm.levelIndex = index;
            // Passes the level's number, not its index: winning index 2 passes 3. Campaign wins
            // have no first-win test here.
            if (won) lm.RefreshLevelsCompleted(index + 1);
            else lm.SetTargetLevel();
            out["done"] = true;
        }
        won ? CustomEventsManager::Send_LevelWon(world, id) : CustomEventsManager::Send_LevelLost(world, id);
        return out;
    }

    // The keys are tried in a fixed order and the first one found decides the step; with both
    // "won" and "lost" present, the battle counts as won.
    ojson Step(const json& step, const std::string& at, std::string& error) {
        if (!step.is_object() || step.size() == 0) {
            error = at + ": expected a step object";
            return {};
        }
        ojson out;
        if (step.contains("won") || step.contains("lost")) return Battle(step.contains("won"), step, at, error);
        if (step.contains("gems")) {
            const json& n = step["gems"];
            // Compared as 64 bits before the value is narrowed, so 2147483648 is refused rather
            // than wrapped.
            if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() > INT32_MAX) {
                error = at + ".gems: expected a whole number 0-2147483647";
                return {};
            }
            GetGameModel(world).AddConsumables(n.get<int32_t>());
            out["done"] = true;
            return out;
        }
        if (step.contains("upgrade")) {
            const json& t = step["upgrade"];
            // A value that is not a string or names no army gives no army. The loop then matches
            // no panel, and the same error covers an army that has no upgrade panel.
            const std::optional<Army> army = t.is_string() ? ParseArmy(t.get<std::string>()) : std::nullopt;
            UpgradePanel* panel = nullptr;
            for (UpgradePanel& p : lm.upgradePanels)
                if (army && p.entry && p.entry->army == *army) panel = &p;
            if (!panel) {
                error = at + ".upgrade: expected a regular troop, got " + JsonValueForMessage(t);
                return {};
            }
            out["done"] = panel->OnUpgradeClick(GetGameModel(world), Find<Ui_Manager>(world, "Ui_Manager"));
            return out;
        }
        if (step.contains("buy")) {
            const json& b = step["buy"];
            Shop_Manager* shop = Find<Shop_Manager>(world, "Shop_Manager");
            int index = -1;
            // The condition also covers a missing shop, a missing boss list and a value that is
            // not a string. In each case the loop does not run, and `index` stays -1 for the error
            // below.
            for (size_t i = 0; shop && shop->prefs_Players && b.is_string() && i < shop->prefs_Players->Players_SetUp.size(); ++i)
                if (shop->prefs_Players->Players_SetUp[i].columnName == b.get<std::string>()) index = static_cast<int>(i);
            if (index < 0) {
                error = at + ".buy: expected a boss of the shop, got " + JsonValueForMessage(b);
                return {};
            }
            // BuyPlayer takes no argument, so the boss has to be selected in the shop first.
            shop->currentIndex = index;
            shop->SetShopGui(index);
            out["done"] = shop->BuyPlayer();
            return out;
        }
        error = at + ": unknown step" +
                (step.is_object() && !step.empty() ? " " + QuotedForMessage(step.begin().key()) : " " + JsonValueForMessage(step));
        return {};
    }
};

}  // namespace

ProgressRunResult RunProgress(GameContent& content, const LevelsContent& levels, const std::vector<PlayersSetUp>& bosses,
                              const std::string& dataDir, const DateTime& now, std::string_view script,
                              const std::string& scriptSource) {
    json steps = json::array();
    // An empty script is valid and means no steps: the run then just reports what is stored.
    if (!script.empty()) {
        // With exceptions turned off, a syntax error comes back as a discarded value.
        steps = json::parse(script.begin(), script.end(), nullptr, false);
        if (steps.is_discarded() || !steps.is_array()) return {"", scriptSource + ": expected a JSON list of steps"};
    }
    // Declared before the store, which holds a pointer to it, so that it is destroyed after the
    // store.
    Log storeLog(false);
    PreferenceStore store(std::filesystem::path(dataDir) / "prefs.json", &storeLog);
    // The roster's stat levels live in the same store while the run lasts.
    content.roster.BindPreferences(&store);
    // Unbinds the roster on every way out, the early error returns included. `content` belongs to
    // the caller and outlives the store, so it would otherwise keep a dangling pointer. Being
    // declared after the store, this runs before the store is destroyed.
    struct Unbind {
        Roster& roster;
        ~Unbind() { roster.BindPreferences(nullptr); }
    } unbind{content.roster};
    MainSceneSettings scene;
    scene.levels = &levels;
    scene.bosses = &bosses;
    scene.now = now;
    // The callback gives the world the same store the roster uses. The session comes after the
    // store, so the world is gone before the store is.
    SimSession session(content, 1, false, [&store](World& w) { w.SetPreferences(&store); }, scene);
    if (!session.ok()) return {"", session.error()};
    World& world = session.world();
    Level_Manager& lm = session.levelManager();
    // Both targets are set before the first step, so the "current" numbers below are chosen even
    // when the script is empty.
    lm.SetTargetLevel();
    lm.SetTargetEpicLevel();

    Runner runner{world, lm};
    ojson stepResults = ojson::array();
    for (size_t i = 0; i < steps.size(); ++i) {
        std::string error;
        // The prefix leads to messages such as "s.json: [2].gems: expected a whole number
        // 0-2147483647" for the third step of s.json.
        ojson r = runner.Step(steps[i], scriptSource + ": [" + std::to_string(i) + "]", error);
        if (!error.empty()) return {"", error};
        stepResults.push_back(r);
    }
    // Flushed before the log is read below, so lines the store logs while writing can still get
    // into the result.
    store.Flush();

    ojson out;
    out["gems"] = GetGameModel(world).Consumables();
    // Adding 1 turns the index back into a level number as scripts use it.
    out["campaign"] = {{"count", lm.CountCompletedLevels()}, {"completed", lm.GameIsCompleted()}, {"current", lm.levelIndex + 1}};
    out["epic"] = {{"count", lm.CountCompletedEpicLevels()},
                   {"open", lm.EpicLevelsOpen()},
                   {"completed", lm.GameIsCompletedEpic()},
                   {"current", lm.epicLevelIndex + 1}};
    out["steps"] = stepResults;
    ojson events = ojson::array();
    // Only the value of an event's first parameter is reported, or empty text if it has none.
    for (const Analytics::Event& e : world.system<Analytics>().Events())
        events.push_back({e.name, e.parameters.empty() ? std::string() : e.parameters.front().second});
    out["events"] = events;
    ojson log = ojson::array();
    for (const std::string& line : storeLog.Lines()) log.push_back(line);
    for (const std::string& line : world.log().Lines())
        if (line.rfind("Analytics ", 0) != 0) log.push_back(line);
    out["log"] = log;
    ojson prefs = ojson::object();
    for (const std::string& key : AllKeys(bosses)) {
        // Keys that were never stored are left out rather than shown with a default value.
        if (!store.HasKey(key)) continue;
        // The stored type decides how a value is read, so numbers stay JSON numbers. The ordered
        // object keeps the sorted order of AllKeys.
        if (prefs::HoldsInt(store, key)) prefs[key] = store.GetInt(key);
        else prefs[key] = store.GetString(key);
    }
    out["prefs"] = prefs;
    // Without an indent argument, dump() writes everything on one line.
    return {out.dump(), ""};
}

}  // namespace rf::sim
