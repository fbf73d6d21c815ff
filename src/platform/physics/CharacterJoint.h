#pragma once
// A ragdoll joint: holds this object's Rigidbody at `anchor` (local to this object) to
// `connectedBody` (or to the world when none), letting it twist about `axis` between the twist
// limits and swing about `swingAxis` (swing 1) and about axis × swingAxis (swing 2) within the
// swing limits. Angles in degrees. The rest pose is the relative pose of the two bodies when the
// joint first takes hold, and is kept (and copied with templates) from then on. The joined bodies
// do not collide with each other unless `enableCollision`.
#include "core/Quaternion.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class Rigidbody;

namespace detail {
class PhysicsBackend;
struct JointState;
}  // namespace detail

class CharacterJoint : public Behaviour<CharacterJoint> {
public:
    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint& other);
    ~CharacterJoint() override;

    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    // A new connected body takes its rest pose anew.
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 anchor);
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 axis);
    Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(Vector3 axis);
    float lowTwistLimit() const { return lowTwistLimit_; }
    float highTwistLimit() const { return highTwistLimit_; }
    void SetTwistLimits(float low, float high);
    float swing1Limit() const { return swing1Limit_; }
    float swing2Limit() const { return swing2Limit_; }
    void SetSwingLimits(float swing1, float swing2);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    // True while the joint holds in the simulation.
    bool isHolding() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsBackend;
    void Changed();

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_{1, 0, 0};
    Vector3 swingAxis_{0, 1, 0};
    float lowTwistLimit_ = -20.0f;
    float highTwistLimit_ = 70.0f;
    float swing1Limit_ = 40.0f;
    float swing2Limit_ = 40.0f;
    bool enableCollision_ = false;
    // The joint frame in the connected body's object space (world space without one), captured
    // when the joint first takes hold.
    bool hasRestFrame_ = false;
    Vector3 restPosition_;
    Quaternion restRotation_;
    detail::JointState* state_ = nullptr;
};

}  // namespace rf
