#pragma once
// Which of the 32 physics layers touch each other. Symmetric; every pair touches until told otherwise.
#include <array>
#include <cstdint>
#include <functional>

namespace eng {

class LayerMatrix {
  public:
    static constexpr int kLayers = 32;
    LayerMatrix() { _masks.fill(~0u); }

    bool Collide(int a, int b) const {
        if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return false;
        return (_masks[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    void Set(int a, int b, bool collide);
    // Asks `collide` about every pair; a pair touches only if it answers yes both ways round.
    void Assign(const std::function<bool(int, int)>& collide);
    std::uint32_t MaskOf(int layer) const { return _masks[static_cast<std::size_t>(layer)]; }

  private:
    std::array<std::uint32_t, kLayers> _masks;
};

}  // namespace eng
