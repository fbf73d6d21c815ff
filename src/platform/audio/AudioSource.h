#pragma once
// A sound emitter on a scene object: plays its clip at the object's world position with a volume
// and 3D settings. Headless, it is a model of the playback a backend makes audible: whether the
// clip is playing, paused or stopped, where, how loud, and how far into the clip it is.
//
// Sounds run on real (unscaled) time like an audio device does, so a game pause (time scale 0)
// does not hold them; the game pauses the sounds that must stop with it. A clip that is not
// looping stops by itself after its length. Playing restarts the clip from its beginning; a
// source switched off (or whose object is deactivated) stops. Every Play counts up `playCount`,
// so a backend polling the source sees a restart even between two of its looks.
//
// Copies made from a template start stopped, whatever the original was doing.
#include <cstdint>

#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/World.h"
#include "platform/audio/AudioClip.h"

namespace rf {

// How loudness falls with distance beyond minDistance: as minDistance / distance, or linearly to
// nothing at maxDistance.
enum class AudioRolloff : uint8_t { Logarithmic, Linear };

// The listener's volume over every source of a world (sources with ignoreListenerVolume, such as
// the music when sounds are switched off, are not affected). A world whose sounds answer to
// another world's listener (a battle world under the main world's sound setting) follows that
// world's settings: volume() is then theirs. The followed world must outlive the follower, or be
// unfollowed first (Follow(nullptr)).
class AudioListenerSettings : public WorldSystem {
public:
    using WorldSystem::WorldSystem;
    int Order() const override { return 300; }
    float volume() const { return followed_ ? followed_->volume() : volume_; }
    void SetVolume(float v) { volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    // Takes the volume of `main` from now on; null goes back to this world's own volume.
    void Follow(const AudioListenerSettings* main) { followed_ = main == this ? nullptr : main; }

private:
    float volume_ = 1.0f;
    const AudioListenerSettings* followed_ = nullptr;
};

class AudioSource : public Behaviour<AudioSource> {
public:
    AudioClip clip;
    float volume = 1.0f;        // 0 silent … 1 full
    bool loop = false;          // start again at the end instead of stopping
    bool playOnAwake = false;   // play whenever the source is switched on
    float spatialBlend = 1.0f;  // 0 heard the same everywhere (2D) … 1 placed in the world (3D)
    float minDistance = 1.0f;   // full volume within this distance of the listener
    float maxDistance = 500.0f; // quietest beyond this distance
    AudioRolloff rolloffMode = AudioRolloff::Logarithmic;
    bool ignoreListenerVolume = false;  // keeps its loudness whatever the listener volume

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    // Starts the clip from its beginning (does nothing while the source is switched off).
    void Play();
    // Holds a playing clip where it is.
    void Pause();
    // Goes on from where a paused clip was held.
    void UnPause();
    // Stops; the next Play starts from the beginning.
    void Stop();

    // Playing now: started, not paused, not yet at the end of a clip that does not loop.
    bool isPlaying() const;
    // Held by Pause.
    bool isPaused() const;
    // Seconds into the clip (0 when stopped or played to its end).
    float time() const;
    // Moves a playing or paused clip to `seconds` (music layers start in step with each other).
    void SetTime(float seconds);
    // How many times Play started the clip.
    uint32_t playCount() const { return playCount_; }
    // Where the sound is heard from.
    Vector3 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State : uint8_t { Stopped, Playing, Paused };
    double Now() const;
    // Seconds played since the last start, pauses left out.
    double Elapsed() const;

    State state_ = State::Stopped;
    double startedAt_ = 0.0;  // real time at which playback position 0 lay
    double heldAt_ = 0.0;     // playback position when paused
    uint32_t playCount_ = 0;
};

}  // namespace rf
