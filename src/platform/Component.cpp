/*
 * Ties a component to its object's world: a change of the enabled flag is passed to the world, and
 * named routines go to the world's scheduler with this component as their owner. The routine calls
 * do nothing until the component is attached to an object.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace rf {

Component::~Component() = default;

// Needs an attached component: owner_ is null until GameObject::Attach sets it, so a component's
// constructor cannot call this.
World& Component::world() const { return owner_->world(); }


bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) owner_->world().RefreshComponent(*this);
}

void Component::StartRoutine(std::string_view name, Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || !routine.valid()) return;
    world().routines().Start(this, RoutineScheduler::Intern(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    if (!owner_) return;
    world().routines().Stop(this, RoutineScheduler::Intern(name));
}

void Component::StopAllRoutines() {
    if (!owner_) return;
    world().routines().StopAll(this);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    if (!owner_) return false;
    return owner_->world().routines().IsRunning(this, RoutineScheduler::Intern(name));
}

namespace {
// Both parameters are taken by value, so the coroutine keeps its own copies after Invoke has
// returned.
Routine DelayedCall(float delay, std::function<void()> action) {
    co_await WaitSeconds{delay};
    action();
}
}  // namespace

void Component::Invoke(std::string_view name, float delay, std::function<void()> action) {
    StartRoutine(name, DelayedCall(delay, std::move(action)));
}

}  // namespace rf
