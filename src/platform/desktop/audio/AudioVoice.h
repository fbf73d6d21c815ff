#pragma once
// One sound the mixer plays: a clip, a playback position counted in whole samples, and how it is
// heard. Voices advance together by the samples the mixer produces, so voices started at one
// position (SetPositionSamples from another) stay in step sample for sample.
//
// Play starts from the current position (0 after Stop or after a clip played to its end); on a
// voice that is already playing it restarts from the beginning. Pause keeps the position, UnPause
// goes on from it.
//
// Loudness: volume x distance attenuation (3D share by spatialBlend) x the mixer's listener
// volume unless ignoreListenerVolume. Logarithmic roll-off is minDistance / distance beyond
// minDistance (no further fall beyond maxDistance); linear falls from 1 at minDistance to 0 at
// maxDistance. 3D voices are panned by their direction from the listener.
#include "core/Vector3.h"
#include "platform/desktop/audio/SampleClip.h"

namespace rf {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioVoice {
public:
    SampleClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    bool ignoreListenerVolume = false;
    float spatialBlend = 0.0f;  // 0 plain stereo, 1 fully 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    Vector3 position;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    int positionSamples() const { return position_; }
    // Clamped into the clip.
    void SetPositionSamples(int samples);
    float time() const { return static_cast<float>(position_) / static_cast<float>(kAudioSampleRate); }

private:
    friend class AudioMixer;
    int position_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    float gainLeft_ = -1.0f, gainRight_ = -1.0f;  // the previous block's gains (-1: none yet)
};

}  // namespace rf
