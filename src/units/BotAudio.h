#pragma once
// A unit's attack sounds, on its root object: sound 0 is the unit's main attack sound, sounds 1
// and up its further ones. Each is played through the battle sound limiter at the unit's
// position, so it may be dropped when every voice of its kind is busy. A kind of NOTHING, or a
// sound number the unit does not have, plays nothing.
#include <vector>

#include "audio/AudioBattleType.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace rf {

class AllReferencesManager;

class BotAudio : public Behaviour<BotAudio> {
public:
    AudioBattleType audioType = AudioBattleType::NOTHING;  // sound 0
    std::vector<AudioBattleType> secondary_AudioTypes;     // sounds 1, 2, …
    Ref<AllReferencesManager> referencesManager;           // the unit's hub

    // Finds the hub on the same object.
    void Awake() override;

    // Plays sound 0.
    void PlayAudioAttack() { PlayAudioAttack(0); }
    // Plays sound `id` at the unit's position.
    void PlayAudioAttack(int id);
    // The kind of sound `id`; NOTHING for numbers the unit does not have.
    AudioBattleType KindOf(int id) const;
};

}  // namespace rf
