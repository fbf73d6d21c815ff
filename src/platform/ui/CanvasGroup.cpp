/*
 * Combines the groups found on the way from an object up to the top of its hierarchy. Nothing is
 * cached, so each call walks the parents again and sees current flags and parents.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace rf {

float CanvasGroup::GroupAlphaAt(const GameObject& go) {
    float a = 1.0f;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha();
    return a;
}

bool CanvasGroup::AllowsInteractionAt(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

}  // namespace rf
