#pragma once
// The things a renderer draws, listed as they are switched on and off, so that drawing a frame
// walks only them: enabled shapes, unit appearances and particle effects on objects active in a
// live scene. The lists are made by the first drawing (For), with one walk over the scene; from
// then on each item lists itself in OnEnable and leaves in OnDisable (which also runs when it is
// destroyed), in constant time. The lists are in no particular order. Worlds that are never drawn
// (headless battles) have none; nothing in the battle reads them.
#include <cstdint>

#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/render/RenderListSlot.h"

namespace rf {

class Animator;
class ParticleSystem;
class ShapeRenderer;
class UnitAppearance;

class RenderLists final : public WorldSystem {
public:
    static constexpr int kOrder = 900;
    explicit RenderLists(World& world) : WorldSystem(world) {}
    int Order() const override { return kOrder; }

    // The world's lists, made now (with a walk over the live scenes) if they do not exist yet.
    // Making them changes nothing any component or the frame loop reads.
    static RenderLists& For(World& world);

    // The nearest unit appearance of a listed shape, looked up once per listing (and again if it
    // has been destroyed since).
    struct ShapeLooks {
        Ref<UnitAppearance> appearance;
        bool looked = false;
        bool found = false;
    };
    const UnitAppearance* AppearanceOf(std::size_t shape);

    // What a renderer keeps of a listed unit appearance between pictures: the look its shapes were
    // last found to have (for impostors), and its object's animator, looked up once.
    struct UnitLooks {
        uint64_t shapeSignature = 0;  // of the set of shapes the look key was made from
        uint64_t lookKey = 0;         // 0: none yet
        uint64_t paletteKey = 0;      // of the colours the look was made with
        int lookSlot = -1;            // the renderer's place for the look's pictures
        Ref<Animator> animator;
        bool animatorLooked = false;
    };
    // The animator on the object of a listed appearance; null when there is none.
    const Animator* AnimatorOf(std::size_t appearance);

    RenderList<ShapeRenderer, ShapeLooks> shapes;
    RenderList<UnitAppearance, UnitLooks> appearances;
    RenderList<ParticleSystem> effects;
};

}  // namespace rf
