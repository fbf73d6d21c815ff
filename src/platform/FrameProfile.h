#pragma once
// Where a world's frame loop spends its time, gathered only while one is attached
// (World::SetProfile); without one each stage pays a single null test. For benchmarks and
// profiling tools, never for the game: wall time must not reach game logic.
//
// Time is kept per stage of the frame (the callbacks of each kind, each system's step, routines,
// destruction) and, inside a stage, per detail: a component type, a routine name, a part of the
// physics step. Stages are disjoint and add up to the frame; details add up to at most their stage.
#include <chrono>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace rf {

class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    // What a key points at, so that it can be named when the profile is read.
    enum class KeyKind : uint8_t { Text, Type, Name };
    struct Key {
        const void* at = nullptr;
        KeyKind kind = KeyKind::Text;
    };
    static Key Text(const char* literal) { return {literal, KeyKind::Text}; }
    static Key Type(const std::type_info& type) { return {&type, KeyKind::Type}; }
    static Key Name(const std::string* stable) { return {stable, KeyKind::Name}; }

    // Adds time to a stage (`detail` empty) or to a detail within a stage.
    void Add(Key stage, Key detail, Clock::duration spent);

    struct Line {
        std::string stage;
        std::string detail;  // empty for the stage's own line
        double seconds = 0.0;
        uint64_t calls = 0;
    };
    // Every stage by time spent, each followed by its details by time spent.
    std::vector<Line> Lines() const;
    double StageSeconds() const;
    void Clear() { slots_.clear(); }

private:
    struct SlotKey {
        const void* stage;
        const void* detail;
        bool operator==(const SlotKey&) const = default;
    };
    struct SlotHash {
        std::size_t operator()(const SlotKey& k) const {
            return std::hash<const void*>()(k.stage) * 31u ^ std::hash<const void*>()(k.detail);
        }
    };
    struct Slot {
        Key stage, detail;
        Clock::duration spent{};
        uint64_t calls = 0;
    };
    std::unordered_map<SlotKey, Slot, SlotHash> slots_;
};

// Times its own lifetime into `profile` (nothing at all when it is null).
class ProfileScope {
public:
    ProfileScope(FrameProfile* profile, FrameProfile::Key stage, FrameProfile::Key detail = {})
        : profile_(profile), stage_(stage), detail_(detail) {
        if (profile_) start_ = FrameProfile::Clock::now();
    }
    ~ProfileScope() {
        if (profile_) profile_->Add(stage_, detail_, FrameProfile::Clock::now() - start_);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    FrameProfile* profile_;
    FrameProfile::Key stage_, detail_;
    FrameProfile::Clock::time_point start_{};
};

}  // namespace rf
