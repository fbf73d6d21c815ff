#include "platform/desktop/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "platform/audio/MusicLoop.h"
#include "platform/desktop/audio/SampleClip.h"

namespace rf {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRate = static_cast<float>(kAudioSampleRate);
constexpr int kTotalBeats = kMusicBars * kMusicBeatsPerBar;
constexpr float kBeatSeconds = 60.0f / static_cast<float>(kMusicBeatsPerMinute);

// ---- instruments as one-cycle wave tables -------------------------------------------------------

constexpr int kTableBits = 11;
constexpr int kTableSize = 1 << kTableBits;

struct Wave {
    std::array<float, kTableSize + 1> t{};
};

// A cycle of the given harmonic amplitudes (1st, 2nd, …), peak 1.
Wave MakeWave(std::initializer_list<float> harmonics) {
    Wave w;
    float peak = 0.0f;
    for (int i = 0; i < kTableSize; ++i) {
        double v = 0.0, x = 2.0 * kPi * i / kTableSize;
        int k = 1;
        for (float a : harmonics) v += a * std::sin(x * k++);
        w.t[static_cast<size_t>(i)] = static_cast<float>(v);
        peak = std::max(peak, std::fabs(w.t[static_cast<size_t>(i)]));
    }
    for (float& v : w.t) v /= peak;
    w.t[kTableSize] = w.t[0];
    return w;
}

// A phase running through a wave table; the step is the frequency as a fraction of 2^32 per sample.
struct Oscillator {
    uint32_t phase = 0;
    static constexpr float kStepPerHz = 4294967296.0f / kRate;
    static uint32_t Step(double hz) { return static_cast<uint32_t>(hz / kRate * 4294967296.0); }
    float Next(const Wave& w, uint32_t step) {
        const uint32_t i = phase >> (32 - kTableBits);
        const float frac = static_cast<float>(phase & ((1u << (32 - kTableBits)) - 1)) * (1.0f / (1u << (32 - kTableBits)));
        phase += step;
        return w.t[i] + (w.t[i + 1] - w.t[i]) * frac;
    }
};

struct Instruments {
    Wave sine = MakeWave({1.0f});
    Wave flute = MakeWave({1.0f, 0.22f, 0.06f});
    Wave harp = MakeWave({1.0f, 0.35f, 0.12f, 0.05f});
    Wave strings = MakeWave({1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.13f, 0.11f});
    Wave brass = MakeWave({1.0f, 0.75f, 0.55f, 0.38f, 0.26f, 0.17f, 0.11f, 0.07f, 0.04f});
    Wave cello = MakeWave({1.0f, 0.62f, 0.4f, 0.26f, 0.15f, 0.08f});
    Wave bass = MakeWave({1.0f, 0.3f});
};

// Small fixed-seed noise (xorshift) in [-1, 1].
struct Noise {
    uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
    }
};

float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// ---- the three layers being written -------------------------------------------------------------

// How loud a part is in each layer (menu, fight, fight end); 0 leaves the layer out.
using Gains = std::array<float, 3>;

class Bus {
public:
    explicit Bus(int samples) : n_(samples) {
        for (auto& b : out_) b.assign(static_cast<size_t>(samples), 0.0f);
    }
    // The sample at which a beat of the piece (counted from 0) begins.
    int At(double beat) const { return static_cast<int>(std::lround(beat * n_ / kTotalBeats)); }
    std::array<std::vector<float>, 3>& layers() { return out_; }

    // The layers a part is written into, with its gain in each.
    struct Targets {
        std::array<float*, 3> out{};
        std::array<float, 3> gain{};
        int count = 0;
        int n = 0;
        // Adds `s` at sample `i` (below twice the loop), folding what runs past the end onto the start.
        void Add(int i, float s) const {
            if (i >= n) i -= n;
            for (int k = 0; k < count; ++k) out[static_cast<size_t>(k)][i] += gain[static_cast<size_t>(k)] * s;
        }
    };
    Targets To(const Gains& g) {
        Targets t;
        t.n = n_;
        for (size_t k = 0; k < 3; ++k)
            if (g[k] != 0.0f) {
                t.out[static_cast<size_t>(t.count)] = out_[k].data();
                t.gain[static_cast<size_t>(t.count)] = g[k];
                ++t.count;
            }
        return t;
    }

private:
    int n_;
    std::array<std::vector<float>, 3> out_;
};

// The shape of a pitched note: a linear attack, an exponential decay (0: held), a linear release
// after the note's length, and a vibrato that sets in after a fifth of a second.
struct Shape {
    float attack = 0.01f;
    float decay = 0.0f;
    float release = 0.1f;
    float vibrato = 0.0f;  // depth as a fraction of the frequency
};

// A note on one oscillator, or on two a little apart (`detune` > 0, a section rather than a player).
void Note(Bus& bus, const Wave& wave, float hz, double beat, double beats, const Shape& shape, float amp,
          const Gains& g, const Wave* lfoWave = nullptr, float detune = 0.0f) {
    const Bus::Targets to = bus.To(g);
    const int start = bus.At(beat);
    const int held = static_cast<int>(beats * kBeatSeconds * kRate);
    const int attack = std::max(1, static_cast<int>(shape.attack * kRate));
    const int release = std::max(1, static_cast<int>(shape.release * kRate));
    const float decayStep = shape.decay > 0.0f ? std::exp(-1.0f / (shape.decay * kRate)) : 1.0f;
    const uint32_t stepA = Oscillator::Step(hz * (1.0f - detune)), stepB = Oscillator::Step(hz * (1.0f + detune));
    const uint32_t lfoStep = Oscillator::Step(5.2);
    const int vibratoFrom = lfoWave && shape.vibrato > 0.0f ? static_cast<int>(0.2f * kRate) : held + release;
    const float level = detune > 0.0f ? amp * 0.5f : amp;
    Oscillator a, b, lfo;
    float decay = level, fade = 1.0f;
    const float rise = 1.0f / static_cast<float>(attack), fall = 1.0f / static_cast<float>(release);
    for (int j = 0; j < held + release; ++j) {
        float env = decay;
        decay *= decayStep;
        if (j < attack) env *= static_cast<float>(j) * rise;
        if (j >= held) {
            fade -= fall;
            env *= fade;
        }
        uint32_t sa = stepA, sb = stepB;
        if (j > vibratoFrom) {
            const float wobble = 1.0f + shape.vibrato * lfo.Next(*lfoWave, lfoStep);
            sa = static_cast<uint32_t>(static_cast<float>(stepA) * wobble);
            sb = static_cast<uint32_t>(static_cast<float>(stepB) * wobble);
        }
        float v = a.Next(wave, sa);
        if (detune > 0.0f) v += b.Next(wave, sb);
        to.Add(start + j, env * v);
    }
}

// A drum skin: a sine gliding from `from` to `to` Hz, decaying with time constant `decay`.
void Skin(Bus& bus, const Wave& sine, double beat, float from, float low, float glide, float decay, float amp,
          const Gains& g) {
    const Bus::Targets to = bus.To(g);
    const int start = bus.At(beat);
    const int length = static_cast<int>(decay * 6.9f * kRate);
    const float decayStep = std::exp(-1.0f / (decay * kRate)), glideStep = std::exp(-1.0f / (glide * kRate));
    const int attack = static_cast<int>(0.002f * kRate);
    Oscillator osc;
    float env = 1.0f, offset = from - low;
    for (int j = 0; j < length; ++j) {
        const float a = j < attack ? static_cast<float>(j) / static_cast<float>(attack) : 1.0f;
        to.Add(start + j, amp * a * env * osc.Next(sine, static_cast<uint32_t>((low + offset) * Oscillator::kStepPerHz)));
        env *= decayStep;
        offset *= glideStep;
    }
}

// Noise through a one-pole filter at `cutoff` Hz: low-passed, or what the low pass leaves out
// (`bright`, for hats and cymbals).
void Hiss(Bus& bus, uint32_t seed, double beat, float cutoff, bool bright, float attackSeconds, float decay,
          float amp, const Gains& g) {
    const Bus::Targets to = bus.To(g);
    const int start = bus.At(beat);
    const int length = static_cast<int>(decay * 6.9f * kRate);
    const float a = 1.0f - std::exp(-2.0f * static_cast<float>(kPi) * cutoff / kRate);
    const float decayStep = std::exp(-1.0f / (decay * kRate));
    const int attack = std::max(1, static_cast<int>(attackSeconds * kRate));
    Noise noise{seed};
    float low = 0.0f, env = 1.0f;
    for (int j = 0; j < length; ++j) {
        const float x = noise.Next();
        low += a * (x - low);
        const float rise = j < attack ? static_cast<float>(j) / static_cast<float>(attack) : 1.0f;
        to.Add(start + j, amp * rise * env * (bright ? x - low : low));
        env *= decayStep;
    }
}

// A feedback echo (`delay` seconds, `feedback` per repeat) on a looping layer: a first pass over
// the loop builds the echoes that sound at its start, so the end's echoes carry over the seam.
void LoopEcho(std::vector<float>& b, float delaySeconds, float feedback) {
    const size_t n = b.size(), d = static_cast<size_t>(delaySeconds * kRate);
    if (d == 0 || d >= n) return;
    std::vector<float> history(d, 0.0f);  // the last `d` outputs, as a ring
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        history[at] = b[i] + feedback * history[at];
        if (++at == d) at = 0;
    }
    for (size_t i = 0; i < n; ++i) {
        b[i] += feedback * history[at];
        history[at] = b[i];
        if (++at == d) at = 0;
    }
}

void Normalize(std::vector<float>& b, float peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m > 0.0f)
        for (float& v : b) v *= peak / m;
}

// ---- the score ----------------------------------------------------------------------------------

struct Chord {
    int bass;                 // root, in the bass register
    std::array<int, 3> tones; // close voicing around the octave below middle C
};
constexpr Chord kDm{38, {50, 53, 57}}, kBb{34, {50, 53, 58}}, kC{36, {52, 55, 60}}, kGm{43, {50, 55, 58}},
    kA{33, {52, 57, 61}}, kF{41, {53, 57, 60}};
// One chord a bar: three phrases of eight, each ending on the dominant.
constexpr std::array<Chord, kMusicBars> kChords{
    kDm, kDm, kBb, kC, kDm, kGm, kA, kA,   // the theme
    kBb, kF, kC, kDm, kBb, kF, kGm, kA,    // the answer
    kDm, kBb, kF, kC, kGm, kDm, kA, kA,    // the theme again, towards the return
};

struct MelodyNote {
    int bar;
    float beat;   // within the bar
    float beats;  // length
    int midi;
};
// The theme; its last note leads back to the first one across the loop.
constexpr MelodyNote kMelody[] = {
    {0, 0, 1, 62}, {0, 1, 1, 69}, {0, 2, 0.5f, 69}, {0, 2.5f, 0.5f, 67}, {0, 3, 0.5f, 65}, {0, 3.5f, 0.5f, 64},
    {1, 0, 1.5f, 62}, {1, 1.5f, 0.5f, 64}, {1, 2, 1, 65}, {1, 3, 1, 69},
    {2, 0, 2, 70}, {2, 2, 1, 69}, {2, 3, 1, 67},
    {3, 0, 1.5f, 72}, {3, 1.5f, 0.5f, 70}, {3, 2, 1, 69}, {3, 3, 1, 67},
    {4, 0, 1, 69}, {4, 1, 1, 74}, {4, 2, 0.5f, 72}, {4, 2.5f, 0.5f, 70}, {4, 3, 1, 69},
    {5, 0, 1, 67}, {5, 1, 1, 70}, {5, 2, 1.5f, 74}, {5, 3.5f, 0.5f, 72},
    {6, 0, 1, 73}, {6, 1, 1, 76}, {6, 2, 2, 69},
    {7, 0, 1, 64}, {7, 1, 1, 67}, {7, 2, 1, 73}, {7, 3, 1, 76},
    {8, 0, 2, 74}, {8, 2, 1, 77}, {8, 3, 1, 74},
    {9, 0, 2, 72}, {9, 2, 1, 69}, {9, 3, 1, 72},
    {10, 0, 1.5f, 76}, {10, 1.5f, 0.5f, 74}, {10, 2, 1, 72}, {10, 3, 1, 67},
    {11, 0, 3, 69}, {11, 3, 1, 65},
    {12, 0, 1, 70}, {12, 1, 1, 74}, {12, 2, 1.5f, 77}, {12, 3.5f, 0.5f, 76},
    {13, 0, 1, 77}, {13, 1, 0.5f, 76}, {13, 1.5f, 0.5f, 74}, {13, 2, 2, 72},
    {14, 0, 1, 70}, {14, 1, 1, 74}, {14, 2, 1, 79}, {14, 3, 0.5f, 77}, {14, 3.5f, 0.5f, 76},
    {15, 0, 3, 76}, {15, 3, 1, 73},
    {16, 0, 1, 74}, {16, 1, 1, 69}, {16, 2, 0.5f, 69}, {16, 2.5f, 0.5f, 67}, {16, 3, 0.5f, 65}, {16, 3.5f, 0.5f, 64},
    {17, 0, 1, 65}, {17, 1, 1, 62}, {17, 2, 2, 70},
    {18, 0, 1.5f, 69}, {18, 1.5f, 0.5f, 67}, {18, 2, 1, 65}, {18, 3, 1, 72},
    {19, 0, 2, 76}, {19, 2, 1, 72}, {19, 3, 1, 67},
    {20, 0, 1, 67}, {20, 1, 1, 70}, {20, 2, 1, 74}, {20, 3, 1, 79},
    {21, 0, 1.5f, 77}, {21, 1.5f, 0.5f, 76}, {21, 2, 1, 74}, {21, 3, 1, 69},
    {22, 0, 1, 73}, {22, 1, 1, 76}, {22, 2, 1, 79}, {22, 3, 1, 76},
    {23, 0, 2, 73}, {23, 2, 1, 69}, {23, 3, 1, 64},
};

constexpr Gains kMenuOnly{1.0f, 0.0f, 0.0f};
constexpr Gains kFightOnly{0.0f, 1.0f, 0.0f};
constexpr Gains kEndOnly{0.0f, 0.0f, 1.0f};
constexpr Gains kBattle{0.0f, 1.0f, 1.0f};

double BeatOf(int bar, double beat) { return bar * kMusicBeatsPerBar + beat; }

void Pad(Bus& bus, const Instruments& in) {
    const Shape shape{0.45f, 0.0f, 0.8f, 0.0f};
    for (int bar = 0; bar < kMusicBars; ++bar)
        for (int tone : kChords[static_cast<size_t>(bar)].tones)
            Note(bus, in.strings, Hz(tone), BeatOf(bar, 0), kMusicBeatsPerBar, shape, 0.2f, {0.2f, 0.11f, 0.13f}, nullptr, 0.003f);
}

void Harp(Bus& bus, const Instruments& in) {
    // Up and down the chord an octave higher, in eighths.
    constexpr int kPattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    const Shape shape{0.003f, 0.45f, 0.08f, 0.0f};
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const auto& tones = kChords[static_cast<size_t>(bar)].tones;
        for (int k = 0; k < 8; ++k) {
            const int step = kPattern[k];
            const int midi = tones[static_cast<size_t>(step % 3)] + 12 * (1 + step / 3);
            Note(bus, in.harp, Hz(midi), BeatOf(bar, 0.5 * k), 1.5, shape, 0.13f, kMenuOnly);
        }
    }
}

void Bass(Bus& bus, const Instruments& in) {
    // Menu: the root held in half notes.
    const Shape soft{0.04f, 0.0f, 0.25f, 0.0f};
    // Battle: driving eighths with an octave leap on the last one of the bar.
    const Shape driving{0.004f, 0.16f, 0.05f, 0.0f};
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const int root = kChords[static_cast<size_t>(bar)].bass;
        for (int half = 0; half < 2; ++half) Note(bus, in.bass, Hz(root), BeatOf(bar, 2 * half), 1.9, soft, 0.24f, kMenuOnly);
        for (int k = 0; k < 8; ++k)
            Note(bus, in.cello, Hz(root + (k == 7 ? 12 : 0)), BeatOf(bar, 0.5 * k), 0.4, driving, 0.3f, kBattle);
    }
}

void StringOstinato(Bus& bus, const Instruments& in) {
    // Root, fifth, octave, fifth in sixteenths: the strings' drive under the battle.
    const Shape shape{0.003f, 0.07f, 0.03f, 0.0f};
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const Chord& c = kChords[static_cast<size_t>(bar)];
        const int notes[4] = {c.bass + 12, c.bass + 19, c.bass + 24, c.bass + 19};
        for (int k = 0; k < 16; ++k)
            Note(bus, in.strings, Hz(notes[k % 4]), BeatOf(bar, 0.25 * k), 0.2, shape, 0.11f, {0.0f, 0.1f, 0.12f});
    }
}

void Theme(Bus& bus, const Instruments& in) {
    const Shape flute{0.05f, 0.0f, 0.15f, 0.006f};
    const Shape brass{0.035f, 0.0f, 0.12f, 0.003f};
    const Shape high{0.06f, 0.0f, 0.2f, 0.005f};
    for (const MelodyNote& m : kMelody) {
        const double beat = BeatOf(m.bar, m.beat), beats = m.beats * 0.92;
        Note(bus, in.flute, Hz(m.midi + 12), beat, beats, flute, 0.2f, kMenuOnly, &in.sine);
        Note(bus, in.brass, Hz(m.midi), beat, beats, brass, 0.22f, kBattle, &in.sine);
        Note(bus, in.strings, Hz(m.midi + 12), beat, beats, high, 0.13f, kEndOnly, &in.sine);
    }
}

void Drums(Bus& bus, const Instruments& in) {
    uint32_t seed = 1;
    for (int bar = 0; bar < kMusicBars; ++bar) {
        // Menu: a soft timpani stroke every other bar.
        if (bar % 2 == 0) Skin(bus, in.sine, BeatOf(bar, 0), 80.0f, 73.0f, 0.05f, 0.5f, 0.35f, kMenuOnly);
        // Battle: war drum on 1, the "and" of 2 and 3; snare on 2 and 4.
        for (double b : {0.0, 1.5, 2.0}) Skin(bus, in.sine, BeatOf(bar, b), 110.0f, 52.0f, 0.03f, 0.28f, 0.9f, kBattle);
        for (double b : {1.0, 3.0}) {
            Skin(bus, in.sine, BeatOf(bar, b), 230.0f, 180.0f, 0.02f, 0.06f, 0.3f, kBattle);
            Hiss(bus, seed++, BeatOf(bar, b), 5000.0f, false, 0.001f, 0.09f, 0.5f, kBattle);
        }
        // Fight end: the taiko answers on the off-beats of 3 and 4.
        for (double b : {2.5, 3.5}) Skin(bus, in.sine, BeatOf(bar, b), 95.0f, 48.0f, 0.03f, 0.3f, 0.7f, kEndOnly);
        // Hats: eighths in the fight, sixteenths at its end.
        for (int k = 0; k < 16; ++k) {
            const Gains g{0.0f, k % 2 == 0 ? 1.0f : 0.0f, 1.0f};
            Hiss(bus, seed++, BeatOf(bar, 0.25 * k), 7000.0f, true, 0.001f, 0.025f, k % 4 == 2 ? 0.22f : 0.14f, g);
        }
        // Every phrase's last bar ends in a tom fill down to the next downbeat.
        if (bar % 8 == 7) {
            int k = 0;
            for (float hz : {200.0f, 175.0f, 150.0f, 125.0f})
                Skin(bus, in.sine, BeatOf(bar, 3.0 + 0.25 * k++), hz, hz * 0.7f, 0.03f, 0.16f, 0.55f, kBattle);
        }
        // Fight end: a cymbal at every phrase and a lighter one halfway through it.
        if (bar % 4 == 0) Hiss(bus, seed++, BeatOf(bar, 0), 4000.0f, true, 0.002f, bar % 8 == 0 ? 0.9f : 0.5f,
                               bar % 8 == 0 ? 0.4f : 0.25f, kEndOnly);
    }
}

}  // namespace

int MusicSynth::LoopSamples() { return static_cast<int>(std::lround(static_cast<double>(kMusicLoopSeconds) * kAudioSampleRate)); }

std::array<std::vector<float>, 3> MusicSynth::Render() {
    const Instruments instruments;
    Bus bus(LoopSamples());
    Pad(bus, instruments);
    Harp(bus, instruments);
    Bass(bus, instruments);
    StringOstinato(bus, instruments);
    Theme(bus, instruments);
    Drums(bus, instruments);
    auto& layers = bus.layers();
    // A hall: the calm layer rings longer than the battle ones.
    LoopEcho(layers[0], 0.23f, 0.3f);
    LoopEcho(layers[1], 0.17f, 0.2f);
    LoopEcho(layers[2], 0.17f, 0.22f);
    Normalize(layers[0], 0.5f);
    Normalize(layers[1], 0.6f);
    Normalize(layers[2], 0.62f);
    return std::move(layers);
}

}  // namespace rf
