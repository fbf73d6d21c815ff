#pragma once
// The sound of a clip held in memory: mono float samples in [-1, 1] at the mixer's rate (44,100
// per second). Clips are shared and never change after they are made.
#include <memory>
#include <string>
#include <vector>

namespace rf {

inline constexpr int kAudioSampleRate = 44100;

class SampleClip {
public:
    SampleClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    // Length in seconds.
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(kAudioSampleRate); }

private:
    std::string name_;
    std::vector<float> samples_;
};

using SampleClipPtr = std::shared_ptr<const SampleClip>;

}  // namespace rf
