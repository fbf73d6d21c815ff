/*
 * Converts between screen points and world space for a perspective camera, and tests boxes against
 * its view. ScreenPointToRay scales pixels to the 0 to 1 viewport range and passes them to
 * ViewportPointToRay; WorldToScreenPoint goes the other way. They share one model: camera space
 * looks along +z, fieldOfView is vertical, and aspect() widens it for x.
 */
#include "platform/Camera.h"

#include <cmath>

#include "core/MathUtil.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace rf {

// Null when no object has the tag, or when the found one has no enabled Camera, so callers must
// check.
Camera* Camera::main(const World& world) {
    GameObject* go = world.FindWithTag("MainCamera");
    if (!go) return nullptr;
    Camera* cam = go->GetComponent<Camera>();
    return cam && cam->enabled() ? cam : nullptr;
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Maps 0 to 1 onto -1 to 1, so viewport (0.5, 0.5) looks straight ahead.
    float x = (vp.x * 2.0f - 1.0f) * tanHalf * aspect();
    float y = (vp.y * 2.0f - 1.0f) * tanHalf;
    const Transform& t = transform();
    Vector3 dirLocal = Vector3{x, y, 1.0f}.Normalized();
    Vector3 dir = t.rotation() * dirLocal;
    // The ray starts on the near plane, as a rendering camera's picking ray does.
    Vector3 origin = t.position() + dir * (nearClipPlane / dirLocal.z);
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vector2 sp) const {
    // A size not yet set counts as 1 to avoid dividing by zero.
    float w = pixelWidth > 0 ? static_cast<float>(pixelWidth) : 1.0f;
    float h = pixelHeight > 0 ? static_cast<float>(pixelHeight) : 1.0f;
    return ViewportPointToRay({sp.x / w, sp.y / h});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // A point level with the camera has no projection; x and y are then placeholders.
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    float nx = local.x / (local.z * tanHalf * aspect());
    float ny = local.y / (local.z * tanHalf);
    // z is the depth along the view. Behind the camera it is negative and x and y are mirrored, so
    // check z before using them.
    return {(nx + 1.0f) * 0.5f * static_cast<float>(pixelWidth), (ny + 1.0f) * 0.5f * static_cast<float>(pixelHeight), local.z};
}

bool Camera::IsVisible(const Bounds& box) const {
    // Test the box against the six frustum planes in camera space (conservative: a box is hidden
    // only when all its corners lie outside one plane).
    const Transform& t = transform();
    Quaternion inv = Quaternion::Inverse(t.rotation());
    Vector3 pos = t.position();
    float tanY = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float tanX = tanY * aspect();
    Vector3 corners[8];
    Vector3 lo = box.Min(), hi = box.Max();
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose low or high on each axis; i = 5 gives high x, low y, high z.
        Vector3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        corners[i] = inv * (c - pos);
    }
    auto allOutside = [&](auto&& outside) {
        for (const Vector3& c : corners)
            if (!outside(c)) return false;
        return true;
    };
    if (allOutside([&](const Vector3& c) { return c.z < nearClipPlane; })) return false;
    if (allOutside([&](const Vector3& c) { return c.z > farClipPlane; })) return false;
    // The side planes widen with depth: with tanX = 1, a corner at z = 10 is outside once x
    // exceeds 10.
    if (allOutside([&](const Vector3& c) { return c.x > c.z * tanX; })) return false;
    if (allOutside([&](const Vector3& c) { return c.x < -c.z * tanX; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y > c.z * tanY; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y < -c.z * tanY; })) return false;
    return true;
}

}  // namespace rf
