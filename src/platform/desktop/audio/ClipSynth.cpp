#include "platform/desktop/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace rf {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(kAudioSampleRate);

// Small fixed-seed noise source (xorshift), in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1u) {}
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
    }

private:
    uint32_t s_;
};

std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

float Env(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Adds a sine sweeping from f0 to f1 with an attack/decay envelope.
void AddTone(std::vector<float>& b, float start, float f0, float f1, float amp, float attack, float decay) {
    float phase = 0.0f;
    size_t first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < b.size(); ++i) {
        float t = static_cast<float>(i - first) / kRate;
        float dur = static_cast<float>(b.size() - first) / kRate;
        float f = f0 + (f1 - f0) * std::min(t / std::max(dur, 1e-3f), 1.0f);
        phase += 2.0f * kPi * f / kRate;
        b[i] += amp * Env(t, attack, decay) * std::sin(phase);
    }
}

// Adds noise through a one-pole low-pass (cut-off `cutoff` Hz) with an envelope.
void AddNoise(std::vector<float>& b, uint32_t seed, float start, float cutoff, float amp, float attack, float decay) {
    Noise n(seed);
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
    for (float r : ratios) AddTone(b, 0.0f, base * r, base * r, amp / r, 0.001f, decay / std::sqrt(r));
}

void Normalize(std::vector<float>& b, float peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m > 0.0f)
        for (float& v : b) v *= peak / m;
    // A short fade at the end, so a cut-off never clicks.
    size_t fade = std::min<size_t>(b.size(), 256);
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// Music: 4 bars of 4 beats at 96 beats per minute over the chords Am F C G.
constexpr int kBeats = 16;
constexpr float kBeat = 60.0f / 96.0f;
const std::array<std::array<float, 3>, 4> kChords{{
    {220.00f, 261.63f, 329.63f},  // A minor
    {174.61f, 220.00f, 261.63f},  // F
    {261.63f, 329.63f, 392.00f},  // C
    {196.00f, 246.94f, 293.66f},  // G
}};

int MusicSamples() { return static_cast<int>(std::lround(kBeats * kBeat * kRate)); }

void AddPad(std::vector<float>& b, float amp) {
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        int bar = std::min(static_cast<int>(t / (4 * kBeat)), 3);
        float inBar = t - static_cast<float>(bar) * 4 * kBeat;
        float env = std::min(inBar / 0.15f, 1.0f) * std::min((4 * kBeat - inBar) / 0.15f, 1.0f);
        float v = 0.0f;
        for (float f : kChords[static_cast<size_t>(bar)]) v += std::sin(2.0f * kPi * f * t) + 0.3f * std::sin(4.0f * kPi * f * t);
        b[i] += amp * env * v;
    }
}

void AddDrums(std::vector<float>& b, uint32_t seed, bool busy) {
    for (int beat = 0; beat < kBeats; ++beat) {
        float t0 = static_cast<float>(beat) * kBeat;
        std::vector<float> hit = Buffer(0.3f);
        if (beat % 2 == 0) AddTone(hit, 0.0f, 110.0f, 45.0f, 0.9f, 0.002f, 0.12f);  // kick
        else AddNoise(hit, seed + static_cast<uint32_t>(beat), 0.0f, 5000.0f, 0.6f, 0.001f, 0.08f);  // snare
        size_t first = static_cast<size_t>(t0 * kRate);
        for (size_t i = 0; i < hit.size() && first + i < b.size(); ++i) b[first + i] += hit[i];
        if (busy) {
            std::vector<float> hat = Buffer(0.06f);
            AddNoise(hat, seed * 7 + static_cast<uint32_t>(beat), 0.0f, 9000.0f, 0.25f, 0.001f, 0.015f);
            size_t off = static_cast<size_t>((t0 + kBeat * 0.5f) * kRate);
            for (size_t i = 0; i < hat.size() && off + i < b.size(); ++i) b[off + i] += hat[i];
        }
    }
}

void AddBass(std::vector<float>& b, float amp) {
    for (int beat = 0; beat < kBeats; ++beat) {
        float root = kChords[static_cast<size_t>(beat / 4)][0] * 0.25f;
        size_t first = static_cast<size_t>(static_cast<float>(beat) * kBeat * kRate);
        size_t len = static_cast<size_t>(kBeat * kRate);
        for (size_t i = 0; i < len && first + i < b.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            b[first + i] += amp * Env(t, 0.01f, 0.25f) * std::sin(2.0f * kPi * root * t);
        }
    }
}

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
            for (int k = 0; k < 4; ++k) AddTone(b, 0.1f * static_cast<float>(k), notes[k], notes[k], 0.5f, 0.003f, 0.12f);
            break;
        }
        case SynthSound::MusicMenu:
            b.assign(static_cast<size_t>(MusicSamples()), 0.0f);
            AddPad(b, 0.25f);
            Normalize(b, 0.5f);
            return b;
        case SynthSound::MusicFight:
            b.assign(static_cast<size_t>(MusicSamples()), 0.0f);
            AddPad(b, 0.15f);
            AddBass(b, 0.5f);
            AddDrums(b, 141, true);
            Normalize(b, 0.6f);
            return b;
        case SynthSound::MusicFightEnd:
            b.assign(static_cast<size_t>(MusicSamples()), 0.0f);
            AddPad(b, 0.25f);
            AddBass(b, 0.35f);
            AddDrums(b, 151, false);
            Normalize(b, 0.55f);
            return b;
    }
    Normalize(b, 0.8f);
    return b;
}

const char* Name(SynthSound s) {
    static const char* names[] = {"Sword", "Arrow", "Musket", "Cannon", "Catapult", "Giant", "Generic", "Ballista",
                                  "Explosion", "MachineGun", "FireBall", "FireExplosion", "Hwacha", "Whirr", "OrbHum", "FireBreath", "MenuClick",
                                  "MenuBack", "AddTroop", "RemoveTroop", "FailAddTroop", "Reward", "UpgradeSucceed",
                                  "UpgradeFailed", "MusicMenu", "MusicFight", "MusicFightEnd"};
    return names[static_cast<size_t>(s)];
}

constexpr int kSoundCount = static_cast<int>(SynthSound::MusicFightEnd) + 1;

// Lower case without spaces, underscores and dashes.
std::string Folded(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '_' || c == '-') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

}  // namespace

SampleClipPtr ClipSynth::Get(SynthSound sound) {
    static std::array<SampleClipPtr, kSoundCount> cache;
    SampleClipPtr& c = cache[static_cast<size_t>(sound)];
    if (!c) c = std::make_shared<SampleClip>(Name(sound), Make(sound));
    return c;
}

SampleClipPtr ClipSynth::Find(std::string_view name) {
    const std::string key = Folded(name);
    if (key.empty()) return nullptr;
    int best = -1;
    size_t bestLength = 0;
    for (int k = 0; k < kSoundCount; ++k) {
        const std::string sound = Folded(Name(static_cast<SynthSound>(k)));
        if (sound == key) return Get(static_cast<SynthSound>(k));
        if (sound.size() > bestLength && key.compare(0, sound.size(), sound) == 0) {
            best = k;
            bestLength = sound.size();
        }
    }
    return best >= 0 ? Get(static_cast<SynthSound>(best)) : nullptr;
}

int ClipSynth::MusicLengthSamples() { return MusicSamples(); }

}  // namespace rf
