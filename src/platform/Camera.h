#pragma once
// A camera: pose from its object, vertical field of view, near and far planes and a viewport in
// pixels. Works headless: rays through screen points and frustum tests need no renderer.
// Screen points are in pixels with (0, 0) at the bottom left, as touches are reported.
#include "core/Bounds.h"
#include "core/Vector2.h"
#include "core/Vector3.h"
#include "platform/Component.h"

namespace rf {

class Camera : public Behaviour<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int pixelWidth = 1280;
    int pixelHeight = 720;

    float aspect() const { return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f; }
    // The enabled camera on the first active object tagged "MainCamera"; null if none.
    static Camera* main(const World& world);

    // Ray from the camera through a screen point (pixels, origin bottom left).
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // Ray through a viewport point ((0,0) bottom left, (1,1) top right).
    Ray ViewportPointToRay(Vector2 viewportPoint) const;
    // Screen position in pixels (x, y) and distance along the view direction (z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // True when the world box touches the view frustum.
    bool IsVisible(const Bounds& box) const;
};

}  // namespace rf
