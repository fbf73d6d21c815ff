#pragma once
// Sums voices into stereo float samples at 44,100 per second, as a sound device pulls them (tests
// pull them the same way). The listener has a position and a right-hand direction for panning and
// a volume applied to every voice that does not ignore it. Voices keep their addresses until
// removed.
#include <memory>
#include <vector>

#include "core/Vector3.h"
#include "platform/desktop/audio/AudioVoice.h"

namespace rf {

class AudioMixer {
public:
    AudioVoice& AddVoice();
    void RemoveVoice(AudioVoice& voice);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    float listenerVolume() const { return listenerVolume_; }
    // Clamped to [0, 1].
    void SetListenerVolume(float v) { listenerVolume_ = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
    void SetListener(Vector3 position, Vector3 right) {
        listenerPosition_ = position;
        listenerRight_ = right;
    }

    // Mixes `frames` stereo frames (2 floats each) into `out` and moves every playing voice on.
    void Mix(float* out, int frames);
    // Moves every playing voice on by `frames` samples without producing sound.
    void Advance(int frames);

private:
    std::vector<std::unique_ptr<AudioVoice>> voices_;
    float listenerVolume_ = 1.0f;
    Vector3 listenerPosition_;
    Vector3 listenerRight_ = Vector3::Right();
};

}  // namespace rf
