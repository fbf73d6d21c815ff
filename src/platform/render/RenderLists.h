#pragma once
// The things a renderer draws, listed as they are switched on and off, so that drawing a frame
// walks only them: enabled shapes, unit appearances and particle effects on objects active in a
// live scene. Each lists itself in OnEnable and leaves in OnDisable (which also runs when it is
// destroyed), in constant time. The lists are in no particular order. Headless runs keep them too;
// nothing in the battle reads them.
#include "platform/World.h"
#include "platform/render/RenderListSlot.h"

namespace rf {

class ParticleSystem;
class ShapeRenderer;
class UnitAppearance;

class RenderLists final : public WorldSystem {
public:
    static constexpr int kOrder = 900;
    explicit RenderLists(World& world) : WorldSystem(world) {}
    int Order() const override { return kOrder; }

    RenderList<ShapeRenderer> shapes;
    RenderList<UnitAppearance> appearances;
    RenderList<ParticleSystem> effects;
};

}  // namespace rf
