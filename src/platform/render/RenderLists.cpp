/*
 * Fills a world's lists of drawable things on first request and remembers per listed item what
 * costs a search: a shape's unit appearance and an appearance's animator. The remembered values
 * sit in the lists' extras, so they go when the item is removed.
 */
#include "platform/render/RenderLists.h"

#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/UnitAppearance.h"

namespace rf {

const UnitAppearance* RenderLists::AppearanceOf(std::size_t shape) {
    ShapeLooks& looks = shapes.extra(shape);
    if (const UnitAppearance* a = looks.appearance.Get(); a && !a->isDestroying()) return a;
    // Coming past this line with `found` set means the appearance kept earlier is gone or being
    // destroyed, so the search runs again. If that finds nothing, `found` turns false and later
    // calls end here.
    if (looks.looked && !looks.found) return nullptr;  // shapes outside units look once
    looks.looked = true;
    const UnitAppearance* a = shapes.items()[shape]->FindAppearance();
    looks.appearance = const_cast<UnitAppearance*>(a);  // a handle to read through only
    looks.found = a != nullptr;
    return a;
}

const Animator* RenderLists::AnimatorOf(std::size_t appearance) {
    UnitLooks& looks = appearances.extra(appearance);
    if (!looks.animatorLooked) {
        // Set before the result is known, so an object without an animator is not searched again.
        looks.animatorLooked = true;
        looks.animator = appearances.items()[appearance]->gameObject().GetComponent<Animator>();
    }
    return looks.animator.Get();
}

RenderLists& RenderLists::For(World& world) {
    if (RenderLists* lists = world.findSystem<RenderLists>()) return *lists;
    RenderLists& lists = world.system<RenderLists>();
    // What was switched on before the lists existed.
    std::vector<const GameObject*> stack;
    world.ForEachActiveRoot([&stack](const GameObject& go) { stack.push_back(&go); });
    while (!stack.empty()) {
        const GameObject& go = *stack.back();
        stack.pop_back();
        for (const auto& c : go.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* shape = dynamic_cast<ShapeRenderer*>(c.get())) lists.shapes.Add(*shape, shape->renderSlot_);
            else if (auto* looks = dynamic_cast<UnitAppearance*>(c.get())) lists.appearances.Add(*looks, looks->renderSlot_);
            else if (auto* effect = dynamic_cast<ParticleSystem*>(c.get())) lists.effects.Add(*effect, effect->renderSlot_);
        }
        // Skipping a child that is switched off skips its whole subtree, as nothing below it can
        // be active.
        for (const Transform* child : go.transform().children())
            if (child->gameObject().activeSelf()) stack.push_back(&child->gameObject());
    }
    return lists;
}

}  // namespace rf
