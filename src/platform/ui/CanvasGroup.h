#pragma once
// Opacity and input flags for an object and everything below it. Groups nest: the effective alpha
// is the product of the alphas of every enabled group on the object and above, and interaction and
// raycast blocking hold only while every such group allows them. A group with alpha 0 still blocks
// the pointer unless blocksRaycasts is off.
#include "platform/Component.h"

namespace rf {

class GameObject;

class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    // Elements below may be interacted with (buttons click, toggles switch).
    bool interactable = true;
    // Elements below are hit by the pointer; when false the pointer passes through them.
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Clamped to [0, 1] (a NaN counts as 0).
    void SetAlpha(float a) { alpha_ = a > 0.0f ? (a < 1.0f ? a : 1.0f) : 0.0f; }

    // The combined values for an object: every enabled group on it and its ancestors.
    static float GroupAlphaAt(const GameObject& go);
    static bool AllowsInteractionAt(const GameObject& go);
    static bool BlocksRaycastsAt(const GameObject& go);

private:
    float alpha_ = 1.0f;
};

}  // namespace rf
