#pragma once
// Show added to a weapon's use, on the weapon's object: a scale pulse of one of its parts, a sound
// on the weapon's own positional source (not through the battle sound limiter) that stops by
// itself after `time` seconds, and a particle effect in the owner's team colour. Melee weapons
// start it when they arm for a swing, ranged weapons with every projectile; the unit hub stops it
// at death and pauses its sound with the game.
//
// Each pulse grows `m_parent` from its rest scale (recorded once, when the component wakes) to
// `scaleTarget` over `scaleTime` seconds and back (two loops, yo-yo). A pulse started during
// another one starts again from the rest scale, so the part never stays enlarged; a reset puts
// it back at rest. A sound already playing (or held by a game pause) is not restarted. The
// pulsed part holds no volume and no projectile start point (templates are refused otherwise),
// so side effects change nothing a battle's result depends on.
#include "core/Vector3.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rf {

class AllReferencesManager;
class AudioSource;
class ParticleSystem;
class Transform;

class WeaponSideEffects : public Behaviour<WeaponSideEffects> {
public:
    static constexpr const char* kStopRoutine = "DelayStop";

    bool scale = false;               // pulse the scale of m_parent
    Ref<Transform> m_parent;          // the part that pulses
    Vector3 scaleTarget{1, 1, 1};     // scale at the top of the pulse
    float scaleTime = 0.1f;           // seconds of each half of the pulse
    bool playSound = false;           // play `sound`
    Ref<AudioSource> sound;           // the weapon's own sound
    bool autoStop = true;             // stop the sound `time` seconds after it starts
    float time = 1.0f;                // delay of the automatic stop
    bool soundPaused = false;         // the sound is held by a game pause
    bool playParticle = false;        // play a particle effect
    Ref<ParticleSystem> particlePlayer;  // effect for blue owners
    Ref<ParticleSystem> particleEnemy;   // effect for red owners
    bool isPlayer = false;            // owner's side
    Ref<AllReferencesManager> referencesManager;  // owner's hub

    // Records the pulsed part's rest scale.
    void Awake() override;
    // Stores the owner's hub and side.
    void InitBot(AllReferencesManager* manager, bool isPlayerSide);
    // Pulse, sound (unless playing or paused) with its delayed stop, team particle.
    void DoSideEffects_OnStart();
    // Stops the sound (and its pending automatic stop).
    void StopSound();
    // Game pause: holds a playing sound (true) or resumes one it held (false).
    void PauseSound(bool pause);
    // The owner died: sound and particles stop.
    void StopEverything();
    // Back to rest for the next battle: pulse ended at the rest scale, sound and particles stopped.
    void ResetEverything();

    // The pulsed part's scale at rest.
    Vector3 restScale() const { return restScale_; }
    // Pulses started since creation (each swing or projectile starts one).
    int pulseCount() const { return pulseCount_; }

private:
    Routine DelayStop(float seconds);
    // The part's scale now is its rest scale, the first time it is known (at creation, or before
    // the first pulse of a part given later).
    void RecordRest();

    Vector3 restScale_{1, 1, 1};
    bool restKnown_ = false;
    int pulseCount_ = 0;
};

}  // namespace rf
