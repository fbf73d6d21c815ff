#pragma once
// Sounds made in code, so the game ships no recordings: short battle and interface sounds and the
// three music layers (MusicSynth.h). Every clip is the same on every run (fixed noise seeds). The
// music layers share tempo, harmony and length to the sample, so they can be cross-faded at one
// position. Clips are rendered on worker threads, the short sounds together and the three music
// layers together, started by the first clip asked for (or by Prepare).
// A clip is found by its sound's name ("Sword", "MusicFight"), compared without case, spaces,
// underscores or dashes ("music_fight" finds MusicFight); a name that only begins with a sound's
// name takes the longest such sound ("sword_hit" finds Sword, "fire_explosion_big" FireExplosion).
#include <string_view>

#include "platform/desktop/audio/SampleClip.h"

namespace rf {

enum class SynthSound {
    // Battle
    Sword, Arrow, Musket, Cannon, Catapult, Giant, Generic, Ballista, Explosion, MachineGun, FireBall,
    FireExplosion, Hwacha,
    // Weapon side effects (on the weapon's own source)
    Whirr, OrbHum, FireBreath,
    // Interface
    MenuClick, MenuBack, AddTroop, RemoveTroop, FailAddTroop, Reward, UpgradeSucceed, UpgradeFailed, BossBuySucceed,
    BossBuyFailed,
    // Music layers (loops of equal length)
    MusicMenu, MusicFight, MusicFightEnd,
};

class ClipSynth {
public:
    // The clip of a sound, shared; waits for its render.
    static SampleClipPtr Get(SynthSound sound);
    // The clip of the sound that name finds (see above); null when it finds none. Waits for the
    // clip when it is still being rendered.
    static SampleClipPtr Find(std::string_view name);
    // The same without waiting: null for a clip not rendered yet (its render is started).
    static SampleClipPtr FindReady(std::string_view name);
    // Starts rendering every clip in the background, if not begun yet.
    static void Prepare();
    // Length of every music layer, in samples.
    static int MusicLengthSamples();
};

}  // namespace rf
