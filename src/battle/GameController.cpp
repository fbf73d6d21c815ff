#include "battle/GameController.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "army/Level_Manager.h"
#include "audio/Audio_Manager.h"
#include "core/MathUtil.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/tween/TweenManager.h"
#include "screens/ScreenController.h"
#include "tutorial/TutorialManager.h"
#include "units/AllReferencesManager.h"
#include "units/BotAttack.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"
#include "weapons/BasicPoolManager.h"
#include "weapons/CrossPoolManager.h"

namespace rf {

namespace {

const BotRegistry& EmptyRegistry() {
    static const BotRegistry empty;
    return empty;
}

bool IsDead(const BotInfo* unit) {
    const BotMovement* m = unit ? unit->movement() : nullptr;
    return m == nullptr || m->isDead;
}

bool IsStationaryUnit(const BotInfo& unit) {
    const AllReferencesManager* hub = unit.referencesManager.Get();
    return hub && hub->IsStationary();
}

}  // namespace

const BotRegistry& GameController::bots() const { return bots_ ? *bots_ : EmptyRegistry(); }

void GameController::Awake() {
    if (GameObject* go = world().FindWithTag("Audio_Manager")) audioManager = go->GetComponent<Audio_Manager>();
    isTutorial = world().activeSceneName() == "TutorialScene";
    blockSizeX = sizeX * 0.125f;
    blockSizeZ = sizeZ * 0.125f;
    halfSizeX = sizeX * 0.5f;
    halfSizeZ = sizeZ * 0.5f;
    offsetX = 0.0f - halfSizeX + 0.5f * blockSizeX;
    offsetZ = 0.0f - halfSizeZ + 0.5f * blockSizeZ;
}

// ---- battle set-up and start -----------------------------------------------------------------------

void GameController::SetupLevel(BotRegistry& registry) {
    bots_ = &registry;
    player_bots.clear();
    enemy_bots.clear();
    for (auto& [name, unit] : registry) {
        if (unit == nullptr) continue;
        if (BotMovement* m = unit->movement()) m->ResetVariables();
        unit->InitStats();
        (unit->isPlayer ? player_bots : enemy_bots).push_back(unit);
    }
}

void GameController::Begin() {
    // The first sweep runs whole inside this call: every unit has its target before it acts.
    const int64_t pairs = static_cast<int64_t>(player_bots.size()) * static_cast<int64_t>(enemy_bots.size());
    StartRoutine("UpdateBotDistances", pairs > kPairSweepLimit ? UpdateBotDistancesByGrid() : UpdateBotDistances());
    if (audioManager) audioManager->SwitchBackgroundMusic(BackgroundMusic::FIGHT);

    for (const auto& [name, unit] : bots()) {
        if (unit == nullptr) continue;
        if (BotMovement* m = unit->movement()) m->Begin();
        const bool stationary = IsStationaryUnit(*unit);
        if (unit->isPlayer) {
            ++allPlayerBots;
            if (stationary) ++allPlayerStationaryBots;
        } else {
            ++allEnemyBots;
            if (stationary) ++allEnemyStationaryBots;
        }
    }
    canPlay = true;

    CheckStationaryUnreachable();
    if (stationaryUnreachable) DestroyStationary();

    if (allPlayerBots > 0 && allEnemyBots > 0) return;
    const BattleResult result =
        allPlayerBots + allEnemyBots == 0 ? BattleResult::Draw : ResultForSurvivors(allPlayerBots > 0);
    StartRoutine("AutoGameOver", AutoGameOver(result));
}

void GameController::Pause(bool pause) {
    for (const auto& [name, unit] : bots())
        if (unit && unit->referencesManager) unit->referencesManager->PauseWeaponEffectAudio(pause);
}

// ---- targeting -------------------------------------------------------------------------------------

Routine GameController::UpdateBotDistances() {
    constexpr int64_t maxLoopsPerFrame = 100;
    int64_t currectLoops = 0;
    bool firstTime = true;
    for (;;) {
        // The units the sweep may compare, taken once per sweep; each pair is tested again when it
        // comes round, since units die and take off while a sweep is spread over frames.
        sweepBlue_.clear();
        sweepRed_.clear();
        for (BotInfo* p : player_bots)
            if (!SideGrid::Skipped(p)) sweepBlue_.push_back(p);
        for (BotInfo* e : enemy_bots)
            if (!SideGrid::Skipped(e)) sweepRed_.push_back(e);
        const int64_t blueCount = static_cast<int64_t>(sweepBlue_.size());
        const int64_t redCount = static_cast<int64_t>(sweepRed_.size());
        const int64_t loopsPerFrame = std::min<int64_t>(
            maxLoopsPerFrame, static_cast<int64_t>(player_bots.size()) * static_cast<int64_t>(enemy_bots.size()));
        // Pair n compares blue n mod B with red (n + n / lcm(B, R)) mod R: every pair once per
        // sweep, and each unit of either side comes round at an even pace (blue every B pairs,
        // red every R pairs), so neither side waits longer for a new target than the other.
        const int64_t pairs = blueCount * redCount;
        const int64_t lcm = pairs == 0 ? 1 : pairs / std::gcd(blueCount, redCount);
        for (int64_t n = 0; n < pairs; ++n) {
            BotInfo* p = sweepBlue_[static_cast<std::size_t>(n % blueCount)];
            BotInfo* e = sweepRed_[static_cast<std::size_t>((n + n / lcm) % redCount)];
            if (SideGrid::Skipped(p) || SideGrid::Skipped(e)) continue;
            SetupClosestEnemies(*p);
            SetupClosestEnemies(*e);
            const float d = CalculateDistance(*p, *e);
            CheckPutClosestTarget(*p, *e, d);
            CheckPutClosestTarget(*e, *p, d);
            ++pairEvaluations;
            if (!firstTime && ++currectLoops >= loopsPerFrame) {
                currectLoops = 0;
                co_await NextFrame{};
            }
        }
        firstTime = false;
        co_await NextFrame{};
    }
}

Routine GameController::UpdateBotDistancesByGrid() {
    pairEvaluations += targetSweep_.RefreshAll(player_bots, enemy_bots, world().clock().frameTimeAsDouble());
    for (;;) {
        co_await NextFrame{};
        pairEvaluations += targetSweep_.Step(player_bots, enemy_bots, world().clock().frameTimeAsDouble());
    }
}

void GameController::SetupClosestEnemies(BotInfo& unit) {
    if (unit.closestEnemy) unit.closestEnemy->CalculateDistance();
}

void GameController::CheckPutClosestTarget(BotInfo& toWhom, BotInfo& who, float dist) {
    if (const auto& record = toWhom.closestEnemy) {
        const BotInfo* current = record->enemy.Get();
        const BotMovement* m = current ? current->movement() : nullptr;
        // The difference is a float; widening it before comparing with 0.1 decides the ties
        // exactly as measured (10 - 9.9f is 0.10000038, which switches).
        const float closer = record->distance - dist;
        if (m != nullptr && !m->isDead && static_cast<double>(closer) <= 0.1) return;
    }
    toWhom.closestEnemy.emplace(&toWhom, &who, dist);
}

float GameController::CalculateDistance(const BotInfo& b1, const BotInfo& b2) {
    const BotMovement* m1 = b1.movement();
    const BotMovement* m2 = b2.movement();
    if (m1 == nullptr || m2 == nullptr) return kFloatMax;
    const Vector2 q1 = m1->GetPosition(m2->transform().position());
    const Vector2 q2 = m2->GetPosition(m1->transform().position());
    float d = Vector2::Distance(q1, q2);
    if (m1->hasBigCollider) d += 0.75f;
    if (m2->hasBigCollider) d += 0.75f;
    return d;
}

BotInfo* GameController::GetNearestTarget(const BotInfo* unit) const {
    if (unit == nullptr || !unit->closestEnemy) return nullptr;
    BotInfo* enemy = unit->closestEnemy->enemy.Get();
    return IsDead(enemy) ? nullptr : enemy;
}

// ---- deaths and endings ------------------------------------------------------------------------------

void GameController::BotDied(BotInfo* unit) {
    if (unit == nullptr || !unit->referencesManager) return;
    if (onBotDied) onBotDied(*unit);
    const bool stationary = IsStationaryUnit(*unit);
    if (unit->isPlayer) {
        ++playerBotsDied;
        if (stationary) --allPlayerStationaryBots;
    } else {
        ++enemyBotsDied;
        if (stationary) --allEnemyStationaryBots;
    }

    if (!stationaryDestroyed) CheckStationaryUnreachable();
    if (stationaryUnreachable) {
        DestroyStationary();
        return;
    }

    if (enemyBotsDied == allEnemyBots || playerBotsDied == allPlayerBots) {
        if (audioManager) audioManager->SwitchBackgroundMusic(BackgroundMusic::MENU);
        // Each further death restarts the 2 s count.
        StopRoutine("DelayGameOver");
        StartRoutine("DelayGameOver", DelayGameOver());
        return;
    }

    // Compared in single precision, so that 7 of 10 (7.0f / 10.0f, which equals 0.7f) counts.
    const float enemyShare = static_cast<float>(enemyBotsDied) / static_cast<float>(allEnemyBots);
    const float playerShare = static_cast<float>(playerBotsDied) / static_cast<float>(allPlayerBots);
    if (audioManager && audioManager->CanPlayBackgroundMusic(BackgroundMusic::FIGHT_END) &&
        (enemyShare >= 0.7f || playerShare >= 0.7f)) {
        audioManager->SwitchBackgroundMusic(BackgroundMusic::FIGHT_END);
    }
}

BattleResult GameController::ResultForSurvivors(bool blueLeft) const {
    const bool userIsBlue = level_Manager ? level_Manager->isPlayer : true;
    return blueLeft == userIsBlue ? BattleResult::Win : BattleResult::Defeat;
}

Routine GameController::AutoGameOver(BattleResult result) {
    co_await WaitSeconds{2.0f};
    GameOver(result);
}

Routine GameController::DelayGameOver() {
    co_await WaitSeconds{2.0f};
    const bool redWiped = enemyBotsDied == allEnemyBots;
    const bool blueWiped = playerBotsDied == allPlayerBots;
    if (redWiped) GameOver(blueWiped ? BattleResult::Draw : ResultForSurvivors(true));
    else if (blueWiped) GameOver(ResultForSurvivors(false));
}

void GameController::CheckStationaryUnreachable() {
    stationaryUnreachable = false;
    if (allPlayerStationaryBots <= 0 || allEnemyStationaryBots <= 0) return;
    if (GetLivingBots(true) != allPlayerStationaryBots || GetLivingBots(false) != allEnemyStationaryBots) return;
    for (BotInfo* b : player_bots) {
        if (IsDead(b)) continue;
        for (BotInfo* r : enemy_bots) {
            if (IsDead(r)) continue;
            const float reach = std::max(b->movement()->hitDistance, r->movement()->hitDistance);
            if (CalculateDistance(*b, *r) <= reach) return;
        }
    }
    stationaryUnreachable = true;
}

void GameController::DestroyStationary() {
    stationaryDestroyed = true;
    stationaryUnreachable = false;
    StartRoutine("DestroyStationary_CR", DestroyStationary_CR());
}

Routine GameController::DestroyStationary_CR() {
    co_await wait_2s;
    for (const auto& [name, unit] : bots()) {
        BotMovement* m = unit ? unit->movement() : nullptr;
        if (m == nullptr || m->isDead) continue;
        const AllReferencesManager* hub = unit->referencesManager.Get();
        // The blow comes from the unit's own forward direction, taken as a point.
        m->ReceiveDamage(99999.0f, m->transform().forward(), hub ? hub->GetForce() : 0.0f);
    }
}

void GameController::GameOver(BattleResult result) {
    if (!canPlay) return;  // a battle ends only once
    StopRoutine("DestroyStationary_CR");
    StopRoutine("UpdateBotDistances");
    for (const auto& [name, unit] : bots())
        if (BotMovement* m = unit ? unit->movement() : nullptr) m->MakeKinematic();
    if (onGameOver) onGameOver(result);

    // Developer test modes freeze the units but keep the battle running and show nothing.
    if (level_Manager && (level_Manager->IsProfile || level_Manager->IsBalance)) return;
    canPlay = false;

    if (isTutorial) {
        if (tutorialManager) tutorialManager->NextStep();
        return;
    }
    if (ScreenController* ui = ui_Manager.Get()) {
        ui->GameOverBegin();
        ui->SaveGameOver(result);
        ui->SetGameOver(result);
        ui->SetConsumablesReward(result);
    }
    if (audioManager) audioManager->SwitchBackgroundMusic(BackgroundMusic::MENU);
}

void GameController::RushGameOver(BattleResult result) { GameOver(result); }
void GameController::Win() { GameOver(BattleResult::Win); }
void GameController::Lose() { GameOver(BattleResult::Defeat); }

void GameController::ResetEverything() {
    canPlay = false;
    // A pending ending or stationary end of the abandoned battle must not strike the next one.
    StopRoutine("UpdateBotDistances");
    StopRoutine("AutoGameOver");
    StopRoutine("DelayGameOver");
    StopRoutine("DestroyStationary_CR");

    allPlayerBots = 0;
    allEnemyBots = 0;
    playerBotsDied = 0;
    enemyBotsDied = 0;
    allPlayerStationaryBots = 0;
    allEnemyStationaryBots = 0;
    stationaryDestroyed = false;

    for (const auto& [name, unit] : bots()) {
        if (unit == nullptr) continue;
        if (BotMovement* m = unit->movement()) m->ResetEverything();
        if (GameObject* go = unit->unitObject.Get()) go->SetActive(false);
    }

    if (poolManager_ArrowBow) poolManager_ArrowBow->ResetEverything();
    if (poolManager_BulletCannon) poolManager_BulletCannon->ResetEverything();
    if (poolManager_BulletCatapult) poolManager_BulletCatapult->ResetEverything();
    if (crossPoolManager) crossPoolManager->ResetEverything();
}

void GameController::DisableBots() {
    for (const auto& [name, unit] : bots())
        if (GameObject* go = unit ? unit->unitObject.Get() : nullptr) go->SetActive(false);
}

float GameController::GetPercentEnemiesKilled() const {
    int32_t red = 0;
    for (const auto& [name, unit] : bots())
        if (unit && !unit->isPlayer) ++red;
    if (red == 0) return 0.0f;
    return static_cast<float>(enemyBotsDied) / static_cast<float>(red);
}

// ---- services ----------------------------------------------------------------------------------------

BotMovement* GameController::GetBotMovement(std::string_view name) const {
    BotInfo* const* unit = bots().Find(name);
    return unit && *unit ? (*unit)->movement() : nullptr;
}

int32_t GameController::GetLivingBots(bool player) const {
    return player ? allPlayerBots - playerBotsDied : allEnemyBots - enemyBotsDied;
}

namespace {

// The heat map cell of a coordinate: the integer part (towards zero) of its offset into the area
// in blocks, clamped to 0…7. The clamp is tested before the cast, which keeps the cast defined
// for any position (a value below 1 truncates to 0 and clamps there either way).
int32_t HeatCell(float coordinate, float halfSize, float blockSize) {
    const float blocks = (coordinate + halfSize) / blockSize;
    if (!(blocks >= 1.0f)) return 0;
    if (blocks >= 7.0f) return 7;
    return static_cast<int32_t>(blocks);
}

}  // namespace

std::vector<FlyHeatMap>& GameController::GetFlyPath(bool isPlayer) {
    for (auto& column : grid)
        for (int32_t& count : column) count = 0;
    int32_t counted = 0;
    for (const BotInfo* unit : isPlayer ? enemy_bots : player_bots) {
        if (SideGrid::Skipped(unit)) continue;  // no movement, dead or in flight
        const Vector3 p = unit->movement()->transform().position();
        ++counted;
        ++grid[HeatCell(p.x, halfSizeX, blockSizeX)][HeatCell(p.z, halfSizeZ, blockSizeZ)];
    }
    flyHeatMap.clear();
    for (int32_t i = 0; i < 8; ++i)
        for (int32_t j = 0; j < 8; ++j) {
            const float share = counted == 0 ? 0.0f : static_cast<float>(grid[i][j]) / static_cast<float>(counted);
            flyHeatMap.emplace_back(share, i, j, offsetX + blockSizeX * static_cast<float>(i),
                                    offsetZ + blockSizeZ * static_cast<float>(j));
        }
    StableSortCells(flyHeatMap, [](const FlyHeatMap& a, const FlyHeatMap& b) { return a.percent > b.percent; });
    return flyHeatMap;
}

bool GameController::IsInsideBounds(float x, float z) const {
    return -bounds_x < x && x < bounds_x && -bounds_z < z && z < bounds_z;
}

std::optional<float> GameController::ShakeStrength(float distance) const {
    if (distance > cameraShake_MaxDistance) return std::nullopt;
    const float t = 1.0f - (std::max(distance, cameraShake_MinDistance) - cameraShake_MinDistance) /
                               (cameraShake_MaxDistance - cameraShake_MinDistance);
    return Lerp(cameraShake_MinStrength, cameraShake_MaxStrength, t);
}

void GameController::ShakeCamera(Vector3 pos) {
    const Camera* cam = Camera::main(world());
    Transform* rig = cameraShake.Get();
    if (cam == nullptr || rig == nullptr) return;
    const std::optional<float> strength = ShakeStrength(Vector3::Distance(cam->transform().position(), pos));
    if (!strength) return;
    world().system<TweenManager>().ShakeRotation(*rig, 1.0f, Vector3(*strength, *strength, *strength), 10, 90.0f, true);
}

void GameController::PutCameraOnBot(std::string_view botName) {
    BotMovement* m = GetBotMovement(botName);
    if (m == nullptr || m->isDead || !m->headCamera) return;
    if (ScreenController* ui = ui_Manager.Get()) {
        ui->InitHeadCamera(*m->headCamera);
        ui->ChangeCamera(CustomCameraType::Head);
    }
    RemoveHeadCameraFromBot();
    m->hasCameraOnHead = true;
    lastBotCameraOnHead = m;
}

void GameController::RemoveHeadCameraFromBot() {
    if (BotMovement* last = lastBotCameraOnHead.Get()) last->hasCameraOnHead = false;
}

}  // namespace rf
