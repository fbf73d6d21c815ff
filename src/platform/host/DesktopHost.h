#pragma once
// The desktop has no host: every call fails, so the game gives its own local answers.
#include "platform/host/Host.h"

namespace rf {

class DesktopHost final : public Host {
public:
    bool insideHost() const override { return false; }
    std::optional<HostValue> Call(std::string_view, const std::vector<HostValue>&) override { return std::nullopt; }
};

}  // namespace rf
