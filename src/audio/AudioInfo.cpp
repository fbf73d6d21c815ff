/*
 * Pairs a scene emitter with its clip length and replays it at each requested position.
 */
#include "audio/AudioInfo.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"

namespace rf {

AudioInfo::AudioInfo(Transform& voice) : transform(&voice) {
    AudioSource* source = voice.gameObject().GetComponent<AudioSource>();
    audioSource = source;
    length = source ? source->clip.length : 0.0f;
}

void AudioInfo::Play(Vector3 position) const {
    // Moved before playing, so the clip starts at the new position; each reference is checked on
    // its own.
    if (Transform* t = transform.Get()) t->SetPosition(position);
    if (AudioSource* s = audioSource.Get()) s->Play();
}

}  // namespace rf
