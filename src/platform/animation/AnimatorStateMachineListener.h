#pragma once
// Listener for sub-state machines being entered. Components on the animator's object that also
// derive from this interface are told, in component order, each time the animator enters a
// sub-state machine through its entry (by a transition to the machine, by an entry transition, or
// by Rebind when the default state lies in one) — before the machine's entry transitions are
// checked, so a listener can steer them, e.g. draw a random attack variant into an int parameter.
// The base layer itself raises no call.
#include <string_view>

namespace rf {

class Animator;

class AnimatorStateMachineListener {
public:
    virtual ~AnimatorStateMachineListener() = default;
    virtual void OnStateMachineEnter(Animator& animator, std::string_view machineName, int machineHash) = 0;
};

}  // namespace rf
