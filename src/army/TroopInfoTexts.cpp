/*
 * Fills a troop panel from a roster entry. The two public functions differ in how they get the
 * entry and build the info line, then share StatTexts for the six stat texts.
 */
#include "army/TroopInfoTexts.h"

#include "army/ArmyInspector.h"
#include "army/NumberText.h"
#include "army/Roster.h"

namespace rf {

namespace {

TroopInfoTexts StatTexts(const ArmyInspector& troop, std::string info) {
    // The level comes from the troop itself and is looked up once, so all six texts describe the
    // same level.
    const StatsFinal s = troop.ReturnFinalStats(troop.LoadStatsLvL());
    TroopInfoTexts texts;
    texts.info = std::move(info);
    texts.health = StatText(s.healthFinal);
    texts.damage = StatText(s.damageFinal);
    texts.attackSpeed = StatText(s.attackSpeedFinal);
    texts.movementSpeed = StatText(s.movementSpeedFinal);
    texts.hitDistance = GeneralText(s.hitDistance);
    texts.penetration = std::to_string(s.penetration);
    return texts;
}

}  // namespace

TroopInfoTexts MakeTroopInfoTexts(const ArmyInspector& troop) {
    return StatTexts(troop, troop.name + " - " + troop.ReturnLevelInfo());
}

std::optional<TroopInfoTexts> MakeTroopBossTexts(const Roster& roster, std::string_view bossId) {
    const ArmyInspector* boss = roster.FindBoss(bossId);
    if (!boss) return std::nullopt;
    return StatTexts(*boss, boss->ReturnTroopBossInfo());
}

}  // namespace rf
