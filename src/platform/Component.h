#pragma once
// Behaviour attached to a scene object.
//
// Callback order, all on the one game thread, per frame of World::StepFrame:
//   1. Start of every component that became enabled and has not started yet (creation order);
//   2. the physics steps the elapsed game time calls for, each: FixedUpdate of every component,
//      then the physics simulation, then contact callbacks one at a time;
//   3. Update of every component, in creation order;
//   4. timed routines, in the order they were started;
//   5. animators and tweens;
//   6. LateUpdate of every component, in creation order.
// Only enabled components on objects active in the hierarchy get callbacks. Awake runs once, when
// the component first finds its object active (at once if it already is); OnEnable and OnDisable
// follow the enabled state combined with the object's hierarchy state. A component's Start always
// runs before its first FixedUpdate, Update or input.
//
// Components are copied when a template is instantiated: derive from Behaviour<Derived> to get the
// copy for free. Fields that are Ref<> to objects, transforms or components inside the copied tree
// point at the counterparts in the copy; all other fields are copied as they are. Runtime state of
// the base (started, routines) is never copied.
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rf {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// Bits telling the world which callbacks a component class has.
enum CallbackBits : uint32_t {
    kCallUpdate = 1u << 0,
    kCallLateUpdate = 1u << 1,
    kCallFixedUpdate = 1u << 2,
};

class Component : public Identity {
public:
    Component() = default;
    Component(const Component& other) : Identity(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    inline Transform& transform() const;  // defined in GameObject.h
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle callbacks; see the order above.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    // After World::Instantiate copied this component and every other of the copy exists.
    virtual void OnCopied() {}
    // Physics contact starts: a solid contact, or a trigger volume touching another volume. The
    // collider given is the other one. Delivered to every component of the object owning the
    // volume (and of the body's object, when the volume sits on a child of a body).
    virtual void OnCollisionStart(const Collision& collision) {}
    virtual void OnTriggerStart(Collider& other) {}

    // Named timed routines owned by this component. The body runs at once, inside this call, up to
    // its first wait. Does nothing on an object inactive in the hierarchy (the routine is dropped).
    // Several routines of one name may run at once; starting never stops another.
    void StartRoutine(std::string_view name, Routine routine);
    // Stops every running routine of that name owned by this component; harmless when none runs.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;
    // Runs `action` after `delay` game seconds, as a routine of that name (cancel with StopRoutine).
    void Invoke(std::string_view name, float delay, std::function<void()> action);

    // Which callbacks this class overrides (filled by Behaviour<>).
    virtual uint32_t CallbackMask() const { return kCallUpdate | kCallLateUpdate | kCallFixedUpdate; }
    virtual Component* CopyInto(void* storage) const = 0;
    virtual std::size_t SizeOfSelf() const = 0;

    // True once the component (or its object) is being destroyed; it gets no further callbacks.
    bool isDestroying() const { return destroying_; }
    // Position in the global callback order (creation order).
    uint64_t order() const { return order_; }

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool registered_ = false;  // in the world's callback lists
    bool startPending_ = false;  // waiting in the world's list of Starts to run
    bool destroying_ = false;
    uint64_t order_ = 0;
};

// CRTP helper: supplies the copy and the callback mask of a concrete component.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;

    Component* CopyInto(void* storage) const override {
        return ::new (storage) Derived(static_cast<const Derived&>(*this));
    }
    std::size_t SizeOfSelf() const override { return sizeof(Derived); }
    uint32_t CallbackMask() const override {
        uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) m |= kCallUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>) m |= kCallLateUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>) m |= kCallFixedUpdate;
        return m;
    }
};

}  // namespace rf
