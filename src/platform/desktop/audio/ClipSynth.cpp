/*
 * Synthesises the game's sounds in code and hands them out by enum value or by name. Short effects
 * are built in Make from swept tones and filtered noise, then brought to one peak level; the music
 * layers come from MusicSynth. Each group is rendered once on its own worker thread and kept in a
 * static shared future. Get and Find wait for that future, while FindReady only looks whether it
 * is done, so it suits the frame loop. Prepare starts both renders early.
 */
#include "platform/desktop/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <string>

#include "platform/desktop/audio/MusicSynth.h"

namespace rf {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(kAudioSampleRate);

// Small fixed-seed noise source (xorshift), in [-1, 1].
class Noise {
public:
    // Xorshift never leaves a state of 0, so a zero seed is replaced by 1. Fixed seeds make a
    // sound come out the same on each run.
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1u) {}
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Takes the low 24 bits: 0 gives -1 and the largest value gives about 1.
        return static_cast<float>(s_ & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
    }

private:
    uint32_t s_;
};

std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

// Rises in a straight line to 1 at `attack` seconds, then falls to about 0.37 after a further
// `decay` seconds. The strict comparison means an attack of 0 never divides. The tail does not
// reach zero by itself, which is why Normalize fades the end.
float Env(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Adds a sine sweeping from f0 to f1 with an attack/decay envelope.
void AddTone(std::vector<float>& b, float start, float f0, float f1, float amp, float attack, float decay) {
    float phase = 0.0f;
    // A start beyond the end of the buffer adds nothing, because the loop does not run.
    size_t first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < b.size(); ++i) {
        float t = static_cast<float>(i - first) / kRate;
        // The sweep spans from the start to the end of the buffer, so changing the buffer length
        // changes its speed too. In the 1.4 s Cannon buffer, 90 to 35 Hz passes 62.5 Hz at 0.7 s.
        float dur = static_cast<float>(b.size() - first) / kRate;
        float f = f0 + (f1 - f0) * std::min(t / std::max(dur, 1e-3f), 1.0f);
        // Phase is summed sample by sample; computing it as frequency times time would bend the
        // pitch wrongly while the frequency moves.
        phase += 2.0f * kPi * f / kRate;
        b[i] += amp * Env(t, attack, decay) * std::sin(phase);
    }
}

// Adds noise through a one-pole low-pass (cut-off `cutoff` Hz) with an envelope.
void AddNoise(std::vector<float>& b, uint32_t seed, float start, float cutoff, float amp, float attack, float decay) {
    Noise n(seed);
    // The share of each new noise value let through: 6000 Hz gives about 0.58, and 300 Hz about
    // 0.04, which sounds much duller. `y` holds the filter's state from sample to sample.
    float a = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate), y = 0.0f;
    size_t first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < b.size(); ++i) {
        y += a * (n.Next() - y);
        float t = static_cast<float>(i - first) / kRate;
        b[i] += amp * Env(t, attack, decay) * y;
    }
}

// Inharmonic partials of struck metal.
void AddRing(std::vector<float>& b, float base, float amp, float decay) {
    const float ratios[] = {1.0f, 1.47f, 2.09f, 2.56f, 3.71f};
    // Higher partials are quieter and die sooner. For base 1900, amplitude 0.6 and decay 0.12, the
    // 3.71 partial lies near 7049 Hz at 0.16 and decays in about 0.06 s.
    for (float r : ratios) AddTone(b, 0.0f, base * r, base * r, amp / r, 0.001f, decay / std::sqrt(r));
}

void Normalize(std::vector<float>& b, float peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    // A silent or empty buffer is left alone, since there is no peak to divide by.
    if (m > 0.0f)
        for (float& v : b) v *= peak / m;
    // A short fade at the end, so a cut-off never clicks.
    size_t fade = std::min<size_t>(b.size(), 256);
    // Counts back from the last sample, which becomes exactly 0; 256 samples are about 6 ms. A
    // shorter buffer is faded over its whole length.
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// Builds one short sound by layering tones and noise into a buffer. Amplitudes only matter
// relative to each other, because Normalize rescales the sum to a peak of 0.8. The buffer must be
// sized before anything is added, as the Add functions write only within its length.
std::vector<float> Make(SynthSound s) {
    std::vector<float> b;
    switch (s) {
        case SynthSound::Sword:
            b = Buffer(0.45f);
            AddNoise(b, 11, 0.0f, 6000.0f, 0.5f, 0.001f, 0.01f);
            AddRing(b, 1900.0f, 0.6f, 0.12f);
            break;
        case SynthSound::Arrow:
            b = Buffer(0.35f);
            AddNoise(b, 21, 0.0f, 2500.0f, 0.7f, 0.05f, 0.08f);
            AddTone(b, 0.0f, 900.0f, 500.0f, 0.15f, 0.02f, 0.06f);
            break;
        case SynthSound::Musket:
            b = Buffer(0.6f);
            AddNoise(b, 31, 0.0f, 3000.0f, 1.0f, 0.001f, 0.06f);
            AddNoise(b, 32, 0.02f, 600.0f, 0.6f, 0.01f, 0.2f);
            break;
        case SynthSound::Cannon:
            b = Buffer(1.4f);
            AddTone(b, 0.0f, 90.0f, 35.0f, 1.0f, 0.003f, 0.35f);
            AddNoise(b, 41, 0.0f, 900.0f, 0.8f, 0.002f, 0.25f);
            break;
        case SynthSound::Catapult:
            b = Buffer(0.7f);
            AddNoise(b, 51, 0.0f, 400.0f, 0.6f, 0.005f, 0.1f);
            AddTone(b, 0.0f, 160.0f, 90.0f, 0.5f, 0.003f, 0.12f);
            // Begins 0.1 s in and swells slowly, so the whoosh follows the thump instead of
            // covering it.
            AddNoise(b, 52, 0.1f, 1800.0f, 0.3f, 0.08f, 0.15f);
            break;
        case SynthSound::Giant:
            b = Buffer(0.8f);
            AddTone(b, 0.0f, 70.0f, 40.0f, 1.0f, 0.005f, 0.25f);
            AddNoise(b, 61, 0.0f, 300.0f, 0.5f, 0.005f, 0.2f);
            break;
        case SynthSound::Generic:
            b = Buffer(0.35f);
            AddTone(b, 0.0f, 180.0f, 110.0f, 0.8f, 0.002f, 0.08f);
            AddNoise(b, 71, 0.0f, 1500.0f, 0.3f, 0.001f, 0.05f);
            break;
        case SynthSound::Ballista:
            b = Buffer(0.5f);
            AddTone(b, 0.0f, 240.0f, 140.0f, 0.7f, 0.002f, 0.1f);
            AddNoise(b, 81, 0.03f, 2000.0f, 0.5f, 0.03f, 0.1f);
            break;
        case SynthSound::Explosion:
            b = Buffer(1.8f);
            AddNoise(b, 91, 0.0f, 500.0f, 1.0f, 0.005f, 0.45f);
            AddTone(b, 0.0f, 60.0f, 30.0f, 0.8f, 0.005f, 0.4f);
            break;
        case SynthSound::MachineGun:
            b = Buffer(0.5f);
            // Five bursts 0.09 s apart, the last at 0.36 s. Each has its own seed, so they are not
            // exact copies of one another.
            for (int k = 0; k < 5; ++k) AddNoise(b, 101 + static_cast<uint32_t>(k), 0.09f * static_cast<float>(k), 3500.0f, 0.8f, 0.001f, 0.025f);
            break;
        case SynthSound::FireBall:
            b = Buffer(0.9f);
            AddNoise(b, 111, 0.0f, 1200.0f, 0.8f, 0.25f, 0.2f);
            AddTone(b, 0.0f, 200.0f, 420.0f, 0.2f, 0.2f, 0.25f);
            break;
        case SynthSound::FireExplosion:
            b = Buffer(1.3f);
            AddNoise(b, 121, 0.0f, 1400.0f, 1.0f, 0.003f, 0.3f);
            AddNoise(b, 122, 0.05f, 300.0f, 0.7f, 0.01f, 0.4f);
            break;
        case SynthSound::Hwacha:
            b = Buffer(0.9f);
            // Eight overlapping bursts, the last starting at 0.56 s, which leaves it about a third
            // of a second to die away.
            for (int k = 0; k < 8; ++k) AddNoise(b, 131 + static_cast<uint32_t>(k), 0.08f * static_cast<float>(k), 2800.0f, 0.6f, 0.01f, 0.05f);
            break;
        case SynthSound::Whirr:
            // A rotary barrel spinning up and holding its pitch.
            b = Buffer(1.2f);
            AddTone(b, 0.0f, 180.0f, 420.0f, 0.5f, 0.15f, 1.0f);
            AddTone(b, 0.0f, 360.0f, 840.0f, 0.25f, 0.15f, 1.0f);
            AddNoise(b, 161, 0.0f, 2500.0f, 0.25f, 0.1f, 0.8f);
            break;
        case SynthSound::OrbHum:
            // A rising shimmer while the orb swells.
            b = Buffer(0.8f);
            AddTone(b, 0.0f, 330.0f, 660.0f, 0.5f, 0.05f, 0.3f);
            AddTone(b, 0.05f, 990.0f, 1320.0f, 0.25f, 0.05f, 0.2f);
            AddNoise(b, 171, 0.0f, 5000.0f, 0.1f, 0.05f, 0.2f);
            break;
        case SynthSound::FireBreath:
            // A roaring gust of flame.
            b = Buffer(1.5f);
            AddNoise(b, 181, 0.0f, 900.0f, 1.0f, 0.15f, 0.6f);
            AddNoise(b, 182, 0.05f, 2500.0f, 0.4f, 0.2f, 0.5f);
            AddTone(b, 0.0f, 110.0f, 80.0f, 0.3f, 0.1f, 0.6f);
            break;
        case SynthSound::MenuClick:
            b = Buffer(0.08f);
            AddTone(b, 0.0f, 1800.0f, 1500.0f, 0.6f, 0.001f, 0.015f);
            break;
        case SynthSound::MenuBack:
            b = Buffer(0.12f);
            AddTone(b, 0.0f, 1200.0f, 700.0f, 0.6f, 0.001f, 0.03f);
            break;
        case SynthSound::AddTroop:
            b = Buffer(0.18f);
            AddTone(b, 0.0f, 520.0f, 780.0f, 0.6f, 0.003f, 0.05f);
            break;
        case SynthSound::RemoveTroop:
            b = Buffer(0.18f);
            AddTone(b, 0.0f, 780.0f, 440.0f, 0.6f, 0.003f, 0.05f);
            break;
        case SynthSound::FailAddTroop:
        case SynthSound::UpgradeFailed:
            b = Buffer(0.35f);
            AddTone(b, 0.0f, 300.0f, 300.0f, 0.5f, 0.003f, 0.06f);
            AddTone(b, 0.15f, 220.0f, 220.0f, 0.5f, 0.003f, 0.08f);
            break;
        case SynthSound::Reward:
        case SynthSound::UpgradeSucceed: {
            b = Buffer(0.7f);
            const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
            // Four rising notes start 0.1 s apart; their tails overlap because each tone runs on
            // to the end of the buffer.
            for (int k = 0; k < 4; ++k) AddTone(b, 0.1f * static_cast<float>(k), notes[k], notes[k], 0.5f, 0.003f, 0.12f);
            break;
        }
        case SynthSound::BossBuySucceed: {
            // A short fanfare over a drum stroke: a boss joins the army.
            b = Buffer(1.1f);
            AddTone(b, 0.0f, 95.0f, 55.0f, 0.8f, 0.003f, 0.18f);
            const float notes[] = {392.0f, 523.25f, 659.25f, 783.99f};
            for (int k = 0; k < 4; ++k) {
                const float at = 0.09f * static_cast<float>(k);
                // The last note decays more slowly than the others, so the fanfare ends on a held
                // tone; the next line doubles each note an octave higher.
                AddTone(b, at, notes[k], notes[k], 0.45f, 0.01f, k == 3 ? 0.35f : 0.12f);
                AddTone(b, at, notes[k] * 2.0f, notes[k] * 2.0f, 0.15f, 0.01f, k == 3 ? 0.3f : 0.1f);
            }
            break;
        }
        case SynthSound::BossBuyFailed:
            // Two low, dull notes falling a semitone: the purchase is refused.
            b = Buffer(0.55f);
            // Three harmonics weakened by 1/f give each note some body; the second note enters at
            // 0.2 s over the tail of the first.
            for (float f : {1.0f, 2.0f, 3.0f}) {
                AddTone(b, 0.0f, 196.0f * f, 196.0f * f, 0.5f / f, 0.004f, 0.09f);
                AddTone(b, 0.2f, 185.0f * f, 185.0f * f, 0.5f / f, 0.004f, 0.14f);
            }
            break;
        case SynthSound::MusicMenu:
        case SynthSound::MusicFight:
        case SynthSound::MusicFightEnd:
            break;  // rendered together by MusicSynth
    }
    Normalize(b, 0.8f);
    return b;
}

const char* Name(SynthSound s) {
    // Indexed by the enum's value, so the order here must match SynthSound exactly. These strings
    // also name the clips and are what FindSound matches against, so renaming one changes which
    // clip names find it.
    static const char* names[] = {"Sword", "Arrow", "Musket", "Cannon", "Catapult", "Giant", "Generic", "Ballista",
                                  "Explosion", "MachineGun", "FireBall", "FireExplosion", "Hwacha", "Whirr", "OrbHum", "FireBreath", "MenuClick",
                                  "MenuBack", "AddTroop", "RemoveTroop", "FailAddTroop", "Reward", "UpgradeSucceed",
                                  "UpgradeFailed", "BossBuySucceed", "BossBuyFailed", "MusicMenu", "MusicFight", "MusicFightEnd"};
    return names[static_cast<size_t>(s)];
}

// Relies on MusicFightEnd being the last enumerator; a sound added after it would never be found
// by name.
constexpr int kSoundCount = static_cast<int>(SynthSound::MusicFightEnd) + 1;

// Lower case without spaces, underscores and dashes.
std::string Folded(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '_' || c == '-') continue;
        // Only ASCII letters are lowered; digits and other characters stay, so "Fire_Ball 2"
        // becomes "fireball2".
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}


// Doubles as the boundary between the groups: enumerators before MusicMenu are short effects, and
// those from it on are music. A new effect therefore has to go before MusicMenu.
constexpr int kShortCount = static_cast<int>(SynthSound::MusicMenu);
using ShortClips = std::array<SampleClipPtr, kShortCount>;
using MusicClips = std::array<SampleClipPtr, 3>;

bool IsMusic(SynthSound s) { return static_cast<int>(s) >= kShortCount; }

// Clips are rendered on worker threads started by the first call, so no frame waits for them:
// every short sound together (a few tens of milliseconds), and the three music layers (a good
// part of a second).
const std::shared_future<ShortClips>& ShortRender() {
    // Initialising a local static is thread-safe and happens once, so later calls return the same
    // future. The async policy forces a real thread; a deferred task would never report ready to
    // IfReady.
    static const std::shared_future<ShortClips> render = std::async(std::launch::async, [] {
        ShortClips out;
        for (int k = 0; k < kShortCount; ++k) {
            const auto sound = static_cast<SynthSound>(k);
            out[static_cast<size_t>(k)] = std::make_shared<SampleClip>(Name(sound), Make(sound));
        }
        return out;
    }).share();
    return render;
}

const std::shared_future<MusicClips>& MusicRender() {
    static const std::shared_future<MusicClips> render = std::async(std::launch::async, [] {
        auto layers = MusicSynth::Render();
        MusicClips out;
        for (size_t k = 0; k < out.size(); ++k) {
            const auto sound = static_cast<SynthSound>(kShortCount + static_cast<int>(k));
            // Pairs layer k with the k-th music enumerator, so MusicSynth::Render must return its
            // layers in enum order.
            out[k] = std::make_shared<SampleClip>(Name(sound), std::move(layers[k]));
        }
        return out;
    }).share();
    return render;
}

template <class Clips>
SampleClipPtr IfReady(const std::shared_future<Clips>& render, size_t index) {
    // A zero wait only polls, so the get below cannot block. If the render threw, that get throws
    // the same exception here.
    if (render.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return render.get()[index];
}

// Valid for music sounds only: for a short effect the unsigned subtraction would wrap to a huge
// index.
size_t MusicIndex(SynthSound s) { return static_cast<size_t>(s) - static_cast<size_t>(SynthSound::MusicMenu); }

// The sound a name finds (see the header), or -1.
int FindSound(std::string_view name) {
    const std::string key = Folded(name);
    if (key.empty()) return -1;
    int best = -1;
    size_t bestLength = 0;
    for (int k = 0; k < kSoundCount; ++k) {
        const std::string sound = Folded(Name(static_cast<SynthSound>(k)));
        if (sound == key) return k;
        // Otherwise the longest sound name that begins the key wins. "MusicFightEnd2" begins with
        // both MusicFight and MusicFightEnd, and the longer one is taken. A key shorter than the
        // sound name never matches.
        if (sound.size() > bestLength && key.compare(0, sound.size(), sound) == 0) {
            best = k;
            bestLength = sound.size();
        }
    }
    return best;
}

}  // namespace

// Blocks until the sound's whole group is rendered, starting the render if nothing has yet. A
// short effect does not wait for the music.
SampleClipPtr ClipSynth::Get(SynthSound sound) {
    if (IsMusic(sound)) return MusicRender().get()[MusicIndex(sound)];
    return ShortRender().get()[static_cast<size_t>(sound)];
}

SampleClipPtr ClipSynth::Find(std::string_view name) {
    const int k = FindSound(name);
    return k >= 0 ? Get(static_cast<SynthSound>(k)) : nullptr;
}

// Null can mean either an unknown name or a clip still being rendered, so a caller that wants the
// sound has to ask again later.
SampleClipPtr ClipSynth::FindReady(std::string_view name) {
    const int k = FindSound(name);
    if (k < 0) return nullptr;
    const auto sound = static_cast<SynthSound>(k);
    if (IsMusic(sound)) return IfReady(MusicRender(), MusicIndex(sound));
    return IfReady(ShortRender(), static_cast<size_t>(sound));
}

// Calling these is enough to start the threads; the futures they return are not needed here, and
// repeated calls start nothing new.
void ClipSynth::Prepare() {
    ShortRender();
    MusicRender();
}

// Asks MusicSynth directly, so it does not wait for the music future.
int ClipSynth::MusicLengthSamples() { return MusicSynth::LoopSamples(); }

}  // namespace rf
