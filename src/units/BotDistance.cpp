/*
 * Builds a nearest-enemy record and re-measures its distance on request.
 */
#include "units/BotDistance.h"

#include "battle/GameController.h"
#include "units/BotInfo.h"
#include "units/BotMovement.h"

namespace rf {

BotDistance::BotDistance(BotInfo* owner) : player(owner) {}

BotDistance::BotDistance(BotInfo* owner, BotInfo* target, float dist) : distance(dist), enemy(target), player(owner) {}

void BotDistance::CalculateDistance() {
    BotInfo* e = enemy.Get();
    BotInfo* p = player.Get();
    const BotMovement* m = e ? e->movement() : nullptr;
    // The largest float makes a dead or vanished enemy lose a nearest-first comparison with an
    // ordinary distance; the enemy handle itself is kept.
    if (m == nullptr || m->isDead || p == nullptr) {
        distance = kFloatMax;
        return;
    }
    distance = GameController::CalculateDistance(*p, *e);
}

}  // namespace rf
