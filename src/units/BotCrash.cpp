#include "units/BotCrash.h"

#include "battle/GameController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "units/AllReferencesManager.h"
#include "units/BotMovement.h"
#include "units/SharedManagers.h"

namespace rf {

namespace {
constexpr float kRamThrow = 0.04f;  // units killed by a ram barely move
}  // namespace

void BotCrash::InitBot(AllReferencesManager* hub, Transform* root, bool player) {
    referencesManager = hub;
    parent = root;
    isPlayer = player;
}

void BotCrash::OnCollisionStart(const Collision& collision) {
    AllReferencesManager* hub = referencesManager.Get();
    if (hub == nullptr || collision.collider == nullptr) return;
    // The touched body: the volume's rigid body when it has one, else the volume's own object.
    GameObject& other = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject();
    if (&other.transform() == parent.Get()) return;
    const float now = world().clock().time();
    if (now - lastTime_Collide < timeBetween_Collide) return;
    if (!other.CompareTag("Player")) return;

    const GameController* gc = world().system<SharedManagers>().gameController.Get();
    BotMovement* enemy = gc ? gc->GetBotMovement(other.name()) : nullptr;
    temp_bot = enemy;
    // Two rammers that meet ram each other, whichever contact is delivered first: an enemy
    // struck down earlier in this step's contacts (by its own recoil, say) still counts as rammed.
    if (enemy == nullptr || enemy->isPlayer == isPlayer || (enemy->isDead && !enemy->fallPending)) return;

    lastTime_Collide = now;
    const Transform* root = parent.Get();
    enemy->ReceiveDamage(start_damage, root ? root->position() : transform().position(), kRamThrow);
    hub->Crashed();
    if (BotMovement* self = hub->botMovement.Get()) {
        const Vector3 otherPos = collision.rigidbody ? collision.rigidbody->position() : other.transform().position();
        self->ReceiveDamage(receive_damage, otherPos, kRamThrow);
    }
}

void BotCrash::ResetEverything() {
    referencesManager = nullptr;
    temp_bot = nullptr;
    lastTime_Collide = -100.0f;
}

}  // namespace rf
