#pragma once
// One voice of the battle sound limiter: an emitter placed in the scene that is moved to each
// sound it plays, with the length of its clip read once when the voice is made.
#include "core/Vector3.h"
#include "platform/Ref.h"

namespace rf {

class AudioSource;
class Transform;

struct AudioInfo {
    Ref<Transform> transform;     // moved to each sound's position
    Ref<AudioSource> audioSource; // the emitter on that object, may be none
    float length = 0.0f;          // seconds of the emitter's clip (0 without emitter)

    AudioInfo() = default;
    // The voice of the emitter on `voice`'s object.
    explicit AudioInfo(Transform& voice);

    // Moves the voice to `position` and starts its clip from the beginning.
    void Play(Vector3 position) const;
};

}  // namespace rf
