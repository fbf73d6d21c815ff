/*
 * Mirrors the world's audio sources into mixer voices. Sync stamps a new pass number, walks the
 * active objects and lets Track update the entry of each source it meets; entries with an older
 * stamp are then silenced, and dropped if their source is gone. Voices move on between passes
 * through Frame or, while a device is attached, through that device's Pump, never both. Track
 * therefore compares positions and corrects a voice only when it has strayed too far.
 */
#include "platform/desktop/audio/AudioPlayback.h"

#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/desktop/audio/AudioDevice.h"
#include "platform/desktop/audio/ClipSynth.h"
#include "platform/desktop/SceneScan.h"

namespace rf {

namespace {
// The default device latency lets a voice run about 3528 samples ahead of its source, which stays
// under this limit of 4410.
constexpr int kDriftSamples = kAudioSampleRate / 10;
}  // namespace

AudioPlayback::AudioPlayback(World& world) : WorldSystem(world) { ClipSynth::Prepare(); }

AudioPlayback::~AudioPlayback() {
    if (device_) device_->Attach(nullptr);
}

void AudioPlayback::Frame(float dt, float unscaledDt) {
    Sync();
    if (device_) return;
    // The fraction of a sample is carried over, or the clock would slowly lose time: at 144 frames
    // a second each adds 306.25, so about every fourth advances 307.
    pendingFrames_ += static_cast<double>(unscaledDt) * kAudioSampleRate;
    const int frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
    if (frames > 0) mixer_.Advance(frames);
}

const AudioVoice* AudioPlayback::VoiceOf(const AudioSource& source) const {
    auto it = entries_.find(source.RefSlot());
    // A slot can pass to a new source, so the stored source must match as well.
    return it != entries_.end() && it->second.source.Get() == &source ? it->second.voice : nullptr;
}

void AudioPlayback::Sync() {
    ++pass_;
    roots_.clear();
    CollectActiveRoots(world(), roots_);
    stack_.clear();
    for (const GameObject* r : roots_) stack_.push_back(&r->transform());
    while (!stack_.empty()) {
        const Transform* t = stack_.back();
        stack_.pop_back();
        const GameObject& go = t->gameObject();
        // Skipping the object here also skips its children, which are inactive with it.
        if (!go.activeSelf()) continue;
        for (const auto& c : go.components())
            if (typeid(*c) == typeid(AudioSource) && c->enabled() && !c->isDestroying()) Track(static_cast<const AudioSource&>(*c));
        for (const Transform* child : t->children()) stack_.push_back(child);
    }
    // Sources not met on active objects are silent; destroyed ones lose their voice.
    gone_.clear();
    // Erasing waits for the next loop, because removing entries while walking the map would
    // invalidate the iterator.
    for (auto& [slot, e] : entries_) {
        if (e.seen == pass_) continue;
        e.voice->Stop();
        if (!e.source) gone_.push_back(slot);
    }
    for (uint32_t slot : gone_) {
        mixer_.RemoveVoice(*entries_[slot].voice);
        entries_.erase(slot);
    }
    if (const auto* listener = world().findSystem<AudioListenerSettings>()) mixer_.SetListenerVolume(listener->volume());
    const Camera* cam = Camera::main(world());
    if (cam) mixer_.SetListener(cam->transform().position(), cam->transform().right());
    else mixer_.SetListener({}, Vector3::Right());
}

void AudioPlayback::Track(const AudioSource& source) {
    Entry& e = entries_[source.RefSlot()];
    if (e.source.Get() != &source) {
        // A new source (or a new one in a slot whose old source is gone).
        if (!e.voice) e.voice = &mixer_.AddVoice();
        e.voice->Stop();
        e.source = const_cast<AudioSource*>(&source);
        e.playCount = 0;
        e.clipName.clear();
        e.voice->clip = nullptr;
    }
    e.seen = pass_;
    AudioVoice& v = *e.voice;
    // Looked up again on each pass while there is no clip, which is how a sound still being
    // rendered gets picked up.
    if (e.clipName != source.clip.name || (!v.clip && !source.clip.name.empty())) {
        e.clipName = source.clip.name;
        v.clip = ClipSynth::FindReady(source.clip.name);
    }
    v.volume = source.volume;
    v.loop = source.loop;
    v.spatialBlend = source.spatialBlend;
    v.minDistance = source.minDistance;
    v.maxDistance = source.maxDistance;
    v.ignoreListenerVolume = source.ignoreListenerVolume;
    v.rolloffMode = source.rolloffMode == AudioRolloff::Linear ? AudioRolloffMode::Linear : AudioRolloffMode::Logarithmic;
    v.position = source.position();

    const int clipSamples = v.clip ? v.clip->sampleCount() : 0;
    int want = static_cast<int>(std::lround(static_cast<double>(source.time()) * kAudioSampleRate));
    if (v.loop && clipSamples > 0) want %= clipSamples;
    if (source.playCount() != e.playCount) {
        e.playCount = source.playCount();
        // Stop has to come first: Play on a voice that is still playing would throw away the
        // position set below.
        v.Stop();
        if (source.isPlaying() || source.isPaused()) {
            v.SetPositionSamples(JoinPosition(source, v, want));
            v.Play();
            // Pause only acts on a playing voice, hence the Play before it; UnPause can later go
            // on from this position.
            if (source.isPaused()) v.Pause();
        }
        return;
    }
    if (source.isPaused()) {
        v.Pause();
    } else if (source.isPlaying()) {
        if (v.isPaused()) v.UnPause();
        if (!v.isPlaying()) {
            // Restart only inside the clip: a voice that played its sound to the end stays quiet.
            if (want < clipSamples && want > 0) {
                v.SetPositionSamples(JoinPosition(source, v, want));
                v.Play();
            }
        } else {
            int drift = std::abs(v.positionSamples() - want);
            // Measures the short way round the loop: in a clip of 44100 samples, 44000 and 100 are
            // 200 apart, not 43900.
            if (v.loop && clipSamples > 0) drift = std::min(drift, clipSamples - drift);
            if (drift > kDriftSamples) v.SetPositionSamples(want);
        }
    } else {
        v.Stop();
    }
}

int AudioPlayback::JoinPosition(const AudioSource& source, const AudioVoice& voice, int want) const {
    // Suppose a layer's source is at 2 s (sample 88200) and its voice already at 91728: a layer
    // joining within a millisecond of that source time starts at 91728 too.
    if (!voice.loop || !voice.clip || want <= 0) return want;
    for (const auto& [slot, e] : entries_) {
        const AudioSource* other = e.source.Get();
        if (!other || other == &source || !e.voice->isPlaying() || !other->isPlaying()) continue;
        if (!e.voice->loop || !e.voice->clip || e.voice->clip->sampleCount() != voice.clip->sampleCount()) continue;
        if (std::fabs(other->time() - source.time()) <= 1e-3f) return e.voice->positionSamples();
    }
    return want;
}

}  // namespace rf
