#include "audio/AudioBattleManager.h"

#include <cstddef>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace rf {

namespace {

// A first-in-first-out queue of free voices over a buffer as large as the kind's voice array:
// a voice is only ever put back after it was taken, so the buffer never overflows.
struct VoiceQueue {
    std::vector<AudioInfo> ring;
    std::size_t head = 0;
    std::size_t count = 0;

    void Reset(std::size_t capacity) {
        ring.assign(capacity, AudioInfo{});
        head = 0;
        count = 0;
    }
    void Push(const AudioInfo& voice) {
        if (count == ring.size()) return;
        ring[(head + count) % ring.size()] = voice;
        ++count;
    }
    AudioInfo Pop() {
        AudioInfo voice = ring[head];
        head = (head + 1) % ring.size();
        --count;
        return voice;
    }
};

// The class-wide free queues and the number of times they have been rebuilt.
std::array<VoiceQueue, kAudioBattleTypeCount> g_freeAudio;
uint64_t g_queuesVersion = 0;

// The kinds in the order they are set up, and the names of their release routines.
struct KindSetup {
    AudioBattleType kind;
    const char* releaseRoutine;
};
constexpr KindSetup kKinds[] = {
    {AudioBattleType::SWORD, "Reset_Sword"},
    {AudioBattleType::ARROW, "Reset_FireArrow"},
    {AudioBattleType::MUSKET, "Reset_FireMusket"},
    {AudioBattleType::CANNON, "Reset_FireCannon"},
    {AudioBattleType::CATAPULT, "Reset_FireCatapult"},
    {AudioBattleType::GIANT, "Reset_Giant"},
    {AudioBattleType::GENERIC, "Reset_Generic"},
    {AudioBattleType::BALLISTA, "Reset_Ballista"},
    {AudioBattleType::EXPLOSION, "Reset_Explosion"},
    {AudioBattleType::MACHINE_GUN, "Reset_MachineGun"},
    {AudioBattleType::FIRE_BALL, "Reset_FireBall"},
    {AudioBattleType::FIRE_EXPLOSION, "Reset_FireExplosion"},
    {AudioBattleType::HWACHA, "Reset_Hwacha"},
};

// Routine name ids by kind, interned once (interning a long name on every play would allocate).
const std::array<uint32_t, kAudioBattleTypeCount>& ReleaseRoutineIds() {
    static const std::array<uint32_t, kAudioBattleTypeCount> ids = [] {
        std::array<uint32_t, kAudioBattleTypeCount> out{};
        for (const KindSetup& k : kKinds) out[static_cast<std::size_t>(k.kind)] = RoutineScheduler::Intern(k.releaseRoutine);
        return out;
    }();
    return ids;
}

bool HasVoices(AudioBattleType kind) {
    const int i = static_cast<int>(kind);
    return i > static_cast<int>(AudioBattleType::NOTHING) && i < kAudioBattleTypeCount;
}

}  // namespace

void AudioBattleManager::Awake() { InitVoices(); }

void AudioBattleManager::InitVoices() {
    ++g_queuesVersion;
    g_freeAudio[static_cast<std::size_t>(AudioBattleType::NOTHING)].Reset(0);
    for (const KindSetup& k : kKinds) {
        const auto& voices = audio[static_cast<std::size_t>(k.kind)];
        VoiceQueue& queue = g_freeAudio[static_cast<std::size_t>(k.kind)];
        queue.Reset(voices.size());
        for (const Ref<Transform>& voice : voices)
            if (Transform* t = voice.Get()) queue.Push(AudioInfo(*t));
    }
}

void AudioBattleManager::PlayAudio(AudioBattleType kind, Vector3 position) {
    if (!HasVoices(kind)) return;
    // The release routine needs a live owner; a limiter switched off plays nothing.
    if (!gameObject().activeInHierarchy()) return;
    VoiceQueue& queue = g_freeAudio[static_cast<std::size_t>(kind)];
    if (queue.count == 0) return;
    const AudioInfo voice = queue.Pop();
    voice.Play(position);
    world().routines().Start(this, ReleaseRoutineIds()[static_cast<std::size_t>(kind)],
                             Release(kind, voice, g_queuesVersion));
}

Routine AudioBattleManager::Release(AudioBattleType kind, AudioInfo voice, uint64_t queuesVersion) {
    co_await WaitSeconds{voice.length};
    if (queuesVersion == g_queuesVersion) g_freeAudio[static_cast<std::size_t>(kind)].Push(voice);
}

int AudioBattleManager::FreeVoiceCount(AudioBattleType kind) {
    if (!HasVoices(kind)) return 0;
    return static_cast<int>(g_freeAudio[static_cast<std::size_t>(kind)].count);
}

const AudioInfo* AudioBattleManager::NextFreeVoice(AudioBattleType kind) {
    if (!HasVoices(kind)) return nullptr;
    const VoiceQueue& queue = g_freeAudio[static_cast<std::size_t>(kind)];
    return queue.count == 0 ? nullptr : &queue.ring[queue.head];
}

}  // namespace rf
