/*
 * Lists a shape for drawing while it is enabled, finds the unit it belongs to and computes its
 * world-aligned box. Before the lists exist, enabling and disabling do nothing here;
 * RenderLists::For picks up the shapes already on.
 */
#include "platform/render/ShapeRenderer.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/RenderLists.h"
#include "platform/render/UnitAppearance.h"

namespace rf {

void ShapeRenderer::OnEnable() {
    if (auto* lists = world().findSystem<RenderLists>()) lists->shapes.Add(*this, renderSlot_);
}

void ShapeRenderer::OnDisable() {
    if (auto* lists = world().findSystem<RenderLists>()) lists->shapes.Remove(renderSlot_);
}

const UnitAppearance* ShapeRenderer::FindAppearance() const {
    // Starts at the shape's own object, so the nearest appearance wins; one being destroyed is
    // passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* a = dynamic_cast<const UnitAppearance*>(c.get()); a && !a->isDestroying()) return a;
    return nullptr;
}

Bounds ShapeRenderer::worldBounds() const {
    const Transform& t = transform();
    return BoundsAt(t.position(), t.rotation(), t.lossyScale());
}

Bounds ShapeRenderer::BoundsAt(Vector3 position, Quaternion objectRotation, Vector3 scale) const {
    Vector3 s = Vector3::Scale(size, scale);
    Vector3 half = kind == ShapeKind::Box    ? s * 0.5f
                   : kind == ShapeKind::Sphere ? Vector3{s.x, s.x, s.x} * 0.5f
                   : kind == ShapeKind::Disc   ? Vector3{s.x * 0.5f, kDiscThickness * 0.5f, s.x * 0.5f}
                                               : Vector3{s.x * 0.5f, s.y * 0.5f, s.x * 0.5f};
    // The shape's own turn applies first, then the object's.
    Quaternion r = objectRotation * rotation;
    // Extent of a rotated box: sum of the absolute rotated axes.
    Vector3 ax = r * Vector3{half.x, 0, 0}, ay = r * Vector3{0, half.y, 0}, az = r * Vector3{0, 0, half.z};
    // A box with half sizes 1, 0.5, 0.5 turned 45 degrees about y reaches 0.707 + 0.354 = 1.06
    // along x.
    Vector3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    // The centre offset is turned by the object only, not by the shape's own rotation.
    return {position + objectRotation * Vector3::Scale(center, scale), ext};
}

}  // namespace rf
