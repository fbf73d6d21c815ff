#pragma once
// Makes the world's AudioSources (the platform's headless sound model) heard
// (world.system<AudioPlayback>()): every frame it finds the sources on active objects and keeps
// one mixer voice per source in step with it. A new Play (the source's playCount moved on)
// restarts the voice at the source's time (a music layer joining another at its position starts
// sample for sample with that layer's voice); pausing, resuming and stopping follow; a voice that
// drifts more than a tenth of a second from the source's time is put back. Volume, looping, 3D
// settings and position come from the source; its clip's name picks the synthesised sound
// (ClipSynth::FindReady; an unknown name plays silence, and a clip still being rendered joins its
// source at the source's time once it is ready). The listener is the main camera.
//
// Time: without a device the mixer follows the world's real frame time, as the sources do; an
// AudioDevice takes over the clock and pulls mixed samples instead. The playback and its device
// know each other: whichever goes first detaches the other, so neither points at freed memory when
// a world closes before its window or the other way round.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/desktop/audio/AudioMixer.h"

namespace rf {

class AudioDevice;

class AudioPlayback final : public WorldSystem {
public:
    // Starts rendering the clips in the background, so they are ready by the time they play.
    explicit AudioPlayback(World& world);
    ~AudioPlayback() override;
    int Order() const override { return 70; }
    void Frame(float dt, float unscaledDt) override;

    AudioMixer& mixer() { return mixer_; }
    // Brings the voices up to date with the sources now (Frame does this every frame).
    void Sync();
    // The voice of a source, or null when the source has not been seen yet.
    const AudioVoice* VoiceOf(const AudioSource& source) const;

    // The device playing this world, or null; set by AudioDevice::Attach only.
    AudioDevice* device() const { return device_; }
    bool deviceDriven() const { return device_ != nullptr; }

private:
    struct Entry {
        Ref<AudioSource> source;
        AudioVoice* voice = nullptr;
        uint32_t playCount = 0;
        uint64_t seen = 0;
        std::string clipName;
    };
    void Track(const AudioSource& source);
    // Where a voice starting at `want` samples begins: a looping layer joining another one of the
    // same length at the same playback position (music layers) starts where that layer's voice is,
    // which runs ahead of its source by what has been mixed already; anything else at `want`.
    int JoinPosition(const AudioSource& source, const AudioVoice& voice, int want) const;

    AudioMixer mixer_;
    std::unordered_map<uint32_t, Entry> entries_;  // by the source's handle slot
    std::vector<const GameObject*> roots_;
    std::vector<const Transform*> stack_;
    std::vector<uint32_t> gone_;
    uint64_t pass_ = 0;
    AudioDevice* device_ = nullptr;
    friend class AudioDevice;
    double pendingFrames_ = 0.0;
};

}  // namespace rf
