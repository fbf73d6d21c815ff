// SimSession: battles on a campaign or epic level.
#include "army/Level_Manager.h"
#include "battle/GameController.h"
#include "tools/sim/SimSession.h"

namespace rf::sim {

void SimSession::StartLevelBattle(const LevelBattleFile& file) {
    PrepareLevelBattle(file);
    gc_->Begin();
}

void SimSession::PrepareLevelBattle(const LevelBattleFile& file) {
    const bool epic = file.level.mode == GameMode::EpicLevels;
    lm_->gameMode = file.level.mode;
    lm_->SetBonusGold(file.level.bonusGold);
    lm_->SetBonusArmy(file.level.bonusArmy);
    if (epic) {
        lm_->epicLevelIndex = file.level.number - 1;
        lm_->GetAvailableValuesEpic();
    } else {
        lm_->levelIndex = file.level.number - 1;
        lm_->GetAvailableValues();
    }
    for (const PlacedUnit& u : file.battle.blue) lm_->PlaceUnit(u.troop, u.level, true, u.x, u.z, false);
    // The battle start closes the preview's badges, takes the preview off the field and spawns the level's army again from
    // the level data, so red takes the first copies of each pool.
    lm_->ClosePlayerSpritesLvL();
    lm_->CloseLevelSpritesLvL();
    lm_->ResetBotList();
    lm_->ResetLevelsArmy();
    lm_->SpawnPlayerArmy();
    epic ? lm_->SpawnEpicLevelsArmy() : lm_->SpawnLevelsArmy();
    lm_->FinalizeBotList();
    Prepare();
    Begin(nullptr);
}

BattleOutcome SimSession::RunLevelBattle(const LevelBattleFile& file, double maxSeconds) {
    StartLevelBattle(file);
    return Run(maxSeconds);
}

}  // namespace rf::sim
