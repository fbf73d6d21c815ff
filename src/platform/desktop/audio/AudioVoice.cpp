/*
 * Play, Pause, UnPause and Stop switch the voice's state, which the mixer reads and moves on.
 */
#include "platform/desktop/audio/AudioVoice.h"

#include <algorithm>

namespace rf {

void AudioVoice::Play() {
    // A voice starting from silence forgets its old gains, so its first block does not glide from
    // them.
    if (playing_) position_ = 0;
    else gainLeft_ = gainRight_ = -1.0f;
    playing_ = true;
    paused_ = false;
}

void AudioVoice::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioVoice::UnPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
    gainLeft_ = gainRight_ = -1.0f;
}

void AudioVoice::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioVoice::SetPositionSamples(int samples) {
    // Without a clip the position becomes 0, so set the clip first.
    int last = clip && clip->sampleCount() > 0 ? clip->sampleCount() - 1 : 0;
    position_ = std::clamp(samples, 0, last);
}

}  // namespace rf
