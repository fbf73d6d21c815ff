#pragma once
// A layer of interface elements. A root canvas (one with no Canvas above it) covers the screen:
// it places its object at the screen centre with the scale factor as its transform scale, so its
// rectangle is the screen in canvas units and everything below is laid out in canvas units while
// world positions are screen pixels. A canvas below another is a sub-layer: it hides and shows its
// subtree (enabled = drawn) and lays out like any element.
//
// Scale factor: constant (ConstantPixelSize), or from the screen against the reference resolution
// (ScaleWithScreenSize): 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight), so 0 matches
// the width and 1 the height; or (ScaleToFit) min(w / refW, h / refH), so the reference area always
// fits and the longer side gets the extra room. Root canvases are drawn back to front by sortingOrder, then in
// creation order; within a canvas, in hierarchy order (later siblings and children on top).
#include "core/Vector2.h"
#include "platform/ui/UiElement.h"

namespace rf {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, ScaleToFit };

class Canvas : public Behaviour<Canvas, UiElement> {
public:
    Canvas() { raycastTarget = false; }

    // Draw order among root canvases (higher is drawn later, on top).
    int sortingOrder = 0;

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode);
    // The constant factor of ConstantPixelSize (values <= 0 count as 1).
    void SetScaleFactor(float factor);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit (a sub-layer reports its root's).
    float scaleFactor() const;
    bool isRootCanvas() const;
    // Screen size in pixels (from the world's UiSystem).
    Vector2 screenSize() const;
    // Screen pixels (origin bottom left) to canvas units (origin the canvas's bottom left) and back.
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    // Enables or disables this layer together with the touch input on its object.
    void SetShown(bool shown);
    // Re-places a root canvas over the screen (after a screen or setting change; automatic).
    void ApplyLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    float constantScale_ = 1.0f;
    Vector2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.0f;
};

}  // namespace rf
