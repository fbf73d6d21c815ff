/*
 * Maps a sound number to a battle sound kind and asks the shared limiter to play it at the unit's
 * root, doing nothing when the kind or the limiter is missing.
 */
#include "units/BotAudio.h"

#include "audio/AudioBattleManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "units/AllReferencesManager.h"
#include "units/SharedManagers.h"

namespace rf {

void BotAudio::Awake() {
    if (!referencesManager) referencesManager = gameObject().GetComponent<AllReferencesManager>();
}

AudioBattleType BotAudio::KindOf(int id) const {
    if (id == 0) return audioType;
    // Ids run one ahead of the list index: with two further sounds, 1 and 2 are valid and 3 gives
    // NOTHING. Negatives are tested first because the unsigned cast would turn them into huge
    // numbers.
    if (id < 0 || static_cast<std::size_t>(id) > secondary_AudioTypes.size()) return AudioBattleType::NOTHING;
    return secondary_AudioTypes[static_cast<std::size_t>(id - 1)];
}

void BotAudio::PlayAudioAttack(int id) {
    const AudioBattleType kind = KindOf(id);
    if (kind == AudioBattleType::NOTHING) return;
    AudioBattleManager* limiter = world().system<SharedManagers>().audioBattleManager.Get();
    if (limiter == nullptr) return;
    const AllReferencesManager* hub = referencesManager.Get();
    const Transform* root = hub && hub->thisTR ? hub->thisTR.Get() : &transform();
    limiter->PlayAudio(kind, root->position());
}

}  // namespace rf
