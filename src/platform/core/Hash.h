#pragma once
// Stable 32-bit hash of a name (FNV-1a). Animation states are addressed by it.
#include <cstdint>
#include <string_view>

namespace eng {

constexpr std::int32_t StableHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace eng
