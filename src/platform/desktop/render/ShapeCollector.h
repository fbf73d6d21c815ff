#pragma once
// Turns the scene into instance lists for drawing, without touching it: goes through the world's
// render lists (the enabled shapes, unit appearances and effects on active objects, kept as they
// are switched on and off; no walk over every object), gives every shape the team of the nearest
// UnitAppearance on its object or above (which the lists remember), draws the level badges the
// appearances show, drops shapes whose world bounds the camera cannot see, and files each visible
// shape under its unit mesh and level of detail by its radius on screen: under `farDetailPixels`
// it takes the coarse meshes, under `minPixels` (`minUnitPixels` for the shapes of units) it is
// not drawn at all, and under `shadowPixels` it casts no shadow. Distant units keep their big
// shapes. Units beyond `shapeShadowDistance` cast one capsule around their shapes instead, which
// keeps the shadow pass small in big battles. Units whose metre spans fewer than
// `impostorUnitPixels`, but for the few nearest in small battles (`animatedUnits`), are drawn as impostors (see ImpostorInstance.h), one quad each, and cast one
// capsule; their shapes and bones are not looked at, except when their look is new or their set
// of shapes has changed. A unit whose animator is switched off (a ragdoll) is drawn shape by
// shape; distant ones keep only their biggest shapes and cast no shadow. New looks come with their shapes for the renderer to take pictures of. With shadows on, a shape the camera cannot see but
// whose shadow may fall into view (its bounds swept along the light down to the ground are
// visible) goes to the shadow-only lists, so shadows do not end at the edges.
//
// Culling uses Camera::IsVisible when the picture has the camera's own aspect ratio; for another
// aspect it tests the same frustum with the picture's aspect. Lists keep their capacity between
// frames, so a steady scene allocates nothing.
#include <array>
#include <vector>

#include "platform/particles/ParticleSystem.h"

#include "core/Bounds.h"
#include "core/Vector3.h"
#include "platform/desktop/render/ImpostorInstance.h"
#include "platform/desktop/render/ImpostorLooks.h"
#include "platform/desktop/render/MaterialPalette.h"
#include "platform/desktop/render/ShapeInstance.h"

namespace rf {

class Camera;
class GameObject;
class RenderLists;
class ShapeRenderer;
class Transform;
class UnitAppearance;
class World;

struct ShapeBatches {
    // Drawn and casting shadows; drawn without shadows; casting only.
    std::array<std::array<std::vector<ShapeInstance>, kMeshDetailCount>, kMeshKindCount> lists;
    std::array<std::array<std::vector<ShapeInstance>, kMeshDetailCount>, kMeshKindCount> unshadowed;
    std::array<std::vector<ShapeInstance>, kMeshKindCount> shadowOnly;
    std::vector<ImpostorInstance> impostors;
    std::vector<ImpostorBake> bakes;  // new looks, to take pictures of before drawing
    std::vector<ShapeInstance>& List(MeshKind kind, MeshDetail detail) {
        return lists[static_cast<size_t>(kind)][static_cast<size_t>(detail)];
    }
    const std::vector<ShapeInstance>& List(MeshKind kind, MeshDetail detail) const {
        return lists[static_cast<size_t>(kind)][static_cast<size_t>(detail)];
    }
    void Clear() {
        for (auto& kind : lists)
            for (auto& v : kind) v.clear();
        for (auto& kind : unshadowed)
            for (auto& v : kind) v.clear();
        for (auto& v : shadowOnly) v.clear();
        impostors.clear();
        bakes.clear();
    }
    size_t InstanceCount() const {
        size_t n = 0;
        for (const auto& kind : lists)
            for (const auto& v : kind) n += v.size();
        for (const auto& kind : unshadowed)
            for (const auto& v : kind) n += v.size();
        return n;
    }
};

struct CollectStats {
    int shapes = 0;        // enabled shapes on active objects
    int units = 0;         // unit appearances with a shape in view
    int culled = 0;        // of those, outside the view
    int tiny = 0;          // of those, in view but smaller than a pixel
    int shadowCasters = 0;  // of the culled, kept for their shadows
    int unitCasters = 0;    // distant units casting one capsule
    int impostors = 0;      // units drawn as impostors
};

// The light that casts shadows, for finding casters outside the view.
struct ShadowLight {
    bool enabled = false;
    Vector3 direction{0, -1, 0};  // the way the light travels, normalised, pointing down
    float groundHeight = 0.0f;
};

class ShapeCollector {
public:
    float farDetailPixels = 8.0f;
    float minPixels = 1.0f;
    float minUnitPixels = 2.0f;  // the same for the shapes of units
    float shadowPixels = 2.5f;
    // Units farther than this from the eye cast one capsule around their shapes instead of a shadow
    // per shape.
    float shapeShadowDistance = 30.0f;
    // A unit whose metre spans fewer pixels than this on screen keeps only its shapes whose half
    // diagonal is at least `distantShapeSize` (in the unit's own scale): body, head, limbs,
    // shields and the long weapons stay; hands, feet, necks and trims go.
    float distantUnitPixels = 14.0f;
    float distantShapeSize = 0.17f;
    // A fallen unit (its animator switched off, a ragdoll) whose metre spans fewer pixels than
    // this keeps only its shapes of at least `distantFallenShapeSize` (torso, head, thighs and
    // the biggest gear, enough to read as a body of its team) and casts no shadow.
    float distantFallenPixels = 20.0f;
    float distantFallenShapeSize = 0.25f;
    float impostorUnitPixels = 20.0f;  // 0: no impostors (the renderer sets it from its settings)
    // Of the units that could be impostors and stand in view, up to this many nearest the eye keep
    // their shapes, so a battle of a few dozen units is drawn alive: all of them up to this many,
    // one fewer for each one more, none from twice as many (the renderer sets it too).
    int animatedUnits = 100;

    // Fills `out` (cleared first) with the visible shapes of `world` seen by `camera` in a picture
    // of `width` x `height` pixels.
    void Collect(const World& world, const Camera& camera, int width, int height, const MaterialPalette& palette,
                 ShapeBatches& out, const ShadowLight& light = {});
    const CollectStats& stats() const { return stats_; }

    // The instance of one shape with a resolved team colour, and the unit mesh it is drawn with.
    static ShapeInstance MakeShapeInstance(const ShapeRenderer& shape, TeamColor team, const MaterialPalette& palette,
                                           MeshKind& kind);

private:
    // A unit whose animator is switched off: a ragdoll has taken over.
    bool IsFallen(RenderLists& lists, std::size_t unit) const;
    // `reach`: the distance of the unit's root from the eye over the unit's scale.
    bool WantsImpostor(RenderLists& lists, std::size_t unit, float reach, float impostorLimit) const;
    // Finds the looks of the units marked kKeyed, and the slots of their pictures, asking for
    // pictures of new looks in `out`; units that get no slot are drawn shape by shape.
    void FindLooks(RenderLists& lists, const MaterialPalette& palette, ShapeBatches& out);

    enum ImpostorState : uint8_t { kShapes, kKeyed, kImpostor };
    ImpostorLooks looks_{kImpostorSlots};
    uint64_t picture_ = 0;
    uint64_t paletteKey_ = 0;
    std::vector<uint8_t> unitImpostor_;      // ImpostorState
    std::vector<uint64_t> unitSignature_;    // of the set of its listed shapes
    std::vector<std::pair<int, int>> keyed_;  // (unit, shape) of the units whose look is looked for
    std::vector<std::pair<float, int>> nearest_;  // (distance over scale, unit) of the candidates
    std::vector<const UnitAppearance*> shapeUnit_;  // by shape list place, this picture
    // By appearance list place: a shape of it is in view; it casts one capsule, around these bounds.
    std::vector<uint8_t> unitSeen_;
    std::vector<uint8_t> unitFar_;
    std::vector<uint8_t> unitQuiet_;  // casts no shadow
    std::vector<Bounds> unitBounds_;
    std::vector<float> unitKeep_;  // squared local radius under which a shape is left out
    std::vector<Particle> particles_;  // live particles of one effect, reused
    CollectStats stats_;
};

}  // namespace rf
