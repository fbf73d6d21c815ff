#pragma once
// A box volume: `size` along the object's local axes, around `center`.
#include "platform/physics/Collider.h"

namespace rf {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);
    ColliderShape shape() const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace rf
