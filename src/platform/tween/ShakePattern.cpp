#include "platform/tween/ShakePattern.h"

#include <algorithm>
#include <cmath>

#include "core/Quaternion.h"
#include "platform/Random.h"

namespace rf {

namespace {

// Zeroes the components of axes that do not shake.
Vector3 Mask(Vector3 v, Vector3 strength) {
    return {strength.x != 0.0f ? v.x : 0.0f, strength.y != 0.0f ? v.y : 0.0f, strength.z != 0.0f ? v.z : 0.0f};
}

// A random unit direction among the shaking axes.
Vector3 RandomDirection(Random& random, Vector3 strength) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        Vector3 v = Mask({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)}, strength);
        float m = v.Magnitude();
        if (m > 0.05f && m <= 1.0f) return v / m;
    }
    return Mask(Vector3{1.0f, 1.0f, 1.0f}, strength).Normalized();
}

}  // namespace

void ShakePattern::Build(Random& random, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    extremes_.clear();
    const int count = std::max(1, vibrato);
    const int axes = (strength.x != 0.0f) + (strength.y != 0.0f) + (strength.z != 0.0f);
    Vector3 dir = RandomDirection(random, strength);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Opposite the previous extreme, turned by up to `randomness` degrees within the
            // shaking axes: about the one still axis for a flat shake, about a random
            // perpendicular axis for a full one; a shake along one axis just flips.
            Vector3 opposite = -dir;
            float angle = random.Range(-randomness, randomness);
            Vector3 axis;
            if (axes == 2) {
                axis = {strength.x == 0.0f ? 1.0f : 0.0f, strength.y == 0.0f ? 1.0f : 0.0f, strength.z == 0.0f ? 1.0f : 0.0f};
            } else if (axes == 3) {
                axis = Vector3::Cross(dir, RandomDirection(random, strength));
                if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(dir, std::fabs(dir.y) < 0.9f ? Vector3::Up() : Vector3::Right());
            }
            Vector3 turned = axes >= 2 ? Quaternion::AngleAxis(angle, axis) * opposite : opposite;
            Vector3 masked = Mask(turned, strength).Normalized();
            dir = masked.SqrMagnitude() > 0.0f ? masked : opposite;
        }
        float amplitude = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        extremes_.push_back(Vector3::Scale(dir, strength) * amplitude);
    }
}

Vector3 ShakePattern::OffsetAt(float t) const {
    if (extremes_.empty() || !(t > 0.0f) || t >= 1.0f) return Vector3{};
    // Segments: zero -> e0 -> e1 -> ... -> e(n-1) -> zero.
    const int segments = static_cast<int>(extremes_.size()) + 1;
    const float x = t * static_cast<float>(segments);
    const int seg = std::min(static_cast<int>(x), segments - 1);
    const float f = x - static_cast<float>(seg);
    const Vector3 from = seg == 0 ? Vector3{} : extremes_[static_cast<size_t>(seg) - 1];
    const Vector3 to = seg == segments - 1 ? Vector3{} : extremes_[static_cast<size_t>(seg)];
    return from + (to - from) * f;
}

}  // namespace rf
