/*
 * Computes easing curves as pure functions of a curve type and a progress value, with no state
 * between calls. Progress at or beyond the ends is answered before the switch, so the formulas
 * only see t strictly between 0 and 1. Except for InOutSine, the InOut curves change formula at t
 * = 0.5, and the bounce curves share one helper by mirroring and rescaling it.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace rf {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// InOutBack halves its output, so it needs a stronger constant: about 2.595 dips to -0.2, which is
// halved to the same -0.1 that InBack reaches with 1.70158.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;      // period 0.3
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;  // period 0.45

// Four parabolas of equal curvature, each shifted and lifted so that neighbours meet at 1. For t =
// 0.5 the second applies: t becomes -0.04545 and the result is 0.015625 + 0.75 = 0.765625.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Ease::Evaluate(Type type, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also maps NaN to the start
    // The exact ends matter because not every formula hits them: InExpo at t = 0 would give 2^-10,
    // about 0.001.
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;     // remaining progress
    const float s = 2.0f * t;     // progress within the first half, for InOut
    // At t = 0.75 this is 0.5, so InOutQuad gives 1 - 0.25 * 0.5 = 0.875.
    const float r = 2.0f - s;     // remaining progress of the second half, for InOut
    switch (type) {
        case Linear: return t;
        case InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case OutSine: return std::sin(t * kPi * 0.5f);
        case InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case InQuad: return t * t;
        case OutQuad: return 1.0f - u * u;
        case InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - r * r * 0.5f;
        case InCubic: return t * t * t;
        case OutCubic: return 1.0f - u * u * u;
        case InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - r * r * r * 0.5f;
        case InQuart: return t * t * t * t;
        case OutQuart: return 1.0f - u * u * u * u;
        case InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - r * r * r * r * 0.5f;
        case InQuint: return t * t * t * t * t;
        case OutQuint: return 1.0f - u * u * u * u * u;
        case InOutQuint: return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - r * r * r * r * r * 0.5f;
        case InExpo: return std::exp2(10.0f * t - 10.0f);
        case OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
        case InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case OutCirc: return std::sqrt(1.0f - u * u);
        case InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - s * s)) * 0.5f : (std::sqrt(1.0f - r * r) + 1.0f) * 0.5f;
        case InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case OutBack: return 1.0f - (kBack + 1.0f) * u * u * u + kBack * u * u;
        case InOutBack:
            return t < 0.5f ? s * s * ((kBackInOut + 1.0f) * s - kBackInOut) * 0.5f
                            : (r * r * ((kBackInOut + 1.0f) * -r + kBackInOut) + 2.0f) * 0.5f;
        case InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        // The phase of 11.125 puts the sine at -1 when t = 0.5, so both halves meet at 0.5.
        case InOutElastic:
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) * 0.5f
                            : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f + 1.0f;
        case InBounce: return 1.0f - BounceOut(u);
        case OutBounce: return BounceOut(t);
        // At t = 0.25, s is 0.5 and the result is (1 - 0.765625) * 0.5, about 0.117.
        case InOutBounce: return t < 0.5f ? (1.0f - BounceOut(1.0f - s)) * 0.5f : (1.0f + BounceOut(s - 1.0f)) * 0.5f;
        case kCount: break;
    }
    return t;
}

}  // namespace rf
