#pragma once
// Name-to-identifier function of the animator: parameters, states, state machines and animation
// events are addressed by the 32-bit FNV-1a hash of their name, read as a signed int. The value is
// the same on every machine and can be computed at compile time:
//   constexpr int kAttack = AnimatorStringToHash("Attack");
#include <cstdint>
#include <string_view>

namespace rf {

constexpr int AnimatorStringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace rf
