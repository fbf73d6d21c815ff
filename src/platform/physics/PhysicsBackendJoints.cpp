// The physics backend's joints: a CharacterJoint's life and its Bullet constraint.
#include "platform/physics/PhysicsBackend.h"

#include "core/MathUtil.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsBackendSupport.h"

namespace rf::detail {

// Turns a CharacterJoint's settings into a Bullet cone-twist constraint and takes it down again.
// Enabling or changing a joint does not build anything here: its state goes through QueueJoint,
// and BuildJoint makes the constraint from the bodies' built state. DestroyConstraint is the
// shared way back, used when a joint is disabled, changed or released. A built joint is listed in
// the state of both bodies it links, and the two lists and the constraint pointer are set and
// cleared together.
void PhysicsBackend::Enable(CharacterJoint& j) {
    JointState& s = StateOf(j);
    s.registered = true;
    QueueJoint(s);
}

void PhysicsBackend::Disable(CharacterJoint& j) {
    JointState* s = j.state_;
    if (!s) return;
    s->registered = false;
    DestroyConstraint(*s);
}

void PhysicsBackend::Changed(CharacterJoint& j) {
    JointState* s = j.state_;
    if (!s) return;
    DestroyConstraint(*s);
    if (s->registered) QueueJoint(*s);
}

void PhysicsBackend::Release(CharacterJoint& j) {
    JointState* s = j.state_;
    if (!s) return;
    DestroyConstraint(*s);
    // The queue slot is set to null instead of being erased, so the queueIndex of the other
    // waiting joints stays right and the queue keeps no pointer to the state deleted below.
    if (s->queued) Unlist(jointQueue_, s, s->queueIndex);
    // Removal by swapping: the last state takes over the freed slot and its index. If this state
    // is itself the last, it is written onto itself and then popped.
    JointState* last = jointStates_.back();
    jointStates_[static_cast<std::size_t>(s->registryIndex)] = last;
    last->registryIndex = s->registryIndex;
    jointStates_.pop_back();
    j.state_ = nullptr;
    delete s;
}

bool PhysicsBackend::IsHolding(const CharacterJoint& j) const { return j.state_ && j.state_->constraint; }

// Returns false and builds nothing while this object has no built body, while the connected body
// is set but not built, or when both are the same body.
bool PhysicsBackend::BuildJoint(JointState& j) {
    CharacterJoint& cj = *j.owner;
    Rigidbody* own = cj.gameObject().GetComponent<Rigidbody>();
    BodyState* a = own ? BuiltBody(*own) : nullptr;
    if (!a) return false;
    Rigidbody* other = cj.connectedBody_.Get();
    BodyState* b = nullptr;
    if (other) {
        b = BuiltBody(*other);
        if (!b || b == a) return false;
    }

    // Joint frame in this object's unscaled frame: x the twist axis, z the swing axis.
    Transform& ta = own->transform();
    Vector3 x = cj.axis_.Normalized();
    if (x.SqrMagnitude() == 0.0f) x = Vector3::Right();
    Vector3 z = cj.swingAxis_ - x * Vector3::Dot(cj.swingAxis_, x);
    z = z.Normalized();
    // A swing axis parallel to the twist axis leaves nothing after the projection, so another
    // perpendicular is chosen. With x = (0, 1, 0), Up would be parallel too, so Right is used and
    // z becomes (0, 0, -1).
    if (z.SqrMagnitude() == 0.0f) {
        z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
    }
    Vector3 y = Vector3::Cross(z, x);
    btQuaternion basis;
    btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z).getRotation(basis);
    Vector3 anchor = Vector3::Scale(cj.anchor_, ta.lossyScale());
    btTransform frameInObject(basis, Bt(anchor));

    // The rest pose is taken once and kept, so rebuilding the constraint after the bodies have
    // moved does not make their current pose the new rest. Without a connected body it is a world
    // pose.
    if (!cj.hasRestFrame_) {
        btTransform objectA(Bt(ta.rotation()), Bt(ta.position()));
        btTransform world = objectA * frameInObject;
        btTransform rest = world;
        if (other) {
            Transform& tb = other->transform();
            rest = btTransform(Bt(tb.rotation()), Bt(tb.position())).inverse() * world;
        }
        cj.restPosition_ = Rf(rest.getOrigin());
        cj.restRotation_ = Rf(rest.getRotation());
        cj.hasRestFrame_ = true;
    }

    float low = cj.lowTwistLimit_ * kDeg2Rad, high = cj.highTwistLimit_ * kDeg2Rad;
    if (high < low) std::swap(low, high);
    // Bullet takes a symmetric half range, so limits of -20 and 70 degrees become a centre of 25
    // and a span of 45.
    float twistCentre = (low + high) * 0.5f;
    float twistSpan = std::max((high - low) * 0.5f, 0.5f * kDeg2Rad);
    float swing1 = std::max(std::fabs(cj.swing1Limit_), 0.5f) * kDeg2Rad;
    float swing2 = std::max(std::fabs(cj.swing2Limit_), 0.5f) * kDeg2Rad;

    // Bullet places a body's origin at its offset from the transform, so both frames are shifted
    // by that offset.
    btTransform frameA(basis, Bt(anchor - a->offset));
    Vector3 restOrigin = other ? cj.restPosition_ - b->offset : cj.restPosition_;
    btTransform frameB(Bt(cj.restRotation_), Bt(restOrigin));
    // The constraint measures the connected body's twist relative to this one, so the range of
    // this body's twist [low, high] is centred by turning the connected frame.
    frameB = frameB * btTransform(btQuaternion(btVector3(1, 0, 0), twistCentre));
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    auto* constraint = new btConeTwistConstraint(*a->rb, rbB, frameA, frameB);
    constraint->setLimit(swing1, swing2, twistSpan);
    bullet_->world.addConstraint(constraint, !cj.enableCollision_);
    j.constraint = constraint;
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);
    return true;
}

void PhysicsBackend::DestroyConstraint(JointState& j) {
    if (!j.constraint) return;
    bullet_->world.removeConstraint(j.constraint);
    delete j.constraint;
    j.constraint = nullptr;
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b) std::erase(j.b->joints, &j);
    j.a = nullptr;
    j.b = nullptr;
}

}  // namespace rf::detail
