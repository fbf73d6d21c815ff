/*
 * Hands out crosses by scanning the list for the first one whose object is switched off. Trigger
 * falls back on AddToList when the scan finds none, then sets the material before showing the
 * cross. Switching an object off is all it takes to free it, which is how ResetEverything empties
 * the field.
 */
#include "weapons/CrossPoolManager.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "weapons/PoolPlacement.h"

namespace rf {

void CrossPoolManager::Awake() {
    list.clear();
    for (int32_t i = 0; i < startNumber; ++i) AddToList();
}

CrossPoolManager::PoolData* CrossPoolManager::AddToList() {
    const GameObject* item = cross.Get();
    if (item == nullptr) return nullptr;
    GameObject& copy = pool::MakeHiddenCopy(transform(), *item);
    PoolData d{&copy, &copy.transform(), nullptr};
    // A copy without children keeps a null renderer, and Trigger then skips the colouring.
    if (copy.transform().childCount() > 0) d.renderer = copy.transform().GetChild(0)->gameObject().GetComponent<ShapeRenderer>();
    list.push_back(d);
    // Appending to a deque leaves its existing elements in place, so pointers handed out earlier
    // stay valid as the pool grows.
    return &list.back();
}

CrossPoolManager::PoolData* CrossPoolManager::Trigger(Vector3 position, Quaternion rotation, Vector3 scale,
                                                      bool isPlayer) {
    PoolData* taken = nullptr;
    for (PoolData& d : list) {
        GameObject* go = d.go.Get();
        if (go != nullptr && !go->activeSelf()) {
            taken = &d;
            break;
        }
    }
    if (taken == nullptr) taken = AddToList();
    if (taken == nullptr) return nullptr;
    if (ShapeRenderer* r = taken->renderer.Get()) r->material = isPlayer ? materialPlayer : materialEnemy;
    pool::PlaceAndShow(transform(), *taken->go, position, rotation, scale);
    return taken;
}

void CrossPoolManager::ResetEverything() {
    ++resetCount;
    for (PoolData& d : list)
        if (GameObject* go = d.go.Get()) go->SetActive(false);
}

}  // namespace rf
