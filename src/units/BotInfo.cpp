/*
 * Ties a unit's object to its roster entry, side and level, and prepares it for battle. The
 * constructor gathers the components once; SetUp then assigns a side and can be repeated, and
 * InitStats applies the roster's stats through the hub. The stat level has to be stored before
 * either of them, since both read it.
 */
#include "units/BotInfo.h"

#include "army/ArmyInspector.h"
#include "army/Level_Manager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "units/AllReferencesManager.h"
#include "units/BotInfoSetUp.h"
#include "units/BotMovement.h"

namespace rf {

BotInfo::BotInfo(GameObject& unit, ArmyInspector* inspector, int32_t id)
    : unitObject(&unit), armyInspector(inspector), sendID(id) {
    receiveID = -1;
    if (Transform* marker = unit.transform().Find("BoxCenter")) {
        boxCenter = marker;
        marker->gameObject().SetActive(false);
        const Vector3 s = marker->localScale();
        // A marker scaled (2, 3, 6) gives half extents of (3, 1.5, 1).
        boxSize = Vector3(s.z, s.y, s.x) / 2.0f;
    } else {
        // Every troop template must carry the marker; without it the unit cannot be placed.
        unit.world().log().Write("BotInfo: unit " + unit.name() + " has no BoxCenter child");
    }
    isPlayer = false;
    if (GameObject* manager = unit.world().FindWithTag("Level_Manager"))
        level_Manager = manager->GetComponent<Level_Manager>();
    referencesManager = unit.GetComponent<AllReferencesManager>();
    botInfoUpgrades = unit.GetComponent<BotInfoSetUp>();
    if (AllReferencesManager* hub = referencesManager.Get())
        if (Rigidbody* body = hub->thisRB.Get())
            // 84: the body slides on the ground and turns only about the vertical axis.
            body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                                 RigidbodyConstraints::FreezeRotationZ);
}

void BotInfo::SetUp(bool player) {
    AllReferencesManager* hub = referencesManager.Get();
    if (hub)
        if (Rigidbody* body = hub->thisRB.Get()) body->SetIsKinematic(true);
    // A record from an earlier side could point at a unit that is now a friend, so it is dropped.
    closestEnemy.reset();
    isPlayer = player;
    if (BotMovement* m = movement()) {
        m->isPlayer = player;
        m->thisBotInfo = this;
    }
    if (BotInfoSetUp* looks = botInfoUpgrades.Get()) {
        // The looks are reset first, then set for the stat level, then given the team, so a unit
        // that is set up again does not build on its previous level's appearance.
        looks->ResetGOs();
        looks->SetGOs(statsLvL);
        looks->SetTeam(player);
    }
    const int layer = LayerMask::NameToLayer(player ? "Bot" : "Bot2");
    if (GameObject* go = unitObject.Get(); go && layer >= 0) go->SetLayer(layer);
}

void BotInfo::InitStats() {
    AllReferencesManager* hub = referencesManager.Get();
    if (armyInspector == nullptr || hub == nullptr) return;
    hub->InitializeStats(armyInspector->ReturnFinalStats(statsLvL), statsLvL);
}

// Without a hub the result is null even if a movement was cached earlier. While the hub has no
// movement yet, the cache stays empty and each call asks again, so an early call does no lasting
// harm.
BotMovement* BotInfo::movement() const {
    if (!referencesManager) return nullptr;
    if (BotMovement* m = movement_.Get()) return m;
    movement_ = referencesManager->botMovement;
    return movement_.Get();
}

}  // namespace rf
