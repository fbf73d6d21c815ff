/*
 * Keeps a root canvas fitted to the screen: the layout setters store a value and call ApplyLayout,
 * which derives the scale factor and writes scale, position, size and pivot. A nested canvas
 * stores the same settings but skips placement and takes its factor from its root. Awake registers
 * with the UiSystem before the first layout, and OnDestroy unregisters.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTouchInput.h"

namespace rf {

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    ApplyLayout();
}

void Canvas::SetScaleFactor(float factor) {
    constantScale_ = factor > 0.0f ? factor : 1.0f;
    ApplyLayout();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    ApplyLayout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // Written so that a NaN fails the first comparison and counts as 0.
    match_ = match > 0.0f ? (match < 1.0f ? match : 1.0f) : 0.0f;
    ApplyLayout();
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, since this object would find its own canvas.
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Vector2 Canvas::screenSize() const { return world().system<UiSystem>().screenSize(); }

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        const Canvas* root = rootCanvas();
        return root ? root->scaleFactor() : 1.0f;
    }
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
    Vector2 screen = screenSize();
    // An unknown screen or reference size falls back to 1, which keeps the logarithms and the
    // divisions by the factor valid.
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f)
        return 1.0f;
    if (scaleMode_ == CanvasScaleMode::ScaleToFit)
        return std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
    // For a 2560 x 720 screen against 1280 x 720, logW = 1 and logH = 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    float logW = std::log2(screen.x / referenceResolution_.x);
    float logH = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(logW + (logH - logW) * match_);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }

void Canvas::SetShown(bool shown) {
    SetEnabled(shown);
    std::vector<UiTouchInput*> inputs;
    gameObject().GetComponents(inputs);
    for (UiTouchInput* input : inputs) input->SetEnabled(shown);
}

void Canvas::ApplyLayout() {
    if (!isRootCanvas()) return;
    float s = scaleFactor();
    Vector2 screen = screenSize();
    Transform& t = transform();
    Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3{1, 1, 1};
    // Dividing by the parent's scale makes the overall scale s: with s = 1.5 under a parent scaled
    // by 2, the local scale is 0.75. A parent scale of 0 can't be undone, so s is used as it is.
    t.SetLocalScale({parentScale.x != 0.0f ? s / parentScale.x : s, parentScale.y != 0.0f ? s / parentScale.y : s, 1.0f});
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    SetSize(screen / s);
    SetPivot({0.5f, 0.5f});
    SetFillsParent(false);
}

void Canvas::Awake() {
    world().system<UiSystem>().Register(*this);
    ApplyLayout();
}

void Canvas::OnEnable() { ApplyLayout(); }

void Canvas::OnDestroy() {
    if (UiSystem* ui = world().findSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace rf
