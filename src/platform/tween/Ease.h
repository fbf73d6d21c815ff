#pragma once
// Easing curves: map the linear progress t of a tween to the eased progress. Every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in between, Bounce stays
// inside [0, 1]. The formulas are the classic Penner ones (Back overshoot 1.70158, Elastic period
// 0.3, or 0.45 for InOut).
#include <cstdint>

namespace rf {

struct Ease {
    enum Type : uint8_t {
        Linear,
        InSine, OutSine, InOutSine,
        InQuad, OutQuad, InOutQuad,
        InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart,
        InQuint, OutQuint, InOutQuint,
        InExpo, OutExpo, InOutExpo,
        InCirc, OutCirc, InOutCirc,
        InBack, OutBack, InOutBack,
        InElastic, OutElastic, InOutElastic,
        InBounce, OutBounce, InOutBounce,
        kCount
    };

    // Eased progress for linear progress `t`; t is clamped to [0, 1] first.
    static float Evaluate(Type type, float t);
};

}  // namespace rf
