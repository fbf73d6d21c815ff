#pragma once
// The three states of the placement sandbox: placing both armies, watching their battle, and the
// finished battle with its result.
#include <string_view>

namespace rf {

enum class SandboxState { Placing, Battle, Over };

constexpr std::string_view SandboxStateName(SandboxState s) {
    return s == SandboxState::Placing ? "Placing" : s == SandboxState::Battle ? "Battle" : "Over";
}

}  // namespace rf
