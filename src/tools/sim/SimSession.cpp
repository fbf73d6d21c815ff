#include "tools/sim/SimSession.h"

#include <cmath>

#include "army/GameContent.h"
#include "army/Level_Manager.h"
#include "battle/GameController.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "screens/MainScene.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"

namespace rf::sim {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

SimSession::SimSession(GameContent& content, uint32_t seed, bool log) : content_(content), world_(std::make_unique<World>(seed)) {
    world_->log().SetEchoToStderr(log);
    DataErrors errors;
    if (!content_.BuildTroopTemplates(*world_, errors)) {
        error_ = errors.lines.empty() ? "troop templates cannot be built" : errors.lines.front();
        return;
    }
    RegisterMainScene(*world_, content_);
    world_->LoadScene("MainScene");
    // One frame runs every start-up, above all the army manager's pools.
    world_->StepFrame(static_cast<float>(kFrame));
    if (GameObject* go = world_->FindWithTag("GameController")) gc_ = go->GetComponent<GameController>();
    if (GameObject* go = world_->FindWithTag("Level_Manager")) lm_ = go->GetComponent<Level_Manager>();
    if (!gc_ || !lm_) error_ = "the battle scene has no battle controller or army manager";
}

SimSession::~SimSession() = default;

Bounds SimSession::PlacementBox(Army troop, float x, float z, bool isPlayer) const {
    const ArmyInspector* entry = content_.roster.Find(troop);
    const GameObject* tpl = entry ? entry->GO.Get() : nullptr;
    const Transform* marker = tpl ? tpl->transform().Find("BoxCenter") : nullptr;
    if (!marker) return {{x, 0.0f, z}, {0.0f, 0.0f, 0.0f}};
    // Where the marker stands when the unit stands at (x, 0, z) turned to its side's way.
    Quaternion yaw = Quaternion::Euler(0.0f, isPlayer ? 90.0f : 270.0f, 0.0f);
    Vector3 local = Vector3::Scale(marker->localPosition(), tpl->transform().localScale());
    Vector3 center = Vector3{x, 0.0f, z} + yaw * local;
    Vector3 s = marker->localScale();
    return {center, Vector3{s.z, s.y, s.x} * 0.5f};
}

namespace {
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

std::string SimSession::CheckTroops(const BalanceFile& file) const {
    std::string e = CheckSide(content_, file.blue, "blue");
    return e.empty() ? CheckSide(content_, file.red, "red") : e;
}

void SimSession::Prepare() {
    // Every battle starts from the same solver state, so a file replays bit for bit.
    world_->system<PhysicsWorld>().ResetSimulation();
}

BattleOutcome SimSession::RunBattle(const BattleFile& file, double maxSeconds) {
    // Units come from the pools blue first, then red, each in file order.
    for (const PlacedUnit& u : file.blue) lm_->PlaceUnit(u.troop, u.level, true, u.x, u.z, false);
    for (const PlacedUnit& u : file.red) lm_->PlaceUnit(u.troop, u.level, false, u.x, u.z, false);
    lm_->ResetBotList();
    lm_->SpawnPlayerArmy();
    lm_->SpawnEnemyArmy();
    lm_->FinalizeBotList();
    Prepare();
    return Run(maxSeconds);
}

BattleOutcome SimSession::RunBalance(const BalanceFile& file, double maxSeconds) {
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
    return Run(maxSeconds);  // Run starts the battle through SpawnBalance
}

BattleOutcome SimSession::RunProfile(int count, const std::vector<Army>& troops, int level, double maxSeconds) {
    lm_->IsProfile = true;
    lm_->armyCount = count;
    lm_->profileStatsLvL = level;
    lm_->Troops = troops;
    if (lm_->Troops.empty())
        for (Army a : kAllArmies)
            if (!IsBoss(a) && content_.HasTemplate(a)) lm_->Troops.push_back(a);
    Prepare();
    return Run(maxSeconds);
}

BattleOutcome SimSession::Run(double maxSeconds) {
    BattleOutcome out;
    GameClock& clock = world_->clock();
    double begin = 0.0;
    std::optional<BattleResult> result;
    double endTime = 0.0;
    gc_->onBotDied = [&](BotInfo& unit) {
        out.deaths.push_back({unit.unitObject ? unit.unitObject->name() : std::string("?"), unit.isPlayer, clock.timeAsDouble() - begin});
    };
    gc_->onGameOver = [&](BattleResult r) {
        if (result) return;
        result = r;
        endTime = clock.timeAsDouble() - begin;
    };
    begin = clock.timeAsDouble();
    if (lm_->IsBalance) lm_->SpawnBalance();
    else if (lm_->IsProfile) lm_->ProfileArmy();
    else gc_->Begin();

    const uint64_t maxFrames = static_cast<uint64_t>(std::llround(std::ceil(maxSeconds / kFrame - 1e-9)));
    uint64_t frames = 0;
    while (!result && frames < maxFrames) {
        world_->StepFrame(static_cast<float>(kFrame));
        ++frames;
        if (onFrame) onFrame(frames);
    }
    gc_->onBotDied = nullptr;
    gc_->onGameOver = nullptr;

    out.frames = frames;
    if (result) {
        out.result = *result == BattleResult::Win ? "Win" : *result == BattleResult::Draw ? "Draw" : "Defeat";
        out.seconds = endTime;
    } else {
        out.result = "Timeout";
        out.seconds = static_cast<double>(frames) * kFrame;
        // A death in the frame that reached the limit is past it only by rounding.
    }
    for (const auto& [name, unit] : gc_->bots()) {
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

}  // namespace rf::sim
