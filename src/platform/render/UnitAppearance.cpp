/*
 * Keeps a unit's appearance in the world's render lists while it is enabled; without lists, both
 * calls do nothing.
 */
#include "platform/render/UnitAppearance.h"

#include "platform/GameObject.h"
#include "platform/render/RenderLists.h"

namespace rf {

void UnitAppearance::OnEnable() {
    if (auto* lists = world().findSystem<RenderLists>()) lists->appearances.Add(*this, renderSlot_);
}

void UnitAppearance::OnDisable() {
    if (auto* lists = world().findSystem<RenderLists>()) lists->appearances.Remove(renderSlot_);
}

}  // namespace rf
