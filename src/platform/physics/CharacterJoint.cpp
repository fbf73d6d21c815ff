/*
 * Holds the settings of a ragdoll joint and forwards changes to the physics backend. OnEnable
 * reaches the backend through the world's PhysicsWorld; later calls go through state_ and do
 * nothing while it is null, so settings can be changed before the joint is first enabled. Setters
 * that alter the joint frame also drop the captured rest pose, while limits and the collision flag
 * leave it alone.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rf {

// The rest frame is copied, but state_ is left out and stays null, so the copy never shares the
// original's physics state.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Behaviour<CharacterJoint>(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      swingAxis_(other.swingAxis_),
      lowTwistLimit_(other.lowTwistLimit_),
      highTwistLimit_(other.highTwistLimit_),
      swing1Limit_(other.swing1Limit_),
      swing2Limit_(other.swing2Limit_),
      enableCollision_(other.enableCollision_),
      hasRestFrame_(other.hasRestFrame_),
      restPosition_(other.restPosition_),
      restRotation_(other.restRotation_) {}

CharacterJoint::~CharacterJoint() {
    if (state_) state_->backend->Release(*this);
}

void CharacterJoint::Changed() {
    if (state_) state_->backend->Changed(*this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    if (connectedBody_.Get() == body) return;
    connectedBody_ = body;
    hasRestFrame_ = false;
    Changed();
}

// There is no equality test here, so even setting the same anchor discards the rest frame.
void CharacterJoint::SetAnchor(Vector3 anchor) {
    anchor_ = anchor;
    hasRestFrame_ = false;
    Changed();
}

void CharacterJoint::SetAxis(Vector3 axis) {
    axis_ = axis;
    hasRestFrame_ = false;
    Changed();
}

void CharacterJoint::SetSwingAxis(Vector3 axis) {
    swingAxis_ = axis;
    hasRestFrame_ = false;
    Changed();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    lowTwistLimit_ = low;
    highTwistLimit_ = high;
    Changed();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    swing1Limit_ = swing1;
    swing2Limit_ = swing2;
    Changed();
}

void CharacterJoint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Changed();
}

bool CharacterJoint::isHolding() const { return state_ && state_->backend->IsHolding(*this); }

void CharacterJoint::OnEnable() { world().system<PhysicsWorld>().backend().Enable(*this); }

void CharacterJoint::OnDisable() {
    if (state_) state_->backend->Disable(*this);
}

}  // namespace rf
