#pragma once
// A simple shape drawn on its object (usually a bone): box, sphere, capsule, cylinder, cone or
// flat disc, in the object's local space, with a material slot. The renderer reads these; the team slot takes the
// unit's side colour. Headless runs keep them as data, also for visibility tests.
#include <cstdint>

#include "core/Bounds.h"
#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/render/RenderListSlot.h"
#include "platform/ui/Color.h"

namespace rf {

class UnitAppearance;

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Disc };
// TintBlue and TintRed are the ground tinted by a side's colour (the open halves of the field
// while armies are placed). Paint takes the shape's own `paint` colour, lit; PaintGlow the same
// unlit (scenery such as lava and flames).
enum class MaterialSlot : uint8_t { Team, Skin, Metal, Wood, Leather, Cloth, Stone, Gold, Dark, Fire, TintBlue, TintRed, Paint, PaintGlow };
inline constexpr int kMaterialSlotCount = 14;

class ShapeRenderer : public Behaviour<ShapeRenderer> {
public:
    ShapeKind kind = ShapeKind::Box;
    // Box: full size; sphere: size.x is the diameter; capsule, cylinder and cone: size.x the
    // diameter (of the cone's base), size.y the length along the local y axis (caps included for
    // capsules; the cone's tip at +y); disc: size.x the diameter, a fixed thickness of kDiscThickness.
    Vector3 size{1, 1, 1};
    Vector3 center;                          // offset in the object's space
    Quaternion rotation = Quaternion::Identity();  // turn of the shape in the object's space
    MaterialSlot material = MaterialSlot::Team;
    Color paint;  // the colour of the Paint and PaintGlow slots
    static constexpr float kDiscThickness = 0.005f;

    // World-aligned box around the shape as its object stands now.
    Bounds worldBounds() const;
    // The box around the shape, aligned with the axes `position`, `rotation` and `scale` are given
    // in, were its object to stand so.
    Bounds BoundsAt(Vector3 position, Quaternion rotation, Vector3 scale) const;
    // The nearest unit appearance on the shape's object or above; null for shapes outside units.
    // A search up the tree: renderers keep what it found (RenderLists::AppearanceOf).
    const UnitAppearance* FindAppearance() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderLists;
    RenderListSlot renderSlot_;
};

}  // namespace rf
