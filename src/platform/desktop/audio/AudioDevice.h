#pragma once
// The sound card over SDL2 (SDL_AUDIODRIVER=dummy works without one): 44,100 Hz stereo float,
// fed from the game thread. Once per displayed frame Pump tops the device's queue up to
// `latencySeconds` of freshly mixed sound, so mixing stays on the one game thread and the
// attached AudioPlayback's voices advance with what the device plays.
#include <memory>
#include <string>
#include <vector>

namespace rf {

class AudioPlayback;

class AudioDevice {
public:
    // Null with `error` filled when SDL audio or the device cannot be opened.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Makes `playback` the one played (it stops following frame time); null detaches. A playback
    // destroyed while attached detaches itself first.
    void Attach(AudioPlayback* playback);
    void Pump();
    float latencySeconds = 0.08f;
    std::string driverName() const;

private:
    AudioDevice() = default;
    unsigned device_ = 0;
    AudioPlayback* playback_ = nullptr;
    std::vector<float> block_;
};

}  // namespace rf
