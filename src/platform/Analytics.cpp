/*
 * Writes a custom event to the log as one line of key=value pairs, then stores it for Events().
 */
#include "platform/Analytics.h"

#include "platform/Log.h"

namespace rf {

void Analytics::CustomEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> parameters) {
    std::string line = "Analytics " + name;
    for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
    world().log().Write(line);
    // The move must come last, because the loop above still reads the parameters.
    events_.push_back({name, std::move(parameters)});
}

}  // namespace rf
