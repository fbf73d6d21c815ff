#pragma once
// A sphere volume of `radius` around `center`.
#include "platform/physics/Collider.h"

namespace rf {

class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace rf
