#pragma once
// Receiver of animation events. Components on the animator's object that also derive from this
// interface get every event the animator's clips fire, in component order; each says whether it
// handled the event (an event nobody handles is counted and logged once per animator).
//
//   class AnimationEventListener : public Behaviour<AnimationEventListener>, public AnimationEventReceiver {
//       bool OnAnimationEvent(const AnimationEvent& e) override;
//   };
#include <string_view>

namespace rf {

class Animator;

struct AnimationEvent {
    std::string_view name;  // the operation to call; valid during the call only
    int nameHash = 0;       // AnimatorStringToHash(name)
    int intParameter = 0;
    float time = 0.0f;  // clip time of the event
    Animator* animator = nullptr;
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Returns true when the event named an operation of this receiver.
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace rf
