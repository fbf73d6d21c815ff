/*
 * Runs battles in a World of its own. The constructor builds the troop templates, loads the main
 * scene and picks up the battle controller gc_ and the army manager lm_; if that fails, error_ is
 * set and no start method may be called, because they use both pointers unchecked. A start method
 * sets up the armies and calls Begin, which resets the record and hooks the controller's
 * callbacks. Run then steps frames until a result arrives or the limit is reached, and Outcome
 * sums up the record and the controller's units.
 */
#include "tools/sim/SimSession.h"

#include <cmath>

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "army/PlacementBox.h"
#include "battle/GameController.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "screens/MainScene.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"

namespace rf::sim {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

SimSession::SimSession(GameContent& content, uint32_t seed, bool log, const std::function<void(World&)>& beforeScene,
                       const MainSceneSettings& scene)
    : content_(content), world_(std::make_unique<World>(seed)) {
    world_->log().SetEchoToStderr(log);
    world_->SetWorkers(content_.workers);
    // The hook sees the world before it has troop templates or a scene.
    if (beforeScene) beforeScene(*world_);
    DataErrors errors;
    if (!content_.BuildTroopTemplates(*world_, errors)) {
        error_ = errors.lines.empty() ? "troop templates cannot be built" : errors.lines.front();
        return;
    }
    RegisterMainScene(*world_, content_, scene);
    world_->LoadScene("MainScene");
    // One frame runs every start-up, above all the army manager's pools.
    world_->StepFrame(static_cast<float>(kFrame));
    if (GameObject* go = world_->FindWithTag("GameController")) gc_ = go->GetComponent<GameController>();
    if (GameObject* go = world_->FindWithTag("Level_Manager")) lm_ = go->GetComponent<Level_Manager>();
    if (!gc_ || !lm_) error_ = "the battle scene has no battle controller or army manager";
}

SimSession::~SimSession() = default;

Bounds SimSession::PlacementBox(Army troop, float x, float z, bool isPlayer) const {
    return rf::PlacementBox(content_.roster.Find(troop), x, z, isPlayer);
}

namespace {
// Takes any list whose entries have a troop. Reports only the first one without a template, with a
// zero-based index such as "red[2].troop"; an empty string means that all have one.
template <class List>
std::string CheckSide(const GameContent& content, const List& list, const char* side) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!content.HasTemplate(list[i].troop))
            return std::string(side) + "[" + std::to_string(i) + "].troop: troop \"" + std::string(ArmyName(list[i].troop)) +
                   "\" has no template yet";
    return "";
}
}  // namespace

std::string SimSession::CheckTroops(const BattleFile& file) const {
    std::string e = CheckSide(content_, file.blue, "blue");
    return e.empty() ? CheckSide(content_, file.red, "red") : e;
}

std::string SimSession::CheckPlacement(const BattleFile& file) const {
    // Overlaps are looked for only once every troop is known to have a template.
    if (std::string e = CheckTroops(file); !e.empty()) return e;
    return FindOverlap(file, [this](Army troop, float x, float z, bool isPlayer) { return PlacementBox(troop, x, z, isPlayer); });
}

std::string SimSession::CheckTroops(const BalanceFile& file) const {
    std::string e = CheckSide(content_, file.blue, "blue");
    return e.empty() ? CheckSide(content_, file.red, "red") : e;
}

void SimSession::Prepare() {
    // Every battle starts from the same solver state, so a file replays bit for bit.
    world_->system<PhysicsWorld>().ResetSimulation();
}

void SimSession::StartBattle(const BattleFile& file) {
    PrepareBattle(file);
    // PrepareBattle has already hooked the callbacks, so a death or a result during this call is
    // recorded.
    gc_->Begin();
}

void SimSession::PrepareBattle(const BattleFile& file) {
    // Units come from the pools blue first, then red, each in file order.
    for (const PlacedUnit& u : file.blue) lm_->PlaceUnit(u.troop, u.level, true, u.x, u.z, false);
    for (const PlacedUnit& u : file.red) lm_->PlaceUnit(u.troop, u.level, false, u.x, u.z, false);
    lm_->ResetBotList();
    lm_->SpawnPlayerArmy();
    lm_->SpawnEnemyArmy();
    lm_->FinalizeBotList();
    Prepare();
    Begin(nullptr);
}

void SimSession::StartBalance(const BalanceFile& file) {
    lm_->IsBalance = true;
    lm_->xPosBalance = file.xPos;
    lm_->zTopBalance = file.zTop;
    lm_->xOffsetBalance = file.xOffset;
    lm_->zOffsetBalance = file.zOffset;
    lm_->PlayerBalance.clear();
    lm_->EnemyBalance.clear();
    for (const BalanceUnit& u : file.blue) lm_->PlayerBalance.push_back({u.troop, u.level});
    for (const BalanceUnit& u : file.red) lm_->EnemyBalance.push_back({u.troop, u.level});
    Prepare();
    // The settings and lists above must be in place by now, as Begin calls this function before it
    // returns.
    Begin([this] { lm_->SpawnBalance(); });
}

void SimSession::StartProfile(int count, const std::vector<Army>& troops, int level) {
    lm_->IsProfile = true;
    lm_->armyCount = count;
    lm_->profileStatsLvL = level;
    lm_->Troops = troops;
    // Without names the mix is every non-boss troop that has a template, in kAllArmies order.
    if (lm_->Troops.empty())
        for (Army a : kAllArmies)
            if (!IsBoss(a) && content_.HasTemplate(a)) lm_->Troops.push_back(a);
    Prepare();
    Begin([this] { lm_->ProfileArmy(); });
}

// start puts the units on the field; it is empty when they were spawned beforehand, as in
// PrepareBattle.
void SimSession::Begin(const std::function<void()>& start) {
    deaths_.clear();
    result_.reset();
    frames_ = 0;
    GameClock& clock = world_->clock();
    // The battle's course also goes to the world's log, which --log echoes on stderr.
    Log& log = world_->log();
    // The hooks hold this and references into world_, so they must not be called once the session
    // is gone. begin_ is read when a unit falls, not when the hook is set, so setting it further
    // down is early enough.
    gc_->onBotDied = [this, &clock, &log](BotInfo& unit) {
        deaths_.push_back({unit.unitObject ? unit.unitObject->name() : std::string("?"), unit.isPlayer, clock.timeAsDouble() - begin_});
        log.Write("battle: " + deaths_.back().name + (unit.isPlayer ? " (blue)" : " (red)") + " fell at " +
                  FormatSeconds(deaths_.back().time) + " s");
    };
    gc_->onGameOver = [this, &clock, &log](BattleResult r) {
        // The first result stands; later calls change neither it nor endTime_.
        if (result_) return;
        result_ = r;
        endTime_ = clock.timeAsDouble() - begin_;
        log.Write("battle: over at " + FormatSeconds(endTime_) + " s, " +
                  (r == BattleResult::Win ? "blue won" : r == BattleResult::Draw ? "a draw" : "red won"));
    };
    begin_ = clock.timeAsDouble();
    if (start) start();
    int blue = 0, red = 0;
    // A null entry selects red but adds 0, so it is not counted. The count follows start(), which
    // may have spawned the units.
    for (const auto& [name, unit] : gc_->bots()) (unit && unit->isPlayer ? blue : red) += unit ? 1 : 0;
    log.Write("battle: starts with " + std::to_string(blue) + " blue and " + std::to_string(red) + " red units");
}

bool SimSession::StepFrame() {
    if (result_) return false;
    world_->StepFrame(static_cast<float>(kFrame));
    ++frames_;
    if (onFrame) onFrame(frames_);
    // The frame that brings the result is still counted and passed to onFrame.
    return !result_;
}

BattleOutcome SimSession::Outcome(bool timedOut) const {
    BattleOutcome out;
    out.frames = frames_;
    out.deaths = deaths_;
    if (result_) {
        out.result = *result_ == BattleResult::Win ? "Win" : *result_ == BattleResult::Draw ? "Draw" : "Defeat";
        out.seconds = endTime_;
    } else {
        out.result = timedOut ? "Timeout" : "Running";
        // Without a result the time comes from the frame count: 90 frames make 1.5 s.
        out.seconds = static_cast<double>(frames_) * kFrame;
    }
    for (const auto& [name, unit] : gc_->bots()) {
        // A unit without movement counts among its side's units but not as alive.
        bool alive = unit && unit->movement() && !unit->movement()->isDead;
        if (unit && unit->isPlayer) {
            ++out.blueUnits;
            out.blueAlive += alive ? 1 : 0;
        } else if (unit) {
            ++out.redUnits;
            out.redAlive += alive ? 1 : 0;
        }
    }
    return out;
}

BattleOutcome SimSession::RunBattle(const BattleFile& file, double maxSeconds) {
    StartBattle(file);
    return Run(maxSeconds);
}

BattleOutcome SimSession::RunBalance(const BalanceFile& file, double maxSeconds) {
    StartBalance(file);
    return Run(maxSeconds);
}

BattleOutcome SimSession::RunProfile(int count, const std::vector<Army>& troops, int level, double maxSeconds) {
    StartProfile(count, troops, level);
    return Run(maxSeconds);
}

BattleOutcome SimSession::Run(double maxSeconds) {
    if (onFrame) onFrame(0);
    // The limit rounds up to whole frames: 0.01 s is 0.6 frames and gives 1. Subtracting 1e-9
    // keeps a quotient that lands a hair above 600 from becoming 601.
    const uint64_t maxFrames = static_cast<uint64_t>(std::llround(std::ceil(maxSeconds / kFrame - 1e-9)));
    while (frames_ < maxFrames && StepFrame()) {
    }
    BattleOutcome out = Outcome(true);
    // From here on deaths and results are no longer recorded, until Begin sets the hooks again.
    gc_->onBotDied = nullptr;
    gc_->onGameOver = nullptr;
    return out;
}

bool SimSession::finished() const { return result_.has_value(); }

}  // namespace rf::sim
