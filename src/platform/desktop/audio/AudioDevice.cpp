/*
 * Opens an SDL output queue and keeps it topped up with mixed sound, with no audio callback.
 * Attach links one device with one playback, changing the pointers on both sides together so that
 * either can be destroyed first. Pump then measures what is still queued, has the attached
 * playback's mixer fill the gap and queues the result.
 */
#include "platform/desktop/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/desktop/QuietStderr.h"
#include "platform/desktop/audio/AudioPlayback.h"
#include "platform/desktop/audio/SampleClip.h"

namespace rf {

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    // Sound libraries print their probing failures themselves; the caller gets one line instead.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio could not start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the game thread
    // Allowing no changes (the last 0) makes SDL convert to whatever the hardware takes, so Pump
    // can count on stereo floats at this rate.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("audio device could not open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = id;
    // SDL opens a device paused; without this the queue would never drain.
    SDL_PauseAudioDevice(id, 0);
    return d;
}

AudioDevice::~AudioDevice() {
    Attach(nullptr);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Attach(AudioPlayback* playback) {
    // The former device lets go first, or two devices would advance the same voices.
    if (playback && playback->device_ && playback->device_ != this) playback->device_->Attach(nullptr);
    if (playback_) playback_->device_ = nullptr;
    playback_ = playback;
    if (playback_) playback_->device_ = this;
    // Sound already queued from the previous playback must not be heard after the switch.
    SDL_ClearQueuedAudio(device_);
}

void AudioDevice::Pump() {
    if (!playback_) return;
    const int frameBytes = 2 * static_cast<int>(sizeof(float));
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / frameBytes;
    const int target = static_cast<int>(latencySeconds * kAudioSampleRate);
    // With a target of 3528 frames and 2000 still queued, 1528 are mixed.
    int wanted = std::min(target - queued, kAudioSampleRate);  // never more than a second at once
    if (wanted <= 0) return;
    block_.resize(static_cast<size_t>(wanted) * 2);
    playback_->mixer().Mix(block_.data(), wanted);
    for (float& v : block_) v = std::clamp(v, -1.0f, 1.0f);
    SDL_QueueAudio(device_, block_.data(), static_cast<Uint32>(block_.size() * sizeof(float)));
}

std::string AudioDevice::driverName() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

}  // namespace rf
