/*
 * Adds the playing voices into one interleaved stereo block, or only moves their positions when no
 * sound is wanted. Mix works out a left and right gain per voice from volume, distance and
 * direction, then glides from the previous block's gains to the new ones. Both Mix and Advance
 * leave a voice inside its clip or stopped at 0, so a caller may switch between them.
 */
#include "platform/desktop/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

float Attenuation(const AudioVoice& v, float distance) {
    // The lower bounds keep both roll-offs from dividing by zero. With distances 1 and 5, a
    // listener 2 away hears 0.75 in linear mode and 0.5 in logarithmic mode.
    float minD = std::max(v.minDistance, 1e-3f);
    float maxD = std::max(v.maxDistance, minD);
    if (v.rolloffMode == AudioRolloffMode::Linear) {
        if (maxD <= minD) return distance <= minD ? 1.0f : 0.0f;
        return std::clamp(1.0f - (distance - minD) / (maxD - minD), 0.0f, 1.0f);
    }
    return minD / std::clamp(distance, minD, maxD);
}

}  // namespace

AudioVoice& AudioMixer::AddVoice() {
    voices_.push_back(std::make_unique<AudioVoice>());
    return *voices_.back();
}

void AudioMixer::RemoveVoice(AudioVoice& voice) {
    // The caller's reference dangles after this; the other voices stay put because the vector
    // holds pointers to them.
    std::erase_if(voices_, [&](const std::unique_ptr<AudioVoice>& v) { return v.get() == &voice; });
}

void AudioMixer::Advance(int frames) {
    for (const auto& vp : voices_) {
        AudioVoice& v = *vp;
        if (!v.playing_) continue;
        const int n = v.clip ? v.clip->sampleCount() : 0;
        // Widened so that adding a large frame count cannot overflow. A looping clip of 100
        // samples at 90, moved on by 30, lands on 20.
        long long pos = static_cast<long long>(v.position_) + frames;
        if (n > 0 && v.loop) {
            v.position_ = static_cast<int>(pos % n);
        } else if (pos >= n) {
            v.playing_ = false;
            v.position_ = 0;
        } else {
            v.position_ = static_cast<int>(pos);
        }
    }
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    for (const auto& vp : voices_) {
        AudioVoice& v = *vp;
        if (!v.playing_) continue;
        const int n = v.clip ? v.clip->sampleCount() : 0;
        if (n == 0) {
            v.playing_ = false;
            v.position_ = 0;
            continue;
        }
        float gain = std::max(v.volume, 0.0f);
        if (!v.ignoreListenerVolume) gain *= listenerVolume_;
        float pan = 0.0f;
        const float blend = std::clamp(v.spatialBlend, 0.0f, 1.0f);
        if (blend > 0.0f) {
            Vector3 d = v.position - listenerPosition_;
            float dist = d.Magnitude();
            // Blends between full gain and the attenuated one: attenuation 0.25 at blend 0.5 gives
            // 0.625.
            gain *= 1.0f + (Attenuation(v, dist) - 1.0f) * blend;
            // A source on top of the listener has no direction, so it stays centred instead of
            // dividing by almost zero.
            if (dist > 1e-4f) pan = std::clamp(Vector3::Dot(d / dist, listenerRight_), -1.0f, 1.0f) * blend;
        }
        // Balance: the far side loses what the near side keeps; the centre is at full gain.
        const float left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
        const float right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
        // A gain change is spread over the block, so moving voices do not click.
        const float fromL = v.gainLeft_ < 0.0f ? left : v.gainLeft_;
        const float fromR = v.gainRight_ < 0.0f ? right : v.gainRight_;
        const float stepL = (left - fromL) / static_cast<float>(frames), stepR = (right - fromR) / static_cast<float>(frames);
        v.gainLeft_ = left;
        v.gainRight_ = right;

        const float* data = v.clip->samples().data();
        int pos = v.position_;
        for (int i = 0; i < frames; ++i) {
            if (pos >= n) {
                if (!v.loop) break;
                pos = 0;
            }
            const float s = data[pos++];
            const float k = static_cast<float>(i + 1);
            out[2 * i] += s * (fromL + stepL * k);
            out[2 * i + 1] += s * (fromR + stepR * k);
        }
        // A clip that ends exactly with the block is wrapped or stopped here, since the loop above
        // only checks before reading a sample.
        if (pos >= n) {
            if (v.loop) pos = 0;
            else v.playing_ = false;
        }
        v.position_ = v.playing_ ? pos : 0;
    }
}

}  // namespace rf
