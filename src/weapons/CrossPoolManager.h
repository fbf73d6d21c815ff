#pragma once
// The pool of grave crosses left on the ground where a unit is buried, one per battle scene
// (tagged kTag). The crosses are children of the pool's object, made when the pool wakes and never
// destroyed; a cross is free exactly while its object is switched off. Trigger places a free one
// (making exactly one more when all are in use), colours it for the dead unit's side and shows it.
// The cross's look is the shape on the copy's first child, whose material is switched by side.
#include <cstdint>
#include <deque>
#include <string_view>

#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/ShapeRenderer.h"

namespace rf {

class GameObject;
class Transform;

class CrossPoolManager : public Behaviour<CrossPoolManager> {
public:
    // One cross of the pool.
    struct PoolData {
        Ref<GameObject> go;              // shown while in use, hidden while free
        Ref<Transform> trans;            // placed on each use
        Ref<ShapeRenderer> renderer;     // the look on the first child, may be none
    };

    static constexpr std::string_view kTag = "CrossPoolManager";

    Ref<GameObject> cross;                              // the grave-cross template
    int32_t startNumber = 0;                            // crosses made when the pool wakes
    std::deque<PoolData> list;                          // crosses in the order they were made
    MaterialSlot materialPlayer = MaterialSlot::Team;   // look of blue units' crosses
    MaterialSlot materialEnemy = MaterialSlot::Team;    // look of red units' crosses
    int32_t resetCount = 0;                             // battle resets seen (diagnostics)

    // Makes the start crosses.
    void Awake() override;

    // Places a free cross, gives it the side's material and shows it; null without a template.
    PoolData* Trigger(Vector3 position, Quaternion rotation, Vector3 scale, bool isPlayer);
    // Hides every cross (their scale stays as it is).
    void ResetEverything();
    // Makes one more hidden cross and appends it; null without a template.
    PoolData* AddToList();
};

}  // namespace rf
