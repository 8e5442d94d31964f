#pragma once
// One item kind's looks on the item template: alternative visuals (one is picked at random) and the price
// of one item of the kind.
#include <vector>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class MeshRenderer;
}

class ViewConfig : public eng::Component {
  public:
    ViewConfig() = default;

    ::ItemType ItemType = ::ItemType::None;
    std::vector<eng::GameObject*> Visual;
    int Price = 0;

    static void Describe(eng::TypeBuilder<ViewConfig>& b);

    // The renderer of each visual (same order as Visual), found once when the owning item is set up, so
    // handing out a look searches nothing.
    void CacheEffects();
    eng::MeshRenderer* EffectOf(std::size_t visual) const {
        return visual < _effects.size() ? _effects[visual] : nullptr;
    }

  private:
    std::vector<eng::MeshRenderer*> _effects;
};
