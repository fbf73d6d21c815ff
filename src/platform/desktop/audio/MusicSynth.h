#pragma once
// The game's background piece, rendered in code as three layers of one score that loop together
// (MusicLoop.h gives the metre): a march-like theme in D minor at 96 beats per minute, 24 bars in
// three phrases of 8 that end on the dominant, so the end leads back into the first bar.
//
//   menu       strings pad, harp arpeggios, soft bass, the theme on a flute, a timpani pulse;
//   fight      the pad lower, driving bass and string ostinatos, the theme on brass, war drums
//              with snare and hats;
//   fight end  the fight layer raised: taiko on the off-beats, sixteenth hats, cymbal crashes at
//              every phrase, the theme doubled an octave up by strings.
//
// Every note, drum tail and echo that runs past the loop's end is folded back onto its start, so
// the last sample leads into the first as inside the piece: the loop has no seam. The layers are
// mono at the mixer's rate, of the same number of samples, and the same on every run.
#include <array>
#include <vector>

namespace rf {

enum class MusicLayer { Menu, Fight, FightEnd };

class MusicSynth {
public:
    // Samples of one loop of every layer.
    static int LoopSamples();
    // The three layers, indexed by MusicLayer, rendered together (the shared parts once).
    static std::array<std::vector<float>, 3> Render();
};

}  // namespace rf
