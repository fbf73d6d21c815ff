#pragma once
// What the object pools share: making a hidden copy under the pool and placing a taken copy.
#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace rf::pool {

// A copy of `item` as a child of `pool`, switched off (free).
inline GameObject& MakeHiddenCopy(Transform& pool, const GameObject& item) {
    GameObject& copy = pool.gameObject().world().Instantiate(item, &pool);
    copy.SetActive(false);
    return copy;
}

// Puts a taken copy at the requested world pose and size, then shows it. The copy is a child of
// the pool, so its local scale is the requested one over the pool's own (x) scale.
inline void PlaceAndShow(const Transform& pool, GameObject& copy, Vector3 position, Quaternion rotation,
                         Vector3 scale) {
    Transform& t = copy.transform();
    t.SetLocalScale(scale / pool.localScale().x);
    t.SetRotation(rotation);
    t.SetPosition(position);
    copy.SetActive(true);
}

}  // namespace rf::pool
