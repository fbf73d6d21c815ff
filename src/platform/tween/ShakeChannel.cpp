/*
 * Keeps one transform value as a base plus the sum of the running shakes' offsets. Each change
 * first compares the live value with the last one written and moves any difference into the base,
 * then adjusts the sum. The order of calls is Open, Join, Apply as often as needed, and one Leave
 * per Join; the last Leave lets go of the transform, so the channel can be opened again.
 */
#include "platform/tween/ShakeChannel.h"

namespace rf {

void ShakeChannel::Open(Transform& target, bool rotation) {
    transform_ = &target;
    rotation_ = rotation;
    users_ = 0;
    sum_ = Vector3{};
    base_ = written_ = target.localPosition();
    baseRotation_ = writtenRotation_ = target.localRotation();
}

void ShakeChannel::Refresh(Transform& t) {
    if (rotation_) {
        Quaternion current = t.localRotation();
        // Solves current = base * Euler(sum) for the base; the inverse must stand on the right
        // because rotations do not commute.
        if (!(current == writtenRotation_)) baseRotation_ = current * Quaternion::Inverse(Quaternion::Euler(sum_));
    } else {
        Vector3 current = t.localPosition();
        if (!(current == written_)) base_ = current - sum_;
    }
}

void ShakeChannel::Write(Transform& t) {
    if (rotation_) {
        t.SetLocalRotation(baseRotation_ * Quaternion::Euler(sum_));
        // Read back instead of keeping the computed value: Refresh compares for equality, so
        // rounding in the setter would look like an outside change.
        writtenRotation_ = t.localRotation();
    } else {
        t.SetLocalPosition(base_ + sum_);
        written_ = t.localPosition();
    }
}

void ShakeChannel::Apply(Vector3 from, Vector3 to) {
    Transform* t = transform_.Get();
    if (!t) return;
    Refresh(*t);
    sum_ += to - from;
    Write(*t);
}

void ShakeChannel::Leave(Vector3 offset) {
    --users_;
    const bool last = users_ <= 0;
    Transform* t = transform_.Get();
    if (t) {
        Refresh(*t);
        if (!(offset == Vector3{})) {
            // Killed midway: move its offset from the sum into the base, so the value stays put.
            if (rotation_) {
                Quaternion value = baseRotation_ * Quaternion::Euler(sum_);
                sum_ = last ? Vector3{} : sum_ - offset;
                baseRotation_ = value * Quaternion::Inverse(Quaternion::Euler(sum_));
            } else {
                // With base 10, sum 3 and offset 2, the value 13 is kept as base 12 and sum 1, so
                // nothing has to be written.
                Vector3 value = base_ + sum_;
                sum_ = last ? Vector3{} : sum_ - offset;
                base_ = value - sum_;
            }
        } else if (last) {
            // Drop what summing left in rounding: the value is the base again, exactly.
            sum_ = Vector3{};
            Write(*t);
        }
    }
    if (last) {
        users_ = 0;
        transform_.Reset();
    }
}

}  // namespace rf
