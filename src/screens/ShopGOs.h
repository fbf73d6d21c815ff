#pragma once
// The boss shop's stage, far from the battlefield: a stone plinth the boss figures stand on (they
// are put on the stage's own object) and the shop camera, which frames the boss left of the
// screen's centre so the information panel on the right leaves it in view. Inactive until the
// shop opens; while it is active the window draws from its camera.
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Camera;
class GameObject;
class World;

class ShopGOs : public Behaviour<ShopGOs> {
public:
    static constexpr Vector3 kStagePosition{0.0f, 0.0f, 400.0f};

    Ref<Camera> shopCamera;

    static ShopGOs& Build(World& world);
};

}  // namespace rf
