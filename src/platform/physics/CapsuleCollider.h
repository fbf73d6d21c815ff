#pragma once
// A capsule volume around `center`: `height` end to end (caps included, never less than the
// diameter in effect), `radius`, along the local axis `direction` (0 x, 1 y, 2 z).
#include "platform/physics/Collider.h"

namespace rf {

class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // 0 x, 1 y, 2 z; other values are ignored.
    void SetDirection(int axis);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace rf
