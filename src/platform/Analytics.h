#pragma once
// Analytics: named custom events with named text parameters. Nothing is sent anywhere; each event
// is kept in memory (for tools and tests) and written to the log as one debug line.
#include <string>
#include <utility>
#include <vector>

#include "platform/World.h"

namespace rf {

class Analytics : public WorldSystem {
public:
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };

    explicit Analytics(World& world) : WorldSystem(world) {}
    int Order() const override { return 1001; }

    void CustomEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> parameters);
    const std::vector<Event>& Events() const { return events_; }

private:
    std::vector<Event> events_;
};

}  // namespace rf
