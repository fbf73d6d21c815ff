/*
 * Models sound playback as a state plus a real-time start stamp, so nothing needs updating per
 * frame: the position is computed from the clock when asked. Pausing trades the stamp for a held
 * position and resuming turns it back into a stamp. Reaching the end of a clip changes no state;
 * the queries detect it by comparing elapsed time with the clip length.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace rf {

// Copies the settings only; the playback fields keep their initial values.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      rolloffMode(other.rolloffMode),
      ignoreListenerVolume(other.ignoreListenerVolume) {}

double AudioSource::Now() const { return world().clock().realtimeAsDouble(); }

double AudioSource::Elapsed() const {
    switch (state_) {
        case State::Playing: return Now() - startedAt_;
        case State::Paused: return heldAt_;
        case State::Stopped: return 0.0;
    }
    return 0.0;
}

void AudioSource::Play() {
    // A refused start leaves playCount_ unchanged, so a polling backend sees no restart.
    if (!isActiveAndEnabled()) return;
    state_ = State::Playing;
    startedAt_ = Now();
    heldAt_ = 0.0;
    ++playCount_;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    heldAt_ = Now() - startedAt_;
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    // Shifts the start past the pause: held at 2 s and resumed at real time 10, it becomes 8, so
    // elapsed time continues from 2.
    startedAt_ = Now() - heldAt_;
    state_ = State::Playing;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    heldAt_ = 0.0;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing || !isActiveAndEnabled()) return false;
    if (loop) return clip.length > 0.0f;
    return Elapsed() < static_cast<double>(clip.length);
}

void AudioSource::SetTime(float seconds) {
    const double t = seconds < 0.0f ? 0.0 : seconds;
    // A stopped source ignores the call, and no upper limit applies: past the end, a clip that
    // does not loop counts as finished.
    if (state_ == State::Playing) startedAt_ = Now() - t;
    else if (state_ == State::Paused) heldAt_ = t;
}

bool AudioSource::isPaused() const { return state_ == State::Paused; }

float AudioSource::time() const {
    if (state_ == State::Stopped || clip.length <= 0.0f) return 0.0f;
    const double t = Elapsed();
    const double length = clip.length;
    // With a 3 s clip, 7.5 s elapsed gives 1.5.
    if (loop) return static_cast<float>(std::fmod(t, length));
    return t < length ? static_cast<float>(t) : 0.0f;  // a clip played to its end is back at 0
}

Vector3 AudioSource::position() const { return transform().position(); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace rf
