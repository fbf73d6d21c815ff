// Template readers of the engine layer's components.
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/templates/AnimatorControllerReader.h"
#include "platform/templates/ComponentRegistry.h"

namespace rf {

namespace {

// Common part of the box, sphere and capsule readers. Setters run only for fields that were read
// successfully, so the component keeps its own defaults for the rest.
void ReadColliderBase(Collider& c, FieldReader& f) {
    bool trigger = false;
    if (f.Bool("isTrigger", trigger)) c.SetIsTrigger(trigger);
    Vector3 center;
    if (f.Vec3("center", center)) c.SetCenter(center);
    // Starts from the current material, so giving only friction keeps the existing bounciness.
    PhysicsMaterial m = c.material();
    bool changed = f.Float("friction", m.friction);
    // Uses |= rather than a short-circuiting ||. Otherwise a valid friction would leave bounciness
    // unread, and Finish would report it as unknown.
    changed |= f.Float("bounciness", m.bounciness);
    if (changed) c.SetMaterial(m);
    bool enabled = true;
    if (f.Bool("enabled", enabled)) c.SetEnabled(enabled);
}

void ReadRigidbody(Rigidbody& rb, FieldReader& f) {
    float v;
    // v has no value until Float succeeds, so AtLeast must stay on the right of the &&.
    if (f.Float("mass", v) && f.AtLeast("mass", v, 0.0001f)) rb.SetMass(v);
    if (f.Float("drag", v)) rb.SetDrag(v);
    if (f.Float("angularDrag", v)) rb.SetAngularDrag(v);
    bool b;
    if (f.Bool("useGravity", b)) rb.SetUseGravity(b);
    if (f.Bool("isKinematic", b)) rb.SetIsKinematic(b);
    int32_t constraints = 0;
    if (f.Int("constraints", constraints)) {
        // 126 is the sum of the six allowed flags, so the mask exposes any other bit. 112 (16 + 32
        // + 64) passes, while 1 and 128 are refused.
        if (constraints < 0 || (constraints & ~126) != 0) f.Fail("constraints", "expected a sum of 2, 4, 8, 16, 32 and 64");
        else rb.SetConstraints(static_cast<RigidbodyConstraints>(constraints));
    }
}

void ReadBox(BoxCollider& c, FieldReader& f) {
    ReadColliderBase(c, f);
    Vector3 size;
    if (f.Vec3("size", size)) c.SetSize(size);
}

void ReadSphere(SphereCollider& c, FieldReader& f) {
    ReadColliderBase(c, f);
    float r;
    // Zero is accepted; a negative radius is reported and the old one stays.
    if (f.Float("radius", r) && f.AtLeast("radius", r, 0.0f)) c.SetRadius(r);
}

void ReadCapsule(CapsuleCollider& c, FieldReader& f) {
    ReadColliderBase(c, f);
    float v;
    if (f.Float("radius", v) && f.AtLeast("radius", v, 0.0f)) c.SetRadius(v);
    if (f.Float("height", v) && f.AtLeast("height", v, 0.0f)) c.SetHeight(v);
    // Overwritten before use, since the block below runs only when Int has stored a value.
    int32_t axis = 1;
    if (f.Int("direction", axis)) {
        if (axis < 0 || axis > 2) f.Fail("direction", "expected 0 (x), 1 (y) or 2 (z)");
        else c.SetDirection(axis);
    }
}

void ReadJoint(CharacterJoint& j, FieldReader& f) {
    Vector3 v;
    if (f.Vec3("anchor", v)) j.SetAnchor(v);
    if (f.Vec3("axis", v)) j.SetAxis(v);
    if (f.Vec3("swingAxis", v)) j.SetSwingAxis(v);
    Vector2 limits;
    if (f.Vec2("twistLimits", limits)) j.SetTwistLimits(limits.x, limits.y);
    if (f.Vec2("swingLimits", limits)) j.SetSwingLimits(limits.x, limits.y);
    bool b;
    if (f.Bool("enableCollision", b)) j.SetEnableCollision(b);
    // Required, unlike the joint's other fields: leaving it out is recorded as a problem.
    if (const Json* body = f.Get("connectedBody", true)) {
        if (!body->is_string()) {
            f.Fail("connectedBody", "expected a path to an object with a Rigidbody");
        } else if (f.references()) {
            // The callback runs from Resolve, after this function has returned, so it must not
            // capture locals such as v or the reader. It keeps a pointer to the component, which
            // must still exist by then.
            CharacterJoint* joint = &j;
            f.references()->Defer(body->get<std::string>(), f.Child("connectedBody"), [joint](GameObject& go) {
                auto* rb = go.GetComponent<Rigidbody>();
                if (rb) joint->SetConnectedBody(rb);
                // False makes Resolve report that the object has no component of the needed kind.
                return rb != nullptr;
            });
        }
    }
}

// Reads straight into the renderer's fields. This works because the readers leave their target
// unchanged when a field is absent or malformed, so defaults survive.
void ReadShape(ShapeRenderer& s, FieldReader& f) {
    f.Enum("kind", s.kind, {{"box", ShapeKind::Box}, {"sphere", ShapeKind::Sphere}, {"capsule", ShapeKind::Capsule}, {"cylinder", ShapeKind::Cylinder},
                            {"cone", ShapeKind::Cone}, {"disc", ShapeKind::Disc}}, true);
    f.Vec3("size", s.size);
    f.Vec3("center", s.center);
    f.Euler("rotation", s.rotation);
    f.Enum("material", s.material,
           {{"team", MaterialSlot::Team}, {"skin", MaterialSlot::Skin}, {"metal", MaterialSlot::Metal}, {"wood", MaterialSlot::Wood},
            {"leather", MaterialSlot::Leather}, {"cloth", MaterialSlot::Cloth}, {"stone", MaterialSlot::Stone}, {"gold", MaterialSlot::Gold},
            {"dark", MaterialSlot::Dark}, {"fire", MaterialSlot::Fire}});
}

void ReadAnimator(Animator& a, FieldReader& f) {
    // This start value matters: Enum also returns true when the optional field is absent, and
    // SetCullingMode then receives it.
    AnimatorCullingMode mode = AnimatorCullingMode::AlwaysAnimate;
    if (f.Enum("cullingMode", mode,
               {{"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
                {"CullUpdateTransforms", AnimatorCullingMode::CullUpdateTransforms},
                {"CullCompletely", AnimatorCullingMode::CullCompletely}}))
        a.SetCullingMode(mode);
    bool enabled = true;
    if (f.Bool("enabled", enabled)) a.SetEnabled(enabled);
    if (const Json* c = f.Get("controller", true)) {
        // Gets the same error list and the extended path, so problems inside the controller can be
        // reported under this animator's field.
        auto controller = ReadAnimatorController(*c, f.Child("controller"), f.errors());
        // With a null result the animator is left without a new controller.
        if (controller) a.SetController(std::move(controller));
    }
}

}  // namespace

// The strings are the type names used as keys under "components", so renaming one makes existing
// templates fail with an unknown component type. Shape is the one whose name differs from its
// class.
void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Add<Rigidbody>("Rigidbody", ReadRigidbody);
    registry.Add<BoxCollider>("BoxCollider", ReadBox);
    registry.Add<SphereCollider>("SphereCollider", ReadSphere);
    registry.Add<CapsuleCollider>("CapsuleCollider", ReadCapsule);
    registry.Add<CharacterJoint>("CharacterJoint", ReadJoint);
    registry.Add<ShapeRenderer>("Shape", ReadShape);
    registry.Add<Animator>("Animator", ReadAnimator);
}

}  // namespace rf
