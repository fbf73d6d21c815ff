/*
 * Hands out hidden copies of projectile templates and gets them back without any return call.
 * Awake fills one list per level; Trigger looks for a switched-off copy, makes another if there is
 * none, then places and shows it. Launching is left to the caller, who reaches the projectile
 * behaviour through the returned entry. The object's active state is the sole record of whether a
 * copy is free.
 */
#include "weapons/BasicPoolManager.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "weapons/Arrow.h"
#include "weapons/Arrow_Bomb.h"
#include "weapons/Bullet.h"
#include "weapons/Bullet_Cannon.h"
#include "weapons/PoolPlacement.h"

namespace rf {

void BasicPoolManager::PoolData::ResetEverything() {
    if (GameObject* go = sceneObject.Get()) go->SetActive(false);
    if (Transform* t = transform.Get()) t->SetLocalScale(startScale);
    // Only the first behaviour present is stopped: a copy carries one.
    if (Arrow* a = arrow.Get()) a->Stop();
    else if (Bullet_Cannon* c = bulletCannon.Get()) c->ResetEverything();
    else if (Bullet* b = bullet.Get()) b->Stop();
    else if (Arrow_Bomb* f = arrow_bomb.Get()) f->Stop();
}

void BasicPoolManager::Awake() {
    // The highest template present decides, even with a gap below it: templates 1 and 3 alone give
    // maxLevel 3, and a request for level 2 then yields null.
    maxLevel = item_level3 ? 3 : item_level2 ? 2 : 1;
    list_level1.clear();
    list_level2.clear();
    list_level3.clear();
    // Interleaved by level, so the copies of each level are spread over creation order alike.
    for (int32_t i = 0; i < startNumber; ++i) {
        AddToList(1);
        if (maxLevel > 1) AddToList(2);
        if (maxLevel > 2) AddToList(3);
    }
}

std::deque<BasicPoolManager::PoolData>& BasicPoolManager::ListFor(int32_t level) {
    if (level == 3) return list_level3;
    if (level == 2) return list_level2;
    return list_level1;
}

const Ref<GameObject>& BasicPoolManager::ItemFor(int32_t level) const {
    if (level == 3) return item_level3;
    if (level == 2) return item_level2;
    return item_level1;
}

BasicPoolManager::PoolData* BasicPoolManager::AddToList(int32_t level) {
    const GameObject* item = ItemFor(level).Get();
    if (item == nullptr) return nullptr;
    GameObject& copy = pool::MakeHiddenCopy(transform(), *item);
    std::deque<PoolData>& list = ListFor(level);
    // The values follow the order of PoolData's fields, so both must change together.
    list.push_back(PoolData{&copy, &copy.transform(), copy.transform().localScale(), copy.GetComponent<Arrow>(),
                            copy.GetComponent<Arrow_Bomb>(), copy.GetComponent<Bullet>(),
                            copy.GetComponent<Bullet_Cannon>()});
    return &list.back();
}

BasicPoolManager::PoolData* BasicPoolManager::Trigger(Vector3 position, Quaternion rotation, int32_t level) {
    // With maxLevel 2 a request for 3 becomes 2; 0 or a negative level passes Clamp unchanged and
    // falls to level 1.
    const GameObject* item = ItemFor(Clamp(level)).Get();
    if (item == nullptr) return nullptr;
    return Trigger(position, rotation, level, item->transform().localScale());
}

BasicPoolManager::PoolData* BasicPoolManager::Trigger(Vector3 position, Quaternion rotation, int32_t level,
                                                      Vector3 scale) {
    level = Clamp(level);
    PoolData* taken = nullptr;
    // The first free copy in creation order wins; an entry whose object is gone is passed over.
    for (PoolData& d : ListFor(level)) {
        GameObject* go = d.sceneObject.Get();
        if (go != nullptr && !go->activeSelf()) {
            taken = &d;
            break;
        }
    }
    if (taken == nullptr) taken = AddToList(level);
    if (taken == nullptr) return nullptr;
    pool::PlaceAndShow(transform(), *taken->sceneObject, position, rotation, scale);
    return taken;
}

void BasicPoolManager::ResetEverything() {
    ++resetCount;
    for (std::deque<PoolData>* list : {&list_level1, &list_level2, &list_level3})
        for (PoolData& d : *list) d.ResetEverything();
}

}  // namespace rf
