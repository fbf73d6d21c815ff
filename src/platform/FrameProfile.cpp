/*
 * Collects time in slots keyed by the addresses of stage and detail, which keeps adding cheap, and
 * turns those addresses into names only when the lines are read. Whatever a key points at must
 * therefore live until then.
 */
#include "platform/FrameProfile.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace rf {

namespace {

std::string NameOf(FrameProfile::Key key) {
    if (!key.at) return {};
    switch (key.kind) {
        case FrameProfile::KeyKind::Text: return static_cast<const char*>(key.at);
        case FrameProfile::KeyKind::Name: return *static_cast<const std::string*>(key.at);
        case FrameProfile::KeyKind::Type: {
            const char* raw = static_cast<const std::type_info*>(key.at)->name();
            int status = 0;
            char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
            // The demangled text is allocated with malloc, so it is copied and then freed; on
            // failure the raw name is used and freeing null does nothing.
            std::string name = status == 0 && readable ? readable : raw;
            std::free(readable);
            // Drops only a leading namespace: rf::Camera becomes Camera.
            if (name.rfind("rf::", 0) == 0) name.erase(0, 4);
            return name;
        }
    }
    return {};
}

double Seconds(FrameProfile::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

void FrameProfile::Add(Key stage, Key detail, Clock::duration spent) {
    Slot& s = slots_[SlotKey{stage.at, detail.at}];
    s.stage = stage;
    s.detail = detail;
    s.spent += spent;
    ++s.calls;
}

std::vector<FrameProfile::Line> FrameProfile::Lines() const {
    // Stages of the same name (a system named twice) are merged by name.
    std::map<std::string, Line> stages;
    std::map<std::string, std::vector<Line>> details;
    for (const auto& [key, slot] : slots_) {
        Line line{NameOf(slot.stage), NameOf(slot.detail), Seconds(slot.spent), slot.calls};
        // A slot without a detail name is the stage's own time. Same-named stages are summed here,
        // while details stay separate lines.
        if (line.detail.empty()) {
            Line& s = stages[line.stage];
            s.stage = line.stage;
            s.seconds += line.seconds;
            s.calls += line.calls;
        } else {
            details[line.stage].push_back(line);
        }
    }
    auto byTime = [](const Line& a, const Line& b) { return a.seconds > b.seconds; };
    std::vector<Line> order;
    for (auto& [name, s] : stages) order.push_back(s);
    std::sort(order.begin(), order.end(), byTime);
    std::vector<Line> out;
    // Details are reached through their stage, so those of a stage with no time of its own do not
    // appear.
    for (const Line& s : order) {
        out.push_back(s);
        auto& d = details[s.stage];
        std::sort(d.begin(), d.end(), byTime);
        out.insert(out.end(), d.begin(), d.end());
    }
    return out;
}

double FrameProfile::StageSeconds() const {
    double total = 0.0;
    // Details are left out because their time already lies within the stage: a stage of 5 ms with
    // a 3 ms detail counts as 5.
    for (const auto& [key, slot] : slots_)
        if (!slot.detail.at) total += Seconds(slot.spent);
    return total;
}

}  // namespace rf
