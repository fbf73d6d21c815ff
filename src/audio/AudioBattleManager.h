#pragma once
// The battle sound limiter, one per battle scene (tagged "AudioBattleManager"), reached by units
// through the hub's shared reference. Every kind of battle sound has a fixed set of voices
// (emitters placed in the scene, each holding that kind's clip); a sound takes the free voice of
// its kind that has been free the longest, moves it to where the sound is and plays it. When
// every voice of the kind is busy the sound is dropped, not postponed: the number of voices of a
// kind is the most sounds of that kind heard at once. A voice is free again when its clip has
// played to its end, measured in game seconds by a release routine ("Reset_Sword" and so on).
//
// The free queues belong to the class, not to one limiter: making voices (at creation, or again
// with InitVoices once a scene built by code has filled the voice arrays) replaces every kind's
// queue, and a voice still busy from queues that have been replaced is not returned to the new
// ones. NOTHING has no voices. Playing allocates nothing: a queue pop, a move, a play and a
// release routine from the routine pool.
#include <array>
#include <cstdint>
#include <vector>

#include "audio/AudioBattleType.h"
#include "audio/AudioInfo.h"
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rf {

class Transform;

class AudioBattleManager : public Behaviour<AudioBattleManager> {
public:
    // Voice transforms of each kind (audio_Sword … audio_Hwacha), indexed by AudioBattleType.
    std::array<std::vector<Ref<Transform>>, kAudioBattleTypeCount> audio;

    // The voice array of a kind.
    std::vector<Ref<Transform>>& Voices(AudioBattleType kind) { return audio[static_cast<std::size_t>(kind)]; }

    // Makes the voices (Init_Sword … Init_Hwacha).
    void Awake() override;
    // Rebuilds every kind's free queue from the voice arrays, in array order.
    void InitVoices();

    // One sound of `kind` at `position`, or nothing when all its voices are busy.
    void PlayAudio(AudioBattleType kind, Vector3 position);
    void PlayAudio_Sword(Vector3 position) { PlayAudio(AudioBattleType::SWORD, position); }
    void PlayAudio_FireArrow(Vector3 position) { PlayAudio(AudioBattleType::ARROW, position); }
    void PlayAudio_FireMusket(Vector3 position) { PlayAudio(AudioBattleType::MUSKET, position); }
    void PlayAudio_FireCannon(Vector3 position) { PlayAudio(AudioBattleType::CANNON, position); }
    void PlayAudio_FireCatapult(Vector3 position) { PlayAudio(AudioBattleType::CATAPULT, position); }
    void PlayAudio_Giant(Vector3 position) { PlayAudio(AudioBattleType::GIANT, position); }
    void PlayAudio_Generic(Vector3 position) { PlayAudio(AudioBattleType::GENERIC, position); }
    void PlayAudio_Ballista(Vector3 position) { PlayAudio(AudioBattleType::BALLISTA, position); }
    void PlayAudio_Explosion(Vector3 position) { PlayAudio(AudioBattleType::EXPLOSION, position); }
    void PlayAudio_MachineGun(Vector3 position) { PlayAudio(AudioBattleType::MACHINE_GUN, position); }
    void PlayAudio_FireBall(Vector3 position) { PlayAudio(AudioBattleType::FIRE_BALL, position); }
    void PlayAudio_FireExplosion(Vector3 position) { PlayAudio(AudioBattleType::FIRE_EXPLOSION, position); }
    void PlayAudio_Hwacha(Vector3 position) { PlayAudio(AudioBattleType::HWACHA, position); }

    // Voices of `kind` free now (class-wide).
    static int FreeVoiceCount(AudioBattleType kind);
    // The voice of `kind` the next sound would take; null when none is free.
    static const AudioInfo* NextFreeVoice(AudioBattleType kind);

private:
    // Waits the voice's clip length, then puts it back at the end of its kind's queue.
    Routine Release(AudioBattleType kind, AudioInfo voice, uint64_t queuesVersion);
};

}  // namespace rf
