/*
 * Finds the unit under a tap and hands its name to the game controller. The ray comes from this
 * world's main camera but is cast unchanged in the physics of `unitsWorld` when that is set, so
 * both worlds must share one coordinate space.
 */
#include "cameras/TapManager.h"

#include "battle/GameController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/IPointerHandler.h"

namespace rf {

void TapManager::Tap(const PointerEvent& e) {
    GameController* gc = gameController.Get();
    Camera* cam = Camera::main(world());
    if (!gc || !cam) return;
    RaycastHit hit;
    World& units = unitsWorld ? *unitsWorld : world();
    // A miss ends the tap without a call to the controller.
    if (!units.system<PhysicsWorld>().Raycast(cam->ScreenPointToRay(e.position), hit, 500.0f, botMask)) return;
    // A unit's volumes belong to its body, whose object carries the unit's registered name.
    GameObject& unit = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
    gc->PutCameraOnBot(unit.name());
}

}  // namespace rf
