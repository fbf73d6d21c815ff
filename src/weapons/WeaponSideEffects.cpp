/*
 * Runs a weapon's scale pulse, sound and particle effect, each behind its own switch.
 * DoSideEffects_OnStart begins them, StopEverything ends sound and particles, and ResetEverything
 * also ends the pulse. Starting, pausing and stopping the sound share the soundPaused flag and one
 * named stop routine.
 */
#include "weapons/WeaponSideEffects.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TweenManager.h"
#include "units/AllReferencesManager.h"

namespace rf {

void WeaponSideEffects::Awake() { RecordRest(); }

void WeaponSideEffects::RecordRest() {
    // Recorded once only: a later reading could catch the part in mid-pulse and take an enlarged
    // scale for its rest scale.
    if (restKnown_) return;
    if (const Transform* part = m_parent.Get()) {
        restScale_ = part->localScale();
        restKnown_ = true;
    }
}

void WeaponSideEffects::InitBot(AllReferencesManager* manager, bool isPlayerSide) {
    referencesManager = manager;
    isPlayer = isPlayerSide;
}

void WeaponSideEffects::DoSideEffects_OnStart() {
    if (scale)
        if (Transform* part = m_parent.Get()) {
            RecordRest();
            TweenManager& tweens = world().system<TweenManager>();
            // The old tween must end before the scale is put back, or it would go on changing it.
            tweens.Kill(part);
            part->SetLocalScale(restScale_);
            tweens.Scale(*part, scaleTarget, scaleTime).SetLoops(2, LoopType::Yoyo);
            ++pulseCount_;
        }
    if (playSound)
        if (AudioSource* s = sound.Get(); s && !s->isPlaying() && !soundPaused) {
            s->Play();
            if (autoStop) {
                // A stop may still be pending from a sound that ended by itself. With time 1 and a
                // 0.4 s sound replayed at 0.6 s, the old stop would cut the replay after 0.4 s.
                StopRoutine(kStopRoutine);
                StartRoutine(kStopRoutine, DelayStop(time));
            }
        }
    if (playParticle)
        if (ParticleSystem* p = (isPlayer ? particlePlayer : particleEnemy).Get()) p->Play();
}

Routine WeaponSideEffects::DelayStop(float seconds) {
    co_await WaitSeconds{seconds};
    if (AudioSource* s = sound.Get()) s->Stop();
}

void WeaponSideEffects::StopSound() {
    // A pending automatic stop would otherwise cut the next sound short.
    StopRoutine(kStopRoutine);
    if (AudioSource* s = sound.Get()) s->Stop();
}

void WeaponSideEffects::PauseSound(bool pause) {
    if (!playSound) return;
    AudioSource* s = sound.Get();
    if (s == nullptr) return;
    // The flag is set only for a sound that was playing, so resuming the game never starts a
    // silent one.
    if (pause && s->isPlaying()) {
        soundPaused = true;
        s->Pause();
    } else if (!pause && soundPaused) {
        soundPaused = false;
        s->UnPause();
    }
}

void WeaponSideEffects::StopEverything() {
    if (playSound) {
        // Left set, this flag would keep DoSideEffects_OnStart from playing the sound again.
        soundPaused = false;
        StopSound();
    }
    if (playParticle) {
        if (ParticleSystem* p = particlePlayer.Get()) p->Stop();
        if (ParticleSystem* p = particleEnemy.Get()) p->Stop();
    }
}

void WeaponSideEffects::ResetEverything() {
    StopEverything();
    if (Transform* part = m_parent.Get(); part && restKnown_) {
        world().system<TweenManager>().Kill(part);
        part->SetLocalScale(restScale_);
    }
}

}  // namespace rf
