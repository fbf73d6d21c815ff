#pragma once
// Plain builder data describing an animator controller: parameters, clips with bone keys and
// events, and the state machines with their transitions. A troop template loader fills these and
// hands them to AnimatorController::Build, which checks them and compiles the shared, read-only
// controller. Everything is addressed by name here; Build resolves the names.
//
// Conventions: times are clip seconds; rotations are local quaternions; names of states and state
// machines are unique within one controller (states and machines share one name space).
#include <string>
#include <vector>

#include "core/Quaternion.h"
#include "core/Vector3.h"

namespace rf {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

// If/IfNot test a bool (If also tests a trigger); Greater/Less a float or an int; Equals/NotEqual an int.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // bools only; triggers always start cleared
};

struct AnimatorConditionDef {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;  // ignored by If/IfNot; must be a whole number for int parameters
};

struct AnimatorTransitionDef {
    std::string destination;                       // a state or state machine by name; empty when `toExit`
    bool toExit = false;                           // leave the state machine holding the source
    std::vector<AnimatorConditionDef> conditions;  // all must hold
    bool hasExitTime = false;                      // state transitions only
    float exitTime = 1.0f;                         // normalised time of the source state
    float duration = 0.0f;                         // cross-fade in game seconds (bones switch at once)
    float offset = 0.0f;                           // normalised start time in the destination state, [0, 1]
    bool canTransitionToSelf = false;              // any-state transitions only
};

struct AnimatorStateDef {
    std::string name;
    std::string clip;  // empty: a state without motion that lasts 1 s
    float speed = 1.0f;
    std::string speedParameter;                      // optional float parameter multiplying `speed`
    std::vector<AnimatorTransitionDef> transitions;  // checked in order
};

struct AnimatorStateMachineDef {
    std::string name;
    std::string defaultState;  // a state or state machine directly inside this one
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorStateMachineDef> stateMachines;
    // Checked in order when the machine is entered (after its enter callback), before the default.
    // Conditions only; destinations directly inside this machine.
    std::vector<AnimatorTransitionDef> entryTransitions;
    // Transitions out of this machine, checked in order when one of its states leaves through the
    // exit; conditions only. When none holds, the parent machine starts again at its entry.
    std::vector<AnimatorTransitionDef> exitTransitions;
};

struct AnimationVectorKey {
    float time = 0.0f;
    Vector3 value;
};

struct AnimationRotationKey {
    float time = 0.0f;
    Quaternion value;
};

// Keys of one bone, found by name under the animator's object. Either list may be empty.
struct AnimationBoneCurveDef {
    std::string bone;
    std::vector<AnimationVectorKey> positionKeys;    // local position, linear between keys
    std::vector<AnimationRotationKey> rotationKeys;  // local rotation, slerped between keys
};

struct AnimationEventDef {
    float time = 0.0f;     // in [0, length]
    std::string function;  // operation name handed to the receivers
    int intParameter = 0;
};

struct AnimationClipDef {
    std::string name;
    float length = 1.0f;  // seconds, >= 0; a clip of length 0 never loops
    bool loop = false;
    std::vector<AnimationBoneCurveDef> bones;
    std::vector<AnimationEventDef> events;
};

struct AnimatorControllerDef {
    std::string name;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimationClipDef> clips;
    AnimatorStateMachineDef baseLayer;  // the root state machine
    // Checked before the current state's own transitions, whichever machine the state is in.
    std::vector<AnimatorTransitionDef> anyStateTransitions;
};

}  // namespace rf
