#pragma once
// A compiled animation clip: a length, whether it loops, keyed local poses of bones (by index into
// the controller's bone list) and events at clip times, sorted by time (ties keep their listed
// order). Built by AnimatorController::Build from an AnimationClipDef; read-only afterwards.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorControllerDef.h"

namespace rf {

class AnimationClip {
public:
    struct Curve {
        int bone = 0;  // index into AnimatorController::bones()
        std::vector<AnimationVectorKey> positions;
        std::vector<AnimationRotationKey> rotations;
    };
    struct Event {
        float time = 0.0f;
        std::string function;
        int functionHash = 0;
        int intParameter = 0;
    };

    // Checks `def` and fills `out`, adding bone names it meets to `bones`; errors name `path`.
    static bool Compile(const AnimationClipDef& def, std::string_view path, std::vector<std::string>& bones,
                        std::vector<std::string>& errors, AnimationClip& out);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // Loops only with a positive length.
    bool isLooping() const { return loop_; }
    std::span<const Curve> curves() const { return curves_; }
    std::span<const Event> events() const { return events_; }

    // Value at clip time `t`: held before the first and after the last key; keys must not be empty.
    static Vector3 SamplePosition(std::span<const AnimationVectorKey> keys, float t);
    static Quaternion SampleRotation(std::span<const AnimationRotationKey> keys, float t);

private:
    std::string name_;
    float length_ = 0.0f;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<Event> events_;
};

}  // namespace rf
