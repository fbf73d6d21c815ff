#pragma once
// The shakes running on one value of one transform (its local position, or its local rotation),
// combined: the value is `base` with the sum of the shakes' current offsets added (for rotations,
// base followed by the rotation of the summed Euler offsets, in degrees). Summing keeps overlapping
// shakes exact: each shake only swaps its own offset, and the value is back at `base` exactly once
// the last shake has ended.
//
// Other writers of the same value (a camera controller turning the rig, say) are respected: when
// the value differs from what the channel last wrote, the change is taken as a change of the base,
// on the assumption that the writer started from the shaken value it read.
#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace rf {

class ShakeChannel {
public:
    // Starts an unused channel on `target`'s local position or local rotation.
    void Open(Transform& target, bool rotation);
    bool inUse() const { return users_ > 0; }
    bool Matches(const Transform& target, bool rotation) const {
        return users_ > 0 && rotation_ == rotation && transform_.Get() == &target;
    }
    // A shake joins with a zero offset.
    void Join() { ++users_; }
    // One shake's offset changes from `from` to `to`; writes the combined value.
    void Apply(Vector3 from, Vector3 to);
    // A shake leaves with its offset `offset`: a killed shake leaves it in the value; a finished
    // one leaves with zero. When the last shake leaves, the value is exactly the base plus whatever
    // killed shakes left.
    void Leave(Vector3 offset);

private:
    // Takes a change made by someone else since the last write into the base.
    void Refresh(Transform& t);
    void Write(Transform& t);

    Ref<Transform> transform_;
    bool rotation_ = false;
    int users_ = 0;
    Vector3 sum_;
    Vector3 base_, written_;
    Quaternion baseRotation_, writtenRotation_;
};

}  // namespace rf
