#pragma once
// What a caller's classification makes of each component type, worked out once a type: a walk over
// thousands of components of some hundred types then sorts them without casting each to every kind it looks
// for. A component's type never changes, so an answer stays right for as long as the cache lives. The types
// asked about last sit in a small table indexed by their address, in front of the full one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Component.h"

namespace eng {

template <class Kinds, std::size_t RecentSlots>
class KindsByType {
  public:
    // `classify(component)` gives the kinds of a type not seen before.
    template <class Classify>
    Kinds Of(const Component& component, Classify&& classify) {
        const std::type_info* type = &typeid(component);
        Recent& recent = _recent[(reinterpret_cast<std::uintptr_t>(type) >> 3) % RecentSlots];
        if (recent.type == type) return recent.kinds;
        auto known = _known.find(type);
        if (known == _known.end()) known = _known.emplace(type, classify(component)).first;
        recent = {type, known->second};
        return known->second;
    }

  private:
    struct Recent {
        const std::type_info* type = nullptr;
        Kinds kinds{};
    };
    std::array<Recent, RecentSlots> _recent{};
    std::unordered_map<const std::type_info*, Kinds> _known;
};

}  // namespace eng
